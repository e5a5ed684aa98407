"""Volume and money flow against an independent Python model of each member.

Every member is modelled here from its definition alone (the typical price and the money-flow
multiplier with their orders of summation, the cumulative lines with their first-bar rules, window
sums with their recomputation cadences, the mean-seeded EMA and Wilder averages, the volume-weighted
moments and the zero guards), with the fused multiply-add of the EMA emulated exactly. The bars and the
way the library reads a bar come from the volatility reference test: a random walk with rejected bars
(high below low, a zero and a negative close) and a flat run of bars without range and without volume.
Each member runs through ``ta.compute`` on the walk near 100 and on the same walk near 1e7; every output
must equal the model's raw value at every bar, exactly unless a tolerance below says why not.

Where a member coincides with a ta-lib function and ta-lib is installed, its values are also compared
with ta-lib's on the walk.
"""

import math
from collections import deque

import pytest

from reference_harness import (
    bar_data,
    bar_valid,
    candle,
    expect_environment_matches,
    expect_member_matches,
    key,
)
from test_volatility_reference import WALK, Ema, Sma, midpoint, plain_sum, scaled
from tolvane_gym import ta

# --------------------------------------------------------------------------------------------------
# Terms of one bar


def typical_price(b):
    return ((b.high + b.low) + b.close) / 3.0


def mfm(b):
    hl = b.high - b.low
    if hl == 0.0:
        return 0.0
    return ((b.close - b.low) - (b.high - b.close)) / hl


class WindowSum:
    """The last n values with a running sum; rebuilt from the window every `cadence` updates
    (None: never)."""

    def __init__(self, n, cadence):
        self.n, self.cadence, self.win, self.sum, self.count = n, cadence, deque(), 0.0, 0

    def push(self, x):
        if len(self.win) == self.n:
            self.sum = (self.sum - self.win.popleft()) + x
        else:
            self.sum = self.sum + x
        self.win.append(x)
        self.count += 1
        if self.cadence is not None and self.count % self.cadence == 0:
            self.sum = plain_sum(self.win)

    def full(self):
        return len(self.win) == self.n


# --------------------------------------------------------------------------------------------------
# Members. Each has `kind` ("bar") and update(bar) -> None or a float.


class Obv:
    kind = "bar"

    def __init__(self):
        self.total, self.pc = 0.0, None

    def update(self, b):
        if self.pc is not None:
            if b.close > self.pc:
                self.total += b.volume
            elif b.close < self.pc:
                self.total -= b.volume
        self.pc = b.close
        return self.total


class Adl:
    kind = "bar"

    def __init__(self):
        self.total = 0.0

    def update(self, b):
        self.total += mfm(b) * b.volume
        return self.total


class VolumePriceTrend:
    kind = "bar"

    def __init__(self):
        self.total, self.pc = 0.0, None

    def update(self, b):
        if self.pc is not None and self.pc != 0.0:
            self.total += b.volume * (b.close - self.pc) / self.pc
        self.pc = b.close
        return self.total


class VolumeIndex:
    kind = "bar"

    def __init__(self, moved):
        self.moved, self.index, self.prev = moved, 1000.0, None

    def update(self, b):
        if self.prev is not None:
            pc, pv = self.prev
            if pc != 0.0 and self.moved(b.volume, pv):
                self.index = (b.close - pc) / pc * self.index + self.index
        self.prev = (b.close, b.volume)
        return self.index


class Wad:
    kind = "bar"

    def __init__(self):
        self.total, self.pc = 0.0, None

    def update(self, b):
        pc, self.pc = self.pc, b.close
        if pc is None:
            return None
        if b.close > pc:
            self.total += b.close - min(b.low, pc)
        elif b.close < pc:
            self.total += b.close - max(b.high, pc)
        return self.total


class Vwap:
    kind = "bar"

    def __init__(self):
        self.pv, self.v = 0.0, 0.0

    def update(self, b):
        self.pv += typical_price(b) * b.volume
        self.v += b.volume
        return None if self.v == 0.0 else self.pv / self.v


class IntradayIntensity:
    kind = "bar"

    def update(self, b):
        hl = b.high - b.low
        return 0.0 if hl <= 0.0 else b.volume * (2.0 * b.close - b.high - b.low) / hl


class MarketFacilitationIndex:
    kind = "bar"

    def update(self, b):
        return None if b.volume == 0.0 else (b.high - b.low) / b.volume


