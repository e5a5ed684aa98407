// Update cost through the handle of the reference-series (pairs) family, every member at its registry
// row's example parameters. The shared harness feeds bars alone; these members read a reference value
// too, so each step here carries the walk's bar and a second series that moves partly with its close.
#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include "indicator_bench.hpp"

namespace {

using tolvane::bench::IndicatorCase;

/// One reference value per bar of the walk: 0.7 of the close's log return plus noise of its own.
const std::vector<double>& reference_walk() {
    static const std::vector<double> refs = [] {
        const std::vector<tolvane::Bar>& bars = tolvane::bench::random_walk_bars();
        std::mt19937_64 rng(20240612);
        std::normal_distribution<double> noise(0.0, 0.007);
        std::vector<double> out;
        out.reserve(bars.size());
        double y = 50.0;
        for (std::size_t i = 0; i < bars.size(); ++i) {
            const double r = i == 0 ? 0.0 : std::log(bars[i].close / bars[i - 1].close);
            y *= std::exp(0.7 * r + noise(rng));
            out.push_back(y);
        }
        return out;
    }();
    return refs;
}

void run_pair_indicator(benchmark::State& state, const IndicatorCase& c) {
    const std::vector<double>& refs = reference_walk();
    tolvane::bench::run_steps(state, c, refs.size(),
                              [&](tolvane::FeedContext& ctx, std::size_t i) { ctx.reference = refs[i]; });
}

// Beside the typical lengths, longer windows show how the whole-window members grow.
const std::vector<tolvane::bench::IndicatorCase> kMore = {
    {"Beta", {200}},       {"PearsonCorrelation", {200}}, {"SpearmanCorrelation", {100}},
    {"KendallTau", {100}}, {"SpreadHurst", {128}},
};

[[maybe_unused]] const bool registered = [] {
    reference_walk();
    const std::vector<IndicatorCase> cases = tolvane::bench::family_cases("pairs", kMore);
    for (const IndicatorCase& c : cases) {
        benchmark::RegisterBenchmark(tolvane::bench::case_label(c).c_str(), [c](benchmark::State& state) {
            run_pair_indicator(state, c);
        })->Unit(benchmark::kNanosecond);
    }
    return true;
}();

}  // namespace
