"""The indicator library for Python: over whole arrays, or one bar at a time.

``compute(key, data)`` runs an indicator over a DataFrame, a dict of columns or one array of closes
and answers its raw values (float64, NaN where it has no value, no 8-decimal cleaning).
``Indicator(key)`` is the same indicator fed one bar at a time. Both run the library's own code
through its native module (``tolvane_gym._tolvane_ta``), reading the bars exactly as an environment's
``load`` reads them,
so the numbers agree bit for bit with each other and, once cleaned, with an environment's column.

Keys are written as feature keys: ``"Sma(14)"``, ``"BollingerBands(20,2)"`` (every output) or
``"BollingerBands(20,2).upper"`` (one output).

Columns: ``close`` (every indicator), ``open``, ``high``, ``low`` (bar indicators), ``volume``
(NaN or absent: none), ``ts`` (int64; absent: 0, 1, 2, ...), ``reference`` (pairs indicators: the
second series), ``funding`` and ``oi`` (NaN: none), the book as 2-D arrays ``bid_px``,
``bid_sz``, ``ask_px``, ``ask_sz`` (bars x levels, a row's list ending at its first NaN),
``trades`` (trade-flow indicators: per row a list of trades, each ``(price, size, sell)`` or a dict
with ``price``, ``size`` and ``sell`` or ``side`` = "buy"/"sell"; an empty list is a step without
trades) and ``panel`` (breadth indicators: per row a list of entries, each ``(change, volume,
new_high, new_low, above_ma, bullish)`` or a dict with those keys, or None for a step without a
panel). Trade-flow and breadth indicators need no prices. A non-finite value is an input the
indicator rejects (no value at that bar, state unchanged), as in an environment; it is not an error.
"""

from __future__ import annotations

from typing import Any, Dict, Mapping, Optional, Tuple, Union

try:
    import numpy as np
except ImportError as err:  # pragma: no cover - exercised only without NumPy
    raise ImportError(
        'tolvane_gym.ta needs NumPy: pip install "tolvane_gym[gymnasium]" (or pip install numpy)'
    ) from err

from ._tolvane_ta import StreamIndicator, indicator_rows
from ._tolvane_ta import compute as _compute
from .checks import indicator_meta
from .data import _as_ts, spelled_as_bars
from .spec import format_param, parse_feature_key

__all__ = ["compute", "Indicator", "describe", "indicators"]

_PRICES = ("open", "high", "low", "close")
_BOOK = ("bid_px", "bid_sz", "ask_px", "ask_sz")
_ENTRY_FIELDS = ("change", "volume", "new_high", "new_low", "above_ma", "bullish")


def _parse(key: str) -> Tuple[str, list, Optional[str], Dict[str, Any]]:
    """Name, parameters, field and the library's metadata of an indicator key."""
    try:
        feature = parse_feature_key(key)
    except (TypeError, ValueError) as err:
        raise ValueError(f"{err}") from None
    if feature["kind"] != "indicator":
        raise ValueError(f"{key!r} is not an indicator key (such as 'Sma(14)' or 'BollingerBands(20,2).upper')")
    name, params, field = feature["name"], feature["params"], feature.get("field")
    meta = indicator_meta(name, params, key)
    if field is not None and field not in meta["outputs"]:
        has = f"the fields {', '.join(meta['outputs'])}" if meta["outputs"] else "a single output and no fields"
        raise ValueError(f"{key!r}: {name} has no output field {field!r} (it has {has})")
    return name, params, field, meta


def indicators() -> list:
    """Every indicator this build provides: its name, family, parameter kinds (``count``, ``real``,
    ``i32``, ``u32``), the input its ``update`` reads (what :class:`Indicator` and :func:`compute`
    need), the feed an environment gives it, its output fields, an example key with typical
    parameters and the warm-up at the example's parameters (:func:`describe` gives it for any
    parameters)."""
    out = []
    for row in indicator_rows():
        example = f"{row['name']}({','.join(format_param(p) for p in row['example'])})"
        out.append({"name": row["name"], "family": row["family"], "params": tuple(row["params"]),
                    "alias_of": row["alias_of"], "input": row["input"], "feed": row["feed"],
                    "outputs": tuple(row["outputs"]), "example": example, "warmup": int(row["warmup"])})
    return out


def describe(key: str) -> Dict[str, Any]:
    """What an indicator key computes: its warm-up, outputs, the feed and the input it reads."""
    return dict(_parse(key)[3])


