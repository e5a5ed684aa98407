"""Reading bars from pandas, dicts, tuples or CSV files into NumPy columns, and the ``load`` text of RawEnv.

Every input form is first brought to :class:`Bars`, a set of NumPy columns; :func:`load_command`
then writes the whole ``load`` command in one pass. Each bar is written in the array form of a
bar record, ``[ts,open,high,low,close,volume,bid_px,bid_sz,ask_px,ask_sz,funding,oi]``
(trailing fields the data lacks are left out), and the text for all bars is produced by one
``%`` formatting of a row template repeated once per bar, so the cost per bar is only the
formatting of its numbers.

Numbers are written so that the environment reads back exactly the same double: a column whose
values are all decimals with at most 8 places (prices on a tick, sizes, rates) is written as
integers with a decimal exponent (``10013e-2``), which is much cheaper to format than the
shortest round-trip form; any other column uses the shortest round-trip form (``repr``).
"""

from __future__ import annotations

import csv
import datetime
import json
import math
import os
import re
import warnings
from typing import Any, Dict, Iterable, Iterator, List, Mapping, Optional, Sequence, Tuple, Union

try:
    import numpy as np
except ImportError as err:  # pragma: no cover - exercised only without NumPy
    raise ImportError(
        'tolvane_gym data loading needs NumPy: pip install "tolvane_gym[gymnasium]"'
    ) from err

from ._errors import DataError

PRICE_COLUMNS = ("open", "high", "low", "close")
BOOK_COLUMNS = ("bid_px", "bid_sz", "ask_px", "ask_sz")
CANDLE_FIELDS = ("ts", "open", "high", "low", "close", "volume") + BOOK_COLUMNS + ("funding", "oi")
TS_ALIASES = ("ts", "timestamp", "time", "date", "datetime")

# Largest magnitude of a scaled value written as an integer: beyond 2**53 not every integer is
# a double, and the exactness argument below needs the scaled value to be one.
_EXACT_INT = float(2**53)
_MAX_DECIMALS = 8


class LevelColumns(Mapping):
    """Book lists given one column per level (``bid_px_0``, ``bid_px_1``, ...), read as a mapping of
    list name to a bars x levels array like any book. A list is stacked into its array the first
    time it is read, so data whose book no feature reads costs nothing to hold."""

    def __init__(self, parts: Mapping[str, Sequence["np.ndarray"]]) -> None:
        self._parts = {name: list(levels) for name, levels in parts.items()}
        self._stacked: Dict[str, np.ndarray] = {}

    def __getitem__(self, name: str) -> "np.ndarray":
        arr = self._stacked.get(name)
        if arr is None:
            arr = np.column_stack(self._parts[name])
            self._stacked[name] = arr
        return arr

    def __iter__(self) -> Iterator[str]:
        return iter(self._parts)

    def __len__(self) -> int:
        return len(self._parts)

    def level_columns(self, name: str) -> List["np.ndarray"]:
        """The list's levels as they were given, one column each."""
        return self._parts[name]


