"""Momentum oscillators against an independent Python model of each member.

Every member is modelled here from its definition alone: the RSI averages (Wilder's step with the stored
reciprocal, or with a true division), the Chande sums, the stochastic ranges, the commodity channel
indices, the regression and projection fits against position, the Fisher transforms and the smoothers
they feed (`Sma` with its exact recomputation every 16 n updates, the mean-seeded `Ema`), with the fused
multiply-adds emulated exactly through fractions. Each member and parameter set runs through
``ta.compute`` on an hourly random walk with bars that every bar member rejects (high below low), a
flat run of bars without range or volume, and valid bars at a price of zero and below zero; on the walk
near 100 and on the same walk near 1e7 every output must equal the model's raw value at every bar.
"""

import math
import random
from collections import deque

import numpy as np
import pytest

from reference_harness import (
    Bar,
    bar_data,
    bar_valid,
    candle,
    expect_environment_matches,
    expect_member_matches,
    first_value_at,
    key,
)
from tolvane_gym import ta
from test_volatility_reference import Ema, RunningSum, Sma, Wilder, fma, lsq, midpoint, plain_sum, scaled

# --------------------------------------------------------------------------------------------------
# Numeric helpers


def clamp(x, lo, hi):
    return lo if x < lo else hi if x > hi else x


def ratio_100(up, down):
    """up * 100 / (up + down), 50 when nothing moved."""
    total = up + down
    return 50.0 if total == 0 else up * 100.0 / total


# --------------------------------------------------------------------------------------------------
# Smoothers and windows


class RsiOf:
    """The RSI block: first input only stored; gains and losses seeded with their means, then Wilder's
    step (stored reciprocal), or the true division for the smoothed variant."""

    def __init__(self, n, divide=False):
        self.prev = None
        self.gain, self.loss = Wilder(n, divide), Wilder(n, divide)

    def update(self, x):
        if self.prev is None:
            self.prev = x
            return None
        change = x - self.prev
        self.prev = x
        g = self.gain.update(max(change, 0.0))
        lo = self.loss.update(max(-change, 0.0))
        if g is None:
            return None
        return ratio_100(g, lo)


class Chande:
    """Running sums of the up and down moves; a window of n moves that are all zero is 0 (the sums
    may keep a rounding residue after the last moves leave)."""

    def __init__(self, n):
        self.n, self.prev, self.flat = n, None, 0
        self.up, self.down = RunningSum(n, math.inf), RunningSum(n, math.inf)

    def update(self, x):
        if self.prev is None:
            self.prev = x
            return None
        self.up.update(max(x - self.prev, 0.0))
        self.down.update(max(self.prev - x, 0.0))
        self.flat = self.flat + 1 if x - self.prev == 0.0 else 0
        self.prev = x
        if not self.up.full():
            return None
        if self.flat >= self.n:
            return 0.0
        su, sd = self.up.sum, self.down.sum
        return 0.0 if su + sd == 0 else (su - sd) * 100.0 / (su + sd)


def fit(ys):
    """The least-squares fit of the window; one value is its own fit, with no slope."""
    if len(ys) == 1:
        return 0.0, 0.0, ys[0], ys[0]
    return lsq(ys)


def typical(b):
    return ((b.high + b.low) + b.close) / 3


def fisher(x):
    x = clamp(x, -0.999, 0.999)
    return 0.5 * math.log((1 + x) / (1 - x))


def adaptive_constant(er):
    s = er * 0.6021505376344085 + 0.06451612903225806
    return s * s


STILL = 0.004162330905306971


# --------------------------------------------------------------------------------------------------
# Members. Each has `kind` ("close" or "bar") and update(input) -> None, a float, or a list of
# (field, value) pairs.


class Lagged:
    kind = "close"

    def __init__(self, n, rule):
        self.win, self.rule = deque(maxlen=n + 1), rule

    def update(self, x):
        self.win.append(x)
        if len(self.win) < self.win.maxlen:
            return None
        return self.rule(x, self.win[0])


# The close against the close n back; the ratio forms give 0 over a zero close.
LAGGED_RULES = {
    "Mom": lambda x, o: x - o,
    "Roc": lambda x, o: 0.0 if o == 0 else (x - o) / o * 100,
    "Rocp": lambda x, o: 0.0 if o == 0 else (x - o) / o,
    "Rocr": lambda x, o: 0.0 if o == 0 else x / o,
    "Rocr100": lambda x, o: 0.0 if o == 0 else x / o * 100,
}