def _float_column(values: Any, name: str, n: Optional[int]) -> np.ndarray:
    try:
        arr = np.ascontiguousarray(values, dtype=np.float64)
    except (TypeError, ValueError):
        raise ValueError(f"column {name!r} is not numeric") from None
    if arr.ndim != 1:
        raise ValueError(f"column {name!r} must be one value per bar, got shape {arr.shape}")
    if n is not None and arr.shape[0] != n:
        raise ValueError(f"column {name!r} has {arr.shape[0]} values where 'close' has {n}")
    return arr


def _trade(t: Any, row: int) -> Tuple[float, float, bool]:
    """One trade as (price, size, sell)."""
    if isinstance(t, Mapping):
        if "sell" in t:
            sell = bool(t["sell"])
        elif "side" in t:
            side = str(t["side"]).lower()
            if side not in ("buy", "sell"):
                raise ValueError(f"row {row}: a trade's side is 'buy' or 'sell', got {t['side']!r}")
            sell = side == "sell"
        else:
            raise ValueError(f"row {row}: a trade needs 'sell' (True/False) or 'side' ('buy'/'sell')")
        return float(t["price"]), float(t["size"]), sell
    if len(t) != 3:
        raise ValueError(f"row {row}: a trade is (price, size, sell), got {t!r}")
    price, size, sell = t
    if isinstance(sell, str):
        if sell.lower() not in ("buy", "sell"):
            raise ValueError(f"row {row}: a trade's side is 'buy' or 'sell', got {sell!r}")
        sell = sell.lower() == "sell"
    return float(price), float(size), bool(sell)


def _entry(e: Any, row: int) -> Tuple[float, float, bool, bool, bool, bool]:
    """One panel entry as (change, volume, new_high, new_low, above_ma, bullish)."""
    if isinstance(e, Mapping):
        if "change" not in e:
            raise ValueError(f"row {row}: a panel entry needs 'change'")
        return (float(e["change"]), float(e.get("volume", 0.0)), bool(e.get("new_high", False)),
                bool(e.get("new_low", False)), bool(e.get("above_ma", False)), bool(e.get("bullish", False)))
    if len(e) != 6:
        raise ValueError(f"row {row}: a panel entry is {_ENTRY_FIELDS}, got {e!r}")
    return float(e[0]), float(e[1]), bool(e[2]), bool(e[3]), bool(e[4]), bool(e[5])


def _rows_of(column: Any, name: str) -> list:
    if hasattr(column, "tolist") and not isinstance(column, list):
        column = column.tolist()
    try:
        return list(column)
    except TypeError:
        raise ValueError(f"column {name!r} must hold one list per row") from None


def _trade_columns(column: Any, n: Optional[int]) -> Dict[str, np.ndarray]:
    rows = _rows_of(column, "trades")
    if n is not None and len(rows) != n:
        raise ValueError(f"column 'trades' has {len(rows)} rows where 'close' has {n}")
    flat = []
    offsets = np.zeros(len(rows) + 1, dtype=np.int64)
    for r, trades in enumerate(rows):
        if trades is not None and not (isinstance(trades, float) and trades != trades):
            flat.extend(_trade(t, r) for t in trades)
        offsets[r + 1] = len(flat)
    arr = np.array(flat, dtype=np.float64).reshape(-1, 3)
    return {"trade_price": np.ascontiguousarray(arr[:, 0]), "trade_size": np.ascontiguousarray(arr[:, 1]),
            "trade_sell": np.ascontiguousarray(arr[:, 2]), "trade_offsets": offsets}


def _panel_columns(column: Any, n: Optional[int]) -> Dict[str, np.ndarray]:
    rows = _rows_of(column, "panel")
    if n is not None and len(rows) != n:
        raise ValueError(f"column 'panel' has {len(rows)} rows where 'close' has {n}")
    flat = []
    offsets = np.zeros(len(rows) + 1, dtype=np.int64)
    present = np.ones(len(rows))
    for r, entries in enumerate(rows):
        if entries is None or (isinstance(entries, float) and entries != entries):
            present[r] = 0.0
        else:
            flat.extend(_entry(e, r) for e in entries)
        offsets[r + 1] = len(flat)
    arr = np.array(flat, dtype=np.float64).reshape(-1, 6)
    flags = arr[:, 2] + 2 * arr[:, 3] + 4 * arr[:, 4] + 8 * arr[:, 5]
    return {"panel_change": np.ascontiguousarray(arr[:, 0]), "panel_volume": np.ascontiguousarray(arr[:, 1]),
            "panel_flags": np.ascontiguousarray(flags), "panel_offsets": offsets, "panel_present": present}


