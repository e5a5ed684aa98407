"""tolvane-gym: a trading environment for reinforcement-learning agents.

The native core lives in extension modules: ``tolvane_gym._tolvane_gym`` (``RawEnv``, the JSON
command interface, and the version), ``tolvane_gym._tolvane_vec`` (``VecCore``, episodes stepped
together over one dataset loaded from bar columns, under both Gymnasium environments) and
``tolvane_gym._tolvane_ta`` (the indicator library: its rows and metadata, and indicators over arrays
or one step at a time, under ``tolvane_gym.ta``). This package re-exports ``RawEnv`` and the
version, and adds the Gymnasium environments, the data readers and the indicator library for Python.
"""

from ._tolvane_gym import RawEnv, __version__, version

__all__ = ["RawEnv", "version", "__version__"]

# ------------------------------------------------------------------------------------------------
# The Python layer. Only pure-Python pieces are imported here, so that
# `import tolvane_gym` and `RawEnv` keep working without NumPy or Gymnasium; the rest is loaded on
# first use through the module's __getattr__.

from ._errors import TolvaneGymError
from .spec import build_spec, feature_key, parse_feature_key

#: The Gymnasium id of :class:`TradingEnv`.
ENV_ID = "tolvane_gym/Trading-v0"

_LAZY = {
    "TradingEnv": ("env", "TradingEnv"),
    "VectorTradingEnv": ("vector", "VectorTradingEnv"),
    "plot_episode": ("render", "plot_episode"),
    "EpisodeHistory": ("render", "EpisodeHistory"),
    "sample_bars": ("sample", "sample_bars"),
    "sample_dataframe": ("sample", "sample_dataframe"),
    "Bars": ("data", "Bars"),
    "to_bars": ("data", "to_bars"),
    "load_command": ("data", "load_command"),
    "indicators": ("ta", "indicators"),
    "DataError": ("checks", "DataError"),
    "describe": ("ta", "describe"),
}

__all__ += ["TolvaneGymError", "build_spec", "feature_key", "parse_feature_key", "ENV_ID", *_LAZY]


def __getattr__(name: str):
    target = _LAZY.get(name)
    if target is None:
        raise AttributeError(f"module 'tolvane_gym' has no attribute {name!r}")
    import importlib

    value = getattr(importlib.import_module("." + target[0], __name__), target[1])
    globals()[name] = value
    return value


def __dir__():
    return sorted(set(globals()) | set(_LAZY))


def _register_with_gymnasium() -> None:
    """Make ``gymnasium.make("tolvane_gym/Trading-v0", ...)`` and ``gymnasium.make_vec(...,
    vectorization_mode="vector_entry_point")`` work once the package is imported."""
    try:
        from gymnasium.envs.registration import register, registry
    except ImportError:
        return
    if ENV_ID not in registry:
        try:
            register(id=ENV_ID, entry_point="tolvane_gym.env:TradingEnv",
                     vector_entry_point="tolvane_gym.vector:VectorTradingEnv")
        except TypeError:  # a Gymnasium without vector entry points
            register(id=ENV_ID, entry_point="tolvane_gym.env:TradingEnv")


_register_with_gymnasium()
