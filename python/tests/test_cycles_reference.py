"""Cycle and spectral filters against an independent Python model of each member.

Every member is modelled here from its definition alone: the one- and two-pole high-pass filters with
their alpha from the angle of the length, the two-pole super smoother with its midpoint input and its
start-up pass-through, and the band-pass resonator. Each member and parameter set runs through
``ta.compute`` on the hourly random walk of the momentum models (bars that every bar member rejects, a
flat run, closes at zero and below zero), near 100 and near 1e7; every output must equal the model's raw
value at every bar.
"""

import math

import pytest

from reference_harness import (
    Bar,
    bar_data,
    candle,
    expect_environment_matches,
    expect_member_matches,
    first_value_at,
)
from test_momentum_reference import LARGE, WALK
from test_volatility_reference import midpoint
from tolvane_gym import ta

try:
    import numpy as np
    import talib
except ImportError:  # depends on the machine
    talib = None

DATASETS = {"walk": WALK, "large": LARGE}


def highpass_alpha(w):
    return (math.cos(w) + math.sin(w) - 1.0) / math.cos(w)


class OnePoleHighpass:
    def __init__(self, length):
        self.alpha = highpass_alpha(2.0 * math.pi / length)
        self.x1 = None
        self.hp1 = 0.0

    def step(self, x):
        hp = 0.0
        if self.x1 is not None:
            hp = (1.0 - self.alpha) * self.hp1 + (x - self.x1) * (1.0 - 0.5 * self.alpha)
        self.x1, self.hp1 = x, hp
        return hp


class TwoPoleHighpass:
    def __init__(self, length):
        a = highpass_alpha(4.442212012175967 / length)
        self.k0 = (1.0 - 0.5 * a) * (1.0 - 0.5 * a)
        self.k1 = 2.0 * (1.0 - a)
        self.k2 = (1.0 - a) * (1.0 - a)
        self.xs = []  # previous closes, newest last
        self.hp1 = self.hp2 = 0.0

    def step(self, x):
        hp = 0.0
        if len(self.xs) >= 2:
            x1, x2 = self.xs[-1], self.xs[-2]
            hp = (x - 2.0 * x1 + x2) * self.k0 + self.k1 * self.hp1 - self.k2 * self.hp2
        self.xs = (self.xs + [x])[-2:]
        self.hp2, self.hp1 = self.hp1, hp
        return hp


class SuperSmootherStage:
    def __init__(self, length):
        a = math.exp(-4.442882938158366 / length)
        b = 2.0 * a * math.cos(4.442882938158366 / length)
        self.c1, self.c2, self.c3 = 1.0 - b + a * a, b, -(a * a)
        self.outputs = []  # previous outputs, newest last
        self.x1 = None

    def step(self, x):
        if len(self.outputs) >= 2:
            y1, y2 = self.outputs[-1], self.outputs[-2]
            y = (self.c1 * midpoint(x, self.x1) + self.c2 * y1) + self.c3 * y2
        else:
            y = x
        self.x1 = x
        self.outputs = (self.outputs + [y])[-2:]
        return y


class CloseMember:
    kind = "close"


class SuperSmoother(CloseMember):
    def __init__(self, n):
        self.s = SuperSmootherStage(n)

    def update(self, x):
        return self.s.step(x)


class HighpassFilter(CloseMember):
    def __init__(self, n):
        self.hp = TwoPoleHighpass(n)

    def update(self, x):
        return self.hp.step(x)


class Decycler(CloseMember):
    def __init__(self, n):
        self.hp = TwoPoleHighpass(n)

    def update(self, x):
        return x - self.hp.step(x)


class DecyclerOscillator(CloseMember):
    def __init__(self, fast, slow):
        self.fast, self.slow = TwoPoleHighpass(fast), TwoPoleHighpass(slow)

    def update(self, x):
        return (x - self.fast.step(x)) - (x - self.slow.step(x))


class RoofingFilter(CloseMember):
    def __init__(self, lp, hp):
        self.hp = OnePoleHighpass(hp)
        self.ss = SuperSmootherStage(lp)

    def update(self, x):
        h = self.hp.step(x)
        if not math.isfinite(h):
            return None
        return self.ss.step(h)


