"""Trend, direction and trailing stops against an independent Python model of each member.

Every member is modelled here from its definition alone (the directional movement with Wilder's
smoothed sums, Aroon's tie rule, the parabolic stops, the ATR-based and price stops, the swing and
break structures, the Alligator lines and the trend-strength measures), with the fused multiply-adds
emulated exactly through fractions. The shared numeric helpers, the Wilder average true range, the
moment window and the bars (a random walk with rejected bars, a flat run of zero-range bars and
timestamps around the epoch) come from the volatility reference test. Each member and parameter set
runs through ``ta.compute`` on the walk near 100 and on the same walk near 1e7; every output must equal
the model's raw value at every bar.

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
from test_volatility_reference import (
    AtrBlock,
    Ema,
    RollingMoments,
    Sma,
    WALK,
    fma,
    fmax,
    fmin,
    midpoint,
    plain_sum,
    quantile,
    scaled,
)
from tolvane_gym import ta

# --------------------------------------------------------------------------------------------------
# Building blocks of this family


def true_range(b, prev_close):
    hl = b.high - b.low
    if prev_close is None:
        return hl
    return fmax(fmax(hl, abs(b.high - prev_close)), abs(b.low - prev_close))


class SmoothedSum:
    """Wilder sum form: the first n inputs summed (ready on the n-th), then s = x + (s - s/n)."""

    def __init__(self, n):
        self.n, self.count, self.s = n, 0, 0.0

    def update(self, x):
        if self.count < self.n:
            self.s, self.count = self.s + x, self.count + 1
            return self.s if self.count == self.n else None
        self.s = x + (self.s - self.s / self.n)
        return self.s


class Smoothed:
    """Smoothed moving average: mean of the first p values, then ((p - 1) prev + x) / p."""

    def __init__(self, p):
        self.p, self.seed, self.value = p, [], None

    def update(self, x):
        if self.value is None:
            self.seed.append(x)
            if len(self.seed) == self.p:
                self.value = plain_sum(self.seed) / self.p
            return self.value
        self.value = ((self.p - 1) * self.value + x) / self.p
        return self.value


class DirectionalMovement:
    """(sum TR, sum +DM, sum -DM) from the n-th bar after the first."""

    def __init__(self, n):
        self.prev = None
        self.tr, self.pdm, self.mdm = SmoothedSum(n), SmoothedSum(n), SmoothedSum(n)

    def update(self, b):
        prev, self.prev = self.prev, b
        if prev is None:
            return None
        tr = true_range(b, prev.close)
        up, down = b.high - prev.high, prev.low - b.low
        pdm = up if up > down and up > 0 else 0.0
        mdm = down if down > up and down > 0 else 0.0
        s = self.tr.update(tr), self.pdm.update(pdm), self.mdm.update(mdm)
        return None if s[0] is None else s


def di_pair(sums):
    tr, p, m = sums
    if tr == 0:
        return 0.0, 0.0
    return 100 * p / tr, 100 * m / tr


def dx_of(pdi, mdi):
    s = pdi + mdi
    return 0.0 if s == 0 else abs(pdi - mdi) * 100 / s


class AdxCore:
    def __init__(self, n):
        self.n, self.dm, self.seed, self.adx = n, DirectionalMovement(n), [], None

    def update(self, b):
        sums = self.dm.update(b)
        if sums is None:
            return None
        pdi, mdi = di_pair(sums)
        dx = dx_of(pdi, mdi)
        if self.adx is None:
            self.seed.append(dx)
            if len(self.seed) < self.n:
                return None
            self.adx = plain_sum(self.seed) / self.n
        else:
            self.adx = (dx + (self.n - 1) * self.adx) / self.n
        return pdi, mdi, self.adx


# --------------------------------------------------------------------------------------------------
# Members. Each has `kind` (close, pos, bar), and update(input) -> None, a float, or a list of
# (field, value) pairs.


class DmValue:
    kind = "bar"

    def __init__(self, n, pick):
        self.dm, self.pick = DirectionalMovement(n), pick

    def update(self, b):
        s = self.dm.update(b)
        return None if s is None else self.pick(s)


class Adx:
    kind = "bar"

    def __init__(self, n):
        self.core = AdxCore(n)

    def update(self, b):
        r = self.core.update(b)
        return None if r is None else [("plus_di", r[0]), ("minus_di", r[1]), ("adx", r[2])]


class Adxr:
    kind = "bar"

    def __init__(self, n):
        self.core, self.hist = AdxCore(n), deque(maxlen=n)

    def update(self, b):
        r = self.core.update(b)
        if r is None:
            return None
        self.hist.append(r[2])
        return midpoint(r[2], self.hist[0]) if len(self.hist) == self.hist.maxlen else None


class Aroon:
    kind = "bar"

    def __init__(self, n, oscillator=False):
        self.n, self.win, self.osc = n, deque(maxlen=n + 1), oscillator

    def update(self, b):
        self.win.append(b)
        if len(self.win) <= self.n:
            return None
        hi, lo, ph, pl = -math.inf, math.inf, 0, 0
        for i, x in enumerate(self.win):
            if x.high >= hi:
                hi, ph = x.high, i
            if x.low <= lo:
                lo, pl = x.low, i
        up, down = ph * 100 / self.n, pl * 100 / self.n
        return up - down if self.osc else [("up", up), ("down", down)]


class Vortex:
    kind = "bar"

    def __init__(self, n):
        self.n, self.prev, self.win, self.sums = n, None, deque(), [0.0, 0.0, 0.0]

    def update(self, b):
        prev, self.prev = self.prev, b
        if prev is None:
            return None
        t = (abs(b.high - prev.low), abs(b.low - prev.high), true_range(b, prev.close))
        if len(self.win) == self.n:
            e = self.win.popleft()
            self.sums = [(s - o) + x for s, o, x in zip(self.sums, e, t)]
        else:
            self.sums = [s + x for s, x in zip(self.sums, t)]
        self.win.append(t)
        if len(self.win) < self.n:
            return None
        p, m, tr = self.sums
        if tr == 0:
            return [("plus", 0.0), ("minus", 0.0)]
        return [("plus", p / tr), ("minus", m / tr)]


class Psar:
    kind = "bar"

    def __init__(self, start, step, top):
        self.start, self.step, self.top = start, step, top
        self.prev = None

    def update(self, b):
        if self.prev is None:
            self.long, self.sar, self.ep, self.af = True, b.low, b.high, self.start
            self.prev = b
            return None
        c = (self.ep - self.sar) * self.af + self.sar
        if self.long:
            c = fmin(fmin(c, self.prev.low), b.low)
            if b.low <= c:
                self.long, self.sar, self.ep, self.af = False, self.ep, b.low, self.start
            else:
                self.sar = c
                if b.high > self.ep:
                    self.ep, self.af = b.high, fmin(self.af + self.step, self.top)
        else:
            c = fmax(fmax(c, self.prev.high), b.high)
            if b.high >= c:
                self.long, self.sar, self.ep, self.af = True, self.ep, b.high, self.start
            else:
                self.sar = c
                if b.low < self.ep:
                    self.ep, self.af = b.low, fmin(self.af + self.step, self.top)
        self.prev = b
        return self.sar


class SarExt:
    kind = "bar"

    def __init__(self, start, offset, il, sl, ml, ish, ss, ms):
        self.start, self.offset = start, offset
        self.il, self.sl, self.ml, self.ish, self.ss, self.ms = il, sl, ml, ish, ss, ms
        self.prev = None

    def update(self, b):
        if self.prev is None:
            if self.start > 0:
                self.long, self.sar, self.ep, self.af = True, self.start, b.high, self.il
            elif self.start < 0:
                self.long, self.sar, self.ep, self.af = False, -self.start, b.low, self.ish
            else:
                self.long, self.sar, self.ep, self.af = True, b.low, b.high, self.il
            self.prev = b
            return None
        c = (self.ep - self.sar) * self.af + self.sar
        if not self.long:
            c = fmax(fmax(c, self.prev.high), b.high)
            if b.high >= c:
                old = self.ep
                self.long, self.ep, self.af = True, b.high, self.il
                self.sar = old - abs(old) * self.offset
                value = self.sar
            else:
                if b.low < self.ep:
                    self.ep, self.af = b.low, fmin(self.af + self.ss, self.ms)
                self.sar = c
                value = -self.sar
        else:
            c = fmin(fmin(c, self.prev.low), b.low)
            if b.low > c:
                if b.high > self.ep:
                    self.ep, self.af = b.high, fmin(self.af + self.sl, self.ml)
                self.sar = c
                value = self.sar
            else:
                old = self.ep
                self.long, self.ep, self.af = False, b.low, self.ish
                self.sar = abs(old) * self.offset + old
                value = -self.sar
        self.prev = b
        return value


class SuperTrend:
    kind = "bar"

    def __init__(self, n, mult):
        self.atr, self.mult, self.dir = AtrBlock(n), mult, None

    def update(self, b):
        a = self.atr.update(b)
        if a is None:
            return None
        mid = midpoint(b.high, b.low)
        bu, bl = mid + a * self.mult, mid - a * self.mult
        if self.dir is None:
            self.dir, self.fu, self.fl = 1.0, bu, bl
        else:
            pc = self.pc
            fl = bl if (pc < self.fl or self.fl < bl) else self.fl
            fu = bu if (bu < self.fu or pc > self.fu) else self.fu
            self.fu, self.fl = fu, fl
            if self.dir < 0:
                self.dir = 1.0 if b.close > fu else -1.0
            else:
                self.dir = -1.0 if b.close < fl else 1.0
        self.pc = b.close
        return [("value", self.fl if self.dir > 0 else self.fu), ("direction", self.dir)]


class AtrTrailingStop:
    kind = "bar"

    def __init__(self, n, mult):
        self.atr, self.mult, self.stop = AtrBlock(n), mult, None

    def update(self, b):
        a = self.atr.update(b)
        if a is None:
            return None
        loss, c = a * self.mult, b.close
        if self.stop is None:
            self.stop = c - loss
        else:
            A, pc = self.stop, self.pc
            if c > A:
                self.stop = fmax(c - loss, A) if pc > A else c - loss
            else:
                self.stop = fmin(c + loss, A) if (c < A and pc < A) else c + loss
        self.pc = c
        return self.stop


class ChandelierExit:
    kind = "bar"

    def __init__(self, n, mult):
        self.atr, self.mult, self.win = AtrBlock(n), mult, deque(maxlen=n)

    def update(self, b):
        self.win.append(b)
        a = self.atr.update(b)
        if a is None:
            return None
        hh = max(x.high for x in self.win)
        ll = min(x.low for x in self.win)
        return [("long_stop", hh - a * self.mult), ("short_stop", ll + a * self.mult)]


class ChandeKrollStop:
    kind = "bar"

    def __init__(self, n, mult, q):
        self.atr, self.mult, self.win = AtrBlock(n), mult, deque(maxlen=n)
        self.hs, self.ls = deque(maxlen=q), deque(maxlen=q)

    def update(self, b):
        self.win.append(b)
        a = self.atr.update(b)
        if a is None:
            return None
        self.hs.append(max(x.high for x in self.win) - self.mult * a)
        self.ls.append(min(x.low for x in self.win) + self.mult * a)
        if len(self.hs) < self.hs.maxlen:
            return None
        return [("stop_long", min(self.ls)), ("stop_short", max(self.hs))]


class YoyoExit:
    kind = "bar"

    def __init__(self, n, mult):
        self.atr, self.mult, self.stop, self.in_trade = AtrBlock(n), mult, None, True

    def update(self, b):
        a = self.atr.update(b)
        if a is None:
            return None
        w = b.close - a * self.mult
        if self.stop is None:
            self.stop = w
        elif self.in_trade:
            if b.close < self.stop:
                self.in_trade = False
            else:
                self.stop = fmax(self.stop, w)
        elif b.close > self.stop + a * self.mult:
            self.in_trade, self.stop = True, w
        return self.stop


class VoltyStop:
    kind = "bar"

    def __init__(self, n, mult):
        self.atr, self.mult, self.ref = AtrBlock(n), mult, None

    def update(self, b):
        a = self.atr.update(b)
        if a is None:
            return None
        band, c = a * self.mult, b.close
        if self.ref is None:
            self.long, self.ref = True, c
            return c - band
        if self.long:
            if c < self.ref - band:
                self.long, self.ref = False, c
                return c + band
            self.ref = fmax(self.ref, c)
            return self.ref - band
        if c > self.ref + band:
            self.long, self.ref = True, c
            return c - band
        self.ref = fmin(self.ref, c)
        return self.ref + band


class AtrRatchet:
    kind = "bar"

    def __init__(self, n, mult, ratchet):
        self.atr, self.mult, self.ratchet, self.dir = AtrBlock(n), mult, ratchet, None

    def update(self, b):
        a = self.atr.update(b)
        if a is None:
            return None
        c = b.close
        if self.dir is None:
            self.dir, self.stop = 1.0, c - a * self.mult
        elif self.dir > 0:
            self.stop = self.stop + self.ratchet * a
            if c < self.stop:
                self.dir, self.stop = -1.0, c + a * self.mult
        else:
            self.stop = self.stop - self.ratchet * a
            if c > self.stop:
                self.dir, self.stop = 1.0, c - a * self.mult
        return [("value", self.stop), ("direction", self.dir)]


class KaseDevStop:
    kind = "bar"

    def __init__(self, n, mult):
        self.rm, self.mult, self.prev, self.dir = RollingMoments(n), mult, None, None

    def update(self, b):
        prev, self.prev = self.prev, b
        if prev is None:
            return None
        self.rm.update(fmax(b.high, prev.high) - fmin(b.low, prev.low))
        if not self.rm.full():
            return None
        z = self.rm.mean() + self.mult * math.sqrt(self.rm.sample_variance())
        if self.dir is None:
            self.dir, self.ext, self.stop = 1.0, b.high, b.high - z
        elif self.dir > 0:
            self.ext = fmax(self.ext, b.high)
            self.stop = fmax(self.stop, self.ext - z)
            if b.close < self.stop:
                self.dir, self.ext, self.stop = -1.0, b.low, b.low + z
        else:
            self.ext = fmin(self.ext, b.low)
            self.stop = fmin(self.stop, self.ext + z)
            if b.close > self.stop:
                self.dir, self.ext, self.stop = 1.0, b.high, b.high - z
        return [("value", self.stop), ("direction", self.dir)]


class Penetrations:
    """Window of n penetrations with a plain running sum and count of entries above 0."""

    def __init__(self, n):
        self.n, self.win, self.sum, self.count = n, deque(), 0.0, 0

    def update(self, x):
        if len(self.win) == self.n:
            e = self.win.popleft()
            self.sum = (self.sum - e) + x
            self.count -= e > 0
        else:
            self.sum = self.sum + x
        self.count += x > 0
        self.win.append(x)

    def average(self):
        return 0.0 if self.count == 0 else self.sum / self.count


class ElderSafeZone:
    kind = "bar"

    def __init__(self, n, mult):
        self.n, self.mult, self.prev, self.dir = n, mult, None, None
        self.down, self.up = Penetrations(n), Penetrations(n)

    def update(self, b):
        prev, self.prev = self.prev, b
        if prev is None:
            return None
        self.down.update(fmax(prev.low - b.low, 0.0))
        self.up.update(fmax(b.high - prev.high, 0.0))
        if len(self.down.win) < self.n:
            return None
        long_stop = b.low - self.down.average() * self.mult
        short_stop = b.high + self.up.average() * self.mult
        if self.dir is None:
            self.dir, self.stop = 1.0, long_stop
        elif self.dir > 0:
            self.stop = fmax(self.stop, long_stop)
            if self.stop > b.close:
                self.dir, self.stop = -1.0, short_stop
        else:
            self.stop = fmin(self.stop, short_stop)
            if self.stop < b.close:
                self.dir, self.stop = 1.0, long_stop
        return [("value", self.stop), ("direction", self.dir)]


class ModifiedMaStop:
    kind = "bar"

    def __init__(self, n):
        self.ma, self.dir = Smoothed(n), None

    def update(self, b):
        ma = self.ma.update(b.close)
        if ma is None:
            return None
        c = b.close
        if self.dir is None:
            self.dir, self.stop = (1.0 if ma <= c else -1.0), ma
            value = ma
        elif self.dir > 0:
            self.stop = fmax(self.stop, ma)
            if c < self.stop:
                self.dir, self.stop = -1.0, ma
                value = ma
            else:
                value = self.stop
        else:
            self.stop = fmin(self.stop, ma)
            if c > self.stop:
                self.dir, self.stop = 1.0, ma
                value = ma
            else:
                value = self.stop
        return [("value", value), ("direction", self.dir)]


class HiLoActivator:
    kind = "bar"

    def __init__(self, n):
        self.highs, self.lows, self.stored, self.long = Sma(n), Sma(n), None, True

    def update(self, b):
        e, f = self.highs.update(b.high), self.lows.update(b.low)
        if e is None:
            return None
        stored, self.stored = self.stored, (e, f)
        if stored is None:
            return None
        pe, pf = stored
        if b.close > pe:
            self.long = True
        elif b.close < pf:
            self.long = False
        return pf if self.long else pe


class Nrtr:
    kind = "bar"

    def __init__(self, pct):
        self.k, self.dir = pct / 100, None

    def update(self, b):
        c, k = b.close, self.k
        if self.dir is None:
            self.dir, self.ext, self.value = 1.0, c, (1 - k) * c
        elif self.dir > 0:
            self.ext = fmax(self.ext, c)
            self.value = (1 - k) * self.ext
            if c < self.value:
                self.dir, self.ext, self.value = -1.0, c, (1 + k) * c
        else:
            self.ext = fmin(self.ext, c)
            self.value = (1 + k) * self.ext
            if c > self.value:
                self.dir, self.ext, self.value = 1.0, c, (1 - k) * c
        return [("value", self.value), ("direction", self.dir)]


class DonchianStop:
    kind = "bar"

    def __init__(self, n):
        self.win = deque(maxlen=n)

    def update(self, b):
        self.win.append(b)
        if len(self.win) < self.win.maxlen:
            return None
        return [("stop_long", min(x.low for x in self.win)), ("stop_short", max(x.high for x in self.win))]


class PercentageTrailingStop:
    kind = "close"

    def __init__(self, pct):
        self.pct, self.stop, self.long = pct, None, True

    def update(self, c):
        b = abs(c) * self.pct / 100
        if self.stop is None:
            self.stop = c - b
        elif self.long:
            if c < self.stop:
                self.long, self.stop = False, c + b
            else:
                self.stop = fmax(self.stop, c - b)
        elif c > self.stop:
            self.long, self.stop = True, c - b
        else:
            self.stop = fmin(self.stop, c + b)
        return self.stop


class StepTrailingStop:
    kind = "close"

    def __init__(self, step):
        self.step, self.stop, self.long = step, None, True

    def below(self, c):
        return math.floor((c - self.step) / self.step) * self.step

    def above(self, c):
        return math.ceil((c + self.step) / self.step) * self.step

    def update(self, c):
        if self.stop is None:
            self.stop = self.below(c)
        elif self.long:
            if c < self.stop:
                self.long, self.stop = False, self.above(c)
            else:
                self.stop = fmax(self.stop, self.below(c))
        elif c > self.stop:
            self.long, self.stop = True, self.below(c)
        else:
            self.stop = fmin(self.stop, self.above(c))
        return self.stop


class RenkoTrailingStop:
    kind = "close"

    def __init__(self, brick):
        self.brick, self.level, self.up = brick, None, True

    def update(self, c):
        br = self.brick
        if self.level is None:
            self.level = c
            return c - br
        if self.up:
            if c < self.level - br:
                self.up, self.level = False, c
                return c + br
            k = math.floor((c - self.level) / br)
            if k >= 1:
                self.level = self.level + k * br
            return self.level - br
        if c > self.level + br:
            self.up, self.level = True, c
            return c - br
        k = math.floor((self.level - c) / br)
        if k >= 1:
            self.level = self.level - k * br
        return self.level + br


class TimeBasedStop:
    kind = "bar"

    def __init__(self, n):
        self.n, self.count = n, 0

    def update(self, b):
        self.count += 1
        return min(self.count / self.n, 1.0)


class ZigZag:
    kind = "bar"

    def __init__(self, t):
        self.t, self.ext, self.up = t, None, True

    def update(self, b):
        if self.ext is None:
            self.ext = b.high
            return None
        if self.up:
            if b.high > self.ext:
                self.ext = b.high
                return None
            if b.low <= (1 - self.t) * self.ext:
                swing, self.up, self.ext = self.ext, False, b.low
                return [("swing", swing), ("direction", 1.0)]
            return None
        if b.low < self.ext:
            self.ext = b.low
            return None
        if b.high >= (1 + self.t) * self.ext:
            swing, self.up, self.ext = self.ext, True, b.high
            return [("swing", swing), ("direction", -1.0)]
        return None


class ThreeLineBreak:
    kind = "bar"

    def __init__(self, n):
        self.lines, self.dir = deque(maxlen=n), 0

    def update(self, b):
        c = b.close
        if not self.lines:
            self.lines.append(c)
            return None
        new = 0
        if self.dir < 0:
            if c < self.lines[-1]:
                new = -1
            elif c > max(self.lines):
                new = 1
        else:
            if c > self.lines[-1]:
                new = 1
            elif c < min(self.lines):
                new = -1
        if new:
            self.dir = new
            self.lines.append(c)
        return float(self.dir) if self.dir else None


class PivotReversal:
    kind = "bar"

    def __init__(self, left, right):
        self.left, self.win = left, deque(maxlen=left + right + 1)
        self.ph = self.pl = self.pc = None

    def update(self, b):
        self.win.append(b)
        pc, self.pc = self.pc, b.close
        if len(self.win) < self.win.maxlen:
            return None
        mid = self.win[self.left]
        others = [x for i, x in enumerate(self.win) if i != self.left]
        if all(mid.high > x.high for x in others):
            self.ph = mid.high
        if all(mid.low < x.low for x in others):
            self.pl = mid.low
        v = 0.0
        if self.ph is not None and b.close > self.ph and pc <= self.ph:
            v = 1.0
        if self.pl is not None and b.close < self.pl and pc >= self.pl:
            v = -1.0
        return v


class Alligator:
    kind = "bar"

    def __init__(self, jaw, teeth, lips, gator=False):
        self.jaw, self.teeth, self.lips, self.gator = Smoothed(jaw), Smoothed(teeth), Smoothed(lips), gator

    def update(self, b):
        m = midpoint(b.high, b.low)
        lips, teeth, jaw = self.lips.update(m), self.teeth.update(m), self.jaw.update(m)
        if lips is None or teeth is None or jaw is None:
            return None
        if self.gator:
            return [("upper", abs(jaw - teeth)), ("lower", -abs(teeth - lips))]
        return [("jaw", jaw), ("teeth", teeth), ("lips", lips)]


class ChoppinessIndex:
    kind = "bar"

    def __init__(self, n):
        self.n, self.win, self.trs, self.sum, self.pc = n, deque(maxlen=n), deque(), 0.0, None
        self.log_n = math.log10(n)

    def update(self, b):
        tr = true_range(b, self.pc)
        self.pc = b.close
        if len(self.trs) == self.n:
            self.sum = (self.sum - self.trs.popleft()) + tr
        else:
            self.sum = self.sum + tr
        self.trs.append(tr)
        self.win.append(b)
        if len(self.trs) < self.n:
            return None
        rng = max(x.high for x in self.win) - min(x.low for x in self.win)
        if rng == 0:
            return 100.0
        return 100 * math.log10(self.sum / rng) / self.log_n


class VerticalHorizontalFilter:
    kind = "close"

    def __init__(self, n):
        self.n, self.closes, self.changes, self.sum, self.prev = n, deque(maxlen=n), deque(), 0.0, None

    def update(self, c):
        self.closes.append(c)
        prev, self.prev = self.prev, c
        if prev is None:
            return None
        d = abs(c - prev)
        if len(self.changes) == self.n:
            self.sum = (self.sum - self.changes.popleft()) + d
        else:
            self.sum = self.sum + d
        self.changes.append(d)
        if len(self.changes) < self.n:
            return None
        return 0.0 if self.sum == 0 else (max(self.closes) - min(self.closes)) / self.sum


def centred(window):
    n = len(window)
    mean = plain_sum(window) / n
    sy = syy = sxy = 0.0
    for i, v in enumerate(window):
        y = v - mean
        sy, syy, sxy = sy + y, syy + y * y, sxy + i * y
    return sy, syy, sxy


class CentredWindow:
    """The last n closes centred on their mean, against x = 0 (oldest) ... n - 1, with the position
    sums Sx and Sxx; `value` turns the three centred sums into the member's value."""

    kind = "close"

    def __init__(self, n):
        self.n, self.win = n, deque(maxlen=n)
        self.sx = n * (n - 1) / 2
        self.sxx = (2 * n - 1) * n * (n - 1) / 6

    def update(self, c):
        self.win.append(c)
        if len(self.win) < self.n:
            return None
        return self.value(float(self.n), *centred(self.win))


