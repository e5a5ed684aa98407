// The setup and countdown counting shared by TdSetup, TdSequential, TdCountdown and TdCombo (and the
// run tracking of TdLines and TdRiskLevel): a run of closes below (buy) or above (sell) the close a
// fixed number of bars earlier, and the countdown that a completed run starts.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "blocks/parameter_checks.hpp"
#include "blocks/window.hpp"
#include "error.hpp"
#include "inputs.hpp"

namespace tolvane {

/// The counts of a setup run. A close below its reference is a buy bar: the buy count grows by one,
/// held at `length`, and the sell count is cleared; a close above is a sell bar, the mirror; an equal
/// close clears both. A count therefore stays at `length` for as long as the run goes on, and the
/// setup is complete on every one of those bars.
class SetupRun {
  public:
    /// What one close did to the run.
    enum class Move : std::uint8_t { Buy, Sell, Equal };

    explicit SetupRun(std::uint64_t length) : length_(length) {}

    Move advance(double close, double reference) {
        // Without branches on the comparisons: on a random walk they go either way at random.
        const bool below = close < reference;
        const bool above = close > reference;
        buy_ = below ? buy_ + (buy_ < length_ ? 1 : 0) : 0;
        sell_ = above ? sell_ + (sell_ < length_ ? 1 : 0) : 0;
        return below ? Move::Buy : (above ? Move::Sell : Move::Equal);
    }

    std::uint64_t buy() const { return buy_; }
    std::uint64_t sell() const { return sell_; }
    bool buy_complete() const { return buy_ == length_; }
    bool sell_complete() const { return sell_ == length_; }
    /// +buy count when a buy run is on, otherwise -sell count; +0.0 when neither is (never -0.0). At
    /// most one count is non-zero, so the difference is the signed count.
    double value() const { return static_cast<double>(buy_) - static_cast<double>(sell_); }

  private:
    std::uint64_t buy_ = 0;
    std::uint64_t sell_ = 0;
    std::uint64_t length_;
};

/// The countdown a completed setup starts. A completed buy setup turns the direction to buy and, when
/// it was not buy already, clears both counts (a sell setup mirrors it); a completed setup in the
/// direction being counted changes nothing, so a run held at its length does not restart the count.
/// Nothing else ever cancels a countdown, and a finished one stays at `length`.
class Countdown {
  public:
    enum class Direction : std::int8_t { None = 0, Buy = 1, Sell = -1 };

    explicit Countdown(std::uint64_t length) : length_(length) {}

    void follow(const SetupRun& run) {
        if (run.buy_complete()) {
            turn(Direction::Buy);
        } else if (run.sell_complete()) {
            turn(Direction::Sell);
        }
    }

    /// Counts the bar when it qualifies in the current direction (at most `length`).
    void count_buy(bool qualifies) { buy_ += (qualifies && buy_ < length_) ? 1 : 0; }
    void count_sell(bool qualifies) { sell_ += (qualifies && sell_ < length_) ? 1 : 0; }

    Direction direction() const { return direction_; }
    /// +buy count in the buy direction, -sell count in the sell direction, 0 before any. Only the count
    /// of the current direction is ever non-zero (a turn clears both), so the difference is the signed
    /// count, and a sell countdown that has not counted yet is a plain 0, not -0.
    double value() const { return static_cast<double>(buy_) - static_cast<double>(sell_); }

  private:
    void turn(Direction d) {
        if (direction_ != d) {
            buy_ = 0;
            sell_ = 0;
        }
        direction_ = d;
    }

