"""tolvane_gym.ta: indicators over arrays and one bar at a time.

For every indicator this build provides: `compute` over a walk equals a stream of `Indicator.update`
bit for bit, and, cleaned to 8 decimals with 0.0 where there is no value, equals the environment's
column over the same bars. Where a ta-lib function computes the same thing, they agree to 1e-9.
"""

import json
import math

import numpy as np
import pytest

from tolvane_gym import RawEnv, ta
from tolvane_gym.data import load_command
from tolvane_gym.spec import parse_feature_key

BUILT = [e for e in ta.indicators() if e["input"] in ("close", "bar", "orderbook", "derivatives", "reference")]


def walk(n=400, seed=2, level=100.0):
    """Bars of a random walk with rejected ones mixed in: a NaN close, a bar with high below low, a
    run of equal prices and a bar without volume."""
    rng = np.random.default_rng(seed)
    close = level * np.exp(np.cumsum(rng.normal(0, 0.01, n)))
    open_ = np.concatenate([[close[0]], close[:-1]])
    high = np.maximum(open_, close) * (1 + rng.exponential(0.002, n))
    low = np.minimum(open_, close) * (1 - rng.exponential(0.002, n))
    volume = rng.uniform(1, 100, n)
    close[50:80] = close[49]
    open_[50:80] = high[50:80] = low[50:80] = close[49]
    volume[90] = 0.0
    high[120] = low[120] - 1.0  # rejected by every bar indicator
    bars = {"ts": np.arange(n, dtype=np.int64) * 60_000, "open": open_, "high": high, "low": low,
            "close": close, "volume": volume}
    return {k: np.round(v, 6) if v.dtype == np.float64 else v for k, v in bars.items()}


def bits(a):
    a = np.asarray(a, dtype=np.float64).copy()
    a[np.isnan(a)] = np.nan  # one NaN
    return a.view(np.uint64)


def stream(key, bars):
    """Values of `Indicator(key).update` over the bars, NaN for None (each output for a multi-output
    key without a field)."""
    ind = ta.Indicator(key)
    n = len(bars["close"])
    outs = ind.outputs if "." not in key.split(")")[-1] and ind.outputs else None
    values = {o: np.full(n, np.nan) for o in outs} if outs else np.full(n, np.nan)
    for i in range(n):
        row = {k: bars[k][i] for k in ("ts", "open", "high", "low", "close", "volume")}
        v = ind.update(**row)
        if outs:
            if v is not None:
                for o, x in ind.output_values().items():
                    values[o][i] = x
        elif v is not None:
            values[i] = v
    return values


def side_inputs(n=300, seed=4):
    """Per-row trades (some rows without any, one with a zero size) and market panels of a few
    hundred entries that change membership (some rows without a panel), with book levels. The prints
    are large enough that the typical buckets of VPIN (50 of 50) fill within the walk."""
    rng = np.random.default_rng(seed)
    bars = walk(n, seed)
    trades, panels = [], []
    for i in range(n):
        k = int(rng.integers(0, 6)) if i % 17 else 0
        trades.append([(float(bars["close"][i] * (1 + rng.normal(0, 1e-3))), float(rng.uniform(0, 20)) if j else 0.0,
                        bool(rng.integers(0, 2))) for j in range(k)])
        if i % 23 == 5:
            panels.append(None)
        else:
            m = int(rng.integers(150, 300))
            panels.append([{"change": float(rng.normal()), "volume": float(rng.uniform(0, 1e3)),
                            "new_high": bool(rng.random() < 0.1), "new_low": bool(rng.random() < 0.1),
                            "above_ma": bool(rng.random() < 0.5), "bullish": bool(rng.random() < 0.5)}
                           for _ in range(m)])
    bars["trades"], bars["panel"] = trades, panels
    bars["bid_px"] = (bars["close"] * 0.999)[:, None] - np.arange(3) * 0.01
    bars["ask_px"] = (bars["close"] * 1.001)[:, None] + np.arange(3) * 0.01
    bars["bid_sz"] = rng.uniform(1, 10, (n, 3))
    bars["ask_sz"] = rng.uniform(1, 10, (n, 3))
    return bars