class Bars:
    """The dataset as columns: ``ts`` (int64), ``open``/``high``/``low``/``close``/``volume``
    (float64), each book list as a 2-D float64 array (bars x levels, NaN where a bar has fewer
    levels) or ``None``, and ``funding``/``oi`` as float64 (NaN where a bar has none) or ``None``.
    """

    __slots__ = ("ts", "open", "high", "low", "close", "volume", "book", "funding", "oi")

    def __init__(
        self,
        ts: "np.ndarray",
        open: "np.ndarray",
        high: "np.ndarray",
        low: "np.ndarray",
        close: "np.ndarray",
        volume: Optional["np.ndarray"] = None,
        book: Optional[Mapping[str, "np.ndarray"]] = None,
        funding: Optional["np.ndarray"] = None,
        oi: Optional["np.ndarray"] = None,
    ) -> None:
        self.ts = _as_ts(ts)
        n = self.ts.shape[0]
        self.open = _as_float(open, "open", n)
        self.high = _as_float(high, "high", n)
        self.low = _as_float(low, "low", n)
        self.close = _as_float(close, "close", n)
        # A bar without volume has volume 0.0 in the environment. A missing cell (NaN) is kept as
        # NaN, so that the data checks can refuse it; it is loaded as 0.0 like an absent volume.
        self.volume = np.zeros(n) if volume is None else _as_float(volume, "volume", n)
        self.book: Mapping[str, np.ndarray] = {}
        if isinstance(book, LevelColumns):
            # Columns of one level each (already float64 and one row per bar): checked as they are.
            for name in book:
                if name not in BOOK_COLUMNS:
                    raise ValueError(f"unknown book column {name!r}: expected one of {BOOK_COLUMNS}")
                for level, col in enumerate(book.level_columns(name)):
                    if np.isinf(col).any():
                        raise ValueError(f"column {name + '_' + str(level)!r} holds an infinite value at row "
                                         f"{int(np.argmax(np.isinf(col)))}")
            self.book = book
            book = None
        for name, levels in (book or {}).items():
            if name not in BOOK_COLUMNS:
                raise ValueError(f"unknown book column {name!r}: expected one of {BOOK_COLUMNS}")
            arr = np.asarray(levels, dtype=np.float64)
            if arr.ndim == 1:
                arr = arr.reshape(n, 1) if arr.shape[0] == n else arr
            if arr.ndim != 2 or arr.shape[0] != n:
                raise ValueError(f"book column {name!r} must have one row of levels per bar")
            self.book[name] = arr  # type: ignore[index]
        self.funding = None if funding is None else _as_float(funding, "funding", n)
        self.oi = None if oi is None else _as_float(oi, "oi", n)
        for name in ("open", "high", "low", "close", "volume"):
            col = getattr(self, name)
            bad = np.isinf(col) if name == "volume" else ~np.isfinite(col)
            if bad.any():
                row = int(np.argmax(bad))
                raise DataError(
                    f"column {name!r} holds a non-finite value ({col[row]!r}) at row {row}: "
                    "a bar's prices and volume must be finite numbers",
                    row=row,
                    column=name,
                )
        # NaN marks a missing funding, open-interest or book value; an infinity cannot be written
        # as JSON and is refused.
        optional = [("funding", self.funding), ("oi", self.oi)]
        if not isinstance(self.book, LevelColumns):
            optional += list(self.book.items())
        for name, col in optional:
            if col is not None and np.isinf(col).any():
                row = int(np.argmax(np.isinf(col).reshape(n, -1).any(axis=1)))
                raise ValueError(f"column {name!r} holds an infinite value at row {row}")

    def __len__(self) -> int:
        return int(self.ts.shape[0])

    @property
    def book_levels(self) -> int:
        """The deepest level count among the book lists (0 without a book)."""
        return max((a.shape[1] for a in self.book.values()), default=0)

    def to_dataframe(self, datetime_index: bool = False) -> Any:
        """The bars as a pandas DataFrame with flat columns: ``ts`` (or a DatetimeIndex in UTC
        when ``datetime_index``), ``open`` ... ``volume``, one column per book level
        (``bid_px_0``, ``bid_sz_0``, ...), ``funding`` and ``oi`` when present. Reading the frame
        back with :func:`to_bars` gives the same bars."""
        try:
            import pandas as pd
        except ImportError as err:
            raise ImportError(
                'a DataFrame of the bars needs pandas: pip install "tolvane_gym[gymnasium]" (or pip install pandas)'
            ) from err

        cols: Dict[str, Any] = {}
        if not datetime_index:
            cols["ts"] = self.ts
        for name in ("open", "high", "low", "close", "volume"):
            cols[name] = getattr(self, name)
        for name in BOOK_COLUMNS:
            if name in self.book:
                for level in range(self.book[name].shape[1]):
                    cols[f"{name}_{level}"] = self.book[name][:, level]
        for name in ("funding", "oi"):
            if getattr(self, name) is not None:
                cols[name] = getattr(self, name)
        index = pd.to_datetime(self.ts, unit="ms", utc=True) if datetime_index else None
        return pd.DataFrame(cols, index=index)

    def slice(self, start: int, stop: int) -> "Bars":
        """The bars ``start`` to ``stop`` (exclusive) as a new :class:`Bars` sharing memory."""
        return Bars(
            self.ts[start:stop],
            self.open[start:stop],
            self.high[start:stop],
            self.low[start:stop],
            self.close[start:stop],
            self.volume[start:stop],
            {k: v[start:stop] for k, v in self.book.items()},
            None if self.funding is None else self.funding[start:stop],
            None if self.oi is None else self.oi[start:stop],
        )


