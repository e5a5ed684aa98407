"""Bars from every input form, and the load text they are written to."""

import datetime as dt
import json
import math

import numpy as np
import pytest

from tolvane_gym import RawEnv, build_spec
from tolvane_gym.data import Bars, candles_text, load_command, to_bars
from tolvane_gym.sample import sample_bars
from tolvane_gym.spec import spec_json

pd = pytest.importorskip("pandas")

# Three bars with two book levels on the first two, one on the last, funding on the first only.
DICTS = [
    {"ts": 1000, "open": 10.0, "high": 11.0, "low": 9.5, "close": 10.5, "volume": 3.0,
     "bid_px": [10.4, 10.3], "bid_sz": [1.0, 2.0], "ask_px": [10.6, 10.7], "ask_sz": [1.5, 2.5],
     "funding": 0.0001, "oi": 500.0},
    {"ts": 2000, "open": 10.5, "high": 12.0, "low": 10.0, "close": 11.75, "volume": 4.5,
     "bid_px": [11.7, 11.6], "bid_sz": [3.0, 1.0], "ask_px": [11.8, 11.9], "ask_sz": [1.0, 1.0],
     "funding": None, "oi": 510.0},
    {"ts": 3000, "open": 11.75, "high": 11.8, "low": 11.0, "close": 11.25, "volume": 0.0,
     "bid_px": [11.2], "bid_sz": [2.0], "ask_px": [11.3], "ask_sz": [2.0], "funding": None, "oi": None},
]
FIELDS = ("ts", "open", "high", "low", "close", "volume", "bid_px", "bid_sz", "ask_px", "ask_sz", "funding", "oi")
FEATURES = ["price.open", "price.high", "price.low", "price.close", "price.volume", "micro.spread",
            "micro.imbalance", "micro.bid_px.1", "micro.ask_sz.1", "micro.funding", "micro.oi"]


def observations(candles):
    """Every observation row the environment computes from ``candles``."""
    env = RawEnv(spec_json(build_spec(FEATURES, reward="pnl")))
    assert env.command(load_command(candles)) == '{"ok":true}'
    rows = [json.loads(env.command('{"cmd":"reset"}'))["observation"]]
    while True:
        r = json.loads(env.command('{"cmd":"step","action":1}'))
        rows.append(r["observation"])
        if r["terminated"]:
            return rows


EXPECTED = [
    [10.0, 11.0, 9.5, 10.5, 3.0, 0.2, -0.2, 10.3, 2.5, 0.0001, 500.0],
    [10.5, 12.0, 10.0, 11.75, 4.5, 0.1, 0.5, 11.6, 1.0, 0.0, 510.0],
    [11.75, 11.8, 11.0, 11.25, 0.0, 0.1, 0.0, 0.0, 0.0, 0.0, 0.0],
]


def _flat_frame():
    df = pd.DataFrame([{k: v for k, v in d.items() if k not in ("bid_px", "bid_sz", "ask_px", "ask_sz")} for d in DICTS])
    for name in ("bid_px", "bid_sz", "ask_px", "ask_sz"):
        for level in range(2):
            df[f"{name}_{level}"] = [d[name][level] if level < len(d[name]) else np.nan for d in DICTS]
    return df


FORMS = {
    "list of dicts": lambda tmp: DICTS,
    "list of tuples": lambda tmp: [tuple(d[f] for f in FIELDS) for d in DICTS],
    "dict of columns": lambda tmp: {f: [d[f] for d in DICTS] for f in FIELDS},
    "frame with list columns": lambda tmp: pd.DataFrame(DICTS),
    "frame with level columns": lambda tmp: _flat_frame(),
    "csv with level columns": lambda tmp: _to_csv(_flat_frame(), tmp / "bars.csv"),
    "csv with list columns": lambda tmp: _to_csv(pd.DataFrame(DICTS), tmp / "lists.csv"),
}


def _to_csv(df, path):
    df.to_csv(path, index=False)
    return str(path)


@pytest.mark.parametrize("form", FORMS)
def test_every_form_gives_the_same_observations(form, tmp_path):
    rows = observations(FORMS[form](tmp_path))
    assert rows == EXPECTED