def lagged(name, n):
    return lambda: Lagged(n, LAGGED_RULES[name])


class Cmo(Chande):
    kind = "close"


class Rsi(RsiOf):
    kind = "close"


class Rsx:
    kind = "close"

    def __init__(self, n):
        self.n, self.f = n, 3 / (n + 2)
        self.g = 1 - self.f
        self.prev, self.count = None, 0
        self.mom = [[0.0, 0.0] for _ in range(3)]
        self.mag = [[0.0, 0.0] for _ in range(3)]

    def cascade(self, stages, y):
        for st in stages:
            st[0] = y * self.f + st[0] * self.g
            st[1] = st[1] * self.g + self.f * st[0]
            y = 1.5 * st[0] - 0.5 * st[1]
        return y

    def update(self, x):
        self.count += 1
        if self.prev is None:
            self.prev = x
            return None
        m = x - self.prev
        self.prev = x
        v = self.cascade(self.mom, m)
        w = self.cascade(self.mag, abs(m))
        if self.count < self.n + 1:
            return None
        return clamp((v / w + 1) * 50, 0.0, 100.0) if w > 0 else 50.0


class Rmi:
    kind = "close"

    def __init__(self, n, lag):
        self.closes = deque(maxlen=lag)
        self.up, self.down = Wilder(n, True), Wilder(n, True)

    def update(self, x):
        if len(self.closes) < self.closes.maxlen:
            self.closes.append(x)
            return None
        m = x - self.closes[0]
        self.closes.append(x)  # replaces the oldest
        u = self.up.update(max(m, 0.0))
        d = self.down.update(max(-m, 0.0))
        return None if u is None else ratio_100(u, d)


class AdaptiveRsi:
    kind = "close"

    def __init__(self, n):
        self.n = n
        self.closes = deque(maxlen=n + 1)
        self.moves = RunningSum(n)
        self.gains, self.losses = [], []
        self.gain = self.loss = None

    def update(self, x):
        self.closes.append(x)
        if len(self.closes) == 1:
            return None
        change = x - self.closes[-2]
        self.moves.update(abs(change))
        g, lo = max(change, 0.0), max(-change, 0.0)
        if self.gain is None:
            self.gains.append(g)
            self.losses.append(lo)
            if len(self.gains) < self.n:
                return None
            self.gain, self.loss = plain_sum(self.gains) / self.n, plain_sum(self.losses) / self.n
            return ratio_100(self.gain, self.loss)
        if self.moves.sum == 0:
            sc = STILL
        else:
            sc = adaptive_constant(clamp(abs(x - self.closes[0]) / self.moves.sum, 0.0, 1.0))
        self.gain = self.gain + sc * (g - self.gain)
        self.loss = self.loss + sc * (lo - self.loss)
        return ratio_100(self.gain, self.loss)


class AnchoredRsi:
    kind = "close"

    def __init__(self):
        self.prev, self.gain, self.loss = None, 0.0, 0.0

    def update(self, x):
        if self.prev is None:
            self.prev = x
            return None
        c = x - self.prev
        self.prev = x
        if c > 0:
            self.gain += c
        elif c < 0:
            self.loss += -c
        if self.loss != 0:
            return 100 - 100 / (self.gain / self.loss + 1)
        return 100.0 if self.gain != 0 else 50.0


class ConnorsRsi:
    kind = "close"

    def __init__(self, rp, sp, kp):
        self.rsi, self.streak_rsi = RsiOf(rp), RsiOf(sp)
        self.returns = deque(maxlen=kp)
        self.prev, self.streak = None, 0.0

    def update(self, x):
        r = self.rsi.update(x)
        if self.prev is None:
            self.prev = x
            return None
        if x > self.prev:
            self.streak = max(self.streak, 0.0) + 1
        elif x < self.prev:
            self.streak = min(self.streak, 0.0) - 1
        else:
            self.streak = 0.0
        s = self.streak_rsi.update(self.streak)
        if self.prev != 0:
            self.returns.append((x - self.prev) / self.prev)
        self.prev = x
        if r is None or s is None or len(self.returns) < self.returns.maxlen:
            return None
        newest = self.returns[-1]
        rank = sum(1 for v in self.returns if v < newest) * 100 / self.returns.maxlen
        return (r + s + rank) / 3


