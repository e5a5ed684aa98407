// The extension module `_tolvane_ta`: the indicator library for Python, on the library alone.
//
// It lists the registry's rows (`indicator_rows`, `FAMILIES`), answers the metadata of one key
// (`indicator_info`) and runs indicators over arrays or one step at a time (`compute`,
// `StreamIndicator`, in ta_native.cpp). Everything it says about an indicator is read off its row
// or the handle the registry builds: `tolvane_gym.ta`, the argument checks and the reference page
// hold no list of their own.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "indicator.hpp"
#include "registry.hpp"
#include "registry_table.hpp"
#include "ta_native.hpp"
#include "words.hpp"

namespace {

using tolvane::InputKind;
using tolvane::RegistryRow;
using tolvane::python::feed_word;
using tolvane::python::input_word;

const char* kind_word(tolvane::Param k) {
    switch (k) {
        case tolvane::Param::Count:
            return "count";
        case tolvane::Param::Real:
            return "real";
        case tolvane::Param::I32:
            return "i32";
        case tolvane::Param::U32:
            return "u32";
    }
    return "count";
}

/// A tuple of the strings in `words`.
PyObject* string_tuple(std::span<const char* const> words) {
    PyObject* t = PyTuple_New(static_cast<Py_ssize_t>(words.size()));
    if (!t) return nullptr;
    for (std::size_t i = 0; i < words.size(); ++i) {
        PyObject* s = PyUnicode_FromString(words[i]);
        if (!s) {
            Py_DECREF(t);
            return nullptr;
        }
        PyTuple_SET_ITEM(t, static_cast<Py_ssize_t>(i), s);
    }
    return t;
}

PyObject* float_tuple(std::span<const double> values) {
    PyObject* t = PyTuple_New(static_cast<Py_ssize_t>(values.size()));
    if (!t) return nullptr;
    for (std::size_t i = 0; i < values.size(); ++i) {
        PyObject* v = PyFloat_FromDouble(values[i]);
        if (!v) {
            Py_DECREF(t);
            return nullptr;
        }
        PyTuple_SET_ITEM(t, static_cast<Py_ssize_t>(i), v);
    }
    return t;
}

/// The metadata of a built handle: its warm-up, output names, feed and input kind.
PyObject* info_of(const tolvane::IndicatorHandle& handle) {
    const tolvane::IndicatorBatch& batch = tolvane::batch_of(handle);
    return Py_BuildValue("{s:K,s:N,s:s,s:s}", "warmup",
                         static_cast<unsigned long long>(handle.warmup_period()), "outputs",
                         string_tuple(batch.output_names()), "feed", feed_word(batch.input_kind()), "input",
                         input_word(batch.input_kind()));
}

PyObject* indicator_info(PyObject*, PyObject* args, PyObject* kwargs) {
    static const char* names[] = {"name", "params", nullptr};
    const char* name = nullptr;
    Py_ssize_t name_size = 0;
    PyObject* params_obj = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "s#O:indicator_info", const_cast<char**>(names), &name,
                                     &name_size, &params_obj))
        return nullptr;
    std::vector<double> params;
    if (!tolvane::python::read_params(params_obj, params)) return nullptr;
    auto handle = tolvane::python::build(std::string_view(name, static_cast<std::size_t>(name_size)), params);
    if (!handle) return nullptr;
    return info_of(*handle);
}

/// One row of the listing. An alias answers its canonical row's facts under its own name.
PyObject* row_entry(const RegistryRow& row) {
    const RegistryRow& r = tolvane::canonical(row);
    std::vector<const char*> kinds;
    for (tolvane::Param k : r.kinds()) kinds.push_back(kind_word(k));
    // The warm-up at the example, from the handle the example builds (which every row's test checks).
    auto handle = tolvane::python::build(row.name, r.example_params());
    if (!handle) return nullptr;
    return Py_BuildValue("{s:s#,s:s#,s:s,s:s,s:N,s:N,s:N,s:K,s:z#}", "name", row.name.data(),
                         static_cast<Py_ssize_t>(row.name.size()), "family", r.family.data(),
                         static_cast<Py_ssize_t>(r.family.size()), "input", input_word(r.input), "feed",
                         feed_word(r.input), "params", string_tuple(kinds), "example",
                         float_tuple(r.example_params()), "outputs", string_tuple(r.outputs), "warmup",
                         static_cast<unsigned long long>(handle->warmup_period()), "alias_of",
                         row.alias_of.empty() ? nullptr : row.alias_of.data(),
                         static_cast<Py_ssize_t>(row.alias_of.size()));
}

PyObject* indicator_rows(PyObject*, PyObject*) {
    const auto rows = tolvane::all_rows();
    PyObject* list = PyList_New(static_cast<Py_ssize_t>(rows.size()));
    if (!list) return nullptr;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        PyObject* item = row_entry(*rows[i]);
        if (!item) {
            Py_DECREF(list);
            return nullptr;
        }
        PyList_SET_ITEM(list, static_cast<Py_ssize_t>(i), item);
    }
    return list;
}

/// ((name, title), ...) of every family, in the registry's order.
PyObject* families() {
    const std::span<const tolvane::Family> all(tolvane::kFamilies);
    PyObject* t = PyTuple_New(static_cast<Py_ssize_t>(all.size()));
    if (!t) return nullptr;
    for (std::size_t i = 0; i < all.size(); ++i) {
        PyObject* pair =
            Py_BuildValue("(s#s#)", all[i].name.data(), static_cast<Py_ssize_t>(all[i].name.size()),
                          all[i].title.data(), static_cast<Py_ssize_t>(all[i].title.size()));
        if (!pair) {
            Py_DECREF(t);
            return nullptr;
        }
        PyTuple_SET_ITEM(t, static_cast<Py_ssize_t>(i), pair);
    }
    return t;
}

PyMethodDef module_methods[] = {
    {"indicator_rows", indicator_rows, METH_NOARGS,
     "indicator_rows()\n--\n\nEvery indicator name of the library, families in order and then the aliases: a "
     "dict per name with its family, the input its update reads, the feed an environment gives it, its "
     "parameter kinds, its example parameters, its output fields (empty for a single output), its warm-up "
     "at the example and the name it is an alias of (or None)."},
    {"indicator_info", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(indicator_info)),
     METH_VARARGS | METH_KEYWORDS,
     "indicator_info(name, params)\n--\n\nFor an indicator name and parameters: a dict with its warm-up, "
     "its output field names (empty for a single output), the feed it reads and its input kind. ValueError "
     "when the library cannot build it."},
    {nullptr, nullptr, 0, nullptr},
};

int module_exec(PyObject* module) {
    PyObject* all = families();
    if (!all || PyModule_AddObject(module, "FAMILIES", all) != 0) {
        Py_XDECREF(all);
        return -1;
    }
    return tolvane::python::add_ta(module);
}

PyModuleDef_Slot module_slots[] = {
    {Py_mod_exec, reinterpret_cast<void*>(module_exec)},
    {0, nullptr},
};

PyModuleDef module_def = {
    PyModuleDef_HEAD_INIT,
    "_tolvane_ta",
    "The indicator library for Python: its rows, an indicator's metadata, and indicators over arrays or one "
    "step at a time (`tolvane_gym._tolvane_ta`).",
    0,
    module_methods,
    module_slots,
    nullptr,
    nullptr,
    nullptr,
};

}  // namespace

PyMODINIT_FUNC PyInit__tolvane_ta(void) {
    return PyModuleDef_Init(&module_def);
}