BOOK = ("bid_px", "bid_sz", "ask_px", "ask_sz")
# What each input kind reads besides the step's timestamp and close.
READS = {"cross-section": ("panel",), "trades": ("trades",), "trades and orderbook": ("trades",) + BOOK,
         "orderbook": BOOK, "derivatives": ("funding", "oi"), "reference": ("reference",)}
SIDE = [e for e in ta.indicators() if e["input"] in READS]


@pytest.mark.parametrize("entry", SIDE, ids=lambda e: e["example"])
def test_other_input_kinds_compute_equals_the_stream(entry):
    key = entry["example"]
    data = side_inputs()
    rng = np.random.default_rng(8)
    n = len(data["close"])
    data["funding"] = np.where(rng.random(n) < 0.1, np.nan, rng.normal(0, 1e-4, n))
    data["oi"] = np.where(rng.random(n) < 0.1, np.nan, rng.uniform(1e6, 2e6, n))
    data["reference"] = np.where(rng.random(n) < 0.05, np.nan, data["close"] * rng.uniform(0.9, 1.1, n))
    reads = READS[entry["input"]]
    columns = reads if entry["input"] == "cross-section" else ("ts", "close") + reads
    got = ta.compute(key, {k: data[k] for k in columns})
    ind = ta.Indicator(key)
    first = entry["outputs"][0] if entry["outputs"] else None
    want = np.full(n, np.nan)
    for i in range(n):
        row = {k: data[k][i] for k in columns}
        for b in BOOK:
            if b in row:
                row[b] = row[b].tolist()
        v = ind.update(**row)
        if v is not None:
            want[i] = v
    column = got[first] if isinstance(got, dict) else got
    assert (bits(column) == bits(want)).all()
    assert not np.isnan(column).all(), "the walk should give the indicator values"


def clean(x):
    """The environment's rule: 0.0 for no value or a non-finite one, 8 decimals, halves away from 0
    (from 2**52 / 1e8 up, where every scaled value is whole, the value scaled and scaled back)."""
    if not math.isfinite(x):
        return 0.0
    return math.copysign(math.floor(abs(x) * 1e8 + 0.5), x) / 1e8 if abs(x) * 1e8 < 2**52 else x * 1e8 / 1e8


@pytest.mark.parametrize("entry", [e for e in BUILT if e["input"] in ("close", "bar")], ids=lambda e: e["example"])
def test_compute_equals_the_stream_and_the_environment_column(entry):
    key = entry["example"]
    bars = walk()
    got = ta.compute(key, bars)
    want = stream(key, bars)
    if isinstance(got, dict):
        assert list(got) == list(entry["outputs"])
        for name in got:
            assert (bits(got[name]) == bits(want[name])).all(), name
        first = entry["outputs"][0]
        keys, columns = [key + "." + first], [got[first]]
    else:
        assert (bits(got) == bits(want)).all()
        keys, columns = [key], [got]

    # The environment's column over the same bars: the same values once cleaned (a column keeps the
    # last outputs at a bar without a value, so compare where the indicator produced one).
    feature = parse_feature_key(keys[0])
    spec = {"dataset_ref": "t", "symbol": "X", "observation": {"features": [feature]},
            "action_space": {"type": "discrete", "n": 3}, "reward": "pnl",
            "episode": {"max_steps": 10**6, "warmup": 0}}
    raw = RawEnv(json.dumps(spec))
    rows = list(zip(*(bars[k].tolist() for k in ("ts", "open", "high", "low", "close", "volume"))))
    answer = json.loads(raw.command(load_command(rows)))
    if "error" in answer:
        need = int(answer["error"].split("needs ")[1].split(":")[0])
        spec["episode"]["warmup"] = need
        raw = RawEnv(json.dumps(spec))
        assert raw.command(load_command(rows)) == '{"ok":true}'
    obs = [json.loads(raw.command('{"cmd":"reset"}'))["observation"][0]]
    while True:
        step = json.loads(raw.command('{"cmd":"step","action":1}'))
        if "error" in step:
            break
        obs.append(step["observation"][0])
    start = spec["episode"]["warmup"]
    for i, env_value in enumerate(obs):
        v = columns[0][start + i]
        if not math.isnan(v):
            assert env_value == clean(v), (key, start + i, env_value, v)


