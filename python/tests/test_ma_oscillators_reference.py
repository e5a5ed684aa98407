"""Moving-average oscillators against an independent Python model of each member.

Every member is modelled from its definition alone: the mean-seeded `Ema` with its fused step, the `Sma`
ring recomputed every 16 n updates, the `Wma`, the zero-lag average, Wilder's RSI, the rates of change
over a window of k + 1 values, and each member's own composition, division guards and tie rules. Each
member and parameter set runs through ``ta.compute`` on the momentum family's hourly random walk
(rejected bars, a flat run without range, valid bars at a price of zero and below zero), near 100 and
scaled near 1e7; every output must equal the model's raw value at every bar.
"""

import math
from collections import deque

import numpy as np
import pytest

from reference_harness import (
    bar_data,
    bar_valid,
    candle,
    expect_environment_matches,
    expect_member_matches,
    first_value_at,
    key,
)
from test_momentum_reference import DATASETS, PLAIN, WALK, RsiOf
from test_volatility_reference import Ema, RunningSum, Sma, fma, midpoint
from tolvane_gym import ta

EPS = 2.220446049250313e-16

# --------------------------------------------------------------------------------------------------
# Blocks


class Wma:
    """Weights 1..n oldest to newest; W' = (W - T) + n x, T' = (T - oldest) + x once full."""

    def __init__(self, n):
        self.n, self.win, self.t, self.w = n, deque(), 0.0, 0.0
        self.div = (1.0 + n) * n * 0.5

    def update(self, x):
        if len(self.win) == self.n:
            old = self.win.popleft()
            self.win.append(x)
            self.w = (self.w - self.t) + float(self.n) * x
            self.t = (self.t - old) + x
            return self.w / self.div
        self.win.append(x)
        self.t = x + self.t
        if len(self.win) < self.n:
            return None
        w = 0.0
        for i, v in enumerate(self.win, start=1):
            w = w + float(i) * v
        self.w = w
        return self.w / self.div


class Zlema:
    """Ema(n) of fma(2, x, -x[lag]), lag = (n - 1) // 2."""

    def __init__(self, n):
        self.lag, self.win, self.ema = (n - 1) // 2, deque(maxlen=(n - 1) // 2 + 1), Ema(n)

    def update(self, x):
        self.win.append(x)
        if len(self.win) < self.win.maxlen:
            return None
        d = fma(2.0, x, -self.win[0])
        return self.ema.update(d) if math.isfinite(d) else None


class Roc:
    def __init__(self, k):
        self.win = deque(maxlen=k + 1)

    def update(self, x):
        self.win.append(x)
        if len(self.win) < self.win.maxlen:
            return None
        old = self.win[0]
        return 0.0 if old == 0 else (x - old) / old * 100


def chain(*stages):
    """Feeds each stage's produced values to the next; None until the last produces."""
    def run(x):
        for s in stages:
            x = s.update(x)
            if x is None:
                return None
        return x
    return run


# --------------------------------------------------------------------------------------------------
# Members


class Apo:
    kind = "close"

    def __init__(self, fast, slow, percent=False):
        self.f, self.s, self.percent = Ema(fast), Ema(slow), percent

    def update(self, x):
        f, s = self.f.update(x), self.s.update(x)
        if f is None or s is None:
            return None
        if not self.percent:
            return f - s
        return 0.0 if s == 0 else (f - s) * 100 / s


class PpoHistogram:
    kind = "close"

    def __init__(self, fast, slow, signal):
        self.ppo, self.sig = Apo(fast, slow, percent=True), Ema(signal)

    def update(self, x):
        p = self.ppo.update(x)
        if p is None:
            return None
        s = self.sig.update(p)
        return None if s is None else p - s


class Macd:
    kind = "close"

    def __init__(self, fast, slow, signal, only=None, zero_lag=False):
        avg = Zlema if zero_lag else Ema
        self.f, self.s, self.sig, self.only = avg(fast), avg(slow), avg(signal), only

    def update(self, x):
        f, s = self.f.update(x), self.s.update(x)
        if f is None or s is None:
            return None
        m = f - s
        sig = self.sig.update(m)
        if sig is None:
            return None
        if self.only:
            return m - sig
        return [("macd", m), ("signal", sig), ("histogram", m - sig)]


