// Indicators over arrays and one step at a time, for `tolvane_gym.ta`.
//
// Both forms read the bars exactly as a load does: each step's record (the bar, its validity, the
// book when the levels form a valid one, the derivatives reading) is built from the columns by the
// library's `ColumnSteps`, by the same rules as an environment's load. `compute` then runs the
// indicator's batch loop over the steps; `StreamIndicator.update` builds the record of one step and
// calls the per-step update. So a value is the same whether it comes from `compute`, from a stream or
// (before cleaning) from an environment column.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bar_columns.hpp"
#include "buffers.hpp"
#include "indicator.hpp"
#include "py_errors.hpp"
#include "registry.hpp"
#include "ta_native.hpp"

namespace tolvane::python {

// Unwraps the registry's result. On success the handle is moved out. On refusal the error is
// raised as a Python exception and null is returned, so each caller only tests the pointer and
// returns null itself.
std::unique_ptr<IndicatorHandle> build(std::string_view name, std::span<const double> params) {
    auto built = create_indicator(name, params);
    if (built) return std::move(*built);
    raise_registry_error(built.error(), std::nullopt);
    return nullptr;
}

// PySequence_Fast takes lists and tuples as they are and turns any other iterable into a list.
// Each item then goes through PyFloat_AsDouble, which accepts floats, ints and objects with
// __float__ or __index__. On failure `out` keeps the values appended before the bad item.
bool read_params(PyObject* obj, std::vector<double>& out) {
    PyObject* seq = PySequence_Fast(obj, "params must be a sequence of numbers");
    if (!seq) return false;
    for (Py_ssize_t i = 0; i < PySequence_Fast_GET_SIZE(seq); ++i) {
        const double v = PyFloat_AsDouble(PySequence_Fast_GET_ITEM(seq, i));
        // -1.0 is also a valid number, so only -1.0 together with a pending exception marks a
        // failure. Params [-1] read as -1.0 with no error.
        if (v == -1.0 && PyErr_Occurred()) {
            Py_DECREF(seq);
            return false;
        }
        out.push_back(v);
    }
    Py_DECREF(seq);
    return true;
}

namespace {

// The fill value passed to the batch loop for every step that produces no value, so such steps
// read NaN in the output arrays.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Steps per batch call. It bounds the per-block buffers (k_outputs × 4096 doubles of scratch when
// outputs are copied) and the per-block record vectors, whatever the bar count.
constexpr std::size_t kBlock = 4096;

/// The reference value of each step of a block: absent where the column is NaN.
void references_of(std::span<const double> column, std::size_t first, std::size_t count,
                   std::vector<std::optional<double>>& out) {
    // Resizing reuses the vector's storage across blocks: full blocks hold 4096 entries and the
    // last one fewer. A column slice [1.5, NaN] becomes [1.5, absent].
    out.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double v = column[first + i];
        out[i] = std::isnan(v) ? std::nullopt : std::optional<double>(v);
    }
}

// --- trades and market panels ----------------------------------------------------------------------------

/// Reads one trade from a (price, size, sell) sequence.
bool trade_of(PyObject* item, Trade& out) {
    // Exactly three items are required; a 2-item tuple raises ValueError with the count it found.
    PyObject* seq = PySequence_Fast(item, "a trade is a (price, size, sell) sequence");
    if (!seq) return false;
    const Py_ssize_t k = PySequence_Fast_GET_SIZE(seq);
    if (k != 3) {
        Py_DECREF(seq);
        PyErr_Format(PyExc_ValueError, "a trade is a (price, size, sell) sequence, got %zd values", k);
        return false;
    }
    // The price and size conversions are not tested one by one. A failed conversion leaves its
    // exception pending, and the PyErr_Occurred test below catches it after the sell flag is read.
    out.price = PyFloat_AsDouble(PySequence_Fast_GET_ITEM(seq, 0));
    out.size = PyFloat_AsDouble(PySequence_Fast_GET_ITEM(seq, 1));
    const int sell = PyObject_IsTrue(PySequence_Fast_GET_ITEM(seq, 2));
    Py_DECREF(seq);
    // The borrowed items are not used after this point, so the sequence is released before the
    // test. A number failure and a truth-test failure both return false with the exception set.
    if (PyErr_Occurred() || sell < 0) return false;
    out.sell = sell != 0;
    return true;
}

/// Reads one panel entry from a (change, volume, new_high, new_low, above_ma, bullish) sequence.
bool entry_of(PyObject* item, BreadthEntry& out) {
    PyObject* seq = PySequence_Fast(
        item, "a panel entry is a (change, volume, new_high, new_low, above_ma, bullish) sequence");
    if (!seq) return false;
    const Py_ssize_t k = PySequence_Fast_GET_SIZE(seq);
    if (k != 6) {
        Py_DECREF(seq);
        PyErr_Format(
            PyExc_ValueError,
            "a panel entry is a (change, volume, new_high, new_low, above_ma, bullish) sequence, got %zd "
            "values",
            k);
        return false;
    }
    out.change = PyFloat_AsDouble(PySequence_Fast_GET_ITEM(seq, 0));
    out.volume = PyFloat_AsDouble(PySequence_Fast_GET_ITEM(seq, 1));
    // Pointers to the four flag fields let one loop read items 2 to 5 in the order new_high,
    // new_low, above_ma, bullish.
    bool* flags[] = {&out.new_high, &out.new_low, &out.above_ma, &out.bullish};
    for (int i = 0; i < 4; ++i) {
        const int f = PyObject_IsTrue(PySequence_Fast_GET_ITEM(seq, 2 + i));
        if (f < 0) {
            Py_DECREF(seq);
            return false;
        }
        *flags[i] = f != 0;
    }
    Py_DECREF(seq);
    // The two numeric fields are checked only here. A failed conversion of change or volume leaves
    // its exception pending, and false is returned.
    return !PyErr_Occurred();
}

/// Flag bits of a panel entry in the flat form: new high, new low, above its average, bullish.
enum EntryFlag : unsigned { kNewHigh = 1, kNewLow = 2, kAboveMa = 4, kBullish = 8 };

/// The trades and market panels of every step, given as flat columns with row offsets: row t's trades
/// are [trade_offsets[t], trade_offsets[t + 1]); its panel likewise, absent where panel_present is 0.
struct SideInputs {
    // Owns the trades built from the flat trade columns. The spans handed out by trade_spans point
    // into this vector, so it must not change size while a block's spans are in use.
    std::vector<Trade> trades;
    // Empty unless trade_offsets was passed, and its emptiness is the only test of whether steps
    // have trades.
    std::span<const std::int64_t> trade_offsets;
    // Views into the caller's buffers, kept alive by the Buffer objects in ta_compute for the
    // whole call. change, volume and flags are indexed by panel entry, present by step.
    std::span<const double> change, volume, flags, present;
    // Empty means no panel columns were given; has_panels tests only this.
    std::span<const std::int64_t> panel_offsets;

