// The extension module `_tolvane_gym`: the RawEnv handle, `version()` and `__version__`.
//
// The binding adds no behaviour of its own: it converts strings, calls the environment core, turns a
// construction failure into ValueError, and keeps a handle to its creating thread and to one
// command at a time.
#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "env.hpp"

namespace {

using tolvane::gym::Environment;

// The type's dotted name as it appears in the two cross-thread refusal messages below.
constexpr const char* kTypePath = "_tolvane_gym::RawEnv";

// Per-module storage, sized by module_def, holding strong references that module_exec creates,
// module_traverse reports to the collector and module_clear drops.
struct ModuleState {
    PyObject* raw_env_type;
    PyObject* internal_error;  // BaseException subclass for refused cross-thread use
};

ModuleState* module_state(PyObject* module) {
    return static_cast<ModuleState*>(PyModule_GetState(module));
}

// One RawEnv instance: it owns `env` until dealloc, records the creating thread in `thread_id`,
// and uses `borrowed` to keep one command at a time. The atomic is built with placement new and
// destroyed by hand because tp_alloc only zeroes raw memory.
struct RawEnvObject {
    PyObject_HEAD Environment* env;
    unsigned long thread_id;
    std::atomic<bool> borrowed;
};

// --- helpers ----------------------------------------------------------------------------------------

/// The UTF-8 text of `arg`, which must be a str; otherwise a TypeError naming the argument.
bool utf8_of(PyObject* arg, const char* name, std::string_view& out) {
    if (!PyUnicode_Check(arg)) {
        PyErr_Format(PyExc_TypeError, "argument '%s': '%.200s' object cannot be converted to 'str'", name,
                     Py_TYPE(arg)->tp_name);
        return false;
    }
    Py_ssize_t size = 0;
    // The returned UTF-8 is cached on the str itself, so the view stays valid while `arg` lives. A
    // str with lone surrogates fails here with the codec error already set.
    const char* data = PyUnicode_AsUTF8AndSize(arg, &size);
    if (!data) return false;
    out = std::string_view(data, static_cast<std::size_t>(size));
    return true;
}

/// A new str from UTF-8 text; plain ASCII (every response but some error texts) is copied directly.
PyObject* str_of(std::string_view text) {
    bool ascii = true;
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    }
    // Non-ASCII bytes go through strict decoding, so invalid UTF-8 raises UnicodeDecodeError
    // instead of producing a str.
    if (!ascii) return PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "strict");
    // A maxchar of 127 makes a compact ASCII str stored one byte per character, so a byte copy
    // fills it exactly. For example, "{}" copies 2 bytes.
    PyObject* s = PyUnicode_New(static_cast<Py_ssize_t>(text.size()), 127);
    if (!s) return nullptr;
    std::memcpy(PyUnicode_DATA(s), text.data(), text.size());
    return s;
}

/// Finds the single argument `name`, given positionally or by keyword.
bool one_argument(PyObject* const* args, Py_ssize_t nargs, PyObject* kwnames, const char* func,
                  const char* name, PyObject** out) {
    Py_ssize_t nkw = kwnames ? PyTuple_GET_SIZE(kwnames) : 0;
    if (nargs == 1 && nkw == 0) {
        *out = args[0];
        return true;
    }
    // Mixed or repeated arguments land here; for example, command("a", cmd_json="b") counts 2.
    if (nargs + nkw != 1) {
        PyErr_Format(PyExc_TypeError, "%s() takes exactly 1 argument (%zd given)", func, nargs + nkw);
        return false;
    }
    // Only one keyword and no positionals remain, and vectorcall places keyword values after
    // positional ones, so the value sits at args[0].
    PyObject* key = PyTuple_GET_ITEM(kwnames, 0);
    if (PyUnicode_CompareWithASCIIString(key, name) != 0) {
        PyErr_Format(PyExc_TypeError, "%s() got an unexpected keyword argument '%U'", func, key);
        return false;
    }
    *out = args[0];
    return true;
}

// --- RawEnv -----------------------------------------------------------------------------------------