class AdOscillator:
    kind = "bar"

    def __init__(self):
        self.wad, self.sma = Wad(), Sma(13)

    def update(self, b):
        total = self.wad.update(b)
        if total is None:
            return None
        mean = self.sma.update(total)
        return None if mean is None else total - mean


class TradeVolumeIndex:
    kind = "bar"

    def __init__(self, min_tick):
        self.tick, self.pc, self.direction, self.total = min_tick, None, 0.0, 0.0

    def update(self, b):
        pc, self.pc = self.pc, b.close
        if pc is None:
            return None
        d = b.close - pc
        if d > self.tick:
            self.direction = 1.0
        elif d < -self.tick:
            self.direction = -1.0
        self.total += b.volume * self.direction
        return self.total


class Mfi:
    kind = "bar"

    def __init__(self, n):
        self.pos, self.neg, self.prev = WindowSum(n, n), WindowSum(n, n), None

    def update(self, b):
        tp = typical_price(b)
        prev, self.prev = self.prev, tp
        if prev is None:
            return None
        raw = tp * b.volume
        self.pos.push(raw if tp > prev else 0.0)
        self.neg.push(raw if tp < prev else 0.0)
        if not self.pos.full():
            return None
        p, q = self.pos.sum, self.neg.sum
        if q == 0.0:
            return 50.0 if p == 0.0 else 100.0
        return 100.0 - 100.0 / (p / q + 1.0)


class ChaikinMoneyFlow:
    kind = "bar"

    def __init__(self, n):
        self.flow, self.vol = WindowSum(n, None), WindowSum(n, None)

    def update(self, b):
        self.flow.push(mfm(b) * b.volume)
        self.vol.push(b.volume)
        if not self.vol.full():
            return None
        return 0.0 if self.vol.sum == 0.0 else self.flow.sum / self.vol.sum


class ChaikinOscillator:
    kind = "bar"

    def __init__(self, fast, slow):
        self.adl, self.fast, self.slow = Adl(), Ema(fast), Ema(slow)

    def update(self, b):
        total = self.adl.update(b)
        if not math.isfinite(total):
            return None
        f, s = self.fast.update(total), self.slow.update(total)
        return None if f is None or s is None else f - s


class EmaOfChange:
    """The first bar stores the close; then term(bar, previous close) feeds an EMA (a non-finite
    term gives nothing)."""

    kind = "bar"

    def __init__(self, n, term):
        self.ema, self.term, self.pc = Ema(n), term, None

    def update(self, b):
        pc, self.pc = self.pc, b.close
        if pc is None:
            return None
        x = self.term(b, pc)
        if not math.isfinite(x):
            return None
        return self.ema.update(x)


def force(b, pc):
    return (b.close - pc) * b.volume


def demand(b, pc):
    if pc == 0.0:
        return 0.0
    return ((b.close - pc) / pc) * b.volume * (1.0 + (b.high - b.low) / pc)


class Vzo:
    kind = "bar"

    def __init__(self, n):
        self.vp, self.v, self.pc = Ema(n), Ema(n), None

    def update(self, b):
        pc, self.pc = self.pc, b.close
        if pc is None:
            return None
        signed = b.volume if b.close > pc else (-b.volume if b.close < pc else 0.0)
        a, v = self.vp.update(signed), self.v.update(b.volume)
        if a is None or v is None:
            return None
        return 0.0 if v == 0.0 else 100.0 * a / v


class VolumeOscillator:
    kind = "bar"

    def __init__(self, fast, slow):
        self.fast, self.slow = Sma(fast), Sma(slow)

    def update(self, b):
        f, s = self.fast.update(b.volume), self.slow.update(b.volume)
        if f is None or s is None:
            return None
        return 0.0 if s == 0.0 else (f - s) * 100.0 / s


class Tsv:
    kind = "bar"

    def __init__(self, n):
        self.sum, self.pc = WindowSum(n, None), None

    def update(self, b):
        pc, self.pc = self.pc, b.close
        if pc is None:
            return None
        self.sum.push((b.close - pc) * b.volume)
        return self.sum.sum if self.sum.full() else None


