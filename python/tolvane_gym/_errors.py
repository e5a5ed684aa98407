"""The package's exception type (pure Python, importable without NumPy or Gymnasium)."""

from __future__ import annotations


class TolvaneGymError(ValueError):
    """A failure reported by the environment, carrying the environment's own text.

    It subclasses ``ValueError`` because every failure of the environment is a bad value:
    a spec it refuses, a command it cannot read, bars it cannot load, an action outside its
    space, or a step after the episode ended. ``str(err)`` is exactly the environment's
    message, for example ``"no data loaded"`` or ``"bad action: discrete action 3 not in 0..3"``.
    """