_SIDE = {"trades": ("trades", "trades and orderbook"), "panel": ("cross-section",)}
_NOT_FLOAT = frozenset(_BOOK + ("ts", "trades", "panel"))


def _spelled_as_bars(source: Mapping[str, Any]) -> Dict[str, Any]:
    """The columns under the names the environments read them by (``data.spelled_as_bars``), with
    the timestamp as the environments read it (integers are the milliseconds they are; datetimes and
    dates as text are converted) and each book list given one column per level stacked."""
    out, level_columns = spelled_as_bars(source)
    if "ts" in out and np.asarray(out["ts"]).dtype.kind not in "iu":
        out["ts"] = _as_ts(out["ts"])
    for name, levels in level_columns.items():
        out[name] = np.column_stack([np.asarray(col, dtype=np.float64) for col in levels])
    return out


def _columns(data: Any, key: str, meta: Dict[str, Any]) -> Tuple[Dict[str, np.ndarray], Any]:
    """The columns the native call takes, and the input's index (a DataFrame's) or None."""
    index = None
    if hasattr(data, "columns") and hasattr(data, "index"):  # a pandas DataFrame
        index = data.index
        source: Mapping[str, Any] = _spelled_as_bars({str(c): data[c].to_numpy() for c in data.columns})
    elif isinstance(data, Mapping):
        source = _spelled_as_bars(data)
    else:
        source = {"close": data}
    for col, inputs in _SIDE.items():
        if meta["input"] in inputs and col not in source:
            raise ValueError(f"{key!r} reads {meta['input']}: the data needs the column {col!r}")
    if meta["input"] in ("trades", "cross-section") and "close" not in source:
        # These read no prices: the steps are numbered by the trades or panels alone.
        col = "trades" if meta["input"] == "trades" else "panel"
        source = dict(source)
        source["close"] = np.ones(len(_rows_of(source[col], col)))
    if "close" not in source:
        raise ValueError(f"{key!r}: the data has no 'close' column (columns: {', '.join(map(str, source)) or 'none'})")
    close = _float_column(source["close"], "close", None)
    n = close.shape[0]
    cols: Dict[str, np.ndarray] = {"close": close}
    if meta["input"] == "close":
        return cols, index  # the closes are all a close indicator reads
    reads_bar = True
    for p in ("open", "high", "low"):
        if p in source:
            cols[p] = _float_column(source[p], p, n)
        elif reads_bar and meta["input"] == "bar":
            raise ValueError(f"{key!r} reads whole bars: the data needs the column {p!r}")
        else:
            cols[p] = close  # a close indicator reads only the close
    if "volume" in source:
        cols["volume"] = _float_column(source["volume"], "volume", n)
    if "ts" in source:
        try:
            cols["ts"] = np.ascontiguousarray(source["ts"], dtype=np.int64)
        except (TypeError, ValueError):
            raise ValueError("column 'ts' must hold integer timestamps") from None
        if cols["ts"].shape != (n,):
            raise ValueError(f"column 'ts' has {cols['ts'].shape[0]} values where 'close' has {n}")
    for name in ("funding", "oi", "reference"):
        if name in source:
            cols[name] = _float_column(source[name], name, n)
    if meta["input"] == "reference" and "reference" not in cols:
        raise ValueError(f"{key!r} reads a second series: the data needs the column 'reference'")
    for name in _BOOK:
        if name in source:
            arr = np.asarray(source[name], dtype=np.float64)
            if arr.ndim == 1:
                arr = arr.reshape(n, 1)
            if arr.ndim != 2 or arr.shape[0] != n:
                raise ValueError(f"column {name!r} must have shape (bars, levels), got {arr.shape}")
            cols[name] = arr
    if any(name in cols for name in _BOOK):
        width = max(cols[name].shape[1] for name in _BOOK if name in cols)
        for name in _BOOK:
            if name in cols and cols[name].shape[1] < width:
                pad = np.full((n, width - cols[name].shape[1]), np.nan)
                cols[name] = np.ascontiguousarray(np.hstack([cols[name], pad]))
            elif name in cols:
                cols[name] = np.ascontiguousarray(cols[name])
    if meta["input"] == "orderbook" and not all(name in cols for name in ("bid_px", "ask_px")):
        raise ValueError(f"{key!r} reads the order book: the data needs the columns 'bid_px' and 'ask_px'")
    if meta["input"] == "derivatives" and "funding" not in cols and "oi" not in cols:
        raise ValueError(f"{key!r} reads funding and open interest: the data needs 'funding' or 'oi'")
    if meta["input"] in _SIDE["trades"]:
        cols.update(_trade_columns(source["trades"], n))
    if meta["input"] in _SIDE["panel"]:
        cols.update(_panel_columns(source["panel"], n))
    return cols, index


