// The extension module `_tolvane_vec`: many episodes over one loaded dataset, stepped together.
//
// A `VecCore` is the binding of the environment core's `BatchEnv`: one spec, one dataset (loaded from
// bar columns) and N episode slots over it, with their starts, autoreset and trading cost. It parses
// arguments, checks the caller's buffers (anything with the buffer protocol, such as NumPy arrays)
// and hands them to the core, which reads actions from them and writes observations, rewards, flags
// and info records into them: no JSON and no Python object per step. The interpreter lock is
// released while a load or a step runs; one call at a time per object. A refusal of the core is
// raised as `tolvane_gym.TolvaneGymError` with its facts as attributes (`kind`, `slot`, `feature`,
// `feed`), so that no caller reads them out of the message.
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

#include "batch_env.hpp"
#include "buffers.hpp"
#include "columns.hpp"
#include "env.hpp"
#include "plan.hpp"
#include "py_errors.hpp"
#include "words.hpp"

namespace {

using tolvane::gym::BatchEnv;
using tolvane::gym::EnvError;
using tolvane::gym::Info;
using tolvane::gym::SlotError;
using tolvane::gym::Start;
using tolvane::gym::StepOut;
using tolvane::python::Buffer;

// --- errors -------------------------------------------------------------------------------------------

const char* kind_word(EnvError::Kind k) {
    // Maps each error kind to the word exposed as the exception's kind attribute. The empty string
    // after the switch is reached only for a value outside the listed kinds.
    switch (k) {
        case EnvError::Kind::Parse:
            return "parse";
        case EnvError::Kind::Indicator:
            return "indicator";
        case EnvError::Kind::Feed:
            return "feed";
        case EnvError::Kind::Spec:
            return "spec";
        case EnvError::Kind::Action:
            return "action";
        case EnvError::Kind::Data:
            return "data";
        case EnvError::Kind::NoData:
            return "no_data";
        case EnvError::Kind::NotReset:
            return "not_reset";
        case EnvError::Kind::EpisodeDone:
            return "episode_done";
    }
    return "";
}

/// Raises `message` as the package's error with the refusal's facts as attributes: `kind` (the
/// error's kind as a word: "feed", "action", "not_reset", ...), `slot` (the slot at fault, or None),
/// `feature` (the indicator of an "indicator" or "feed" error, or None) and `feed` (the feed it
/// needs, or None).
PyObject* raise_error(const std::string& message, const EnvError& e, std::optional<std::size_t> slot) {
    using tolvane::python::set_attr;
    using tolvane::python::text_or_none;
    // The exception instance is built first and given its attributes before it is raised. If
    // setting an attribute fails, the instance is dropped and null is returned with that failure's
    // exception.
    PyObject* exc = tolvane::python::new_error(message);
    if (!exc) return nullptr;
    // Only indicator and feed errors carry an indicator name in e.text, so feature is None for
    // every other kind.
    const bool named = e.kind == EnvError::Kind::Indicator || e.kind == EnvError::Kind::Feed;
    PyObject* slot_value = nullptr;
    if (slot) {
        slot_value = PyLong_FromSize_t(*slot);
    } else {
        // None gets its own reference so slot_value is a new reference in both branches, like the
        // one PyLong_FromSize_t returns.
        Py_INCREF(Py_None);
        slot_value = Py_None;
    }
    const std::optional<std::string_view> feature =
        named ? std::optional<std::string_view>(e.text) : std::nullopt;
    // feed is set only for feed errors, taken from feed_word.
    const std::optional<std::string_view> feed =
        e.kind == EnvError::Kind::Feed ? std::optional<std::string_view>(e.feed_word) : std::nullopt;
    if (!set_attr(exc, "kind", PyUnicode_FromString(kind_word(e.kind))) ||
        !set_attr(exc, "slot", slot_value) || !set_attr(exc, "feature", text_or_none(feature)) ||
        !set_attr(exc, "feed", text_or_none(feed))) {
        Py_DECREF(exc);
        return nullptr;
    }
    return tolvane::python::raise(exc);
}

PyObject* raise_env_error(const EnvError& e) {
    return raise_error(e.message(), e, std::nullopt);
}

/// A refused step of many slots, in words that name the slot.
PyObject* raise_slot_error(const SlotError& e) {
    // A slot error without a slot number falls back to the plain message. Otherwise the kinds a
    // caller acts on per slot get a message naming the slot; slot 3 not reset gives "slot 3 has
    // not been reset: call reset before step".
    if (!e.slot) return raise_env_error(e.error);
    const std::string slot = std::to_string(*e.slot);
    switch (e.error.kind) {
        case EnvError::Kind::NotReset:
            return raise_error("slot " + slot + " has not been reset: call reset before step", e.error,
                               e.slot);
        case EnvError::Kind::EpisodeDone:
            return raise_error("slot " + slot + ": the episode is over: reset it (or step with autoreset)",
                               e.error, e.slot);
        case EnvError::Kind::Action:
            // The core's reason follows the slot, as in "bad action: slot 2: " plus e.error.text.
            return raise_error("bad action: slot " + slot + ": " + e.error.text, e.error, e.slot);
        default:
            return raise_error(e.error.message(), e.error, e.slot);
    }
}

/// A refused step of a single environment, in words a caller can act on.
PyObject* raise_one_error(const SlotError& e) {
    // For one environment the slot number is left out and the not-reset and episode-over messages
    // name reset(). Every other kind keeps the core's message.
    switch (e.error.kind) {
        case EnvError::Kind::NotReset:
            return raise_error("call reset() before step()", e.error, std::nullopt);
        case EnvError::Kind::EpisodeDone:
            return raise_error(
                "the episode is over (terminated or truncated): call reset() to start a new one", e.error,
                std::nullopt);
        default:
            return raise_env_error(e.error);
    }
}

// --- the plan of a spec ---------------------------------------------------------------------------------

PyObject* string_list(const std::vector<std::string>& items) {
    // PyList_SET_ITEM steals each string. If a string fails, the partly filled list is dropped;
    // its unset items are still null.
    PyObject* list = PyList_New(static_cast<Py_ssize_t>(items.size()));
    if (!list) return nullptr;
    for (std::size_t i = 0; i < items.size(); ++i) {
        PyObject* s = PyUnicode_FromStringAndSize(items[i].data(), static_cast<Py_ssize_t>(items[i].size()));
        if (!s) {
            Py_DECREF(list);
            return nullptr;
        }
        PyList_SET_ITEM(list, static_cast<Py_ssize_t>(i), s);
    }
    return list;
}

/// An indicator feature the library cannot build, raised with its facts (see py_errors.hpp), the
/// feature's key among them.
PyObject* raise_plan_error(const tolvane::gym::PlanError& e) {
    // The failing feature's key is passed on so the exception can name it.
    return tolvane::python::raise_registry_error(e.error, e.key);
}

/// The plan as a dict: keys, features (an indicator's with its warm-up, outputs, feed and input kind),
/// need, by, reads_book, reads_derivatives.
PyObject* plan_dict(const tolvane::gym::Plan& p) {
    PyObject* features = PyList_New(0);
    if (!features) return nullptr;
    for (const tolvane::gym::FeaturePlan& f : p.features) {
        PyObject* item = nullptr;
        // Indicator features carry key, kind, name, warmup, outputs, feed and input. Price and
        // microstructure features carry only key and kind.
        if (f.kind == tolvane::gym::Feature::Kind::Indicator) {
            PyObject* outputs = string_list(f.outputs);
            // s# takes key and name with their lengths, K takes the warm-up as unsigned long long,
            // and N hands the outputs list to the dict without adding a reference.
            item = outputs ? Py_BuildValue("{s:s#,s:s,s:s#,s:K,s:N,s:s,s:s}", "key", f.key.data(),
                                           static_cast<Py_ssize_t>(f.key.size()), "kind", "indicator", "name",
                                           f.name.data(), static_cast<Py_ssize_t>(f.name.size()), "warmup",
                                           static_cast<unsigned long long>(f.warmup), "outputs", outputs,
                                           "feed", tolvane::python::feed_word(f.input), "input",
                                           tolvane::python::input_word(f.input))
                           : nullptr;
        } else {
            const char* kind = f.kind == tolvane::gym::Feature::Kind::Price ? "price" : "microstructure";
            item = Py_BuildValue("{s:s#,s:s}", "key", f.key.data(), static_cast<Py_ssize_t>(f.key.size()),
                                 "kind", kind);
        }
        // PyList_Append adds its own reference, so item is released after appending in every case.
        if (!item || PyList_Append(features, item) != 0) {
            Py_XDECREF(item);
            Py_DECREF(features);
            return nullptr;
        }
        Py_DECREF(item);
    }
    PyObject* keys = string_list(p.keys);
    if (!keys) {
        Py_DECREF(features);
        return nullptr;
    }
    PyObject* by = nullptr;
    if (p.need_by) {
        // need_by is an index into features naming the feature with the largest warm-up; by is
        // None when it is absent.
        const std::string& key = p.features[*p.need_by].key;
        by = PyUnicode_FromStringAndSize(key.data(), static_cast<Py_ssize_t>(key.size()));
    } else {
        Py_INCREF(Py_None);
        by = Py_None;
    }
    // keys, features and by are handed over with N. The booleans use O, which adds a reference to
    // Py_True or Py_False.
    return Py_BuildValue("{s:N,s:N,s:K,s:N,s:O,s:O}", "keys", keys, "features", features, "need",
                         static_cast<unsigned long long>(p.need), "by", by, "reads_book",
                         p.reads_book ? Py_True : Py_False, "reads_derivatives",
                         p.reads_derivatives ? Py_True : Py_False);
}

/// plan(spec_json): what a spec makes, before any data (see `tolvane::gym::Plan`).
PyObject* plan(PyObject*, PyObject* arg) {
    Py_ssize_t size = 0;
    // The spec must be a str. PyUnicode_AsUTF8AndSize raises TypeError for anything else and
    // otherwise gives the UTF-8 bytes and their length.
    const char* text = PyUnicode_AsUTF8AndSize(arg, &size);
    if (!text) return nullptr;
    auto spec = tolvane::gym::read_env_spec(std::string_view(text, static_cast<std::size_t>(size)));
    if (!spec) return raise_env_error(spec.error());
    // plan_of builds each indicator once, so an unknown name or a bad parameter is raised here
    // with its feature key.
    auto made = tolvane::gym::plan_of(*spec);
    if (!made) return raise_plan_error(made.error());
    return plan_dict(*made);
}

// --- the Python object --------------------------------------------------------------------------------

struct VecCoreObject {
    // env owns the core. busy refuses overlapping calls. actions is a scratch vector sized
    // num_envs at construction for integer actions. plan holds a reference released in
    // vec_dealloc.
    PyObject_HEAD BatchEnv* env;
    std::atomic<bool> busy;
    Buffer* row;          // the observation buffer of `step_one`, bound by `bind_row` (nullptr: none)
    // Zero until bind_row runs; step_one tests the row first, so the zero is never compared.
    unsigned long owner;  // the thread that bound the row: the only one `step_one` serves
    std::vector<double>* actions;  // integer actions as reals, for the core
    PyObject* plan;                // the spec's plan, as a dict
};

/// Holds the object for one call; a second call while one runs (possible while the lock is released)
/// is refused.
class Busy {
  public:
    // A compare-and-swap from false to true, so of two overlapping calls only one proceeds and the
    // other gets RuntimeError. load, reset, step, bind_row and step_one each hold one for their
    // whole body.
    explicit Busy(VecCoreObject* self) : self_(self) {
        bool expected = false;
        ok_ = self_->busy.compare_exchange_strong(expected, true);
        if (!ok_) PyErr_SetString(PyExc_RuntimeError, "VecCore is already running a call");
    }
    // Only the holder that set the flag clears it, so a refused call leaves the running call's
    // flag in place.
    ~Busy() {
        if (ok_) self_->busy.store(false);
    }
    explicit operator bool() const { return ok_; }

