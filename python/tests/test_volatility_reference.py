"""Volatility, bands and channels against an independent Python model of each member.

Every member is modelled here from its definition alone (true range and the Wilder average, the shifted
moment window with its recentring, the least-squares fit against position, the quantile rule, the daily
range's calendar days), with the fused multiply-adds emulated exactly through fractions. Each member and
parameter set runs through ``ta.compute`` on a random walk over several days with rejected bars (high
below low, a zero and a negative close), a flat run and timestamps before and after the epoch, near 100
and near 1e8; every output must equal the model's raw value at every bar.
"""

import math
import random
from collections import deque
from fractions import Fraction

import pytest

from reference_harness import Bar, candle, expect_environment_matches, expect_member_matches

# --------------------------------------------------------------------------------------------------
# Numeric helpers

HALF_MAX = 8.988465674311579e307
HALF_PI = 1.5707963267948966


def fma(a, b, c):
    """a * b + c with a single rounding."""
    if not (math.isfinite(a) and math.isfinite(b) and math.isfinite(c)):
        return a * b + c
    return float(Fraction(a) * Fraction(b) + Fraction(c))


def midpoint(a, b):
    if abs(a) <= HALF_MAX and abs(b) <= HALF_MAX:
        return (a + b) * 0.5
    return 0.5 * a + 0.5 * b


def fmax(a, b):
    if math.isnan(a):
        return b
    if math.isnan(b):
        return a
    return a if a > b else b


def fmin(a, b):
    if math.isnan(a):
        return b
    if math.isnan(b):
        return a
    return a if a < b else b


def plain_sum(xs):
    """Left-to-right sum from 0.0 (the builtin sum may compensate on newer Pythons)."""
    s = 0.0
    for x in xs:
        s = s + x
    return s


def quantile(values, q):
    s = sorted(values)
    m = len(s)
    pos = (m - 1) * q
    i = math.floor(pos)
    if i < m - 1:
        return s[i] + (s[i + 1] - s[i]) * (pos - i)
    return s[m - 1]