class TrendStrengthIndex(CentredWindow):
    def value(self, n, sy, syy, sxy):
        t = fma(n, syy, -(sy * sy))
        if t <= 0:
            return 0.0
        u = fma(n, self.sxx, -(self.sx * self.sx))
        v = fma(n, sxy, -(sy * self.sx))
        r = v * v / (t * u)
        return -r if v < 0 else r


class CorrelationTrendIndicator(CentredWindow):
    def value(self, n, sy, syy, sxy):
        o = (n * syy - sy * sy) * (n * self.sxx - self.sx * self.sx)
        if o == 0:
            return 0.0
        return min(max((n * sxy - self.sx * sy) / math.sqrt(o), -1.0), 1.0)


class PolarizedFractalEfficiency:
    kind = "close"

    def __init__(self, n, smoothing):
        self.n, self.closes, self.steps, self.sum = n, deque(maxlen=n + 1), deque(), 0.0
        self.ema = Ema(smoothing)

    def update(self, c):
        if self.closes:
            d = c - self.closes[-1]
            s = math.sqrt(fma(d, d, 1.0))
            if len(self.steps) == self.n:
                self.sum = (self.sum - self.steps.popleft()) + s
            else:
                self.sum = self.sum + s
            self.steps.append(s)
        self.closes.append(c)
        if len(self.closes) <= self.n:
            return None
        D = c - self.closes[0]
        sign = 100.0 if D > 0 else (-100.0 if D < 0 else 0.0)
        raw = math.sqrt(fma(D, D, float(self.n) * float(self.n))) * sign / self.sum
        if not math.isfinite(raw):
            return None
        return self.ema.update(raw)


