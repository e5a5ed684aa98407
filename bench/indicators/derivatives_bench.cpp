// Update cost through the handle of the funding and open-interest family, every member at its registry
// row's example parameters. The shared harness steps bars alone, which these members refuse, so each
// step here also carries a full derivatives reading made from the walk's bar: the three prices around
// its close, funding, open interest, positioning, taker flow and liquidations that move from step to
// step. The readings are the first kReadings bars' worth, fed round and round: `load` fills the
// readings of one block of bars at a time into a buffer it reuses, so they are read from cache there
// too, while a fresh reading (twice the size of a bar) for each of the walk's million bars would time
// the memory, not the member.
#include <cstddef>
#include <random>
#include <vector>

#include "indicator_bench.hpp"

namespace {

using tolvane::DerivativesTick;

constexpr std::size_t kReadings = 4096;

const std::vector<DerivativesTick>& readings() {
    static const std::vector<DerivativesTick> ticks = [] {
        const std::vector<tolvane::Bar>& bars = tolvane::bench::random_walk_bars();
        std::mt19937_64 rng(20240612);
        std::uniform_real_distribution<double> u(-1.0, 1.0);
        std::vector<DerivativesTick> out;
        out.reserve(kReadings);
        double oi = 1e6;
        for (std::size_t i = 0; i < kReadings; ++i) {
            const tolvane::Bar& b = bars[i];
            DerivativesTick t;
            t.funding_rate = 0.0001 + 0.0001 * u(rng);
            t.mark_price = b.close * (1.0 + 0.0005 * u(rng));
            t.index_price = b.close;
            t.futures_price = b.close * (1.001 + 0.0005 * u(rng));
            oi *= 1.0 + 0.001 * u(rng);
            t.open_interest = oi;
            t.long_side = 0.5 + 0.2 * u(rng);
            t.short_side = 1.0 - t.long_side;
            t.taker_buy_volume = b.volume * (0.5 + 0.4 * u(rng));
            t.taker_sell_volume = b.volume - t.taker_buy_volume;
            t.long_liquidations = 50.0 * (1.0 + u(rng));
            t.short_liquidations = 50.0 * (1.0 + u(rng));
            t.timestamp = b.ts;
            out.push_back(t);
        }
        return out;
    }();
    return ticks;
}

/// As `run_indicator`, with the step's reading in the context.
void run_with_readings(benchmark::State& state, const tolvane::bench::IndicatorCase& c) {
    const std::vector<DerivativesTick>& ticks = readings();
    tolvane::bench::run_steps(state, c, ticks.size(),
                              [&](tolvane::FeedContext& ctx, std::size_t i) { ctx.derivatives = &ticks[i]; });
}

[[maybe_unused]] const bool registered = [] {
    readings();
    const std::vector<tolvane::bench::IndicatorCase> cases = tolvane::bench::family_cases("derivatives");
    for (const auto& c : cases) {
        benchmark::RegisterBenchmark(tolvane::bench::case_label(c).c_str(), [c](benchmark::State& state) {
            run_with_readings(state, c);
        })->Unit(benchmark::kNanosecond);
    }
    return true;
}();

}  // namespace