    Direction direction_ = Direction::None;
    std::uint64_t buy_ = 0;
    std::uint64_t sell_ = 0;
    std::uint64_t length_;
};

/// The lookbacks of the setup counters have no upper bound: a ring longer than MAX_PERIOD grows as
/// it fills instead of reserving more than the data needs.
template <typename T>
Window<T> lookback_ring(std::uint64_t n) {
    return Window<T>::for_length(n);
}

/// How a countdown bar qualifies: on its close against the low (buy) or high (sell) of the bar
/// `countdown_lookback` back alone, or, for the combo form, also against the previous bar.
enum class CountdownRule : std::uint8_t { Sequential, Combo };

/// The setup-and-countdown counter: a setup run on the close `setup_lookback` bars back, and the
/// countdown it starts, counting closes at or below the low (buy) or at or above the high (sell)
/// `countdown_lookback` bars back. The ring holds the last max(lookbacks) bars; no value until it is
/// full. The bar that completes a setup can itself count (the countdown follows the setup first).
template <CountdownRule kRule>
class SetupCountdown {
  public:
    static constexpr std::array<const char*, 3> outputs = {"setup", "countdown", "direction"};

    /// Any of the four zero fails with `PeriodZero`.
    static Expected<SetupCountdown> make(std::uint64_t setup_lookback, std::uint64_t setup_length,
                                         std::uint64_t countdown_lookback, std::uint64_t countdown_length) {
        if (setup_lookback == 0 || setup_length == 0 || countdown_lookback == 0 || countdown_length == 0)
            return IndicatorError::period_zero();
        return SetupCountdown(setup_lookback, setup_length, countdown_lookback, countdown_length);
    }

    /// The outputs "setup", "countdown" and "direction" once the ring is full.
    std::optional<std::array<double, 3>> update(const Bar& bar) {
        if (!bars_.full()) {
            bars_.push({bar.high, bar.low, bar.close});
            return std::nullopt;
        }
        run_.advance(bar.close, back(setup_back_).close);
        countdown_.follow(run_);
        const Prices& far = back(countdown_back_);
        switch (countdown_.direction()) {
            case Countdown::Direction::Buy:
                countdown_.count_buy((bar.close <= far.low) & qualifies_buy(bar));
                break;
            case Countdown::Direction::Sell:
                countdown_.count_sell((bar.close >= far.high) & qualifies_sell(bar));
                break;
            case Countdown::Direction::None:
                break;
        }
        bars_.push({bar.high, bar.low, bar.close});
        return std::array<double, 3>{run_.value(), countdown_.value(),
                                     static_cast<double>(static_cast<int>(countdown_.direction()))};
    }

    /// max(lookbacks) + 1, held at 2^64 - 1.
    std::uint64_t warmup_period() const { return saturating_add(bars_.capacity(), 1); }

  private:
    SetupCountdown(std::uint64_t setup_lookback, std::uint64_t setup_length, std::uint64_t countdown_lookback,
                   std::uint64_t countdown_length)
        : bars_(lookback_ring<Prices>(std::max(setup_lookback, countdown_lookback))),
          run_(setup_length),
          countdown_(countdown_length),
          setup_back_(setup_lookback),
          countdown_back_(countdown_lookback) {}

    struct Prices {
        double high;
        double low;
        double close;
    };

    /// The bar k accepted bars before the current one (the ring is full and k at most its length).
    const Prices& back(std::uint64_t k) const { return bars_[bars_.capacity() - k]; }

    // The combo form also needs a close below the previous close and a low at or below the previous low
    // (the mirror for sell).
    bool qualifies_buy(const Bar& bar) const {
        if constexpr (kRule == CountdownRule::Combo) {
            const Prices& previous = bars_.newest();
            return (bar.close < previous.close) & (bar.low <= previous.low);
        }
        return true;
    }
    bool qualifies_sell(const Bar& bar) const {
        if constexpr (kRule == CountdownRule::Combo) {
            const Prices& previous = bars_.newest();
            return (bar.close > previous.close) & (bar.high >= previous.high);
        }
        return true;
    }

    Window<Prices> bars_;
    SetupRun run_;
    Countdown countdown_;
    std::uint64_t setup_back_;
    std::uint64_t countdown_back_;
};

/// The signed countdown of a setup-and-countdown counter alone: +buy count, -sell count, 0 before
/// any setup completed.
template <CountdownRule kRule>
class CountdownOnly {
  public:
    static Expected<CountdownOnly> make(std::uint64_t setup_lookback, std::uint64_t setup_length,
                                        std::uint64_t countdown_lookback, std::uint64_t countdown_length) {
        auto counter =
            SetupCountdown<kRule>::make(setup_lookback, setup_length, countdown_lookback, countdown_length);
        if (!counter) return counter.take_error();
        return CountdownOnly(std::move(*counter));
    }

