// Steps for driving any indicator through its handle and its batch form: a record of every part that
// an input kind can read (bar, order book, derivatives reading, reference value, trades, market
// panel), random walks of valid steps, the steps that each input kind rejects, and walks of hostile
// values. Every part is generated at every step, so a member of any input kind is covered without
// knowing more than its kind.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "indicator.hpp"
#include "inputs.hpp"
#include "properties/members.hpp"

namespace tolvane::test {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr std::int64_t kHourMs = 3'600'000;

/// Everything one step can carry. An absent part (or no trades) is a missing feed for the input kinds
/// that read it, and irrelevant to the others.
struct Step {
    Bar bar;
    std::optional<OrderBook> book;
    std::optional<DerivativesTick> derivatives;
    std::optional<double> reference;
    std::vector<Trade> trades;
    std::optional<CrossSection> panel;
};

/// The parts besides the bars that an input kind reads.
struct PartsRead {
    bool closes_only = false;  // the closes alone, without bar records
    bool references = false;
    bool books = false;
    bool derivatives = false;
    bool trades = false;
    bool panels = false;
};

inline PartsRead parts_read_by(InputKind kind) {
    switch (kind) {
        case InputKind::Close:
            return {.closes_only = true};
        case InputKind::Bar:
            return {};
        case InputKind::Reference:
            return {.references = true};
        case InputKind::OrderBook:
            return {.books = true};
        case InputKind::Derivatives:
            return {.derivatives = true};
        case InputKind::Trades:
            return {.trades = true};
        case InputKind::TradesAndBook:
            return {.books = true, .trades = true};
        case InputKind::CrossSection:
            return {.panels = true};
    }
    return {};
}

inline const char* kind_name(InputKind kind) {
    switch (kind) {
        case InputKind::Close:
            return "close";
        case InputKind::Bar:
            return "bar";
        case InputKind::Reference:
            return "reference";
        case InputKind::OrderBook:
            return "order book";
        case InputKind::Derivatives:
            return "derivatives";
        case InputKind::Trades:
            return "trades";
        case InputKind::TradesAndBook:
            return "trades and order book";
        case InputKind::CrossSection:
            return "cross-section";
    }
    return "?";
}

/// A run of steps laid out as a `StepBatch` reads them: one array per part, pointing into the steps
/// it owns (so it is neither copied nor moved).
class StepRun {
  public:
    explicit StepRun(std::vector<Step> steps) : steps_(std::move(steps)) {
        for (const Step& s : steps_) {
            bars_.push_back(s.bar);
            closes_.push_back(s.bar.close);
            ts_.push_back(s.bar.ts);
            opens_.push_back(s.bar.open);
            highs_.push_back(s.bar.high);
            lows_.push_back(s.bar.low);
            volumes_.push_back(s.bar.volume);
            bar_valid_.push_back(candle_is_valid(s.bar) ? 1 : 0);
            books_.push_back(s.book ? &*s.book : nullptr);
            derivatives_.push_back(s.derivatives ? &*s.derivatives : nullptr);
            references_.push_back(s.reference);
            trades_.emplace_back(s.trades);
            panels_.push_back(s.panel ? &*s.panel : nullptr);
        }
    }
    StepRun(const StepRun&) = delete;
    StepRun& operator=(const StepRun&) = delete;

    std::size_t size() const { return steps_.size(); }
    const Step& operator[](std::size_t i) const { return steps_[i]; }

    /// Every part of every step, without the cached bar validity.
    StepBatch all() const { return slice(0, size(), nullptr, false); }