class LaguerreRsi:
    kind = "close"

    def __init__(self, gamma):
        self.g, self.L = gamma, None

    def update(self, x):
        g = self.g
        if self.L is None:
            self.L = [x, x, x, x]
            return 50.0
        l0, l1, l2, l3 = self.L
        n0 = g * l0 + x * (1 - g)
        n1 = g * l1 + (l0 - g * n0)
        n2 = g * l2 + (l1 - g * n1)
        n3 = g * l3 + (l2 - g * n2)
        self.L = [n0, n1, n2, n3]
        cu = cd = 0.0
        for d in (n0 - n1, n1 - n2, n2 - n3):
            if d > 0:
                cu += d
            elif d < 0:
                cd += -d
        return clamp(cu * 100 / (cu + cd), 0.0, 100.0) if cu + cd > 0 else 50.0


class FisherRsi:
    kind = "close"

    def __init__(self, n):
        self.r = RsiOf(n)

    def update(self, x):
        r = self.r.update(x)
        return None if r is None else fisher((r - 50) / 50)


class VolumeRsi:
    kind = "bar"

    def __init__(self, n):
        self.r = RsiOf(n, divide=True)

    def update(self, b):
        return self.r.update(b.volume)


class DynamicMomentumIndex:
    kind = "close"

    def __init__(self, n):
        self.n = n
        self.closes, self.changes = deque(maxlen=5), deque(maxlen=30)
        self.sd_sma, self.sd_avg, self.prev = Sma(10), None, None

    def update(self, x):
        if self.prev is not None:
            self.changes.append(x - self.prev)
        self.prev = x
        self.closes.append(x)
        if len(self.closes) == 5:
            mean = plain_sum(self.closes) / 5
            sd = math.sqrt(plain_sum((c - mean) * (c - mean) for c in self.closes) / 5)
            avg = self.sd_sma.update(sd)
            if avg is not None:
                self.sd_avg = avg
        if len(self.changes) < 30 or self.sd_avg is None:
            return None
        if sd <= 0 or self.sd_avg <= 0:
            td = 30
        else:
            t = self.n / (sd / self.sd_avg)
            whole = math.floor(t)
            td = whole + (1 if t - whole >= 0.5 else 0)  # halves away from zero (t is positive)
            td = 30 if td > 30 else max(td, 5)
        recent = list(self.changes)[30 - td:]
        up = plain_sum(c for c in recent if c > 0)
        down = plain_sum(-c for c in recent if c < 0)
        return ratio_100(up, down)


class StochRsi:
    kind = "close"

    def __init__(self, rp, sp):
        self.r, self.win = RsiOf(rp), deque(maxlen=sp)

    def update(self, x):
        r = self.r.update(x)
        if r is None:
            return None
        self.win.append(r)
        if len(self.win) < self.win.maxlen:
            return None
        hi, lo = max(self.win), min(self.win)
        return 50.0 if hi == lo else (r - lo) * 100 / (hi - lo)


class Stochastic:
    kind = "bar"

    def __init__(self, kp, dp):
        self.bars, self.d = deque(maxlen=kp), Sma(dp)

    def update(self, b):
        self.bars.append(b)
        if len(self.bars) < self.bars.maxlen:
            return None
        hh, ll = max(x.high for x in self.bars), min(x.low for x in self.bars)
        k = 50.0 if hh - ll == 0 else (b.close - ll) * 100 / (hh - ll)
        d = self.d.update(k)
        return None if d is None else [("k", k), ("d", d)]


class Cci:
    kind = "bar"

    def __init__(self, n):
        self.n, self.tps = n, RunningSum(n)

    def update(self, b):
        tp = typical(b)
        self.tps.update(tp)
        if not self.tps.full():
            return None
        mean = self.tps.sum / self.n
        md = plain_sum(abs(v - mean) for v in self.tps.win) / self.n
        return 0.0 if md == 0 else (tp - mean) / (md * 0.015)


class StochasticCci:
    kind = "bar"

    def __init__(self, n):
        self.cci, self.win = Cci(n), deque(maxlen=n)

    def update(self, b):
        c = self.cci.update(b)
        if c is None:
            return None
        self.win.append(c)
        if len(self.win) < self.win.maxlen:
            return None
        hi, lo = max(self.win), min(self.win)
        return 50.0 if hi == lo else (c - lo) / (hi - lo) * 100


