// Two exponential averages of one series, a fast and a slow one: what MACD, the price oscillators
// and the Chaikin and Klinger oscillators subtract.
#pragma once

#include <cstdint>

#include "blocks/seeded_average.hpp"

namespace tolvane {

/// `EmaAverage`(fast) and `EmaAverage`(slow) of the same input, both advanced on every input; once
/// both are seeded the pair answers both averages. The lengths must be valid window lengths (the
/// owning constructor checks them).
class EmaSpread {
  public:
    EmaSpread(std::uint64_t fast, std::uint64_t slow) : fast_(fast), slow_(slow) {}

    /// Advances both averages on `x` (finite); true once both are seeded. The averages are then read
    /// with `fast()`, `slow()` or `difference()` (kept out of an optional pair, which costs a round
    /// trip through memory).
    bool update(double x) {
        const bool f = fast_.update(x).has_value();
        const bool s = slow_.update(x).has_value();
        return f && s;
    }

    double fast() const { return fast_.value(); }
    double slow() const { return slow_.value(); }
    /// fast - slow.
    double difference() const { return fast_.value() - slow_.value(); }
    std::uint64_t slow_length() const { return slow_.length(); }

  private:
    EmaAverage fast_;
    EmaAverage slow_;
};

}  // namespace tolvane