class Rwi:
    kind = "bar"

    def __init__(self, n):
        self.n, self.bars, self.trs, self.pc = n, deque(maxlen=n), deque(maxlen=n - 1), None

    def update(self, b):
        if self.pc is not None:
            self.trs.append(true_range(b, self.pc))
        self.pc = b.close
        self.bars.append(b)
        if len(self.bars) < self.n:
            return None
        trs = list(self.trs)
        hi = lo = 0.0
        for x in range(2, self.n + 1):
            atr = plain_sum(trs[len(trs) - (x - 1):]) / (x - 1)
            d = math.sqrt(x) * atr
            if d != 0:
                ref = self.bars[self.n - x]
                hi = fmax(hi, (b.high - ref.low) / d)
                lo = fmax(lo, (ref.high - b.low) / d)
        return [("high", hi), ("low", lo)]


class TrendLabel:
    kind = "close"

    def __init__(self, n):
        self.n, self.win = n, deque(maxlen=n)

    def update(self, c):
        self.win.append(c)
        if len(self.win) < self.n:
            return None
        mean = plain_sum(self.win) / self.n
        s = 0.0
        for i, x in enumerate(self.win):
            s = s + (i - (self.n - 1) / 2) * (x - mean)
        return 1.0 if s > 0 else (-1.0 if s < 0 else 0.0)


