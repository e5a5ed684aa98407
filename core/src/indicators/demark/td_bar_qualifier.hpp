// The short-pattern qualifiers of the family: a signed flag from the current bar and the one or two
// bars before it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// A qualifier over the last `Rule::kBars` accepted bars: +1, -1 or 0 from `Rule::signal(bars)` (the
/// bars oldest first, the current one last), from bar kBars on; nothing before.
template <typename Rule>
class BarQualifier {
  public:
    static constexpr std::size_t kBars = Rule::kBars;

    static Expected<BarQualifier> make() { return BarQualifier(); }

    std::optional<double> update(const Bar& bar) {
        for (std::size_t i = 0; i + 1 < kBars; ++i) bars_[i] = bars_[i + 1];
        bars_[kBars - 1] = bar;
        if (seen_ + 1 < kBars) {
            ++seen_;
            return std::nullopt;
        }
        return Rule::signal(bars_);
    }

    std::uint64_t warmup_period() const { return kBars; }

  private:
    BarQualifier() = default;
    std::array<Bar, kBars> bars_{};
    std::size_t seen_ = 0;
};

/// +1.0 when the bullish condition holds, -1.0 when the bearish one does, otherwise 0.0.
constexpr double signed_flag(bool bullish, bool bearish) {
    return bullish ? 1.0 : (bearish ? -1.0 : 0.0);
}

}  // namespace tolvane
