// Update cost through the handle of the order-book and trade-flow family, every member at its registry
// row's example parameters. The shared walk carries bars only, so each step here also gets a book of
// five levels a side around the close and one to four prints near it, generated once before any timing.
#include <cstddef>
#include <random>
#include <span>
#include <vector>

#include "indicator_bench.hpp"

namespace {

using tolvane::BookLevel;
using tolvane::FeedContext;
using tolvane::OrderBook;
using tolvane::Trade;

/// Steps in the book and trade stream, fed round again. Few enough to stay in cache, as the books of
/// a load do (it fills each block's books just before the columns read them): the figures are then the
/// cost of the update, not of fetching scattered books from memory.
constexpr std::size_t kSteps = 256;

struct Stream {
    std::vector<OrderBook> books;
    std::vector<std::vector<Trade>> trades;
};

const Stream& stream() {
    static const Stream s = [] {
        const std::vector<tolvane::Bar>& bars = tolvane::bench::random_walk_bars();
        std::mt19937_64 rng(20240612);
        std::uniform_real_distribution<double> size(0.1, 10.0);
        std::uniform_real_distribution<double> jitter(-0.0005, 0.0005);
        std::uniform_int_distribution<int> count(1, 4);
        Stream out;
        out.books.reserve(kSteps);
        out.trades.reserve(kSteps);
        for (std::size_t i = 0; i < kSteps; ++i) {
            const double mid = bars[i].close;
            OrderBook b;
            for (int k = 1; k <= 5; ++k) {
                b.bids.push_back(BookLevel{mid * (1.0 - 0.0002 * k), size(rng)});
                b.asks.push_back(BookLevel{mid * (1.0 + 0.0002 * k), size(rng)});
            }
            out.books.push_back(std::move(b));
            std::vector<Trade> prints(static_cast<std::size_t>(count(rng)));
            for (Trade& t : prints) {
                t.price = mid * (1.0 + jitter(rng));
                t.size = size(rng);
                t.sell = (rng() & 1) != 0;
            }
            out.trades.push_back(std::move(prints));
        }
        return out;
    }();
    return s;
}

void run_step(benchmark::State& state, const tolvane::bench::IndicatorCase& c) {
    const Stream& s = stream();
    tolvane::bench::run_steps(state, c, kSteps, [&](FeedContext& ctx, std::size_t i) {
        ctx.order_book = &s.books[i];
        ctx.trades = std::span<const Trade>(s.trades[i]);
    });
}

[[maybe_unused]] const bool registered = [] {
    stream();
    const std::vector<tolvane::bench::IndicatorCase> cases = tolvane::bench::family_cases("microstructure");
    for (const auto& c : cases) {
        benchmark::RegisterBenchmark(tolvane::bench::case_label(c).c_str(), [c](benchmark::State& state) {
            run_step(state, c);
        })->Unit(benchmark::kNanosecond);
    }
    return true;
}();

}  // namespace
