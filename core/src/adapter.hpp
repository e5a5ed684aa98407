// The one generic adapter that puts a typed indicator behind `IndicatorHandle`.
//
// An indicator's input kind is read off the signature of its `update`:
//   update(double close)                                       close
//   update(const Bar&)                                          bar
//   update(double close, double reference)                      reference
//   update(const OrderBook&)                                    order book
//   update(const DerivativesTick&)                              derivatives
//   update(std::span<const Trade>)                              trades
//   update(std::span<const Trade>, const OrderBook*, double)    trades and order book (book may be
//                                                               null; the close stands in for it)
//   update(const CrossSection&)                                 cross-section
// and its outputs off the return type: std::optional<double> for one value, or
// std::optional<std::array<double, K>> for K named outputs (names come from the registry row).
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "indicator.hpp"
#include "inputs.hpp"
#include "registry.hpp"

namespace tolvane {

/// The feed code an input kind reads (close, bar and reference all read bars).
constexpr FeedCode feed_code_of(InputKind k) {
    switch (k) {
        case InputKind::Close:
        case InputKind::Bar:
        case InputKind::Reference:
            return 0;
        case InputKind::Trades:
            return 1;
        case InputKind::OrderBook:
            return 2;
        case InputKind::TradesAndBook:
            return 3;
        case InputKind::Derivatives:
            return 4;
        case InputKind::CrossSection:
            return 5;
    }
    return kFeedUnknown;
}

namespace detail {

template <typename F>
struct Signature;
template <typename C, typename R, typename... A>
struct Signature<R (C::*)(A...)> {
    using Result = R;
    using Args = std::tuple<A...>;
};
template <typename C, typename R, typename... A>
struct Signature<R (C::*)(A...) noexcept> : Signature<R (C::*)(A...)> {};
template <typename R, typename... A>
struct Signature<R (*)(A...)> {
    using Result = R;
    using Args = std::tuple<A...>;
};

template <typename Args>
constexpr InputKind kind_of_args() {
    if constexpr (std::is_same_v<Args, std::tuple<double>>)
        return InputKind::Close;
    else if constexpr (std::is_same_v<Args, std::tuple<const Bar&>>)
        return InputKind::Bar;
    else if constexpr (std::is_same_v<Args, std::tuple<double, double>>)
        return InputKind::Reference;
    else if constexpr (std::is_same_v<Args, std::tuple<const OrderBook&>>)
        return InputKind::OrderBook;
    else if constexpr (std::is_same_v<Args, std::tuple<const DerivativesTick&>>)
        return InputKind::Derivatives;
    else if constexpr (std::is_same_v<Args, std::tuple<std::span<const Trade>>>)
        return InputKind::Trades;
    else if constexpr (std::is_same_v<Args, std::tuple<std::span<const Trade>, const OrderBook*, double>>)
        return InputKind::TradesAndBook;
    else if constexpr (std::is_same_v<Args, std::tuple<const CrossSection&>>)
        return InputKind::CrossSection;
    else
        static_assert(sizeof(Args) == 0, "update() must take one of the input kinds listed in adapter.hpp");
}

template <typename R>
struct Outputs;
template <>
struct Outputs<std::optional<double>> {
    static constexpr std::size_t count = 0;  // single-output
};
template <std::size_t K>
struct Outputs<std::optional<std::array<double, K>>> {
    static_assert(K >= 1);
    static constexpr std::size_t count = K;
};

}  // namespace detail

/// The input kind of indicator T.
template <typename T>
inline constexpr InputKind input_kind_v =
    detail::kind_of_args<typename detail::Signature<decltype(&T::update)>::Args>();

/// The number of named outputs of indicator T; 0 for a single-output indicator.
template <typename T>
inline constexpr std::size_t output_count_v =
    detail::Outputs<typename detail::Signature<decltype(&T::update)>::Result>::count;

/// Picks the input of kind K out of the step, refuses it by that kind's rule (returning no value,
/// with the indicator untouched), or calls the typed update.
template <InputKind K>
struct InputReader;

template <>
struct InputReader<InputKind::Close> {
    template <typename T>
    static auto feed(T& ind, const FeedContext& ctx) -> decltype(ind.update(0.0)) {
        const double close = ctx.candle->close;
        if (!std::isfinite(close)) return std::nullopt;
        return ind.update(close);
    }
};

template <>
struct InputReader<InputKind::Bar> {
    template <typename T>
    static auto feed(T& ind, const FeedContext& ctx) -> decltype(ind.update(*ctx.candle)) {
        if (!candle_is_valid(*ctx.candle)) return std::nullopt;
        return ind.update(*ctx.candle);
    }
};

template <>
struct InputReader<InputKind::Reference> {
    template <typename T>
    static auto feed(T& ind, const FeedContext& ctx) -> decltype(ind.update(0.0, 0.0)) {
        const double close = ctx.candle->close;
        if (!ctx.reference || !std::isfinite(close) || !std::isfinite(*ctx.reference)) return std::nullopt;
        return ind.update(close, *ctx.reference);
    }
};

template <>
struct InputReader<InputKind::OrderBook> {
    template <typename T>
    static auto feed(T& ind, const FeedContext& ctx) -> decltype(ind.update(*ctx.order_book)) {
        if (ctx.order_book == nullptr) return std::nullopt;
        return ind.update(*ctx.order_book);
    }
};

template <>
struct InputReader<InputKind::Derivatives> {
    template <typename T>
    static auto feed(T& ind, const FeedContext& ctx) -> decltype(ind.update(*ctx.derivatives)) {
        if (ctx.derivatives == nullptr) return std::nullopt;
        return ind.update(*ctx.derivatives);
    }
};

template <>
struct InputReader<InputKind::Trades> {
    template <typename T>
    static auto feed(T& ind, const FeedContext& ctx) -> decltype(ind.update(ctx.trades)) {
        if (ctx.trades.empty()) return std::nullopt;
        return ind.update(ctx.trades);
    }
};

template <>
struct InputReader<InputKind::TradesAndBook> {
    template <typename T>
    static auto feed(T& ind,
                     const FeedContext& ctx) -> decltype(ind.update(ctx.trades, ctx.order_book, 0.0)) {
        if (ctx.trades.empty()) return std::nullopt;
        return ind.update(ctx.trades, ctx.order_book, ctx.candle->close);
    }
};

template <>
struct InputReader<InputKind::CrossSection> {
    template <typename T>
    static auto feed(T& ind, const FeedContext& ctx) -> decltype(ind.update(*ctx.cross_section)) {
        if (ctx.cross_section == nullptr) return std::nullopt;
        return ind.update(*ctx.cross_section);
    }
};

/// Step i of a batch, read as `InputReader<K>` reads the step's record; the bar and close kinds read
/// the bar array directly and use the batch's cached validity.
template <InputKind K>
struct BatchReader {
    template <typename T>
    static auto feed(T& ind, const StepBatch& steps, std::size_t i) {
        return InputReader<K>::feed(ind, steps.context(i));
    }
};

template <>
struct BatchReader<InputKind::Close> {
    template <typename T>
    static auto feed(T& ind, const StepBatch& steps, std::size_t i) -> decltype(ind.update(0.0)) {
        const double close = steps.closes.empty() ? steps.bars[i].close : steps.closes[i];
        if (!std::isfinite(close)) return std::nullopt;
        return ind.update(close);
    }
};

template <>
struct BatchReader<InputKind::Bar> {
    template <typename T>
    static auto feed(T& ind, const StepBatch& steps, std::size_t i) -> decltype(ind.update(steps.bars[i])) {
        const Bar& bar = steps.bars[i];
        if (!(steps.bar_valid.empty() ? candle_is_valid(bar) : steps.bar_valid[i] != 0)) return std::nullopt;
        return ind.update(bar);
    }
};

template <>
struct BatchReader<InputKind::Reference> {
    template <typename T>
    static auto feed(T& ind, const StepBatch& steps, std::size_t i) -> decltype(ind.update(0.0, 0.0)) {
        const double close = steps.bars.empty() ? steps.closes[i] : steps.bars[i].close;
        if (steps.references.empty() || !steps.references[i]) return std::nullopt;
        const double reference = *steps.references[i];
        if (!std::isfinite(close) || !std::isfinite(reference)) return std::nullopt;
        return ind.update(close, reference);
    }
};

/// Step i of a batch given as columns (`StepBatch::bars` empty), for the kinds that read the bar
/// alone: the same acceptance rule as `InputReader<K>`, with the bar built in registers from the
/// columns and no per-step test of which form the batch has.
template <InputKind K>
struct ColumnReader;

template <>
struct ColumnReader<InputKind::Close> {
    template <typename T>
    static auto feed(T& ind, const StepBatch& steps, std::size_t i) -> decltype(ind.update(0.0)) {
        const double close = steps.closes[i];
        if (!std::isfinite(close)) return std::nullopt;
        return ind.update(close);
    }
};

template <>
struct ColumnReader<InputKind::Bar> {
    template <typename T>
    static auto feed(T& ind, const StepBatch& steps, std::size_t i) -> decltype(ind.update(Bar{})) {
        const Bar bar{steps.ts[i],   steps.opens[i],  steps.highs[i],
                      steps.lows[i], steps.closes[i], steps.volumes[i]};
        if (!candle_is_valid(bar)) return std::nullopt;
        return ind.update(bar);
    }
};

template <>
struct ColumnReader<InputKind::Reference> : BatchReader<InputKind::Reference> {};

/// The answer of `update` built with every byte of its representation written: the value, then the
/// engaged flag as a whole 8-byte word. An optional built the usual way has its one-byte flag stored
/// and then read back as the 8-byte register it is returned in, which the processor cannot forward
/// from the store and stalls on at every call; this form returns straight from registers. The layout
/// it writes (the value at offset 0, the flag at offset 8) is the standard library's, and a test
/// checks both answers.
inline std::optional<double> returned_value(bool has, double value) {
    static_assert(sizeof(std::optional<double>) == 2 * sizeof(double));
    static_assert(std::is_trivially_copyable_v<std::optional<double>>);
    std::optional<double> out;
    const double v = has ? value : 0.0;
    const std::uint64_t engaged = has ? 1 : 0;
    std::memcpy(static_cast<void*>(&out), &v, sizeof v);
    std::memcpy(reinterpret_cast<unsigned char*>(&out) + sizeof(double), &engaged, sizeof engaged);
    return out;
}

/// Indicator T behind `IndicatorHandle`. A multi-output indicator keeps the values of the last step
/// that produced them (replaced whenever the typed update produces, kept otherwise); its primary value
/// is the first output. Nothing is allocated per update: the named list is built on request.
template <typename T>
class Adapter final : public IndicatorHandle, public IndicatorBatch {
    static constexpr std::size_t K = output_count_v<T>;

