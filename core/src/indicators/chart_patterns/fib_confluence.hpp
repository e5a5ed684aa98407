// Fibonacci confluence: the price where most retracement levels of the recent swings cluster.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "indicators/chart_patterns/fib_levels.hpp"
#include "indicators/chart_patterns/swing_tracker.hpp"

namespace tolvane {

struct FibConfluenceRule : ToolShape<6, 3, 3, false> {
    static constexpr std::array<const char*, 2> outputs{"price", "strength"};
    static constexpr std::size_t kMaxLevels = 3 * (kCapacity - 1);

    static std::array<double, 2> levels(const SwingTracker<kCapacity>& t) {
        static constexpr std::array<double, 3> kRatios{0.382, 0.5, 0.618};
        const auto s = t.swings();
        std::array<double, kMaxLevels> all{};
        std::size_t count = 0;
        for (std::size_t i = 0; i + 1 < s.size(); ++i) {
            for (double level : fib_levels(s[i + 1].price, s[i].price - s[i + 1].price, kRatios))
                all[count++] = level;
        }
        // Each level's cluster is every level within 3 % of it (itself included); the largest
        // cluster wins, the later level's on a tie. O(levels^2), at most 15 levels.
        std::size_t best = 0;
        std::size_t best_size = 0;
        for (std::size_t j = 0; j < count; ++j) {
            std::size_t size = 0;
            for (std::size_t k = 0; k < count; ++k) size += approx_within(all[k], all[j], 0.03) ? 1 : 0;
            if (size >= best_size) {
                best_size = size;
                best = j;
            }
        }
        double sum = 0.0;
        for (std::size_t k = 0; k < count; ++k) {
            if (approx_within(all[k], all[best], 0.03)) sum += all[k];
        }
        return {sum / static_cast<double>(best_size), static_cast<double>(best_size)};
    }
};

/// The 0.382, 0.5 and 0.618 retracements of every consecutive pair of the swings held (up to six),
/// oldest pair first; price = the mean of the largest cluster of levels within 3 % of one of them,
/// strength = its size. At every bar once three swings are held.
using FibConfluence = SwingLevels<FibConfluenceRule>;

}  // namespace tolvane