    bool has_trades() const { return !trade_offsets.empty(); }
    bool has_panels() const { return !panel_offsets.empty(); }

    /// Checks the offsets against `n` steps and `total` items: n + 1 non-decreasing values from 0.
    static bool offsets_ok(std::span<const std::int64_t> off, std::size_t n, std::size_t total,
                           const char* name) {
        // The size n + 1 is tested first, so off[0] and off[n] are in range. Because off[0] is 0,
        // off[n] is total and the values never decrease, every offset lies in [0, total]. That
        // lets trade_spans and panel_block index without further checks. With n=3 and total=5,
        // [0,2,2,5] passes and [0,3,2,5] fails at t=1.
        bool ok = off.size() == n + 1 && off[0] == 0 && static_cast<std::size_t>(off[n]) == total;
        for (std::size_t t = 0; ok && t < n; ++t) ok = off[t] <= off[t + 1];
        if (!ok)
            PyErr_Format(PyExc_ValueError, "%s must hold %zu non-decreasing offsets from 0 to %zu", name,
                         n + 1, total);
        return ok;
    }

    /// The trades of steps [first, first + count) as spans into `trades`.
    void trade_spans(std::size_t first, std::size_t count, std::vector<std::span<const Trade>>& out) const {
        // Step i's trades are [a, b) of the trades vector. Equal neighbouring offsets give an
        // empty span, a step with no prints.
        out.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const auto a = static_cast<std::size_t>(trade_offsets[first + i]);
            const auto b = static_cast<std::size_t>(trade_offsets[first + i + 1]);
            out[i] = std::span<const Trade>(trades.data() + a, b - a);
        }
    }

    /// The panels of steps [first, first + count), built into `panels` (their storage reused), with a
    /// null pointer where a step has none.
    void panel_block(std::size_t first, std::size_t count, std::vector<CrossSection>& panels,
                     std::vector<const CrossSection*>& out) const {
        // panels is resized to the block length and each entries vector is cleared rather than
        // freed, so its capacity carries over from block to block. The pointers in out are valid
        // only until the next call.
        panels.resize(count);
        out.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t t = first + i;
            // An empty present column means every step has a panel. A 0.0 marks a step without
            // one, and that step's offsets are then not read.
            if (!present.empty() && present[t] == 0.0) {
                out[i] = nullptr;
                continue;
            }
            auto& entries = panels[i].entries;
            entries.clear();
            for (auto j = static_cast<std::size_t>(panel_offsets[t]);
                 j < static_cast<std::size_t>(panel_offsets[t + 1]); ++j) {
                // Flags arrive as doubles and are converted to unsigned before the bit tests. For
                // example, 5.0 becomes 5: new high and above its average, not new low, not
                // bullish.
                const auto f = static_cast<unsigned>(flags[j]);
                entries.push_back(BreadthEntry{change[j], volume[j], (f & kNewHigh) != 0, (f & kNewLow) != 0,
                                               (f & kAboveMa) != 0, (f & kBullish) != 0});
            }
            out[i] = &panels[i];
        }
    }
};