class BandpassFilter(CloseMember):
    def __init__(self, n, bandwidth):
        self.beta = math.cos(2.0 * math.pi / n)
        gamma = 1.0 / math.cos(4.0 * math.pi * bandwidth / n)
        self.alpha = gamma - math.sqrt(gamma * gamma - 1.0)
        self.xs = []
        self.bp1 = self.bp2 = 0.0

    def update(self, x):
        bp = 0.0
        if len(self.xs) >= 2:
            bp = ((x - self.xs[-2]) * ((1.0 - self.alpha) * 0.5) + (1.0 + self.alpha) * self.beta * self.bp1
                  - self.alpha * self.bp2)
        self.xs = (self.xs + [x])[-2:]
        self.bp2, self.bp1 = self.bp1, bp
        return bp


class CenterOfGravity(CloseMember):
    def __init__(self, n):
        self.n, self.window = n, []

    def update(self, x):
        self.window = (self.window + [x])[-self.n:]
        if len(self.window) < self.n:
            return None
        num = den = 0.0
        for i, v in enumerate(reversed(self.window)):
            num += (i + 1) * v
            den += v
        if not abs(den) > 2.220446049250313e-16:
            return 0.0
        return (self.n + 1) * 0.5 - num / den


class CyberneticCycle(CloseMember):
    def __init__(self, n):
        a = 2.0 / (n + 1)
        self.a = a
        self.closes, self.smooth, self.cycle = [], [], []

    def update(self, x):
        a, xs = self.a, self.closes
        s = (xs[-3] + (2 * xs[-2] + (2 * xs[-1] + x))) / 6 if len(xs) >= 3 else x
        if len(self.smooth) >= 2 and len(self.cycle) >= 2:
            c = ((1 - 0.5 * a) * (1 - 0.5 * a) * (s - 2 * self.smooth[-1] + self.smooth[-2])
                 + 2 * (1 - a) * self.cycle[-1] - (1 - a) * (1 - a) * self.cycle[-2])
        else:
            x1 = xs[-1] if len(xs) >= 1 else x
            x2 = xs[-2] if len(xs) >= 2 else x
            c = (x - 2 * x1 + x2) / 4
        self.closes = (xs + [x])[-3:]
        self.smooth = (self.smooth + [s])[-2:]
        self.cycle = (self.cycle + [c])[-2:]
        return c


class InstantaneousTrendline(CloseMember):
    def __init__(self, n):
        self.a = 2.0 / (n + 1)
        self.seen, self.closes, self.its = 0, [], [0.0, 0.0]

    def update(self, x):
        a, xs = self.a, self.closes
        self.seen += 1
        if self.seen >= 7:
            sq = a * a
            it = ((a - sq / 4) * x + 0.5 * sq * xs[-1] - (a - 0.75 * sq) * xs[-2]
                  + 2 * (1 - a) * self.its[-1] - (1 - a) * (1 - a) * self.its[-2])
        else:
            x1 = xs[-1] if len(xs) >= 1 else x
            x2 = xs[-2] if len(xs) >= 2 else x
            it = (x + 2 * x1 + x2) / 4
        self.closes = (xs + [x])[-2:]
        self.its = (self.its + [it])[-2:]
        return it


class UniversalOscillator(CloseMember):
    def __init__(self, n):
        self.ss = SuperSmootherStage(n)
        self.closes, self.peak = [], 0.0

    def update(self, x):
        self.closes = (self.closes + [x])[-3:]
        if len(self.closes) < 3:
            return None
        filt = self.ss.step((x - self.closes[0]) * 0.5)
        self.peak = max(abs(filt), 0.991 * self.peak)
        if not self.peak > 0:
            return 0.0
        return min(1.0, max(-1.0, filt / self.peak))


class Flex(CloseMember):
    """Reflex and Trendflex: super smoother of n, a window of n + 1 values, a sum normalised by its
    running mean square."""

    def __init__(self, n, reflex):
        self.n, self.reflex = n, reflex
        self.ss = SuperSmootherStage(n)
        self.window, self.ms = [], 0.0

    def update(self, x):
        n = self.n
        self.window = (self.window + [self.ss.step(x)])[-(n + 1):]
        if len(self.window) < n + 1:
            return None
        f = self.window[::-1]  # f[i]: i back
        total = 0.0
        if self.reflex:
            slope = (f[n] - f[0]) / n
            for i in range(1, n + 1):
                total += (f[0] + i * slope) - f[i]
        else:
            for i in range(1, n + 1):
                total += f[0] - f[i]
        mean = total / n
        self.ms = 0.96 * self.ms + 0.04 * (mean * mean)
        return mean / math.sqrt(self.ms) if self.ms > 0 else 0.0


