// Update cost through the handle of the market-breadth indicators, every member at its registry row's
// example parameters: one update per panel of 500 entries, so the time per iteration is the cost of one
// panel (one pass over its entries).
#include <benchmark/benchmark.h>

#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include "indicator_bench.hpp"
#include "inputs.hpp"
#include "registry.hpp"

namespace {

constexpr std::size_t kEntries = 500;
constexpr std::size_t kPanels = 256;

/// Panels of 500 entries with random changes (some unchanged), volumes and flags, the same on every
/// run; each panel is a fresh draw, so the signs give the branch predictor nothing to learn.
const std::vector<tolvane::CrossSection>& random_panels() {
    static const std::vector<tolvane::CrossSection> panels = [] {
        std::mt19937_64 rng(20240612);
        std::normal_distribution<double> change(0.0, 1.0);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        std::vector<tolvane::CrossSection> out(kPanels);
        for (auto& panel : out) {
            panel.entries.resize(kEntries);
            for (auto& e : panel.entries) {
                e.change = unit(rng) < 0.05 ? 0.0 : change(rng);
                e.volume = 100.0 + unit(rng) * 10000.0;
                e.new_high = unit(rng) < 0.1;
                e.new_low = unit(rng) < 0.1;
                e.above_ma = unit(rng) < 0.5;
                e.bullish = unit(rng) < 0.4;
            }
        }
        return out;
    }();
    return panels;
}

void run_panels(benchmark::State& state, const tolvane::bench::IndicatorCase& c) {
    const auto& panels = random_panels();
    tolvane::bench::run_steps(
        state, c, panels.size(),
        [&](tolvane::FeedContext& ctx, std::size_t i) { ctx.cross_section = &panels[i]; },
        static_cast<std::int64_t>(kEntries));
}

[[maybe_unused]] const bool registered = [] {
    random_panels();
    const std::vector<tolvane::bench::IndicatorCase> cases = tolvane::bench::family_cases("breadth");
    for (const auto& c : cases) {
        benchmark::RegisterBenchmark((tolvane::bench::case_label(c) + "/500").c_str(),
                                     [c](benchmark::State& state) { run_panels(state, c); })
            ->Unit(benchmark::kNanosecond);
    }
    return true;
}();

}  // namespace
