"""Market profile and trading days against an independent Python model of each member.

Every member is modelled here from its definition alone: the price-bin histograms (volume spread
evenly over the bins a bar spans, time-at-price counts) with their point of control and value area,
the opening ranges counted in bars, and the trading-day members, whose local dates come from Python's
own `datetime` and `calendar` rather than from day arithmetic of ours. Each member runs through
``ta.compute`` on a walk with real millisecond timestamps, 47 minutes apart, from Friday 2023-12-29
over the year end, the month ends of January and of the leap February, with every weekend skipped
(a two-day gap), a run of identical bars without range, bars without volume, a day that ends on a
close of 0 followed by a day that opens at 0, and bars that fail validation, near 100 and near 1e7;
every output must equal the model's raw value at every bar.

Readings taken where the text leaves a choice: the total volume T that the value area aims at is the
window's volume summed oldest first; a window without range counts every bar's time in bin 0 of the
time-at-price profile (only the bounds and the single-print count read that profile, and both are
fixed for such a window).
"""

import calendar
import datetime
import math
import random

import pytest

from reference_harness import Bar, candle, expect_environment_matches, expect_member_matches
from test_volatility_reference import midpoint, plain_sum

INF = math.inf

# --------------------------------------------------------------------------------------------------
# Histograms


class Profile:
    """The volume (or time-at-price) profile of a list of bars over `bins` equal bins."""

    def __init__(self, bars, bins, tpo=False):
        self.lo = min(b.low for b in bars)
        self.hi = max(b.high for b in bars)
        self.bins = bins
        self.width = (self.hi - self.lo) / bins
        self.total = plain_sum([b.volume for b in bars])
        h = [0.0] * bins
        if self.hi - self.lo <= 0:
            h[0] = float(len(bars)) if tpo else self.total
        else:
            for b in bars:
                first, last = self.bin_of(b.low), self.bin_of(b.high)
                if tpo:
                    for k in range(first, last + 1):
                        h[k] += 1.0
                elif b.volume != 0:
                    if b.high <= b.low:
                        h[first] += b.volume
                    else:
                        share = b.volume / (last - first + 1)
                        for k in range(first, last + 1):
                            h[k] += share
        self.h = h

    def ranged(self):
        return self.hi - self.lo > 0

    def bin_of(self, x):
        return min(max(math.floor((x - self.lo) / self.width), 0), self.bins - 1)

    def centre(self, k):
        return self.lo + (k + 0.5) * self.width

    def lower(self, k):
        return self.lo + k * self.width

    def upper(self, k):
        return self.lo + (k + 1) * self.width

    def poc(self):
        best = 0
        for k in range(1, self.bins):
            if self.h[k] > self.h[best]:
                best = k
        return best


class Rolling:
    """A member rebuilt from the last `n` accepted bars, answering once the window is full."""

    kind = "bar"

    def __init__(self, n):
        self.n, self.bars = n, []

    def update(self, b):
        self.bars.append(b)
        if len(self.bars) > self.n:
            self.bars.pop(0)
        if len(self.bars) < self.n:
            return None
        return self.value(self.bars)


def named(fields, values):
    return list(zip(fields, values))


class ValueArea(Rolling):
    """Expansion from the POC while the volume taken is below T * pct; a missing side is minus
    infinity, ties go up. `edges`: vah and val at the outer bin edges, else at bin centres."""

    def __init__(self, n, bins, pct, edges=True):
        super().__init__(n)
        self.bins, self.pct, self.edges = bins, pct, edges

    def value(self, bars):
        p = Profile(bars, self.bins)
        if not p.ranged():
            return named(["poc", "vah", "val"], [p.lo, p.lo, p.lo])
        k = p.poc()
        a = b = k
        v = p.h[k]
        target = p.total * self.pct
        while v < target:
            up = p.h[b + 1] if b + 1 < self.bins else -INF
            down = p.h[a - 1] if a > 0 else -INF
            if up == -INF and down == -INF:
                break
            if up >= down:
                b += 1
                v += p.h[b]
            else:
                a -= 1
                v += p.h[a]
        if self.edges:
            return named(["poc", "vah", "val"], [p.centre(k), p.upper(b), p.lower(a)])
        return named(["poc", "vah", "val"], [p.centre(k), p.centre(b), p.centre(a)])


def CompositeProfile(n, bins, pct):
    return ValueArea(n, bins, pct, edges=False)