// --- compute ------------------------------------------------------------------------------------------

PyObject* ta_compute(PyObject*, PyObject* args, PyObject* kwargs) {
    // Keyword names in positional order: name, params and outputs, then the twelve bar columns ts
    // to ask_sz into c[0..11], reference into c[12], and the nine trade and panel columns into
    // side[0..8].
    static const char* names[] = {
        "name",          "params",        "outputs",      "ts",           "open",        "high",
        "low",           "close",         "volume",       "funding",      "oi",          "bid_px",
        "bid_sz",        "ask_px",        "ask_sz",       "reference",    "trade_price", "trade_size",
        "trade_sell",    "trade_offsets", "panel_change", "panel_volume", "panel_flags", "panel_offsets",
        "panel_present", nullptr};
    const char* name = nullptr;
    Py_ssize_t name_size = 0;
    PyObject *params_obj = nullptr, *outputs_obj = nullptr;
    PyObject* c[13] = {};
    PyObject* side[9] = {};
    // s# yields a pointer and a length, which the string_view below uses. Every argument after
    // outputs is optional and stays null when omitted.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s#OO|OOOOOOOOOOOOOOOOOOOOOO:compute",
                                     const_cast<char**>(names), &name, &name_size, &params_obj, &outputs_obj,
                                     &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7], &c[8], &c[9],
                                     &c[10], &c[11], &c[12], &side[0], &side[1], &side[2], &side[3], &side[4],
                                     &side[5], &side[6], &side[7], &side[8]))
        return nullptr;
    const std::string_view indicator(name, static_cast<std::size_t>(name_size));
    std::vector<double> params;
    if (!read_params(params_obj, params)) return nullptr;

    // The bar count is the length of the closes, which every indicator reads.
    if (c[4] == nullptr || c[4] == Py_None) {
        PyErr_SetString(PyExc_ValueError, "the column close is needed");
        return nullptr;
    }
    const std::optional<std::size_t> bar_count = length_of(c[4], "close");
    if (!bar_count) return nullptr;
    const std::size_t n = *bar_count;
    // The first twelve entries of c are exactly the bar columns in keyword order. c[12], the
    // reference, is read separately below.
    PyObject* const bar_objs[12] = {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11]};
    BarColumnArgs read;
    // {4} names close, the column checked above, as the one needed here; open, high and low are
    // checked later, only for the kinds that read them.
    if (!read.read(bar_objs, n, {4})) return nullptr;
    BarColumns bars = read.columns();
    Buffer reference_buf;
    // When reference is absent the span below is empty, and the block loop then gives no step a
    // reference.
    if (!reference_buf.take_optional(c[12], "reference", "d", n)) return nullptr;
    const std::span<const double> reference = reference_buf.values<double>();

    // Trades and panels: flat columns with row offsets.
    SideInputs extra;
    Buffer trade_cols[4], panel_cols[5];
    // Trades are read only when trade_offsets is given. Its length must be n + 1, and the three
    // trade columns each have the length of trade_price.
    if (side[3] != nullptr && side[3] != Py_None) {
        const std::optional<std::size_t> prints = length_of(side[0], "trade_price");
        if (!prints) return nullptr;
        const std::size_t m = *prints;
        if (!trade_cols[0].take(side[0], "trade_price", "d", m) ||
            !trade_cols[1].take(side[1], "trade_size", "d", m) ||
            !trade_cols[2].take(side[2], "trade_sell", "d", m) ||
            !trade_cols[3].take(side[3], "trade_offsets", "ql", n + 1))
            return nullptr;
        extra.trade_offsets = trade_cols[3].values<std::int64_t>();
        if (!SideInputs::offsets_ok(extra.trade_offsets, n, m, "trade_offsets")) return nullptr;
        const auto price = trade_cols[0].values<double>(), size = trade_cols[1].values<double>(),
                   sell = trade_cols[2].values<double>();
        extra.trades.resize(m);
        // A print counts as a sell when its trade_sell value is non-zero; the third Trade field is
        // set to 0.
        for (std::size_t j = 0; j < m; ++j) extra.trades[j] = Trade{price[j], size[j], 0, sell[j] != 0.0};
    }
    // Panels are keyed on panel_offsets. The three entry columns share the length of panel_change,
    // and panel_present holds one value per bar.
    if (side[7] != nullptr && side[7] != Py_None) {
        const std::optional<std::size_t> entries = length_of(side[4], "panel_change");
        if (!entries) return nullptr;
        const std::size_t m = *entries;
        if (!panel_cols[0].take(side[4], "panel_change", "d", m) ||
            !panel_cols[1].take(side[5], "panel_volume", "d", m) ||
            !panel_cols[2].take(side[6], "panel_flags", "d", m) ||
            !panel_cols[3].take(side[7], "panel_offsets", "ql", n + 1) ||
            !panel_cols[4].take(side[8], "panel_present", "d", n))
            return nullptr;
        extra.change = panel_cols[0].values<double>();
        extra.volume = panel_cols[1].values<double>();
        extra.flags = panel_cols[2].values<double>();
        extra.panel_offsets = panel_cols[3].values<std::int64_t>();
        extra.present = panel_cols[4].values<double>();
        // Offsets are validated only after every panel buffer is taken, so a wrong column length
        // is raised before an offset error.
        if (!SideInputs::offsets_ok(extra.panel_offsets, n, m, "panel_offsets")) return nullptr;
    }

    // One output array per requested output: (index or -1 for the value, writable float64 buffer).
    PyObject* outs = PySequence_Fast(outputs_obj, "outputs must be a sequence of (index, array) pairs");
    if (!outs) return nullptr;
    const Py_ssize_t targets = PySequence_Fast_GET_SIZE(outs);
    std::vector<std::unique_ptr<Buffer>> out_cols;
    std::vector<std::size_t> out_index;
    for (Py_ssize_t k = 0; k < targets; ++k) {
        Py_ssize_t index = 0;
        PyObject* array = nullptr;
        // Each item must be a tuple of an integer and an object; a list pair is refused by
        // PyArg_ParseTuple.
        if (!PyArg_ParseTuple(PySequence_Fast_GET_ITEM(outs, k), "nO", &index, &array)) {
            Py_DECREF(outs);
            return nullptr;
        }
        auto col = std::make_unique<Buffer>();
        // true asks for a writable buffer of n float64 values. Each Buffer is heap-allocated so
        // the pointer it holds stays put while out_cols grows.
        if (!col->take(array, "an output array", "d", n, true)) {
            Py_DECREF(outs);
            return nullptr;
        }
        out_cols.push_back(std::move(col));
        // Any negative index, not just -1, becomes kPrimaryValue.
        out_index.push_back(index < 0 ? kPrimaryValue : static_cast<std::size_t>(index));
    }
    Py_DECREF(outs);

    // One pass writes every output of the indicator: straight into the requested arrays when they
    // are exactly the outputs in order, else into block buffers copied to the requested arrays.
    auto handle = build(indicator, params);
    if (!handle) return nullptr;
    IndicatorBatch& batch_form = batch_of(*handle);
    // An indicator with no named outputs counts as one output, its value. For a three-field
    // indicator, k_outputs is 3, so index 3 is refused and -1 maps to output 0.
    const std::size_t k_outputs = std::max<std::size_t>(batch_form.output_names().size(), 1);
    for (std::size_t index : out_index)
        if (index != kPrimaryValue && index >= k_outputs) {
            PyErr_Format(PyExc_ValueError, "output %zu of %zu requested", index, k_outputs);
            return nullptr;
        }
    // The indicator is still built and the indices checked when no outputs are asked for, so a bad
    // name or parameter raises even then.
    if (targets == 0) Py_RETURN_NONE;
    // Direct mode needs one request per output, in order, with index 0 optionally given as -1. For
    // outputs (a, b), [(-1, x), (1, y)] writes in place; [(1, y)] or [(1, y), (0, x)] goes through
    // scratch.
    bool direct = out_index.size() == k_outputs;
    for (std::size_t k = 0; direct && k < out_index.size(); ++k)
        direct = out_index[k] == k || (k == 0 && out_index[k] == kPrimaryValue);
    const InputKind kind = batch_form.input_kind();
    // A close indicator reads the closes in place; every other kind reads whole bars.
    if (kind != InputKind::Close &&
        (bars.open.size() != n || bars.high.size() != n || bars.low.size() != n)) {
        PyErr_SetString(PyExc_ValueError, "the columns open, high and low are needed");
        return nullptr;
    }

    // No Python API is used inside this region. The loop only reads and writes memory held by the
    // Buffer objects taken above.
    Py_BEGIN_ALLOW_THREADS;
    // Indicators that read only the bar (close, bar and reference kinds) read the columns in
    // place; the others read the step records of `ColumnSteps`, which builds the book and the
    // derivatives reading as a load does.
    const bool bar_only = reads_bar_alone(kind);
    // The two flags choose whether the step records carry the book (order-book and trades-and-book
    // kinds) and the derivatives reading (derivatives kind).
    ColumnSteps blocks(kind == InputKind::OrderBook || kind == InputKind::TradesAndBook,
                       kind == InputKind::Derivatives);
    // block sizes the per-block buffers, so for n = 100 they hold 100 values, not 4096.
    const std::size_t block = std::min(kBlock, n);
    // Bar-only kinds other than close need a volume span per block; the close kind reads only
    // closes and gets no buffer.
    std::vector<double> volume_block(bar_only && kind != InputKind::Close ? block : 0);
    // Without timestamps the bars are numbered 0, 1, 2, ...: for the bar kinds a block's numbers at
    // a time (nothing as long as the data is allocated), for the others all of them, as the step
    // records take them.
    const bool numbered = bars.ts.empty() && kind != InputKind::Close;
    // Bar-only kinds refill a block-sized numbering in each block. The other kinds need the whole
    // 0..n-1 column at once, because bars.ts is handed to ColumnSteps as a column.
    std::vector<std::int64_t> numbering(numbered ? (bar_only ? block : n) : 0);
    if (numbered && !bar_only) {
        for (std::size_t t = 0; t < n; ++t) numbering[t] = static_cast<std::int64_t>(t);
        // bars.ts now views numbering, which lives until the function returns.
        bars.ts = numbering;
    }
    // Scratch holds every output of one block, output k starting at k * block. It is empty in
    // direct mode.
    std::vector<double> scratch(direct ? 0 : k_outputs * block);
    std::vector<double*> all_out(k_outputs);
    std::vector<std::optional<double>> refs;
    std::vector<std::span<const Trade>> trade_block;
    std::vector<CrossSection> panel_store;
    std::vector<const CrossSection*> panel_block;
    // With n = 10000, blocks start at 0, 4096 and 8192 with counts 4096, 4096 and 1808.
    for (std::size_t first = 0; first < n; first += kBlock) {
        const std::size_t count = std::min(kBlock, n - first);
        // A fresh StepBatch each block, so fields that are not set (references, trades, panels)
        // stay empty for inputs that were not given.
        StepBatch steps;
        if (bar_only) {
            steps.closes = bars.close.subspan(first, count);
            if (kind != InputKind::Close) {
                // Volumes are gathered through volume_at into the contiguous block buffer, not
                // taken as a subspan of the volume column.
                for (std::size_t i = 0; i < count; ++i) volume_block[i] = bars.volume_at(first + i);
                if (numbered)
                    for (std::size_t i = 0; i < count; ++i)
                        numbering[i] = static_cast<std::int64_t>(first + i);
                steps.ts = numbered ? std::span<const std::int64_t>(numbering.data(), count)
                                    : bars.ts.subspan(first, count);
                steps.opens = bars.open.subspan(first, count);
                steps.highs = bars.high.subspan(first, count);
                steps.lows = bars.low.subspan(first, count);
                steps.volumes = std::span<const double>(volume_block.data(), count);
            }
        } else {
            // ColumnSteps builds the block's step records, with the book and derivatives reading
            // according to its two flags.
            steps = blocks.fill(bars, first, count);
        }
        if (!reference.empty()) {
            references_of(reference, first, count, refs);
            // The steps view refs, which stays unchanged until the batch call below returns.
            steps.references = refs;
        }
        if (extra.has_trades()) {
            extra.trade_spans(first, count, trade_block);
            steps.trades = trade_block;
        }
        if (extra.has_panels()) {
            extra.panel_block(first, count, panel_store, panel_block);
            steps.cross_sections = panel_block;
        }
        // In direct mode each output pointer is the caller's array offset by first. Otherwise it
        // points at that output's slice of scratch.
        for (std::size_t k = 0; k < k_outputs; ++k)
            all_out[k] = direct ? out_cols[k]->as<double>() + first : scratch.data() + k * block;
        // The same handle runs every block in order, so the indicator's state continues across
        // block boundaries. Each output pointer receives count values, kNaN where a step gives
        // none.
        batch_form.update_batch_outputs(steps, all_out, kNaN);
        if (!direct)
            for (std::size_t j = 0; j < out_index.size(); ++j) {
                // Each request copies its output's scratch slice, with -1 meaning output 0, so one
                // output can be copied to several arrays.
                const std::size_t k = out_index[j] == kPrimaryValue ? 0 : out_index[j];
                std::memcpy(out_cols[j]->as<double>() + first, all_out[k], count * sizeof(double));
            }
    }
    Py_END_ALLOW_THREADS;
    Py_RETURN_NONE;
}

