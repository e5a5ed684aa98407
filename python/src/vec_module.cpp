// The extension module `_tolvane_vec`: many episodes over one loaded dataset, stepped together.
//
// A `VecCore` holds one spec, one dataset (loaded from bar columns) and N episode slots over it. It
// steps every slot in one call, reading actions from and writing observations, rewards, flags and
// info values into caller-provided contiguous buffers (anything with the buffer protocol, such as
// NumPy arrays): no JSON and no Python object per step. Loading, starting and stepping are the
// environment core's own functions, the ones the command interface of `_tolvane_gym` runs. The
// interpreter lock is released while a load or a step runs; one call at a time per object.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "columns.hpp"
#include "env.hpp"

namespace {

using tolvane::gym::Dataset;
using tolvane::gym::EnvError;
using tolvane::gym::EnvSpec;
using tolvane::gym::Episode;

// --- episode starts -----------------------------------------------------------------------------------

/// Where a reset puts an episode.
enum class Start : std::uint8_t { Warmup, Random };

/// One slot's stream of random starts: splitmix64 over a counter, seeded from the seed and the slot.
struct StartStream {
    std::uint64_t state = 0;

    void seed(std::uint64_t seed, std::size_t slot) { state = seed ^ (0xD1B54A32D192ED03ull * (slot + 1)); }

    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    /// Uniform over [0, span) without bias (span at least 1).
    std::uint64_t below(std::uint64_t span) {
        const std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % span);
        std::uint64_t x = next();
        while (x >= limit) x = next();
        return x % span;
    }
};

// --- the core of one object ---------------------------------------------------------------------------

constexpr std::size_t kInfoFields = 5;  // bar, equity, pos, sharpe, step

struct VecCore {
    EnvSpec spec;
    std::vector<std::string> keys;
    std::optional<Dataset> dataset;
    std::vector<Episode> slots;
    std::vector<std::uint8_t> ended;  // the slot's last step ended its episode (autoreset pending)
    std::vector<StartStream> streams;
    Start start = Start::Warmup;
    std::vector<double> positions;  // the positions of a step's actions, checked before any slot moves

    /// The bar a reset of `slot` starts at.
    std::size_t start_bar(std::size_t slot) {
        const std::size_t warmup = spec.episode.warmup;
        if (start == Start::Warmup) return warmup;
        // From the warm-up bar to the last bar that still leaves room for max_steps steps.
        const std::size_t last_bar = dataset->bars - 1;
        const std::size_t room = spec.episode.max_steps;
        const std::size_t last_start = last_bar > warmup + room ? last_bar - room : warmup;
        return warmup + static_cast<std::size_t>(streams[slot].below(last_start - warmup + 1));
    }

    void reset_slot(std::size_t slot) {
        tolvane::gym::start_episode(slots[slot], start_bar(slot), 0);
        ended[slot] = 0;
    }
};

// --- buffers ------------------------------------------------------------------------------------------

/// A contiguous buffer of one element type, released with the object.
class Buffer {
  public:
    Buffer() = default;
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    ~Buffer() {
        if (held_) PyBuffer_Release(&view_);
    }

    /// Takes `obj`'s buffer, C-contiguous, with one of the formats in `formats` (struct codes) and
    /// `count` elements in all; a TypeError or ValueError naming `name` otherwise.
    bool take(PyObject* obj, const char* name, std::string_view formats, std::size_t count, bool writable) {
        const int flags = PyBUF_C_CONTIGUOUS | PyBUF_FORMAT | (writable ? PyBUF_WRITABLE : 0);
        if (PyObject_GetBuffer(obj, &view_, flags) != 0) {
            PyErr_Clear();
            PyErr_Format(PyExc_TypeError, "%s must be a C-contiguous%s array, not %.200s", name,
                         writable ? " writable" : "", Py_TYPE(obj)->tp_name);
            return false;
        }
        held_ = true;
        std::string_view format = view_.format ? view_.format : "B";
        if (!format.empty() && (format[0] == '<' || format[0] == '=' || format[0] == '@'))
            format.remove_prefix(1);
        if (format.size() != 1 || formats.find(format[0]) == std::string_view::npos) {
            PyErr_Format(PyExc_TypeError, "%s has element format '%s'; expected %s", name,
                         view_.format ? view_.format : "B", describe(formats));
            return false;
        }
        code_ = format[0];
        const std::size_t items = static_cast<std::size_t>(view_.len / view_.itemsize);
        if (items != count) {
            PyErr_Format(PyExc_ValueError, "%s holds %zu values; expected %zu", name, items, count);
            return false;
        }
        return true;
    }

