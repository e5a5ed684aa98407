// What every fixed-rule candlestick member shares: it holds the N - 1 previous accepted bars, gives no
// value until it has them, and from then on answers its rule over the N bars at every accepted bar.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>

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
            // The rule reads the N - 1 held bars and the current one; the current bar joins the held
            // ones afterwards, which gives the same bars in the same order as appending it first, and
            // lets the rule read it from the caller's record rather than from a store just made.
            if (!previous_.full()) {
                previous_.push(bar);
                return std::nullopt;
            }
            const double value = [&]<std::size_t... I>(std::index_sequence<I...>) {
                return Rule::rule(previous_[I]..., bar);
            }(std::make_index_sequence<N - 1>{});
            previous_.push(bar);
            return value;
        }
    }

    std::uint64_t warmup_period() const { return N; }

  private:
    struct NoHistory {};
    [[no_unique_address]] std::conditional_t<N == 1, NoHistory, BarHistory<(N > 1 ? N - 1 : 1)>> previous_{};
};

}  // namespace tolvane