class EhlersStochastic(CloseMember):
    def __init__(self, n):
        self.n = n
        self.hp = OnePoleHighpass(48)
        self.hp.alpha = 0.1230235370072432
        self.ss = SuperSmootherStage(10)
        self.ss.c1, self.ss.c2, self.ss.c3 = 0.2531948016118099, 1.1580458998309644, -0.4112407014427743
        self.window, self.raw1 = [], None

    def update(self, x):
        filt = self.ss.step(self.hp.step(x))
        self.window = (self.window + [filt])[-self.n:]
        if len(self.window) < self.n:
            return None
        hi, lo = max(self.window), min(self.window)
        raw = 2.0 * ((filt - lo) / (hi - lo)) - 1.0 if hi > lo else 0.0
        value = raw if self.raw1 is None else midpoint(raw, self.raw1)
        self.raw1 = raw
        return value


class EvenBetterSinewave(CloseMember):
    def __init__(self, hp_period, ss_period):
        w = 2.0 * math.pi / hp_period
        self.alpha1 = (1.0 - math.sin(w)) / math.cos(w)
        self.ss = SuperSmootherStage(ss_period)
        self.x1, self.hp1, self.filts = None, 0.0, []

    def update(self, x):
        hp = 0.0 if self.x1 is None else self.alpha1 * self.hp1 + (x - self.x1) * midpoint(1.0, self.alpha1)
        self.x1, self.hp1 = x, hp
        self.filts = (self.filts + [self.ss.step(hp)])[-3:]
        if len(self.filts) < 3:
            return None
        f0, f1, f2 = self.filts[2], self.filts[1], self.filts[0]
        wave = (f0 + f1 + f2) / 3.0
        power = (f0 * f0 + f1 * f1 + f2 * f2) / 3.0
        if not power > 0:
            return 0.0
        return min(1.0, max(-1.0, wave / math.sqrt(power)))


def ht(w):
    """0.0962 w0 + 0.5769 w2 - 0.5769 w4 - 0.0962 w6, w0 the newest (w kept oldest first)."""
    return 0.0962 * w[6] + 0.5769 * w[4] - 0.5769 * w[2] - 0.0962 * w[0]


class Hilbert:
    """The homodyne pipeline: smoothed price, detrender, I1 and Q1, I2 and Q2, Re and Im, period."""

    def __init__(self):
        self.closes, self.det, self.q1s, self.i1s = [], [], [], []
        self.count = 0
        self.smooth = self.i1 = self.q1 = None
        self.i2 = self.q2 = self.re = self.im = 0.0
        self.period = self.sp = 0.0
        self.has_period = False

    def step(self, x):
        self.count += 1
        self.closes = (self.closes + [x])[-7:]
        c = self.closes[::-1]  # c[i]: i back
        if len(c) >= 4:
            self.smooth = (4 * c[0] + 3 * c[1] + 2 * c[2] + c[3]) / 10
        if len(c) < 7:
            return
        k = 0.075 * min(50.0, max(6.0, self.period)) + 0.54
        self.det = (self.det + [k * (0.0962 * self.smooth + 0.5769 * c[2] - 0.5769 * c[4] - 0.0962 * c[6])])[-7:]
        if len(self.det) < 7:
            return
        self.q1, self.i1 = k * ht(self.det), self.det[-4]
        self.q1s = (self.q1s + [self.q1])[-7:]
        self.i1s = (self.i1s + [self.i1])[-7:]
        if len(self.i1s) < 7:
            return
        ji, jq = k * ht(self.i1s), k * ht(self.q1s)
        i2 = 0.2 * (self.i1 - jq) + 0.8 * self.i2
        q2 = 0.2 * (self.q1 + ji) + 0.8 * self.q2
        re = 0.2 * (i2 * self.i2 + q2 * self.q2) + 0.8 * self.re
        im = 0.2 * (i2 * self.q2 - q2 * self.i2) + 0.8 * self.im
        if not all(math.isfinite(v) for v in (i2, q2, re, im)):
            # an overflowing close: the homodyne averages start again, the period stays
            self.i2 = self.q2 = self.re = self.im = 0.0
            return
        self.re, self.im, self.i2, self.q2 = re, im, i2, q2
        eps = 2.220446049250313e-16
        raw = 2 * math.pi / math.atan2(self.im, self.re) if abs(self.re) > eps and abs(self.im) > eps else self.period
        raw = min(raw, 1.5 * self.period)
        raw = max(raw, 0.67 * self.period)
        raw = min(max(raw, 6.0), 50.0)
        self.period = 0.2 * raw + 0.8 * self.period
        self.sp = 0.33 * self.period + 0.67 * self.sp
        self.has_period = True


