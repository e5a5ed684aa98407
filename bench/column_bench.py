"""Cost of indicator columns at `load`, side by side with ta-lib on the same bars.

    python bench/column_bench.py [--bars 200000] [--copies 16] [--repeat 7] [--big-bars 1000000]

Needs `numpy` and `ta-lib` beside the package (bench/requirements.txt). Measures, in one run:
- per member of MEMBERS, the cost of one indicator column per bar inside `load`: the best load
  time of "close" plus K copies of the column, less the best load time of "close" alone (the same
  bars, the same command text, so parsing and the price column cancel), divided by K x bars; next
  to it the best time per bar of the member's ta-lib function on NumPy float64 arrays of those bars;
- `load` throughput of array-form bars with "close" plus 12 indicator columns, and "close" alone.
"""

import argparse
import json
import statistics
import time

import numpy as np
import talib

from tolvane_gym import RawEnv

from env_bench import make_bars

# One row per member with a direct ta-lib counterpart: (name, params, field or None, ta-lib call on
# a dict of float64 arrays "open", "high", "low", "close", "volume"). A new family adds its rows here.
MEMBERS = [
    ("Sma", [14], None, lambda d: talib.SMA(d["close"], 14)),
    ("Ema", [14], None, lambda d: talib.EMA(d["close"], 14)),
    ("Wma", [14], None, lambda d: talib.WMA(d["close"], 14)),
    ("Tema", [10], None, lambda d: talib.TEMA(d["close"], 10)),
    ("BollingerBands", [20, 2], "upper", lambda d: talib.BBANDS(d["close"], 20, 2, 2)),
    ("Atr", [14], None, lambda d: talib.ATR(d["high"], d["low"], d["close"], 14)),
    ("Mom", [10], None, lambda d: talib.MOM(d["close"], 10)),
    ("Roc", [10], None, lambda d: talib.ROC(d["close"], 10)),
    ("Rsi", [14], None, lambda d: talib.RSI(d["close"], 14)),
    ("StochRsi", [14, 14], None, lambda d: talib.STOCHRSI(d["close"], 14, 14, 1)),
    ("Stochastic", [14, 3], "k", lambda d: talib.STOCHF(d["high"], d["low"], d["close"], 14, 3)),
    ("WilliamsR", [14], None, lambda d: talib.WILLR(d["high"], d["low"], d["close"], 14)),
    ("Cci", [20], None, lambda d: talib.CCI(d["high"], d["low"], d["close"], 20)),
    ("UltimateOscillator", [7, 14, 28], None,
     lambda d: talib.ULTOSC(d["high"], d["low"], d["close"], 7, 14, 28)),
    ("IntradayMomentumIndex", [14], None, lambda d: talib.IMI(d["open"], d["close"], 14)),
    ("BalanceOfPower", [], None, lambda d: talib.BOP(d["open"], d["high"], d["low"], d["close"])),
    ("Adx", [14], "adx", lambda d: talib.ADX(d["high"], d["low"], d["close"], 14)),
    ("Adxr", [14], None, lambda d: talib.ADXR(d["high"], d["low"], d["close"], 14)),
    ("Dx", [14], None, lambda d: talib.DX(d["high"], d["low"], d["close"], 14)),
    ("PlusDi", [14], None, lambda d: talib.PLUS_DI(d["high"], d["low"], d["close"], 14)),
    ("MinusDi", [14], None, lambda d: talib.MINUS_DI(d["high"], d["low"], d["close"], 14)),
    ("PlusDm", [14], None, lambda d: talib.PLUS_DM(d["high"], d["low"], 14)),
    ("MinusDm", [14], None, lambda d: talib.MINUS_DM(d["high"], d["low"], 14)),
    ("Aroon", [14], "up", lambda d: talib.AROON(d["high"], d["low"], 14)),
    ("AroonOscillator", [14], None, lambda d: talib.AROONOSC(d["high"], d["low"], 14)),
    # ta-lib's SAR holds the stop behind the two previous bars and tests the reversal before moving
    # it; ours holds it behind the previous and the current bar. The same work per bar.
    ("Psar", [0.02, 0.02, 0.2], None, lambda d: talib.SAR(d["high"], d["low"], 0.02, 0.2)),
    ("SarExt", [0, 0, 0.02, 0.02, 0.2, 0.02, 0.02, 0.2], None,
     lambda d: talib.SAREXT(d["high"], d["low"], 0, 0, 0.02, 0.02, 0.2, 0.02, 0.02, 0.2)),
    # The dominant cycle and its phase: ta-lib detrends smoothed prices where ours detrends closes,
    # but both measure the same period and phase of a steady cycle, with the same work per bar.
    ("HilbertDominantCycle", [], None, lambda d: talib.HT_DCPERIOD(d["close"])),
    ("HtDcPhase", [], None, lambda d: talib.HT_DCPHASE(d["close"])),
    ("StdDev", [20], None, lambda d: talib.STDDEV(d["close"], 20, 1.0)),
    ("Variance", [20], None, lambda d: talib.VAR(d["close"], 20, 1.0)),
    ("LinearRegression", [14], None, lambda d: talib.LINEARREG(d["close"], 14)),
    ("LinRegSlope", [14], None, lambda d: talib.LINEARREG_SLOPE(d["close"], 14)),
    ("LinRegIntercept", [14], None, lambda d: talib.LINEARREG_INTERCEPT(d["close"], 14)),
    ("LinRegAngle", [14], None, lambda d: talib.LINEARREG_ANGLE(d["close"], 14)),
    ("Tsf", [14], None, lambda d: talib.TSF(d["close"], 14)),
    ("Obv", [], None, lambda d: talib.OBV(d["close"], d["volume"])),
    ("Adl", [], None, lambda d: talib.AD(d["high"], d["low"], d["close"], d["volume"])),
    # ta-lib seeds both EMAs with the first value instead of the mean of the first n: the same work.
    ("ChaikinOscillator", [3, 10], None,
     lambda d: talib.ADOSC(d["high"], d["low"], d["close"], d["volume"], 3, 10)),
    ("Mfi", [14], None, lambda d: talib.MFI(d["high"], d["low"], d["close"], d["volume"], 14)),
    ("Apo", [12, 26], None, lambda d: talib.APO(d["close"], 12, 26, 1)),
    ("Ppo", [12, 26], None, lambda d: talib.PPO(d["close"], 12, 26, 1)),
    ("MacdIndicator", [12, 26, 9], "macd", lambda d: talib.MACD(d["close"], 12, 26, 9)),
    ("MacdHistogram", [12, 26, 9], None, lambda d: talib.MACD(d["close"], 12, 26, 9)),
    # ta-lib's MACDFIX smooths with fixed alphas 0.15 and 0.075: the same work per bar.
    ("MacdFix", [9], "macd", lambda d: talib.MACDFIX(d["close"], 9)),
    ("Trix", [15], None, lambda d: talib.TRIX(d["close"], 15)),
    # ta-lib answers the upside and the downside gap three methods in one function; ours are two
    # members of the same rule shape, so one of them is one column of that work.
    ("UpsideGapThreeMethods", [], None,
     lambda d: talib.CDLXSIDEGAP3METHODS(d["open"], d["high"], d["low"], d["close"])),
]

