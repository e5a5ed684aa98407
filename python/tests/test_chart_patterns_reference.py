"""Chart, harmonic and Fibonacci patterns and pivots against an independent Python model of each member.

Every member is modelled here from its definition alone: the 5 % swing tracker over bar highs and lows
with its bar counter, the pattern tests on the last swings, the Fibonacci levels drawn from the current
swings, the floor-trader pivot levels of the bar, and the window structures (the pitchfork's centred
pivots, Murrey's eighths, the rounded turns of the closes, the three-bar tower). Each member runs
through ``ta.compute`` and every output must equal the model's raw value at every bar.

The bars are a random walk followed by a walk that moves from swing to swing, each leg a Fibonacci-like
multiple of the one before, so that the tracker confirms many swings and the patterns fire; both carry
rejected bars (high below low, a zero and a negative close). The walk runs near 100 and near 1e7.
"""

import math
import random
from collections import deque

import pytest

from reference_harness import (
    Bar,
    bar_valid,
    candle,
    expect_environment_matches,
    expect_member_matches,
    model_results,
)
from test_volatility_reference import case_id, midpoint, scaled

SMALLEST_NORMAL = 2.2250738585072014e-308
THRESHOLD = 0.05

# --------------------------------------------------------------------------------------------------
# Shared pieces: the swing tracker and the tests on swings


def div(a, b):
    """a / b as IEEE division (no exception on a zero divisor)."""
    if b == 0:
        if a == 0 or math.isnan(a):
            return math.nan
        return math.copysign(math.inf, a) * math.copysign(1.0, b)
    return a / b


def approx(a, b, f):
    return abs(a - b) <= f * max(abs(a), abs(b), SMALLEST_NORMAL)


def within(x, lo, hi):
    return lo <= x <= hi


class Tracker:
    """Percentage zig-zag over highs and lows; swings are (price, kind, index), the last k kept."""

    def __init__(self, k):
        self.k, self.count, self.leg, self.ext, self.ext_at, self.swings = k, 0, None, 0.0, 0, []

    def now(self):
        return self.count - 1

    def step(self, high, low):
        i = self.count
        self.count += 1
        if self.leg is None:
            self.leg, self.ext, self.ext_at = "up", high, i
            return False
        if self.leg == "up":
            if high > self.ext:
                self.ext, self.ext_at = high, i
                return False
            if low <= (1 - THRESHOLD) * self.ext:
                self._confirm(1.0)
                self.leg, self.ext, self.ext_at = "down", low, i
                return True
            return False
        if low < self.ext:
            self.ext, self.ext_at = low, i
            return False
        if high >= (1 + THRESHOLD) * self.ext:
            self._confirm(-1.0)
            self.leg, self.ext, self.ext_at = "up", high, i
            return True
        return False

    def _confirm(self, kind):
        self.swings.append((self.ext, kind, self.ext_at))
        if len(self.swings) > self.k:
            self.swings.pop(0)


class SwingPattern:
    """No value while fewer than k swings are held; then 0 unless this bar confirmed a swing and the
    test on the last k swings gives a sign."""

    kind = "bar"
    k = 0

    def __init__(self):
        self.tracker = Tracker(self.k)

    def update(self, b):
        confirmed = self.tracker.step(b.high, b.low)
        if len(self.tracker.swings) < self.k:
            return None
        if not confirmed:
            return 0.0
        return self.test(self.tracker.swings[-self.k:])


def sign_of_last(p, low_value):
    """low_value when the last swing is a low, its opposite when a high."""
    return low_value if p[-1][1] < 0 else -low_value


def harmonic(ab_xa, bc_ab, cd_bc, ad_xa):
    def test(p):
        x, a, b, c, d = (s[0] for s in p)
        ok = (within(abs(div(b - a, a - x)), *ab_xa) and within(abs(div(c - b, b - a)), *bc_ab)
              and within(abs(div(d - c, c - b)), *cd_bc) and within(abs(div(d - a, a - x)), *ad_xa))
        return sign_of_last(p, 1.0) if ok else 0.0
    return test


