"""The native extension module (`tolvane_gym._tolvane_gym`)."""

from typing import final

__version__: str

@final
class RawEnv:
    """A raw environment handle: create from a spec JSON, then drive it with command
    JSONs (`load`, `reset`, `step`, `spec`, `version`)."""

    def __new__(cls, spec_json: str) -> "RawEnv": ...
    def command(self, cmd_json: str) -> str:
        """Apply a command JSON and return the response JSON string."""
        ...

def version() -> str:
    """The tolvane-gym-core version."""
    ...