    char code() const { return code_; }
    void* data() const { return view_.buf; }
    template <typename T>
    T* as() const {
        return static_cast<T*>(view_.buf);
    }
    int ndim() const { return view_.ndim; }
    Py_ssize_t shape(int i) const { return view_.shape ? view_.shape[i] : view_.len / view_.itemsize; }

  private:
    static const char* describe(std::string_view formats) {
        if (formats == "d") return "float64";
        if (formats == "fd") return "float32 or float64";
        if (formats == "?") return "bool";
        if (formats == "qld") return "int64 or float64";
        return "int64";
    }

    Py_buffer view_{};
    bool held_ = false;
    char code_ = 0;
};

// --- the Python object --------------------------------------------------------------------------------

struct VecCoreObject {
    PyObject_HEAD VecCore* core;
    std::atomic<bool> busy;
    Buffer* row;          // the observation buffer of `step_one`, bound by `bind_row` (nullptr: none)
    unsigned long owner;  // the thread that bound the row: the only one `step_one` serves
};

/// Holds the object for one call; a second call while one runs (possible while the lock is released)
/// is refused.
class Busy {
  public:
    explicit Busy(VecCoreObject* self) : self_(self) {
        bool expected = false;
        ok_ = self_->busy.compare_exchange_strong(expected, true);
        if (!ok_) PyErr_SetString(PyExc_RuntimeError, "VecCore is already running a call");
    }
    ~Busy() {
        if (ok_) self_->busy.store(false);
    }
    explicit operator bool() const { return ok_; }

  private:
    VecCoreObject* self_;
    bool ok_ = false;
};

PyObject* raise_env_error(const EnvError& e) {
    PyErr_SetString(PyExc_ValueError, e.message().c_str());
    return nullptr;
}

PyObject* vec_new(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* names[] = {"spec_json", "num_envs", nullptr};
    const char* spec_text = nullptr;
    Py_ssize_t spec_size = 0;
    Py_ssize_t num_envs = 0;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s#n:VecCore", const_cast<char**>(names), &spec_text,
                                     &spec_size, &num_envs))
        return nullptr;
    if (num_envs < 1) {
        PyErr_Format(PyExc_ValueError, "num_envs must be at least 1, got %zd", num_envs);
        return nullptr;
    }
    auto spec =
        tolvane::gym::read_valid_spec(std::string_view(spec_text, static_cast<std::size_t>(spec_size)));
    if (!spec) return raise_env_error(spec.error());
    auto core = std::make_unique<VecCore>();
    core->spec = std::move(*spec);
    core->keys = tolvane::gym::observation_keys(core->spec);
    const auto n = static_cast<std::size_t>(num_envs);
    core->slots.resize(n);
    core->ended.assign(n, 0);
    core->streams.resize(n);
    for (std::size_t i = 0; i < n; ++i) core->streams[i].seed(core->spec.seed.value_or(0), i);

    auto* self = reinterpret_cast<VecCoreObject*>(type->tp_alloc(type, 0));
    if (!self) return nullptr;
    self->core = core.release();
    new (&self->busy) std::atomic<bool>(false);
    self->row = nullptr;
    self->owner = 0;
    return reinterpret_cast<PyObject*>(self);
}

void vec_dealloc(PyObject* obj) {
    auto* self = reinterpret_cast<VecCoreObject*>(obj);
    PyTypeObject* type = Py_TYPE(obj);
    delete self->core;
    delete self->row;
    type->tp_free(obj);
    Py_DECREF(type);
}