def pattern(name, k, test):
    return type(name, (SwingPattern,), {"k": k, "test": staticmethod(test)})


Gartley = pattern("Gartley", 5, harmonic((0.55, 0.7), (0.382, 0.886), (1.13, 1.618), (0.74, 0.84)))
Bat = pattern("Bat", 5, harmonic((0.382, 0.5), (0.382, 0.886), (1.618, 2.618), (0.84, 0.93)))
Butterfly = pattern("Butterfly", 5, harmonic((0.74, 0.84), (0.382, 0.886), (1.618, 2.618), (1.27, 1.618)))
Crab = pattern("Crab", 5, harmonic((0.382, 0.618), (0.382, 0.886), (2.24, 3.618), (1.55, 1.65)))
Shark = pattern("Shark", 5, harmonic((1.13, 1.618), (1.618, 2.24), (0.382, 0.886), (0.886, 1.13)))


def cypher_test(p):
    x, a, b, c, d = (s[0] for s in p)
    ok = (within(abs(div(b - a, a - x)), 0.382, 0.618) and within(abs(div(c - x, a - x)), 1.272, 1.414)
          and within(abs(div(d - c, c - x)), 0.74, 0.83))
    return sign_of_last(p, 1.0) if ok else 0.0


def abcd_test(p):
    a, b, c, d = (s[0] for s in p)
    ab, bc, cd = abs(b - a), abs(c - b), abs(d - c)
    ok = abs(ab - cd) <= 0.1 * max(ab, cd) and within(div(bc, ab), 0.382, 0.886) and within(div(cd, bc), 1.13, 2.618)
    return sign_of_last(p, 1.0) if ok else 0.0


def three_drives_test(p):
    legs = [abs(p[k + 1][0] - p[k][0]) for k in range(6)]
    l1, l2, l3, l4, l5, l6 = legs
    ok = (abs(l1 - l3) <= 0.3 * max(l1, l3) and within(div(l2, l1), 1.13, 1.75) and within(div(l4, l3), 1.13, 1.75)
          and within(div(l6, l5), 1.13, 1.75) and abs(l2 - l4) <= 0.2 * max(l2, l4)
          and abs(l4 - l6) <= 0.2 * max(l4, l6) and abs(l3 - l5) <= 0.3 * max(l3, l5))
    return sign_of_last(p, 1.0) if ok else 0.0


def double_test(p):
    return sign_of_last(p, 1.0) if approx(p[0][0], p[2][0], 0.03) else 0.0


def triple_test(p):
    return sign_of_last(p, 1.0) if approx(p[0][0], p[2][0], 0.03) and approx(p[2][0], p[4][0], 0.03) else 0.0


def head_and_shoulders_test(p):
    v = [s[0] for s in p]
    if not (approx(v[0], v[4], 0.03) and approx(v[1], v[3], 0.03)):
        return 0.0
    if p[4][1] > 0 and v[2] > v[0] and v[2] > v[4]:
        return -1.0
    if p[4][1] < 0 and v[2] < v[0] and v[2] < v[4]:
        return 1.0
    return 0.0


def cup_test(p):
    v = [s[0] for s in p]
    if not approx(v[0], v[2], 0.03):
        return 0.0
    if p[3][1] < 0 and v[1] < v[3] < v[2]:
        return 1.0
    if p[3][1] > 0 and v[2] < v[3] < v[1]:
        return -1.0
    return 0.0


def flag_test(p):
    pole = p[1][0] - p[0][0]
    if pole != 0 and abs(p[2][0] - p[1][0]) < 0.5 * abs(pole):
        return 1.0 if p[1][1] > 0 else -1.0
    return 0.0


def split_highs_lows(p):
    highs = [s[0] for s in p if s[1] > 0]
    lows = [s[0] for s in p if s[1] < 0]
    return highs[0], highs[1], lows[0], lows[1]


def rectangle_test(p):
    h1, h2, l1, l2 = split_highs_lows(p)
    return sign_of_last(p, 1.0) if approx(h1, h2, 0.03) and approx(l1, l2, 0.03) else 0.0


