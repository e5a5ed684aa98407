"""The package's exception types (pure Python, importable without NumPy or Gymnasium)."""

from __future__ import annotations

from typing import Optional


class TolvaneGymError(ValueError):
    """A failure reported by the environment, carrying the environment's own text.

    It subclasses ``ValueError`` because every failure of the environment is a bad value:
    a spec it refuses, a command it cannot read, bars it cannot load, an action outside its
    space, or a step after the episode ended. ``str(err)`` is exactly the environment's
    message, for example ``"no data loaded"`` or ``"bad action: discrete action 3 not in 0..3"``.
    """


class DataError(TolvaneGymError):
    """The bars are not a dataset an environment can trade over (a ``ValueError``). ``row`` is the
    first offending row and ``column`` the column at fault, where the fault has one (else None)."""

    def __init__(self, message: str, *, row: Optional[int] = None, column: Optional[str] = None) -> None:
        super().__init__(message)
        self.row = row
        self.column = column