/// A column argument: absent (None or not given) or a buffer of `count` values.
bool optional_column(PyObject* obj, const char* name, std::size_t count, Buffer& buf,
                     std::span<const double>& out) {
    if (obj == nullptr || obj == Py_None) return true;
    if (!buf.take(obj, name, "d", count, false)) return false;
    out = std::span<const double>(buf.as<double>(), count);
    return true;
}

PyObject* vec_load(PyObject* obj, PyObject* args, PyObject* kwargs) {
    auto* self = reinterpret_cast<VecCoreObject*>(obj);
    static const char* names[] = {"ts", "open",   "high",   "low",    "close",  "volume", "funding",
                                  "oi", "bid_px", "bid_sz", "ask_px", "ask_sz", nullptr};
    PyObject* a[12] = {};
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "OOOOO|OOOOOOO:load", const_cast<char**>(names), &a[0],
                                     &a[1], &a[2], &a[3], &a[4], &a[5], &a[6], &a[7], &a[8], &a[9], &a[10],
                                     &a[11]))
        return nullptr;
    Busy busy(self);
    if (!busy) return nullptr;

    // The bar count is the length of ts.
    Buffer ts_buf;
    Py_buffer probe{};
    if (PyObject_GetBuffer(a[0], &probe, PyBUF_ND) != 0) {
        PyErr_Clear();
        PyErr_Format(PyExc_TypeError, "ts must be a C-contiguous array, not %.200s", Py_TYPE(a[0])->tp_name);
        return nullptr;
    }
    const std::size_t bars = static_cast<std::size_t>(probe.len / (probe.itemsize ? probe.itemsize : 1));
    PyBuffer_Release(&probe);
    if (!ts_buf.take(a[0], "ts", "ql", bars, false)) return nullptr;

    tolvane::gym::BarColumns columns;
    columns.ts = std::span<const std::int64_t>(ts_buf.as<std::int64_t>(), bars);
    Buffer price_bufs[4];
    const char* price_names[] = {"open", "high", "low", "close"};
    std::span<const double>* price_spans[] = {&columns.open, &columns.high, &columns.low, &columns.close};
    for (int i = 0; i < 4; ++i) {
        if (!price_bufs[i].take(a[i + 1], price_names[i], "d", bars, false)) return nullptr;
        *price_spans[i] = std::span<const double>(price_bufs[i].as<double>(), bars);
    }
    Buffer volume_buf, funding_buf, oi_buf;
    if (!optional_column(a[5], "volume", bars, volume_buf, columns.volume)) return nullptr;
    if (!optional_column(a[6], "funding", bars, funding_buf, columns.funding)) return nullptr;
    if (!optional_column(a[7], "oi", bars, oi_buf, columns.oi)) return nullptr;

    // The book: four optional 2-D columns of the same width.
    Buffer book_bufs[4];
    const char* book_names[] = {"bid_px", "bid_sz", "ask_px", "ask_sz"};
    std::span<const double>* book_spans[] = {&columns.bid_px, &columns.bid_sz, &columns.ask_px,
                                             &columns.ask_sz};
    std::optional<std::size_t> levels;
    for (int i = 0; i < 4; ++i) {
        PyObject* o = a[i + 8];
        if (o == nullptr || o == Py_None) continue;
        Py_buffer shape_probe{};
        if (PyObject_GetBuffer(o, &shape_probe, PyBUF_ND) != 0) {
            PyErr_Clear();
            PyErr_Format(PyExc_TypeError, "%s must be a C-contiguous array, not %.200s", book_names[i],
                         Py_TYPE(o)->tp_name);
            return nullptr;
        }
        const int ndim = shape_probe.ndim;
        const std::size_t width = ndim == 2 ? static_cast<std::size_t>(shape_probe.shape[1]) : 0;
        const std::size_t rows = ndim == 2 ? static_cast<std::size_t>(shape_probe.shape[0]) : 0;
        PyBuffer_Release(&shape_probe);
        if (ndim != 2 || rows != bars) {
            PyErr_Format(PyExc_ValueError, "%s must have shape (bars, levels) = (%zu, levels)", book_names[i],
                         bars);
            return nullptr;
        }
        if (levels && *levels != width) {
            PyErr_Format(PyExc_ValueError, "%s has %zu levels where the other book columns have %zu",
                         book_names[i], width, *levels);
            return nullptr;
        }
        levels = width;
        if (!book_bufs[i].take(o, book_names[i], "d", bars * width, false)) return nullptr;
        *book_spans[i] = std::span<const double>(book_bufs[i].as<double>(), bars * width);
    }
    columns.levels = levels.value_or(0);

    VecCore& core = *self->core;
    std::optional<tolvane::gym::Expected<Dataset>> built;
    Py_BEGIN_ALLOW_THREADS;
    built.emplace(
        tolvane::gym::build_dataset(core.spec, core.keys, tolvane::gym::candles_from_columns(columns)));
    Py_END_ALLOW_THREADS;
    if (!*built) return raise_env_error(built->error());
    core.dataset = std::move(**built);
    for (Episode& e : core.slots) e = Episode{};
    std::fill(core.ended.begin(), core.ended.end(), 0);
    Py_RETURN_NONE;
}

