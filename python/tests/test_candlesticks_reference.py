"""Candlestick patterns against an independent Python model of each member.

Every rule is modelled here from its definition alone: the bar notation (body, range, shadows, body top
and bottom, the overflow-safe midpoint, colours), the fixed thresholds of each single-bar and multi-bar
pattern, the two range counters, the run counter and the two Heikin-Ashi transforms. The bars are a
random walk on a coarse price grid, so that equal opens and closes, dojis, flat bars, gaps and exact
threshold boundaries come often, with a planted completing sequence for every pattern and rejected bars
(high below low, an open above the high) mixed in. Each member runs through ``ta.compute`` on the walk
near 100 and on the same walk near 1e7; every output must equal the model's raw value at every bar.
"""

import math
import random

import numpy as np
import pytest

from reference_harness import columns, expect_environment_matches, expect_matches, key
from test_volatility_reference import Ema, fmax, fmin, midpoint
from tolvane_gym import ta

# --------------------------------------------------------------------------------------------------
# Bars and their notation


class Bar:
    __slots__ = ("ts", "o", "h", "l", "c", "v")

    def __init__(self, ts, o, h, lo, c, v=1.0):
        self.ts, self.o, self.h, self.l, self.c, self.v = ts, o, h, lo, c, v

    # Bk, |Bk|, Rk, Uk, Dk, Mk, bodyTop k, bodyBottom k, white, black
    @property
    def B(self):
        return self.c - self.o

    @property
    def absB(self):
        return abs(self.c - self.o)

    @property
    def R(self):
        return self.h - self.l

    @property
    def top(self):
        return fmax(self.o, self.c)

    @property
    def bottom(self):
        return fmin(self.o, self.c)

    @property
    def U(self):
        return self.h - self.top

    @property
    def D(self):
        return self.bottom - self.l

    @property
    def M(self):
        return midpoint(self.o, self.c)

    @property
    def white(self):
        return self.c > self.o

    @property
    def black(self):
        return self.c < self.o


def bar_valid(b):
    return (all(math.isfinite(x) for x in (b.o, b.h, b.l, b.c, b.v)) and b.v >= 0 and b.l <= b.h
            and b.h >= b.o and b.h >= b.c and b.l <= b.o and b.l <= b.c)


def sign(flag_up, flag_down):
    return 1.0 if flag_up else (-1.0 if flag_down else 0.0)


# --------------------------------------------------------------------------------------------------
# Single-bar shape measures and patterns (the current bar only)


def half(b):
    return Bar(b.ts, b.o * 0.5, b.h * 0.5, b.l * 0.5, b.c * 0.5)


# A range or change that overflows (prices beyond half the largest real) is read at half scale: the same
# ratio, finite.
def body_size_pct(b):
    if math.isinf(b.R):
        return body_size_pct(half(b))
    return 0.0 if b.R == 0 else b.absB / b.R


def close_vs_open(b):
    if b.o != 0 and math.isinf(b.c - b.o):
        return (b.c * 0.5 - b.o * 0.5) / (b.o * 0.5)
    return 0.0 if b.o == 0 else (b.c - b.o) / b.o


def wick_ratio(b):
    if math.isinf(b.R):
        return wick_ratio(half(b))
    return 0.0 if b.R == 0 else (b.U - b.D) / b.R


def doji_shape(b):
    return b.R > 0 and b.absB <= 0.1 * b.R


def long_legged(b):
    return doji_shape(b) and b.U >= 0.3 * b.R and b.D >= 0.3 * b.R


def rickshaw(b):
    return long_legged(b) and 0.4 <= (b.M - b.l) / b.R <= 0.6


def hammer_like(b):
    return b.l < b.h and b.B != 0 and b.U <= b.absB and b.D >= 2 * b.absB


def inverted_like(b):
    return b.l < b.h and b.B != 0 and b.D <= b.absB and b.U >= 2 * b.absB