class TtmTrend:
    kind = "bar"

    def __init__(self, n):
        self.sma = Sma(n)

    def update(self, b):
        s = self.sma.update(midpoint(b.high, b.low))
        return None if s is None else (1.0 if b.close > s else -1.0)


class RegimeLabel:
    kind = "pos"

    def __init__(self, vol, lookback):
        self.rm, self.hist, self.prev = RollingMoments(vol), deque(maxlen=lookback), None

    def update(self, c):
        prev, self.prev = self.prev, c
        if prev is None:
            return None
        self.rm.update(math.log(c / prev))
        if not self.rm.full():
            return None
        dev = math.sqrt(self.rm.sample_variance())
        self.hist.append(dev)
        if len(self.hist) < self.hist.maxlen:
            return None
        if dev < quantile(self.hist, 0.25):
            return -1.0
        if dev > quantile(self.hist, 0.75):
            return 1.0
        return 0.0


# --------------------------------------------------------------------------------------------------
# Members, parameters, output fields and warm-ups

STOP = ["value", "direction"]
SAREXT_SHORT = [-120, 0.01, 0.02, 0.02, 0.2, 0.03, 0.01, 0.1]

CASES = [
    # name, params, model, fields, warm-up
    ("Dx", [14], lambda: DmValue(14, lambda s: dx_of(*di_pair(s))), [], 15),
    ("Dx", [1], lambda: DmValue(1, lambda s: dx_of(*di_pair(s))), [], 2),
    ("PlusDi", [14], lambda: DmValue(14, lambda s: di_pair(s)[0]), [], 15),
    ("MinusDi", [5], lambda: DmValue(5, lambda s: di_pair(s)[1]), [], 6),
    ("PlusDm", [14], lambda: DmValue(14, lambda s: s[1]), [], 15),
    ("MinusDm", [3], lambda: DmValue(3, lambda s: s[2]), [], 4),
    ("Adx", [14], lambda: Adx(14), ["plus_di", "minus_di", "adx"], 28),
    ("Adx", [2], lambda: Adx(2), ["plus_di", "minus_di", "adx"], 4),
    ("Adxr", [14], lambda: Adxr(14), [], 41),
    ("Adxr", [3], lambda: Adxr(3), [], 8),
    ("Aroon", [14], lambda: Aroon(14), ["up", "down"], 15),
    ("Aroon", [1], lambda: Aroon(1), ["up", "down"], 2),
    ("AroonOscillator", [25], lambda: Aroon(25, oscillator=True), [], 26),
    ("Vortex", [14], lambda: Vortex(14), ["plus", "minus"], 15),
    ("Psar", [0.02, 0.02, 0.2], lambda: Psar(0.02, 0.02, 0.2), [], 2),
    ("Psar", [0.1, 0.05, 0.3], lambda: Psar(0.1, 0.05, 0.3), [], 2),
    ("SarExt", [0, 0, 0.02, 0.02, 0.2, 0.02, 0.02, 0.2], lambda: SarExt(0, 0, 0.02, 0.02, 0.2, 0.02, 0.02, 0.2),
     [], 2),
    ("SarExt", SAREXT_SHORT, lambda: SarExt(*SAREXT_SHORT), [], 2),
    ("SarExt", [95, 0.005, 0.01, 0.01, 0.1, 0.05, 0.05, 0.5], lambda: SarExt(95, 0.005, 0.01, 0.01, 0.1, 0.05, 0.05,
                                                                          0.5), [], 2),
    ("SuperTrend", [10, 3], lambda: SuperTrend(10, 3.0), STOP, 10),
    ("SuperTrend", [3, 0.5], lambda: SuperTrend(3, 0.5), STOP, 3),
    ("AtrTrailingStop", [14, 3], lambda: AtrTrailingStop(14, 3.0), [], 14),
    ("AtrTrailingStop", [5, 0.7], lambda: AtrTrailingStop(5, 0.7), [], 5),
    ("ChandelierExit", [22, 3], lambda: ChandelierExit(22, 3.0), ["long_stop", "short_stop"], 22),
    ("ChandeKrollStop", [10, 1, 9], lambda: ChandeKrollStop(10, 1.0, 9), ["stop_long", "stop_short"], 18),
    ("ChandeKrollStop", [4, 1.5, 1], lambda: ChandeKrollStop(4, 1.5, 1), ["stop_long", "stop_short"], 4),
    ("YoyoExit", [14, 2], lambda: YoyoExit(14, 2.0), [], 14),
    ("YoyoExit", [4, 0.5], lambda: YoyoExit(4, 0.5), [], 4),
    ("VoltyStop", [14, 2], lambda: VoltyStop(14, 2.0), [], 14),
    ("VoltyStop", [4, 0.5], lambda: VoltyStop(4, 0.5), [], 4),
    ("AtrRatchet", [14, 2, 0.05], lambda: AtrRatchet(14, 2.0, 0.05), STOP, 14),
    ("AtrRatchet", [5, 1, 0.3], lambda: AtrRatchet(5, 1.0, 0.3), STOP, 5),
    ("KaseDevStop", [10, 2], lambda: KaseDevStop(10, 2.0), STOP, 11),
    ("KaseDevStop", [3, 0.5], lambda: KaseDevStop(3, 0.5), STOP, 4),
    ("ElderSafeZone", [10, 2], lambda: ElderSafeZone(10, 2.0), STOP, 11),
    ("ElderSafeZone", [3, 1], lambda: ElderSafeZone(3, 1.0), STOP, 4),
    ("ModifiedMaStop", [14], lambda: ModifiedMaStop(14), STOP, 14),
    ("ModifiedMaStop", [3], lambda: ModifiedMaStop(3), STOP, 3),
    ("HiLoActivator", [3], lambda: HiLoActivator(3), [], 4),
    ("HiLoActivator", [10], lambda: HiLoActivator(10), [], 11),
    ("Nrtr", [2], lambda: Nrtr(2.0), STOP, 1),
    ("Nrtr", [0.5], lambda: Nrtr(0.5), STOP, 1),
    ("DonchianStop", [20], lambda: DonchianStop(20), ["stop_long", "stop_short"], 20),
    ("PercentageTrailingStop", [5], lambda: PercentageTrailingStop(5.0), [], 1),
    ("PercentageTrailingStop", [1.5], lambda: PercentageTrailingStop(1.5), [], 1),
    ("StepTrailingStop", [1], lambda: StepTrailingStop(1.0), [], 1),
    ("StepTrailingStop", [0.75], lambda: StepTrailingStop(0.75), [], 1),
    ("RenkoTrailingStop", [2], lambda: RenkoTrailingStop(2.0), [], 1),
    ("RenkoTrailingStop", [0.6], lambda: RenkoTrailingStop(0.6), [], 1),
    ("TimeBasedStop", [20], lambda: TimeBasedStop(20), [], 1),
    ("ZigZag", [0.02], lambda: ZigZag(0.02), ["swing", "direction"], 2),
    ("ZigZag", [0.05], lambda: ZigZag(0.05), ["swing", "direction"], 2),
    ("ThreeLineBreak", [3], lambda: ThreeLineBreak(3), [], 2),
    ("ThreeLineBreak", [1], lambda: ThreeLineBreak(1), [], 2),
    ("PivotReversal", [4, 2], lambda: PivotReversal(4, 2), [], 7),
    ("PivotReversal", [1, 1], lambda: PivotReversal(1, 1), [], 3),
    ("Alligator", [13, 8, 5], lambda: Alligator(13, 8, 5), ["jaw", "teeth", "lips"], 13),
    ("Alligator", [3, 7, 2], lambda: Alligator(3, 7, 2), ["jaw", "teeth", "lips"], 7),
    ("GatorOscillator", [13, 8, 5], lambda: Alligator(13, 8, 5, gator=True), ["upper", "lower"], 13),
    ("ChoppinessIndex", [14], lambda: ChoppinessIndex(14), [], 14),
    ("ChoppinessIndex", [3], lambda: ChoppinessIndex(3), [], 3),
    ("VerticalHorizontalFilter", [28], lambda: VerticalHorizontalFilter(28), [], 29),
    ("VerticalHorizontalFilter", [2], lambda: VerticalHorizontalFilter(2), [], 3),
    ("TrendStrengthIndex", [14], lambda: TrendStrengthIndex(14), [], 14),
    ("TrendStrengthIndex", [2], lambda: TrendStrengthIndex(2), [], 2),
    ("CorrelationTrendIndicator", [20], lambda: CorrelationTrendIndicator(20), [], 20),
    ("CorrelationTrendIndicator", [3], lambda: CorrelationTrendIndicator(3), [], 3),
    ("PolarizedFractalEfficiency", [10, 5], lambda: PolarizedFractalEfficiency(10, 5), [], 15),
    ("PolarizedFractalEfficiency", [1, 1], lambda: PolarizedFractalEfficiency(1, 1), [], 2),
    ("Rwi", [14], lambda: Rwi(14), ["high", "low"], 14),
    ("Rwi", [2], lambda: Rwi(2), ["high", "low"], 2),
    ("TrendLabel", [20], lambda: TrendLabel(20), [], 20),
    ("TrendLabel", [5], lambda: TrendLabel(5), [], 5),
    ("TtmTrend", [6], lambda: TtmTrend(6), [], 6),
    ("RegimeLabel", [20, 50], lambda: RegimeLabel(20, 50), [], 70),
    ("RegimeLabel", [3, 4], lambda: RegimeLabel(3, 4), [], 7),
]


