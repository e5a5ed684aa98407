// What a spec and a load make: the observation keys, the proof that a spec's indicators can be
// built, and the dataset computed from a load's bars.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "columns.hpp"
#include "env_error.hpp"
#include "spec.hpp"
#include "tensor.hpp"

namespace tolvane::gym {

/// The column names of a spec's observation, in layout order.
std::vector<std::string> observation_keys(const EnvSpec& spec);

/// The rules of a spec besides its indicators: an episode of at least one step, and an action space
/// with at least one action (discrete) or low below high (continuous).
std::optional<EnvError> check_spec(const EnvSpec& spec);

/// Reads a spec text and validates it as creating an environment does (episode length, action
/// space, every indicator feature buildable).
Expected<EnvSpec> read_valid_spec(std::string_view spec_text);

/// Everything a load computes from its bars: the feed checks, the indicator columns, the observation
/// matrix and the checks after the last bar. The column lengths must agree (the caller checks them).
/// Nothing is kept on failure.
Expected<Dataset> build_dataset(const EnvSpec& spec, const std::vector<std::string>& keys,
                                const BarColumns& bars);

}  // namespace tolvane::gym