  public:
    /// `names` holds at least K static field names, in output order (ignored when K is 0).
    Adapter(T indicator, const char* const* names) : indicator_(std::move(indicator)) {
        if constexpr (K > 0)
            for (std::size_t i = 0; i < K; ++i) names_[i] = names[i];
        else
            (void)names;
    }

    std::optional<double> update(const FeedContext& ctx) override {
        auto out = InputReader<input_kind_v<T>>::feed(indicator_, ctx);
        if constexpr (K == 0) {
            return returned_value(out.has_value(), out ? *out : 0.0);
        } else {
            if (!out) return returned_value(false, 0.0);
            keep(*out);
            return returned_value(true, (*out)[0]);
        }
    }

    std::vector<NamedOutput> output_values() const override {
        std::vector<NamedOutput> list;
        if constexpr (K > 0) {
            if (has_last_) {
                list.reserve(K);
                for (std::size_t i = 0; i < K; ++i) list.push_back({names_[i], last_[i]});
            }
        }
        return list;
    }

    std::uint64_t warmup_period() const override { return indicator_.warmup_period(); }

    void update_batch(const StepBatch& steps, const ColumnTarget& target) override {
        double* out = target.values;
        const std::size_t stride = target.stride;
        const double missing = target.missing;
        // One loop per kind of target, each with the typed update inlined.
        if constexpr (K == 0) {
            if (target.output == kPrimaryValue) {
                run(steps, [&](std::size_t i, const auto& v, const Values&, bool) {
                    out[i * stride] = v ? *v : missing;
                });
            } else {
                run(steps,
                    [&](std::size_t i, const auto&, const Values&, bool) { out[i * stride] = missing; });
            }
        } else {
            if (target.output == kPrimaryValue) {
                run(steps, [&](std::size_t i, const auto& v, const Values&, bool) {
                    out[i * stride] = v ? (*v)[0] : missing;
                });
            } else if (target.output < K && target.keep_last) {
                // One loop per output index: with the index a constant, the kept outputs stay in
                // registers; read at a run-time index they would be stored and reloaded every step.
                with_index(target.output, [&](auto k) {
                    run(steps, [&](std::size_t i, const auto&, const Values& last, bool has_last) {
                        out[i * stride] = has_last ? std::get<k()>(last) : missing;
                    });
                });
            } else if (target.output < K) {
                const std::size_t k = target.output;
                run(steps, [&](std::size_t i, const auto& v, const Values&, bool) {
                    out[i * stride] = v ? (*v)[k] : missing;
                });
            } else {
                run(steps,
                    [&](std::size_t i, const auto&, const Values&, bool) { out[i * stride] = missing; });
            }
        }
    }