def case_id(case):
    return f"{case[0]}({','.join(str(p) for p in case[1])})"


FINE = scaled(WALK, 1e5)
DATASETS = {"walk": WALK, "fine": FINE}


@pytest.mark.parametrize("dataset", DATASETS)
@pytest.mark.parametrize("case", CASES, ids=case_id)
def test_member_matches_the_model(case, dataset):
    name, params, model, fields, warmup = case
    if name == "SarExt" and params[0] != 0 and dataset == "fine":
        # The start is a price: put it at the walk's level.
        params = [params[0] * 1e5] + params[1:]
        model = (lambda p: lambda: SarExt(*p))(params)
    expect_member_matches(name, params, model, fields, warmup, DATASETS[dataset])


def test_the_environment_shows_the_supertrend_cleaned():
    expect_environment_matches("SuperTrend", [10, 3], [candle(b) for b in WALK], 10, STOP)


def test_the_walk_reaches_the_paths_that_matter():
    """The walk is only a good check if it takes the interesting branches: reversals of the stops,
    confirmed swings both ways, pivot crossings, all three regime labels and a zero-range window."""
    valid = [b for b in WALK if bar_valid(b)]
    psar, zz, piv, regime = Psar(0.02, 0.02, 0.2), ZigZag(0.02), PivotReversal(4, 2), RegimeLabel(3, 4)
    sides, swings, crossings, labels, chop = set(), set(), set(), set(), set()
    ci = ChoppinessIndex(3)
    for b in valid:
        v = psar.update(b)
        if v is not None:
            sides.add(psar.long)
        z = zz.update(b)
        if z:
            swings.add(z[1][1])
        p = piv.update(b)
        if p is not None:
            crossings.add(p)
        r = regime.update(b.close)
        if r is not None:
            labels.add(r)
        c = ci.update(b)
        if c is not None:
            chop.add(c == 100.0)
    assert sides == {True, False}
    assert swings == {1.0, -1.0}
    assert crossings == {-1.0, 0.0, 1.0}
    assert labels == {-1.0, 0.0, 1.0}
    assert chop == {True, False}