    /// Steps [first, first + count). `only`: carry just the parts of that set (the others empty, as
    /// a load leaves the parts no column reads; for a close member, the closes alone and no bar
    /// records); null carries them all. `with_validity`: fill
    /// `bar_valid` with `candle_is_valid` of each bar, as a load does, or leave it empty.
    StepBatch slice(std::size_t first, std::size_t count, const PartsRead* only, bool with_validity) const {
        StepBatch b;
        if (only != nullptr && only->closes_only) {
            b.closes = std::span<const double>(closes_).subspan(first, count);
            return b;
        }
        b.bars = std::span<const Bar>(bars_).subspan(first, count);
        if (with_validity) b.bar_valid = std::span<const std::uint8_t>(bar_valid_).subspan(first, count);
        if (only == nullptr || only->books) b.order_books = std::span(books_).subspan(first, count);
        if (only == nullptr || only->derivatives)
            b.derivatives = std::span(derivatives_).subspan(first, count);
        if (only == nullptr || only->references) b.references = std::span(references_).subspan(first, count);
        if (only == nullptr || only->trades) b.trades = std::span(trades_).subspan(first, count);
        if (only == nullptr || only->panels) b.cross_sections = std::span(panels_).subspan(first, count);
        return b;
    }

    /// Steps [first, first + count) as columns (no bar records), with the references: the form
    /// that a caller without records hands to `update_batch_outputs`.
    StepBatch columns(std::size_t first, std::size_t count) const {
        StepBatch b;
        b.closes = std::span<const double>(closes_).subspan(first, count);
        b.ts = std::span<const std::int64_t>(ts_).subspan(first, count);
        b.opens = std::span<const double>(opens_).subspan(first, count);
        b.highs = std::span<const double>(highs_).subspan(first, count);
        b.lows = std::span<const double>(lows_).subspan(first, count);
        b.volumes = std::span<const double>(volumes_).subspan(first, count);
        b.references = std::span(references_).subspan(first, count);
        return b;
    }

  private:
    std::vector<Step> steps_;
    std::vector<Bar> bars_;
    std::vector<double> closes_;
    std::vector<std::int64_t> ts_;
    std::vector<double> opens_, highs_, lows_, volumes_;
    std::vector<std::uint8_t> bar_valid_;
    std::vector<const OrderBook*> books_;
    std::vector<const DerivativesTick*> derivatives_;
    std::vector<std::optional<double>> references_;
    std::vector<std::span<const Trade>> trades_;
    std::vector<const CrossSection*> panels_;
};

// ---------------------------------------------------------------------------------------------
// Valid steps

inline std::size_t pick(std::mt19937_64& rng, std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
}

inline double uniform(std::mt19937_64& rng, double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng);
}

/// A book of three levels a side around `mid`, best first.
inline OrderBook book_around(double mid, std::mt19937_64& rng) {
    OrderBook book;
    for (int k = 1; k <= 3; ++k) {
        book.bids.push_back({mid * (1.0 - 0.0005 * k), uniform(rng, 0.1, 10.0)});
        book.asks.push_back({mid * (1.0 + 0.0005 * k), uniform(rng, 0.1, 10.0)});
    }
    return book;
}

inline DerivativesTick tick_around(double price, std::int64_t ts, std::mt19937_64& rng) {
    DerivativesTick t;
    t.funding_rate = uniform(rng, -0.001, 0.001);
    t.mark_price = price * (1.0 + uniform(rng, -0.001, 0.001));
    t.index_price = price;
    t.futures_price = price * (1.0 + uniform(rng, 0.0, 0.002));
    t.open_interest = uniform(rng, 1e5, 2e5);
    t.long_side = uniform(rng, 0.3, 0.7);
    t.short_side = 1.0 - t.long_side;
    t.taker_buy_volume = uniform(rng, 0.0, 1000.0);
    t.taker_sell_volume = uniform(rng, 0.0, 1000.0);
    t.long_liquidations = uniform(rng, 0.0, 50.0);
    t.short_liquidations = uniform(rng, 0.0, 50.0);
    t.timestamp = ts;
    return t;
}

/// One to four prints near `price`.
inline std::vector<Trade> trades_around(double price, std::mt19937_64& rng) {
    std::vector<Trade> trades(1 + pick(rng, 4));
    for (Trade& t : trades) {
        t.price = price * (1.0 + uniform(rng, -0.0005, 0.0005));
        t.size = uniform(rng, 0.01, 5.0);
        t.sell = pick(rng, 2) == 0;
    }
    return trades;
}