CandlesLike = Union[Bars, "os.PathLike[str]", str, Mapping[str, Any], Sequence[Any], Any]


# ----------------------------------------------------------------------------------------------
# Input forms -> Bars


def to_bars(
    candles: CandlesLike, *, ts_unit: str = "ms", date_format: Optional[str] = None, dayfirst: bool = False
) -> Bars:
    """Bring any accepted input form to :class:`Bars`.

    Accepted: a pandas DataFrame; a mapping of column name to sequence (as the sample generator
    returns); a CSV file path; a list of dicts with the bar record's keys; a list of tuples or
    lists in the bar record's field order (``ts, open, high, low, close[, volume, bid_px, bid_sz,
    ask_px, ask_sz, funding, oi]``); or a :class:`Bars`. Column names are matched without regard
    to case; the timestamp column may be called ``ts``, ``timestamp``, ``time``, ``date`` or
    ``datetime`` (a DataFrame may carry it as a DatetimeIndex instead); datetimes become integer
    milliseconds since the epoch (UTC). Book levels come either as list columns ``bid_px`` ...
    or as one column per level, ``bid_px_0``, ``bid_px_1``, ...

    Integer timestamps are read in ``ts_unit`` (``"ms"``, ``"s"``, ``"us"`` or ``"ns"``) and
    refused when their size says they are in another unit; text dates are parsed with
    ``date_format`` and ``dayfirst`` (as ``pandas.to_datetime`` takes them). A DataFrame with
    two-level columns, as some downloaders give (``("Close", "AAPL")``), is read from the level
    that names the prices, when it holds one symbol.
    """
    if ts_unit not in _TS_SCALE:
        raise ValueError(f"ts_unit={ts_unit!r}: expected one of {', '.join(map(repr, _TS_SCALE))}")
    opts = _TsOptions(ts_unit, date_format, dayfirst)
    if isinstance(candles, Bars):
        return candles
    if isinstance(candles, (str, os.PathLike)):
        return _from_csv(os.fspath(candles), opts)
    if _is_dataframe(candles):
        return _from_dataframe(candles, opts)
    if isinstance(candles, Mapping):
        return _from_columns(dict(candles), opts)
    if isinstance(candles, np.ndarray) and candles.dtype.names:
        return _from_columns({name: candles[name] for name in candles.dtype.names}, opts)
    if isinstance(candles, Iterable):
        rows = candles if isinstance(candles, Sequence) else list(candles)
        if len(rows) == 0:
            raise ValueError("no bars: the dataset is empty")
        first = rows[0]
        if isinstance(first, Mapping):
            return _from_dicts(rows, opts)
        if isinstance(first, (Sequence, np.ndarray)) and not isinstance(first, str):
            return _from_tuples(rows, opts)
    raise TypeError(
        "candles must be a pandas DataFrame, a dict of columns, a list of dicts or tuples, "
        f"or a CSV path, not {type(candles).__name__}"
    )


def _is_dataframe(obj: Any) -> bool:
    return _is_pandas(obj) and hasattr(obj, "columns") and hasattr(obj, "index")


class _TsOptions:
    __slots__ = ("unit", "date_format", "dayfirst")

    def __init__(self, unit: str = "ms", date_format: Optional[str] = None, dayfirst: bool = False) -> None:
        self.unit = unit
        self.date_format = date_format
        self.dayfirst = dayfirst


