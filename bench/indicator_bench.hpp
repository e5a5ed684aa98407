// Shared harness for the indicator benchmarks: one random walk of bars, generated once, the list of a
// family's cases read off its registry rows, and a helper that registers "ns per update through the
// handle" for an indicator name and its parameters.
//
// Usage, in a bench/indicators/<family>_bench.cpp file:
//
//     namespace {
//     const bool registered = tolvane::bench::register_indicator_benchmarks(
//         tolvane::bench::family_cases("volatility", {
//             {"Atr", {200}},  // beside every member at its example parameters
//         }));
//     }
//
// Each case becomes a benchmark named "<Name>(<params>)" that builds the indicator with
// create_indicator and feeds it the bars of the walk, one `IndicatorHandle::update` per iteration
// (Google Benchmark picks the iteration count; the walk is fed round again when it runs out).
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "inputs.hpp"
#include "registry.hpp"
#include "registry_table.hpp"

namespace tolvane::bench {

/// Bars in the walk.
inline constexpr std::size_t kBars = 1'000'000;

/// A geometric random walk of valid bars (positive prices, open = previous close, high and low
/// around both, positive volume), the same on every run.
inline const std::vector<Bar>& random_walk_bars() {
    static const std::vector<Bar> bars = [] {
        std::mt19937_64 rng(20240611);
        std::normal_distribution<double> step(0.0, 0.01);
        std::exponential_distribution<double> wick(400.0);
        std::uniform_real_distribution<double> volume(100.0, 10000.0);
        std::vector<Bar> out;
        out.reserve(kBars);
        double close = 100.0;
        for (std::size_t i = 0; i < kBars; ++i) {
            const double open = close;
            close = open * std::exp(step(rng));
            Bar b;
            b.ts = static_cast<std::int64_t>(i) * 60'000;
            b.open = open;
            b.close = close;
            b.high = std::max(open, close) * (1.0 + wick(rng));
            b.low = std::min(open, close) * (1.0 - wick(rng));
            b.volume = volume(rng);
            out.push_back(b);
        }
        return out;
    }();
    return bars;
}

/// One indicator to measure: its registry name and parameters.
struct IndicatorCase {
    const char* name;
    std::vector<double> params;
};

/// Every member of `family` (a folder name of the registry's families) at its row's example
/// parameters, in the table's order, then `more` (other parameters of some members). A name that is
/// no family stops the program, so that a bench file cannot measure nothing without a word.
inline std::vector<IndicatorCase> family_cases(std::string_view family,
                                               std::vector<IndicatorCase> more = {}) {
    for (const Family& f : kFamilies) {
        if (f.name != family) continue;
        std::vector<IndicatorCase> cases;
        for (const RegistryRow& row : f.rows()) {
            const std::span<const double> example = row.example_params();
            cases.push_back({row.name.data(), std::vector<double>(example.begin(), example.end())});
        }
        cases.insert(cases.end(), more.begin(), more.end());
        return cases;
    }
    std::fprintf(stderr, "no indicator family is named '%.*s'\n", static_cast<int>(family.size()),
                 family.data());
    std::abort();
}

/// "Sma(14)", "MaEnvelope(20,0.025)": the benchmark's display name.
inline std::string case_label(const IndicatorCase& c) {
    std::string label = c.name;
    label += '(';
    for (std::size_t i = 0; i < c.params.size(); ++i) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.15g", c.params[i]);
        if (i > 0) label += ',';
        label += buf;
    }
    label += ')';
    return label;
}

/// Feeds the bars of the walk, in order and round again, to one handle; one iteration is one
/// `update`, so the reported time per iteration is the cost of one update through the handle.
/// One `update` of the case's handle per iteration, over `steps` steps fed round and round: step i
/// carries bar i of the walk and whatever `set_step(ctx, i)` adds to its context (a reading, a
/// reference value, a book and trades, a panel). `items_per_step` items are counted per update.
template <typename SetStep>
void run_steps(benchmark::State& state, const IndicatorCase& c, std::size_t steps, SetStep&& set_step,
               std::int64_t items_per_step = 1) {
    const std::vector<Bar>& bars = random_walk_bars();
    auto made = create_indicator(c.name, c.params);
    if (!made) {
        state.SkipWithError((case_label(c) + ": " + made.error().message).c_str());
        return;
    }
    IndicatorHandle& handle = **made;
    FeedContext ctx;
    const std::size_t n = std::min(steps, bars.size());
    std::size_t i = 0;
    for (auto _ : state) {
        ctx.candle = &bars[i];
        set_step(ctx, i);
        benchmark::DoNotOptimize(handle.update(ctx));
        if (++i == n) i = 0;
    }
    state.SetItemsProcessed(state.iterations() * items_per_step);
}

/// One `update` per iteration over the walk's bars alone.
inline void run_indicator(benchmark::State& state, const IndicatorCase& c) {
    run_steps(state, c, random_walk_bars().size(), [](FeedContext&, std::size_t) {});
}

/// Registers one benchmark per case. The walk is generated here, before any timing starts.
inline bool register_indicator_benchmarks(std::vector<IndicatorCase> cases) {
    random_walk_bars();
    for (auto& c : cases) {
        benchmark::RegisterBenchmark(case_label(c).c_str(), [c](benchmark::State& state) {
            run_indicator(state, c);
        })->Unit(benchmark::kNanosecond);
    }
    return true;
}

}  // namespace tolvane::bench