def test_inputs_and_outputs_forms():
    closes = walk()["close"]
    assert np.isnan(ta.compute("Sma(3)", closes)[:2]).all()
    assert ta.compute("Sma(3)", list(closes))[2] == pytest.approx(closes[:3].mean(), rel=1e-15)
    bands = ta.compute("BollingerBands(20,2)", {"close": closes})
    assert list(bands) == ["upper", "middle", "lower", "stddev"]
    upper = ta.compute("BollingerBands(20,2).upper", {"close": closes})
    assert (bits(upper) == bits(bands["upper"])).all()
    pd = pytest.importorskip("pandas")
    frame = pd.DataFrame(walk(), index=pd.date_range("2024-01-01", periods=400, freq="min"))
    out = ta.compute("BollingerBands(20,2)", frame)
    assert isinstance(out, pd.DataFrame) and (out.index == frame.index).all()
    assert (bits(ta.compute("Atr(14)", frame)) == bits(ta.compute("Atr(14)", walk()))).all()


@pytest.mark.parametrize("key", ["BollingerBands(20,2)", "Adx(14)", "MacdIndicator(12,26,9)", "Aroon(14)"])
def test_a_field_over_many_blocks_is_that_output_of_the_whole(key):
    # 10,000 bars span several of the native blocks; each field is computed alone and compared with
    # the same output of the call that writes them all.
    bars = walk(10_000, seed=5)
    whole = ta.compute(key, bars)
    for field, values in whole.items():
        assert (bits(ta.compute(f"{key}.{field}", bars)) == bits(values)).all(), field


def test_rejected_values_are_no_value_not_errors():
    x = np.array([1.0, 2.0, np.nan, 3.0, np.inf, 4.0])
    got = ta.compute("Sma(2)", x)
    assert np.isnan(got[[0, 2, 4]]).all() and got[[1, 3, 5]].tolist() == [1.5, 2.5, 3.5]
    ind = ta.Indicator("Sma(2)")
    assert [ind.update(v) for v in x] == [None, 1.5, None, 2.5, None, 3.5]
    assert ind.ready and ind.warmup == 2 and ind.outputs == ()


# A print with a value the member cannot take refuses its whole step, as a bar with one bad field is
# refused: no value there, and the next steps as if it had never come.
NAN, INF = float("nan"), float("inf")


@pytest.mark.parametrize("key,trades,want", [
    ("CumulativeVolumeDelta()", [[(100, 3, False)], [(100, NAN, False)], [(100, 2, True)]], [3, None, 1]),
    ("SignedVolume()", [[(100, 3, False)], [(100, 1, True), (100, INF, False)], [(NAN, 2, True)]], [3, None, -2]),
    ("RollMeasure(3)", [[(100, 1, False), (101, 1, True), (100, 1, False)], [(NAN, 1, True)],
                        [(101, 1, True)]], [None, None, 2 * (8 / 9) ** 0.5]),
    ("AmihudIlliquidity(1)", [[(100, 1, False), (101, 2, True)], [(0, 1, False)], [(100, 1, True)]],
     [abs(math.log(101 / 100)) / 202, None, abs(math.log(100 / 101)) / 100]),
])
def test_trade_members_refuse_steps_with_prints_they_cannot_take(key, trades, want):
    got = ta.compute(key, {"trades": trades})
    assert [None if np.isnan(v) else pytest.approx(v, rel=1e-12) for v in got] == want
    ind = ta.Indicator(key)
    stream = [ind.update(trades=t) for t in trades]
    assert [v is None for v in stream] == [w is None for w in want]


@pytest.mark.parametrize("key,data,message", [
    ("Nope(3)", [1.0], "'Nope\\(3\\)': unknown indicator 'Nope'"),
    ("Sma(0)", [1.0], "'Sma\\(0\\)': parameter 1 must be a positive integer, got 0; Sma takes 1 parameter"),
    ("Sma(14,3)", [1.0], "'Sma\\(14,3\\)': 2 parameters given; Sma takes 1 parameter"),
    ("SignedVolume()", {"close": [1.0]}, "reads trades: the data needs the column 'trades'"),
    ("Sma(3).upper", [1.0], "Sma has no output field 'upper'"),
    ("price.close", [1.0], "is not an indicator key"),
    ("Atr(14)", {"close": [1.0, 2.0]}, "reads whole bars: the data needs the column 'open'"),
    ("Sma(3)", {"open": [1.0]}, "no 'close' column"),
    ("Atr(3)", {"close": [1.0, 2.0], "open": [1.0], "high": [1.0, 2.0], "low": [1.0, 2.0]},
     "column 'open' has 1 values where 'close' has 2"),
    ("Sma(3)", {"close": ["a", "b"]}, "column 'close' is not numeric"),
])
def test_bad_input_names_the_key_or_column(key, data, message):
    with pytest.raises(ValueError, match=message):
        ta.compute(key, data)