class RelativeVolume:
    kind = "bar"

    def __init__(self, n, name, shape):
        self.sma, self.name, self.shape = Sma(n), name, shape

    def update(self, b):
        mean = self.sma.update(b.volume)
        if mean is None:
            return None
        width = b.volume / mean if mean > 0.0 else 0.0
        return [(self.name, self.shape(b)), ("width", width)]


class BetterVolume:
    kind = "bar"

    def __init__(self, n):
        self.n, self.vol, self.rng = n, WindowSum(n, None), WindowSum(n, None)

    def update(self, b):
        r = b.high - b.low
        self.vol.push(b.volume)
        self.rng.push(r)
        if not self.vol.full():
            return None
        mv, mr = self.vol.sum / self.n, self.rng.sum / self.n
        return (b.volume / mv if mv > 0.0 else 0.0) - (r / mr if mr > 0.0 else 0.0)


class RollingVwap:
    kind = "bar"

    def __init__(self, n):
        self.pv, self.v = WindowSum(n, n), WindowSum(n, n)

    def update(self, b):
        self.pv.push(typical_price(b) * b.volume)
        self.v.push(b.volume)
        if not self.v.full() or self.v.sum == 0.0:
            return None
        return self.pv.sum / self.v.sum


class VolumeWeightedSr:
    kind = "bar"

    def __init__(self, n):
        self.n = n
        self.lv, self.hv, self.v, self.lo, self.hi = (WindowSum(n, n) for _ in range(5))

    def update(self, b):
        self.lv.push(b.low * b.volume)
        self.hv.push(b.high * b.volume)
        self.v.push(b.volume)
        self.lo.push(b.low)
        self.hi.push(b.high)
        if not self.v.full():
            return None
        if self.v.sum > 0.0:
            return [("support", self.lv.sum / self.v.sum), ("resistance", self.hv.sum / self.v.sum)]
        return [("support", self.lo.sum / self.n), ("resistance", self.hi.sum / self.n)]


class EaseOfMovement:
    kind = "bar"

    def __init__(self, n):
        self.n, self.sum, self.prev = n, WindowSum(n, n), None

    def update(self, b):
        mid = midpoint(b.high, b.low)
        prev, self.prev = self.prev, mid
        if prev is None:
            return None
        emv = 0.0 if b.volume == 0.0 else (mid - prev) * (b.high - b.low) * 100000000.0 / b.volume
        self.sum.push(emv)
        return self.sum.sum / self.n if self.sum.full() else None


class Kvo:
    kind = "bar"

    def __init__(self, fast, slow):
        self.fast, self.slow = Ema(fast), Ema(slow)
        self.prev_s, self.trend, self.cm = None, 0.0, 0.0

    def update(self, b):
        s = (b.high + b.low) + b.close
        prev_s, self.prev_s = self.prev_s, s
        if prev_s is None:
            return None
        prev_trend = self.trend
        if s > prev_s:
            self.trend = 1.0
        elif s < prev_s:
            self.trend = -1.0
        base = self.cm if (self.trend == prev_trend and prev_trend != 0.0) else prev_s
        self.cm = base + s
        vf = self.trend * (b.volume * abs(2.0 * (s / self.cm - 1.0))) * 100.0 if self.cm != 0.0 else 0.0
        if not math.isfinite(vf):
            return None
        f, sl = self.fast.update(vf), self.slow.update(vf)
        return None if f is None or sl is None else f - sl


class Wilder:
    """Mean of the first n, then s = (x - s) / n + s."""

    def __init__(self, n):
        self.n, self.seed, self.value = n, [], None

    def update(self, x):
        if self.value is None:
            self.seed.append(x)
            if len(self.seed) == self.n:
                self.value = plain_sum(self.seed) / self.n
            return self.value
        self.value = (x - self.value) / self.n + self.value
        return self.value


class TwiggsMoneyFlow:
    kind = "bar"

    def __init__(self, n):
        self.ad, self.v, self.pc = Wilder(n), Wilder(n), None

    def update(self, b):
        pc, self.pc = self.pc, b.close
        if pc is None:
            return None
        th, tl = max(b.high, pc), min(b.low, pc)
        ad = (2.0 * b.close - th - tl) * b.volume / (th - tl) if th - tl > 0.0 else 0.0
        a, v = self.ad.update(ad), self.v.update(b.volume)
        if a is None or v is None:
            return None
        return 0.0 if v == 0.0 else a / v


