// The counts and volume sums of one market panel, taken in one pass in list order; every breadth
// member reads its figures from them.
#pragma once

#include <cstdint>

#include "inputs.hpp"

namespace tolvane {

/// A and D count the entries whose change is above and below 0 (a NaN change is neither); UV and DV
/// sum the volume of those entries and TV of all entries, each starting at -0.0 (a sum over no entries
/// is -0.0); NH, NL, MA and B count the set flags and N the entries.
struct PanelTally {
    std::uint64_t advances = 0;
    std::uint64_t declines = 0;
    std::uint64_t new_highs = 0;
    std::uint64_t new_lows = 0;
    std::uint64_t above_ma = 0;
    std::uint64_t bullish = 0;
    std::uint64_t entries = 0;
    double up_volume = -0.0;
    double down_volume = -0.0;
    double total_volume = -0.0;

    double a() const { return static_cast<double>(advances); }
    double d() const { return static_cast<double>(declines); }

    /// count * 100 / N. An empty panel has no members to count: 0, like the other ratios' fallbacks,
    /// instead of the NaN of 0 / 0.
    double percent_of_entries(std::uint64_t count) const {
        if (entries == 0) return 0.0;
        return static_cast<double>(count) * 100.0 / static_cast<double>(entries);
    }
};

/// One pass over the panel. The volume of an entry that does not advance (or decline) adds -0.0 to
/// UV (or DV), which leaves every sum, including a sum of -0.0, exactly as the sum over the selected
/// entries alone; selecting instead of branching keeps the loop free of data-dependent jumps. Members
/// that read only some of the figures let the compiler drop the rest once this is inlined.
inline PanelTally tally_panel(const CrossSection& panel) {
    PanelTally t;
    for (const BreadthEntry& e : panel.entries) {
        const bool up = e.change > 0.0;
        const bool down = e.change < 0.0;
        t.advances += up;
        t.declines += down;
        t.up_volume += up ? e.volume : -0.0;
        t.down_volume += down ? e.volume : -0.0;
        t.total_volume += e.volume;
        t.new_highs += e.new_high;
        t.new_lows += e.new_low;
        t.above_ma += e.above_ma;
        t.bullish += e.bullish;
    }
    t.entries = panel.entries.size();
    return t;
}

}  // namespace tolvane