  private:
    VecCoreObject* self_;
    bool ok_ = false;
};

PyObject* vec_new(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* names[] = {"spec_json", "num_envs", "cost", "auto_warmup", nullptr};
    const char* spec_text = nullptr;
    Py_ssize_t spec_size = 0;
    Py_ssize_t num_envs = 0;
    double cost = 0.0;
    int auto_warmup = 0;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s#n|dp:VecCore", const_cast<char**>(names), &spec_text,
                                     &spec_size, &num_envs, &cost, &auto_warmup))
        return nullptr;
    // Fewer than one slot is refused with the number given.
    if (num_envs < 1) {
        PyErr_Format(PyExc_ValueError, "num_envs must be at least 1, got %zd", num_envs);
        return nullptr;
    }
    // The negated test also refuses NaN, for which both comparisons are false. cost=-0.1 or inf
    // raises; 0.0 passes.
    if (!(std::isfinite(cost) && cost >= 0.0)) {
        PyObject* given = PyFloat_FromDouble(cost);
        if (given) PyErr_Format(PyExc_ValueError, "cost must be a finite number >= 0, got %R", given);
        Py_XDECREF(given);
        return nullptr;
    }
    auto spec = tolvane::gym::read_env_spec(std::string_view(spec_text, static_cast<std::size_t>(spec_size)));
    if (!spec) return raise_env_error(spec.error());
    // The spec is parsed and checked before the plan is made, so a bad spec raises its own kind of
    // error.
    if (auto err = tolvane::gym::check_spec(*spec)) return raise_env_error(*err);
    // The plan builds every indicator once: it proves the spec and tells its facts.
    auto made = tolvane::gym::plan_of(*spec);
    if (!made) return raise_plan_error(made.error());
    if (auto_warmup)
        spec->episode.warmup = static_cast<std::uint32_t>(std::min<std::uint64_t>(made->need, UINT32_MAX));
    // The plan dict is made once here; the plan getter returns this same object.
    PyObject* plan_obj = plan_dict(*made);
    if (!plan_obj) return nullptr;
    // The core and the action scratch stay in unique_ptrs until the object exists, so a failed
    // allocation frees them.
    auto env = std::make_unique<BatchEnv>(std::move(*spec), static_cast<std::size_t>(num_envs), cost);
    auto actions = std::make_unique<std::vector<double>>(static_cast<std::size_t>(num_envs));

    auto* self = reinterpret_cast<VecCoreObject*>(type->tp_alloc(type, 0));
    if (!self) {
        Py_DECREF(plan_obj);
        return nullptr;
    }
    self->plan = plan_obj;
    self->env = env.release();
    // tp_alloc returns zeroed memory with no constructors run, so the atomic is constructed in
    // place here.
    new (&self->busy) std::atomic<bool>(false);
    self->row = nullptr;
    self->owner = 0;
    self->actions = actions.release();
    return reinterpret_cast<PyObject*>(self);
}

