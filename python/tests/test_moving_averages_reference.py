"""Every moving average and price transform of the library against an independent Python model.

Each model below is written from the definition of its average: the same window rules, seeding,
summation order, recomputation cadence and fused multiply-adds as the library is meant to use. The
test runs each member over a random walk through ``ta.compute`` and compares its raw value at every bar
with the model's, once around 100 and once around 1e7. The walk holds bars that no bar member accepts
(high below low), a stretch of bars without volume, a flat stretch, and a zero and a negative close,
so the rejection paths, the no-volume fallbacks and the positive-close rule are all crossed.
"""

import math
import random
from fractions import Fraction

import pytest

from reference_harness import columns, expect_environment_matches, expect_matches, key

MAX_PERIOD = 16777216
HALF_MAX = 8.988465674311579e307


# ---------------------------------------------------------------------------------------------
# Numeric helpers


def fma(a, b, c):
    """a * b + c rounded once, as a fused multiply-add does."""
    return float(Fraction(a) * Fraction(b) + Fraction(c))


def midpoint(a, b):
    if abs(a) <= HALF_MAX and abs(b) <= HALF_MAX:
        return (a + b) * 0.5
    return a * 0.5 + b * 0.5


def plain_sum(values):
    total = 0.0
    for v in values:
        total = total + v
    return total