    void update_batch_outputs(const StepBatch& steps, std::span<double* const> outputs,
                              double missing) override {
        if constexpr (reads_bar_alone(input_kind_v<T>)) {
            if (steps.bars.empty()) {
                write_outputs<ColumnReader<input_kind_v<T>>>(steps, outputs, missing);
                return;
            }
        }
        write_outputs<BatchReader<input_kind_v<T>>>(steps, outputs, missing);
    }

    std::span<const char* const> output_names() const override {
        if constexpr (K > 0)
            return names_;
        else
            return {};
    }

    InputKind input_kind() const override { return input_kind_v<T>; }

    /// The typed indicator, for tests.
    const T& indicator() const { return indicator_; }

  private:
    struct NoOutputs {};
    using Values = std::conditional_t<(K > 0), std::array<double, K>, NoOutputs>;
    using Names = std::conditional_t<(K > 0), std::array<const char*, K>, NoOutputs>;

    template <typename Reader>
    void write_outputs(const StepBatch& steps, std::span<double* const> outputs, double missing) {
        if constexpr (K == 0) {
            double* out = outputs[0];
            run<Reader>(
                steps, [&](std::size_t i, const auto& v, const Values&, bool) { out[i] = v ? *v : missing; });
        } else {
            std::array<double*, K> out;
            for (std::size_t k = 0; k < K; ++k) out[k] = outputs[k];
            run<Reader>(steps, [&](std::size_t i, const auto& v, const Values&, bool) {
                for (std::size_t k = 0; k < K; ++k) out[k][i] = v ? (*v)[k] : missing;
            });
        }
    }