def closing_marubozu(b):
    if not (b.R > 0 and b.absB >= 0.7 * b.R):
        return 0.0
    return sign(b.white and b.h - b.c <= 0.05 * b.R, b.black and b.c - b.l <= 0.05 * b.R)


def open_shaven(b, least_body):
    if not (b.R > 0 and b.absB >= least_body * b.R):
        return 0.0
    return sign(b.white and b.o - b.l <= 0.05 * b.R, b.black and b.h - b.o <= 0.05 * b.R)


def spinning_top(b):
    ok = b.R > 0 and b.B != 0 and b.absB <= 0.3 * b.R and b.U >= 2 * b.absB and b.D >= 2 * b.absB
    return (1.0 if b.white else -1.0) if ok else 0.0


def marubozu(b):
    ok = b.R > 0 and b.B != 0 and b.U <= 0.05 * b.R and b.D <= 0.05 * b.R
    return (1.0 if b.white else -1.0) if ok else 0.0


SINGLE = {
    "BodySizePct": body_size_pct,
    "CloseVsOpen": close_vs_open,
    "WickRatio": wick_ratio,
    "Doji": lambda b: 1.0 if doji_shape(b) else 0.0,
    "DragonflyDoji": lambda b: 1.0 if doji_shape(b) and b.U <= 0.1 * b.R and b.D >= 0.5 * b.R else 0.0,
    "GravestoneDoji": lambda b: -1.0 if doji_shape(b) and b.D <= 0.1 * b.R and b.U >= 0.5 * b.R else 0.0,
    "LongLeggedDoji": lambda b: 1.0 if long_legged(b) else 0.0,
    "RickshawMan": lambda b: 1.0 if rickshaw(b) else 0.0,
    "Takuri": lambda b: 1.0 if doji_shape(b) and b.U <= 0.05 * b.R and b.D >= 0.7 * b.R else 0.0,
    "HighWave": lambda b: 1.0 if b.R > 0 and b.U >= 0.4 * b.R and b.D >= 0.4 * b.R else 0.0,
    "SpinningTop": spinning_top,
    "Marubozu": marubozu,
    "ClosingMarubozu": closing_marubozu,
    "OpeningMarubozu": lambda b: open_shaven(b, 0.7),
    "BeltHold": lambda b: open_shaven(b, 0.5),
    "Hammer": lambda b: 1.0 if hammer_like(b) else 0.0,
    "HangingMan": lambda b: -1.0 if hammer_like(b) else 0.0,
    "InvertedHammer": lambda b: 1.0 if inverted_like(b) else 0.0,
    "ShootingStar": lambda b: -1.0 if inverted_like(b) else 0.0,
}

# --------------------------------------------------------------------------------------------------
# Two-bar patterns (a previous, b current)


def engulfing(a, b):
    if not (a.B != 0 and a.absB < b.absB):
        return 0.0
    return sign(a.black and b.white and b.c >= a.o and b.o <= a.c, a.white and b.black and b.c <= a.o and b.o >= a.c)


def harami(a, b):
    if not (a.B != 0 and b.B != 0 and b.absB < a.absB):
        return 0.0
    return sign(a.black and b.white and b.c <= a.o and b.o >= a.c, a.white and b.black and b.c >= a.o and b.o <= a.c)


def harami_cross(a, b):
    first_is_doji = a.R > 0 and a.absB <= 0.1 * a.R
    if first_is_doji or not doji_shape(b):
        return 0.0
    if not (a.bottom <= b.o <= a.top and a.bottom <= b.c <= a.top):
        return 0.0
    return 1.0 if a.o > a.c else -1.0


def long_black_then_low_open(a, b):
    return a.R > 0 and a.black and (a.o - a.c) >= 0.5 * a.R and b.white and b.o < a.l


def kicking(a, b):
    if not (a.R > 0 and a.absB >= 0.95 * a.R and b.R > 0 and b.absB >= 0.95 * b.R):
        return 0.0
    return sign(a.black and b.white and b.l > a.h, a.white and b.black and a.l > b.h)