/// Writes slot i's observation row (float32 or float64) into its place in `obs`.
void write_row(const VecCore& core, std::size_t i, const Buffer& obs) {
    const Dataset& ds = *core.dataset;
    const auto row = ds.row(core.slots[i].cursor);
    if (obs.code() == 'f') {
        float* out = obs.as<float>() + i * ds.cols;
        for (std::size_t c = 0; c < ds.cols; ++c) out[c] = static_cast<float>(row[c]);
    } else {
        std::memcpy(obs.as<double>() + i * ds.cols, row.data(), ds.cols * sizeof(double));
    }
    // The slot's next row is read at the next step: fetch it now. Slots sit at unrelated bars, more
    // streams than the hardware prefetcher follows, so each row would otherwise be a cache miss.
    if (core.slots[i].cursor + 1 < ds.bars) {
        const char* next = reinterpret_cast<const char*>(ds.row(core.slots[i].cursor + 1).data());
        for (std::size_t b = 0; b < ds.cols * sizeof(double); b += 64) __builtin_prefetch(next + b);
    }
}

/// Writes slot i's observation row (float32 or float64) and info values.
void write_slot(const VecCore& core, std::size_t i, const Buffer& obs, double* info) {
    write_row(core, i, obs);
    const tolvane::gym::InfoValues v = tolvane::gym::info_values(core.spec, core.slots[i]);
    double* f = info + i * kInfoFields;
    f[0] = v.bar;
    f[1] = v.equity;
    f[2] = v.pos;
    f[3] = v.sharpe;
    f[4] = v.step;
}

PyObject* vec_reset(PyObject* obj, PyObject* args, PyObject* kwargs) {
    auto* self = reinterpret_cast<VecCoreObject*>(obj);
    static const char* names[] = {"obs", "info", "start", "seed", "mask", nullptr};
    PyObject *obs_obj = nullptr, *info_obj = nullptr, *seed_obj = Py_None, *mask_obj = Py_None;
    const char* start_text = "warmup";
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "OO|sOO:reset", const_cast<char**>(names), &obs_obj,
                                     &info_obj, &start_text, &seed_obj, &mask_obj))
        return nullptr;
    Busy busy(self);
    if (!busy) return nullptr;
    VecCore& core = *self->core;
    const std::size_t n = core.slots.size();

    Start start;
    if (std::strcmp(start_text, "warmup") == 0) {
        start = Start::Warmup;
    } else if (std::strcmp(start_text, "random") == 0) {
        start = Start::Random;
    } else {
        PyErr_Format(PyExc_ValueError, "start must be \"warmup\" or \"random\", not \"%s\"", start_text);
        return nullptr;
    }
    std::optional<std::uint64_t> seed;
    if (seed_obj != Py_None) {
        const unsigned long long s = PyLong_AsUnsignedLongLong(seed_obj);
        if (PyErr_Occurred()) {
            PyErr_Clear();
            PyErr_SetString(PyExc_ValueError, "seed must be an integer from 0 to 2**64 - 1");
            return nullptr;
        }
        seed = s;
    }
    if (!core.dataset) return raise_env_error(EnvError::no_data());
    const std::size_t cols = core.dataset->cols;
    Buffer obs, info, mask;
    if (!obs.take(obs_obj, "obs", "fd", n * cols, true)) return nullptr;
    if (!info.take(info_obj, "info", "d", n * kInfoFields, true)) return nullptr;
    const bool masked = mask_obj != Py_None;
    if (masked && !mask.take(mask_obj, "mask", "?", n, false)) return nullptr;
    if (core.spec.episode.warmup >= core.dataset->bars)
        return raise_env_error(EnvError::data("warmup exceeds the loaded dataset"));

    core.start = start;
    if (seed)
        for (std::size_t i = 0; i < n; ++i) core.streams[i].seed(*seed, i);
    for (std::size_t i = 0; i < n; ++i) {
        if (masked && !mask.as<bool>()[i]) continue;
        core.reset_slot(i);
        write_slot(core, i, obs, info.as<double>());
    }
    Py_RETURN_NONE;
}