// --- streaming ----------------------------------------------------------------------------------------

struct StreamObject {
    // The indicator handle and the step builder are created in stream_new and deleted in
    // stream_dealloc. produced becomes true at the first value and never goes back.
    PyObject_HEAD IndicatorHandle* handle;
    ColumnSteps* blocks;
    bool produced;
};

PyObject* stream_new(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* names[] = {"name", "params", nullptr};
    const char* name = nullptr;
    Py_ssize_t name_size = 0;
    PyObject* params_obj = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s#O:StreamIndicator", const_cast<char**>(names), &name,
                                     &name_size, &params_obj))
        return nullptr;
    std::vector<double> params;
    if (!read_params(params_obj, params)) return nullptr;
    auto handle = build(std::string_view(name, static_cast<std::size_t>(name_size)), params);
    if (!handle) return nullptr;
    const InputKind kind = batch_of(*handle).input_kind();
    // The object is allocated only after the handle is built, so a bad name or parameter raises
    // before any object exists. If allocation fails, the unique_ptr frees the handle.
    auto* self = reinterpret_cast<StreamObject*>(type->tp_alloc(type, 0));
    if (!self) return nullptr;
    // The same flags as compute, so a stream builds each step's book and derivatives reading as
    // compute's blocks do.
    self->blocks = new ColumnSteps(kind == InputKind::OrderBook || kind == InputKind::TradesAndBook,
                                   kind == InputKind::Derivatives);
    // Released only once self exists; from here on stream_dealloc owns it.
    self->handle = handle.release();
    self->produced = false;
    return reinterpret_cast<PyObject*>(self);
}