def test_csv_without_pandas_gives_the_same_bars(tmp_path, monkeypatch):
    path = _to_csv(_flat_frame(), tmp_path / "bars.csv")
    expected = candles_text(path)
    import builtins

    real_import = builtins.__import__

    def no_pandas(name, *args, **kwargs):
        if name == "pandas" or name.startswith("pandas."):
            raise ImportError("no pandas here")
        return real_import(name, *args, **kwargs)

    monkeypatch.setattr(builtins, "__import__", no_pandas)
    assert candles_text(path) == expected


@pytest.mark.parametrize(
    "make_ts",
    [
        lambda: pd.to_datetime([1000, 2000, 3000], unit="ms"),
        lambda: pd.to_datetime([1000, 2000, 3000], unit="ms", utc=True).tz_convert("Asia/Tokyo"),
        lambda: [dt.datetime(1970, 1, 1, 0, 0, s, tzinfo=dt.timezone.utc) for s in (1, 2, 3)],
        lambda: ["1970-01-01T00:00:01Z", "1970-01-01T00:00:02Z", "1970-01-01T00:00:03Z"],
        lambda: np.array([1000, 2000, 3000], dtype="datetime64[ms]"),
    ],
)
def test_datetimes_become_milliseconds(make_ts):
    df = pd.DataFrame({"date": make_ts(), "open": 1.0, "high": 1.0, "low": 1.0, "close": 1.0})
    assert to_bars(df).ts.tolist() == [1000, 2000, 3000]


def test_datetime_index_is_the_timestamp():
    df = pd.DataFrame({"open": [1.0, 2.0], "high": 2.0, "low": 1.0, "close": 2.0},
                      index=pd.date_range("2024-01-01", periods=2, freq="min", tz="UTC"))
    assert to_bars(df).ts.tolist() == [1704067200000, 1704067260000]


def test_missing_optional_fields():
    bars = to_bars([{"ts": 1, "open": 1, "high": 2, "low": 0.5, "close": 1.5},
                    {"ts": 2, "open": 1.5, "high": 2, "low": 1, "close": 1, "volume": 7}])
    assert bars.volume.tolist() == [0.0, 7.0]  # a bar without volume has volume 0.0
    assert json.loads(candles_text(bars)) == [[1, 1, 2, 0.5, 1.5, 0], [2, 1.5, 2, 1, 1, 7]]


@pytest.mark.parametrize(
    "candles, message",
    [
        ([], "empty"),
        ([{"open": 1, "high": 1, "low": 1, "close": 1}], "timestamp"),
        ([{"ts": 1, "open": 1, "high": 1, "low": 1}], "close"),
        ([(1, 2, 3)], "5 to 12 fields"),
        ([{"ts": 1, "open": float("nan"), "high": 1, "low": 1, "close": 1}], "non-finite"),
        ([{"ts": 1.5, "open": 1, "high": 1, "low": 1, "close": 1}], "integers or datetimes"),
        ([{"ts": 1, "open": "x", "high": 1, "low": 1, "close": 1}], "numbers"),
        ([{"ts": 1, "open": 1, "high": 1, "low": 1, "close": 1, "oi": float("inf")}], "'oi' holds an infinite value at row 0"),
        ([(1, 1, 1, 1, 1, 0, [1.0]), (2, 1, 1, 1, 1, 0, [float("-inf")])], "'bid_px' holds an infinite value at row 1"),
        (42, "candles must be"),
    ],
)
def test_bad_bars_are_refused(candles, message):
    with pytest.raises((ValueError, TypeError), match=message):
        to_bars(candles)


def _as_floats(value):
    if isinstance(value, list):
        return [_as_floats(v) for v in value]
    return value if value is None else float(value)


@pytest.mark.parametrize(
    "values",
    [
        [100.01, 99.99, 0.07, 12345.67],                  # cents
        [0.1, 0.2, 0.3, 1e-8, 0.12345678],                # up to eight places
        [1 / 3, math.pi, 2.0**-30, 1e300],                # no short decimal: round-trip form
        [-0.0, 1.0, 2.0],                                 # negative zero keeps its sign
        [9007199254740993.0, 1.5, 2.5],                   # too large for the scaled form
        [-5.25, -1e-7, 3.0],
    ],
)
def test_written_numbers_read_back_exactly(values):
    n = len(values)
    x = np.array(values, dtype=np.float64)
    bars = Bars(np.arange(n), x, x, x, x, x, {"bid_px": np.column_stack([x, x])}, x, x)
    written = json.loads(candles_text(bars))
    for j, name in enumerate(("open", "high", "low", "close", "volume")):
        column = [row[j + 1] for row in written]
        assert np.array_equal(np.array(column, dtype=np.float64), x) and all(
            math.copysign(1, a) == math.copysign(1, b) for a, b in zip(column, values)
        ), name
    assert [row[6] for row in written] == [[v, v] for v in values]
    assert [row[10] for row in written] == values