PyObject* raw_env_new(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    static const char* keywords[] = {"spec_json", nullptr};
    PyObject* spec_obj = nullptr;
    if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O:RawEnv", const_cast<char**>(keywords), &spec_obj))
        return nullptr;
    std::string_view spec;
    if (!utf8_of(spec_obj, "spec_json", spec)) return nullptr;

    auto created = tolvane::gym::create_environment(spec);
    // The message is decoded with "replace" so that a malformed byte still yields a ValueError
    // rather than a decode error. If decoding itself fails, its exception stays set.
    if (!created) {
        std::string message = created.error().message();
        PyObject* text =
            PyUnicode_DecodeUTF8(message.data(), static_cast<Py_ssize_t>(message.size()), "replace");
        if (text) {
            PyErr_SetObject(PyExc_ValueError, text);
            Py_DECREF(text);
        }
        return nullptr;
    }
    // If allocation fails, `created` still owns the environment and destroys it on return.
    auto* self = reinterpret_cast<RawEnvObject*>(type->tp_alloc(type, 0));
    if (!self) return nullptr;
    self->env = created->release();
    self->thread_id = PyThread_get_thread_ident();
    // Matches the explicit destructor call in raw_env_dealloc.
    new (&self->borrowed) std::atomic<bool>(false);
    return reinterpret_cast<PyObject*>(self);
}

void raw_env_dealloc(PyObject* obj) {
    auto* self = reinterpret_cast<RawEnvObject*>(obj);
    PyTypeObject* type = Py_TYPE(obj);
    if (self->env) {
        // The environment is deleted only on the creating thread; elsewhere it is left allocated
        // and an unraisable RuntimeError is reported.
        if (self->thread_id == PyThread_get_thread_ident()) {
            delete self->env;
        } else {
            // The environment belongs to another thread: abandon it rather than free it here.
            PyObject *type_, *value, *tb;
            // PyErr_WriteUnraisable consumes the current exception, so any exception already in
            // flight is saved and restored around it.
            PyErr_Fetch(&type_, &value, &tb);
            std::string message =
                std::string(kTypePath) + " is unsendable, but is being dropped on another thread";
            PyErr_SetString(PyExc_RuntimeError, message.c_str());
            PyErr_WriteUnraisable(nullptr);
            PyErr_Restore(type_, value, tb);
        }
        self->env = nullptr;
    }
    self->borrowed.~atomic();
    // The free slot is read through PyType_GetSlot because this is a heap type.
    freefunc tp_free = reinterpret_cast<freefunc>(PyType_GetSlot(type, Py_tp_free));
    tp_free(obj);
    // Instances of a heap type hold a reference to their type, released only after the memory is
    // freed.
    Py_DECREF(type);
}

PyObject* raw_env_command(PyObject* obj, PyTypeObject* defining_class, PyObject* const* args,
                          Py_ssize_t nargs, PyObject* kwnames) {
    auto* self = reinterpret_cast<RawEnvObject*>(obj);
    PyObject* arg = nullptr;
    if (!one_argument(args, nargs, kwnames, "command", "cmd_json", &arg)) return nullptr;
    std::string_view text;
    if (!utf8_of(arg, "cmd_json", text)) return nullptr;

    // The check runs before the borrow flag is touched. The error is a BaseException subclass, so
    // `except Exception` does not swallow it.
    if (self->thread_id != PyThread_get_thread_ident()) {
        ModuleState* st = static_cast<ModuleState*>(PyType_GetModuleState(defining_class));
        std::string message = std::string(kTypePath) + " is unsendable, but sent to another thread";
        PyErr_SetString(st->internal_error, message.c_str());
        return nullptr;
    }
    bool expected = false;
    // A second command entering while one is still running, such as a re-entrant call on the same
    // thread, finds the flag already true and is refused.
    if (!self->borrowed.compare_exchange_strong(expected, true)) {
        PyErr_SetString(PyExc_RuntimeError, "Already borrowed");
        return nullptr;
    }
    std::string_view response = tolvane::gym::handle_command(*self->env, text);
    // The response is copied into a str before the flag is cleared, so no other command runs on
    // the environment while the view is read. The flag is cleared even when the copy fails and
    // `result` is null.
    PyObject* result = str_of(response);
    self->borrowed.store(false);
    return result;
}