_TS_SCALE = {"ms": (1, 1), "s": (1000, 1), "us": (1, 1000), "ns": (1, 1_000_000)}
# Integer timestamps of the years 2001 to 2286 have 10 digits in seconds, 13 in milliseconds, 16 in
# microseconds and 19 in nanoseconds: a column whose values sit in another unit's band is refused.
_TS_BANDS = {"s": (1e9, 1e10), "ms": (1e12, 1e13), "us": (1e15, 1e16), "ns": (1e18, 1e19)}


def _flat_columns(df: Any) -> Any:
    """A DataFrame whose two-level columns (price field, symbol) are brought to one level."""
    import pandas as pd

    columns = df.columns
    if not isinstance(columns, pd.MultiIndex):
        return df
    for level in range(columns.nlevels):
        names = {str(v).strip().lower() for v in columns.get_level_values(level)}
        if "close" in names:
            others = [lv for lv in range(columns.nlevels) if lv != level]
            symbols = sorted({tuple(str(columns[i][lv]) for lv in others) for i in range(len(columns))})
            if len(symbols) > 1:
                shown = ", ".join("/".join(s) for s in symbols[:5])
                raise ValueError(
                    f"the DataFrame's columns hold several symbols ({shown}): select one first, for example "
                    f"df.xs({symbols[0][0]!r}, axis=1, level={others[0]})"
                )
            flat = df.copy()
            flat.columns = [str(v) for v in columns.get_level_values(level)]
            return flat
    raise ValueError(
        "the DataFrame has multi-level columns and no level names the prices: found "
        + ", ".join(map(str, list(columns)[:12]))
    )


def _from_dataframe(df: Any, opts: Optional[_TsOptions] = None) -> Bars:
    df = _flat_columns(df)
    cols: Dict[str, Any] = {}
    for name in df.columns:
        cols[str(name).strip().lower()] = df[name]
    if not any(alias in cols for alias in TS_ALIASES):
        index = df.index
        if "datetime" in str(getattr(index, "dtype", "")):
            cols["ts"] = index
    return _from_columns(cols, opts)


def _from_csv(path: str, opts: Optional[_TsOptions] = None) -> Bars:
    try:
        import pandas as pd
    except ImportError:
        with open(path, newline="") as fh:
            reader = csv.DictReader(fh)
            fields = reader.fieldnames or []
            data: Dict[str, List[str]] = {f: [] for f in fields}
            for row in reader:
                for f in fields:
                    data[f].append(row[f])
        cols: Dict[str, Any] = {}
        for name, values in data.items():
            key = name.strip().lower()
            if key in TS_ALIASES or key in BOOK_COLUMNS:
                cols[key] = values
            else:
                cols[key] = np.array([float(v) if v.strip() else math.nan for v in values])
        return _from_columns(cols, opts)
    return _from_dataframe(pd.read_csv(path), opts)


def _from_dicts(rows: Sequence[Mapping[str, Any]], opts: Optional[_TsOptions] = None) -> Bars:
    keys: List[str] = []
    for row in rows[:1]:
        keys.extend(row.keys())
    # Optional fields may appear only on some bars: collect every key that any bar uses.
    seen = set(keys)
    for row in rows:
        if len(row) != len(seen) or any(k not in seen for k in row):
            for k in row:
                if k not in seen:
                    seen.add(k)
                    keys.append(k)
    cols: Dict[str, Any] = {}
    for key in keys:
        name = str(key).strip().lower()
        values = [row.get(key) for row in rows]
        if name in BOOK_COLUMNS:
            cols[name] = values
        elif name in TS_ALIASES:
            cols[name] = values
        else:
            # A bar without a volume field has volume 0.0, as in a load command; an explicit NaN
            # stays NaN (a missing value the data checks refuse).
            absent = 0.0 if name == "volume" else math.nan
            cols[name] = [absent if v is None else v for v in values]
    return _from_columns(cols, opts)