def triangle_test(p):
    h1, h2, l1, l2 = split_highs_lows(p)
    if approx(h1, h2, 0.03):
        if l2 > 1.03 * l1:
            return 1.0
        if h2 < 0.97 * h1 and approx(l1, l2, 0.03):
            return -1.0
        return 0.0
    if h2 < 0.97 * h1:
        if approx(l1, l2, 0.03):
            return -1.0
        if l2 > 1.03 * l1:
            return -1.0 if p[3][1] > 0 else 1.0
    return 0.0


def wedge_test(p):
    h1, h2, l1, l2 = split_highs_lows(p)
    dh, dl = h2 - h1, l2 - l1
    if dl > dh > 0:
        return -1.0
    if dh < dl < 0:
        return 1.0
    return 0.0


Cypher = pattern("Cypher", 5, cypher_test)
Abcd = pattern("Abcd", 4, abcd_test)
ThreeDrives = pattern("ThreeDrives", 7, three_drives_test)
DoubleTopBottom = pattern("DoubleTopBottom", 3, double_test)
TripleTopBottom = pattern("TripleTopBottom", 5, triple_test)
HeadAndShoulders = pattern("HeadAndShoulders", 5, head_and_shoulders_test)
CupAndHandle = pattern("CupAndHandle", 4, cup_test)
FlagPennant = pattern("FlagPennant", 3, flag_test)
RectangleRange = pattern("RectangleRange", 4, rectangle_test)
Triangle = pattern("Triangle", 4, triangle_test)
Wedge = pattern("Wedge", 4, wedge_test)

# --------------------------------------------------------------------------------------------------
# Fibonacci tools


class FibTool:
    """A tracker of k swings; no value until `needs` swings are held; then the fields at every bar."""

    kind = "bar"
    k, needs, fields = 0, 0, ()

    def __init__(self):
        self.tracker = Tracker(self.k)

    def update(self, b):
        self.tracker.step(b.high, b.low)
        if len(self.tracker.swings) < self.needs:
            return None
        return list(zip(self.fields, self.levels(self.tracker.swings, self.tracker.now())))


RETRACEMENT = ["level_0", "level_236", "level_382", "level_500", "level_618", "level_786", "level_1000"]


def retracement(a, b):
    return [b + x * (a - b) for x in (0.0, 0.236, 0.382, 0.5, 0.618, 0.786, 1.0)]


def tool(name, k, needs, fields, levels):
    return type(name, (FibTool,), {"k": k, "needs": needs, "fields": fields, "levels": staticmethod(levels)})


def auto_fib(s, now):
    best, largest = 0, -1.0
    for i in range(len(s) - 1):
        move = abs(s[i + 1][0] - s[i][0])
        if move >= largest:
            best, largest = i, move
    return retracement(s[best][0], s[best + 1][0])


def golden_pocket(s, now):
    a, b = s[-2][0], s[-1][0]
    x, y = b + 0.618 * (a - b), b + 0.65 * (a - b)
    lo, hi = min(x, y), max(x, y)
    return [lo, midpoint(lo, hi), hi]


def fib_channel(s, now):
    (p1, _, t1), (p2, _, t2), (p3, _, t3) = s[-3:]
    slope = (p3 - p1) / (t3 - t1)
    base = p1 + slope * (now - t1)
    d = p2 - (p1 + slope * (t2 - t1))
    return [base, base + 0.618 * d, base + d, base + 1.618 * d]


def fib_fan(s, now):
    (p1, _, t1), (p2, _, t2) = s[-2:]
    u = (now - t1) / (t2 - t1)
    return [p1 + x * (p2 - p1) * u for x in (0.382, 0.5, 0.618)]


def fib_arcs(s, now):
    (p1, _, t1), (p2, _, t2) = s[-2:]
    v = (now - t2) / (t2 - t1)
    w = math.sqrt(max(1 - v * v, 0.0))
    return [p2 + x * (p1 - p2) * w for x in (0.382, 0.5, 0.618)]