class VwapStdDevBands:
    kind = "bar"

    def __init__(self, k):
        self.k, self.anchor, self.s1, self.s2, self.v = k, None, 0.0, 0.0, 0.0

    def update(self, b):
        tp = typical_price(b)
        if self.anchor is None:
            self.anchor = tp
        d = tp - self.anchor
        self.s1 += d * b.volume
        self.s2 += d * d * b.volume
        self.v += b.volume
        if self.v == 0.0:
            return None
        mean = self.anchor + self.s1 / self.v
        var = max(self.s2 / self.v - (self.s1 / self.v) ** 2, 0.0)
        s = math.sqrt(var)
        return [("upper", mean + self.k * s), ("middle", mean), ("lower", mean - self.k * s), ("stddev", s)]


class VwClose:
    def __init__(self, n):
        self.n, self.cv, self.v, self.c = n, WindowSum(n, n), WindowSum(n, n), WindowSum(n, n)

    def update(self, b):
        self.cv.push(b.close * b.volume)
        self.v.push(b.volume)
        self.c.push(b.close)
        if not self.c.full():
            return None
        return self.cv.sum / self.v.sum if self.v.sum > 0.0 else self.c.sum / self.n


class VolumeWeightedMacd:
    kind = "bar"

    def __init__(self, fast, slow, signal):
        self.fast, self.slow, self.signal = VwClose(fast), VwClose(slow), Ema(signal)

    def update(self, b):
        f, s = self.fast.update(b), self.slow.update(b)
        if f is None or s is None:
            return None
        macd = f - s
        sig = self.signal.update(macd)
        if sig is None:
            return None
        return [("macd", macd), ("signal", sig), ("histogram", macd - sig)]


CASES = [
    # name, params, model, fields, warm-up
    ("Obv", [], Obv, [], 1),
    ("Adl", [], Adl, [], 1),
    ("VolumePriceTrend", [], VolumePriceTrend, [], 1),
    ("Nvi", [], lambda: VolumeIndex(lambda v, pv: v < pv), [], 1),
    ("Pvi", [], lambda: VolumeIndex(lambda v, pv: v > pv), [], 1),
    ("Wad", [], Wad, [], 2),
    ("Vwap", [], Vwap, [], 1),
    ("AnchoredVwap", [], Vwap, [], 1),
    ("IntradayIntensity", [], IntradayIntensity, [], 1),
    ("MarketFacilitationIndex", [], MarketFacilitationIndex, [], 1),
    ("AdOscillator", [], AdOscillator, [], 14),
    ("TradeVolumeIndex", [0.05], lambda: TradeVolumeIndex(0.05), [], 2),
    ("TradeVolumeIndex", [0], lambda: TradeVolumeIndex(0.0), [], 2),
    ("Mfi", [14], lambda: Mfi(14), [], 15),
    ("Mfi", [3], lambda: Mfi(3), [], 4),
    ("ChaikinMoneyFlow", [20], lambda: ChaikinMoneyFlow(20), [], 20),
    ("ChaikinMoneyFlow", [3], lambda: ChaikinMoneyFlow(3), [], 3),
    ("ChaikinOscillator", [3, 10], lambda: ChaikinOscillator(3, 10), [], 10),
    ("ForceIndex", [13], lambda: EmaOfChange(13, force), [], 14),
    ("DemandIndex", [10], lambda: EmaOfChange(10, demand), [], 11),
    ("Vzo", [14], lambda: Vzo(14), [], 15),
    ("VolumeOscillator", [5, 10], lambda: VolumeOscillator(5, 10), [], 10),
    ("Tsv", [13], lambda: Tsv(13), [], 14),
    ("Equivolume", [20], lambda: RelativeVolume(20, "height", lambda b: b.high - b.low), ["height", "width"], 20),
    ("CandleVolume", [5], lambda: RelativeVolume(5, "body", lambda b: b.close - b.open), ["body", "width"], 5),
    ("BetterVolume", [20], lambda: BetterVolume(20), [], 20),
    ("RollingVwap", [20], lambda: RollingVwap(20), [], 20),
    ("RollingVwap", [3], lambda: RollingVwap(3), [], 3),
    ("VolumeWeightedSr", [20], lambda: VolumeWeightedSr(20), ["support", "resistance"], 20),
    ("VolumeWeightedSr", [3], lambda: VolumeWeightedSr(3), ["support", "resistance"], 3),
    ("EaseOfMovement", [14], lambda: EaseOfMovement(14), [], 15),
    ("Kvo", [34, 55], lambda: Kvo(34, 55), [], 56),
    ("TwiggsMoneyFlow", [21], lambda: TwiggsMoneyFlow(21), [], 22),
    ("VwapStdDevBands", [2], lambda: VwapStdDevBands(2.0), ["upper", "middle", "lower", "stddev"], 1),
    ("VolumeWeightedMacd", [12, 26, 9], lambda: VolumeWeightedMacd(12, 26, 9),
     ["macd", "signal", "histogram"], 34),
]