def sorted_median(values):
    s = sorted(values)
    m = len(s)
    if m % 2 == 1:
        return s[m // 2]
    return midpoint(s[m // 2 - 1], s[m // 2])


def round_half_away(x):
    ax = abs(x)
    r = math.floor(ax)
    if ax - r >= 0.5:
        r += 1
    return math.copysign(float(r), x)


def check_period(n):
    if n == 0:
        raise ValueError("period must be greater than zero")
    if n > MAX_PERIOD:
        raise ValueError(
            "invalid period: period exceeds the maximum supported window length (see MAX_PERIOD)")


# ---------------------------------------------------------------------------------------------
# Building blocks


class Window:
    def __init__(self, n):
        self.n = n
        self.items = []

    def full(self):
        return len(self.items) == self.n

    def push(self, x):
        """Appends x and returns the evicted value, or None while the window fills."""
        evicted = None
        if len(self.items) == self.n:
            evicted = self.items.pop(0)
        self.items.append(x)
        return evicted


class RunningSum:
    """A window with a running sum, recomputed exactly from the window every `cadence` updates."""

    def __init__(self, n, cadence):
        self.window = Window(n)
        self.sum = 0.0
        self.cadence = cadence
        self.count = 0

    def push(self, x):
        if self.window.full():
            e = self.window.push(x)
            self.sum = (self.sum - e) + x
        else:
            self.window.push(x)
            self.sum = self.sum + x
        self.count += 1
        if self.count == self.cadence:
            self.sum = plain_sum(self.window.items)
            self.count = 0


class Sma:
    def __init__(self, n):
        check_period(n)
        self.n = n
        self.rs = RunningSum(n, 16 * n)

    def update(self, x):
        self.rs.push(x)
        if self.rs.window.full():
            return self.rs.sum / self.n
        return None


class EmaPrimitive:
    def __init__(self, n):
        self.n = n
        self.alpha = 2.0 / (n + 1)
        self.one_minus_alpha = 1.0 - self.alpha
        self.seed = []
        self.avg = None

    def update(self, x):
        if self.avg is None:
            self.seed.append(x)
            if len(self.seed) == self.n:
                self.avg = plain_sum(self.seed) / self.n
            return self.avg
        self.avg = fma(self.alpha, x, self.one_minus_alpha * self.avg)
        return self.avg


class Wma:
    def __init__(self, n):
        check_period(n)
        self.n = n
        self.divisor = (1.0 + n) * n * 0.5
        self.window = Window(n)
        self.t = 0.0
        self.w = 0.0

    def update(self, x):
        n = self.n
        if not self.window.full():
            self.window.push(x)
            self.t = x + self.t
            if not self.window.full():
                return None
            w = 0.0
            for i, v in enumerate(self.window.items):
                w = w + (i + 1) * v
            self.w = w
            return self.w / self.divisor
        o = self.window.items[0]
        self.w = (self.w - self.t) + n * x
        self.t = (self.t - o) + x
        self.window.push(x)
        return self.w / self.divisor


def finite_or_none(v):
    return v if v is not None and math.isfinite(v) else None


# ---------------------------------------------------------------------------------------------
# Members (close input unless the class says `bar = True`)


class Ema:
    def __init__(self, n):
        check_period(n)
        self.e = EmaPrimitive(n)

    def update(self, x):
        return self.e.update(x)


class Smma:
    def __init__(self, n):
        check_period(n)
        self.n, self.sum, self.count, self.value = n, 0.0, 0, None

    def update(self, x):
        n = self.n
        if self.value is None:
            self.sum = x + self.sum
            self.count += 1
            if self.count == n:
                self.value = self.sum / n
            return self.value
        self.value = (x + (n - 1) * self.value) / n
        return self.value


class EmaChain:
    """Ema primitives of one length, each fed the values of the one before."""

    def __init__(self, n, stages):
        check_period(n)
        self.stages = [EmaPrimitive(n) for _ in range(stages)]

    def run(self, x):
        values = []
        v = x
        for stage in self.stages:
            v = stage.update(v)
            if v is None or not math.isfinite(v):
                return None
            values.append(v)
        return values


class Dema(EmaChain):
    def __init__(self, n):
        super().__init__(n, 2)

    def update(self, x):
        e = self.run(x)
        return None if e is None else 2 * e[0] - e[1]


class Tema(EmaChain):
    def __init__(self, n):
        super().__init__(n, 3)

    def update(self, x):
        e = self.run(x)
        return None if e is None else (3 * e[0] - 3 * e[1]) + e[2]


def volume_factor(v, what):
    if not (math.isfinite(v) and 0.0 <= v <= 1.0):
        raise ValueError(f"invalid period: {what} volume factor must be a finite value in [0.0, 1.0]")


class GeneralizedDema(EmaChain):
    def __init__(self, n, v):
        check_period(n)
        volume_factor(v, "GD")
        super().__init__(n, 2)
        self.v = v

    def update(self, x):
        e = self.run(x)
        return None if e is None else e[0] * (self.v + 1) - e[1] * self.v


class T3(EmaChain):
    def __init__(self, n, v):
        check_period(n)
        volume_factor(v, "T3")
        super().__init__(n, 6)
        v2, v3 = v * v, v * v * v
        self.c1 = -v3
        self.c2 = 3 * v2 + 3 * v3
        self.c3 = -6 * v2 - 3 * v - 3 * v3
        self.c4 = 1 + 3 * v + v3 + 3 * v2

    def update(self, x):
        e = self.run(x)
        if e is None:
            return None
        return ((self.c2 * e[4] + self.c1 * e[5]) + self.c3 * e[3]) + self.c4 * e[2]


class Trima:
    def __init__(self, n):
        check_period(n)
        self.a = Sma(n - n // 2)
        self.b = Sma(n // 2 + 1)

    def update(self, x):
        v = self.a.update(x)
        return None if v is None else self.b.update(v)


def hull_lengths(n):
    half = 1 if n == 1 else n // 2
    root = max(1, int(round_half_away(math.sqrt(n))))
    return half, root


class Hma:
    def __init__(self, n):
        check_period(n)
        half, root = hull_lengths(n)
        self.half, self.full, self.out = Wma(half), Wma(n), Wma(root)

    def update(self, x):
        h = self.half.update(x)
        f = self.full.update(x)
        if h is None or f is None:
            return None
        return self.out.update(2 * h - f)


class Ehma:
    def __init__(self, n):
        check_period(n)
        half, root = hull_lengths(n)
        self.half, self.full, self.out = EmaPrimitive(half), EmaPrimitive(n), EmaPrimitive(root)

    def update(self, x):
        h = self.half.update(x)
        f = self.full.update(x)
        if h is None or f is None:
            return None
        raw = 2 * h - f
        if not math.isfinite(raw):
            return None
        return self.out.update(raw)


class Zlema:
    def __init__(self, n):
        check_period(n)
        self.window = Window((n - 1) // 2 + 1)
        self.ema = EmaPrimitive(n)

    def update(self, x):
        self.window.push(x)
        if not self.window.full():
            return None
        d = fma(2.0, x, -self.window.items[0])
        if not math.isfinite(d):
            return None
        return self.ema.update(d)


class Alma:
    def __init__(self, n, offset, sigma):
        check_period(n)
        if not (math.isfinite(offset) and 0.0 <= offset <= 1.0):
            raise ValueError("invalid period: ALMA offset must be a finite value in [0, 1]")
        if not (math.isfinite(sigma) and sigma > 0.0):
            raise ValueError("invalid period: ALMA sigma must be a finite positive value")
        m = (n - 1) * offset
        s2 = (n / sigma) * 2 * (n / sigma)
        w = [math.exp(-((i - m) * (i - m)) / s2) if s2 > 0 else math.nan for i in range(n)]
        total = plain_sum(w)
        if not total >= 2.2250738585072014e-308:
            # Narrower than one index: the same weights measured from the nearest index to m.
            nearest = min((i - m) * (i - m) for i in range(n))
            w = [1.0 if (i - m) * (i - m) == nearest
                 else (math.exp(-((i - m) * (i - m) - nearest) / s2) if s2 > 0 else 0.0) for i in range(n)]
            total = plain_sum(w)
        self.w = [wi / total for wi in w]
        self.window = Window(n)

    def update(self, x):
        self.window.push(x)
        if not self.window.full():
            return None
        return plain_sum(wi * xi for wi, xi in zip(self.w, self.window.items))


class SineWeightedMa:
    def __init__(self, n):
        check_period(n)
        self.w = [math.sin((i + 1) * math.pi / (n + 1)) for i in range(n)]
        self.s = plain_sum(self.w)
        self.window = Window(n)

    def update(self, x):
        self.window.push(x)
        if not self.window.full():
            return None
        return plain_sum(wi * xi for wi, xi in zip(self.w, self.window.items)) / self.s


class Kama:
    def __init__(self, n, fast, slow):
        if n == 0 or fast == 0 or slow == 0:
            raise ValueError("period must be greater than zero")
        if fast >= slow:
            raise ValueError("invalid period: KAMA fast period must be strictly less than slow")
        self.fast_sc = 2.0 / (fast + 1)
        self.slow_sc = 2.0 / (slow + 1)
        self.window = Window(n + 1)
        self.value = None

    def update(self, x):
        self.window.push(x)
        if not self.window.full():
            return None
        items = self.window.items
        o = items[0]
        volatility = 0.0
        for i in range(1, len(items)):
            volatility = volatility + abs(items[i] - items[i - 1])
        er = abs(x - o) / volatility if volatility != 0.0 else 0.0
        sc = (self.fast_sc - self.slow_sc) * er + self.slow_sc
        prev = o if self.value is None else self.value
        self.value = sc * sc * (x - prev) + prev
        return self.value


class Frama:
    def __init__(self, n):
        check_period(n)
        if n == 1:
            raise ValueError("invalid period: FRAMA period must be at least 2")
        if n % 2 == 1:
            raise ValueError("invalid period: FRAMA period must be even")
        self.n, self.h = n, n // 2
        self.window = Window(n)
        self.value = None

    def update(self, x):
        self.window.push(x)
        if not self.window.full():
            return None
        items, h = self.window.items, self.h
        hi, lo = max(items), min(items)
        hi1, lo1 = max(items[:h]), min(items[:h])
        hi2, lo2 = max(items[h:]), min(items[h:])
        r_all = (hi - lo) / self.n
        r_old = (hi1 - lo1) / h
        r_new = (hi2 - lo2) / h
        if r_all > 0 and r_old > 0 and r_new > 0:
            d = (math.log(r_old + r_new) - math.log(r_all)) / 0.6931471805599453
            alpha = min(max(math.exp(-4.6 * (d - 1)), 0.01), 1.0)
        else:
            alpha = 0.01
        prev = x if self.value is None else self.value
        self.value = (1 - alpha) * prev + x * alpha
        return self.value


class Vidya:
    def __init__(self, period, cmo_period):
        if period == 0 or cmo_period == 0:
            raise ValueError("period must be greater than zero")
        check_period(cmo_period)
        self.k0 = 2.0 / (period + 1)
        self.window = Window(cmo_period)
        self.cmo_period = cmo_period
        self.su = self.sd = 0.0
        self.flat = 0  # zero moves in a row: a window of only zero moves has CMO 0
        self.prev_close = None
        self.value = None

    def update(self, x):
        if self.prev_close is None:
            self.prev_close = x
            return None
        up = max(x - self.prev_close, 0.0)
        down = max(self.prev_close - x, 0.0)
        self.flat = self.flat + 1 if x - self.prev_close == 0.0 else 0
        self.prev_close = x
        evicted = self.window.push((up, down))
        if evicted is not None:
            self.su = (self.su - evicted[0]) + up
            self.sd = (self.sd - evicted[1]) + down
        else:
            self.su = self.su + up
            self.sd = self.sd + down
        if not self.window.full():
            return None
        den = self.su + self.sd
        if self.flat >= self.cmo_period:
            cmo = 0.0
        else:
            cmo = (self.su - self.sd) * 100 / den if den != 0.0 else 0.0
        k = abs(cmo) / 100 * self.k0
        prev = x if self.value is None else self.value
        self.value = (1 - k) * prev + x * k
        return self.value


class Jma:
    def __init__(self, n, phase, power):
        check_period(n)
        if not math.isfinite(phase):
            raise ValueError("invalid period: JMA phase must be a finite value")
        if not 1 <= power <= 4:
            raise ValueError("invalid period: JMA power must be in 1..=4")
        self.beta = 0.45 * (n - 1) / (0.45 * (n - 1) + 2)
        result, base, p = 1.0, self.beta, power
        while p:
            if p & 1:
                result *= base
            base *= base
            p >>= 1
        self.alpha = result
        self.ratio = min(max(phase / 100 + 1.5, 0.5), 2.5)
        self.e0 = self.value = None
        self.e1 = self.e2 = 0.0

    def update(self, x):
        if self.value is None:
            self.e0 = self.value = x
            return x
        a, b, j = self.alpha, self.beta, self.value
        self.e0 = self.e0 * a + x * (1 - a)
        self.e1 = b * self.e1 + (1 - b) * (x - self.e0)
        self.e2 = a * a * self.e2 + (self.e1 * self.ratio + self.e0 - j) * (1 - a) * (1 - a)
        self.value = j + self.e2
        return self.value


class McGinleyDynamic:
    def __init__(self, n):
        check_period(n)
        self.n, self.sum, self.count, self.md = n, 0.0, 0, None

    def update(self, x):
        if self.md is None:
            self.sum = x + self.sum
            self.count += 1
            if self.count == self.n:
                self.md = self.sum / self.n
            return self.md
        if x > 0 and self.md > 0:
            r = (x / self.md) * (x / self.md)
            self.md = self.md + (x - self.md) / (r * r * (self.n * 0.6))
        return self.md


class HoltWinters:
    def __init__(self, alpha, beta):
        if not 0.0 < alpha <= 1.0:
            raise ValueError("invalid period: HoltWinters alpha must be in (0.0, 1.0]")
        if not 0.0 < beta <= 1.0:
            raise ValueError("invalid period: HoltWinters beta must be in (0.0, 1.0]")
        self.alpha, self.beta = alpha, beta
        self.first = self.level = None

    def update(self, x):
        if self.first is None:
            self.first = x
            return None
        if self.level is None:
            self.level, self.trend = x, x - self.first
            return self.level + self.trend
        a, b = self.alpha, self.beta
        level = (self.level + self.trend) * (1 - a) + x * a
        self.trend = (1 - b) * self.trend + (level - self.level) * b
        self.level = level
        return self.level + self.trend


class AdaptiveLaguerreFilter:
    def __init__(self, n):
        check_period(n)
        self.window = Window(n)
        self.prev = None
        self.l0 = self.l1 = self.l2 = self.l3 = 0.0

    def update(self, x):
        if self.prev is None:
            # The stages start at the first close, so the filter does not climb up from zero.
            self.l0 = self.l1 = self.l2 = self.l3 = x
        err = 0.0 if self.prev is None else abs(x - self.prev)
        self.window.push(err)
        items = self.window.items
        hi, lo = max(items), min(items)
        if hi - lo <= 0:
            gamma = 0.0
        else:
            gamma = sorted_median([(e - lo) / (hi - lo) for e in items])
        l0 = gamma * self.l0 + x * (1 - gamma)
        l1 = gamma * self.l1 + (self.l0 - gamma * l0)
        l2 = gamma * self.l2 + (self.l1 - gamma * l1)
        l3 = gamma * self.l3 + (self.l2 - gamma * l2)
        self.l0, self.l1, self.l2, self.l3 = l0, l1, l2, l3
        self.prev = (2 * l2 + (2 * l1 + l0) + l3) / 6
        return self.prev if self.window.full() else None


class MedianMa:
    def __init__(self, n):
        check_period(n)
        self.window = Window(n)

    def update(self, x):
        self.window.push(x)
        return sorted_median(self.window.items) if self.window.full() else None


class GeometricMa:
    def __init__(self, n):
        check_period(n)
        self.n = n
        self.rs = RunningSum(n, n)

    def update(self, x):
        if not x > 0:
            return None
        self.rs.push(math.log(x))
        return math.exp(self.rs.sum / self.n) if self.rs.window.full() else None


class MidPoint:
    def __init__(self, n):
        check_period(n)
        self.window = Window(n)

    def update(self, x):
        self.window.push(x)
        if not self.window.full():
            return None
        return midpoint(max(self.window.items), min(self.window.items))


class MaEnvelope:
    def __init__(self, n, pct):
        if not (math.isfinite(pct) and pct > 0):
            raise ValueError("multiplier must be greater than zero")
        self.sma = Sma(n)
        self.pct = pct

    def update(self, x):
        s = self.sma.update(x)
        if s is None:
            return None
        return {"upper": (1 + self.pct) * s, "middle": s, "lower": (1 - self.pct) * s}


class Evwma:
    bar = True

    def __init__(self, n):
        check_period(n)
        self.rs = RunningSum(n, n)
        self.value = None

    def update(self, b):
        c, vol = b["close"], b["volume"]
        self.rs.push(vol)
        self.v = self.rs.sum
        if not self.rs.window.full():
            return None
        if self.v > 0:
            prev = c if self.value is None else self.value
            self.value = (c * vol + (self.v - vol) * prev) / self.v
        elif self.value is None:
            self.value = c
        return self.value


class Vwma:
    bar = True

    def __init__(self, n):
        check_period(n)
        self.n = n
        self.window = Window(n)
        self.cv = self.v = self.c = 0.0
        self.count = 0
        self.with_volume = 0

    def update(self, b):
        c, vol = b["close"], b["volume"]
        evicted = self.window.push((c, vol))
        if evicted is None:
            self.cv, self.v, self.c = self.cv + c * vol, self.v + vol, self.c + c
        else:
            ec, ev = evicted
            self.cv = (self.cv - ec * ev) + c * vol
            self.v = (self.v - ev) + vol
            self.c = (self.c - ec) + c
        self.count += 1
        if self.count == self.n:
            items = self.window.items
            self.cv = plain_sum(ci * vi for ci, vi in items)
            self.v = plain_sum(vi for _, vi in items)
            self.c = plain_sum(ci for ci, _ in items)
            self.count = 0
        # Whether the window holds volume is counted, not read from the running volume sum, whose
        # rounding residue would otherwise be divided into the price-volume residue.
        self.with_volume = sum(1 for _, vi in self.window.items if vi > 0)
        if self.with_volume == 0:
            self.cv = self.v = 0.0
        if not self.window.full():
            return None
        return self.cv / self.v if self.with_volume > 0 and self.v > 0 else self.c / self.n


class MidPrice:
    bar = True

    def __init__(self, n):
        check_period(n)
        self.window = Window(n)

    def update(self, b):
        self.window.push((b["high"], b["low"]))
        if not self.window.full():
            return None
        return midpoint(max(h for h, _ in self.window.items), min(lo for _, lo in self.window.items))


class PriceTransform:
    bar = True

    def __init__(self, f):
        self.f = f

    def update(self, b):
        return self.f(b["open"], b["high"], b["low"], b["close"])


def validate_candle(b):
    o, h, lo, c, v = b["open"], b["high"], b["low"], b["close"], b["volume"]
    if not all(math.isfinite(p) for p in (o, h, lo, c)):
        return False
    if not math.isfinite(v) or v < 0:
        return False
    return lo <= h and h >= o and h >= c and lo <= o and lo <= c


MEMBERS = {
    "Sma": Sma, "Ema": Ema, "Wma": Wma, "Smma": Smma, "Dema": Dema, "Tema": Tema,
    "GeneralizedDema": GeneralizedDema, "T3": T3, "Trima": Trima, "Hma": Hma, "Ehma": Ehma,
    "Zlema": Zlema, "Alma": Alma, "SineWeightedMa": SineWeightedMa, "Kama": Kama, "Frama": Frama,
    "Vidya": Vidya, "Jma": Jma, "McGinleyDynamic": McGinleyDynamic, "HoltWinters": HoltWinters,
    "AdaptiveLaguerreFilter": AdaptiveLaguerreFilter, "MedianMa": MedianMa,
    "GeometricMa": GeometricMa, "MidPoint": MidPoint, "MidPrice": MidPrice, "Evwma": Evwma,
    "Vwma": Vwma, "MaEnvelope": MaEnvelope,
    "AvgPrice": lambda: PriceTransform(lambda o, h, lo, c: (((o + h) + lo) + c) * 0.25),
    "MedianPrice": lambda: PriceTransform(lambda o, h, lo, c: midpoint(h, lo)),
    "TypicalPrice": lambda: PriceTransform(lambda o, h, lo, c: ((h + lo) + c) / 3),
    "WeightedClose": lambda: PriceTransform(lambda o, h, lo, c: (2 * c + (h + lo)) * 0.25),
}


def model_results(name, params, bars):
    """The model's answer at every bar: a bar member takes the bars that pass validation, a close
    member every finite close; None elsewhere (the model is not called)."""
    ind = MEMBERS[name](*params)
    bar_input = getattr(ind, "bar", False)
    for b in bars:
        if bar_input:
            yield ind.update(b) if validate_candle(b) else None
        else:
            yield ind.update(b["close"]) if math.isfinite(b["close"]) else None


# ---------------------------------------------------------------------------------------------
# Data


def make_bars(n=400, seed=11, plain=False):
    """A random walk with noisy wicks and volume, plus (unless plain) bars that exercise the rejection
    paths."""
    rng = random.Random(seed)
    price, bars = 100.0, []
    for t in range(n):
        o = price
        price = price * math.exp(rng.gauss(0, 0.012))
        c = price
        h = max(o, c) * (1 + abs(rng.gauss(0, 0.004)))
        lo = min(o, c) * (1 - abs(rng.gauss(0, 0.004)))
        bars.append({"ts": t, "open": o, "high": h, "low": lo, "close": c, "volume": rng.uniform(0.5, 20)})
    if plain:
        return bars
    # High below low: refused by every bar member, while close members take the close.
    for t in (3, 4, 40, 41, 42, 170):
        b = bars[t]
        b["high"], b["low"] = b["low"], b["high"]
    # Volume-free stretch longer than every volume window below.
    for t in range(200, 240):
        bars[t]["volume"] = 0.0
    # A flat stretch, then a zero and a negative close (valid bars with all four prices equal).
    for t in range(100, 130):
        for k in ("open", "high", "low", "close"):
            bars[t][k] = 95.0
    for t, p in ((260, 0.0), (261, -1.0)):
        for k in ("open", "high", "low", "close"):
            bars[t][k] = p
    return bars


BARS = make_bars()
# The same walk around 1e7, where sums of prices round at almost every step.
BARS_LARGE = [dict(b, **{k: b[k] * 1e5 for k in ("open", "high", "low", "close")}) for b in BARS]


# (name, params, warm-up, field)
CASES = [
    ("Sma", [1], 1), ("Sma", [7], 7), ("Sma", [30], 30),
    ("Ema", [1], 1), ("Ema", [10], 10),
    ("Wma", [1], 1), ("Wma", [9], 9),
    ("Smma", [14], 14),
    ("Dema", [3], 5), ("Dema", [10], 19),
    ("Tema", [3], 7), ("Tema", [8], 22),
    ("GeneralizedDema", [6, 0.7], 11), ("GeneralizedDema", [5, 0], 9),
    ("T3", [3, 0.7], 13), ("T3", [5, 1], 25),
    ("Trima", [1], 1), ("Trima", [2], 2), ("Trima", [9], 9), ("Trima", [10], 10),
    ("Hma", [1], 1), ("Hma", [9], 11), ("Hma", [16], 19), ("Hma", [20], 23),
    ("Ehma", [1], 1), ("Ehma", [9], 11), ("Ehma", [12], 14),
    ("Zlema", [1], 1), ("Zlema", [8], 11), ("Zlema", [9], 13),
    ("Alma", [9, 0.85, 6], 9), ("Alma", [1, 0, 1], 1), ("Alma", [10, 1, 0.5], 10),
    ("Alma", [9, 0.85, 2000], 9), ("Alma", [8, 0.5, 1e300], 8),
    ("SineWeightedMa", [1], 1), ("SineWeightedMa", [14], 14),
    ("Kama", [10, 2, 30], 11), ("Kama", [3, 1, 2], 4),
    ("Frama", [2], 2), ("Frama", [16], 16),
    ("Vidya", [14, 9], 10), ("Vidya", [3, 1], 2),
    ("Jma", [7, 50, 2], 1), ("Jma", [1, -300, 1], 1), ("Jma", [14, 0, 3], 1), ("Jma", [10, 300, 4], 1),
    ("McGinleyDynamic", [10], 10), ("McGinleyDynamic", [1], 1),
    ("HoltWinters", [0.3, 0.1], 2), ("HoltWinters", [1, 1], 2),
    ("AdaptiveLaguerreFilter", [1], 1), ("AdaptiveLaguerreFilter", [10], 10),
    ("AdaptiveLaguerreFilter", [13], 13),
    ("MedianMa", [1], 1), ("MedianMa", [6], 6), ("MedianMa", [7], 7),
    ("GeometricMa", [1], 1), ("GeometricMa", [12], 12),
    ("MidPoint", [1], 1), ("MidPoint", [11], 11),
    ("MidPrice", [1], 1), ("MidPrice", [11], 11),
    ("Evwma", [1], 1), ("Evwma", [20], 20),
    ("Vwma", [1], 1), ("Vwma", [3], 3), ("Vwma", [20], 20),
    ("MaEnvelope", [20, 0.025], 20), ("MaEnvelope", [20, 0.025], 20, "upper"),
    ("MaEnvelope", [20, 0.025], 20, "middle"), ("MaEnvelope", [5, 1.5], 5, "lower"),
    ("AvgPrice", [], 1), ("MedianPrice", [], 1), ("TypicalPrice", [], 1), ("WeightedClose", [], 1),
]


def case_id(case):
    name, params = case[0], case[1]
    field = case[3] if len(case) > 3 else None
    return f"{name}({','.join(str(p) for p in params)})" + (f".{field}" if field else "")


def test_every_member_is_covered():
    assert {case[0] for case in CASES} == set(MEMBERS)
    assert len(MEMBERS) == 32


@pytest.mark.parametrize("case", CASES, ids=case_id)
def test_member_matches_model(case):
    name, params, warmup = case[:3]
    field = case[3] if len(case) > 3 else None
    # The model's first value comes at the warm-up when no input is rejected.
    first = list(model_results(name, params, make_bars(60, plain=True)))
    assert first[warmup - 1] is not None and all(v is None for v in first[:warmup - 1])
    for bars in (BARS, BARS_LARGE):
        results = model_results(name, params, bars)
        expect_matches(key(name, params, field), columns(bars), results, warmup=warmup)


def test_the_environment_shows_the_envelope_cleaned():
    expect_environment_matches("MaEnvelope", [20, 0.025], BARS, 20, ["upper", "middle", "lower"])