PyObject* vec_step(PyObject* obj, PyObject* args, PyObject* kwargs) {
    auto* self = reinterpret_cast<VecCoreObject*>(obj);
    static const char* names[] = {"actions",   "obs",  "rewards",   "terminated",
                                  "truncated", "info", "autoreset", nullptr};
    PyObject *actions_obj, *obs_obj, *rewards_obj, *terminated_obj, *truncated_obj, *info_obj;
    int autoreset = 1;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "OOOOOO|p:step", const_cast<char**>(names), &actions_obj,
                                     &obs_obj, &rewards_obj, &terminated_obj, &truncated_obj, &info_obj,
                                     &autoreset))
        return nullptr;
    Busy busy(self);
    if (!busy) return nullptr;
    VecCore& core = *self->core;
    const std::size_t n = core.slots.size();
    if (!core.dataset) return raise_env_error(EnvError::no_data());
    const std::size_t cols = core.dataset->cols;

    Buffer actions, obs, rewards, terminated, truncated, info;
    if (!actions.take(actions_obj, "actions", "qld", n, false)) return nullptr;
    if (!obs.take(obs_obj, "obs", "fd", n * cols, true)) return nullptr;
    if (!rewards.take(rewards_obj, "rewards", "d", n, true)) return nullptr;
    if (!terminated.take(terminated_obj, "terminated", "?", n, true)) return nullptr;
    if (!truncated.take(truncated_obj, "truncated", "?", n, true)) return nullptr;
    if (!info.take(info_obj, "info", "d", n * kInfoFields, true)) return nullptr;

    // Every action is read and checked, and its position kept, before any slot moves, so a bad one
    // changes nothing and the steps below need no second check.
    std::vector<double>& positions = core.positions;
    positions.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double action = actions.code() == 'd' ? actions.as<double>()[i]
                                                    : static_cast<double>(actions.as<std::int64_t>()[i]);
        const Episode& e = core.slots[i];
        if (!e.active) {
            PyErr_Format(PyExc_ValueError, "slot %zu has not been reset: call reset before step", i);
            return nullptr;
        }
        if (core.ended[i] && autoreset) continue;  // this step resets the slot; its action is not read
        if (std::isnan(action)) {
            PyErr_Format(PyExc_ValueError, "action of slot %zu is NaN", i);
            return nullptr;
        }
        auto p = tolvane::gym::action_to_position(core.spec.action_space, action);
        if (!p) {
            PyErr_Format(PyExc_ValueError, "slot %zu: %s", i, p.error().text.c_str());
            return nullptr;
        }
        positions[i] = *p;
        const Dataset& ds = *core.dataset;
        if (e.cursor + 1 >= ds.bars || e.steps >= core.spec.episode.max_steps) {
            PyErr_Format(PyExc_ValueError, "slot %zu: the episode is over: reset it (or step with autoreset)",
                         i);
            return nullptr;
        }
    }

    bool* term = terminated.as<bool>();
    bool* trunc = truncated.as<bool>();
    double* reward = rewards.as<double>();
    Py_BEGIN_ALLOW_THREADS;
    const Dataset& ds = *core.dataset;
    for (std::size_t i = 0; i < n; ++i) {
        if (core.ended[i]) {
            // The step after an episode ended starts the next one: its first observation, no reward.
            core.reset_slot(i);
            reward[i] = 0.0;
            term[i] = trunc[i] = false;
        } else {
            const auto outcome = tolvane::gym::advance_episode(core.spec, ds, core.slots[i], positions[i]);
            reward[i] = outcome.reward;
            term[i] = outcome.terminated;
            trunc[i] = outcome.truncated;
            core.ended[i] = (outcome.terminated || outcome.truncated) ? 1 : 0;
        }
        write_slot(core, i, obs, info.as<double>());
    }
    Py_END_ALLOW_THREADS;
    Py_RETURN_NONE;
}

