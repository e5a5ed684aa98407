// What a spec makes, told before any data is loaded: every observation column's key; for each
// indicator feature its warm-up, output fields, feed and input kind; the largest warm-up and the
// feature that needs it; and which optional columns of the bars the observation reads. Each
// indicator is built once to learn this and dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "error.hpp"
#include "feeds.hpp"
#include "indicator.hpp"
#include "registry.hpp"
#include "spec.hpp"

namespace tolvane::gym {

/// One feature of a spec. The fields after `kind` are an indicator feature's (empty or zero for the
/// others).
struct FeaturePlan {
    std::string key;
    Feature::Kind kind = Feature::Kind::Price;
    std::string name;  // the indicator's canonical name
    std::uint64_t warmup = 0;
    std::vector<std::string> outputs;  // empty for a single output
    FeedClass feed = FeedClass::Bars;
    tolvane::InputKind input = tolvane::InputKind::Close;
};

struct Plan {
    std::vector<std::string> keys;       // every observation column, in layout order
    std::vector<FeaturePlan> features;   // one per feature of the spec, in order
    std::uint64_t need = 0;              // the largest indicator warm-up (0 without indicators)
    std::optional<std::size_t> need_by;  // the first feature whose warm-up is `need`
    bool reads_book = false;             // some column or indicator reads the order-book levels
    bool reads_derivatives = false;      // some column or indicator reads funding or open interest
};

/// An indicator feature the library cannot build: which feature, and the library's reason.
struct PlanError {
    std::size_t feature;
    std::string key;
    tolvane::RegistryError error;
};

tolvane::Expected<Plan, PlanError> plan_of(const EnvSpec& spec);

}  // namespace tolvane::gym