// METH_METHOD supplies `defining_class`, which locates the module state. The double cast passes
// the four-argument signature through PyCFunction.
PyMethodDef raw_env_methods[] = {
    {"command", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(raw_env_command)),
     METH_METHOD | METH_FASTCALL | METH_KEYWORDS,
     "command($self, cmd_json)\n--\n\nApply a command JSON and return the response JSON string."},
    {nullptr, nullptr, 0, nullptr},
};

PyType_Slot raw_env_slots[] = {
    {Py_tp_doc,
     const_cast<char*>("RawEnv(spec_json)\n--\n\n"
                       "A raw environment handle: create from a spec JSON, then drive it with command\n"
                       "JSONs (`load`, `reset`, `step`, `spec`, `version`).")},
    {Py_tp_new, reinterpret_cast<void*>(raw_env_new)},
    {Py_tp_dealloc, reinterpret_cast<void*>(raw_env_dealloc)},
    {Py_tp_methods, raw_env_methods},
    {0, nullptr},
};

#ifdef Py_TPFLAGS_IMMUTABLETYPE
constexpr unsigned kTypeFlags = Py_TPFLAGS_DEFAULT | Py_TPFLAGS_IMMUTABLETYPE;
#else
constexpr unsigned kTypeFlags = Py_TPFLAGS_DEFAULT;
#endif

PyType_Spec raw_env_spec = {
    "tolvane_gym._tolvane_gym.RawEnv", sizeof(RawEnvObject), 0, kTypeFlags, raw_env_slots,
};

// --- module -----------------------------------------------------------------------------------------

PyObject* module_version(PyObject*, PyObject*) {
    return PyUnicode_FromStringAndSize(tolvane::gym::kVersion.data(),
                                       static_cast<Py_ssize_t>(tolvane::gym::kVersion.size()));
}

PyMethodDef module_methods[] = {
    {"version", module_version, METH_NOARGS, "version()\n--\n\nThe tolvane-gym-core version."},
    {nullptr, nullptr, 0, nullptr},
};

// PyModule_AddObject steals a reference only on success, so the type is increfed first to leave
// ModuleState its own reference, and decrefed again if adding fails.
int module_exec(PyObject* module) {
    ModuleState* st = module_state(module);
    st->internal_error = PyErr_NewException("_tolvane_gym.PanicException", PyExc_BaseException, nullptr);
    if (!st->internal_error) return -1;
    // Binding the type to the module lets PyType_GetModuleState find the exception in
    // raw_env_command.
    st->raw_env_type = PyType_FromModuleAndSpec(module, &raw_env_spec, nullptr);
    if (!st->raw_env_type) return -1;
    Py_INCREF(st->raw_env_type);
    if (PyModule_AddObject(module, "RawEnv", st->raw_env_type) < 0) {
        Py_DECREF(st->raw_env_type);
        return -1;
    }
    PyObject* version = PyUnicode_FromStringAndSize(tolvane::gym::kVersion.data(),
                                                    static_cast<Py_ssize_t>(tolvane::gym::kVersion.size()));
    if (!version) return -1;
    if (PyModule_AddObject(module, "__version__", version) < 0) {
        Py_DECREF(version);
        return -1;
    }
    return 0;
}

int module_traverse(PyObject* module, visitproc visit, void* arg) {
    ModuleState* st = module_state(module);
    Py_VISIT(st->raw_env_type);
    Py_VISIT(st->internal_error);
    return 0;
}

int module_clear(PyObject* module) {
    ModuleState* st = module_state(module);
    Py_CLEAR(st->raw_env_type);
    Py_CLEAR(st->internal_error);
    return 0;
}

// Frees the state through the same path as module_clear, so the two references are dropped either
// way.
void module_free(void* module) {
    module_clear(static_cast<PyObject*>(module));
}

PyModuleDef_Slot module_slots[] = {
    {Py_mod_exec, reinterpret_cast<void*>(module_exec)},
    {0, nullptr},
};

PyModuleDef module_def = {
    PyModuleDef_HEAD_INIT, "_tolvane_gym", "The native extension module (`tolvane_gym._tolvane_gym`).",
    sizeof(ModuleState),   module_methods, module_slots,
    module_traverse,       module_clear,   module_free,
};

}  // namespace

// Multi-phase initialisation: the definition is returned here and module_exec runs afterwards on
// the new module.
PyMODINIT_FUNC PyInit__tolvane_gym() {
    return PyModuleDef_Init(&module_def);
}