def compute(key: str, data: Any) -> Union[np.ndarray, Dict[str, np.ndarray], Any]:
    """The indicator's values over every bar of ``data``, aligned with it.

    One float64 array (NaN at every bar where the indicator produces no value: before its warm-up
    and where it rejects the bar) for a single-output indicator or a key with a field; for a
    multi-output indicator without a field, one array per output in output order (a DataFrame with
    the input's index when the input was one).
    """
    name, params, field, meta = _parse(key)
    cols, index = _columns(data, key, meta)
    n = cols["close"].shape[0]
    outputs = meta["outputs"]
    if field is not None:
        targets = [(outputs.index(field), np.empty(n))]
    elif outputs:
        targets = [(k, np.empty(n)) for k in range(len(outputs))]
    else:
        targets = [(-1, np.empty(n))]
    _compute(name, params, targets, **cols)
    if field is not None or not outputs:
        return targets[0][1]
    arrays = {outputs[k]: arr for k, arr in targets}
    if index is not None:
        import pandas as pd

        return pd.DataFrame(arrays, index=index)
    return arrays


class Indicator:
    """One indicator fed one bar at a time; the same values as :func:`compute` over the same bars.

    ``update`` takes what the indicator reads: a close for a close indicator (``update(101.5)``),
    the bar's fields as keywords for a bar indicator (``update(open=..., high=..., low=...,
    close=..., volume=...)``), plus ``reference=`` for a pairs indicator, the book lists
    (``bid_px=[...]``, ...) or ``funding=``/``oi=`` for those feeds, ``trades=[(price, size, sell),
    ...]`` for a trade-flow indicator and ``panel=[(change, volume, new_high, new_low, above_ma,
    bullish), ...]`` for a breadth indicator (no prices needed for either). It answers the value, or
    ``None`` while warming up or when the input is rejected. For a key with a field it answers that
    output of the last outputs.
    """

    def __init__(self, key: str) -> None:
        name, params, field, meta = _parse(key)
        self.key = key
        self.name = name
        self.params = tuple(params)
        self._field = field
        self._meta = meta
        self._native = StreamIndicator(name, params)
        self._ts = 0
        if meta["input"] == "close" and field is None:
            # A close indicator's value needs nothing but the close: one native call per update.
            self.update = self._native.update  # type: ignore[method-assign]

    @property
    def warmup(self) -> int:
        """Accepted inputs after which the first value comes."""
        return int(self._meta["warmup"])

    @property
    def outputs(self) -> Tuple[str, ...]:
        """The output field names, in order (empty for a single output)."""
        return tuple(self._meta["outputs"])

    @property
    def ready(self) -> bool:
        """Whether the indicator has produced a value."""
        return bool(self._native.ready)

    def output_values(self) -> Dict[str, float]:
        """The last outputs of a multi-output indicator, by name (empty before the first)."""
        return self._native.output_values()

    def update(self, close: Optional[float] = None, **bar: Any) -> Optional[float]:
        if close is not None:
            bar["close"] = close
        if "trades" in bar:
            trades = bar["trades"]
            bar["trades"] = [] if trades is None else [_trade(t, 0) for t in trades]
        if "panel" in bar and bar["panel"] is not None:
            bar["panel"] = [_entry(e, 0) for e in bar["panel"]]
        if self._meta["input"] in ("trades", "cross-section"):
            bar.setdefault("close", 1.0)  # these read no prices
        if "close" not in bar:
            raise TypeError(f"{self.key}: update needs a close")
        if self._meta["input"] != "bar":
            # Only bar indicators read the whole bar; the others get the close's flat bar, as
            # compute gives them when the data has no open, high or low.
            for p in ("open", "high", "low"):
                bar.setdefault(p, bar["close"])
        else:
            missing = [p for p in ("open", "high", "low") if p not in bar]
            if missing:
                raise TypeError(f"{self.key} reads whole bars: update needs {', '.join(missing)}")
        if "ts" not in bar:
            bar["ts"] = self._ts
        self._ts = int(bar["ts"]) + 1
        try:
            value = self._native.update(**{k: (float(v) if k not in _NOT_FLOAT else v) for k, v in bar.items()})
        except TypeError as err:
            raise TypeError(f"{self.key}: {err}") from None
        if self._field is None or value is None:
            return value
        return self._native.output_values()[self._field]