def fib_time_zones(s, now):
    g = now - s[-1][2]
    seq = [1, 2]
    while seq[-1] <= g:
        seq.append(seq[-1] + seq[-2])
    on = 1.0 if g in seq else 0.0
    if g == 0:
        return [on, 1.0]
    following = next(f for f in seq[1:] if f > g)
    return [on, float(following - g)]


def fib_confluence(s, now):
    levels = []
    for i in range(len(s) - 1):
        a, b = s[i][0], s[i + 1][0]
        levels += [b + x * (a - b) for x in (0.382, 0.5, 0.618)]
    best = None
    for lv in levels:
        cluster = [m for m in levels if approx(m, lv, 0.03)]
        if best is None or len(cluster) >= len(best):
            best = cluster
    total = 0.0
    for m in best:
        total += m
    return [total / len(best), float(len(best))]


FibRetracement = tool("FibRetracement", 2, 2, RETRACEMENT, lambda s, now: retracement(s[-2][0], s[-1][0]))
AutoFib = tool("AutoFib", 6, 2, RETRACEMENT, auto_fib)
GoldenPocket = tool("GoldenPocket", 2, 2, ["low", "mid", "high"], golden_pocket)
FibExtension = tool("FibExtension", 2, 2, ["level_1272", "level_1414", "level_1618", "level_2000", "level_2618"],
                    lambda s, now: [s[-2][0] + x * (s[-1][0] - s[-2][0]) for x in (1.272, 1.414, 1.618, 2.0, 2.618)])
FibProjection = tool("FibProjection", 3, 3, ["level_618", "level_1000", "level_1618", "level_2618"],
                     lambda s, now: [s[-1][0] + x * (s[-2][0] - s[-3][0]) for x in (0.618, 1.0, 1.618, 2.618)])
FibChannel = tool("FibChannel", 3, 3, ["base", "level_618", "level_1000", "level_1618"], fib_channel)
FibFan = tool("FibFan", 2, 2, ["fan_382", "fan_500", "fan_618"], fib_fan)
FibArcs = tool("FibArcs", 2, 2, ["arc_382", "arc_500", "arc_618"], fib_arcs)
FibTimeZones = tool("FibTimeZones", 2, 1, ["on_zone", "bars_to_next"], fib_time_zones)
FibConfluence = tool("FibConfluence", 6, 3, ["price", "strength"], fib_confluence)

# --------------------------------------------------------------------------------------------------
# Pivot levels of the bar


class Pivots:
    kind = "bar"
    fields = ()

    def update(self, b):
        return list(zip(self.fields, self.levels(b.high, b.low, b.close, b.open)))


def classic(h, lo, c, o):
    pp = (h + lo + c) / 3
    return [pp, 2 * pp - lo, pp + (h - lo), h + 2 * (pp - lo), 2 * pp - h, pp - (h - lo), lo - 2 * (h - pp)]


def fibonacci_pivots(h, lo, c, o):
    pp, r = (h + lo + c) / 3, h - lo
    return [pp, pp + 0.382 * r, pp + 0.618 * r, pp + r, pp - 0.382 * r, pp - 0.618 * r, pp - r]


def camarilla(h, lo, c, o):
    r = 1.1 * (h - lo)
    return [(h + lo + c) / 3, c + r / 12, c + r / 6, c + r / 4, c + r / 2, c - r / 12, c - r / 6, c - r / 4, c - r / 2]


def woodie(h, lo, c, o):
    pp = (2 * c + h + lo) / 4
    return [pp, 2 * pp - lo, pp + (h - lo), 2 * pp - h, pp - (h - lo)]


def demark(h, lo, c, o):
    x = h + 2 * lo + c if o > c else 2 * h + lo + c if o < c else h + lo + 2 * c
    return [x / 4, x / 2 - lo, x / 2 - h]


def cpr(h, lo, c, o):
    pivot = (h + lo + c) / 3
    b = (h + lo) / 2
    t = 2 * pivot - b
    return [pivot, max(t, b), min(t, b)]