class KasePermissionStochastic:
    kind = "bar"

    def __init__(self, n, smooth):
        self.bars = deque(maxlen=n)
        self.fast, self.slow = Ema(smooth), Ema(smooth)

    def update(self, b):
        self.bars.append(b)
        if len(self.bars) < self.bars.maxlen:
            return None
        hh, ll = max(x.high for x in self.bars), min(x.low for x in self.bars)
        raw = (b.close - ll) * 100 / (hh - ll) if hh > ll else 50.0
        f = self.fast.update(raw)
        if f is None:
            return None
        s = self.slow.update(f)
        return None if s is None else [("fast", f), ("slow", s)]


class Smi:
    kind = "bar"

    def __init__(self, n, s1, s2):
        self.bars = deque(maxlen=n)
        self.rel = [Ema(s1), Ema(s2)]
        self.rng = [Ema(s1), Ema(s2)]

    @staticmethod
    def chain(emas, x):
        for e in emas:
            x = e.update(x)
            if x is None:
                return None
        return x

    def update(self, b):
        self.bars.append(b)
        if len(self.bars) < self.bars.maxlen:
            return None
        hh, ll = max(x.high for x in self.bars), min(x.low for x in self.bars)
        rel = self.chain(self.rel, b.close - midpoint(hh, ll))
        rng = self.chain(self.rng, hh - ll)
        if rel is None:
            return None
        return (rel * 100) / (rng * 0.5) if rng > 0 else 0.0


class WilliamsR:
    kind = "bar"

    def __init__(self, n):
        self.bars = deque(maxlen=n)

    def update(self, b):
        self.bars.append(b)
        if len(self.bars) < self.bars.maxlen:
            return None
        hh, ll = max(x.high for x in self.bars), min(x.low for x in self.bars)
        return -50.0 if hh - ll == 0 else (hh - b.close) * (-100) / (hh - ll)


class AdaptiveCci:
    kind = "bar"

    def __init__(self, n):
        self.n, self.win, self.mean = n, deque(maxlen=n), None

    def update(self, b):
        tp = typical(b)
        self.win.append(tp)
        if len(self.win) < self.n:
            return None
        w = list(self.win)
        change = abs(tp - w[0])
        noise = plain_sum(abs(w[i] - w[i - 1]) for i in range(1, self.n))
        sc = adaptive_constant(min(1.0, change / noise)) if noise > 0 else STILL
        if self.mean is None:
            self.mean = plain_sum(w) / self.n
        else:
            self.mean = sc * (tp - self.mean) + self.mean
        md = plain_sum(abs(v - self.mean) for v in w) / self.n
        return (tp - self.mean) / (md * 0.015) if md > 0 else 0.0


class UltimateOscillator:
    kind = "bar"

    def __init__(self, s, m, lo):
        self.lengths = (s, m, lo)
        self.prev = None
        self.bp = [RunningSum(k) for k in self.lengths]
        self.tr = [RunningSum(k) for k in self.lengths]

    def update(self, b):
        if self.prev is None:
            self.prev = b.close
            return None
        low = min(b.low, self.prev)
        bp, tr = b.close - low, max(b.high, self.prev) - low
        self.prev = b.close
        for i in range(3):
            self.bp[i].update(bp)
            self.tr[i].update(tr)
        if not self.bp[self.lengths.index(max(self.lengths))].full():
            return None
        t = [self.tr[i].sum for i in range(3)]
        a1 = 2.0 if t[0] == 0 else (self.bp[0].sum / t[0]) * 4
        a2 = 1.0 if t[1] == 0 else (self.bp[1].sum / t[1]) * 2
        a3 = 0.5 if t[2] == 0 else self.bp[2].sum / t[2]
        return ((a2 + a1) + a3) * 100 / 7


class IntradayMomentumIndex:
    kind = "bar"

    def __init__(self, n):
        self.n, self.flat = n, 0
        self.up, self.down = RunningSum(n, math.inf), RunningSum(n, math.inf)

    def update(self, b):
        d = b.close - b.open
        self.up.update(max(d, 0.0))
        self.down.update(max(-d, 0.0))
        self.flat = self.flat + 1 if d == 0.0 else 0  # n bars without a body: nothing moved, 50
        if not self.up.full():
            return None
        return 50.0 if self.flat >= self.n else ratio_100(self.up.sum, self.down.sum)


class BalanceOfPower:
    kind = "bar"

    def update(self, b):
        return 0.0 if b.high == b.low else (b.close - b.open) / (b.high - b.low)


