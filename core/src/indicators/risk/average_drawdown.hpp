// Average drawdown of the last n levels: the mean depth of the window's drawdown episodes. An episode
// starts when a level falls below the running peak and ends when a level reaches that peak again;
// its depth is (episode peak - lowest level)/episode peak, counted only when that peak is above 0.
// An episode still open at the newest level counts too; without any counted episode the value is 0.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "blocks/window.hpp"
#include "indicators/risk/window_member.hpp"

namespace tolvane {

struct AverageDrawdownRule {
    static double value(const Window<double>& w) {
        double peak = -std::numeric_limits<double>::infinity();
        bool in_episode = false;
        double lowest = 0.0;
        double depths = 0.0;
        std::uint64_t episodes = 0;
        const auto close_episode = [&] {
            if (peak > 0.0) {
                depths += (peak - lowest) / peak;
                ++episodes;
            }
        };
        w.for_each([&](double x) {
            if (in_episode) {
                if (x >= peak) {
                    close_episode();
                    in_episode = false;
                    peak = x;
                } else {
                    lowest = std::min(lowest, x);
                }
            } else if (x < peak) {
                in_episode = true;
                lowest = x;
            } else {
                peak = x;
            }
        });
        if (in_episode) close_episode();
        return episodes == 0 ? 0.0 : depths / static_cast<double>(episodes);
    }
};

using AverageDrawdown = WindowMember<AverageDrawdownRule>;

}  // namespace tolvane