class Pmo:
    kind = "close"

    def __init__(self, smoothing, signal):
        self.a1, self.a2 = 2 / smoothing, 2 / signal
        self.prev, self.e1, self.e2 = None, None, None

    def update(self, x):
        prev, self.prev = self.prev, x
        if prev is None:
            return None
        roc = 0.0 if prev == 0 else (x / prev - 1) * 100
        self.e1 = roc if self.e1 is None else fma(self.a1, roc, (1 - self.a1) * self.e1)
        v = 10 * self.e1
        self.e2 = v if self.e2 is None else fma(self.a2, v, (1 - self.a2) * self.e2)
        return self.e2


class Trix:
    kind = "close"

    def __init__(self, n):
        self.ema3, self.prev = chain(Ema(n), Ema(n), Ema(n)), None

    def update(self, x):
        e3 = self.ema3(x)
        if e3 is None:
            return None
        prev, self.prev = self.prev, e3
        if prev is None:
            return None
        return 0.0 if prev == 0 else (e3 - prev) * 100 / prev


class Tsi:
    kind = "close"

    def __init__(self, lng, sht):
        self.num, self.den, self.prev = chain(Ema(lng), Ema(sht)), chain(Ema(lng), Ema(sht)), None

    def update(self, x):
        prev, self.prev = self.prev, x
        if prev is None:
            return None
        m = x - prev
        num, den = self.num(m), self.den(abs(m))
        if num is None or den is None:
            return None
        return 0.0 if den == 0 else (num * 100) / den


class Kst:
    kind = "close"

    def __init__(self, *p):
        self.legs = [chain(Roc(p[i]), Sma(p[4 + i])) for i in range(4)]
        self.sig = Sma(p[8])

    def update(self, x):
        s = [leg(x) for leg in self.legs]
        if any(v is None for v in s):
            return None
        kst = ((s[0] + (s[1] + s[1])) + 3 * s[2]) + 4 * s[3]
        sig = self.sig.update(kst)
        return None if sig is None else [("kst", kst), ("signal", sig)]


class Coppock:
    kind = "close"

    def __init__(self, lng, sht, w):
        self.a, self.b, self.wma = Roc(lng), Roc(sht), Wma(w)

    def update(self, x):
        a, b = self.a.update(x), self.b.update(x)
        if a is None or b is None:
            return None
        return self.wma.update(a + b)