def _from_tuples(rows: Sequence[Sequence[Any]], opts: Optional[_TsOptions] = None) -> Bars:
    width = max(len(r) for r in rows)
    if width < 5 or width > len(CANDLE_FIELDS):
        raise ValueError(
            f"a bar tuple holds 5 to {len(CANDLE_FIELDS)} fields "
            f"({', '.join(CANDLE_FIELDS)}), got {width}"
        )
    cols: Dict[str, Any] = {}
    for j in range(width):
        name = CANDLE_FIELDS[j]
        values = [r[j] if j < len(r) else None for r in rows]
        if name in BOOK_COLUMNS or name == "ts":
            cols[name] = values
        else:
            absent = 0.0 if name == "volume" else math.nan
            cols[name] = [absent if v is None else v for v in values]
    return _from_columns(cols, opts)


def spelled_as_bars(cols: Mapping[Any, Any]) -> Tuple[Dict[str, Any], Dict[str, List[Any]]]:
    """Columns of bars under the names they are read by, for every reader of bars (the environments
    and ``tolvane_gym.ta``): case and surrounding spaces do not count (``Close`` is ``close``), the
    timestamp under any of the names of ``TS_ALIASES`` is also ``ts``, and open interest written out
    (``open_interest``) is also ``oi``. Beside them, the book lists given one column per level
    (``bid_px_0``, ``bid_px.0``, ...), gathered level by level under their list's name, for each list
    not given whole."""
    lower = {str(k).strip().lower(): v for k, v in cols.items()}
    ts = next((lower[alias] for alias in TS_ALIASES if alias in lower), None)
    if ts is not None:
        lower["ts"] = ts
    if "oi" not in lower and "open_interest" in lower:
        lower["oi"] = lower["open_interest"]
    per_level: Dict[str, List[Any]] = {}
    for name in BOOK_COLUMNS:
        levels: List[Any] = []
        while name not in lower:
            col = lower.get(f"{name}_{len(levels)}", lower.get(f"{name}.{len(levels)}"))
            if col is None:
                break
            levels.append(col)
        if levels:
            per_level[name] = levels
    return lower, per_level


def _from_columns(cols: Dict[str, Any], opts: Optional[_TsOptions] = None) -> Bars:
    lower, level_columns = spelled_as_bars(cols)
    ts = lower.get("ts")
    found = ", ".join(map(str, cols)) or "none"
    if ts is None:
        raise ValueError(
            "the bars have no timestamp column: name one of "
            + ", ".join(TS_ALIASES)
            + f" (or give a DataFrame a DatetimeIndex); columns found: {found}"
        )
    missing = [c for c in PRICE_COLUMNS if c not in lower]
    if missing:
        raise ValueError(f"the bars lack the column(s) {', '.join(missing)}; columns found: {found}")
    ts_arr = _as_ts(ts, opts or _TsOptions())
    n = ts_arr.shape[0]
    book: Dict[str, np.ndarray] = {
        name: _levels_from_cells(lower[name], name, n) for name in BOOK_COLUMNS if name in lower
    }
    per_level = {
        name: [_as_float(col, f"{name}_{level}", n) for level, col in enumerate(levels)]
        for name, levels in level_columns.items()
    }
    if per_level:
        if book:
            # Lists given both ways: every list stacked now.
            book.update({name: np.column_stack(levels) for name, levels in per_level.items()})
        else:
            book = LevelColumns(per_level)  # type: ignore[assignment]
    return Bars(
        ts_arr,
        lower["open"],
        lower["high"],
        lower["low"],
        lower["close"],
        lower.get("volume"),
        book,
        lower.get("funding"),
        lower.get("oi"),
    )


def _levels_from_cells(cells: Any, name: str, n: int) -> "np.ndarray":
    """A book list column (one list of levels per bar, or a 2-D array) as bars x levels,
    padded with NaN where a bar has fewer levels."""
    if _is_pandas(cells):
        cells = cells.to_numpy()
    if isinstance(cells, np.ndarray) and cells.dtype != object:
        arr = np.asarray(cells, dtype=np.float64)
        if arr.ndim == 1:
            arr = arr.reshape(-1, 1)
        if arr.shape[0] != n:
            raise ValueError(f"book column {name!r} has {arr.shape[0]} rows for {n} bars")
        return arr
    values = list(cells.tolist() if hasattr(cells, "tolist") else cells)
    if len(values) != n:
        raise ValueError(f"book column {name!r} has {len(values)} rows for {n} bars")
    lists = [() if _is_missing(v) else _level_list(v, name) for v in values]
    depth = max((len(v) for v in lists), default=0)
    arr = np.full((n, depth), np.nan)
    for i, levels in enumerate(lists):
        if len(levels):
            arr[i, : len(levels)] = levels
    return arr


