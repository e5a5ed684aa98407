"""DeMark indicators against an independent Python model of each member.

Every member is modelled here from its definition alone: the setup runs that hold at their length, the
countdowns that only an opposite setup replaces (and the stricter combo bar), the lines and risk levels
of completed runs, the swing-wave count, the window means of the oscillators (running sums recomputed
from the window every n updates; a window whose guarded terms are all zero takes the guard, whatever
rounding residue its running sum holds), the two midpoint averages, the range projection and the bar
qualifiers. Each member runs through ``ta.compute`` on a random walk in trending stretches, long
enough for full setups and countdowns in both directions, with rejected bars, a flat run of zero
volume, bars that close at their open and repeated closes, near 100, near 1e7 and on a coarse grid of
prices where ties are everywhere; every output must equal the model's raw value at every bar.
"""

import math
import random

import pytest

from reference_harness import Bar, bar_valid, candle, expect_environment_matches, expect_member_matches
from test_volatility_reference import RunningSum, Sma, case_id, midpoint

NAN = float("nan")

# --------------------------------------------------------------------------------------------------
# The setup run and the countdown, as the text describes them


class Run:
    """Buy and sell counts: a close below its reference adds to buy (held at `length`) and clears sell,
    above does the mirror, equal clears both."""

    def __init__(self, length):
        self.length, self.buy, self.sell = length, 0, 0

    def advance(self, c, ref):
        if c < ref:
            self.buy, self.sell = min(self.buy + 1, self.length), 0
            return "buy"
        if c > ref:
            self.sell, self.buy = min(self.sell + 1, self.length), 0
            return "sell"
        self.buy = self.sell = 0
        return "equal"

    def value(self):
        if self.buy:
            return float(self.buy)
        return float(-self.sell) if self.sell else 0.0


class TdSetup:
    kind = "bar"

    def __init__(self, lookback, length):
        self.lookback, self.closes, self.run = lookback, [], Run(length)

    def update(self, b):
        if len(self.closes) < self.lookback:
            self.closes.append(b.close)
            return None
        self.run.advance(b.close, self.closes[-self.lookback])
        self.closes.append(b.close)
        return self.run.value()


class TdSequential:
    kind = "bar"
    combo = False

    def __init__(self, sl, slen, cl, clen):
        self.sl, self.cl, self.clen = sl, cl, clen
        self.m = max(sl, cl)
        self.hist = []  # every accepted bar; X[k] is hist[-k]
        self.run = Run(slen)
        self.direction, self.bc, self.sc = 0, 0, 0

    def outputs(self, b):
        if len(self.hist) < self.m:
            self.hist.append(b)
            return None
        h = self.hist
        self.run.advance(b.close, h[-self.sl].close)
        if self.run.buy == self.run.length:
            if self.direction != 1:
                self.bc = self.sc = 0
            self.direction = 1
        elif self.run.sell == self.run.length:
            if self.direction != -1:
                self.bc = self.sc = 0
            self.direction = -1
        far, prev = h[-self.cl], h[-1]
        if self.direction == 1 and b.close <= far.low:
            if not self.combo or (b.close < prev.close and b.low <= prev.low):
                self.bc = min(self.bc + 1, self.clen)
        if self.direction == -1 and b.close >= far.high:
            if not self.combo or (b.close > prev.close and b.high >= prev.high):
                self.sc = min(self.sc + 1, self.clen)
        h.append(b)
        countdown = {1: float(self.bc), -1: float(-self.sc), 0: 0.0}[self.direction]
        return self.run.value(), countdown, float(self.direction)

    def update(self, b):
        out = self.outputs(b)
        if out is None:
            return None
        return [("setup", out[0]), ("countdown", out[1]), ("direction", out[2])]


class TdCountdown(TdSequential):
    def update(self, b):
        out = self.outputs(b)
        return None if out is None else out[1]


class TdCombo(TdCountdown):
    combo = True


