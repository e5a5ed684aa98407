// Know sure thing: a weighted sum of four smoothed rates of change, with its signal line.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "blocks/parameter_checks.hpp"
#include "indicators/ma_oscillators/lagged_roc.hpp"
#include "indicators/moving_averages/sma.hpp"

namespace tolvane {

/// Four ROCs of the close (over roc1..roc4), each smoothed by its own `Sma` (sma1..sma4). When all
/// four produce: kst = ((s1 + (s2 + s2)) + 3 * s3) + 4 * s4, summed in that order; kst feeds
/// `Sma`(signal), and the outputs come once that produces.
class Kst {
  public:
    static constexpr std::array<const char*, 2> outputs = {"kst", "signal"};

    static Expected<Kst> make(std::uint64_t roc1, std::uint64_t roc2, std::uint64_t roc3, std::uint64_t roc4,
                              std::uint64_t sma1, std::uint64_t sma2, std::uint64_t sma3, std::uint64_t sma4,
                              std::uint64_t signal) {
        if (auto err = check_lengths({roc1, roc2, roc3, roc4, sma1, sma2, sma3, sma4, signal})) return *err;
        return Kst({roc1, roc2, roc3, roc4}, {sma1, sma2, sma3, sma4}, signal);
    }

    std::optional<std::array<double, 2>> update(double close) {
        std::array<double, 4> s{};
        bool all = true;
        for (std::size_t i = 0; i < 4; ++i) {
            // Every stage advances on this close, whether or not the others are ready.
            const auto roc = legs_[i].roc.update(close);
            if (!roc) {
                all = false;
                continue;
            }
            const auto smoothed = legs_[i].sma.update(*roc);
            if (smoothed)
                s[i] = *smoothed;
            else
                all = false;
        }
        if (!all) return std::nullopt;
        const double kst = ((s[0] + (s[1] + s[1])) + 3.0 * s[2]) + 4.0 * s[3];
        const auto signal = signal_.update(kst);
        if (!signal) return std::nullopt;
        return std::array<double, 2>{kst, *signal};
    }

    std::uint64_t warmup_period() const {
        std::uint64_t longest = 0;
        for (const Leg& leg : legs_)
            longest = std::max(longest, leg.roc.warmup_period() + leg.sma.warmup_period() - 1);
        return longest + signal_.warmup_period() - 1;
    }

  private:
    struct Leg {
        LaggedRoc roc;
        Sma sma;
    };

    Kst(std::array<std::uint64_t, 4> roc, std::array<std::uint64_t, 4> sma, std::uint64_t signal)
        : legs_{Leg{LaggedRoc(roc[0]), Sma(sma[0])}, Leg{LaggedRoc(roc[1]), Sma(sma[1])},
                Leg{LaggedRoc(roc[2]), Sma(sma[2])}, Leg{LaggedRoc(roc[3]), Sma(sma[3])}},
          signal_(signal) {}

    std::array<Leg, 4> legs_;
    Sma signal_;
};

}  // namespace tolvane