class HilbertDominantCycle(CloseMember):
    def __init__(self):
        self.h = Hilbert()

    def update(self, x):
        self.h.step(x)
        return self.h.sp if self.h.count >= 50 else None


class AdaptiveCycle(CloseMember):
    def __init__(self):
        self.dc = HilbertDominantCycle()

    def update(self, x):
        sp = self.dc.update(x)
        if sp is None:
            return None
        return min(25.0, max(3.0, float(math.floor(0.5 * sp + 0.5))))


class HtPhasor(CloseMember):
    def __init__(self):
        self.h = Hilbert()

    def update(self, x):
        self.h.step(x)
        if self.h.count < 19:
            return None
        return [("inphase", self.h.i1), ("quadrature", self.h.q1)]


class Mama(CloseMember):
    def __init__(self, fast, slow, fama_only=False):
        self.h, self.fast, self.slow, self.fama_only = Hilbert(), fast, slow, fama_only
        self.mama = self.fama = 0.0
        self.phase = 0.0

    def update(self, x):
        h = self.h
        h.step(x)
        if 4 <= h.count <= 6:
            self.mama = self.fama = h.smooth
        if h.has_period:
            phase = math.atan(h.q1 / h.i1) * 57.29577951308232 if abs(h.i1) > 2.220446049250313e-16 else self.phase
            delta = max(1.0, self.phase - phase)
            self.phase = phase
            alpha = max(self.slow, self.fast / delta)
            self.mama = alpha * x + (1 - alpha) * self.mama
            self.fama = 0.5 * alpha * self.mama + (1 - 0.5 * alpha) * self.fama
        if h.count < 33:
            return None
        return self.fama if self.fama_only else [("mama", self.mama), ("fama", self.fama)]


def dc_phase(smooths, sp):
    """The phase in degrees of the newest n smooth values over one cycle of n = round(SP), and n."""
    n = min(int(math.floor(sp + 0.5)), len(smooths)) or 1
    s = smooths[::-1]
    r = c = 0.0
    for i in range(n):
        angle = 2 * math.pi * i / n
        r += s[i] * math.sin(angle)
        c += s[i] * math.cos(angle)
    if abs(c) > 0.001:
        phase = math.atan(r / c) * 57.29577951308232 + 90
    else:
        phase = 0.0 if r < 0 else 180.0
    phase += 360 / sp
    if c < 0:
        phase += 180
    if phase > 315:
        phase -= 360
    return phase, n


class HtDcPhase(CloseMember):
    def __init__(self):
        self.h, self.smooths = Hilbert(), []

    def update(self, x):
        h = self.h
        h.step(x)
        if h.count >= 7:
            self.smooths = (self.smooths + [h.smooth])[-50:]
        if h.count < 50:
            return None
        return dc_phase(self.smooths, h.sp)[0]