# --------------------------------------------------------------------------------------------------
# Lines and risk levels of completed runs


class TdLines:
    kind = "bar"

    def __init__(self, lookback, length):
        self.lookback, self.closes, self.run = lookback, [], Run(length)
        self.run_high = self.run_low = None
        self.resistance = self.support = NAN

    def update(self, b):
        if len(self.closes) < self.lookback:
            self.closes.append(b.close)
            return None
        move = self.run.advance(b.close, self.closes[-self.lookback])
        self.closes.append(b.close)
        if move == "buy":
            self.run_high = b.high if self.run.buy == 1 or self.run_high is None else max(self.run_high, b.high)
            self.run_low = None
        elif move == "sell":
            self.run_low = b.low if self.run.sell == 1 or self.run_low is None else min(self.run_low, b.low)
            self.run_high = None
        else:
            self.run_high = self.run_low = None
        if self.run.buy == self.run.length:
            self.resistance = self.run_high
        if self.run.sell == self.run.length:
            self.support = self.run_low
        if math.isnan(self.resistance) and math.isnan(self.support):
            return None
        return [("resistance", self.resistance), ("support", self.support)]


class TdRiskLevel:
    kind = "bar"

    def __init__(self, lookback, length):
        self.lookback, self.closes, self.run = lookback, [], Run(length)
        self.prev_close = None
        self.buy_ext = self.sell_ext = None  # (price, true range of its bar)
        self.buy_risk = self.sell_risk = NAN

    def update(self, b):
        if self.prev_close is None:
            tr = b.high - b.low
        else:
            tr = max(b.high - b.low, abs(b.high - self.prev_close), abs(b.low - self.prev_close))
        self.prev_close = b.close
        if len(self.closes) < self.lookback:
            self.closes.append(b.close)
            return None
        was_buy, was_sell = self.run.buy, self.run.sell
        move = self.run.advance(b.close, self.closes[-self.lookback])
        self.closes.append(b.close)
        if move == "buy":
            if was_buy == 0 or b.low < self.buy_ext[0]:
                self.buy_ext = (b.low, tr)
        elif move == "sell":
            if was_sell == 0 or b.high > self.sell_ext[0]:
                self.sell_ext = (b.high, tr)
        if self.run.buy == self.run.length:
            self.buy_risk = self.buy_ext[0] - self.buy_ext[1]
        if self.run.sell == self.run.length:
            self.sell_risk = self.sell_ext[0] + self.sell_ext[1]
        if math.isnan(self.buy_risk) and math.isnan(self.sell_risk):
            return None
        return [("buy_risk", self.buy_risk), ("sell_risk", self.sell_risk)]


# --------------------------------------------------------------------------------------------------
# Wave count, oscillators, averages, projection


class TdDWave:
    kind = "bar"

    def __init__(self, period):
        self.p, self.hist = period, []
        self.last, self.price, self.wave = None, None, 0

    def update(self, b):
        self.hist.append(b)
        size = 2 * self.p + 1
        if len(self.hist) < size:
            return None
        ring = self.hist[-size:]
        mid = ring[self.p]
        others = ring[: self.p] + ring[self.p + 1:]
        high = all(mid.high > o.high for o in others)
        low = all(mid.low < o.low for o in others)
        if high != low:
            kind, price = ("high", mid.high) if high else ("low", mid.low)
            if kind != self.last:
                self.wave = self.wave % 8 + 1
                self.last, self.price = kind, price
            elif (kind == "high" and price > self.price) or (kind == "low" and price < self.price):
                self.price = price
        return None if self.last is None else float(self.wave)


class TdDeMarker:
    kind = "bar"

    def __init__(self, n):
        self.n, self.prev = n, None
        self.demax, self.demin = RunningSum(n), RunningSum(n)

    def update(self, b):
        prev, self.prev = self.prev, b
        if prev is None:
            return None
        self.demax.update(max(b.high - prev.high, 0.0))
        self.demin.update(max(prev.low - b.low, 0.0))
        if not self.demax.full():
            return None
        if all(x == 0 for x in self.demax.win) and all(x == 0 for x in self.demin.win):
            return 0.5  # no extension in the window, whatever residue the running sums hold
        a, c = self.demax.sum / self.n, self.demin.sum / self.n
        return 0.5 if a + c == 0 else a / (a + c)