def test_ragged_book_and_partial_funding_are_written_per_bar():
    text = candles_text(DICTS)
    assert json.loads(text) == [[_as_floats(d[f]) if f != "ts" else d[f] for f in FIELDS] for d in DICTS]


def test_sample_is_deterministic_and_well_formed():
    a, b, c = sample_bars(500, seed=3), sample_bars(500, seed=3), sample_bars(500, seed=4)
    assert load_command(a) == load_command(b) != load_command(c)
    assert np.all(a.high >= np.maximum(a.open, a.close)) and np.all(a.low <= np.minimum(a.open, a.close))
    bid, ask = a.book["bid_px"], a.book["ask_px"]
    assert bid.shape == ask.shape == (500, 5)
    assert np.all(np.diff(bid, axis=1) < 0) and np.all(np.diff(ask, axis=1) > 0) and np.all(bid[:, 0] < ask[:, 0])
    assert np.all(np.isfinite(a.funding)) and np.all(a.oi > 0)
    # Every bar carries the book and funding, so the order-book and funding feeds are available.
    frame = a.to_dataframe()
    assert load_command(to_bars(frame)) == load_command(a)


@pytest.mark.parametrize("blocked, code, words", [
    ("pandas", "from tolvane_gym import sample_dataframe; sample_dataframe(10)",
     'needs pandas: pip install "tolvane_gym[gymnasium]"'),
    ("numpy", "from tolvane_gym import ta", 'tolvane_gym.ta needs NumPy: pip install "tolvane_gym[gymnasium]"'),
    ("numpy", "from tolvane_gym import sample_bars", 'needs NumPy: pip install "tolvane_gym[gymnasium]"'),
])
def test_a_missing_optional_package_is_named_with_its_extra(blocked, code, words):
    """Without the package (blocked from import), the failure names it and the extra that brings it."""
    import subprocess
    import sys

    run = subprocess.run([sys.executable, "-c", f"import sys; sys.modules[{blocked!r}] = None; {code}"],
                         capture_output=True, text=True)
    assert run.returncode != 0 and "ImportError" in run.stderr and words in run.stderr, run.stderr


def test_text_dates_warn_when_ambiguous_and_work_or_say_so_without_pandas():
    import subprocess
    import sys
    import warnings as _warnings

    from tolvane_gym.data import to_bars

    cols = {"ts": ["01/02/2024", "02/03/2024", "03/04/2024"], "open": [1.0] * 3, "high": [1.0] * 3,
            "low": [1.0] * 3, "close": [1.0] * 3}
    with pytest.warns(UserWarning, match="reads as well day-first as month-first.*dayfirst=True"):
        month_first = to_bars(cols)
    with _warnings.catch_warnings():
        _warnings.simplefilter("error")
        day_first = to_bars(cols, dayfirst=True)
        to_bars(dict(cols, ts=["13/02/2024", "14/03/2024", "15/04/2024"]), dayfirst=True)  # unambiguous
    assert month_first.ts[0] != day_first.ts[0]
    # Without pandas a date_format still reads the dates (the same instants), and dayfirst says what it needs.
    code = (
        "import sys; sys.modules['pandas'] = None\n"
        "from tolvane_gym.data import to_bars\n"
        f"cols = {cols!r}\n"
        "print(to_bars(cols, date_format='%d/%m/%Y').ts.tolist())\n"
        "to_bars(cols, dayfirst=True)\n"
    )
    run = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True)
    assert run.stdout.strip() == str(day_first.ts.tolist()), run.stderr
    assert "dayfirst=True needs pandas" in run.stderr and 'tolvane_gym[gymnasium]' in run.stderr