    std::optional<double> update(const Bar& bar) {
        const auto out = counter_.update(bar);
        if (!out) return std::nullopt;
        return (*out)[1];
    }

    std::uint64_t warmup_period() const { return counter_.warmup_period(); }

  private:
    explicit CountdownOnly(SetupCountdown<kRule> counter) : counter_(std::move(counter)) {}
    SetupCountdown<kRule> counter_;
};

/// The extreme price of a setup run with the true range of the bar that made it: started by the run's
/// first bar, replaced only by a strictly better price (higher for `kHighest`).
template <bool kHighest>
class RunExtreme {
  public:
    void start(double price, double range) {
        price_ = price;
        range_ = range;
    }
    void offer(double price, double range) {
        if (kHighest ? price > price_ : price < price_) start(price, range);
    }
    double price() const { return price_; }
    double range() const { return range_; }

  private:
    double price_ = 0.0;
    double range_ = 0.0;
};

/// A setup run on the close `lookback` accepted bars back: the last `lookback` closes are held, and
/// no move is made until they are.
class CloseSetup {
  public:
    CloseSetup(std::uint64_t lookback, std::uint64_t length)
        : closes_(lookback_ring<double>(lookback)), run_(length) {}

    /// The move of this close, or nothing while the closes are still filling.
    std::optional<SetupRun::Move> advance(double close) {
        if (!closes_.full()) [[unlikely]] {
            closes_.push(close);
            return std::nullopt;
        }
        const SetupRun::Move move = run_.advance(close, closes_.oldest());
        closes_.push(close);
        return move;
    }

    const SetupRun& run() const { return run_; }
    std::uint64_t lookback() const { return closes_.capacity(); }

  private:
    Window<double> closes_;
    SetupRun run_;
};

/// A close setup that tracks an extreme of each run's bars: the highest high of buy runs and the lowest
/// low of sell runs when `kBuyHighest`, the lowest low and highest high otherwise. The run's first bar
/// starts its extreme; a bar that breaks a run drops it (the next run starts afresh).
template <bool kBuyHighest>
class TrackedSetupRun {
  public:
    TrackedSetupRun(std::uint64_t lookback, std::uint64_t length) : setup_(lookback, length) {}

    /// Advances on one bar, whose true range is `range` (the extremes' payload); false while the
    /// closes are still filling.
    bool advance(const Bar& bar, double range) {
        const std::uint64_t buy_before = setup_.run().buy();
        const std::uint64_t sell_before = setup_.run().sell();
        const auto move = setup_.advance(bar.close);
        if (!move) return false;
        if (*move == SetupRun::Move::Buy) offer(buy_, buy_before, kBuyHighest ? bar.high : bar.low, range);
        if (*move == SetupRun::Move::Sell) offer(sell_, sell_before, kBuyHighest ? bar.low : bar.high, range);
        return true;
    }

    const SetupRun& run() const { return setup_.run(); }
    const RunExtreme<kBuyHighest>& buy_extreme() const { return buy_; }
    const RunExtreme<!kBuyHighest>& sell_extreme() const { return sell_; }
    std::uint64_t lookback() const { return setup_.lookback(); }

  private:
    // A run whose count was zero before this bar starts here; a running one takes the better price.
    template <typename Extreme>
    static void offer(Extreme& e, std::uint64_t count_before, double price, double range) {
        if (count_before == 0) {
            e.start(price, range);
        } else {
            e.offer(price, range);
        }
    }

    CloseSetup setup_;
    RunExtreme<kBuyHighest> buy_;
    RunExtreme<!kBuyHighest> sell_;
};

}  // namespace tolvane