    // The loop works on a local copy of the state (moved in and back, which moves window storage
    // rather than copying it): the compiler can then keep the indicator's running values in
    // registers, where through `this` every store to a window or to `out` might overwrite them and
    // forces a reload. Flattened, so that the typed update and all it calls are inlined.
    template <typename Reader = BatchReader<input_kind_v<T>>, typename Emit>
    [[gnu::flatten]] void run(const StepBatch& steps, Emit&& emit) {
        T ind = std::move(indicator_);
        Values last = last_;
        bool has_last = has_last_;
        const std::size_t n = steps.size();
        for (std::size_t i = 0; i < n; ++i) {
            const auto v = Reader::feed(ind, steps, i);
            if constexpr (K > 0) {
                if (v) {
                    last = *v;
                    has_last = true;
                }
            }
            emit(i, v, last, has_last);
        }
        indicator_ = std::move(ind);
        last_ = last;
        has_last_ = has_last;
    }

    /// Calls `f(std::integral_constant<std::size_t, k>{})` for the run-time `k` below K.
    template <typename F>
    static void with_index(std::size_t k, F&& f) {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (void)((k == I && (f(std::integral_constant<std::size_t, I>{}), true)) || ...);
        }(std::make_index_sequence<K>{});
    }

    void keep(const Values& v) {
        last_ = v;
        has_last_ = true;
    }

    T indicator_;
    [[no_unique_address]] Values last_{};
    [[no_unique_address]] Names names_{};
    bool has_last_ = false;
};

}  // namespace tolvane