class TdPressure:
    kind = "bar"

    def __init__(self, n):
        self.n, self.p, self.v = n, RunningSum(n), RunningSum(n)

    def update(self, b):
        rng = b.high - b.low
        self.p.update((b.close - b.open) / rng * b.volume if rng > 0 else 0.0)
        self.v.update(b.volume)
        if not self.v.full():
            return None
        if all(x == 0 for x in self.v.win):
            return 0.0  # no volume in the window, whatever residue the running sum holds
        mean_v = self.v.sum / self.n
        return 0.0 if mean_v == 0 else self.p.sum / self.n * 100 / mean_v


class TdRei:
    kind = "bar"

    def __init__(self, n):
        self.hist, self.m, self.u = [], RunningSum(n), RunningSum(n)

    def update(self, b):
        h = self.hist
        if len(h) < 6:
            h.append(b)
            return None
        qualifying = (b.high >= h[-5].low or b.high >= h[-6].low) and (b.low <= h[-5].high or b.low <= h[-6].high)
        self.m.update((b.high - h[-2].high) + (b.low - h[-2].low) if qualifying else 0.0)
        self.u.update(abs(b.high - h[-2].high) + abs(b.low - h[-2].low))
        h.append(b)
        if not self.u.full():
            return None
        if all(x == 0 for x in self.u.win) or self.u.sum == 0:
            return 0.0  # no move in the window, whatever residue the running sum holds
        return 100 * self.m.sum / self.u.sum


class TdMovingAverage:
    kind = "bar"

    def __init__(self, st1, st2):
        self.a, self.b = Sma(st1), Sma(st2)

    def update(self, b):
        mid = midpoint(b.high, b.low)
        fast, slow = self.a.update(mid), self.b.update(mid)
        if slow is None:
            return None
        return [("st1", fast), ("st2", slow)]


class TdRangeProjection:
    kind = "bar"

    def update(self, b):
        if b.open > b.close:
            x = b.high + 2 * b.low + b.close
        elif b.open < b.close:
            x = 2 * b.high + b.low + b.close
        else:
            x = b.high + b.low + 2 * b.close
        return [("high", x / 2 - b.low), ("low", x / 2 - b.high)]


# --------------------------------------------------------------------------------------------------
# Bar qualifiers: (bullish, bearish) of the previous bar p and the current bar c (TdTrap: three bars)


def flag(bull, bear):
    return 1.0 if bull else (-1.0 if bear else 0.0)


def camouflage(p, c):
    return flag(c.close < p.close and c.close > c.open and c.low < p.low,
                c.close > p.close and c.close < c.open and c.high > p.high)


def clop(p, c):
    return flag(c.open < p.open and c.open < p.close and c.close > p.open and c.close > p.close,
                c.open > p.open and c.open > p.close and c.close < p.open and c.close < p.close)


def clopwin(p, c):
    lo, hi = min(p.open, p.close), max(p.open, p.close)
    inside = lo <= c.open <= hi and lo <= c.close <= hi
    return flag(inside and c.close >= c.open, inside and c.close < c.open)


def differential(p, c):
    return flag(c.close < p.close and (p.high - p.close) > (c.high - c.close) and (c.close - c.low) > (p.close - p.low),
                c.close > p.close and (c.high - c.close) > (p.high - p.close) and (c.close - c.low) < (p.close - p.low))


def td_open(p, c):
    return flag(c.open < p.low and c.high > p.low, c.open > p.high and c.low < p.high)


def propulsion(p, c):
    return flag(c.open >= p.close and c.close > p.high, c.open < p.close and c.close < p.low)