def kicking_by_length(a, b):
    if kicking(a, b) == 0.0:
        return 0.0
    longer = a if a.absB >= b.absB else b
    return 1.0 if longer.white else -1.0


def separating_lines(a, b):
    if not (a.R > 0 and b.R > 0 and abs(b.o - a.o) <= 0.05 * a.R and b.absB >= 0.5 * b.R):
        return 0.0
    return sign(a.black and b.white and b.o - b.l <= 0.05 * b.R, a.white and b.black and b.h - b.o <= 0.05 * b.R)


def counterattack(a, b):
    if not (a.absB >= 0.5 * a.R and b.absB >= 0.5 * b.R and abs(b.c - a.c) <= (a.R + b.R) * (0.05 * 0.5)):
        return 0.0
    return sign(a.black and b.white, a.white and b.black)


def tweezer(a, b):
    if abs(b.l - a.l) <= 0.001 * max(abs(a.l), abs(b.l)):
        return 1.0
    if abs(b.h - a.h) <= 0.001 * max(abs(a.h), abs(b.h)):
        return -1.0
    return 0.0


def doji_star(a, b):
    if not (a.R > 0 and a.absB >= 0.5 * a.R and doji_shape(b)):
        return 0.0
    return sign(a.black and a.c > b.top, a.white and a.c < b.bottom)


def piercing_dark_cloud(a, b):
    return sign(a.black and b.white and b.o < a.l and a.M < b.c < a.o,
                a.white and b.black and b.o > a.h and a.o < b.c < a.M)


TWO = {
    "Engulfing": engulfing,
    "Harami": harami,
    "HaramiCross": harami_cross,
    "HomingPigeon": lambda a, b: 1.0 if (a.black and b.black and b.c >= a.c and b.o <= a.o
                                           and (a.o - a.c) > (b.o - b.c)) else 0.0,
    "MatchingLow": lambda a, b: 1.0 if (a.black and b.black
                                          and abs(b.c - a.c) <= 0.05 * midpoint(a.R, b.R)) else 0.0,
    "InNeck": lambda a, b: -1.0 if (long_black_then_low_open(a, b)
                                      and a.c <= b.c <= a.c + 0.1 * (a.o - a.c)) else 0.0,
    "OnNeck": lambda a, b: -1.0 if long_black_then_low_open(a, b) and abs(b.c - a.l) <= 0.05 * a.R else 0.0,
    "Thrusting": lambda a, b: -1.0 if (long_black_then_low_open(a, b)
                                         and a.c + 0.1 * (a.o - a.c) < b.c < a.M) else 0.0,
    "PiercingDarkCloud": piercing_dark_cloud,
    "Kicking": kicking,
    "KickingByLength": kicking_by_length,
    "SeparatingLines": separating_lines,
    "Counterattack": counterattack,
    "Tweezer": tweezer,
    "DojiStar": doji_star,
}

# --------------------------------------------------------------------------------------------------
# Three-bar patterns


def near(x, y):
    return abs(x - y) <= 0.001 * max(abs(x), abs(y))


def abandoned_baby(a, b, c):
    if not b.absB <= 0.001 * max(abs(b.o), abs(b.c)):
        return 0.0
    return sign(a.black and a.l > b.h and c.white and c.l > b.h, a.white and b.l > a.h and c.black and b.l > c.h)


def morning_evening_star(a, b, c):
    if not (a.B != 0 and c.B != 0 and 2 * b.absB <= a.absB and 2 * b.absB <= c.absB):
        return 0.0
    return sign(a.black and c.white and c.c > a.M, a.white and c.black and c.c < a.M)


def morning_doji_star(a, b, c):
    return 1.0 if (a.R > 0 and (a.o - a.c) >= 0.5 * a.R and doji_shape(b) and a.c > b.top and c.white
                   and c.bottom > b.top and c.c > a.c + 0.3 * (a.o - a.c)) else 0.0


def evening_doji_star(a, b, c):
    return -1.0 if (a.R > 0 and (a.c - a.o) >= 0.5 * a.R and doji_shape(b) and b.bottom > a.c and c.black
                    and b.bottom > c.top and c.c < a.c - 0.3 * (a.c - a.o)) else 0.0


