// Donchian channel: the highest high, the lowest low and their midpoint over the last n bars.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "blocks/extremes.hpp"
#include "blocks/numeric.hpp"
#include "error.hpp"
#include "indicator.hpp"
#include "inputs.hpp"

namespace tolvane {

/// `upper` = highest high and `lower` = lowest low of the last n bars, `middle` their midpoint.
/// The extremes come from monotonic queues, which give the scanned values at constant cost.
class Donchian {
  public:
    static constexpr std::array<const char*, 3> outputs = kBandOutputs;

    static Expected<Donchian> make(std::uint64_t n) {
        if (auto err = check_window_length(n)) return *err;
        return Donchian(n);
    }

    std::optional<std::array<double, 3>> update(const Bar& bar) {
        highs_.push(bar.high);
        lows_.push(bar.low);
        if (highs_.pushed() < n_) return std::nullopt;
        const double upper = highs_.value();
        const double lower = lows_.value();
        return std::array<double, 3>{upper, midpoint(upper, lower), lower};
    }

    std::uint64_t warmup_period() const { return n_; }

  private:
    explicit Donchian(std::uint64_t n) : highs_(n), lows_(n), n_(n) {}
    MonotonicMax highs_;
    MonotonicMin lows_;
    std::uint64_t n_;
};

}  // namespace tolvane
