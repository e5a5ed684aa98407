"""The indicator library for Python: its rows, an indicator's metadata, and indicators over arrays or
one step at a time (`tolvane_gym._tolvane_ta`)."""

from typing import Any, Optional, Sequence

#: ((name, title), ...) of every family, in the registry's order.
FAMILIES: tuple[tuple[str, str], ...]

def indicator_rows() -> list[dict[str, Any]]: ...
def indicator_info(name: str, params: Sequence[float]) -> dict[str, Any]: ...
def compute(
    name: str,
    params: Sequence[float],
    outputs: Sequence[tuple[int, Any]],
    ts: Any = ...,
    open: Any = ...,
    high: Any = ...,
    low: Any = ...,
    close: Any = ...,
    volume: Any = ...,
    funding: Any = ...,
    oi: Any = ...,
    bid_px: Any = ...,
    bid_sz: Any = ...,
    ask_px: Any = ...,
    ask_sz: Any = ...,
    reference: Any = ...,
    trade_price: Any = ...,
    trade_size: Any = ...,
    trade_sell: Any = ...,
    trade_offsets: Any = ...,
    panel_change: Any = ...,
    panel_volume: Any = ...,
    panel_flags: Any = ...,
    panel_offsets: Any = ...,
    panel_present: Any = ...,
) -> None: ...

class StreamIndicator:
    warmup: int
    ready: bool
    output_names: tuple[str, ...]

    def __new__(cls, name: str, params: Sequence[float]) -> "StreamIndicator": ...
    def update(self, *args: Any, **kwargs: Any) -> Optional[float]: ...
    def output_values(self) -> dict[str, float]: ...