def three_inside(a, b, c):
    if not (a.B != 0 and b.B != 0 and b.absB < a.absB):
        return 0.0
    return sign(a.black and b.white and b.o >= a.c and b.c <= a.o and c.white and c.c > a.o,
                a.white and b.black and b.o <= a.c and b.c >= a.o and c.black and c.c < a.o)


def three_outside(a, b, c):
    if not (a.B != 0 and a.absB < b.absB):
        return 0.0
    return sign(a.black and b.white and b.c >= a.o and b.o <= a.c and c.white and c.c > b.c,
                a.white and b.black and b.c <= a.o and b.o >= a.c and c.black and c.c < b.c)


def soldiers(a, b, c):
    return (a.white and b.white and c.white and a.c < b.c < c.c and a.o <= b.o <= a.c and b.o <= c.o <= b.c)


def crows(a, b, c):
    return (a.black and b.black and c.black and a.c > b.c > c.c and a.c <= b.o <= a.o and b.c <= c.o <= b.o)


def advance_block(a, b, c):
    return -1.0 if soldiers(a, b, c) and a.B > b.B > c.B and c.U > 0 and c.U >= b.U else 0.0


def stalled(a, b, c):
    return -1.0 if (a.R > 0 and b.R > 0 and c.R > 0 and a.white and b.white and c.white and a.c < b.c < c.c
                    and a.B >= 0.5 * a.R and b.B >= 0.5 * b.R and c.B <= 0.3 * c.R
                    and c.o >= b.c - 0.1 * b.R) else 0.0


def gap_side_by_side_white(a, b, c):
    if not (b.R > 0 and b.white and c.white and abs(c.o - b.o) <= 0.1 * b.R and b.B <= 2 * c.B
            and c.B <= 2 * b.B):
        return 0.0
    return sign(b.bottom > a.top, a.bottom > b.top)


def three_stars_in_south(a, b, c):
    tol = 0.001 * max(abs(c.h), abs(c.l))
    return 1.0 if (a.black and a.D >= (a.o - a.c) and b.black and (b.o - b.c) < (a.o - a.c)
                   and a.c <= b.o <= a.o and b.c > a.c and b.l > a.l and c.black and c.h - c.o <= tol
                   and c.c - c.l <= tol and c.l > b.l and c.h < b.h) else 0.0


def tristar(a, b, c):
    if not (doji_shape(a) and doji_shape(b) and doji_shape(c)):
        return 0.0
    return sign(b.M < a.M and b.M < c.M, b.M > a.M and b.M > c.M)


def hikkake(a, b, c, modified=False):
    if not (b.h < a.h and b.l > a.l):
        return 0.0
    up = c.h < b.h and c.l < b.l and (not modified or c.c > b.l)
    down = c.h > b.h and c.l > b.l and (not modified or c.c < b.h)
    return sign(up, down)


