// The one contract every indicator is driven through, one step at a time, and the batch form of it
// that a caller feeding many steps at once uses.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "inputs.hpp"

namespace tolvane {

/// One (field name, value) pair of a multi-output indicator; the name is a static text.
struct NamedOutput {
    const char* name;
    double value;
};

/// The field names of every three-line band or channel, in output order.
inline constexpr std::array<const char*, 3> kBandOutputs{"upper", "middle", "lower"};

/// What an indicator reads from a step, from the signature of its typed `update`.
enum class InputKind : std::uint8_t {
    Close,
    Bar,
    Reference,
    OrderBook,
    Derivatives,
    Trades,
    TradesAndBook,
    CrossSection
};

/// True for the kinds that read the bar alone (its close, or its close and a reference value): the
/// kinds a batch given as columns can feed.
constexpr bool reads_bar_alone(InputKind k) {
    return k == InputKind::Close || k == InputKind::Bar || k == InputKind::Reference;
}

/// A run of consecutive steps. `bars` holds one bar per step; every other sequence is either empty
/// (that part is absent at every step) or as long as `bars`, with null or absent entries for steps
/// that lack the part. `bar_valid` caches `candle_is_valid` of each bar, so that the many columns of
/// one load validate a bar once; when it is empty the bar is validated where it is read.
struct StepBatch {
    std::span<const Bar> bars;
    /// The closes alone, for a caller that has no bar records: a close indicator then reads these
    /// and `bars` may be empty. Ignored by every other input kind.
    std::span<const double> closes;
    /// The rest of the bars as columns beside `closes`, for a caller that has no bar records: with
    /// `bars` empty, `update_batch_outputs` reads step i's bar as {ts[i], opens[i], highs[i], lows[i],
    /// closes[i], volumes[i]} for the bar kind (validated where it is read) and the close alone for
    /// the close and reference kinds. Every other kind, and `update_batch`, read `bars`.
    std::span<const std::int64_t> ts;
    std::span<const double> opens, highs, lows, volumes;
    std::span<const std::uint8_t> bar_valid;
    std::span<const OrderBook* const> order_books;
    std::span<const DerivativesTick* const> derivatives;
    std::span<const std::optional<double>> references;
    std::span<const std::span<const Trade>> trades;
    std::span<const CrossSection* const> cross_sections;

    std::size_t size() const { return bars.empty() ? closes.size() : bars.size(); }

    /// Step i as the record that `IndicatorHandle::update` reads.
    FeedContext context(std::size_t i) const {
        FeedContext ctx;
        ctx.candle = &bars[i];
        if (!order_books.empty()) ctx.order_book = order_books[i];
        if (!derivatives.empty()) ctx.derivatives = derivatives[i];
        if (!references.empty()) ctx.reference = references[i];
        if (!trades.empty()) ctx.trades = trades[i];
        if (!cross_sections.empty()) ctx.cross_section = cross_sections[i];
        return ctx;
    }
};

/// `ColumnTarget::output` for the value `update` answers (the first output of a multi-output one).
inline constexpr std::size_t kPrimaryValue = std::numeric_limits<std::size_t>::max();

/// Where `update_batch` writes one value per step, and which value.
struct ColumnTarget {
    /// `kPrimaryValue`, or the index of a named output (see `IndicatorHandle::output_names`).
    std::size_t output = kPrimaryValue;
    /// Written where there is no value: the step produced none, or the named output has not been
    /// produced yet, or the indicator has no output of that index.
    double missing = 0.0;
    /// Step i's value goes to values[i * stride].
    double* values = nullptr;
    std::size_t stride = 1;
    /// For a named output: at a step that produces nothing, write the last outputs' value (as
    /// `output_values` keeps them, the column of an environment) or, when false, `missing`.
    bool keep_last = true;
};

/// An owned indicator behind three operations. Built only by the registry.
class IndicatorHandle {
  public:
    virtual ~IndicatorHandle() = default;
    IndicatorHandle() = default;
    IndicatorHandle(const IndicatorHandle&) = delete;
    IndicatorHandle& operator=(const IndicatorHandle&) = delete;

    /// Advances on the step's input; no value (and no state change) when the input is missing or
    /// rejected, or while warming up.
    virtual std::optional<double> update(const FeedContext& ctx) = 0;
    /// The last produced outputs of a multi-output indicator; empty for single-output ones.
    virtual std::vector<NamedOutput> output_values() const = 0;
    /// Accepted inputs after which the first value is produced.
    virtual std::uint64_t warmup_period() const = 0;
};

/// The batch form that every handle the registry builds also has (`batch_of` reaches it): a run of
/// steps in one call, for callers such as a load that feed many steps at once.
class IndicatorBatch {
  public:
    virtual ~IndicatorBatch() = default;

    /// Advances over every step of `steps` in order, exactly as `update` on each
    /// `steps.context(i)` would, and writes step i's value as `target` asks: with `kPrimaryValue`,
    /// the value `update` answers; with output k, output k of the last outputs after the step (as
    /// `output_values` lists them). The typed update is inlined into one loop: no virtual call per
    /// step.
    virtual void update_batch(const StepBatch& steps, const ColumnTarget& target) = 0;
    /// The same advance over `steps`, writing every output in one pass: `outputs` holds one array
    /// per output in order (one array, for the value, for a single-output indicator), and step i's
    /// output k goes to outputs[k][i] when the step produces a value, `missing` otherwise. Each array
    /// gets what `update_batch` writes for that output with `keep_last` false.
    virtual void update_batch_outputs(const StepBatch& steps, std::span<double* const> outputs,
                                      double missing) = 0;
    /// The names of the outputs in order; empty for a single-output indicator.
    virtual std::span<const char* const> output_names() const = 0;
    /// What the indicator reads from a step.
    virtual InputKind input_kind() const = 0;
};

/// The batch form of a handle built by the registry (never null for one).
inline IndicatorBatch& batch_of(IndicatorHandle& handle) {
    return dynamic_cast<IndicatorBatch&>(handle);
}
inline const IndicatorBatch& batch_of(const IndicatorHandle& handle) {
    return dynamic_cast<const IndicatorBatch&>(handle);
}

}  // namespace tolvane