void stream_dealloc(PyObject* obj) {
    auto* self = reinterpret_cast<StreamObject*>(obj);
    // The type is read before the object is freed. Instances of a heap type hold a reference to
    // it, which is dropped after tp_free.
    PyTypeObject* type = Py_TYPE(obj);
    delete self->handle;
    delete self->blocks;
    type->tp_free(obj);
    Py_DECREF(type);
}

/// A level list from a Python sequence of numbers (None: no list).
bool level_list(PyObject* obj, const char* name, std::vector<double>& out) {
    // An absent or None list leaves out empty, which update reads as a missing column.
    if (obj == nullptr || obj == Py_None) return true;
    PyObject* seq = PySequence_Fast(obj, "book levels must be sequences of numbers");
    if (!seq) return false;
    for (Py_ssize_t i = 0; i < PySequence_Fast_GET_SIZE(seq); ++i) {
        const double v = PyFloat_AsDouble(PySequence_Fast_GET_ITEM(seq, i));
        if (v == -1.0 && PyErr_Occurred()) {
            Py_DECREF(seq);
            // The conversion error is replaced by a TypeError that names the list.
            PyErr_Format(PyExc_TypeError, "%s holds a value that is not a number", name);
            return false;
        }
        out.push_back(v);
    }
    Py_DECREF(seq);
    return true;
}