class Qstick:
    kind = "bar"

    def __init__(self, n):
        self.sma = Sma(n)

    def update(self, b):
        return self.sma.update(b.close - b.open)


class Rvi:
    kind = "bar"

    def __init__(self, n):
        self.body, self.range, self.last = RunningSum(n), RunningSum(n), None

    def update(self, b):
        self.body.update(b.close - b.open)
        self.range.update(b.high - b.low)
        if not self.body.full():
            return None
        if self.range.sum > 0:
            self.last = self.body.sum / self.range.sum
        return self.last


class Tii:
    kind = "close"

    def __init__(self, ma, n):
        self.sma = Sma(ma)
        self.up, self.down = RunningSum(n), RunningSum(n)

    def update(self, x):
        s = self.sma.update(x)
        if s is None:
            return None
        dev = x - s
        self.up.update(max(dev, 0.0))
        self.down.update(max(-dev, 0.0))
        if not self.up.full():
            return None
        total = self.up.sum + self.down.sum
        return clamp(self.up.sum * 100 / total, 0.0, 100.0) if total > 0 else 50.0


class Inertia:
    kind = "bar"

    def __init__(self, rp, lp):
        self.rvi, self.win = Rvi(rp), deque(maxlen=lp)

    def update(self, b):
        r = self.rvi.update(b)
        if r is None:
            return None
        self.win.append(r)
        return fit(list(self.win))[3] if len(self.win) == self.win.maxlen else None


class Cfo:
    kind = "close"

    def __init__(self, n):
        self.win = deque(maxlen=n)

    def update(self, x):
        self.win.append(x)
        if len(self.win) < self.win.maxlen:
            return None
        f = fit(list(self.win))[3]
        return 0.0 if x == 0 else (x - f) * 100 / x


class TsfOscillator:
    kind = "close"

    def __init__(self, n):
        self.win = deque(maxlen=n)

    def update(self, x):
        self.win.append(x)
        n = self.win.maxlen
        if len(self.win) < n:
            return None
        slope, intercept, b, _ = fit(list(self.win))
        forecast = slope * n + (b + intercept)
        return 0.0 if x == 0 else (x - forecast) * 100 / x


class Pgo:
    kind = "bar"

    def __init__(self, n):
        self.atr, self.sma, self.prev, self.last = Ema(n), Sma(n), None, None

    def update(self, b):
        if self.prev is None:
            tr = b.high - b.low
        else:
            tr = max(b.high - b.low, abs(b.high - self.prev), abs(b.low - self.prev))
        self.prev = b.close
        a, s = self.atr.update(tr), self.sma.update(b.close)
        if a is None or s is None:
            return None
        if a > 0:
            self.last = (b.close - s) / a
        return self.last


class DisparityIndex:
    kind = "close"

    def __init__(self, n):
        self.sma = Sma(n)

    def update(self, x):
        s = self.sma.update(x)
        if s is None:
            return None
        return 0.0 if s == 0 else (x - s) * 100 / s


class FisherTransform:
    kind = "close"

    def __init__(self, n):
        self.win, self.v = deque(maxlen=n), 0.0

    def update(self, x):
        self.win.append(x)
        if len(self.win) < self.win.maxlen:
            return None
        hi, lo = max(self.win), min(self.win)
        raw = fma((x - lo) / (hi - lo), 2.0, -1.0) if hi - lo > 0 else 0.0
        self.v = fma(raw, 0.33, 0.67 * self.v)
        return fisher(self.v)


class InverseFisherTransform:
    kind = "close"

    def __init__(self, scale):
        self.scale = scale

    def update(self, x):
        return math.tanh(x * self.scale)


class HeikinAshiOscillator:
    kind = "bar"

    def __init__(self, n):
        self.ema, self.ha = Ema(n), None

    def update(self, b):
        ha_close = (((b.open + b.high) + b.low) + b.close) * 0.25
        ha_open = midpoint(b.open, b.close) if self.ha is None else midpoint(*self.ha)
        self.ha = (ha_open, ha_close)
        return self.ema.update(ha_close - ha_open)


class WavePm:
    kind = "close"

    def __init__(self, n, smooth):
        self.win, self.var, self.avg = deque(maxlen=n + 1), Ema(n), Ema(smooth)

    def update(self, x):
        self.win.append(x)
        if len(self.win) < self.win.maxlen:
            return None
        d = x - self.win[0]
        s = d * d
        var = self.var.update(s)
        if var is None:
            return None
        w = 1 - math.exp(-s / (2 * var)) if var > 0 else 0.0
        a = self.avg.update(w)
        return None if a is None else 100 * a