/// Binds the buffer `step_one` writes slot 0's observation into (float32 or float64, one row).
PyObject* vec_bind_row(PyObject* obj, PyObject* row_obj) {
    auto* self = reinterpret_cast<VecCoreObject*>(obj);
    Busy busy(self);
    if (!busy) return nullptr;
    auto row = std::make_unique<Buffer>();
    if (!row->take(row_obj, "row", "fd", self->core->keys.size(), true)) return nullptr;
    delete self->row;
    self->row = row.release();
    self->owner = PyThread_get_thread_ident();
    Py_RETURN_NONE;
}

/// The keys of the info record, made once.
struct InfoKeys {
    PyObject* bar = nullptr;
    PyObject* equity = nullptr;
    PyObject* pos = nullptr;
    PyObject* sharpe = nullptr;
    PyObject* step = nullptr;

    bool make() {
        if (bar) return true;
        bar = PyUnicode_InternFromString("bar");
        equity = PyUnicode_InternFromString("equity");
        pos = PyUnicode_InternFromString("pos");
        sharpe = PyUnicode_InternFromString("sharpe");
        step = PyUnicode_InternFromString("step");
        return bar && equity && pos && sharpe && step;
    }
};
InfoKeys info_keys;

bool set_number(PyObject* dict, PyObject* key, double value) {
    PyObject* v = PyFloat_FromDouble(value);
    if (!v) return false;
    const int rc = PyDict_SetItem(dict, key, v);
    Py_DECREF(v);
    return rc == 0;
}

/// The info record of slot `i` as a dict: bar, equity, pos, step, and sharpe for the "sharpe" reward
/// (the keys and order of the command interface's info).
PyObject* info_dict(const VecCore& core, std::size_t i) {
    if (!info_keys.make()) return nullptr;
    const tolvane::gym::InfoValues v = tolvane::gym::info_values(core.spec, core.slots[i]);
    PyObject* d = PyDict_New();
    if (!d) return nullptr;
    const bool sharpe = core.spec.reward == tolvane::gym::Reward::Sharpe;
    if (!set_number(d, info_keys.bar, v.bar) || !set_number(d, info_keys.equity, v.equity) ||
        !set_number(d, info_keys.pos, v.pos) || (sharpe && !set_number(d, info_keys.sharpe, v.sharpe)) ||
        !set_number(d, info_keys.step, v.step)) {
        Py_DECREF(d);
        return nullptr;
    }
    return d;
}