PyObject* stream_update(PyObject* obj, PyObject* args, PyObject* kwargs) {
    auto* self = reinterpret_cast<StreamObject*>(obj);
    // Fast path: exactly one positional argument and no keywords. Any other call goes through the
    // full keyword parse below.
    if (PyTuple_GET_SIZE(args) == 1 && (kwargs == nullptr || PyDict_GET_SIZE(kwargs) == 0)) {
        // update(close): a bar whose prices are all the close, which is all a close indicator reads.
        const double close = PyFloat_AsDouble(PyTuple_GET_ITEM(args, 0));
        if (close == -1.0 && PyErr_Occurred()) return nullptr;
        Bar bar;
        // Only the four prices are set; this path does not use the step builder.
        bar.open = bar.high = bar.low = bar.close = close;
        FeedContext ctx;
        ctx.candle = &bar;
        // An absent result returns None and leaves produced as it was.
        const std::optional<double> v = self->handle->update(ctx);
        if (!v) Py_RETURN_NONE;
        self->produced = true;
        return PyFloat_FromDouble(*v);
    }
    static const char* names[] = {"ts",        "open",   "high",   "low",    "close",  "volume",
                                  "funding",   "oi",     "bid_px", "bid_sz", "ask_px", "ask_sz",
                                  "reference", "trades", "panel",  nullptr};
    // Omitted fields default to ts 0 and NaN for every number. NaN funding, oi and reference mean
    // none, as the docstring states.
    long long ts = 0;
    double open = kNaN, high = kNaN, low = kNaN, close = kNaN, volume = kNaN, funding = kNaN, oi = kNaN,
           reference = kNaN;
    PyObject *bid_px = nullptr, *bid_sz = nullptr, *ask_px = nullptr, *ask_sz = nullptr;
    PyObject *trades_obj = nullptr, *panel_obj = nullptr;
    // L reads ts as long long. The book lists, trades and panel are taken as objects and read
    // below.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "|LdddddddOOOOdOO:update", const_cast<char**>(names), &ts,
                                     &open, &high, &low, &close, &volume, &funding, &oi, &bid_px, &bid_sz,
                                     &ask_px, &ask_sz, &reference, &trades_obj, &panel_obj))
        return nullptr;
    // The step's trades (a sequence of (price, size, sell)) and market panel (a sequence of entries;
    // None: no panel).
    std::vector<Trade> trades;
    if (trades_obj != nullptr && trades_obj != Py_None) {
        PyObject* seq = PySequence_Fast(trades_obj, "trades must be a sequence of (price, size, sell)");
        if (!seq) return nullptr;
        // The vector is sized first and filled in place. A bad trade stops the loop with the
        // exception trade_of set.
        trades.resize(static_cast<std::size_t>(PySequence_Fast_GET_SIZE(seq)));
        for (std::size_t j = 0; j < trades.size(); ++j)
            if (!trade_of(PySequence_Fast_GET_ITEM(seq, static_cast<Py_ssize_t>(j)), trades[j])) {
                Py_DECREF(seq);
                return nullptr;
            }
        Py_DECREF(seq);
    }
    CrossSection panel;
    const bool has_panel = panel_obj != nullptr && panel_obj != Py_None;
    if (has_panel) {
        PyObject* seq = PySequence_Fast(panel_obj, "panel must be a sequence of entries");
        if (!seq) return nullptr;
        // Filled the same way as trades; a bad entry stops with the exception entry_of set.
        panel.entries.resize(static_cast<std::size_t>(PySequence_Fast_GET_SIZE(seq)));
        for (std::size_t j = 0; j < panel.entries.size(); ++j)
            if (!entry_of(PySequence_Fast_GET_ITEM(seq, static_cast<Py_ssize_t>(j)), panel.entries[j])) {
                Py_DECREF(seq);
                return nullptr;
            }
        Py_DECREF(seq);
    }
    // One bar in the column form, so that the step record is built as a load builds it.
    std::vector<double> lists[4];
    if (!level_list(bid_px, "bid_px", lists[0]) || !level_list(bid_sz, "bid_sz", lists[1]) ||
        !level_list(ask_px, "ask_px", lists[2]) || !level_list(ask_sz, "ask_sz", lists[3]))
        return nullptr;
    // The book width is the longest given list, and shorter given lists are padded to it with NaN.
    // For example, bid_px [100, 99] with ask_px [101] gives width 2 and ask_px [101, NaN].
    std::size_t width = 0;
    for (const auto& l : lists) width = std::max(width, l.size());
    for (auto& l : lists)
        if (!l.empty()) l.resize(width, kNaN);
    // ts is copied to int64 so the one-value span has the ts column's element type.
    const std::int64_t t = ts;
    BarColumns bar;
    // Every column is a one-value span over a local, so the record built below must be used before
    // the function returns.
    bar.ts = std::span<const std::int64_t>(&t, 1);
    bar.open = std::span<const double>(&open, 1);
    bar.high = std::span<const double>(&high, 1);
    bar.low = std::span<const double>(&low, 1);
    bar.close = std::span<const double>(&close, 1);
    bar.volume = std::span<const double>(&volume, 1);
    bar.funding = std::span<const double>(&funding, 1);
    bar.oi = std::span<const double>(&oi, 1);
    std::span<const double>* book[] = {&bar.bid_px, &bar.bid_sz, &bar.ask_px, &bar.ask_sz};
    // Lists that were not given stay empty spans, meaning that column is absent.
    for (int i = 0; i < 4; ++i)
        if (!lists[i].empty()) *book[i] = lists[i];
    bar.levels = width;
    // fill builds a one-step block over the one-bar columns, and context(0) takes its only step.
    // The book and derivatives reading follow the same rules as compute's steps.
    FeedContext ctx = self->blocks->fill(bar, 0, 1).context(0);
    // Reference, trades and panel are set on the context after it is built; the trades span and
    // the panel pointer refer to locals that outlive the update call.
    if (!std::isnan(reference)) ctx.reference = reference;
    ctx.trades = trades;
    if (has_panel) ctx.cross_section = &panel;
    const std::optional<double> v = self->handle->update(ctx);
    if (!v) Py_RETURN_NONE;
    self->produced = true;
    return PyFloat_FromDouble(*v);
}