void vec_dealloc(PyObject* obj) {
    auto* self = reinterpret_cast<VecCoreObject*>(obj);
    PyTypeObject* type = Py_TYPE(obj);
    delete self->env;
    // row is null when nothing was ever bound; deleting null does nothing.
    delete self->row;
    delete self->actions;
    Py_XDECREF(self->plan);
    type->tp_free(obj);
    Py_DECREF(type);
}

PyObject* vec_load(PyObject* obj, PyObject* args, PyObject* kwargs) {
    auto* self = reinterpret_cast<VecCoreObject*>(obj);
    static const char* names[] = {"ts", "open",   "high",   "low",    "close",  "volume", "funding",
                                  "oi", "bid_px", "bid_sz", "ask_px", "ask_sz", nullptr};
    PyObject* a[12] = {};
    // ts, open, high, low and close are required; the book and derivatives columns are optional.
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "OOOOO|OOOOOOO:load", const_cast<char**>(names), &a[0],
                                     &a[1], &a[2], &a[3], &a[4], &a[5], &a[6], &a[7], &a[8], &a[9], &a[10],
                                     &a[11]))
        return nullptr;
    // The flag is taken before the columns are read, so an overlapping call is refused before any
    // work is done.
    Busy busy(self);
    if (!busy) return nullptr;

    // The bar count is the length of ts.
    const std::optional<std::size_t> bars = tolvane::python::length_of(a[0], "ts");
    if (!bars) return nullptr;
    tolvane::python::BarColumnArgs read;
    // {0, 1, 2, 3, 4} marks ts through close as needed, each with the bar count's length.
    if (!read.read(a, *bars, {0, 1, 2, 3, 4})) return nullptr;
    const tolvane::gym::BarColumns& columns = read.columns();

    std::optional<EnvError> failed;
    // The lock is released for the load. The columns stay alive through read until the function
    // returns, and Busy keeps other calls out meanwhile.
    Py_BEGIN_ALLOW_THREADS;
    failed = self->env->load(columns);
    Py_END_ALLOW_THREADS;
    if (failed) return raise_env_error(*failed);
    Py_RETURN_NONE;
}