def _level_list(cell: Any, name: str) -> Any:
    """One bar's levels: a sequence as it is, or a JSON list written as text (a list column of
    a CSV file arrives as text such as ``[100.1, 100.0]``)."""
    if isinstance(cell, str):
        text = cell.strip()
        if not text:
            return ()
        try:
            parsed = json.loads(text)
        except ValueError:
            parsed = None
        if not isinstance(parsed, list):
            raise ValueError(f"book column {name!r} holds {cell!r}, not a list of levels")
        return parsed
    if isinstance(cell, (int, float)):
        return (cell,)
    return cell


def _is_missing(v: Any) -> bool:
    if v is None:
        return True
    if isinstance(v, float) and math.isnan(v):
        return True
    return False


def _as_float(values: Any, name: str, n: int) -> "np.ndarray":
    try:
        arr = np.asarray(values, dtype=np.float64)
    except (TypeError, ValueError) as err:
        raise ValueError(f"column {name!r} must hold numbers: {err}") from None
    if arr.shape != (n,):
        raise ValueError(f"column {name!r} has shape {arr.shape}, expected ({n},)")
    return arr


def _scaled_ts(arr: "np.ndarray", unit: str) -> "np.ndarray":
    """Integer timestamps in ``unit`` as milliseconds, refused when their size says another unit."""
    if arr.size:
        top = float(np.max(np.abs(arr)))
        low, high = _TS_BANDS[unit]
        if not low <= top < high:
            for other, (lo, hi) in _TS_BANDS.items():
                if other != unit and lo <= top < hi:
                    raise ValueError(
                        f"integer timestamps such as {int(arr[int(np.argmax(np.abs(arr)))])} look like "
                        f"{other}, not {unit}: pass ts_unit={other!r}"
                    )
    mul, div = _TS_SCALE[unit]
    if mul != 1:
        if arr.size and float(np.max(np.abs(arr))) * mul >= 2**63:
            raise ValueError(f"timestamps in {unit} overflow 64-bit milliseconds")
        return arr * mul
    if div != 1:
        return np.floor_divide(arr, div)
    return arr


def _as_ts(values: Any, opts: Optional[_TsOptions] = None) -> "np.ndarray":
    """Timestamps as int64 milliseconds since the epoch (UTC): integers in ``opts.unit``,
    datetimes converted, text dates parsed with ``opts``' format."""
    opts = opts or _TsOptions()
    if _is_pandas(values):
        import pandas as pd

        series = pd.Series(values)
        if isinstance(series.dtype, pd.DatetimeTZDtype):
            series = series.dt.tz_convert("UTC").dt.tz_localize(None)
        values = series.to_numpy()
    arr = np.asarray(values)
    if arr.ndim != 1:
        raise ValueError("timestamps must be a one-dimensional column")
    kind = arr.dtype.kind
    if kind in "iu":
        return _scaled_ts(arr.astype(np.int64), opts.unit)
    if kind == "M":
        return _datetime_ms(arr)
    if kind == "f":
        if not np.all(np.isfinite(arr)) or not np.array_equal(arr, np.trunc(arr)):
            raise ValueError("timestamps must be integers or datetimes")
        return _scaled_ts(arr.astype(np.int64), opts.unit)
    # Objects or text: integers written as text, datetime objects, or date strings.
    items = arr.tolist()
    try:
        return _scaled_ts(np.array([int(v) for v in items], dtype=np.int64), opts.unit)
    except (TypeError, ValueError):
        pass
    try:
        import pandas as pd
    except ImportError:
        if opts.date_format:
            return _strptime_ms(items, opts.date_format)
        if opts.dayfirst:
            raise ImportError(
                'dayfirst=True needs pandas to read the dates: pip install "tolvane_gym[gymnasium]" '
                "(or pass date_format=..., such as '%d/%m/%Y')"
            ) from None
        try:
            return _datetime_ms(np.array(items, dtype="datetime64[ms]"))
        except (TypeError, ValueError) as err:
            raise ValueError(f"timestamps must be integers or datetimes: {err}") from None
    if not opts.date_format and not opts.dayfirst:
        _warn_if_day_or_month_first(items)
    try:
        parsed = pd.to_datetime(pd.Series(items), utc=True, format=opts.date_format, dayfirst=opts.dayfirst)
    except (TypeError, ValueError) as err:
        hint = "" if opts.date_format else " (pass date_format=..., e.g. '%d/%m/%Y %H:%M')"
        raise ValueError(f"timestamps must be integers or datetimes: {err}{hint}") from None
    return _datetime_ms(parsed.dt.tz_localize(None).to_numpy())


