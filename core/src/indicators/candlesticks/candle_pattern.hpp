// What every fixed-rule candlestick member shares: it holds the N - 1 previous accepted bars, gives no
// value until it has them, and from then on answers its rule over the N bars at every accepted bar.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <tuple>
#include <type_traits>

#include "blocks/bar_history.hpp"
#include "error.hpp"
#include "indicators/candlesticks/candle_geometry.hpp"
#include "inputs.hpp"

namespace tolvane {

/// A member whose value is `Rule::rule(b1, ..., bN)` over its last N accepted bars, oldest first
/// (bar N is the current one). `Rule` derives from this record and supplies the rule as a static
/// function; the member takes no parameters and its warm-up is N.
template <typename Rule, std::size_t N>
class CandlePattern {
  public:
    static Expected<Rule> make() { return Rule{}; }

    std::optional<double> update(const Bar& bar) {
        if constexpr (N == 1) {
            return Rule::rule(bar);
        } else {
            if (!history_.push(bar)) return std::nullopt;
            return std::apply([](const auto&... bars) { return Rule::rule(bars...); }, history_.bars());
        }
    }

    std::uint64_t warmup_period() const { return N; }

  private:
    struct NoHistory {};
    [[no_unique_address]] std::conditional_t<N == 1, NoHistory, BarHistory<N>> history_{};
};

}  // namespace tolvane
