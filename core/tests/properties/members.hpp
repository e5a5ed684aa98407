// The members of every indicator family as the generic property suite drives them: each member's
// name, typical and smallest parameters, warm-up and output fields, and the few documented ways in
// which it departs from the common rules. A family lists its members in
// core/tests/indicators/<family>/members.cpp; the suite (properties_test.cpp) runs over all of them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "registry_table.hpp"

namespace tolvane::test {

/// What a member does with a step whose close is zero or negative but otherwise accepted.
enum class NonPositiveClose : std::uint8_t {
    Accepted,     // an input like any other
    Rejected,     // no value and nothing changes, as for any rejected input (log-return members)
    RepeatsLast,  // nothing changes, and the last primary value (if any) is answered again
};

/// Which prints make a trade-fed member refuse the whole step that holds them: those with a value it
/// cannot take in a field it reads. A member that reads only the side takes every print.
struct PrintsRefused {
    bool non_finite_price = false;
    bool non_positive_price = false;
    bool nan_size = false;
    bool infinite_size = false;
};

inline constexpr PrintsRefused kPricesRead{.non_finite_price = true};
inline constexpr PrintsRefused kSizesRead{.nan_size = true, .infinite_size = true};

/// The documented exceptions to the common rules; a member without any leaves them at their defaults.
struct Exceptions {
    /// The first value waits for something in the data (a confirmed fractal, a completed day) instead
    /// of coming at the warm-up step: the suite then only checks that a value comes.
    bool first_value_waits_for_data = false;
    /// Values come only on the steps where something happens in the data (a confirmed swing), not at
    /// every step after the first value: the suite then does not ask for a value at every later step.
    bool values_only_on_events = false;
    NonPositiveClose non_positive_close = NonPositiveClose::Accepted;
    /// For a trade-fed member, the prints it refuses besides an empty step.
    PrintsRefused prints{};
};

/// One member of a family at one set of typical parameters (a member may be listed more than once to
/// cover parameters that take another path, such as a rounding of its warm-up).
struct Member {
    const char* name;
    std::vector<double> params;
    std::uint64_t warmup;             // `warmup_period()` at `params`
    std::vector<std::string> fields;  // the output names in order; empty for a single output
    std::vector<double> smallest;     // the smallest valid parameters, where windows are shortest
    Exceptions exceptions{};
};

/// A real parameter that must be above zero, at its smallest in practice.
inline constexpr double kSmallestPositive = 1e-300;

/// The entries of each family, `<family>_members()` in core/tests/indicators/<family>/members.cpp.
#define TOLVANE_DECLARE_MEMBERS(family, title) std::span<const Member> family##_members();
TOLVANE_FAMILIES(TOLVANE_DECLARE_MEMBERS)
#undef TOLVANE_DECLARE_MEMBERS

}  // namespace tolvane::test