// Returns the handle's last named outputs as a new dict of floats. On any failed insertion the
// partial dict is dropped and null is returned.
PyObject* stream_outputs(PyObject* obj, PyObject*) {
    auto* self = reinterpret_cast<StreamObject*>(obj);
    const auto values = self->handle->output_values();
    PyObject* d = PyDict_New();
    if (!d) return nullptr;
    for (const NamedOutput& o : values) {
        PyObject* v = PyFloat_FromDouble(o.value);
        if (!v || PyDict_SetItemString(d, o.name, v) != 0) {
            Py_XDECREF(v);
            Py_DECREF(d);
            return nullptr;
        }
        Py_DECREF(v);
    }
    return d;
}

PyObject* stream_get_warmup(PyObject* obj, void*) {
    return PyLong_FromUnsignedLongLong(reinterpret_cast<StreamObject*>(obj)->handle->warmup_period());
}

PyObject* stream_get_ready(PyObject* obj, void*) {
    // Reports only whether update has ever returned a value; it is not reset afterwards.
    return PyBool_FromLong(reinterpret_cast<StreamObject*>(obj)->produced);
}

PyObject* stream_get_names(PyObject* obj, void*) {
    // Names come from the batch view, as in compute. An empty tuple means a single unnamed value.
    const auto names = batch_of(*reinterpret_cast<StreamObject*>(obj)->handle).output_names();
    PyObject* t = PyTuple_New(static_cast<Py_ssize_t>(names.size()));
    if (!t) return nullptr;
    for (std::size_t i = 0; i < names.size(); ++i) {
        PyObject* s = PyUnicode_FromString(names[i]);
        if (!s) {
            Py_DECREF(t);
            return nullptr;
        }
        // PyTuple_SET_ITEM steals s, so no decref follows.
        PyTuple_SET_ITEM(t, static_cast<Py_ssize_t>(i), s);
    }
    return t;
}