THREE = {
    "AbandonedBaby": abandoned_baby,
    "MorningEveningStar": morning_evening_star,
    "MorningDojiStar": morning_doji_star,
    "EveningDojiStar": evening_doji_star,
    "ThreeInside": three_inside,
    "ThreeOutside": three_outside,
    "ThreeSoldiersOrCrows": lambda a, b, c: sign(soldiers(a, b, c), crows(a, b, c)),
    "IdenticalThreeCrows": lambda a, b, c: -1.0 if (a.black and b.black and c.black and a.c > b.c > c.c
                                                      and near(b.o, a.c) and near(c.o, b.c)) else 0.0,
    "AdvanceBlock": advance_block,
    "StalledPattern": stalled,
    "TwoCrows": lambda a, b, c: -1.0 if (a.white and b.black and b.c > a.c and c.black and b.c < c.o < b.o
                                           and a.o < c.c < a.c) else 0.0,
    "UpsideGapTwoCrows": lambda a, b, c: -1.0 if (a.white and b.black and b.c > a.c and c.black and c.o > b.o
                                                    and a.c < c.c < b.c) else 0.0,
    "UpsideGapThreeMethods": lambda a, b, c: 1.0 if (a.white and b.white and b.o > a.c and c.black
                                                       and b.o < c.o < b.c and a.o < c.c < a.c) else 0.0,
    "DownsideGapThreeMethods": lambda a, b, c: -1.0 if (a.black and b.black and b.o < a.c and c.white
                                                          and b.c < c.o < b.o and a.c < c.c < a.o) else 0.0,
    "TasukiGap": lambda a, b, c: sign(
        a.white and b.white and b.o > a.c and c.black and b.o < c.o < b.c and a.c < c.c < b.o,
        a.black and b.black and b.o < a.c and c.white and b.c < c.o < b.o and b.o < c.c < a.c),
    "GapSideBySideWhite": gap_side_by_side_white,
    "StickSandwich": lambda a, b, c: 1.0 if (a.black and b.white and b.l > a.c and c.black
                                               and abs(c.c - a.c) <= 0.1 * a.R) else 0.0,
    "UniqueThreeRiver": lambda a, b, c: 1.0 if (a.black and (a.o - a.c) >= 0.5 * a.R and b.black and b.o <= a.o
                                                  and b.c >= a.c and b.l < a.l and c.white and c.B <= 0.3 * c.R
                                                  and c.h <= b.c) else 0.0,
    "ThreeStarsInSouth": three_stars_in_south,
    "Tristar": tristar,
    "Hikkake": hikkake,
    "HikkakeModified": lambda a, b, c: hikkake(a, b, c, modified=True),
}

# --------------------------------------------------------------------------------------------------
# Four- and five-bar patterns


def three_line_strike(a, b, c, d):
    return sign(soldiers(a, b, c) and d.black and d.o > c.c and d.c < a.o,
                crows(a, b, c) and d.white and d.o < c.c and d.c > a.o)


def black_marubozu(x):
    return x.R > 0 and x.black and x.h - x.o <= 0.05 * x.R and x.c - x.l <= 0.05 * x.R


def concealing_baby_swallow(a, b, c, d):
    return 1.0 if (black_marubozu(a) and black_marubozu(b) and c.black and c.o < b.c and c.h > b.c and d.black
                   and d.o > c.h and d.c < c.l) else 0.0


def breakaway(b1, b2, b3, b4, b5):
    up = (b1.o > b1.c and b1.c > b2.o and b2.o > b2.c and b2.h > b3.h and b2.l > b3.l and b3.h > b4.h
          and b3.l > b4.l and b4.o > b4.c and b1.c > b5.c and b5.c > b2.o and b5.c > b5.o)
    down = (b1.c > b1.o and b2.o > b1.c and b2.c > b2.o and b3.h > b2.h and b3.l > b2.l and b4.h > b3.h
            and b4.l > b3.l and b4.c > b4.o and b5.c > b1.c and b2.o > b5.c and b5.o > b5.c)
    return sign(up, down)


def three_methods(b1, middle, b5, rising):
    body1 = (b1.c - b1.o) if rising else (b1.o - b1.c)
    if not (b1.R > 0 and body1 >= 0.5 * b1.R):
        return False
    if not all(x.absB < body1 and x.h <= b1.h and x.l >= b1.l for x in middle):
        return False
    return (b5.white and b5.c > b1.c) if rising else (b5.black and b5.c < b1.c)


def mat_hold(b1, b2, b3, b4, b5):
    body1 = b1.c - b1.o
    ok = (b1.R > 0 and body1 >= 0.5 * b1.R and all(x.absB <= 0.5 * body1 for x in (b2, b3, b4))
          and b2.bottom > b1.c and fmin(fmin(b2.l, b3.l), b4.l) > b1.c - 0.5 * body1 and b5.white
          and b5.c > fmax(fmax(fmax(b1.h, b2.h), b3.h), b4.h))
    return 1.0 if ok else 0.0