class ProjectionOscillator:
    kind = "bar"

    def __init__(self, n):
        self.n, self.highs, self.lows = n, deque(maxlen=n), deque(maxlen=n)

    def update(self, b):
        self.highs.append(b.high)
        self.lows.append(b.low)
        n = self.n
        if len(self.highs) < n:
            return None
        sh, sl = fit(list(self.highs))[0], fit(list(self.lows))[0]
        upper = max(h + sh * (n - 1 - i) for i, h in enumerate(self.highs))
        lower = min(lo + sl * (n - 1 - i) for i, lo in enumerate(self.lows))
        return 50.0 if upper == lower else (b.close - lower) * 100 / (upper - lower)


# --------------------------------------------------------------------------------------------------
# The bars


def make_bars(n=420, seed=23):
    """Hourly random walk with rejected bars, a flat run without range or volume, and valid bars at a
    price of zero and below zero."""
    rng = random.Random(seed)
    bars, price, ts = [], 100.0, 1_600_000_000_000
    for i in range(n):
        ts += 3_600_000
        if 200 <= i < 212:  # flat: identical bars with zero range and no volume
            bars.append(Bar(ts, price, price, price, price, 0.0))
            continue
        if i in (150, 151, 330):  # valid bars at zero, then below zero
            p = 0.0 if i != 151 else -2.5
            bars.append(Bar(ts, p, p, p, p, 3.0))
            continue
        o = price
        price = round(price * math.exp(rng.gauss(0, 0.012)), 4)
        h = round(max(o, price) * (1 + abs(rng.gauss(0, 0.004))), 4)
        lo = round(min(o, price) * (1 - abs(rng.gauss(0, 0.004))), 4)
        if i % 37 == 11:  # rejected by every bar member (high below low); its close is still a close
            bars.append(Bar(ts, o, lo, h, price, 5.0))
        else:
            bars.append(Bar(ts, o, h, lo, price, round(rng.uniform(0, 1000), 2)))
    return bars


WALK = make_bars()
# Around 1e7 the oscillators see prices where cancellation would show a wrong order of operations.
LARGE = scaled(WALK, 1e5)
DATASETS = {"walk": WALK, "large": LARGE}


# --------------------------------------------------------------------------------------------------
# Members, parameters, output fields and warm-ups

MEMBERS = {
    "AdaptiveCci", "AdaptiveRsi", "AnchoredRsi", "BalanceOfPower", "Cci", "Cfo", "Cmo", "ConnorsRsi",
    "DisparityIndex", "DynamicMomentumIndex", "FisherRsi", "FisherTransform", "HeikinAshiOscillator",
    "Inertia", "IntradayMomentumIndex", "InverseFisherTransform", "KasePermissionStochastic",
    "LaguerreRsi", "Mom", "Pgo", "ProjectionOscillator", "Qstick", "Rmi", "Roc", "Rocp", "Rocr",
    "Rocr100", "Rsi", "Rsx", "Rvi", "Smi", "StochRsi", "Stochastic", "StochasticCci", "Tii",
    "TsfOscillator", "UltimateOscillator", "VolumeRsi", "WavePm", "WilliamsR",
}

