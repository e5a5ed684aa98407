// The package's exception as the native modules raise it: `tolvane_gym.TolvaneGymError` (a
// ValueError) carrying the facts of a refusal as attributes, so that no caller reads them out of the
// message.
#pragma once

#include <Python.h>

#include <optional>
#include <string>
#include <string_view>

#include "registry.hpp"

namespace tolvane::python {

/// tolvane_gym.TolvaneGymError (borrowed), imported on first use; ValueError if it cannot be.
inline PyObject* package_error() {
    static PyObject* cls = nullptr;
    if (cls == nullptr) {
        PyObject* errors = PyImport_ImportModule("tolvane_gym._errors");
        if (errors != nullptr) {
            cls = PyObject_GetAttrString(errors, "TolvaneGymError");
            Py_DECREF(errors);
        }
        if (cls == nullptr) {
            PyErr_Clear();
            return PyExc_ValueError;
        }
    }
    return cls;
}

/// Sets `obj.name = value`, stealing `value`; false (with an exception set) on failure.
inline bool set_attr(PyObject* obj, const char* name, PyObject* value) {
    if (value == nullptr) return false;
    const int rc = PyObject_SetAttrString(obj, name, value);
    Py_DECREF(value);
    return rc == 0;
}

/// A new str of `text`, or None when absent.
inline PyObject* text_or_none(std::optional<std::string_view> text) {
    if (!text) Py_RETURN_NONE;
    return PyUnicode_FromStringAndSize(text->data(), static_cast<Py_ssize_t>(text->size()));
}

/// A new instance of the package's error with message `message`, or null with an exception set.
inline PyObject* new_error(const std::string& message) {
    return PyObject_CallFunction(package_error(), "s#", message.data(),
                                 static_cast<Py_ssize_t>(message.size()));
}

/// Raises `exc` (a new reference, consumed) as the package's error; always null.
inline PyObject* raise(PyObject* exc) {
    PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(exc)), exc);
    Py_DECREF(exc);
    return nullptr;
}

/// Raises the registry's refusal of an indicator ("unknown indicator: X" or "X: <message>") with the
/// attributes `kind` ("indicator"), `feature` (the key it was asked for, or None), `name`, `unknown`
/// (the library has no indicator of that name), `parameter` (the parameter at fault counted from 1,
/// or None when the indicator's own rules refused the set) and `reason` (what is wrong with that
/// parameter, or the indicator's own refusal). Always null.
inline PyObject* raise_registry_error(const RegistryError& e, std::optional<std::string_view> feature) {
    const bool unknown = e.kind == RegistryError::Kind::UnknownIndicator;
    PyObject* exc = new_error(unknown ? "unknown indicator: " + e.name : e.name + ": " + e.message);
    if (exc == nullptr) return nullptr;
    PyObject* parameter = nullptr;
    if (e.parameter) {
        parameter = PyLong_FromSize_t(*e.parameter + 1);
    } else {
        Py_INCREF(Py_None);
        parameter = Py_None;
    }
    const std::string& reason = e.parameter ? e.reason : e.message;
    if (!set_attr(exc, "kind", PyUnicode_FromString("indicator")) ||
        !set_attr(exc, "feature", text_or_none(feature)) || !set_attr(exc, "name", text_or_none(e.name)) ||
        !set_attr(exc, "unknown", PyBool_FromLong(unknown)) || !set_attr(exc, "parameter", parameter) ||
        !set_attr(exc, "reason", text_or_none(reason))) {
        Py_DECREF(exc);
        return nullptr;
    }
    return raise(exc);
}

}  // namespace tolvane::python