class HtTrendMode(CloseMember):
    """The dominant-cycle phase at every close from the 19th, with sine and lead-sine crossings, a day
    count, the phase's rate and the smoothed price against a trendline of iTrend."""

    def __init__(self):
        self.h, self.smooths = Hilbert(), []
        self.itrends = [0.0, 0.0, 0.0]  # the previous three, newest last
        self.prev_phase = self.prev_sine = self.prev_lead = 0.0
        self.days = 0

    def update(self, x):
        h = self.h
        h.step(x)
        if h.count >= 7:
            self.smooths = (self.smooths + [h.smooth])[-50:]
        if not h.has_period:
            return None
        sp = h.sp
        phase, n = dc_phase(self.smooths, sp)
        sine = math.sin(phase * math.pi / 180)
        lead = math.sin((phase + 45) * math.pi / 180)
        itrend = sum(self.smooths[-n:]) / n
        p1, p2, p3 = self.itrends[2], self.itrends[1], self.itrends[0]
        trendline = (4 * itrend + 3 * p1 + 2 * p2 + p3) / 10
        self.itrends = self.itrends[1:] + [itrend]
        trend = 1
        if (lead < sine and self.prev_lead >= self.prev_sine) or (lead > sine and self.prev_lead <= self.prev_sine):
            self.days = 0
            trend = 0
        self.days += 1
        if self.days < 0.5 * sp:
            trend = 0
        if sp != 0 and 241.2 / sp < phase - self.prev_phase < 540 / sp:
            trend = 0
        if trendline != 0 and abs((h.smooth - trendline) / trendline) >= 0.015:
            trend = 1
        self.prev_phase, self.prev_sine, self.prev_lead = phase, sine, lead
        return float(trend) if h.count >= 50 else None


class SineWave(CloseMember):
    """An inner dominant cycle sets the band factor of a second detrender and phasor of its own."""

    def __init__(self):
        self.dc = HilbertDominantCycle()
        self.closes, self.det = [], []
        self.d = None
        self.phase = 0.0
        self.count = 0

    def update(self, x):
        self.count += 1
        sp = self.dc.update(x)
        if sp is not None:
            self.d = sp
        k = 1.665 if self.d is None else 0.075 * min(50.0, max(6.0, self.d)) + 0.54
        self.closes = (self.closes + [x])[-7:]
        c = self.closes[::-1]
        if len(c) == 7:
            smooth = (4 * c[0] + 3 * c[1] + 2 * c[2] + c[3]) / 10
            self.det = (self.det + [k * (0.0962 * smooth + 0.5769 * c[2] - 0.5769 * c[4] - 0.0962 * c[6])])[-7:]
            if len(self.det) == 7:
                q1, i1 = k * ht(self.det), self.det[-4]
                if abs(i1) > 2.220446049250313e-16:
                    self.phase = math.atan(q1 / i1)
        return math.sin(self.phase) if self.count >= 50 else None


class AutocorrelationPeriodogram(CloseMember):
    def __init__(self, lo, hi):
        self.lo, self.hi = lo, hi
        self.hp = OnePoleHighpass(hi)
        self.ss = SuperSmootherStage(10)
        self.ss.c1, self.ss.c2, self.ss.c3 = 0.2531948016118099, 1.1580458998309644, -0.4112407014427743
        self.window = []
        self.power = [0.0] * (hi + 1)
        self.max_power = 0.0

    def update(self, x):
        h = self.hp.step(x)
        if not math.isfinite(h):
            return None
        self.window = (self.window + [self.ss.step(h)])[-(self.hi + 3):]
        if len(self.window) < self.hi + 3:
            return None
        f = self.window[::-1]  # f[i]: i back
        corr = []
        for lag in range(self.hi + 1):
            xs, ys = f[0:3], f[lag:lag + 3]
            sx, sy = sum(xs), sum(ys)
            sxx, syy = sum(v * v for v in xs), sum(v * v for v in ys)
            sxy = sum(a * b for a, b in zip(xs, ys))
            den = (3 * sxx - sx * sx) * (3 * syy - sy * sy)
            corr.append((3 * sxy - sx * sy) / math.sqrt(den) if den > 0 else 0.0)
        self.max_power *= 0.995
        for p in range(self.lo, self.hi + 1):
            cs = sum(corr[n] * math.cos(2 * math.pi * n / p) for n in range(3, self.hi + 1))
            sn = sum(corr[n] * math.sin(2 * math.pi * n / p) for n in range(3, self.hi + 1))
            self.power[p] = 0.2 * (cs * cs + sn * sn) + 0.8 * self.power[p]
            self.max_power = max(self.max_power, self.power[p])
        if not self.max_power > 0:
            return float(self.lo)
        ratios = [(p, self.power[p] / self.max_power) for p in range(self.lo, self.hi + 1)]
        num = sum(p * r for p, r in ratios if r >= 0.5)
        den = sum(r for _, r in ratios if r >= 0.5)
        if not den > 0:
            return float(self.lo)
        return min(float(self.hi), max(float(self.lo), num / den))