# The 12 indicator columns of the throughput part: (name, params, field or None).
LOAD_COLUMNS = [
    ("Sma", [14], None),
    ("Ema", [14], None),
    ("Wma", [14], None),
    ("Hma", [14], None),
    ("Kama", [10, 2, 30], None),
    ("BollingerBands", [20, 2], "upper"),
    ("BollingerBands", [20, 2], "lower"),
    ("Atr", [14], None),
    ("Donchian", [20], "upper"),
    ("Keltner", [20, 10, 2], "lower"),
    ("MaEnvelope", [20, 0.025], "upper"),
    ("TtmSqueeze", [20, 2, 1.5], None),
]

WARMUP = 100  # at least the largest warm-up of the columns above, and below the bar count
CLOSE = {"kind": "price", "field": "close"}


def indicator(name: str, params: list, field) -> dict:
    f = {"kind": "indicator", "name": name, "params": params}
    if field is not None:
        f["field"] = field
    return f


def spec(features: list) -> str:
    return json.dumps({
        "dataset_ref": "bench", "symbol": "X",
        "observation": {"features": features, "include_book_levels": 0, "include_funding_oi": False},
        "action_space": {"type": "discrete", "n": 3}, "reward": "pnl",
        "episode": {"max_steps": 10**9, "warmup": WARMUP},
    })


def loaded_env(features: list, load: str) -> tuple:
    """The environment of `features`, after one checked load; with its column keys."""
    env = RawEnv(spec(features))
    answer = env.command(load)
    assert answer == '{"ok":true}', answer
    keys = json.loads(env.command('{"cmd":"spec"}'))["feature_keys"]
    assert len(keys) == len(features), keys
    return env, keys


