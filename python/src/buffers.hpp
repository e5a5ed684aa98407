// What the native modules read from NumPy arrays (anything with the buffer protocol): one buffer of
// one element type, and the bar columns of a call. Both modules read bars through this one reader, so
// a column is checked, and named in an error, the same way wherever it is passed.
#pragma once

#include <Python.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "bar_columns.hpp"

namespace tolvane::python {

/// A C-contiguous buffer of one element type, released with the object.
class Buffer {
  public:
    Buffer() = default;
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    ~Buffer() {
        if (held_) PyBuffer_Release(&view_);
    }

    /// Takes `obj`'s buffer, C-contiguous, with one of the struct codes in `formats` and `count`
    /// elements in all; a TypeError or ValueError naming `name` otherwise.
    bool take(PyObject* obj, const char* name, std::string_view formats, std::size_t count,
              bool writable = false) {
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

    /// As `take`, where None (or no argument) leaves the buffer absent.
    bool take_optional(PyObject* obj, const char* name, std::string_view formats, std::size_t count,
                       bool writable = false) {
        if (obj == nullptr || obj == Py_None) return true;
        return take(obj, name, formats, count, writable);
    }

    bool present() const { return held_; }
    char code() const { return code_; }
    void* data() const { return view_.buf; }
    template <typename T>
    T* as() const {
        return static_cast<T*>(view_.buf);
    }
    /// The elements, or nothing when absent.
    template <typename T>
    std::span<const T> values() const {
        if (!held_) return {};
        return {static_cast<const T*>(view_.buf), static_cast<std::size_t>(view_.len / view_.itemsize)};
    }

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

/// The elements of `obj`'s buffer in all, or nothing with a TypeError naming `name`.
inline std::optional<std::size_t> length_of(PyObject* obj, const char* name) {
    Py_buffer probe{};
    if (PyObject_GetBuffer(obj, &probe, PyBUF_ND) != 0) {
        PyErr_Clear();
        PyErr_Format(PyExc_TypeError, "%s must be a C-contiguous array, not %.200s", name,
                     Py_TYPE(obj)->tp_name);
        return std::nullopt;
    }
    const auto n = static_cast<std::size_t>(probe.len / (probe.itemsize ? probe.itemsize : 1));
    PyBuffer_Release(&probe);
    return n;
}

/// The bar columns of a call, each held while the object lives: ts (int64), open, high, low, close,
/// volume, funding and oi (float64, one value per bar) and the four book lists bid_px, bid_sz, ask_px,
/// ask_sz (float64, bars x levels, all of one width).
class BarColumnArgs {
  public:
    static constexpr const char* kNames[12] = {"ts",      "open", "high",   "low",    "close",  "volume",
                                               "funding", "oi",   "bid_px", "bid_sz", "ask_px", "ask_sz"};

    /// Reads `objs` (in the order of kNames; null or None is an absent column) for `bars` bars.
    /// `required` columns must be present; every other one may be absent.
    bool read(PyObject* const (&objs)[12], std::size_t bars, std::initializer_list<std::size_t> required) {
        for (std::size_t i : required) {
            if (objs[i] == nullptr || objs[i] == Py_None) {
                PyErr_Format(PyExc_ValueError, "the column %s is needed", kNames[i]);
                return false;
            }
        }
        if (!buffers_[0].take_optional(objs[0], "ts", "ql", bars)) return false;
        for (std::size_t i = 1; i < 8; ++i)
            if (!buffers_[i].take_optional(objs[i], kNames[i], "d", bars)) return false;
        std::optional<std::size_t> levels;
        for (std::size_t i = 8; i < 12; ++i) {
            PyObject* o = objs[i];
            if (o == nullptr || o == Py_None) continue;
            Py_buffer shape{};
            if (PyObject_GetBuffer(o, &shape, PyBUF_ND) != 0) {
                PyErr_Clear();
                PyErr_Format(PyExc_TypeError, "%s must be a C-contiguous array, not %.200s", kNames[i],
                             Py_TYPE(o)->tp_name);
                return false;
            }
            const bool two_d = shape.ndim == 2 && static_cast<std::size_t>(shape.shape[0]) == bars;
            const std::size_t width = two_d ? static_cast<std::size_t>(shape.shape[1]) : 0;
            PyBuffer_Release(&shape);
            if (!two_d) {
                PyErr_Format(PyExc_ValueError, "%s must have shape (bars, levels) = (%zu, levels)", kNames[i],
                             bars);
                return false;
            }
            if (levels && *levels != width) {
                PyErr_Format(PyExc_ValueError, "%s has %zu levels where the other book columns have %zu",
                             kNames[i], width, *levels);
                return false;
            }
            levels = width;
            if (!buffers_[i].take(o, kNames[i], "d", bars * width)) return false;
        }
        columns_.ts = buffers_[0].values<std::int64_t>();
        std::span<const double>* prices[] = {&columns_.open,   &columns_.high,   &columns_.low,
                                             &columns_.close,  &columns_.volume, &columns_.funding,
                                             &columns_.oi,     &columns_.bid_px, &columns_.bid_sz,
                                             &columns_.ask_px, &columns_.ask_sz};
        for (std::size_t i = 1; i < 12; ++i) *prices[i - 1] = buffers_[i].values<double>();
        columns_.levels = levels.value_or(0);
        return true;
    }

    const BarColumns& columns() const { return columns_; }

  private:
    Buffer buffers_[12];
    BarColumns columns_;
};

}  // namespace tolvane::python