CASES = [
    # name, params, model, fields, warm-up
    ("Mom", [10], lagged("Mom", 10), [], 11),
    ("Mom", [1], lagged("Mom", 1), [], 2),
    ("Roc", [10], lagged("Roc", 10), [], 11),
    ("Rocp", [5], lagged("Rocp", 5), [], 6),
    ("Rocr", [5], lagged("Rocr", 5), [], 6),
    ("Rocr100", [12], lagged("Rocr100", 12), [], 13),
    ("Cmo", [14], lambda: Cmo(14), [], 15),
    ("Cmo", [1], lambda: Cmo(1), [], 2),
    ("Rsi", [14], lambda: Rsi(14), [], 15),
    ("Rsi", [2], lambda: Rsi(2), [], 3),
    ("Rsx", [14], lambda: Rsx(14), [], 15),
    ("Rsx", [1], lambda: Rsx(1), [], 2),
    ("Rmi", [14, 5], lambda: Rmi(14, 5), [], 19),
    ("Rmi", [3, 1], lambda: Rmi(3, 1), [], 4),
    ("AdaptiveRsi", [14], lambda: AdaptiveRsi(14), [], 15),
    ("AdaptiveRsi", [1], lambda: AdaptiveRsi(1), [], 2),
    ("AnchoredRsi", [], AnchoredRsi, [], 2),
    ("ConnorsRsi", [3, 2, 100], lambda: ConnorsRsi(3, 2, 100), [], 101),
    ("ConnorsRsi", [5, 8, 4], lambda: ConnorsRsi(5, 8, 4), [], 10),
    ("LaguerreRsi", [0.5], lambda: LaguerreRsi(0.5), [], 1),
    ("LaguerreRsi", [0], lambda: LaguerreRsi(0.0), [], 1),
    ("LaguerreRsi", [1], lambda: LaguerreRsi(1.0), [], 1),
    ("FisherRsi", [9], lambda: FisherRsi(9), [], 10),
    ("VolumeRsi", [14], lambda: VolumeRsi(14), [], 15),
    ("DynamicMomentumIndex", [14], lambda: DynamicMomentumIndex(14), [], 31),
    ("DynamicMomentumIndex", [1], lambda: DynamicMomentumIndex(1), [], 31),
    ("DynamicMomentumIndex", [200], lambda: DynamicMomentumIndex(200), [], 31),
    ("StochRsi", [14, 14], lambda: StochRsi(14, 14), [], 28),
    ("StochRsi", [3, 1], lambda: StochRsi(3, 1), [], 4),
    ("Stochastic", [14, 3], lambda: Stochastic(14, 3), ["k", "d"], 16),
    ("Stochastic", [1, 1], lambda: Stochastic(1, 1), ["k", "d"], 1),
    ("StochasticCci", [10], lambda: StochasticCci(10), [], 19),
    ("KasePermissionStochastic", [9, 3], lambda: KasePermissionStochastic(9, 3), ["fast", "slow"], 13),
    ("Smi", [10, 3, 3], lambda: Smi(10, 3, 3), [], 14),
    ("Smi", [1, 1, 1], lambda: Smi(1, 1, 1), [], 1),
    ("WilliamsR", [14], lambda: WilliamsR(14), [], 14),
    ("Cci", [20], lambda: Cci(20), [], 20),
    ("Cci", [1], lambda: Cci(1), [], 1),
    ("AdaptiveCci", [20], lambda: AdaptiveCci(20), [], 20),
    ("AdaptiveCci", [2], lambda: AdaptiveCci(2), [], 2),
    ("UltimateOscillator", [7, 14, 28], lambda: UltimateOscillator(7, 14, 28), [], 29),
    ("UltimateOscillator", [5, 2, 3], lambda: UltimateOscillator(5, 2, 3), [], 6),
    ("IntradayMomentumIndex", [14], lambda: IntradayMomentumIndex(14), [], 14),
    ("BalanceOfPower", [], BalanceOfPower, [], 1),
    ("Qstick", [8], lambda: Qstick(8), [], 8),
    ("Rvi", [10], lambda: Rvi(10), [], 10),
    ("Rvi", [3], lambda: Rvi(3), [], 3),
    ("Tii", [30, 15], lambda: Tii(30, 15), [], 44),
    ("Tii", [5, 2], lambda: Tii(5, 2), [], 6),
    ("Inertia", [10, 14], lambda: Inertia(10, 14), [], 23),
    ("Inertia", [4, 1], lambda: Inertia(4, 1), [], 4),
    ("Cfo", [14], lambda: Cfo(14), [], 14),
    ("Cfo", [1], lambda: Cfo(1), [], 1),
    ("TsfOscillator", [14], lambda: TsfOscillator(14), [], 14),
    ("TsfOscillator", [2], lambda: TsfOscillator(2), [], 2),
    ("Pgo", [14], lambda: Pgo(14), [], 14),
    ("DisparityIndex", [14], lambda: DisparityIndex(14), [], 14),
    ("FisherTransform", [10], lambda: FisherTransform(10), [], 10),
    ("InverseFisherTransform", [0.05], lambda: InverseFisherTransform(0.05), [], 1),
    ("InverseFisherTransform", [1e-7], lambda: InverseFisherTransform(1e-7), [], 1),
    ("HeikinAshiOscillator", [10], lambda: HeikinAshiOscillator(10), [], 10),
    ("WavePm", [14, 5], lambda: WavePm(14, 5), [], 32),
    ("WavePm", [1, 1], lambda: WavePm(1, 1), [], 2),
    ("ProjectionOscillator", [14], lambda: ProjectionOscillator(14), [], 14),
    ("ProjectionOscillator", [2], lambda: ProjectionOscillator(2), [], 2),
]