/// The observation buffer of `slots` rows as the core writes it (float32 or float64).
void bind_obs(const Buffer& obs, StepOut& out) {
    // The code letter f means float32, so the core writes through obs32; the other accepted code,
    // d, uses obs64.
    if (obs.code() == 'f')
        out.obs32 = obs.as<float>();
    else
        out.obs64 = obs.as<double>();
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
    BatchEnv& env = *self->env;
    const std::size_t n = env.slots();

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
        // Any conversion failure (negative, too large, not an integer) is replaced with one
        // ValueError stating the range.
        const unsigned long long s = PyLong_AsUnsignedLongLong(seed_obj);
        if (PyErr_Occurred()) {
            PyErr_Clear();
            PyErr_SetString(PyExc_ValueError, "seed must be an integer from 0 to 2**64 - 1");
            return nullptr;
        }
        seed = s;
    }
    // Without a loaded dataset, the no_data refusal is raised before any buffer is checked.
    if (!env.dataset()) return raise_env_error(EnvError::no_data());
    Buffer obs, info, mask;
    // obs must be writable float32 or float64 with slots × cols values, info float64 with slots ×
    // Info::kFields. Four slots of 10 columns need 40 obs values.
    if (!obs.take(obs_obj, "obs", "fd", n * env.cols(), true)) return nullptr;
    if (!info.take(info_obj, "info", "d", n * Info::kFields, true)) return nullptr;
    std::span<const std::uint8_t> which;
    // The mask is read-only booleans, one per slot. With no mask the span stays empty, which reset
    // receives as every slot.
    if (mask_obj != Py_None) {
        if (!mask.take(mask_obj, "mask", "?", n, false)) return nullptr;
        which = std::span<const std::uint8_t>(mask.as<std::uint8_t>(), n);
    }
    StepOut out;
    bind_obs(obs, out);
    out.info = info.as<double>();
    // reset runs with the lock held, and its refusal is raised without a slot.
    if (auto err = env.reset(which, start, seed, out)) return raise_env_error(err->error);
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
    BatchEnv& env = *self->env;
    const std::size_t n = env.slots();
    if (!env.dataset()) return raise_env_error(EnvError::no_data());

    Buffer actions, obs, rewards, terminated, truncated, info;
    // Actions may be int64, long or float64, one per slot. The other buffers are writable, with
    // obs and info sized as in reset.
    if (!actions.take(actions_obj, "actions", "qld", n, false)) return nullptr;
    if (!obs.take(obs_obj, "obs", "fd", n * env.cols(), true)) return nullptr;
    if (!rewards.take(rewards_obj, "rewards", "d", n, true)) return nullptr;
    if (!terminated.take(terminated_obj, "terminated", "?", n, true)) return nullptr;
    if (!truncated.take(truncated_obj, "truncated", "?", n, true)) return nullptr;
    if (!info.take(info_obj, "info", "d", n * Info::kFields, true)) return nullptr;

    std::span<const double> values;
    // Float actions are passed in place. Integer ones are converted into the object's scratch, so
    // int64 [1, -1, 0] becomes 1.0, -1.0, 0.0. The scratch was sized num_envs at construction,
    // which equals n, and Busy keeps two calls from sharing it.
    if (actions.code() == 'd') {
        values = std::span<const double>(actions.as<double>(), n);
    } else {
        std::vector<double>& scratch = *self->actions;
        const std::int64_t* ints = actions.as<std::int64_t>();
        for (std::size_t i = 0; i < n; ++i) scratch[i] = static_cast<double>(ints[i]);
        values = std::span<const double>(scratch.data(), n);
    }
    StepOut out;
    bind_obs(obs, out);
    out.reward = rewards.as<double>();
    out.terminated = terminated.as<bool>();
    out.truncated = truncated.as<bool>();
    out.info = info.as<double>();
    std::optional<SlotError> failed;
    Py_BEGIN_ALLOW_THREADS;
    // autoreset defaults to true. A refusal names its slot through raise_slot_error.
    failed = env.step(values, autoreset != 0, out);
    Py_END_ALLOW_THREADS;
    if (failed) return raise_slot_error(*failed);
    Py_RETURN_NONE;
}

