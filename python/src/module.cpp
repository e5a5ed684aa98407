#define PY_SSIZE_T_CLEAN
#include <Python.h>
static PyModuleDef module_def = {PyModuleDef_HEAD_INIT, "_tolvane_gym", nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr};
PyMODINIT_FUNC PyInit__tolvane_gym() { return PyModuleDef_Init(&module_def); }