TALIB = [
    ("Sma(14)", lambda t, b: t.SMA(b["close"], 14)),
    ("Ema(14)", lambda t, b: t.EMA(b["close"], 14)),
    ("Wma(14)", lambda t, b: t.WMA(b["close"], 14)),
    ("Tema(10)", lambda t, b: t.TEMA(b["close"], 10)),
    ("BollingerBands(20,2).upper", lambda t, b: t.BBANDS(b["close"], 20, 2, 2)[0]),
    ("Atr(14)", lambda t, b: t.ATR(b["high"], b["low"], b["close"], 14)),
]


@pytest.mark.parametrize("key,reference", TALIB, ids=[k for k, _ in TALIB])
def test_agrees_with_talib(key, reference):
    talib = pytest.importorskip("talib")
    rng = np.random.default_rng(9)
    close = 100 * np.exp(np.cumsum(rng.normal(0, 0.01, 3000)))
    open_ = np.concatenate([[close[0]], close[:-1]])
    bars = {"open": open_, "close": close, "high": np.maximum(open_, close) * 1.001,
            "low": np.minimum(open_, close) * 0.999}
    ours = ta.compute(key, bars)
    theirs = reference(talib, bars)
    # ta-lib seeds its exponential averages differently for a while; compare after the seed fades.
    tail = slice(500, None)
    assert np.allclose(ours[tail], theirs[tail], rtol=1e-9, atol=0)


def test_listing_says_how_to_call_every_indicator():
    listing = ta.indicators()
    names = [e["name"] for e in listing]
    assert "Sma" in names and "BollingerBands" in names and names == sorted(names, key=names.index)
    for e in listing:
        assert ta.describe(e["example"])["input"] == e["input"]


def test_native_compute_refuses_book_columns_of_different_widths():
    """Book lists of different widths would be read past the narrower one's end: refused by name."""
    from tolvane_gym._tolvane_ta import compute as native_compute

    n = 4
    close = np.full(n, 100.0)
    out = np.empty(n)
    with pytest.raises(ValueError, match="ask_px has 3 levels where the other book columns have 1"):
        native_compute("QuotedSpread", [], [(-1, out)], close=close, bid_px=np.full((n, 1), 99.0),
                       ask_px=np.full((n, 3), 101.0))
    with pytest.raises(ValueError, match=r"bid_px must have shape \(bars, levels\)"):
        native_compute("QuotedSpread", [], [(-1, out)], close=close, bid_px=np.full(n, 99.0))


def test_compute_reads_the_column_spellings_the_environments_read():
    """A frame TradingEnv loads is a frame compute reads: capitalised names, a named timestamp, open
    interest spelt out and book lists one column per level."""
    from tolvane_gym import sample_dataframe

    df = sample_dataframe(500)
    shouting = df.rename(columns={c: c.capitalize() for c in df.columns}).rename(columns={"Ts": "Timestamp"})
    for key in ("Sma(14)", "Atr(14)", "Vwap()"):
        assert (bits(np.asarray(ta.compute(key, shouting))) == bits(np.asarray(ta.compute(key, df)))).all(), key
    stacked = {"close": df["close"].to_numpy(), "bid_px": df[[f"bid_px_{i}" for i in range(5)]].to_numpy(),
               "ask_px": df[[f"ask_px_{i}" for i in range(5)]].to_numpy()}
    assert (bits(np.asarray(ta.compute("QuotedSpread()", df))) == bits(np.asarray(ta.compute("QuotedSpread()", stacked)))).all()
    renamed = df.rename(columns={"oi": "open_interest"})
    assert (bits(np.asarray(ta.compute("OpenInterestDelta()", renamed)))
            == bits(np.asarray(ta.compute("OpenInterestDelta()", df)))).all()