/// Binds the buffer `step_one` writes slot 0's observation into (float32 or float64, one row).
PyObject* vec_bind_row(PyObject* obj, PyObject* row_obj) {
    auto* self = reinterpret_cast<VecCoreObject*>(obj);
    Busy busy(self);
    if (!busy) return nullptr;
    auto row = std::make_unique<Buffer>();
    // One row of cols values, float32 or float64, writable.
    if (!row->take(row_obj, "row", "fd", self->env->cols(), true)) return nullptr;
    // The new buffer replaces the old one only after it passes its check, so a bad row leaves the
    // earlier binding in place.
    delete self->row;
    self->row = row.release();
    // The binding thread becomes the only one step_one serves; a later bind_row from another
    // thread moves it there.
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
    PyObject* cost = nullptr;

    bool make() {
        // The keys are interned on first use and kept for the life of the process; later calls
        // only test bar.
        if (bar) return true;
        bar = PyUnicode_InternFromString("bar");
        equity = PyUnicode_InternFromString("equity");
        pos = PyUnicode_InternFromString("pos");
        sharpe = PyUnicode_InternFromString("sharpe");
        step = PyUnicode_InternFromString("step");
        cost = PyUnicode_InternFromString("cost");
        return bar && equity && pos && sharpe && step && cost;
    }
};
InfoKeys info_keys;