def pivots(name, fields, levels):
    return type(name, (Pivots,), {"fields": fields, "levels": staticmethod(levels)})


FLOOR = ["pp", "r1", "r2", "r3", "s1", "s2", "s3"]
ClassicPivots = pivots("ClassicPivots", FLOOR, classic)
FibonacciPivots = pivots("FibonacciPivots", FLOOR, fibonacci_pivots)
Camarilla = pivots("Camarilla", ["pp", "r1", "r2", "r3", "r4", "s1", "s2", "s3", "s4"], camarilla)
WoodiePivots = pivots("WoodiePivots", ["pp", "r1", "r2", "s1", "s2"], woodie)
DemarkPivots = pivots("DemarkPivots", ["pp", "r1", "s1"], demark)
CentralPivotRange = pivots("CentralPivotRange", ["pivot", "tc", "bc"], cpr)

# --------------------------------------------------------------------------------------------------
# Window structures


class AndrewsPitchfork:
    kind = "bar"
    fields = ["median", "upper", "lower"]

    def __init__(self, period):
        self.p, self.count, self.win, self.pivots = period, 0, deque(maxlen=2 * period + 1), []

    def update(self, b):
        now = self.count
        self.count += 1
        self.win.append((b.high, b.low))
        if len(self.win) == 2 * self.p + 1:
            h, lo = self.win[self.p]
            others = [w for i, w in enumerate(self.win) if i != self.p]
            is_high = all(h > w[0] for w in others)
            is_low = all(lo < w[1] for w in others)
            if is_high != is_low:
                self.take((now - self.p, h if is_high else lo, 1 if is_high else -1))
        if len(self.pivots) < 3:
            return None
        (t1, p1, _), (t2, p2, _), (t3, p3, _) = self.pivots
        tm, pm = (t2 + t3) / 2, (p2 + p3) / 2
        j = (pm - p1) / (tm - t1)
        median = p1 + j * (now - t1)
        e2 = p2 - (p1 + j * (t2 - t1))
        e3 = p3 - (p1 + j * (t3 - t1))
        return list(zip(self.fields, [median, median + max(e2, e3), median + min(e2, e3)]))

    def take(self, pivot):
        if self.pivots and self.pivots[-1][2] == pivot[2]:
            newest = self.pivots[-1]
            if (pivot[1] > newest[1]) if pivot[2] > 0 else (pivot[1] < newest[1]):
                self.pivots[-1] = pivot
            return
        self.pivots.append(pivot)
        if len(self.pivots) > 3:
            self.pivots.pop(0)


class MurreyMathLines:
    kind = "bar"
    fields = ["mm8_8", "mm7_8", "mm6_8", "mm5_8", "mm4_8", "mm3_8", "mm2_8", "mm1_8", "mm0_8"]

    def __init__(self, period):
        self.win = deque(maxlen=period)

    def update(self, b):
        self.win.append((b.high, b.low))
        if len(self.win) < self.win.maxlen:
            return None
        hh = max(w[0] for w in self.win)
        ll = min(w[1] for w in self.win)
        v = (hh - ll) / 8
        return list(zip(self.fields, [ll + k * v for k in range(8, -1, -1)]))


class RoundedTurn:
    kind = "bar"
    top = True

    def __init__(self, period):
        self.n, self.win = period, deque(maxlen=period)

    def update(self, b):
        self.win.append(b.close)
        if len(self.win) < self.n:
            return None
        w = list(self.win)
        extreme = max(w) if self.top else min(w)
        t = w.index(extreme)
        c, first, q = b.close, w[0], self.n // 4
        if not (q <= t < self.n - q):
            return 0.0
        if self.top:
            return -1.0 if c < first and c < extreme else 0.0
        return 1.0 if c > first and c > extreme else 0.0


class DumplingTop(RoundedTurn):
    top = True


class FryPanBottom(RoundedTurn):
    top = False