def ladder_bottom(b1, b2, b3, b4, b5):
    return 1.0 if (b1.black and b2.black and b3.black and b1.o > b2.o > b3.o and b1.c > b2.c > b3.c
                   and b4.black and b4.h > b4.o and b5.white and b5.o > b4.o) else 0.0


FOUR = {"ThreeLineStrike": three_line_strike, "ConcealingBabySwallow": concealing_baby_swallow}
FIVE = {
    "Breakaway": breakaway,
    "RisingThreeMethods": lambda b1, b2, b3, b4, b5: 1.0 if three_methods(b1, (b2, b3, b4), b5, True) else 0.0,
    "FallingThreeMethods": lambda b1, b2, b3, b4, b5: -1.0 if three_methods(b1, (b2, b3, b4), b5, False) else 0.0,
    "MatHold": mat_hold,
    "LadderBottom": ladder_bottom,
}

# --------------------------------------------------------------------------------------------------
# Members as streams: each takes one accepted bar and answers a value or None (a list of (field, value)
# pairs for the Heikin-Ashi members)


class Pattern:
    def __init__(self, n, rule):
        self.n, self.rule, self.held = n, rule, []

    def update(self, b):
        self.held = (self.held + [b])[-self.n:]
        if len(self.held) < self.n:
            return None
        return self.rule(*self.held)


class RangeCounter:
    def __init__(self, longer):
        self.longer, self.ring = longer, []

    def update(self, b):
        if len(self.ring) < 5:
            self.ring.append(b.R)
            return None
        total = 0.0
        for r in self.ring:
            total = total + r
        avg = total / 5
        self.ring = self.ring[1:] + [b.R]
        beyond = b.R > avg if self.longer else b.R < avg
        if beyond and b.absB >= 0.5 * b.R:
            return 1.0 if b.c > b.o else -1.0
        return 0.0


class NewPriceLines:
    def __init__(self, count):
        self.count, self.prev, self.up, self.down = count, None, 0, 0

    def update(self, b):
        prev, self.prev = self.prev, b.c
        if prev is None:
            return None
        if b.c > prev:
            self.up, self.down = self.up + 1, 0
        elif b.c < prev:
            self.up, self.down = 0, self.down + 1
        else:
            self.up = self.down = 0
        if self.up >= self.count:
            return -1.0
        if self.down >= self.count:
            return 1.0
        return 0.0


HA_FIELDS = ["open", "high", "low", "close"]


class HeikinAshi:
    def __init__(self):
        self.prev = None

    def candle(self, o, h, lo, c):
        ha_close = (o + h + lo + c) * 0.25
        if not math.isfinite(ha_close):  # the sum of quarters where the plain sum overflows
            ha_close = o * 0.25 + h * 0.25 + lo * 0.25 + c * 0.25
        ha_open = midpoint(o, c) if self.prev is None else midpoint(*self.prev)
        ha_high = fmax(fmax(h, ha_open), ha_close)
        ha_low = fmin(fmin(lo, ha_open), ha_close)
        self.prev = (ha_open, ha_close)
        return list(zip(HA_FIELDS, (ha_open, ha_high, ha_low, ha_close)))

    def update(self, b):
        return self.candle(b.o, b.h, b.l, b.c)


class SmoothedHeikinAshi(HeikinAshi):
    def __init__(self, n):
        super().__init__()
        self.avgs = [Ema(n) for _ in range(4)]

    def update(self, b):
        smoothed = [avg.update(x) for avg, x in zip(self.avgs, (b.o, b.h, b.l, b.c))]
        if any(s is None for s in smoothed):
            return None
        return self.candle(*smoothed)