# --------------------------------------------------------------------------------------------------
# ta-lib, where its definition is the member's

try:
    import numpy as np
    import talib
except ImportError:  # depends on the machine
    talib = None

TALIB_CASES = [
    # name, params, field, ta-lib call on (high, low, close) arrays, decimals
    ("PlusDm", [14], None, lambda h, l, c: talib.PLUS_DM(h, l, 14)),
    ("MinusDm", [14], None, lambda h, l, c: talib.MINUS_DM(h, l, 14)),
    ("PlusDi", [14], None, lambda h, l, c: talib.PLUS_DI(h, l, c, 14)),
    ("MinusDi", [14], None, lambda h, l, c: talib.MINUS_DI(h, l, c, 14)),
    ("Dx", [14], None, lambda h, l, c: talib.DX(h, l, c, 14)),
    ("Adx", [14], "adx", lambda h, l, c: talib.ADX(h, l, c, 14)),
    ("Aroon", [14], "up", lambda h, l, c: talib.AROON(h, l, 14)[1]),
    ("Aroon", [14], "down", lambda h, l, c: talib.AROON(h, l, 14)[0]),
    ("AroonOscillator", [14], None, lambda h, l, c: talib.AROONOSC(h, l, 14)),
]


@pytest.mark.skipif(talib is None, reason="ta-lib is not installed")
@pytest.mark.parametrize("case", TALIB_CASES, ids=lambda c: f"{c[0]}.{c[2]}")
def test_member_agrees_with_talib(case):
    """On valid bars only (ta-lib has no rejected bars), after both have warmed up. ta-lib's Aroon
    breaks ties to the newest bar too; its DM sums start at the n-1 th bar and its ADX seed differs,
    so only the values well after the warm-up are compared, where the seeding has faded."""
    name, params, field, theirs = case
    bars = [b for b in WALK if bar_valid(b)]
    h = np.array([b.high for b in bars])
    lo = np.array([b.low for b in bars])
    c = np.array([b.close for b in bars])
    ref = theirs(h, lo, c)
    ours = ta.compute(key(name, params, field), bar_data(bars))
    for t in range(300, len(bars)):
        assert abs(ours[t] - ref[t]) <= 1e-6 * max(1.0, abs(ref[t])), (t, ours[t], ref[t])