def trap(a, p, c):
    inside = p.high < a.high and p.low > a.low
    return flag(inside and c.close > p.high, inside and c.close < p.low)


class Qualifier:
    kind = "bar"

    def __init__(self, rule, bars):
        self.rule, self.bars, self.hist = rule, bars, []

    def update(self, b):
        self.hist = (self.hist + [b])[-self.bars:]
        if len(self.hist) < self.bars:
            return None
        return self.rule(*self.hist)


# --------------------------------------------------------------------------------------------------
# Bars


def make_bars(n=900, seed=23, tick=0.0001):
    """A random walk in trending stretches (long falling and rising runs give full setups and
    countdowns both ways), opening with gaps, with rejected bars, a flat run of zero volume, bars that
    close at their open and closes that repeat the close four bars back. Prices sit on a grid of
    `tick`; a coarse grid makes equal closes, highs and lows frequent, where the rules' ties decide."""
    rng = random.Random(seed)

    def q(v):
        return round(round(v / tick) * tick, 4)

    bars, price, ts, drift = [], 100.0, 1_600_000_000_000, 0.0
    for i in range(n):
        ts += 3_600_000
        if i % 45 == 0:
            drift = rng.choice([-0.006, -0.003, 0.0, 0.003, 0.006])
        if 400 <= i < 410:  # flat: identical bars with zero range and volume
            bars.append(Bar(ts, price, price, price, price, 0.0))
            continue
        # Every third bar opens away from the previous close (gaps for the open qualifiers).
        o = q(price * math.exp(rng.gauss(0, 0.006))) if i % 3 == 0 else price
        if i % 53 == 7 and len(bars) >= 4:  # the close four bars back again
            price = bars[-4].close if math.isfinite(bars[-4].close) and bars[-4].close > 0 else price
        elif i % 37 == 11:  # closes at its open
            price = o
        else:
            price = q(price * math.exp(drift + rng.gauss(0, 0.008)))
        h = q(max(o, price) * (1 + abs(rng.gauss(0, 0.003))))
        lo = q(min(o, price) * (1 - abs(rng.gauss(0, 0.003))))
        if i % 31 == 17:  # rejected by bar validation (high below low)
            bars.append(Bar(ts, o, lo, h, price, 5.0))
        elif i in (150, 600):  # negative volumes: rejected as well
            bars.append(Bar(ts, o, h, lo, price, -1.0))
        else:
            bars.append(Bar(ts, o, h, lo, price, round(rng.uniform(0, 1000), 2)))
    return bars


def scaled(bars, factor):
    """The same bars at another price level, rounded to cents."""
    return [Bar(b.ts, *(round(v * factor, 2) for v in (b.open, b.high, b.low, b.close)), b.volume) for b in bars]


WALK = make_bars()
LARGE = scaled(WALK, 1e5)  # near 1e7
COARSE = make_bars(seed=5, tick=0.25)  # near 100 on a grid of quarters: ties everywhere
DATASETS = {"near100": WALK, "near1e7": LARGE, "ties": COARSE}

SEQ = ["setup", "countdown", "direction"]