def median(values):
    s = sorted(values)
    m = len(s)
    if m % 2:
        return s[m // 2]
    return midpoint(s[m // 2 - 1], s[m // 2])


# --------------------------------------------------------------------------------------------------
# Building blocks


class Sma:
    """Running sum over a ring of n, recomputed from the window every 16 n updates."""

    def __init__(self, n):
        self.n, self.win, self.sum, self.count = n, deque(), 0.0, 0

    def update(self, x):
        if len(self.win) == self.n:
            self.sum = (self.sum - self.win.popleft()) + x
        else:
            self.sum = self.sum + x
        self.win.append(x)
        self.count += 1
        if self.count == 16 * self.n:
            self.sum, self.count = plain_sum(self.win), 0
        return self.sum / self.n if len(self.win) == self.n else None


class Ema:
    def __init__(self, n):
        self.n, self.alpha = n, 2.0 / (n + 1)
        self.oma = 1.0 - self.alpha
        self.seed, self.value = [], None

    def update(self, x):
        if self.value is None:
            self.seed.append(x)
            if len(self.seed) == self.n:
                self.value = plain_sum(self.seed) / self.n
            return self.value
        self.value = fma(self.alpha, x, self.oma * self.value)
        return self.value


class Wilder:
    """Mean seed, then mul_add(average, n - 1, x) times 1/n (or divided by n when asked)."""

    def __init__(self, n, divide=False):
        self.n, self.nm1, self.inv, self.divide = n, float(n - 1), 1.0 / n, divide
        self.seed, self.value = [], None

    def update(self, x):
        if self.value is None:
            self.seed.append(x)
            if len(self.seed) == self.n:
                self.value = plain_sum(self.seed) / self.n
            return self.value
        t = fma(self.value, self.nm1, x)
        self.value = t / self.n if self.divide else t * self.inv
        return self.value


class TrueRange:
    def __init__(self):
        self.prev = None

    def update(self, b):
        hl = b.high - b.low
        if self.prev is None:
            tr = hl
        else:
            tr = fmax(fmax(hl, abs(b.high - self.prev)), abs(b.low - self.prev))
        self.prev = b.close
        return tr


class AtrBlock:
    def __init__(self, n):
        self.tr, self.avg = TrueRange(), Wilder(n)

    def update(self, b):
        return self.avg.update(self.tr.update(b))


class RunningSum:
    """Window sum: evicted term out first, new term in, recomputed from the window every `cadence`."""

    def __init__(self, n, cadence=None):
        self.n, self.cadence = n, cadence if cadence is not None else n
        self.win, self.sum, self.count = deque(), 0.0, 0

    def update(self, x):
        if len(self.win) == self.n:
            self.sum = (self.sum - self.win.popleft()) + x
        else:
            self.sum = self.sum + x
        self.win.append(x)
        self.count += 1
        if self.count == self.cadence:
            self.sum, self.count = plain_sum(self.win), 0

    def full(self):
        return len(self.win) == self.n


class RollingMoments:
    def __init__(self, n):
        self.n, self.win = n, deque()
        self.k, self.s1, self.s2, self.count = None, 0.0, 0.0, 0

    def update(self, x):
        if self.k is None:
            self.k = x
        d = x - self.k
        if len(self.win) == self.n:
            o = self.win.popleft() - self.k
            self.s1 = (self.s1 - o) + d
            self.s2 = (self.s2 - o * o) + d * d
        else:
            self.s1 = self.s1 + d
            self.s2 = self.s2 + d * d
        self.win.append(x)
        self.count += 1
        if self.count == self.n:
            self.k = plain_sum(self.win) / len(self.win)
            s1 = s2 = 0.0
            for v in self.win:
                e = v - self.k
                s1, s2 = s1 + e, s2 + e * e
            self.s1, self.s2, self.count = s1, s2, 0

    def full(self):
        return len(self.win) == self.n

    def mean(self):
        return self.k + self.s1 / self.n

    def variance(self):
        m = self.s1 / self.n
        return max(self.s2 / self.n - m * m, 0.0)

    def std(self):
        return math.sqrt(self.variance())

    def sample_variance(self):
        m = self.s1 / self.n
        return max(fma(float(self.n), -(m * m), self.s2) / (self.n - 1), 0.0)


def lsq(ys):
    """Least-squares fit against x = 0..n-1: (slope, intercept of the centred fit, mean, fitted newest)."""
    n = len(ys)
    sx = n * (n - 1) / 2
    sxx = (2 * n - 1) * n * (n - 1) / 6
    b = plain_sum(ys) / n
    sxy = sy = 0.0
    for i, y in enumerate(ys):
        sxy = sxy + i * (y - b)
        sy = sy + (y - b)
    slope = (sxy * n - sy * sx) / (sxx * n - sx * sx)
    intercept = (sy - sx * slope) / n
    return slope, intercept, b, (n - 1) * slope + (b + intercept)


# --------------------------------------------------------------------------------------------------
# Members. Each has `kind` (close, pos, bar), and update(input) -> None, a float, or a list of
# (field, value) pairs.


class Atr:
    kind = "bar"

    def __init__(self, n):
        self.atr = AtrBlock(n)

    def update(self, b):
        return self.atr.update(b)


class Natr:
    kind = "bar"

    def __init__(self, n):
        self.atr = AtrBlock(n)

    def update(self, b):
        a = self.atr.update(b)
        if a is None:
            return None
        return 0.0 if b.close == 0 else a * 100 / b.close


class TrueRangeM:
    kind = "bar"

    def __init__(self):
        self.tr = TrueRange()

    def update(self, b):
        return self.tr.update(b)


class HighLowRange:
    kind = "bar"

    def update(self, b):
        return 0.0 if b.close == 0 else (b.high - b.low) / b.close


class BollingerBands:
    kind = "close"

    def __init__(self, n, k):
        self.rm, self.k = RollingMoments(n), k

    def bands(self, x):
        self.rm.update(x)
        if not self.rm.full():
            return None
        m, s = self.rm.mean(), self.rm.std()
        return m, s, m + self.k * s, m - self.k * s

    def update(self, x):
        r = self.bands(x)
        if r is None:
            return None
        m, s, up, lo = r
        return [("upper", up), ("middle", m), ("lower", lo), ("stddev", s)]


class BollingerBandwidth(BollingerBands):
    def update(self, x):
        r = self.bands(x)
        if r is None:
            return None
        m, _, up, lo = r
        return 0.0 if m == 0 else (up - lo) / m


class PercentB(BollingerBands):
    def update(self, x):
        r = self.bands(x)
        if r is None:
            return None
        _, _, up, lo = r
        return 0.5 if up == lo else (x - lo) / (up - lo)


class DoubleBollinger:
    kind = "close"

    def __init__(self, n, ki, ko):
        self.rm, self.ki, self.ko = RollingMoments(n), ki, ko

    def update(self, x):
        self.rm.update(x)
        if not self.rm.full():
            return None
        m, s = self.rm.mean(), self.rm.std()
        return [("upper_outer", m + self.ko * s), ("upper_inner", s * self.ki + m), ("middle", m),
                ("lower_inner", m - s * self.ki), ("lower_outer", m - self.ko * s)]


class Keltner:
    kind = "bar"

    def __init__(self, ne, na, mult):
        self.ema, self.atr, self.mult = Ema(ne), AtrBlock(na), mult

    def centre(self, b):
        return self.ema.update(((b.high + b.low) + b.close) / 3)

    def update(self, b):
        c = self.centre(b)
        a = self.atr.update(b)
        if c is None or a is None:
            return None
        return [("upper", c + self.mult * a), ("middle", c), ("lower", c - self.mult * a)]


class StarcBands(Keltner):
    def __init__(self, ns, na, mult):
        self.sma, self.atr, self.mult = Sma(ns), AtrBlock(na), mult

    def centre(self, b):
        return self.sma.update(b.close)


class AtrBands:
    kind = "bar"

    def __init__(self, n, mult):
        self.atr, self.mult = AtrBlock(n), mult

    def update(self, b):
        a = self.atr.update(b)
        if a is None:
            return None
        return [("upper", b.close + a * self.mult), ("middle", b.close), ("lower", b.close - a * self.mult)]


class TtmSqueeze:
    kind = "bar"

    def __init__(self, n, bb, kc):
        self.n, self.bb, self.kc = n, bb, kc
        self.highs, self.lows, self.closes = deque(maxlen=n), deque(maxlen=n), deque(maxlen=n)
        self.rm, self.sma, self.atr = RollingMoments(n), Sma(n), AtrBlock(n)

    def update(self, b):
        self.highs.append(b.high)
        self.lows.append(b.low)
        self.closes.append(b.close)
        self.rm.update(b.close)
        sma = self.sma.update(b.close)
        atr = self.atr.update(b)
        if not self.rm.full() or sma is None or atr is None:
            return None
        n = self.n
        hh, ll = -math.inf, math.inf
        for h in self.highs:
            hh = fmax(hh, h)
        for lo in self.lows:
            ll = fmin(ll, lo)
        base = midpoint(sma, midpoint(hh, ll))
        sx = n * (n - 1) / 2
        sxx = (2 * n - 1) * n * (n - 1) / 6
        sxd = sd = 0.0
        for i, c in enumerate(self.closes):
            d = c - base
            sxd = sxd + i * d
            sd = sd + d
        slope = (sxd * n - sd * sx) / (n * sxx - sx * sx)
        momentum = (sd - slope * sx) / n + (n - 1) * slope
        m, s = self.rm.mean(), self.rm.std()
        upper, lower = m + self.bb * s, m - self.bb * s
        squeeze = 1.0 if (sma - self.kc * atr <= lower and sma + self.kc * atr >= upper) else 0.0
        return [("squeeze", squeeze), ("momentum", momentum)]


class LinRegChannel:
    kind = "close"
    dof = 0

    def __init__(self, n, k):
        self.n, self.k, self.win = n, k, deque(maxlen=n)

    def update(self, x):
        self.win.append(x)
        if len(self.win) < self.n:
            return None
        slope, intercept, b, fit = lsq(list(self.win))
        ssr = 0.0
        for i, y in enumerate(self.win):
            r = (y - b) - (i * slope + intercept)
            ssr = ssr + r * r
        s = math.sqrt(ssr / (self.n - self.dof))
        return [("upper", fit + self.k * s), ("middle", fit), ("lower", fit - self.k * s)]


class StandardErrorBands(LinRegChannel):
    dof = 2


class ProjectionBands:
    kind = "bar"

    def __init__(self, n):
        self.n, self.highs, self.lows = n, deque(maxlen=n), deque(maxlen=n)

    def update(self, b):
        self.highs.append(b.high)
        self.lows.append(b.low)
        if len(self.highs) < self.n:
            return None
        n = self.n
        sh = lsq(list(self.highs))[0]
        sl = lsq(list(self.lows))[0]
        up, lo = -math.inf, math.inf
        for i in range(n):
            up = fmax(up, self.highs[i] + sh * (n - 1 - i))
            lo = fmin(lo, self.lows[i] + sl * (n - 1 - i))
        return [("upper", up), ("middle", midpoint(up, lo)), ("lower", lo)]


class QuartileBands:
    kind = "close"

    def __init__(self, n):
        self.n, self.win = n, deque(maxlen=n)

    def update(self, x):
        self.win.append(x)
        if len(self.win) < self.n:
            return None
        w = list(self.win)
        return [("upper", quantile(w, 0.75)), ("middle", quantile(w, 0.5)), ("lower", quantile(w, 0.25))]


class MedianChannel:
    kind = "close"

    def __init__(self, n, k):
        self.n, self.k, self.win = n, k, deque(maxlen=n)

    def update(self, x):
        self.win.append(x)
        if len(self.win) < self.n:
            return None
        c = quantile(list(self.win), 0.5)
        b = quantile([abs(v - c) for v in self.win], 0.5)
        return [("upper", c + self.k * b), ("middle", c), ("lower", c - self.k * b)]


class BomarBands:
    kind = "close"

    def __init__(self, n, coverage):
        self.n, self.cov, self.win = n, coverage, deque(maxlen=n)

    def update(self, x):
        self.win.append(x)
        if len(self.win) < self.n:
            return None
        g = plain_sum(self.win) / self.n
        h = abs(g)
        rel = [0.0 if g == 0 else abs(v - g) / h for v in self.win]
        q = quantile(rel, self.cov)
        return [("upper", g + h * q), ("middle", g), ("lower", g - h * q)]


class Donchian:
    kind = "bar"

    def __init__(self, n):
        self.n, self.highs, self.lows = n, deque(maxlen=n), deque(maxlen=n)

    def update(self, b):
        self.highs.append(b.high)
        self.lows.append(b.low)
        if len(self.highs) < self.n:
            return None
        up, lo = max(self.highs), min(self.lows)
        return [("upper", up), ("middle", midpoint(up, lo)), ("lower", lo)]


class HurstChannel:
    kind = "bar"

    def __init__(self, n, mult):
        self.mult, self.sma = mult, Sma(n)
        self.highs, self.lows = deque(maxlen=n), deque(maxlen=n)

    def update(self, b):
        self.highs.append(b.high)
        self.lows.append(b.low)
        s = self.sma.update(b.close)
        if s is None:
            return None
        w = (max(self.highs) - min(self.lows)) * self.mult
        return [("upper", s + w), ("middle", s), ("lower", s - w)]


class AccelerationBands:
    kind = "bar"

    def __init__(self, n, factor):
        self.f = factor
        self.up, self.mid, self.lo = Sma(n), Sma(n), Sma(n)

    def update(self, b):
        hl = b.high + b.low
        r = 0.0 if hl == 0 else (b.high - b.low) / hl
        u = self.up.update(fma(self.f, r, 1.0) * b.high)
        m = self.mid.update(b.close)
        lo = self.lo.update(fma(-self.f, r, 1.0) * b.low)
        if u is None or m is None or lo is None:
            return None
        return [("upper", u), ("middle", m), ("lower", lo)]


class FractalChaosBands:
    kind = "bar"

    def __init__(self, n):
        self.n, self.bars = n, deque(maxlen=2 * n + 1)
        self.upper = self.lower = None

    def update(self, b):
        self.bars.append((b.high, b.low))
        if len(self.bars) == 2 * self.n + 1:
            ch, cl = self.bars[self.n]
            others = [v for i, v in enumerate(self.bars) if i != self.n]
            if all(ch > h for h, _ in others):
                self.upper = ch
            if all(cl < lo for _, lo in others):
                self.lower = cl
        if self.upper is None or self.lower is None:
            return None
        return [("upper", self.upper), ("lower", self.lower)]


class Returns:
    """Positive-close members: the first close is stored, later ones give ln(close / previous)."""
    kind = "pos"

    def __init__(self):
        self.prev = None

    def ret(self, x):
        prev, self.prev = self.prev, x
        return None if prev is None else math.log(x / prev)


class HistoricalVolatility(Returns):
    def __init__(self, n, ppy):
        super().__init__()
        self.rm, self.ppy = RollingMoments(n), ppy

    def update(self, x):
        r = self.ret(x)
        if r is None:
            return None
        self.rm.update(r)
        if not self.rm.full():
            return None
        return math.sqrt(self.ppy) * math.sqrt(self.rm.sample_variance()) * 100


class RealizedVolatility(Returns):
    def __init__(self, n):
        super().__init__()
        self.sum = RunningSum(n)

    def update(self, x):
        r = self.ret(x)
        if r is None:
            return None
        self.sum.update(r * r)
        return math.sqrt(max(self.sum.sum, 0.0)) if self.sum.full() else None


class BipowerVariation(Returns):
    def __init__(self, n):
        super().__init__()
        self.n, self.win, self.sum, self.count = n, deque(), 0.0, 0

    def update(self, x):
        r = self.ret(x)
        if r is None:
            return None
        new = abs(r * self.win[-1]) if self.win else None
        if len(self.win) == self.n:
            o = self.win.popleft()
            self.sum = (self.sum - abs(self.win[0] * o)) + new
        elif new is not None:
            self.sum = self.sum + new
        self.win.append(r)
        self.count += 1
        if self.count == self.n:
            w = list(self.win)
            s = 0.0
            for i in range(1, len(w)):
                s = s + abs(w[i] * w[i - 1])
            self.sum, self.count = s, 0
        return max(self.sum, 0.0) * HALF_PI if len(self.win) == self.n else None


class JumpIndicator(Returns):
    def __init__(self, n, threshold):
        super().__init__()
        self.rm, self.t = RollingMoments(n), threshold

    def update(self, x):
        r = self.ret(x)
        if r is None:
            return None
        out = None
        if self.rm.full():
            v = self.rm.sample_variance()
            if v == 0:
                out = 0.0
            else:
                d = r - self.rm.mean()
                lim = math.sqrt(v) * self.t
                out = 1.0 if d > lim else (-1.0 if d < -lim else 0.0)
        self.rm.update(r)
        return out


class EwmaVolatility(Returns):
    def __init__(self, lam):
        super().__init__()
        self.lam, self.var = lam, None

    def update(self, x):
        r = self.ret(x)
        if r is None:
            return None
        self.var = r * r if self.var is None else (1 - self.lam) * r * r + self.var * self.lam
        return math.sqrt(max(self.var, 0.0))


class Garch11(Returns):
    def __init__(self, omega, alpha, beta):
        super().__init__()
        self.o, self.a, self.b = omega, alpha, beta
        self.lr = omega / (1 - alpha - beta)
        self.var = self.r2 = None

    def update(self, x):
        r = self.ret(x)
        if r is None:
            return None
        self.var = self.lr if self.var is None else (self.o + self.a * self.r2) + self.b * self.var
        self.r2 = r * r
        return math.sqrt(self.var)


class VolatilityOfVolatility(Returns):
    def __init__(self, vw, vov):
        super().__init__()
        self.rm, self.vov = RollingMoments(vw), RollingMoments(vov)

    def update(self, x):
        r = self.ret(x)
        if r is None:
            return None
        self.rm.update(r)
        if not self.rm.full():
            return None
        self.vov.update(math.sqrt(self.rm.sample_variance()))
        return math.sqrt(self.vov.sample_variance()) if self.vov.full() else None


class VolatilityCone:
    kind = "bar"

    def __init__(self, window, lookback):
        self.rets, self.lookback = Returns(), lookback
        self.rm, self.hist, self.last = RollingMoments(window), deque(maxlen=lookback), None

    def update(self, b):
        if b.close <= 0:
            return ("again", self.last)
        r = self.rets.ret(b.close)
        if r is None:
            return None
        self.rm.update(r)
        if not self.rm.full():
            return None
        cur = math.sqrt(self.rm.sample_variance())
        self.hist.append(cur)
        if len(self.hist) < self.lookback:
            return None
        h = list(self.hist)
        pct = sum(1 for v in h if v <= cur) / self.lookback * 100
        self.last = [("current", cur), ("min", min(h)), ("median", median(h)), ("max", max(h)),
                     ("percentile", pct)]
        return self.last


class RviVolatility:
    kind = "close"

    def __init__(self, n):
        self.rm, self.prev = RollingMoments(n), None
        self.up, self.down = Wilder(n, divide=True), Wilder(n, divide=True)

    def update(self, x):
        prev, self.prev = self.prev, x
        self.rm.update(x)
        if not self.rm.full():
            return None
        s = self.rm.std()
        u = self.up.update(s if x > prev else 0.0)
        d = self.down.update(s if x < prev else 0.0)
        if u is None:
            return None
        return 50.0 if u + d == 0 else 100 * u / (u + d)


class RangeEstimator:
    kind = "bar"

    def __init__(self, n, ppy):
        self.n, self.ppy, self.sum = n, ppy, RunningSum(n)

    def update(self, b):
        self.sum.update(self.term(b))
        if not self.sum.full():
            return None
        return math.sqrt(self.ppy) * math.sqrt(max(self.scaled(self.sum.sum), 0.0)) * 100

    def scaled(self, s):
        return s / self.n


class ParkinsonVolatility(RangeEstimator):
    def term(self, b):
        t = math.log(b.high / b.low)
        return t * t

    def scaled(self, s):
        return s * 0.3606737602222412 / self.n


class GarmanKlassVolatility(RangeEstimator):
    def term(self, b):
        hl, co = math.log(b.high / b.low), math.log(b.close / b.open)
        return 0.5 * hl * hl + (-0.3862943611198906) * co * co


def rs_term(b):
    return fma(math.log(b.high / b.close), math.log(b.high / b.open),
               math.log(b.low / b.close) * math.log(b.low / b.open))


class RogersSatchellVolatility(RangeEstimator):
    def term(self, b):
        return rs_term(b)


class YangZhangVolatility:
    kind = "bar"

    def __init__(self, n, ppy):
        self.n, self.ppy, self.prev = n, ppy, None
        self.o, self.c, self.rs = RollingMoments(n), RollingMoments(n), RunningSum(n)
        self.k = 0.34 / (1.34 + (n + 1) / (n - 1))

    def update(self, b):
        prev, self.prev = self.prev, b.close
        if prev is None:
            return None
        self.o.update(math.log(b.open / prev))
        self.c.update(math.log(b.close / b.open))
        self.rs.update(rs_term(b))
        if not self.o.full():
            return None
        so, sc = self.o.sample_variance(), self.c.sample_variance()
        srs = max(self.rs.sum / self.n, 0.0)
        var = (1 - self.k) * srs + (self.k * sc + so)
        return math.sqrt(self.ppy) * math.sqrt(max(var, 0.0)) * 100


class UlcerIndex:
    kind = "close"

    def __init__(self, n):
        self.n, self.win, self.sq = n, deque(maxlen=n), RunningSum(n)

    def update(self, x):
        self.win.append(x)
        if len(self.win) < self.n:
            return None
        hi = max(self.win)
        dd = 0.0 if hi == 0 else (x - hi) * 100 / hi
        self.sq.update(0.0 if hi == 0 else dd * dd)
        return math.sqrt(max(self.sq.sum / self.n, 0.0)) if self.sq.full() else None


class MassIndex:
    kind = "bar"

    def __init__(self, ne, ns):
        self.e1, self.e2, self.ns = Ema(ne), Ema(ne), ns
        self.win, self.sum = deque(), 0.0

    def update(self, b):
        a = self.e1.update(b.high - b.low)
        if a is None or not math.isfinite(a):
            return None
        c = self.e2.update(a)
        if c is None or not math.isfinite(c):
            return None
        ratio = 1.0 if c == 0 else a / c
        if len(self.win) == self.ns:
            self.sum = (self.sum - self.win.popleft()) + ratio
        else:
            self.sum = self.sum + ratio
        self.win.append(ratio)
        return self.sum if len(self.win) == self.ns else None


class ChaikinVolatility:
    kind = "bar"

    def __init__(self, ne, nr):
        self.ema, self.win = Ema(ne), deque(maxlen=nr + 1)

    def update(self, b):
        e = self.ema.update(b.high - b.low)
        if e is None:
            return None
        self.win.append(e)
        if len(self.win) < self.win.maxlen:
            return None
        old = self.win[0]
        return 0.0 if old == 0 else (e - old) / old * 100


class VolatilityRatio:
    kind = "bar"

    def __init__(self, n):
        self.n, self.alpha = n, 2.0 / (n + 1)
        self.prev, self.seed, self.count, self.avg = None, 0.0, 0, None

    def update(self, b):
        prev, self.prev = self.prev, b.close
        if prev is None:
            return None
        tr = fmax(fmax(b.high - b.low, abs(b.high - prev)), abs(b.low - prev))
        if self.avg is None:
            self.seed, self.count = self.seed + tr, self.count + 1
            if self.count == self.n:
                self.avg = self.seed / self.n
            return None
        out = tr / self.avg if self.avg > 0 else 0.0
        self.avg = self.avg * (1 - self.alpha) + tr * self.alpha
        return out


class AverageDailyRange:
    kind = "bar"

    def __init__(self, n, offset):
        self.n, self.offset = n, offset
        self.day = self.hi = self.lo = None
        self.win, self.sum = deque(), 0.0

    def update(self, b):
        day = (b.ts // 1000 + self.offset * 60) // 86400
        if self.day is None:
            self.day, self.hi, self.lo = day, b.high, b.low
        elif day != self.day:
            r = self.hi - self.lo
            self.sum = self.sum + r
            self.win.append(r)
            if len(self.win) > self.n:
                self.sum = self.sum - self.win.popleft()
            self.day, self.hi, self.lo = day, b.high, b.low
        else:
            self.hi, self.lo = fmax(self.hi, b.high), fmin(self.lo, b.low)
        return self.sum / len(self.win) if self.win else None


# --------------------------------------------------------------------------------------------------
# Bars


def make_bars(n=420, seed=11):
    """Hourly random walk from before the epoch with gaps of whole days, a flat run, and rejected bars."""
    rng = random.Random(seed)
    bars, price, ts = [], 100.0, -3 * 86_400_000 - 1_234_567
    for i in range(n):
        ts += 3_600_000 if i % 97 else 86_400_000 + 1_800_000
        if 200 <= i < 208:  # flat: identical bars with zero range
            bars.append(Bar(ts, price, price, price, price, 0.0))
            continue
        o = price
        price = round(price * math.exp(rng.gauss(0, 0.012)), 4)
        h = round(max(o, price) * (1 + abs(rng.gauss(0, 0.004))), 4)
        lo = round(min(o, price) * (1 - abs(rng.gauss(0, 0.004))), 4)
        if i % 41 == 17:  # rejected by bar validation (high below low)
            bars.append(Bar(ts, o, lo, h, price, 5.0))
        elif i in (120, 300):  # a zero and a negative close, on bars that fail validation
            bars.append(Bar(ts, o, lo, h, 0.0 if i == 120 else -3.0, 5.0))
        else:
            bars.append(Bar(ts, o, h, lo, price, round(rng.uniform(0, 1000), 2)))
    return bars


# --------------------------------------------------------------------------------------------------
# Members, parameters, output fields and warm-ups

BANDS3 = ["upper", "middle", "lower"]
BB = ["upper", "middle", "lower", "stddev"]
DB = ["upper_outer", "upper_inner", "middle", "lower_inner", "lower_outer"]

CASES = [
    # name, params, model, fields, warm-up
    ("Atr", [14], lambda: Atr(14), [], 14),
    ("Atr", [1], lambda: Atr(1), [], 1),
    ("Natr", [5], lambda: Natr(5), [], 5),
    ("TrueRange", [], TrueRangeM, [], 1),
    ("HighLowRange", [], HighLowRange, [], 1),
    ("BollingerBands", [20, 2], lambda: BollingerBands(20, 2.0), BB, 20),
    ("BollingerBands", [3, 1.5], lambda: BollingerBands(3, 1.5), BB, 3),
    ("Bollinger", [5, 2.5], lambda: BollingerBands(5, 2.5), BB, 5),
    ("BollingerBandwidth", [10, 2], lambda: BollingerBandwidth(10, 2.0), [], 10),
    ("PercentB", [4, 2], lambda: PercentB(4, 2.0), [], 4),
    ("DoubleBollinger", [12, 1, 2.5], lambda: DoubleBollinger(12, 1.0, 2.5), DB, 12),
    ("Keltner", [20, 10, 2], lambda: Keltner(20, 10, 2.0), BANDS3, 20),
    ("Keltner", [3, 7, 1.5], lambda: Keltner(3, 7, 1.5), BANDS3, 7),
    ("StarcBands", [6, 15, 2], lambda: StarcBands(6, 15, 2.0), BANDS3, 15),
    ("AtrBands", [9, 3], lambda: AtrBands(9, 3.0), BANDS3, 9),
    ("TtmSqueeze", [20, 2, 1.5], lambda: TtmSqueeze(20, 2.0, 1.5), ["squeeze", "momentum"], 20),
    ("TtmSqueeze", [5, 1, 2], lambda: TtmSqueeze(5, 1.0, 2.0), ["squeeze", "momentum"], 5),
    ("LinRegChannel", [14, 2], lambda: LinRegChannel(14, 2.0), BANDS3, 14),
    ("LinRegChannel", [2, 1], lambda: LinRegChannel(2, 1.0), BANDS3, 2),
    ("StandardErrorBands", [9, 2], lambda: StandardErrorBands(9, 2.0), BANDS3, 9),
    ("ProjectionBands", [8], lambda: ProjectionBands(8), BANDS3, 8),
    ("QuartileBands", [7], lambda: QuartileBands(7), BANDS3, 7),
    ("QuartileBands", [24], lambda: QuartileBands(24), BANDS3, 24),
    ("MedianChannel", [10, 2], lambda: MedianChannel(10, 2.0), BANDS3, 10),
    ("MedianChannel", [25, 1.5], lambda: MedianChannel(25, 1.5), BANDS3, 25),
    ("BomarBands", [12, 0.85], lambda: BomarBands(12, 0.85), BANDS3, 12),
    ("BomarBands", [5, 1], lambda: BomarBands(5, 1.0), BANDS3, 5),
    ("Donchian", [10], lambda: Donchian(10), BANDS3, 10),
    ("HurstChannel", [6, 0.5], lambda: HurstChannel(6, 0.5), BANDS3, 6),
    ("AccelerationBands", [20, 4], lambda: AccelerationBands(20, 4.0), BANDS3, 20),
    ("FractalChaosBands", [2], lambda: FractalChaosBands(2), ["upper", "lower"], 5),
    ("HistoricalVolatility", [10, 252], lambda: HistoricalVolatility(10, 252), [], 11),
    ("RealizedVolatility", [6], lambda: RealizedVolatility(6), [], 7),
    ("BipowerVariation", [5], lambda: BipowerVariation(5), [], 6),
    ("JumpIndicator", [6, 1.5], lambda: JumpIndicator(6, 1.5), [], 8),
    ("EwmaVolatility", [0.94], lambda: EwmaVolatility(0.94), [], 2),
    ("Garch11", [0.00001, 0.1, 0.85], lambda: Garch11(0.00001, 0.1, 0.85), [], 2),
    ("VolatilityOfVolatility", [5, 4], lambda: VolatilityOfVolatility(5, 4), [], 9),
    ("VolatilityCone", [5, 6], lambda: VolatilityCone(5, 6), ["current", "min", "median", "max", "percentile"],
     11),
    ("RviVolatility", [6], lambda: RviVolatility(6), [], 11),
    ("ParkinsonVolatility", [8, 365], lambda: ParkinsonVolatility(8, 365), [], 8),
    ("GarmanKlassVolatility", [8, 365], lambda: GarmanKlassVolatility(8, 365), [], 8),
    ("RogersSatchellVolatility", [8, 365], lambda: RogersSatchellVolatility(8, 365), [], 8),
    ("YangZhangVolatility", [7, 252], lambda: YangZhangVolatility(7, 252), [], 8),
    ("UlcerIndex", [7], lambda: UlcerIndex(7), [], 13),
    ("MassIndex", [4, 9], lambda: MassIndex(4, 9), [], 15),
    ("ChaikinVolatility", [5, 4], lambda: ChaikinVolatility(5, 4), [], 9),
    ("VolatilityRatio", [5], lambda: VolatilityRatio(5), [], 7),
    ("AverageDailyRange", [3, 0], lambda: AverageDailyRange(3, 0), [], 3),
    ("AverageDailyRange", [2, -60], lambda: AverageDailyRange(2, -60), [], 2),
    ("AverageDailyRange", [4, 330], lambda: AverageDailyRange(4, 330), [], 4),
]


def case_id(case):
    return f"{case[0]}({','.join(str(p) for p in case[1])})"


def scaled(bars, factor):
    """The same bars at another price level, rounded to cents."""
    return [Bar(b.ts, *(round(v * factor, 2) for v in (b.open, b.high, b.low, b.close)), b.volume) for b in bars]


def with_non_positive_closes(bars):
    """Two valid bars whose close is not positive (the cone answers its last outputs again there)."""
    out = list(bars)
    out[250] = Bar(out[250].ts, 1.0, 2.0, -1.0, -0.5, 1.0)
    out[330] = Bar(out[330].ts, 0.0, 1.0, 0.0, 0.0, 1.0)
    return out


WALK = make_bars()
# Around 1e8 the prices carry few spare bits, so a wrong order of operations shows in the last place.
FINE = scaled(WALK, 1e6)
DATASETS = {"walk": WALK, "fine": FINE}
# Only the cone reads both the bar and a positive close; the bar members would take logs of these.
CONE_DATASETS = {"walk": with_non_positive_closes(WALK), "fine": with_non_positive_closes(FINE)}


@pytest.mark.parametrize("dataset", DATASETS)
@pytest.mark.parametrize("case", CASES, ids=case_id)
def test_member_matches_the_model(case, dataset):
    name, params, model, fields, warmup = case
    bars = (CONE_DATASETS if name == "VolatilityCone" else DATASETS)[dataset]
    expect_member_matches(name, params, model, fields, warmup, bars)


def test_the_environment_shows_the_bands_cleaned():
    expect_environment_matches("BollingerBands", [20, 2], [candle(b) for b in WALK], 20, BB)
