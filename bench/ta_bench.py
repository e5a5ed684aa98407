"""tolvane_gym.ta against ta-lib's batch functions, and the cost of one streaming update.

    pip install . && pip install -r bench/requirements.txt && python bench/ta_bench.py [--bars 1000000]

One process: `ta.compute` over the same 1,000,000-bar random walk as each ta-lib function (the
best of nine calls each, ours and theirs in alternation; ns per bar), then `Indicator.update` from
Python against a trivial Python method call (ns per call). `Adx(14).adx` stands beside `ADX`, which
computes the ADX line alone.
"""

import argparse
import time

import numpy as np
import talib

from tolvane_gym import ta

MEMBERS = [
    ("Sma(14)", lambda b: talib.SMA(b["close"], 14)),
    ("Ema(14)", lambda b: talib.EMA(b["close"], 14)),
    ("Wma(14)", lambda b: talib.WMA(b["close"], 14)),
    ("Tema(10)", lambda b: talib.TEMA(b["close"], 10)),
    ("BollingerBands(20,2)", lambda b: talib.BBANDS(b["close"], 20, 2, 2)),
    ("Atr(14)", lambda b: talib.ATR(b["high"], b["low"], b["close"], 14)),
    ("Rsi(14)", lambda b: talib.RSI(b["close"], 14)),
    ("Cci(20)", lambda b: talib.CCI(b["high"], b["low"], b["close"], 20)),
    ("Adx(14).adx", lambda b: talib.ADX(b["high"], b["low"], b["close"], 14)),
    ("MacdIndicator(12,26,9)", lambda b: talib.MACD(b["close"], 12, 26, 9)),
    ("Stochastic(14,3)", lambda b: talib.STOCH(b["high"], b["low"], b["close"], 14, 3, 0, 3, 0)),
    ("LinearRegression(14)", lambda b: talib.LINEARREG(b["close"], 14)),
]


def best(fn, repeat=5):
    t = float("inf")
    for _ in range(repeat):
        t0 = time.perf_counter()
        fn()
        t = min(t, time.perf_counter() - t0)
    return t


def best_pair(a, b, repeat):
    """The best time of each of two calls, taken in alternation so that a slow spell of a shared
    machine falls on both rather than on one."""
    ta_, tb = float("inf"), float("inf")
    for _ in range(repeat):
        t0 = time.perf_counter()
        a()
        t1 = time.perf_counter()
        b()
        t2 = time.perf_counter()
        ta_, tb = min(ta_, t1 - t0), min(tb, t2 - t1)
    return ta_, tb


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--bars", type=int, default=1_000_000)
    ap.add_argument("--repeat", type=int, default=9, help="calls of each, in alternation; the best counts")
    args = ap.parse_args()
    rng = np.random.default_rng(1)
    close = 100 * np.exp(np.cumsum(rng.normal(0, 0.01, args.bars)))
    open_ = np.concatenate([[close[0]], close[:-1]])
    bars = {"open": open_, "close": close, "high": np.maximum(open_, close) * 1.001,
            "low": np.minimum(open_, close) * 0.999, "volume": rng.uniform(1, 100, args.bars)}
    print(f"compute over {args.bars:,} bars vs ta-lib {talib.__version__}; ns per bar, best of {args.repeat}")
    print(f"{'member':24s} {'ours':>8s} {'ta-lib':>8s} {'ratio':>7s}")
    ratios = []
    for key, theirs in MEMBERS:
        ours, other = best_pair(lambda: ta.compute(key, bars), lambda: theirs(bars), args.repeat)
        ours, other = ours / args.bars * 1e9, other / args.bars * 1e9
        ratios.append(ours / other)
        print(f"{key:24s} {ours:8.2f} {other:8.2f} {ours / other:6.2f}x")
    print(f"median ratio {np.median(ratios):.2f}x, max {max(ratios):.2f}x")

    class Trivial:
        def update(self, x):
            return x

    n = 200_000
    xs = close[:n].tolist()
    triv = Trivial()
    t_trivial = best(lambda: [triv.update(x) for x in xs]) / n * 1e9
    ind = ta.Indicator("Sma(14)")
    t_update = best(lambda: [ind.update(x) for x in xs], repeat=3) / n * 1e9
    print(f"Indicator('Sma(14)').update: {t_update:.0f} ns per call; a trivial Python method call: "
          f"{t_trivial:.0f} ns ({t_update / t_trivial:.1f}x)")


if __name__ == "__main__":
    main()