def best_loads(envs: list, load: str, repeat: int) -> list:
    """Best load time of each environment; the environments take turns in every round, so a change of
    machine load touches them alike."""
    best = [float("inf")] * len(envs)
    for _ in range(repeat):
        for i, env in enumerate(envs):
            t0 = time.perf_counter()
            env.command(load)
            best[i] = min(best[i], time.perf_counter() - t0)
    return best


def best_call(fn, repeat: int, min_secs: float = 0.02) -> float:
    """Best time of one call: calls are timed in runs of at least `min_secs`, best run of `repeat`."""
    fn()
    t0 = time.perf_counter()
    fn()
    once = time.perf_counter() - t0
    inner = max(1, int(min_secs / max(once, 1e-9)))
    best = float("inf")
    for _ in range(repeat):
        t0 = time.perf_counter()
        for _ in range(inner):
            fn()
        best = min(best, (time.perf_counter() - t0) / inner)
    return best


def main() -> None:
    ap = argparse.ArgumentParser()
    ap.add_argument("--bars", type=int, default=200_000, help="bars of the per-column part")
    ap.add_argument("--copies", type=int, default=16, help="copies K of the indicator column")
    ap.add_argument("--repeat", type=int, default=7, help="runs of each measurement; the best counts")
    ap.add_argument("--big-bars", type=int, default=1_000_000, help="bars of the 12-column load part")
    args = ap.parse_args()
    if min(args.bars, args.big_bars) <= WARMUP:
        ap.error(f"--bars and --big-bars must be above the warm-up of {WARMUP}")
    if args.copies < 1 or args.repeat < 1:
        ap.error("--copies and --repeat must be at least 1")

    all_bars = make_bars(max(args.bars, args.big_bars))
    print(f"tolvane_gym vs TA-Lib {talib.__version__} (C library {talib.__ta_version__.decode().split()[0]}), "
          f"NumPy {np.__version__}; best of {args.repeat}")

    # 1. Per-column cost inside `load` against ta-lib on the same bars.
    bars = all_bars[:args.bars]
    load = json.dumps({"cmd": "load", "candles": bars})
    cols = np.array(bars, dtype=np.float64)
    arrays = {k: np.ascontiguousarray(cols[:, i])
              for i, k in enumerate(("ts", "open", "high", "low", "close", "volume"))}
    base, _ = loaded_env([CLOSE], load)
    print(f"\nper-column cost at load: {args.bars:,} array-form bars, close plus {args.copies} copies "
          f"less close alone; ta-lib on float64 arrays")
    print(f"{'member':28s} {'ours ns/col/bar':>16s} {'ta-lib ns/bar':>14s} {'ours/ta-lib':>12s}")
    ratios = []
    base_best = float("inf")
    for name, params, field, theirs in MEMBERS:
        env, keys = loaded_env([CLOSE] + [indicator(name, params, field)] * args.copies, load)
        with_k, without = best_loads([env, base], load, args.repeat)
        del env
        base_best = min(base_best, without)
        ours_ns = (with_k - without) / (args.copies * args.bars) * 1e9
        theirs_ns = best_call(lambda: theirs(arrays), args.repeat) / args.bars * 1e9
        ratios.append(ours_ns / theirs_ns)
        print(f"{keys[1]:28s} {ours_ns:16.2f} {theirs_ns:14.2f} {ratios[-1]:11.2f}x")
    print(f"median ratio {statistics.median(ratios):.2f}x, max {max(ratios):.2f}x "
          f"(close alone: {base_best * 1e3:.1f} ms per load)")

    # 2. Throughput of `load` with 12 indicator columns.
    big = json.dumps({"cmd": "load", "candles": all_bars[:args.big_bars]})
    del load
    env12, keys = loaded_env([CLOSE] + [indicator(*c) for c in LOAD_COLUMNS], big)
    env1, _ = loaded_env([CLOSE], big)
    t12, t1 = best_loads([env12, env1], big, args.repeat)
    print(f"\nload, {args.big_bars:,} array-form bars ({len(big) / 1e6:.1f} MB)")
    print(f"  close plus 12 indicator columns {args.big_bars / t12 / 1e6:6.2f} M bars/s ({t12 * 1e3:.0f} ms)")
    print(f"  close alone                     {args.big_bars / t1 / 1e6:6.2f} M bars/s ({t1 * 1e3:.0f} ms)")
    print("  columns:", ", ".join(keys[1:]))


if __name__ == "__main__":
    main()