def case_id(case):
    return f"{case[0]}({','.join(str(p) for p in case[1])})"


def test_every_member_is_covered():
    assert {case[0] for case in CASES} == MEMBERS
    assert len(MEMBERS) == 40


@pytest.mark.parametrize("dataset", DATASETS)
@pytest.mark.parametrize("case", CASES, ids=case_id)
def test_member_matches_the_model(case, dataset):
    name, params, model, fields, warmup = case
    # Without a rejected input before it, the model's first value comes at the warm-up.
    assert first_value_at(model(), [b for b in WALK[:140] if bar_valid(b)]) == warmup - 1
    expect_member_matches(name, params, model, fields, warmup, DATASETS[dataset])


def test_the_environment_shows_the_stochastic_cleaned():
    expect_environment_matches("Stochastic", [14, 3], [candle(b) for b in WALK], 16, ["k", "d"])


# --------------------------------------------------------------------------------------------------
# ta-lib, where its function computes the same thing. Its smoothing steps and sums round in their own
# order, so the comparison allows a few units in the last digits. Where the two differ by design, the
# library follows its own definition and the member is left out: ta-lib's CMO smooths like its RSI
# instead of summing a window; its WILLR and STOCHF answer 0 over a flat range (here -50 and 50), and
# its ULTOSC counts a window without range as 0 (here 0.5). The walk below has no flat range.

PLAIN = [b for b in make_bars(400, seed=5) if bar_valid(b) and b.high > b.low and b.close > 0]

TALIB_CASES = [
    # name, params, field, warm-up, ta-lib call on a dict of float64 arrays
    ("Mom", [10], None, 11, lambda t, d: t.MOM(d["close"], 10)),
    ("Roc", [10], None, 11, lambda t, d: t.ROC(d["close"], 10)),
    ("Rocp", [7], None, 8, lambda t, d: t.ROCP(d["close"], 7)),
    ("Rocr", [7], None, 8, lambda t, d: t.ROCR(d["close"], 7)),
    ("Rocr100", [7], None, 8, lambda t, d: t.ROCR100(d["close"], 7)),
    ("Rsi", [14], None, 15, lambda t, d: t.RSI(d["close"], 14)),
    ("StochRsi", [14, 5], None, 19, lambda t, d: t.STOCHRSI(d["close"], 14, 5, 1)[0]),
    ("Stochastic", [14, 3], "k", 16, lambda t, d: t.STOCHF(d["high"], d["low"], d["close"], 14, 3)[0]),
    ("Stochastic", [14, 3], "d", 16, lambda t, d: t.STOCHF(d["high"], d["low"], d["close"], 14, 3)[1]),
    ("WilliamsR", [14], None, 14, lambda t, d: t.WILLR(d["high"], d["low"], d["close"], 14)),
    ("Cci", [20], None, 20, lambda t, d: t.CCI(d["high"], d["low"], d["close"], 20)),
    ("UltimateOscillator", [7, 14, 28], None, 29,
     lambda t, d: t.ULTOSC(d["high"], d["low"], d["close"], 7, 14, 28)),
    ("BalanceOfPower", [], None, 1, lambda t, d: t.BOP(d["open"], d["high"], d["low"], d["close"])),
    ("IntradayMomentumIndex", [14], None, 14, lambda t, d: t.IMI(d["open"], d["close"], 14)),
]


@pytest.mark.parametrize("case", TALIB_CASES, ids=lambda c: case_id(c) + (f".{c[2]}" if c[2] else ""))
def test_member_agrees_with_talib(case):
    talib = pytest.importorskip("talib")
    name, params, field, warmup, call = case
    ours = ta.compute(key(name, params, field), bar_data(PLAIN))
    arrays = {k: np.array([getattr(b, k) for b in PLAIN], dtype=np.float64)
              for k in ("open", "high", "low", "close")}
    theirs = call(talib, arrays)
    assert not math.isnan(theirs[warmup - 1]) and all(math.isnan(v) for v in theirs[:warmup - 1])
    for t in range(warmup, len(PLAIN)):
        assert ours[t] == pytest.approx(float(theirs[t]), rel=1e-9, abs=2e-8), f"bar {t}"