class Bounds(Rolling):
    def __init__(self, n, bins, tpo):
        super().__init__(n)
        self.bins, self.tpo = bins, tpo

    def value(self, bars):
        p = Profile(bars, self.bins, self.tpo)
        return named(["price_low", "price_high"], [p.lo, p.hi])


class HighLowVolumeNodes(Rolling):
    def __init__(self, n, bins):
        super().__init__(n)
        self.bins = bins

    def value(self, bars):
        p = Profile(bars, self.bins)
        hvn = p.poc()
        positive = [k for k in range(self.bins) if p.h[k] > 0]
        lvn = min(positive, key=lambda k: (p.h[k], k)) if positive else hvn
        return named(["hvn", "lvn"], [p.centre(hvn), p.centre(lvn)])


class ProfileShape(Rolling):
    def __init__(self, n, bins):
        super().__init__(n)
        self.bins = bins

    def value(self, bars):
        p = Profile(bars, self.bins).poc()
        third = self.bins // 3
        if p >= self.bins - third:
            return 1.0
        return -1.0 if p < third else 0.0


class SinglePrints(Rolling):
    def __init__(self, n, bins):
        super().__init__(n)
        self.bins = bins

    def value(self, bars):
        p = Profile(bars, self.bins, tpo=True)
        if not p.ranged():
            return 0.0
        return float(sum(1 for c in p.h if c == 1.0))


class NakedPoc:
    kind = "bar"

    def __init__(self, n, bins):
        self.n, self.bins = n, bins
        self.untested, self.block, self.ready = [], [], False

    def update(self, b):
        self.untested = [p for p in self.untested if not (b.low <= p <= b.high)]
        self.block.append(b)
        if len(self.block) == self.n:
            p = Profile(self.block, self.bins)
            self.untested.append(p.centre(p.poc()) if p.ranged() else p.lo)
            self.block, self.ready = [], True
        if not self.ready:
            return None
        if not self.untested:
            return b.close
        best = self.untested[0]
        for p in self.untested:
            if abs(p - b.close) < abs(best - b.close):
                best = p
        return best


# --------------------------------------------------------------------------------------------------
# Opening ranges counted in bars


class InitialBalance:
    kind = "bar"

    def __init__(self, n, breakout=False):
        self.n, self.breakout, self.seen, self.hi, self.lo = n, breakout, 0, None, None

    def update(self, b):
        if self.seen < self.n:
            self.hi = b.high if self.hi is None else max(self.hi, b.high)
            self.lo = b.low if self.lo is None else min(self.lo, b.low)
            self.seen += 1
        if self.breakout:
            return named(["high", "low", "breakout_distance"],
                         [self.hi, self.lo, b.close - midpoint(self.hi, self.lo)])
        return named(["high", "low"], [self.hi, self.lo])


def OpeningRange(n):
    return InitialBalance(n, breakout=True)


# --------------------------------------------------------------------------------------------------
# Trading days

EPOCH = datetime.date(1970, 1, 1)