def case_id(case):
    return f"{case[0]}({','.join(str(p) for p in case[1])})"


FINE = scaled(WALK, 1e5)
DATASETS = {"walk": WALK, "fine": FINE}

# (rel, abs) where the model cannot reproduce the library's rounding bit for bit.
TOLERANCES = {
    # The model squares the mean deviation S1/V with `** 2`, that is with the C library's pow, which
    # is not always correctly rounded (on the walk near 100 it is one unit in the last place off
    # x * x at bar 157). The variance S2/V - (S1/V)^2 then differs by up to eps (S1/V)^2, and the
    # deviation relatively by eps/2 (S1/V)^2 / variance, which stays below 2.6 on these walks: a few
    # units in the last place of the deviation (2 at bar 157), none of the mean.
    "VwapStdDevBands": (1e-15, 0.0),
}


@pytest.mark.parametrize("dataset", DATASETS)
@pytest.mark.parametrize("case", CASES, ids=case_id)
def test_member_matches_the_model(case, dataset):
    name, params, model, fields, warmup = case
    rel, abs_ = TOLERANCES.get(name, (0.0, 0.0))
    expect_member_matches(name, params, model, fields, warmup, DATASETS[dataset], rel=rel, abs=abs_)


def test_the_environment_shows_the_money_flow_index_cleaned():
    expect_environment_matches("Mfi", [14], [candle(b) for b in WALK], 15)


def test_walk_reaches_the_guarded_paths():
    """The walk holds bars without volume and without range, and closes both up, down and equal."""
    bars = [b for b in WALK if bar_valid(b)]
    assert any(b.volume == 0.0 for b in bars)
    assert any(b.high == b.low for b in bars)
    moves = {(b.close > a.close) - (b.close < a.close) for a, b in zip(bars, bars[1:])}
    assert moves == {-1, 0, 1}


# --------------------------------------------------------------------------------------------------
# ta-lib, where its definition is the member's

try:
    import numpy as np
    import talib
except ImportError:  # depends on the machine
    talib = None

TALIB_CASES = [
    # name, params, ta-lib call on a dict of float64 arrays
    ("Obv", [], lambda d: talib.OBV(d["close"], d["volume"])),
    ("Adl", [], lambda d: talib.AD(d["high"], d["low"], d["close"], d["volume"])),
    ("ChaikinOscillator", [3, 10], lambda d: talib.ADOSC(d["high"], d["low"], d["close"], d["volume"], 3, 10)),
    ("Mfi", [14], lambda d: talib.MFI(d["high"], d["low"], d["close"], d["volume"], 14)),
]


@pytest.mark.skipif(talib is None, reason="ta-lib is not installed")
@pytest.mark.parametrize("case", TALIB_CASES, ids=lambda c: c[0])
def test_member_agrees_with_talib(case):
    """On valid bars only (ta-lib has no rejected bars). ta-lib's OBV starts from the first bar's
    volume where ours starts from 0, so OBV is compared by its changes. ta-lib seeds the Chaikin
    oscillator's EMAs with the first value instead of the mean of the first n, so that member is
    compared only well after the warm-up, where the seeding has faded."""
    name, params, theirs = case
    bars = [b for b in WALK if bar_valid(b)]
    d = {k: np.array([getattr(b, k) for b in bars]) for k in ("open", "high", "low", "close", "volume")}
    ref = theirs(d)
    ours = ta.compute(key(name, params), bar_data(bars))
    if name == "Obv":
        ref = ref - ref[0]
    start = 300 if name == "ChaikinOscillator" else 20
    for t in range(start, len(bars)):
        assert abs(ours[t] - ref[t]) <= 1e-6 * max(1.0, abs(ref[t])), (t, ours[t], ref[t])