/// The step of a single-slot object without buffers to pass: slot 0 moves with `action` (a
/// number), its observation goes to the bound row, and the answer is the tuple (reward,
/// terminated, truncated, info). No autoreset: a step after the episode ended is refused, as is a
/// step before a reset or from another thread than the one that bound the row. The same core step
/// as `step`.
PyObject* vec_step_one(PyObject* obj, PyObject* action_obj) {
    auto* self = reinterpret_cast<VecCoreObject*>(obj);
    if (!self->row) {
        PyErr_SetString(PyExc_RuntimeError, "step_one needs a row bound with bind_row");
        return nullptr;
    }
    if (PyThread_get_thread_ident() != self->owner) {
        PyErr_SetString(PyExc_RuntimeError,
                        "this environment was made in another thread: make one environment per thread, "
                        "or step many episodes at once with tolvane_gym.VectorTradingEnv");
        return nullptr;
    }
    const double action = PyFloat_AsDouble(action_obj);
    if (action == -1.0 && PyErr_Occurred()) return nullptr;
    Busy busy(self);
    if (!busy) return nullptr;
    VecCore& core = *self->core;
    if (!core.dataset) return raise_env_error(EnvError::no_data());
    Episode& e = core.slots[0];
    if (!e.active) {
        PyErr_SetString(PyExc_ValueError, "not reset");
        return nullptr;
    }
    if (std::isnan(action)) {
        PyErr_SetString(PyExc_ValueError, "action is NaN");
        return nullptr;
    }
    auto outcome = tolvane::gym::step_episode(core.spec, *core.dataset, e, action);
    if (!outcome) return raise_env_error(outcome.error());
    core.ended[0] = (outcome->terminated || outcome->truncated) ? 1 : 0;
    write_row(core, 0, *self->row);
    PyObject* info = info_dict(core, 0);
    if (!info) return nullptr;
    return Py_BuildValue("(dNNN)", outcome->reward, PyBool_FromLong(outcome->terminated),
                         PyBool_FromLong(outcome->truncated), info);
}

/// The info record of slot 0 as a dict (after a reset, say).
PyObject* vec_info_one(PyObject* obj, PyObject*) {
    auto* self = reinterpret_cast<VecCoreObject*>(obj);
    const VecCore& core = *self->core;
    if (!core.dataset || !core.slots[0].active) {
        PyErr_SetString(PyExc_ValueError, "not reset");
        return nullptr;
    }
    return info_dict(core, 0);
}

PyObject* vec_get_num_envs(PyObject* obj, void*) {
    return PyLong_FromSize_t(reinterpret_cast<VecCoreObject*>(obj)->core->slots.size());
}

PyObject* vec_get_observation_dim(PyObject* obj, void*) {
    return PyLong_FromSize_t(reinterpret_cast<VecCoreObject*>(obj)->core->keys.size());
}

PyObject* vec_get_num_bars(PyObject* obj, void*) {
    const VecCore& core = *reinterpret_cast<VecCoreObject*>(obj)->core;
    return PyLong_FromSize_t(core.dataset ? core.dataset->bars : 0);
}

PyObject* vec_get_feature_keys(PyObject* obj, void*) {
    const VecCore& core = *reinterpret_cast<VecCoreObject*>(obj)->core;
    PyObject* list = PyList_New(static_cast<Py_ssize_t>(core.keys.size()));
    if (!list) return nullptr;
    for (std::size_t i = 0; i < core.keys.size(); ++i) {
        PyObject* s =
            PyUnicode_FromStringAndSize(core.keys[i].data(), static_cast<Py_ssize_t>(core.keys[i].size()));
        if (!s) {
            Py_DECREF(list);
            return nullptr;
        }
        PyList_SET_ITEM(list, static_cast<Py_ssize_t>(i), s);
    }
    return list;
}

