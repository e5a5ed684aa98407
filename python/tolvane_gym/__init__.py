"""tolvane-gym: a trading environment for reinforcement-learning agents.

The native core lives in the extension module ``tolvane_gym._tolvane_gym``; this package
re-exports its handle class and version.
"""

from ._tolvane_gym import RawEnv, __version__, version

__all__ = ["RawEnv", "version", "__version__"]
