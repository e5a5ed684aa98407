"""Batched episodes over one dataset, loaded from bar columns (`tolvane_gym._tolvane_vec`)."""

from typing import Any, Literal, Optional, Sequence

INFO_FIELDS: int

class VecCore:
    num_envs: int
    observation_dim: int
    num_bars: int
    cost: float
    warmup: int
    plan: dict[str, Any]
    feature_keys: list[str]

    def __new__(cls, spec_json: str, num_envs: int, cost: float = ..., auto_warmup: bool = ...) -> "VecCore": ...
    def load(
        self,
        ts: Any,
        open: Any,
        high: Any,
        low: Any,
        close: Any,
        volume: Any = ...,
        funding: Any = ...,
        oi: Any = ...,
        bid_px: Any = ...,
        bid_sz: Any = ...,
        ask_px: Any = ...,
        ask_sz: Any = ...,
    ) -> None: ...
    def reset(
        self,
        obs: Any,
        info: Any,
        start: Literal["warmup", "random"] = ...,
        seed: Optional[int] = ...,
        mask: Any = ...,
    ) -> None: ...
    def step(
        self,
        actions: Any,
        obs: Any,
        rewards: Any,
        terminated: Any,
        truncated: Any,
        info: Any,
        autoreset: bool = ...,
    ) -> None: ...
    def bind_row(self, row: Any) -> None: ...
    def step_one(self, action: float) -> tuple[float, bool, bool, dict[str, float]]: ...
    def info_one(self) -> dict[str, float]: ...

def plan(spec_json: str) -> dict[str, Any]: ...
# `tolvane_gym._tolvane_ta.indicator_info`, importable from here as before the indicator library had a
# module of its own.
def indicator_info(name: str, params: Sequence[float]) -> dict[str, Any]: ...