PyMethodDef vec_methods[] = {
    {"load", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(vec_load)),
     METH_VARARGS | METH_KEYWORDS,
     "load(ts, open, high, low, close, volume=None, funding=None, oi=None, bid_px=None, bid_sz=None, "
     "ask_px=None, ask_sz=None)\n--\n\nLoad bars given as columns (ts int64, the rest float64; book columns "
     "of "
     "shape (bars, levels), a row's list ending at its first NaN; NaN volume, funding or oi = none). Every "
     "observation value equals what a JSON load of the same bars gives. Ends every episode."},
    {"reset", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(vec_reset)),
     METH_VARARGS | METH_KEYWORDS,
     "reset(obs, info, start='warmup', seed=None, mask=None)\n--\n\nStart an episode in every slot (or the "
     "slots where mask is true) at the warm-up bar, or at a bar drawn uniformly from the warm-up bar to the "
     "last bar that leaves room for max_steps (start='random', each slot its own stream, reproducible from "
     "seed). Writes each slot's first observation and info [bar, equity, pos, sharpe, step]."},
    {"step", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(vec_step)),
     METH_VARARGS | METH_KEYWORDS,
     "step(actions, obs, rewards, terminated, truncated, info, autoreset=True)\n--\n\nStep every slot with "
     "its action and write the results. With autoreset, a slot whose last step ended its episode starts the "
     "next one instead (its action is not read; reward 0, both flags false)."},
    {"bind_row", vec_bind_row, METH_O,
     "bind_row(row)\n--\n\nBind the one-row observation buffer (float32 or float64) that step_one writes."},
    {"step_one", vec_step_one, METH_O,
     "step_one(action)\n--\n\nStep slot 0 with a number; its observation goes to the bound row. Returns "
     "(reward, terminated, truncated, info). A step before a reset, after the episode ended or with an "
     "action the action space refuses raises ValueError and changes nothing; a step from another thread "
     "than the one that bound the row raises RuntimeError."},
    {"info_one", vec_info_one, METH_NOARGS, "info_one()\n--\n\nSlot 0's info record as a dict."},
    {nullptr, nullptr, 0, nullptr},
};

PyGetSetDef vec_getset[] = {
    {"num_envs", vec_get_num_envs, nullptr, "Number of episode slots.", nullptr},
    {"observation_dim", vec_get_observation_dim, nullptr, "Values per observation.", nullptr},
    {"num_bars", vec_get_num_bars, nullptr, "Bars of the loaded dataset (0 before a load).", nullptr},
    {"feature_keys", vec_get_feature_keys, nullptr, "Column names of an observation, in order.", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyType_Slot vec_slots[] = {
    {Py_tp_new, reinterpret_cast<void*>(vec_new)},
    {Py_tp_dealloc, reinterpret_cast<void*>(vec_dealloc)},
    {Py_tp_methods, vec_methods},
    {Py_tp_getset, vec_getset},
    {Py_tp_doc, const_cast<char*>("VecCore(spec_json, num_envs)\n--\n\nnum_envs episodes over one dataset, "
                                  "stepped together into caller-provided buffers.")},
    {0, nullptr},
};

PyType_Spec vec_spec = {"tolvane_gym._tolvane_vec.VecCore", sizeof(VecCoreObject), 0, Py_TPFLAGS_DEFAULT,
                        vec_slots};

// --- indicator metadata -------------------------------------------------------------------------------

/// `indicator_info`, which this module answered before the indicator library had a module of its
/// own (`_tolvane_ta`), stays importable from here.
int add_indicator_info(PyObject* module) {
    PyObject* ta = PyImport_ImportModule("tolvane_gym._tolvane_ta");
    if (!ta) return -1;
    PyObject* info = PyObject_GetAttrString(ta, "indicator_info");
    Py_DECREF(ta);
    if (!info) return -1;
    if (PyModule_AddObject(module, "indicator_info", info) != 0) {
        Py_DECREF(info);
        return -1;
    }
    return 0;
}

int module_exec(PyObject* module) {
    PyObject* type = PyType_FromModuleAndSpec(module, &vec_spec, nullptr);
    if (!type) return -1;
    if (PyModule_AddObject(module, "VecCore", type) != 0) {
        Py_DECREF(type);
        return -1;
    }
    if (PyModule_AddIntConstant(module, "INFO_FIELDS", static_cast<long>(kInfoFields)) != 0) return -1;
    return add_indicator_info(module);
}

PyModuleDef_Slot module_slots[] = {
    {Py_mod_exec, reinterpret_cast<void*>(module_exec)},
    {0, nullptr},
};

PyModuleDef module_def = {
    PyModuleDef_HEAD_INIT,
    "_tolvane_vec",
    "Batched episodes over one dataset, loaded from bar columns (`tolvane_gym._tolvane_vec`).",
    0,
    nullptr,
    module_slots,
    nullptr,
    nullptr,
    nullptr,
};

}  // namespace

PyMODINIT_FUNC PyInit__tolvane_vec(void) {
    return PyModuleDef_Init(&module_def);
}