class TowerTopBottom:
    kind = "bar"

    def __init__(self):
        self.bars = deque(maxlen=3)

    def update(self, b):
        self.bars.append(b)
        if len(self.bars) < 3:
            return None
        b1, b2, b3 = self.bars

        def long(x):
            r = x.high - x.low
            return r > 0 and abs(x.close - x.open) / r >= 0.5

        r2 = b2.high - b2.low
        small = r2 <= 0 or abs(b2.close - b2.open) / r2 <= 0.3
        if not (long(b1) and small and long(b3)):
            return 0.0
        w1, w3 = b1.close > b1.open, b3.close > b3.open
        if w1 and not w3:
            return -1.0
        if not w1 and w3:
            return 1.0
        return 0.0

# --------------------------------------------------------------------------------------------------
# Bars


def make_bars(seed=5):
    """A plain random walk, then a walk from swing to swing whose legs are Fibonacci-like multiples of
    the leg before; every bar has small wicks; rejected bars (high below low, a zero and a negative
    close on bars that fail validation) are mixed in."""
    rng = random.Random(seed)
    bars, ts = [], 1_700_000_000_000

    def add(o, c):
        nonlocal ts
        ts += 3_600_000
        h = round(max(o, c) * (1 + abs(rng.gauss(0, 0.002))), 4)
        lo = round(min(o, c) * (1 - abs(rng.gauss(0, 0.002))), 4)
        i = len(bars)
        if i % 53 == 29:
            bars.append(Bar(ts, o, lo, h, c, 5.0))
        elif i in (150, 700):
            bars.append(Bar(ts, o, lo, h, 0.0 if i == 150 else -3.0, 5.0))
        else:
            bars.append(Bar(ts, o, h, lo, c, round(rng.uniform(0, 1000), 2)))

    price = 100.0
    for _ in range(300):
        o = price
        price = round(price * math.exp(rng.gauss(0, 0.015)), 4)
        add(o, price)
    def walk_to(target):
        nonlocal price
        start, steps = price, rng.randint(2, 7)
        for k in range(1, steps + 1):
            o = price
            price = round(start + (target - start) * k / steps * (1 + rng.gauss(0, 0.01)), 4)
            add(o, price)
        price = round(target, 4)

    # Harmonic shapes planted now and then, as (AB/XA, BC/AB, CD/BC) with the legs measured from X;
    # the cypher's C and D are placed from X instead: (AB/XA, XC/XA, CD/XC).
    shapes = [(0.62, 0.7, 1.38), (0.45, 0.8, 2.2), (0.79, 0.6, 2.3), (0.6, 0.8, 3.1), (1.4, 2.0, 0.85)]
    ratios = [0.382, 0.5, 0.618, 0.707, 0.786, 0.886, 1.0, 1.13, 1.272, 1.414, 1.618, 2.0, 2.24, 2.618, 3.14]
    leg, up = 0.1 * price, True
    for _ in range(220):
        d = 1 if up else -1
        if rng.random() < 0.3 and 60 < price < 160:
            x, s = price, 0.25 * price
            if rng.random() < 0.2:  # cypher
                a = x + d * s
                b = a - d * 0.5 * s
                c = x + d * 1.35 * s
                points = [a, b, c, c - d * 0.78 * 1.35 * s]
            else:
                ab, bc, cd = (r * (1 + rng.gauss(0, 0.005)) for r in rng.choice(shapes))
                a = x + d * s
                b = a - d * ab * s
                c = b + d * bc * ab * s
                points = [a, b, c, c - d * cd * bc * ab * s]
            for point in points:
                walk_to(point)
            continue  # four legs: the next leg again goes the way of XA
        leg = min(max(leg * rng.choice(ratios), 0.07 * price), 0.45 * price)
        target = price + d * leg
        if target < 40 or target > 250:
            target, leg = price + d * 0.1 * price, 0.1 * price
        walk_to(target)
        up = not up
    return bars


WALK = make_bars()
FINE = scaled(WALK, 1e5)
DATASETS = {"walk": WALK, "fine": FINE}