bool set_number(PyObject* dict, PyObject* key, double value) {
    PyObject* v = PyFloat_FromDouble(value);
    if (!v) return false;
    // PyDict_SetItem adds its own reference, so v is released here.
    const int rc = PyDict_SetItem(dict, key, v);
    Py_DECREF(v);
    return rc == 0;
}

/// The info record of slot `i` as a dict: bar, equity, pos, step, sharpe for the "sharpe" reward (the
/// keys and order of the command interface's info), and cost when the environment charges one.
PyObject* info_dict(const BatchEnv& env, std::size_t i) {
    if (!info_keys.make()) return nullptr;
    const Info v = env.info(i);
    PyObject* d = PyDict_New();
    if (!d) return nullptr;
    // sharpe is written only for the Sharpe reward, and cost only when the environment charges
    // more than zero. Keys are inserted in the order bar, equity, pos, sharpe, step, cost.
    const bool sharpe = env.spec().reward == tolvane::gym::Reward::Sharpe;
    if (!set_number(d, info_keys.bar, v.bar) || !set_number(d, info_keys.equity, v.equity) ||
        !set_number(d, info_keys.pos, v.pos) || (sharpe && !set_number(d, info_keys.sharpe, v.sharpe)) ||
        !set_number(d, info_keys.step, v.step) ||
        (env.cost() > 0.0 && !set_number(d, info_keys.cost, v.cost))) {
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
    // The row is checked first, so before any bind_row the message names bind_row rather than the
    // thread.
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
    // The action is parsed before Busy, so a non-number raises without touching the flag.
    if (action == -1.0 && PyErr_Occurred()) return nullptr;
    Busy busy(self);
    if (!busy) return nullptr;
    BatchEnv& env = *self->env;
    double reward = 0.0;
    bool terminated = false;
    bool truncated = false;
    StepOut out;
    // The outputs point at locals for slot 0. info is not bound here; it is read afterwards with
    // info_dict.
    bind_obs(*self->row, out);
    out.reward = &reward;
    out.terminated = &terminated;
    out.truncated = &truncated;
    // autoreset is false, so a step after the episode ended is refused through raise_one_error
    // rather than starting a new episode.
    if (auto err = env.step(std::span<const double>(&action, 1), false, out)) return raise_one_error(*err);
    PyObject* info = info_dict(env, 0);
    if (!info) return nullptr;
    // N hands the two booleans and the info dict to the tuple without adding a reference.
    return Py_BuildValue("(dNNN)", reward, PyBool_FromLong(terminated), PyBool_FromLong(truncated), info);
}

/// The info record of slot 0 as a dict (after a reset, say).
PyObject* vec_info_one(PyObject* obj, PyObject*) {
    auto* self = reinterpret_cast<VecCoreObject*>(obj);
    const BatchEnv& env = *self->env;
    // With no dataset, or with slot 0 inactive, the call is refused as not reset, in the
    // single-environment wording.
    if (!env.dataset() || !env.episode(0).active)
        return raise_one_error(SlotError{EnvError::not_reset(), std::nullopt});
    return info_dict(env, 0);
}

PyObject* vec_get_num_envs(PyObject* obj, void*) {
    return PyLong_FromSize_t(reinterpret_cast<VecCoreObject*>(obj)->env->slots());
}

PyObject* vec_get_observation_dim(PyObject* obj, void*) {
    return PyLong_FromSize_t(reinterpret_cast<VecCoreObject*>(obj)->env->cols());
}

PyObject* vec_get_num_bars(PyObject* obj, void*) {
    const BatchEnv& env = *reinterpret_cast<VecCoreObject*>(obj)->env;
    // Zero until load has given a dataset.
    return PyLong_FromSize_t(env.dataset() ? env.dataset()->bars : 0);
}

PyObject* vec_get_plan(PyObject* obj, void*) {
    PyObject* p = reinterpret_cast<VecCoreObject*>(obj)->plan;
    // Returns the same dict on every call, with a new reference.
    Py_INCREF(p);
    return p;
}

PyObject* vec_get_warmup(PyObject* obj, void*) {
    // The spec's episode warm-up, which auto_warmup set from the plan's need at construction.
    return PyLong_FromUnsignedLong(reinterpret_cast<VecCoreObject*>(obj)->env->spec().episode.warmup);
}

PyObject* vec_get_cost(PyObject* obj, void*) {
    return PyFloat_FromDouble(reinterpret_cast<VecCoreObject*>(obj)->env->cost());
}

PyObject* vec_get_feature_keys(PyObject* obj, void*) {
    return string_list(reinterpret_cast<VecCoreObject*>(obj)->env->keys());
}

PyMethodDef vec_methods[] = {
    {"load", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(vec_load)),
     METH_VARARGS | METH_KEYWORDS,
     "load(ts, open, high, low, close, volume=None, funding=None, oi=None, bid_px=None, bid_sz=None, "
     "ask_px=None, ask_sz=None)\n--\n\nLoad bars given as columns (ts int64, the rest float64; book columns "
     "of shape (bars, levels), a row's list ending at its first NaN; NaN volume, funding or oi = none). "
     "Every observation value equals what a JSON load of the same bars gives. Ends every episode."},
    {"reset", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(vec_reset)),
     METH_VARARGS | METH_KEYWORDS,
     "reset(obs, info, start='warmup', seed=None, mask=None)\n--\n\nStart an episode in every slot (or the "
     "slots where mask is true) at the warm-up bar, or at a bar drawn uniformly from the warm-up bar to the "
     "last bar that leaves room for max_steps (start='random', each slot its own stream, reproducible from "
     "seed). Writes each slot's first observation and info [bar, equity, pos, sharpe, step, cost]."},
    {"step", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(vec_step)),
     METH_VARARGS | METH_KEYWORDS,
     "step(actions, obs, rewards, terminated, truncated, info, autoreset=True)\n--\n\nStep every slot with "
     "its action and write the results, the trading cost charged on each reward and equity. With "
     "autoreset, a slot whose last step ended its episode starts the next one instead (its action is not "
     "read; reward 0, both flags false)."},
    {"bind_row", vec_bind_row, METH_O,
     "bind_row(row)\n--\n\nBind the one-row observation buffer (float32 or float64) that step_one writes."},
    {"step_one", vec_step_one, METH_O,
     "step_one(action)\n--\n\nStep slot 0 with a number; its observation goes to the bound row. Returns "
     "(reward, terminated, truncated, info). A step before a reset, after the episode ended or with an "
     "action the action space refuses raises TolvaneGymError and changes nothing; a step from another "
     "thread than the one that bound the row raises RuntimeError."},
    {"info_one", vec_info_one, METH_NOARGS, "info_one()\n--\n\nSlot 0's info record as a dict."},
    {nullptr, nullptr, 0, nullptr},
};