def members():
    """(name, params, model factory, fields, warm-up) for every member of the family."""
    out = []
    for table, n in ((SINGLE, 1), (TWO, 2), (THREE, 3), (FOUR, 4), (FIVE, 5)):
        for name, rule in table.items():
            out.append((name, [], (lambda n=n, rule=rule: Pattern(n, rule)), [], n))
    out += [
        ("LongLine", [], lambda: RangeCounter(True), [], 5),
        ("ShortLine", [], lambda: RangeCounter(False), [], 5),
        ("NewPriceLines", [2], lambda: NewPriceLines(2), [], 2),
        ("NewPriceLines", [4], lambda: NewPriceLines(4), [], 2),
        ("HeikinAshi", [], HeikinAshi, HA_FIELDS, 1),
        ("SmoothedHeikinAshi", [3], lambda: SmoothedHeikinAshi(3), HA_FIELDS, 3),
        ("SmoothedHeikinAshi", [1], lambda: SmoothedHeikinAshi(1), HA_FIELDS, 1),
    ]
    return out


MEMBERS = members()
PATTERNS = [m for m in MEMBERS if m[0] not in ("BodySizePct", "CloseVsOpen", "WickRatio", "HeikinAshi",
                                                  "SmoothedHeikinAshi")]

# --------------------------------------------------------------------------------------------------
# The bars: a walk on a coarse grid, planted sequences, rejected bars

TICK = 0.5


def grid_bar(rng, prev, ts):
    """One bar in ticks of TICK from the previous bar: gaps, dojis, shaven ends and flat bars come often."""
    o = prev.c + TICK * rng.choice([0, 0, 0, 0, 1, -1, 2, -2, 5, -5, 12, -12])
    if rng.random() < 0.15:
        o = prev.o  # a repeated open
    if rng.random() < 0.03:
        return Bar(ts, o, o, o, o)  # flat
    body = TICK * rng.choice([0, 0, 1, -1, 2, -2, 3, -3, 6, -6, 10, -10, 16, -16])
    c = o + body
    up = TICK * (0 if rng.random() < 0.35 else rng.choice([1, 2, 3, 6, 10, 20]))
    down = TICK * (0 if rng.random() < 0.35 else rng.choice([1, 2, 3, 6, 10, 20]))
    return Bar(ts, o, max(o, c) + up, min(o, c) - down, c, rng.choice([0.0, 1.0, 250.5]))


def planted_sequences(rng, tries=60000):
    """For every multi-bar pattern and each of its forms, a sequence of grid bars that completes it
    (the first one a random search finds), plus a hand-made concealing baby swallow, which the search
    almost never meets."""
    rules = [(name, rule, k) for k, table in ((2, TWO), (3, THREE), (4, FOUR), (5, FIVE))
             for name, rule in table.items()]
    found = {}
    for _ in range(tries):
        seq, prev = [], Bar(0, 100.0, 100.0, 100.0, 100.0)
        for _ in range(5):
            prev = grid_bar(rng, prev, 0)
            seq.append(prev)
        for name, rule, k in rules:
            value = rule(*seq[-k:])
            if value != 0.0 and (name, value) not in found:
                found[name, value] = seq[-k:]
    found["ConcealingBabySwallow", 1.0] = [Bar(0, 110, 110, 105, 105), Bar(0, 105, 105, 100, 100),
                                            Bar(0, 99, 101, 97, 98), Bar(0, 102, 102, 95, 96)]
    found["ThreeLineStrike", 1.0] = [Bar(0, 100, 102, 100, 102), Bar(0, 101, 103, 101, 103),
                                      Bar(0, 102, 104, 102, 104), Bar(0, 105, 105, 98, 99)]
    return [found[key] for key in sorted(found)]


def make_bars(n=4000, seed=7):
    rng = random.Random(seed)
    bars, prev, ts = [], Bar(0, 100.0, 100.0, 100.0, 100.0), 1_700_000_000_000
    plants = planted_sequences(rng)
    for i in range(n):
        ts += 60_000
        if i % 50 == 20 and plants:  # a completing sequence, shifted to the walk's level
            seq = plants.pop()
            shift = prev.c - seq[0].o
            for b in seq:
                bars.append(Bar(ts, b.o + shift, b.h + shift, b.l + shift, b.c + shift))
                ts += 60_000
            prev = bars[-1]
            continue
        prev = grid_bar(rng, prev, ts)
        if i % 37 == 11:  # rejected: high below low
            bars.append(Bar(ts, prev.o, prev.l - TICK, prev.h + TICK, prev.c))
            continue
        if i % 53 == 29:  # rejected: open above the high
            bars.append(Bar(ts, prev.h + TICK, prev.h, prev.l, prev.c))
            continue
        bars.append(prev)
    return bars