CASES = [
    # name, params, model, fields, warm-up
    ("TdSetup", [4, 9], lambda: TdSetup(4, 9), [], 5),
    ("TdSetup", [1, 3], lambda: TdSetup(1, 3), [], 2),
    ("TdSequential", [4, 9, 2, 13], lambda: TdSequential(4, 9, 2, 13), SEQ, 5),
    ("TdSequential", [2, 4, 3, 5], lambda: TdSequential(2, 4, 3, 5), SEQ, 4),
    ("TdCountdown", [4, 9, 2, 13], lambda: TdCountdown(4, 9, 2, 13), [], 5),
    ("TdCountdown", [1, 3, 2, 4], lambda: TdCountdown(1, 3, 2, 4), [], 3),
    ("TdCombo", [4, 9, 2, 13], lambda: TdCombo(4, 9, 2, 13), [], 5),
    ("TdCombo", [2, 3, 4, 5], lambda: TdCombo(2, 3, 4, 5), [], 5),
    ("TdLines", [4, 9], lambda: TdLines(4, 9), ["resistance", "support"], 5),
    ("TdLines", [1, 2], lambda: TdLines(1, 2), ["resistance", "support"], 2),
    ("TdRiskLevel", [4, 9], lambda: TdRiskLevel(4, 9), ["buy_risk", "sell_risk"], 5),
    ("TdRiskLevel", [2, 3], lambda: TdRiskLevel(2, 3), ["buy_risk", "sell_risk"], 3),
    ("TdDWave", [5], lambda: TdDWave(5), [], 11),
    ("TdDWave", [1], lambda: TdDWave(1), [], 3),
    ("TdDeMarker", [14], lambda: TdDeMarker(14), [], 15),
    ("TdDeMarker", [3], lambda: TdDeMarker(3), [], 4),
    ("TdPressure", [14], lambda: TdPressure(14), [], 14),
    ("TdPressure", [4], lambda: TdPressure(4), [], 4),
    ("TdRei", [8], lambda: TdRei(8), [], 14),
    ("TdRei", [2], lambda: TdRei(2), [], 8),
    ("TdMovingAverage", [5, 13], lambda: TdMovingAverage(5, 13), ["st1", "st2"], 13),
    ("TdMovingAverage", [1, 3], lambda: TdMovingAverage(1, 3), ["st1", "st2"], 3),
    ("TdRangeProjection", [], TdRangeProjection, ["high", "low"], 1),
    ("TdCamouflage", [], lambda: Qualifier(camouflage, 2), [], 2),
    ("TdClop", [], lambda: Qualifier(clop, 2), [], 2),
    ("TdClopwin", [], lambda: Qualifier(clopwin, 2), [], 2),
    ("TdDifferential", [], lambda: Qualifier(differential, 2), [], 2),
    ("TdOpen", [], lambda: Qualifier(td_open, 2), [], 2),
    ("TdPropulsion", [], lambda: Qualifier(propulsion, 2), [], 2),
    ("TdTrap", [], lambda: Qualifier(trap, 3), [], 3),
]


@pytest.mark.parametrize("dataset", DATASETS)
@pytest.mark.parametrize("case", CASES, ids=case_id)
def test_member_matches_the_model(case, dataset):
    name, params, model, fields, warmup = case
    expect_member_matches(name, params, model, fields, warmup, DATASETS[dataset])


def test_the_environment_shows_the_sequential_count_cleaned():
    expect_environment_matches("TdSequential", [4, 9, 2, 13], [candle(b) for b in WALK], 5, SEQ)


def columns(model, bars):
    """The model's values on the valid bars, for checking what the walk exercises."""
    out = []
    for b in bars:
        if bar_valid(b):
            out.append(model.update(b))
    return out


def test_the_walk_completes_setups_and_countdowns_both_ways():
    """The walk is only a good oracle if it drives the counters through their whole range."""
    seq = [dict(v) for v in columns(TdSequential(4, 9, 2, 13), WALK) if v is not None]
    assert any(r["setup"] == 9 for r in seq) and any(r["setup"] == -9 for r in seq)
    assert any(r["countdown"] == 13 for r in seq) and any(r["countdown"] == -13 for r in seq)
    combo = [v for v in columns(TdCombo(4, 9, 2, 13), WALK) if v is not None]
    assert max(combo) >= 5 and min(combo) <= -5
    waves = {v for v in columns(TdDWave(1), WALK) if v is not None}
    assert waves == {float(k) for k in range(1, 9)}
    for rule, bars in ((camouflage, 2), (clop, 2), (clopwin, 2), (differential, 2), (td_open, 2),
                       (propulsion, 2), (trap, 3)):
        flags = {v for v in columns(Qualifier(rule, bars), WALK) if v is not None}
        assert flags == {-1.0, 0.0, 1.0}, rule.__name__