// Cast through a pointer to a function with no parameters because update takes keywords;
// METH_KEYWORDS tells Python its real signature.
PyMethodDef stream_methods[] = {
    {"update", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(stream_update)),
     METH_VARARGS | METH_KEYWORDS,
     "update(ts, open, high, low, close, volume, funding, oi, bid_px, bid_sz, ask_px, ask_sz, "
     "reference, trades, panel)\n--\n\n"
     "One step: the value, or None. NaN funding, oi or reference: none; book levels as lists or None; "
     "trades as (price, size, sell) sequences; panel as (change, volume, new_high, new_low, above_ma, "
     "bullish) sequences, or None for no panel."},
    {"output_values", stream_outputs, METH_NOARGS, "The last outputs of a multi-output indicator, by name."},
    {nullptr, nullptr, 0, nullptr},
};

PyGetSetDef stream_getset[] = {
    {"warmup", stream_get_warmup, nullptr, "Accepted inputs after which the first value comes.", nullptr},
    {"ready", stream_get_ready, nullptr, "Whether a value has been produced.", nullptr},
    {"output_names", stream_get_names, nullptr, "Output field names in order (empty: one value).", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyType_Slot stream_slots[] = {
    {Py_tp_new, reinterpret_cast<void*>(stream_new)},
    {Py_tp_dealloc, reinterpret_cast<void*>(stream_dealloc)},
    {Py_tp_methods, stream_methods},
    {Py_tp_getset, stream_getset},
    {Py_tp_doc,
     const_cast<char*>("StreamIndicator(name, params)\n--\n\nOne indicator fed one step at a time.")},
    {0, nullptr},
};

// The dotted name gives the type the __module__ tolvane_gym._tolvane_ta and the __name__
// StreamIndicator. Without Py_TPFLAGS_BASETYPE it cannot be subclassed.
PyType_Spec stream_spec = {"tolvane_gym._tolvane_ta.StreamIndicator", sizeof(StreamObject), 0,
                           Py_TPFLAGS_DEFAULT, stream_slots};

PyMethodDef ta_methods[] = {
    {"compute", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(ta_compute)),
     METH_VARARGS | METH_KEYWORDS,
     "compute(name, params, outputs, ts, open, high, low, close, volume=None, funding=None, oi=None, "
     "bid_px=None, bid_sz=None, ask_px=None, ask_sz=None, reference=None, trade_price=None, trade_size=None, "
     "trade_sell=None, trade_offsets=None, panel_change=None, panel_volume=None, panel_flags=None, "
     "panel_offsets=None, panel_present=None)\n--\n\nRun the indicator over the "
     "bars "
     "and write, for each (index, array) of outputs, its values (index -1: the value; NaN at every step "
     "that produces none)."},
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace

// Registers compute, then builds the heap type bound to this module. PyModule_AddObject steals the
// type only on success, hence the decref on failure.
int add_ta(PyObject* module) {
    if (PyModule_AddFunctions(module, ta_methods) != 0) return -1;
    PyObject* type = PyType_FromModuleAndSpec(module, &stream_spec, nullptr);
    if (!type) return -1;
    if (PyModule_AddObject(module, "StreamIndicator", type) != 0) {
        Py_DECREF(type);
        return -1;
    }
    return 0;
}

}  // namespace tolvane::python