def _strptime_ms(items: Sequence[Any], date_format: str) -> "np.ndarray":
    """Dates as text read with ``date_format`` (without pandas): milliseconds since the epoch, a
    date with an offset converted to UTC, one without taken as UTC."""
    out = np.empty(len(items), dtype=np.int64)
    for i, item in enumerate(items):
        try:
            moment = datetime.datetime.strptime(str(item).strip(), date_format)
        except ValueError as err:
            raise ValueError(f"row {i}: timestamp {item!r} does not match date_format={date_format!r}: {err}") from None
        if moment.tzinfo is None:
            moment = moment.replace(tzinfo=datetime.timezone.utc)
        out[i] = round(moment.timestamp() * 1000)
    return out


# A date written as two numbers of at most two digits and a year (01/02/2024, 1-2-24, 01.02.2024).
_DAY_OR_MONTH = re.compile(r"^\s*(\d{1,2})[/.-](\d{1,2})[/.-]\d{2,4}\b")


def _warn_if_day_or_month_first(items: Sequence[Any]) -> None:
    """Warns when every date of a column reads as well day-first as month-first (both of its first
    numbers are at most 12 on every row): they are read month-first, which a day-first source would
    silently get wrong."""
    firsts = []
    for item in items:
        match = _DAY_OR_MONTH.match(item) if isinstance(item, str) else None
        if match is None:
            return
        firsts.append((int(match.group(1)), int(match.group(2))))
    if firsts and max(max(a, b) for a, b in firsts) <= 12 and any(a != b for a, b in firsts):
        warnings.warn(
            f"every date such as {items[0]!r} reads as well day-first as month-first: they are read "
            "month-first; pass dayfirst=True if the day comes first (or date_format=..., such as '%d/%m/%Y')",
            UserWarning,
            stacklevel=5,
        )


def _is_pandas(obj: Any) -> bool:
    return (type(obj).__module__ or "").startswith("pandas")


def _datetime_ms(arr: "np.ndarray") -> "np.ndarray":
    if np.isnat(arr).any():
        raise ValueError("timestamps hold a missing date (NaT)")
    return arr.astype("datetime64[ms]").astype(np.int64)


# ----------------------------------------------------------------------------------------------
# Bars -> load command text


def _decimals(x: "np.ndarray") -> Optional[Tuple[int, "np.ndarray"]]:
    """The fewest decimal places d (0 to 8) such that every value of ``x`` is the double nearest
    to some integer q times 10**-d, with the integers q; None when there is none.

    The text ``q`` followed by ``e-d`` then reads back as exactly the same double: q and 10**d are
    exact doubles (|q| < 2**53), the division q / 10**d is correctly rounded, and the check below
    is that this division gives x. A negative zero is not representable as an integer text, so a
    column holding one takes the round-trip form instead.
    """
    if x.size == 0:
        return 0, x.astype(np.int64)
    if np.any(np.signbit(x) & (x == 0)):
        return None
    top = float(np.max(np.abs(x)))
    # Decide the candidate places on a short prefix, then verify on the whole column.
    probe = x[:256]
    for d in range(_MAX_DECIMALS + 1):
        scale = 10.0**d
        if top * scale >= _EXACT_INT:
            return None
        q = np.rint(probe * scale)
        if not np.array_equal(q / scale, probe):
            continue
        q = np.rint(x * scale)
        if np.array_equal(q / scale, x):
            return d, q.astype(np.int64)
    return None


