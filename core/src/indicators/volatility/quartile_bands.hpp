// Quartile bands: the quantiles 0.75, 0.5 and 0.25 of the last n closes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "blocks/quantile.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "indicator.hpp"

namespace tolvane {

/// `upper`, `middle`, `lower`: the window's quantiles 0.75, 0.5 and 0.25.
class QuartileBands {
  public:
    static constexpr std::array<const char*, 3> outputs = kBandOutputs;

    static Expected<QuartileBands> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return QuartileBands(n);
    }

    std::optional<std::array<double, 3>> update(double close) {
        closes_.push(close);
        // Nothing is returned until the window holds n closes, so the first n - 1 updates give no
        // bands and warmup_period reports n.
        if (!closes_.full()) return std::nullopt;
        // One sorted copy of the window serves all three quantiles, so the sort runs once per
        // update rather than once per band.
        auto s = scratch_.sorted(closes_);
        return std::array<double, 3>{quantile_of_sorted(s, 0.75), quantile_of_sorted(s, 0.5),
                                     quantile_of_sorted(s, 0.25)};
    }

    std::uint64_t warmup_period() const { return closes_.capacity(); }

  private:
    // The scratch buffer is reserved for n values up front, matching the window it will hold a
    // sorted copy of.
    explicit QuartileBands(std::uint64_t n) : closes_(Window<double>::reserved(n)) { scratch_.reserve(n); }
    Window<double> closes_;
    SortScratch scratch_;
};

}  // namespace tolvane