class EmpiricalModeDecomposition(CloseMember):
    def __init__(self, n, fraction):
        self.bp = BandpassFilter(n, 0.125)
        self.w = max(int(math.floor(fraction * n + 0.5)), 1)
        self.window = []
        length = max(n, 2)
        self.peaks, self.valleys, self.out = (SuperSmootherStage(length), SuperSmootherStage(length),
                                              SuperSmootherStage(length))

    def update(self, x):
        bp = self.bp.update(x)
        self.window = (self.window + [bp])[-self.w:]
        if len(self.window) < self.w:
            return None
        hi, lo = max(self.window), min(self.window)
        if not (math.isfinite(hi) and math.isfinite(lo)):
            return None
        d = bp - midpoint(self.peaks.step(hi), self.valleys.step(lo))
        if not math.isfinite(d):
            return None
        return self.out.step(d)


MEMBERS = {"HtTrendMode", "SineWave", "AutocorrelationPeriodogram", "EmpiricalModeDecomposition", "HtDcPhase", "AdaptiveCycle", "Fama", "HilbertDominantCycle", "HtPhasor", "Mama", "BandpassFilter", "CenterOfGravity", "CyberneticCycle", "Decycler", "DecyclerOscillator",
           "EhlersStochastic", "EvenBetterSinewave", "HighpassFilter", "InstantaneousTrendline", "Reflex",
           "RoofingFilter", "SuperSmoother", "Trendflex", "UniversalOscillator"}

CASES = [
    # name, params, model, fields, warm-up
    ("SuperSmoother", [10], lambda: SuperSmoother(10), [], 1),
    ("SuperSmoother", [1], lambda: SuperSmoother(1), [], 1),
    ("HighpassFilter", [48], lambda: HighpassFilter(48), [], 1),
    ("HighpassFilter", [3], lambda: HighpassFilter(3), [], 1),
    ("Decycler", [20], lambda: Decycler(20), [], 1),
    ("DecyclerOscillator", [10, 30], lambda: DecyclerOscillator(10, 30), [], 1),
    ("RoofingFilter", [10, 48], lambda: RoofingFilter(10, 48), [], 1),
    ("RoofingFilter", [1, 2], lambda: RoofingFilter(1, 2), [], 1),
    ("BandpassFilter", [20, 0.3], lambda: BandpassFilter(20, 0.3), [], 1),
    ("BandpassFilter", [5, 0.9], lambda: BandpassFilter(5, 0.9), [], 1),
    ("CenterOfGravity", [10], lambda: CenterOfGravity(10), [], 10),
    ("CenterOfGravity", [1], lambda: CenterOfGravity(1), [], 1),
    ("CyberneticCycle", [20], lambda: CyberneticCycle(20), [], 1),
    ("CyberneticCycle", [1], lambda: CyberneticCycle(1), [], 1),
    ("InstantaneousTrendline", [20], lambda: InstantaneousTrendline(20), [], 1),
    ("UniversalOscillator", [20], lambda: UniversalOscillator(20), [], 3),
    ("UniversalOscillator", [1], lambda: UniversalOscillator(1), [], 3),
    ("Reflex", [20], lambda: Flex(20, True), [], 21),
    ("Reflex", [1], lambda: Flex(1, True), [], 2),
    ("Trendflex", [20], lambda: Flex(20, False), [], 21),
    ("EhlersStochastic", [20], lambda: EhlersStochastic(20), [], 20),
    ("EhlersStochastic", [1], lambda: EhlersStochastic(1), [], 1),
    ("EvenBetterSinewave", [40, 10], lambda: EvenBetterSinewave(40, 10), [], 3),
    ("EvenBetterSinewave", [1, 1], lambda: EvenBetterSinewave(1, 1), [], 3),
    ("HilbertDominantCycle", [], HilbertDominantCycle, [], 50),
    ("AdaptiveCycle", [], AdaptiveCycle, [], 50),
    ("HtDcPhase", [], HtDcPhase, [], 50),
    ("HtPhasor", [], HtPhasor, ["inphase", "quadrature"], 19),
    ("Mama", [0.5, 0.05], lambda: Mama(0.5, 0.05), ["mama", "fama"], 33),
    ("Mama", [1, 1], lambda: Mama(1.0, 1.0), ["mama", "fama"], 33),
    ("Fama", [0.5, 0.05], lambda: Mama(0.5, 0.05, True), [], 33),
    ("HtTrendMode", [], HtTrendMode, [], 50),
    ("SineWave", [], SineWave, [], 50),
    ("AutocorrelationPeriodogram", [10, 48], lambda: AutocorrelationPeriodogram(10, 48), [], 51),
    ("AutocorrelationPeriodogram", [4, 11], lambda: AutocorrelationPeriodogram(4, 11), [], 14),
    ("EmpiricalModeDecomposition", [20, 0.5], lambda: EmpiricalModeDecomposition(20, 0.5), [], 10),
    ("EmpiricalModeDecomposition", [10, 0.01], lambda: EmpiricalModeDecomposition(10, 0.01), [], 1),
    ("EmpiricalModeDecomposition", [1, 1], lambda: EmpiricalModeDecomposition(1, 1.0), [], 1),
]


