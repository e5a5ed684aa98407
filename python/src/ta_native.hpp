// The indicator functions of `tolvane_gym.ta`, added to the batched module.
#pragma once

#include <Python.h>

namespace tolvane::python {

/// Adds `compute` and the `StreamIndicator` type to `module`; -1 with an exception set on failure.
int add_ta(PyObject* module);

}  // namespace tolvane::python