SWING_PATTERNS = [
    ("Gartley", Gartley, 6), ("Bat", Bat, 6), ("Butterfly", Butterfly, 6), ("Crab", Crab, 6),
    ("Shark", Shark, 6), ("Cypher", Cypher, 6), ("Abcd", Abcd, 5), ("ThreeDrives", ThreeDrives, 8),
    ("DoubleTopBottom", DoubleTopBottom, 4), ("TripleTopBottom", TripleTopBottom, 6),
    ("HeadAndShoulders", HeadAndShoulders, 6), ("CupAndHandle", CupAndHandle, 5), ("FlagPennant", FlagPennant, 4),
    ("RectangleRange", RectangleRange, 5), ("Triangle", Triangle, 5), ("Wedge", Wedge, 5),
]

CASES = [(name, [], model, [], warmup) for name, model, warmup in SWING_PATTERNS] + [
    # name, params, model, fields, warm-up
    ("FibRetracement", [], FibRetracement, RETRACEMENT, 2),
    ("AutoFib", [], AutoFib, RETRACEMENT, 2),
    ("GoldenPocket", [], GoldenPocket, GoldenPocket.fields, 2),
    ("FibExtension", [], FibExtension, FibExtension.fields, 2),
    ("FibProjection", [], FibProjection, FibProjection.fields, 3),
    ("FibChannel", [], FibChannel, FibChannel.fields, 3),
    ("FibFan", [], FibFan, FibFan.fields, 2),
    ("FibArcs", [], FibArcs, FibArcs.fields, 2),
    ("FibTimeZones", [], FibTimeZones, FibTimeZones.fields, 2),
    ("FibConfluence", [], FibConfluence, FibConfluence.fields, 3),
    ("ClassicPivots", [], ClassicPivots, FLOOR, 1),
    ("FibonacciPivots", [], FibonacciPivots, FLOOR, 1),
    ("Camarilla", [], Camarilla, Camarilla.fields, 1),
    ("WoodiePivots", [], WoodiePivots, WoodiePivots.fields, 1),
    ("DemarkPivots", [], DemarkPivots, DemarkPivots.fields, 1),
    ("CentralPivotRange", [], CentralPivotRange, CentralPivotRange.fields, 1),
    ("AndrewsPitchfork", [5], lambda: AndrewsPitchfork(5), AndrewsPitchfork.fields, 11),
    ("AndrewsPitchfork", [1], lambda: AndrewsPitchfork(1), AndrewsPitchfork.fields, 3),
    ("MurreyMathLines", [64], lambda: MurreyMathLines(64), MurreyMathLines.fields, 64),
    ("MurreyMathLines", [1], lambda: MurreyMathLines(1), MurreyMathLines.fields, 1),
    ("DumplingTop", [5], lambda: DumplingTop(5), [], 5),
    ("DumplingTop", [20], lambda: DumplingTop(20), [], 20),
    ("FryPanBottom", [5], lambda: FryPanBottom(5), [], 5),
    ("FryPanBottom", [11], lambda: FryPanBottom(11), [], 11),
    ("TowerTopBottom", [], TowerTopBottom, [], 3),
]


@pytest.mark.parametrize("dataset", DATASETS)
@pytest.mark.parametrize("case", CASES, ids=case_id)
def test_member_matches_the_model(case, dataset):
    name, params, model, fields, warmup = case
    expect_member_matches(name, params, model, fields, warmup, DATASETS[dataset])


def test_the_environment_shows_the_fibonacci_extension_cleaned():
    expect_environment_matches("FibExtension", [], [candle(b) for b in WALK], 2, FibExtension.fields)


def test_the_walk_makes_every_pattern_fire():
    """The comparison above means something only if the patterns fire on the walk: each swing pattern
    answers both signs or at least one, and the tower and rounded turns at least once."""
    for name, model, _ in SWING_PATTERNS:
        values = model_results(model(), WALK)
        assert any(v not in (None, 0.0) for v in values), f"{name} never fires on the walk"
    for model in (TowerTopBottom, lambda: DumplingTop(5), lambda: FryPanBottom(5)):
        values = model_results(model(), WALK)
        assert any(v not in (None, 0.0) for v in values)
    assert sum(1 for b in WALK if not bar_valid(b)) >= 10