def scaled(bars, factor):
    return [Bar(b.ts, b.o * factor, b.h * factor, b.l * factor, b.c * factor, b.v) for b in bars]


def candles(bars):
    return [{"ts": b.ts, "open": b.o, "high": b.h, "low": b.l, "close": b.c, "volume": b.v} for b in bars]


def model_results(member, bars):
    """The model's answer at every bar (None for a bar that fails validation, which it never sees)."""
    model = member[2]()
    return [model.update(b) if bar_valid(b) else None for b in bars]


WALK = make_bars()
# Near 1e7 the grid stays exact (a tick becomes 50000) while the ratios and Heikin-Ashi values round.
FINE = scaled(WALK, 1e5)
DATASETS = {"walk": WALK, "fine": FINE}
DATA = {name: columns(candles(bars)) for name, bars in DATASETS.items()}


def feature_key(member):
    return key(member[0], member[1])


@pytest.mark.parametrize("dataset", DATASETS)
@pytest.mark.parametrize("member", MEMBERS, ids=feature_key)
def test_member_matches_the_model(member, dataset):
    results = model_results(member, DATASETS[dataset])
    expect_matches(feature_key(member), DATA[dataset], results, warmup=member[4])


@pytest.mark.parametrize("member", PATTERNS, ids=feature_key)
def test_the_walk_completes_every_pattern(member):
    """The comparison above means something only where the patterns occur: every pattern fires on the
    walk, in each form that its rule has."""
    values = set(model_results(member, WALK))
    assert values & {1.0, -1.0}, f"{member[0]} never completes on the walk"


def test_the_environment_shows_heikin_ashi_cleaned():
    expect_environment_matches("HeikinAshi", [], candles(WALK), 1, HA_FIELDS)


@pytest.mark.parametrize("dataset", DATASETS)
def test_gap_three_methods_agree_with_ta_lib(dataset):
    """ta-lib's upside/downside gap three methods uses no averaged candle settings, and its colours
    differ from ours only on a zero body, which no completing sequence can have: its +100/-100 is
    UpsideGapThreeMethods + DownsideGapThreeMethods."""
    talib = pytest.importorskip("talib")
    bars = [b for b in DATASETS[dataset] if bar_valid(b)]
    data = columns(candles(bars))
    ours = ta.compute("UpsideGapThreeMethods()", data) + ta.compute("DownsideGapThreeMethods()", data)
    theirs = talib.CDLXSIDEGAP3METHODS(*(np.array([getattr(b, k) for b in bars]) for k in "ohlc")) / 100.0
    assert np.any(ours[3:]), "the walk has no gap three methods"
    assert list(ours[3:]) == list(theirs[3:])


def test_measures_read_an_overflowing_bar_at_half_scale():
    """Prices beyond half the largest real overflow the range or the change; the measures answer the
    finite ratio of the same bar at half scale."""
    big = 1e308
    bars = [Bar(0, 100, 105, 95, 101), Bar(1, -0.5 * big, big, -big, 0.5 * big), Bar(2, -big, big, -big, 0.0),
            Bar(3, -big, big, -big, big)]
    data = columns(candles(bars))
    ours = {}
    for member in (m for m in MEMBERS if m[0] in ("BodySizePct", "CloseVsOpen", "WickRatio")):
        ours[member[0]] = list(expect_matches(feature_key(member), data, model_results(member, bars))[""])
    assert [ours[name][1] for name in ("BodySizePct", "CloseVsOpen", "WickRatio")] == [0.5, -2.0, 0.0]
    assert [ours[name][3] for name in ("BodySizePct", "CloseVsOpen", "WickRatio")] == [1.0, -2.0, 0.0]
