// Normalised average true range: Wilder's average true range as a percentage of the close.
#pragma once

#include <cstdint>
#include <optional>

#include "blocks/true_range_series.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The average true range as a percentage of the close; 0 when the close is exactly 0.
class Natr {
  public:
    static Expected<Natr> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Natr(n);
    }

    std::optional<double> update(const Bar& bar) {
        auto atr = atr_.update(bar);
        if (!atr) return std::nullopt;
        if (bar.close == 0.0) return 0.0;
        return *atr * 100.0 / bar.close;
    }

    std::uint64_t warmup_period() const { return atr_.length(); }

  private:
    explicit Natr(std::uint64_t n) : atr_(n) {}
    AverageTrueRange atr_;
};

}  // namespace tolvane