class _Slot:
    """One number position of the row template: its format and its per-bar values."""

    __slots__ = ("fmt", "values", "kind")

    def __init__(self, fmt: str, values: Any, kind: str) -> None:
        self.fmt = fmt
        self.values = values  # an int64 or float64 array, or a list of str
        self.kind = kind  # "int", "float" or "str"


def _number_slot(x: "np.ndarray") -> _Slot:
    found = _decimals(x)
    if found is None:
        return _Slot("%r", x, "float")
    d, q = found
    return _Slot("%d" if d == 0 else f"%de-{d}", q, "int")


def _optional_slot(x: "np.ndarray") -> _Slot:
    """A funding or open-interest column: NaN means the bar has none and is written null."""
    present = ~np.isnan(x)
    if present.all():
        return _number_slot(x)
    inner = _number_slot(x[present]) if present.any() else _Slot("%d", np.zeros(0, np.int64), "int")
    texts = np.full(x.shape[0], "null", dtype=object)
    if present.any():
        fmt = inner.fmt
        texts[present] = [fmt % v for v in inner.values.tolist()]
    return _Slot("%s", texts.tolist(), "str")


def _list_slots(arr: "np.ndarray") -> Tuple[str, List[_Slot]]:
    """A book list column: its template part and slots. A bar's list ends at its first NaN."""
    n, depth = arr.shape
    finite = np.isfinite(arr)
    if finite.all():
        slots = [_number_slot(arr[:, j]) for j in range(depth)]
        return "[" + ",".join(s.fmt for s in slots) + "]", slots
    # Ragged depth (rare): write each bar's list as its own text, in the round-trip form.
    counts = np.where(finite.all(axis=1), depth, np.argmin(finite, axis=1))
    rows = arr.tolist()
    texts = ["[" + ",".join(map(repr, r[: int(c)])) + "]" for r, c in zip(rows, counts.tolist())]
    return "%s", [_Slot("%s", texts, "str")]


def candles_text(candles: CandlesLike) -> str:
    """The JSON array of all bars (the value of the ``load`` command's ``candles``)."""
    bars = to_bars(candles)
    n = len(bars)
    if n == 0:
        return "[]"
    parts: List[str] = []
    slots: List[_Slot] = []

    def add(template: str, new: Sequence[_Slot]) -> None:
        parts.append(template)
        slots.extend(new)

    ts_slot = _Slot("%d", bars.ts, "int")
    add("%d", [ts_slot])
    for name in ("open", "high", "low", "close", "volume"):
        col = getattr(bars, name)
        slot = _number_slot(np.nan_to_num(col, nan=0.0) if name == "volume" else col)
        add(slot.fmt, [slot])
    # Trailing optional fields that no bar has are left out.
    last = 5
    for j, name in enumerate(CANDLE_FIELDS[6:], start=6):
        present = (name in bars.book) if name in BOOK_COLUMNS else getattr(bars, name) is not None
        if present:
            last = j
    for j in range(6, last + 1):
        name = CANDLE_FIELDS[j]
        if name in BOOK_COLUMNS:
            if name in bars.book:
                template, new = _list_slots(bars.book[name])
                add(template, new)
            else:
                add("[]", [])
        else:
            col = getattr(bars, name)
            if col is None:
                add("null", [])
            else:
                slot = _optional_slot(col)
                add(slot.fmt, [slot])
    row = "[" + ",".join(parts) + "]"
    k = len(slots)
    if all(s.kind == "int" for s in slots):
        mat = np.empty((n, k), dtype=np.int64)
    else:
        mat = np.empty((n, k), dtype=object)
    for j, s in enumerate(slots):
        mat[:, j] = s.values
    return "[" + ",".join([row] * n) % tuple(mat.ravel().tolist()) + "]"


def load_command(candles: CandlesLike) -> str:
    """The complete ``load`` command text for the bars."""
    return '{"cmd":"load","candles":' + candles_text(candles) + "}"