/// A panel of three to eight members.
inline CrossSection random_panel(std::mt19937_64& rng) {
    CrossSection panel;
    panel.entries.resize(3 + pick(rng, 6));
    for (BreadthEntry& e : panel.entries) {
        e.change = uniform(rng, -0.03, 0.03);
        e.volume = uniform(rng, 0.0, 1000.0);
        e.new_high = pick(rng, 5) == 0;
        e.new_low = pick(rng, 5) == 0;
        e.above_ma = pick(rng, 2) == 0;
        e.bullish = e.change > 0.0;
    }
    return panel;
}

/// A random walk of valid steps around 100, one hour apart (so a day holds 24 steps), with every part
/// present and valid: a bar with wicks (and now and then no volume), a book around the close, a
/// derivatives reading, a reference series that moves with the close, prints and a panel.
inline std::vector<Step> valid_walk(std::size_t count, std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::normal_distribution<double> ret(0.0, 0.01);
    std::exponential_distribution<double> wick(300.0);
    std::vector<Step> out;
    out.reserve(count);
    double close = 100.0;
    double reference = 50.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double open = close;
        const double r = ret(rng);
        close = open * std::exp(r);
        reference *= std::exp(0.6 * r + 0.5 * ret(rng));
        Step s;
        s.bar.ts = static_cast<std::int64_t>(i) * kHourMs;
        s.bar.open = open;
        s.bar.high = std::max(open, close) * (1.0 + wick(rng));
        s.bar.low = std::min(open, close) * (1.0 - wick(rng));
        s.bar.close = close;
        s.bar.volume = i % 17 == 5 ? 0.0 : uniform(rng, 0.0, 1000.0);
        s.book = book_around(close, rng);
        s.derivatives = tick_around(close, s.bar.ts, rng);
        s.reference = reference;
        s.trades = trades_around(close, rng);
        s.panel = random_panel(rng);
        out.push_back(std::move(s));
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Rejected steps

/// The prints of `s` made unacceptable to a trade-fed member that refuses `refused`: no prints at all,
/// or one print with a price or size it refuses, placed among the valid ones.
inline void spoil_prints(Step& s, const PrintsRefused& refused, std::mt19937_64& rng) {
    std::vector<double> prices;
    std::vector<double> sizes;
    if (refused.non_finite_price) prices.insert(prices.end(), {kNaN, kInf, -kInf});
    if (refused.non_positive_price) prices.insert(prices.end(), {0.0, -0.0, -3.5});
    if (refused.nan_size) sizes.push_back(kNaN);
    if (refused.infinite_size) sizes.insert(sizes.end(), {kInf, -kInf});
    std::size_t way = pick(rng, 1 + prices.size() + sizes.size());
    if (way == 0 || s.trades.empty()) {
        s.trades.clear();
        return;
    }
    Trade bad = s.trades[pick(rng, s.trades.size())];
    --way;
    if (way < prices.size())
        bad.price = prices[way];
    else
        bad.size = sizes[way - prices.size()];
    s.trades.insert(s.trades.begin() + static_cast<std::ptrdiff_t>(pick(rng, s.trades.size() + 1)), bad);
}

/// A step that a member of input kind `kind` rejects, made from the valid step `like` by one of the
/// kind's ways of rejecting, picked at random: a non-finite close; a bar failing validation (high
/// below low, a non-finite or negative volume, open or close outside the range); an absent or
/// non-finite reference; an absent book, reading or panel; no prints, or a print among the valid ones
/// that a trade-fed member refuses (`prints`).
inline Step rejected_step(InputKind kind, const Step& like, std::mt19937_64& rng,
                          const PrintsRefused& prints) {
    static constexpr double kBadClose[] = {kNaN, kInf, -kInf};
    Step s = like;
    switch (kind) {
        case InputKind::Close:
            s.bar.close = kBadClose[pick(rng, 3)];
            break;
        case InputKind::Bar:
            switch (pick(rng, 8)) {
                case 0:
                    s.bar.close = kBadClose[pick(rng, 3)];
                    break;
                case 1:
                    s.bar.open = kNaN;
                    break;
                case 2:
                    s.bar.low = s.bar.high + 1.0;  // high below low
                    break;
                case 3:
                    s.bar.volume = -1.0;
                    break;
                case 4:
                    s.bar.volume = pick(rng, 2) == 0 ? kNaN : kInf;
                    break;
                case 5:
                    s.bar.close = s.bar.high + 1.0;
                    break;
                case 6:
                    s.bar.open = s.bar.low - 1.0;
                    break;
                default:
                    s.bar.high = kInf;
            }
            break;
        case InputKind::Reference:
            switch (pick(rng, 3)) {
                case 0:
                    s.reference.reset();
                    break;
                case 1:
                    s.reference = kBadClose[pick(rng, 3)];
                    break;
                default:
                    s.bar.close = kBadClose[pick(rng, 3)];
            }
            break;
        case InputKind::OrderBook:
            s.book.reset();
            break;
        case InputKind::Derivatives:
            s.derivatives.reset();
            break;
        case InputKind::Trades:
            spoil_prints(s, prints, rng);
            break;
        case InputKind::TradesAndBook:
            spoil_prints(s, prints, rng);
            if (s.trades.empty() && pick(rng, 2) == 0) s.book.reset();
            break;
        case InputKind::CrossSection:
            s.panel.reset();
            break;
    }
    return s;
}

/// The valid step `like` with a valid bar around a close that is zero, minus zero or negative.
inline Step non_positive_close_step(const Step& like, std::mt19937_64& rng) {
    static constexpr double kCloses[] = {0.0, -0.0, -1.5};
    Step s = like;
    const double c = kCloses[pick(rng, 3)];
    s.bar.open = c;
    s.bar.close = c;
    s.bar.high = c + 1.0;
    s.bar.low = c - 1.0;
    return s;
}

// ---------------------------------------------------------------------------------------------
// Hostile values

/// Values that break careless arithmetic: non-finite, zeros of both signs, negatives, the extremes of
/// the doubles and tiny and huge magnitudes.
inline constexpr double kHostile[] = {kNaN,
                                      kInf,
                                      -kInf,
                                      0.0,
                                      -0.0,
                                      -1.0,
                                      -250.0,
                                      1e-300,
                                      -1e-300,
                                      1e300,
                                      -1e300,
                                      std::numeric_limits<double>::denorm_min(),
                                      std::numeric_limits<double>::min(),
                                      std::numeric_limits<double>::max(),
                                      std::numeric_limits<double>::lowest()};

inline double hostile(std::mt19937_64& rng) {
    return kHostile[pick(rng, std::size(kHostile))];
}

/// Timestamps far apart, at the ends of the range and going backwards.
inline std::int64_t hostile_ts(std::int64_t usual, std::mt19937_64& rng) {
    switch (pick(rng, 6)) {
        case 0:
            return std::numeric_limits<std::int64_t>::min();
        case 1:
            return std::numeric_limits<std::int64_t>::max();
        case 2:
            return -usual - 1;
        case 3:
            return usual - 30 * 24 * kHourMs;
        default:
            return usual;
    }
}

/// The non-bar parts of a step with every price and size `v`; now and then a book side, the prints'
/// sizes or the panel is empty instead.
inline void set_hostile_parts(Step& s, double v, std::mt19937_64& rng) {
    s.reference = v;
    OrderBook book;
    book.bids = {{v, v}, {v, 1.0}};
    book.asks = {{v, 1.0}, {-v, v}};
    if (pick(rng, 4) == 0) book.bids.clear();
    if (pick(rng, 4) == 0) book.asks.clear();
    s.book = book;
    DerivativesTick t;
    t.funding_rate = t.mark_price = t.index_price = t.futures_price = t.open_interest = v;
    t.long_side = t.short_side = t.taker_buy_volume = t.taker_sell_volume = v;
    t.long_liquidations = t.short_liquidations = v;
    t.timestamp = s.bar.ts;
    s.derivatives = t;
    // Prints hostile in price, in size or in both, alone or among prints near 100.
    if (pick(rng, 2) == 0)
        s.trades = trades_around(100.0, rng);
    else
        s.trades.clear();
    const std::size_t fields = pick(rng, 3);
    const Trade hostile_prints[] = {Trade{fields == 1 ? 100.0 : v, fields == 0 ? 1.0 : v, 0, false},
                                    Trade{v, pick(rng, 2) == 0 ? 0.0 : -v, 0, true}};
    for (const Trade& print : hostile_prints)
        s.trades.insert(s.trades.begin() + static_cast<std::ptrdiff_t>(pick(rng, s.trades.size() + 1)),
                        print);
    CrossSection panel;
    if (pick(rng, 4) != 0) panel.entries = {BreadthEntry{v, v, true, true, true, true}, BreadthEntry{-v, v}};
    s.panel = panel;
}

/// A flat bar (all prices `price`, volume 1): valid exactly when the price is finite.
inline Bar flat(double price, std::int64_t ts) {
    Bar b;
    b.ts = ts;
    b.open = b.high = b.low = b.close = price;
    b.volume = 1.0;
    return b;
}

struct NamedWalk {
    std::string name;
    std::vector<Step> steps;
};

/// Walks of hostile values, each to be fed to a fresh indicator:
/// - "closes": a valid walk where a third of the steps have a flat bar at a hostile price (valid
///   unless the price is not finite) and hostile other parts;
/// - "bar fields": each price and the volume hostile or usual, independently, half of the bars then
///   put in a valid order (so huge, tiny and signed prices also arrive in valid bars), with hostile
///   timestamps;
/// - "constant ...": a short valid walk, then the same step hundreds of times.
inline std::vector<NamedWalk> hostile_walks(std::uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::vector<NamedWalk> walks;

    NamedWalk closes{"closes", valid_walk(300, seed + 1)};
    for (Step& s : closes.steps) {
        if (pick(rng, 3) != 0) continue;
        const double v = hostile(rng);
        s.bar = flat(v, s.bar.ts);
        set_hostile_parts(s, v, rng);
    }
    walks.push_back(std::move(closes));

    NamedWalk fields{"bar fields", valid_walk(300, seed + 2)};
    static constexpr double kVolumes[] = {0.0,  1e-300, 1e300, std::numeric_limits<double>::max(),
                                          -1.0, kNaN,   kInf};
    for (Step& s : fields.steps) {
        double p[4] = {s.bar.open, s.bar.high, s.bar.low, s.bar.close};
        for (double& x : p)
            if (pick(rng, 2) == 0) x = hostile(rng);
        if (pick(rng, 2) == 0 &&
            std::all_of(std::begin(p), std::end(p), [](double x) { return std::isfinite(x); }))
            std::sort(std::begin(p), std::end(p));  // low, open, close, high
        s.bar.low = p[0];
        s.bar.open = p[1];
        s.bar.close = p[2];
        s.bar.high = p[3];
        if (pick(rng, 2) == 0) s.bar.volume = kVolumes[pick(rng, std::size(kVolumes))];
        s.bar.ts = hostile_ts(s.bar.ts, rng);
        if (pick(rng, 2) == 0) set_hostile_parts(s, hostile(rng), rng);
    }
    walks.push_back(std::move(fields));

    // The same step for hundreds of steps: flat at 100, at 0 and at a huge price, and a bar with a
    // range whose prices never move. (Negative and tiny prices come in the walks above.)
    auto constant = [&](const std::string& name, const Bar& bar) {
        NamedWalk w{name, valid_walk(20, seed + 3)};
        Step s = w.steps.back();
        s.bar = bar;
        s.bar.ts = w.steps.back().bar.ts;
        set_hostile_parts(s, bar.close, rng);
        for (int i = 0; i < 200; ++i) {
            s.bar.ts += kHourMs;
            w.steps.push_back(s);
        }
        walks.push_back(std::move(w));
    };
    const std::pair<double, const char*> prices[] = {{100.0, "100"}, {0.0, "0"}, {1e300, "1e300"}};
    for (const auto& [price, text] : prices) constant(std::string("constant ") + text, flat(price, 0));
    Bar ranged = flat(100.0, 0);
    ranged.high = 101.0;
    ranged.low = 99.0;
    constant("constant bar 100 (99 to 101)", ranged);
    return walks;
}

}  // namespace tolvane::test