class Dpo:
    kind = "close"

    def __init__(self, n):
        self.n, self.shift = n, n // 2 + 1
        self.buf, self.sum = deque(maxlen=max(n, n // 2 + 2)), RunningSum(n)

    def update(self, x):
        self.buf.append(x)
        self.sum.update(x)
        if len(self.buf) < self.buf.maxlen:
            return None
        return self.buf[-1 - self.shift] - self.sum.sum / self.n


class Ao:
    kind = "bar"

    def __init__(self, fast, slow):
        self.f, self.s = Sma(fast), Sma(slow)

    def update(self, b):
        m = midpoint(b.high, b.low)
        f, s = self.f.update(m), self.s.update(m)
        return None if f is None or s is None else f - s


class AoHistogram:
    kind = "bar"

    def __init__(self, fast, slow, lag):
        self.ao, self.win = Ao(fast, slow), deque(maxlen=lag + 1)

    def update(self, b):
        ao = self.ao.update(b)
        if ao is None:
            return None
        self.win.append(ao)
        return None if len(self.win) < self.win.maxlen else ao - self.win[0]


class Accelerator:
    kind = "bar"

    def __init__(self, fast, slow, n):
        self.ao, self.sma = Ao(fast, slow), Sma(n)

    def update(self, b):
        ao = self.ao.update(b)
        if ao is None:
            return None
        s = self.sma.update(ao)
        return None if s is None else ao - s


class ElderImpulse:
    kind = "close"

    def __init__(self, e, fast, slow, signal):
        self.ema, self.macd, self.prev = Ema(e), Macd(fast, slow, signal), None

    def update(self, x):
        e, m = self.ema.update(x), self.macd.update(x)
        if e is None or m is None:
            return None
        pair = (e, m[2][1])
        prev, self.prev = self.prev, pair
        if prev is None:
            return None
        if pair[0] > prev[0] and pair[1] > prev[1]:
            return 1.0
        if pair[0] < prev[0] and pair[1] < prev[1]:
            return -1.0
        return 0.0


class ElderRay:
    kind = "bar"

    def __init__(self, n):
        self.ema = Ema(n)

    def update(self, b):
        e = self.ema.update(b.close)
        return None if e is None else [("bull_power", b.high - e), ("bear_power", b.low - e)]


class DerivativeOscillator:
    kind = "close"

    def __init__(self, r, e1, e2, s):
        self.ds, self.sma = chain(RsiOf(r), Ema(e1), Ema(e2)), Sma(s)

    def update(self, x):
        ds = self.ds(x)
        if ds is None:
            return None
        s = self.sma.update(ds)
        return None if s is None else ds - s


class Stoch:
    """A window of `cycle` values, its stochastic (0 without range), smoothed from its first value."""

    def __init__(self, cycle, factor):
        self.win, self.factor, self.s = deque(maxlen=cycle), factor, None

    def update(self, x):
        self.win.append(x)
        if len(self.win) < self.win.maxlen:
            return None
        hi, lo = max(self.win), min(self.win)
        k = (x - lo) * 100 / (hi - lo) if hi > lo else 0.0
        self.s = k if self.s is None else (k - self.s) * self.factor + self.s
        return self.s


class Stc:
    kind = "close"

    def __init__(self, fast, slow, cycle, factor):
        self.f, self.s = Ema(fast), Ema(slow)
        self.stages = chain(Stoch(cycle, factor), Stoch(cycle, factor))

    def update(self, x):
        f, s = self.f.update(x), self.s.update(x)
        return None if f is None or s is None else self.stages(f - s)


class Qqe:
    kind = "close"

    def __init__(self, r, sm, factor):
        t = 2 * r - 1
        self.ma, self.dar, self.factor = chain(RsiOf(r), Ema(sm)), chain(Ema(t), Ema(t)), factor
        self.prev, self.bands, self.up = None, None, True

    def update(self, x):
        ma = self.ma(x)
        if ma is None:
            return None
        prev, self.prev = self.prev, ma
        if prev is None:
            return None
        dar = self.dar(abs(ma - prev))
        if dar is None:
            return None
        nl, ns = ma - dar * self.factor, ma + dar * self.factor
        if self.bands is None:
            lng, sht, self.up = nl, ns, True
        else:
            lng, sht = self.bands
            if prev <= sht and ma > sht:
                self.up = True
            elif prev >= lng and ma < lng:
                self.up = False
            lng = max(lng, nl) if lng < ma and lng < prev else nl
            sht = min(sht, ns) if sht > ma and sht > prev else ns
        self.bands = (lng, sht)
        return [("rsi_ma", ma), ("trailing_line", lng if self.up else sht)]


class WaveTrend:
    kind = "bar"

    def __init__(self, ch, avg, sig):
        self.esa, self.d, self.wt1, self.wt2 = Ema(ch), Ema(ch), Ema(avg), Sma(sig)

    def update(self, b):
        ap = (b.high + b.low + b.close) / 3
        esa = self.esa.update(ap)
        if esa is None:
            return None
        dist = abs(ap - esa)
        d = self.d.update(dist)
        if d is None:
            return None
        ci = 0.0 if d <= max(dist, 1.0) * 16 * EPS else (ap - esa) / (0.015 * d)
        wt1 = self.wt1.update(ci)
        if wt1 is None:
            return None
        wt2 = self.wt2.update(wt1)
        return None if wt2 is None else [("wt1", wt1), ("wt2", wt2)]


def only(model, field):
    """A model that answers one field of a multi-output model as a single value."""
    class One:
        kind = model.kind

        def update(self, x):
            res = model.update(x)
            return None if res is None else dict(res)[field]
    return One()


# --------------------------------------------------------------------------------------------------
# Members, parameters, output fields and warm-ups

MACD3 = ["macd", "signal", "histogram"]

MEMBERS = {
    "AcceleratorOscillator", "Apo", "AwesomeOscillator", "AwesomeOscillatorHistogram", "Coppock",
    "DerivativeOscillator", "Dpo", "ElderImpulse", "ElderRay", "Kst", "MacdFix", "MacdHistogram",
    "MacdIndicator", "Macd", "Pmo", "Ppo", "PpoHistogram", "Qqe", "Stc", "Trix", "Tsi", "WaveTrend",
    "ZeroLagMacd",
}

CASES = [
    # name, params, model, fields, warm-up
    ("Apo", [12, 26], lambda: Apo(12, 26), [], 26),
    ("Apo", [1, 2], lambda: Apo(1, 2), [], 2),
    ("Ppo", [12, 26], lambda: Apo(12, 26, percent=True), [], 26),
    ("Ppo", [3, 5], lambda: Apo(3, 5, percent=True), [], 5),
    ("PpoHistogram", [12, 26, 9], lambda: PpoHistogram(12, 26, 9), [], 34),
    ("MacdIndicator", [12, 26, 9], lambda: Macd(12, 26, 9), MACD3, 34),
    ("MacdIndicator", [1, 2, 1], lambda: Macd(1, 2, 1), MACD3, 2),
    ("Macd", [5, 13, 4], lambda: Macd(5, 13, 4), MACD3, 16),
    ("MacdFix", [9], lambda: Macd(12, 26, 9), MACD3, 34),
    ("MacdHistogram", [12, 26, 9], lambda: Macd(12, 26, 9, only=True), [], 34),
    ("ZeroLagMacd", [12, 26, 9], lambda: Macd(12, 26, 9, zero_lag=True), MACD3, 50),
    ("ZeroLagMacd", [4, 10, 6], lambda: Macd(4, 10, 6, zero_lag=True), MACD3, 21),
    ("Pmo", [35, 20], lambda: Pmo(35, 20), [], 2),
    ("Pmo", [2, 2], lambda: Pmo(2, 2), [], 2),
    ("Trix", [15], lambda: Trix(15), [], 44),
    ("Trix", [1], lambda: Trix(1), [], 2),
    ("Tsi", [25, 13], lambda: Tsi(25, 13), [], 38),
    ("Tsi", [1, 1], lambda: Tsi(1, 1), [], 2),
    ("Kst", [10, 15, 20, 30, 10, 10, 10, 15, 9], lambda: Kst(10, 15, 20, 30, 10, 10, 10, 15, 9),
     ["kst", "signal"], 53),
    ("Kst", [1, 2, 3, 4, 4, 3, 2, 1, 2], lambda: Kst(1, 2, 3, 4, 4, 3, 2, 1, 2), ["kst", "signal"], 6),
    ("Coppock", [14, 11, 10], lambda: Coppock(14, 11, 10), [], 24),
    ("Coppock", [2, 5, 1], lambda: Coppock(2, 5, 1), [], 6),
    ("Dpo", [20], lambda: Dpo(20), [], 20),
    ("Dpo", [1], lambda: Dpo(1), [], 2),
    ("Dpo", [3], lambda: Dpo(3), [], 3),
    ("AwesomeOscillator", [5, 34], lambda: Ao(5, 34), [], 34),
    ("AwesomeOscillatorHistogram", [5, 34, 3], lambda: AoHistogram(5, 34, 3), [], 37),
    ("AcceleratorOscillator", [5, 34, 5], lambda: Accelerator(5, 34, 5), [], 38),
    ("ElderImpulse", [13, 12, 26, 9], lambda: ElderImpulse(13, 12, 26, 9), [], 35),
    ("ElderImpulse", [40, 3, 6, 2], lambda: ElderImpulse(40, 3, 6, 2), [], 41),
    ("ElderRay", [13], lambda: ElderRay(13), ["bull_power", "bear_power"], 13),
    ("DerivativeOscillator", [14, 5, 3, 9], lambda: DerivativeOscillator(14, 5, 3, 9), [], 29),
    ("Stc", [23, 50, 10, 0.5], lambda: Stc(23, 50, 10, 0.5), [], 68),
    ("Stc", [2, 3, 1, 1.0], lambda: Stc(2, 3, 1, 1.0), [], 3),
    ("Qqe", [14, 5, 4.236], lambda: Qqe(14, 5, 4.236), ["rsi_ma", "trailing_line"], 72),
    ("Qqe", [3, 2, 1.5], lambda: Qqe(3, 2, 1.5), ["rsi_ma", "trailing_line"], 14),
    ("WaveTrend", [10, 21, 4], lambda: WaveTrend(10, 21, 4), ["wt1", "wt2"], 42),
    ("WaveTrend", [2, 3, 2], lambda: WaveTrend(2, 3, 2), ["wt1", "wt2"], 6),
]


def case_id(case):
    return f"{case[0]}({','.join(str(p) for p in case[1])})"


def test_every_member_is_covered():
    assert {case[0] for case in CASES} == MEMBERS


@pytest.mark.parametrize("dataset", DATASETS)
@pytest.mark.parametrize("case", CASES, ids=case_id)
def test_member_matches_the_model(case, dataset):
    name, params, model, fields, warmup = case
    # Without a rejected input before it, the model's first value comes at the warm-up.
    assert first_value_at(model(), [b for b in WALK[:140] if bar_valid(b)]) == warmup - 1
    expect_member_matches(name, params, model, fields, warmup, DATASETS[dataset])


def test_the_environment_shows_the_macd_cleaned():
    expect_environment_matches("MacdIndicator", [12, 26, 9], [candle(b) for b in WALK], 34, MACD3)


# --------------------------------------------------------------------------------------------------
# ta-lib, where its function computes the same thing. ta-lib rounds its steps in its own order, so the
# comparison allows small differences. Its MACD seeds the fast average later (aligned with the slow
# one), so MACD is compared once that seed has faded. Its MACDFIX takes the fixed alphas 0.15 and 0.075
# instead of 2 / (n + 1) for 12 and 26, so `MacdFix` differs from it by design and is left out.

TALIB_CASES = [
    # name, params, field, warm-up, ta-lib call, bars to skip before comparing
    ("Apo", [12, 26], None, 26, lambda t, d: t.APO(d["close"], 12, 26, 1), 0),
    ("Ppo", [12, 26], None, 26, lambda t, d: t.PPO(d["close"], 12, 26, 1), 0),
    ("MacdIndicator", [12, 26, 9], "macd", 34, lambda t, d: t.MACD(d["close"], 12, 26, 9)[0], 200),
    ("MacdIndicator", [12, 26, 9], "signal", 34, lambda t, d: t.MACD(d["close"], 12, 26, 9)[1], 200),
    ("MacdHistogram", [12, 26, 9], None, 34, lambda t, d: t.MACD(d["close"], 12, 26, 9)[2], 200),
    ("Trix", [10], None, 29, lambda t, d: t.TRIX(d["close"], 10), 0),
]


@pytest.mark.parametrize("case", TALIB_CASES, ids=lambda c: case_id(c) + (f".{c[2]}" if c[2] else ""))
def test_member_agrees_with_talib(case):
    talib = pytest.importorskip("talib")
    name, params, field, warmup, call, skip = case
    ours = ta.compute(key(name, params, field), bar_data(PLAIN))
    theirs = call(talib, {"close": np.array([b.close for b in PLAIN], dtype=np.float64)})
    for t in range(warmup + skip, len(PLAIN)):
        assert ours[t] == pytest.approx(float(theirs[t]), rel=1e-6, abs=1e-6), f"bar {t}"