def local_date(ts, offset):
    """The local date of a millisecond timestamp, and the local hour."""
    local = datetime.datetime(1970, 1, 1) + datetime.timedelta(seconds=ts // 1000 + 60 * offset)
    return local.date(), local.hour


def ret(price, reference):
    return 0.0 if reference == 0 else price / reference - 1


class Daily:
    """Tells each member whether an accepted bar starts a trading day (a new local date)."""

    kind = "bar"

    def __init__(self, offset):
        self.offset, self.date = offset, None

    def update(self, b):
        date, hour = local_date(b.ts, self.offset)
        first = self.date is None
        new_day = first or date != self.date
        previous = self.date
        self.date = date
        return self.step(b, new_day, first, previous, hour)


class SessionVwap(Daily):
    def step(self, b, new_day, first, previous, hour):
        if new_day:
            self.pv = self.v = 0.0
        tp = (b.high + b.low + b.close) / 3
        self.pv += tp * b.volume
        self.v += b.volume
        return tp if self.v == 0 else self.pv / self.v


class SessionHighLow(Daily):
    def step(self, b, new_day, first, previous, hour):
        if new_day:
            self.hi, self.lo = b.high, b.low
        else:
            self.hi, self.lo = max(self.hi, b.high), min(self.lo, b.low)
        return named(["high", "low"], [self.hi, self.lo])


class SessionRange(Daily):
    def step(self, b, new_day, first, previous, hour):
        if new_day:
            self.parts = [[-INF, INF] for _ in range(3)]
        part = self.parts[0 if hour <= 7 else 1 if hour <= 15 else 2]
        part[0], part[1] = max(part[0], b.high), min(part[1], b.low)
        return named(["asia", "eu", "us"], [hi - lo if hi != -INF else 0.0 for hi, lo in self.parts])


class OvernightGap(Daily):
    gap = None

    def step(self, b, new_day, first, previous, hour):
        if new_day and not first:
            self.gap = ret(b.open, self.close)
        self.close = b.close
        return self.gap


class OvernightIntradayReturn(Daily):
    overnight = None

    def step(self, b, new_day, first, previous, hour):
        if new_day:
            if not first:
                self.overnight = ret(b.open, self.close)
            self.open = b.open
        self.close = b.close
        if self.overnight is None:
            return None
        return named(["overnight", "intraday"], [self.overnight, ret(b.close, self.open)])


class TurnOfMonth(Daily):
    def __init__(self, first_days, last_days, offset):
        super().__init__(offset)
        self.first_days, self.last_days = first_days, last_days
        self.day_close = self.reference = None
        self.total, self.count = 0.0, 0

    def step(self, b, new_day, first, previous, hour):
        if new_day and not first:
            if self.reference is not None:
                d = previous.day
                n = calendar.monthrange(previous.year, previous.month)[1]
                if d <= self.first_days or d > max(n - self.last_days, 0):
                    self.total += ret(self.day_close, self.reference)
                    self.count += 1
            self.reference = self.day_close
        self.day_close = b.close
        return self.total / self.count if self.count else None


# --------------------------------------------------------------------------------------------------
# The walk

START_MS = 1_703_876_400_000  # Friday 2023-12-29 19:00 UTC
STEP_MS = 47 * 60_000


def make_walk(n=1900, seed=7):
    rng = random.Random(seed)
    bars, price, ts = [], 100.0, START_MS
    zero_close_at = None
    for i in range(n):
        ts += STEP_MS
        when = datetime.datetime(1970, 1, 1) + datetime.timedelta(milliseconds=ts)
        if when.weekday() >= 5:  # skip the weekend: on to Monday 00:13
            monday = when.date() + datetime.timedelta(days=7 - when.weekday())
            ts = (monday - EPOCH).days * 86_400_000 + 13 * 60_000
            when = datetime.datetime(1970, 1, 1) + datetime.timedelta(milliseconds=ts)
        nxt = datetime.datetime(1970, 1, 1) + datetime.timedelta(milliseconds=ts + STEP_MS)
        if 400 <= i < 425:  # identical bars without range, some without volume
            bars.append(Bar(ts, price, price, price, price, 0.0 if i % 3 else 7.0))
            continue
        o = price
        if i > 1000 and zero_close_at is None and nxt.date() != when.date():
            # The day's last bar closes at 0, and the next day opens at 0 and climbs back.
            zero_close_at = i
            bars.append(Bar(ts, o, o, 0.0, 0.0, 12.0))
            continue
        if zero_close_at is not None and i == zero_close_at + 1:
            bars.append(Bar(ts, 0.0, o, 0.0, o, 12.0))
            continue
        price = round(price * math.exp(rng.gauss(0, 0.006)), 2)
        h = round(max(o, price) * (1 + abs(rng.gauss(0, 0.002))), 2)
        lo = round(min(o, price) * (1 - abs(rng.gauss(0, 0.002))), 2)
        v = 0.0 if i % 23 == 4 else round(rng.uniform(1, 500), 2)
        if i % 53 == 17:  # rejected by bar validation (high below low)
            bars.append(Bar(ts, o, lo - 1, h + 1, price, v))
        else:
            bars.append(Bar(ts, o, h, lo, price, v))
    return bars


def scaled(bars, factor):
    return [Bar(b.ts, *(round(v * factor, 2) for v in (b.open, b.high, b.low, b.close)), b.volume) for b in bars]


WALK = make_walk()
DATASETS = {"near 100": WALK, "near 1e7": scaled(WALK, 1e5)}


def test_the_walk_crosses_what_the_calendar_members_read():
    dates = [local_date(b.ts, 0)[0] for b in WALK]
    assert dates[0] == datetime.date(2023, 12, 29) and dates[-1] >= datetime.date(2024, 3, 2)
    for d in (datetime.date(2024, 1, 1), datetime.date(2024, 2, 29), datetime.date(2024, 3, 1)):
        assert d in dates
    assert datetime.date(2023, 12, 30) not in dates  # a weekend gap
    assert {local_date(b.ts, 0)[1] for b in WALK} == set(range(24))
    zero = [i for i, b in enumerate(WALK) if b.close == 0.0]
    assert len(zero) == 1 and dates[zero[0] + 1] != dates[zero[0]] and WALK[zero[0] + 1].open == 0.0


# --------------------------------------------------------------------------------------------------
# Members, parameters, output fields and warm-ups

VA = ["poc", "vah", "val"]
BOUNDS = ["price_low", "price_high"]

CASES = [
    # name, params, model, fields, warm-up
    ("ValueArea", [20, 24, 0.7], lambda: ValueArea(20, 24, 0.7), VA, 20),
    ("ValueArea", [5, 4, 1], lambda: ValueArea(5, 4, 1.0), VA, 5),
    ("ValueArea", [30, 7, 0.35], lambda: ValueArea(30, 7, 0.35), VA, 30),
    ("ValueArea", [1, 3, 0.5], lambda: ValueArea(1, 3, 0.5), VA, 1),
    ("CompositeProfile", [20, 24, 0.7], lambda: CompositeProfile(20, 24, 0.7), VA, 20),
    ("CompositeProfile", [5, 4, 1], lambda: CompositeProfile(5, 4, 1.0), VA, 5),
    ("VolumeProfile", [20, 24], lambda: Bounds(20, 24, False), BOUNDS, 20),
    ("TpoProfile", [7, 5], lambda: Bounds(7, 5, True), BOUNDS, 7),
    ("HighLowVolumeNodes", [20, 24], lambda: HighLowVolumeNodes(20, 24), ["hvn", "lvn"], 20),
    ("HighLowVolumeNodes", [6, 50], lambda: HighLowVolumeNodes(6, 50), ["hvn", "lvn"], 6),
    ("ProfileShape", [20, 24], lambda: ProfileShape(20, 24), [], 20),
    ("ProfileShape", [8, 3], lambda: ProfileShape(8, 3), [], 8),
    ("SinglePrints", [20, 24], lambda: SinglePrints(20, 24), [], 20),
    ("SinglePrints", [3, 10], lambda: SinglePrints(3, 10), [], 3),
    ("NakedPoc", [20, 24], lambda: NakedPoc(20, 24), [], 20),
    ("NakedPoc", [4, 3], lambda: NakedPoc(4, 3), [], 4),
    ("InitialBalance", [30], lambda: InitialBalance(30), ["high", "low"], 1),
    ("OpeningRange", [12], lambda: OpeningRange(12), ["high", "low", "breakout_distance"], 1),
    ("SessionVwap", [0], lambda: SessionVwap(0), [], 1),
    ("SessionVwap", [-300], lambda: SessionVwap(-300), [], 1),
    ("SessionHighLow", [0], lambda: SessionHighLow(0), ["high", "low"], 1),
    ("SessionHighLow", [570], lambda: SessionHighLow(570), ["high", "low"], 1),
    ("SessionRange", [0], lambda: SessionRange(0), ["asia", "eu", "us"], 1),
    ("SessionRange", [-330], lambda: SessionRange(-330), ["asia", "eu", "us"], 1),
    ("OvernightGap", [0], lambda: OvernightGap(0), [], 2),
    ("OvernightGap", [4320], lambda: OvernightGap(4320), [], 2),
    ("OvernightIntradayReturn", [0], lambda: OvernightIntradayReturn(0),
     ["overnight", "intraday"], 2),
    ("OvernightIntradayReturn", [-60], lambda: OvernightIntradayReturn(-60),
     ["overnight", "intraday"], 2),
    ("TurnOfMonth", [3, 2, 0], lambda: TurnOfMonth(3, 2, 0), [], 2),
    ("TurnOfMonth", [1, 1, -300], lambda: TurnOfMonth(1, 1, -300), [], 2),
    ("TurnOfMonth", [0, 40, 60], lambda: TurnOfMonth(0, 40, 60), [], 2),
    ("TurnOfMonth", [5, 0, 330], lambda: TurnOfMonth(5, 0, 330), [], 2),
]


def case_id(case):
    return f"{case[0]}({','.join(str(p) for p in case[1])})"


@pytest.mark.parametrize("dataset", DATASETS)
@pytest.mark.parametrize("case", CASES, ids=case_id)
def test_member_matches_the_model(case, dataset):
    name, params, model, fields, warmup = case
    expect_member_matches(name, params, model, fields, warmup, DATASETS[dataset])


def test_the_environment_shows_the_value_area_cleaned():
    expect_environment_matches("ValueArea", [20, 24, 0.7], [candle(b) for b in WALK], 20, VA)
