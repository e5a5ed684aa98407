// The indicator functions of `tolvane_gym.ta` (`compute` and `StreamIndicator`), and the two helpers
// the indicator module's metadata shares with them.
#pragma once

#include <Python.h>

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "indicator.hpp"

namespace tolvane::python {

/// Adds `compute` and the `StreamIndicator` type to `module`; -1 with an exception set on failure.
int add_ta(PyObject* module);

/// The handle the registry builds, or null with the registry's refusal raised as the package's
/// error ("unknown indicator: X", or "X: <message>", its facts as attributes: see py_errors.hpp).
std::unique_ptr<IndicatorHandle> build(std::string_view name, std::span<const double> params);

/// Appends the numbers of the sequence `obj` to `out`; false with an exception set otherwise.
bool read_params(PyObject* obj, std::vector<double>& out);

}  // namespace tolvane::python