def case_id(case):
    return f"{case[0]}({','.join(str(p) for p in case[1])})"


def test_every_finished_member_is_covered():
    assert {case[0] for case in CASES} == MEMBERS


@pytest.mark.parametrize("dataset", DATASETS)
@pytest.mark.parametrize("case", CASES, ids=case_id)
def test_member_matches_the_model(case, dataset):
    name, params, model, fields, warmup = case
    assert first_value_at(model(), WALK[:140]) == warmup - 1
    expect_member_matches(name, params, model, fields, warmup, DATASETS[dataset])


def test_the_environment_shows_mama_cleaned():
    expect_environment_matches("Mama", [0.5, 0.05], [candle(b) for b in WALK], 33, ["mama", "fama"])


# ta-lib's Hilbert functions follow the same homodyne design, but its detrender and quadrature take
# the lags 2, 4 and 6 of the smoothed price where ours take the closes themselves, its band factor has
# no clamp, and its start-up differs. So the phasor components (HT_PHASOR), and the MAMA and FAMA that
# follow their phase, differ on any series; HT_SINE is the sine of the dominant-cycle phase, not of the
# phasor phase that SineWave reads; HT_TRENDMODE and HT_TRENDLINE average the closes over the cycle
# where HtTrendMode averages smooth values. What both measure alike is the period and phase of a steady
# cycle: once settled, the dominant cycle and its phase must agree there.
TALIB_CYCLES = [10, 16, 20, 27, 40]


@pytest.mark.skipif(talib is None, reason="ta-lib is not installed")
@pytest.mark.parametrize("period", TALIB_CYCLES)
def test_dominant_cycle_and_phase_agree_with_talib_on_a_steady_cycle(period):
    closes = [100.0 + 5.0 * math.sin(2.0 * math.pi * i / period) + 0.01 * i for i in range(500)]
    bars = [Bar(3_600_000 * i, c, c, c, c, 1.0) for i, c in enumerate(closes)]
    arr = np.array(closes)
    dc_ref = talib.HT_DCPERIOD(arr)
    phase_ref = talib.HT_DCPHASE(arr)
    for name, ref, close_enough in [
        ("HilbertDominantCycle", dc_ref, lambda ours, theirs: abs(ours - theirs) <= 0.01 * theirs),
        # Phases compared on the circle: 315 and -45 are the same angle.
        ("HtDcPhase", phase_ref, lambda ours, theirs: abs((ours - theirs + 180.0) % 360.0 - 180.0) <= 0.5),
    ]:
        ours = ta.compute(f"{name}()", bar_data(bars))
        bad = [(t, ours[t], ref[t]) for t in range(300, len(bars)) if not close_enough(ours[t], ref[t])]
        assert not bad, f"{name}: {len(bad)} disagreements, first ones (bar, ours, ta-lib): {bad[:4]}"
