// The one contract every indicator is driven through.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "inputs.hpp"

namespace tolvane {

/// One (field name, value) pair of a multi-output indicator; the name is a static text.
struct NamedOutput {
    const char* name;
    double value;
};

/// The field names of every three-line band or channel, in output order.
inline constexpr std::array<const char*, 3> kBandOutputs{"upper", "middle", "lower"};

/// An owned indicator behind three operations. Built only by the registry.
class IndicatorHandle {
  public:
    virtual ~IndicatorHandle() = default;
    IndicatorHandle() = default;
    IndicatorHandle(const IndicatorHandle&) = delete;
    IndicatorHandle& operator=(const IndicatorHandle&) = delete;

    /// Advances on the step's input; no value (and no state change) when the input is missing or
    /// rejected, or while warming up.
    virtual std::optional<double> update(const FeedContext& ctx) = 0;
    /// The last produced outputs of a multi-output indicator; empty for single-output ones.
    virtual std::vector<NamedOutput> output_values() const = 0;
    /// Accepted inputs after which the first value is produced.
    virtual std::uint64_t warmup_period() const = 0;
};

}  // namespace tolvane