PyGetSetDef vec_getset[] = {
    {"num_envs", vec_get_num_envs, nullptr, "Number of episode slots.", nullptr},
    {"observation_dim", vec_get_observation_dim, nullptr, "Values per observation.", nullptr},
    {"num_bars", vec_get_num_bars, nullptr, "Bars of the loaded dataset (0 before a load).", nullptr},
    {"cost", vec_get_cost, nullptr, "The trading cost per unit of position change.", nullptr},
    {"plan", vec_get_plan, nullptr, "The spec's plan (a dict, as plan(spec_json) answers it).", nullptr},
    {"warmup", vec_get_warmup, nullptr, "The episode's warm-up bar (the plan's need with auto_warmup).",
     nullptr},
    {"feature_keys", vec_get_feature_keys, nullptr, "Column names of an observation, in order.", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyType_Slot vec_slots[] = {
    {Py_tp_new, reinterpret_cast<void*>(vec_new)},
    {Py_tp_dealloc, reinterpret_cast<void*>(vec_dealloc)},
    {Py_tp_methods, vec_methods},
    {Py_tp_getset, vec_getset},
    {Py_tp_doc,
     const_cast<char*>(
         "VecCore(spec_json, num_envs, cost=0.0, auto_warmup=False)\n--\n\nnum_envs episodes over "
         "one dataset, stepped together into caller-provided buffers. The spec's plan is made once "
         "(`plan`); with auto_warmup the episode's warm-up becomes the plan's need.")},
    {0, nullptr},
};

PyType_Spec vec_spec = {"tolvane_gym._tolvane_vec.VecCore", sizeof(VecCoreObject), 0, Py_TPFLAGS_DEFAULT,
                        vec_slots};

// --- indicator metadata -------------------------------------------------------------------------------

/// `indicator_info`, which this module answered before the indicator library had a module of its
/// own (`_tolvane_ta`), stays importable from here.
int add_indicator_info(PyObject* module) {
    // Imports the indicator module and republishes its indicator_info. PyModule_AddObject steals
    // info only on success, hence the decref on failure.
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

PyMethodDef module_methods[] = {
    {"plan", plan, METH_O,
     "plan(spec_json)\n--\n\nWhat a spec makes, before any data: its observation keys, each feature (an "
     "indicator's warm-up, output fields, feed and input kind), the largest warm-up ('need') and the key "
     "needing it ('by'), and whether the observation reads the order book or funding and open interest. "
     "Each indicator is built once and dropped. An indicator the library cannot build raises "
     "TolvaneGymError with the attributes feature, name, unknown, parameter (from 1, or None) and reason."},
    {nullptr, nullptr, 0, nullptr},
};

// Runs during multi-phase initialisation. It adds the VecCore heap type, the INFO_FIELDS constant
// and indicator_info, and returns -1 with an exception set on any failure.
int module_exec(PyObject* module) {
    PyObject* type = PyType_FromModuleAndSpec(module, &vec_spec, nullptr);
    if (!type) return -1;
    if (PyModule_AddObject(module, "VecCore", type) != 0) {
        Py_DECREF(type);
        return -1;
    }
    // INFO_FIELDS gives Python callers the width of each slot's info row, the size used for the
    // info buffers of reset and step.
    if (PyModule_AddIntConstant(module, "INFO_FIELDS", static_cast<long>(Info::kFields)) != 0) return -1;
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
    module_methods,
    module_slots,
    nullptr,
    nullptr,
    nullptr,
};

}  // namespace

PyMODINIT_FUNC PyInit__tolvane_vec(void) {
    // Multi-phase initialisation: PyModuleDef_Init returns the definition, and Python then runs
    // module_exec through the Py_mod_exec slot.
    return PyModuleDef_Init(&module_def);
}
