"""Funding and open-interest indicators against an independent Python model of each member.

Every member is modelled here from its definition alone, fed the reading the environment makes of a
bar: present when the bar has funding or open interest, the funding (0 when absent) is finite, the
close finite and above 0 and the open interest (0 when absent) finite and not below 0; funding rate and
open interest from the bar, the three prices the close, every other reading 0. The bars are an hourly
walk where funding arrives only on some bars and open interest only on others (most carry both), the
open interest starts at nothing, the funding sits at one rate for a long run, and some bars offer no
reading at all (a negative open interest, a close of zero or below). Each member and parameter set runs
through ``ta.compute`` on the walk near 100 and on the same walk with funding, open interest and prices
scaled up; every output must equal the model's raw value at every bar. The members that read
what a bar never carries (other prices, positioning, taker flow, liquidations) read 0 here by their
rules, and are checked against a second computation on full readings in the C++ tests.
"""

import math
import random
from collections import deque

import pytest

from reference_harness import columns, expect_environment_matches, expect_matches, key
from test_volatility_reference import RollingMoments, RunningSum


class Bar:
    __slots__ = ("ts", "open", "high", "low", "close", "volume", "funding", "oi")

    def __init__(self, ts, o, h, lo, c, v, funding, oi):
        self.ts, self.open, self.high, self.low, self.close, self.volume = ts, o, h, lo, c, v
        self.funding, self.oi = funding, oi


def make_bars(n=400, seed=29, price_scale=1.0, funding_scale=1.0, oi_scale=1.0):
    """Hourly walk; every bar carries funding or open interest (the feed needs one on each bar)."""
    rng = random.Random(seed)
    bars, price, rate, oi, ts = [], 100.0, 0.0001, 0.0, 1_600_000_000_000
    for i in range(n):
        ts += 3_600_000
        o = price
        price = round(price * math.exp(rng.gauss(0, 0.01)), 4)
        h = round(max(o, price) * (1 + abs(rng.gauss(0, 0.003))), 4)
        lo = round(min(o, price) * (1 - abs(rng.gauss(0, 0.003))), 4)
        close = price
        if 150 <= i < 190:  # funding held at one rate, as exchanges often do for many intervals
            rate = 0.0001
        else:
            rate = round(rate + rng.gauss(0, 0.00004), 7)
        if i >= 6:  # no open interest over the first bars, then a walk of it
            oi = round(max(oi, 1e5) * math.exp(rng.gauss(0, 0.02)), 2)
        funding, oi_value = rate * funding_scale, oi * oi_scale
        if i < 6:
            oi_value = None  # funding only
        elif i % 13 == 5 and not 150 <= i < 190:
            funding = None  # open interest only: the reading's funding is 0
        elif i % 17 == 9:
            oi_value = None  # funding only: the reading's open interest is 0
        elif i % 29 == 11:
            oi_value = -oi_value  # a negative open interest: no reading
        elif i in (77, 260):
            close = 0.0 if i == 77 else -2.0  # a close that is not positive: no reading
            lo = min(lo, close)
        bars.append(Bar(ts, o * price_scale, h * price_scale, lo * price_scale, close * price_scale,
                        round(rng.uniform(0, 1000), 2), funding, oi_value))
    return bars


def reading_of(b):
    """The environment's reading of a bar, or None when the bar offers none."""
    if b.funding is None and b.oi is None:
        return None
    funding = 0.0 if b.funding is None else b.funding
    oi = 0.0 if b.oi is None else b.oi
    if not (math.isfinite(funding) and math.isfinite(b.close) and b.close > 0 and math.isfinite(oi)
            and oi >= 0):
        return None
    return {"funding_rate": funding, "mark_price": b.close, "index_price": b.close,
            "futures_price": b.close, "open_interest": oi, "long_side": 0.0, "short_side": 0.0,
            "taker_buy_volume": 0.0, "taker_sell_volume": 0.0, "long_liquidations": 0.0,
            "short_liquidations": 0.0}


# --------------------------------------------------------------------------------------------------
# Models


class Stateless:
    def __init__(self, formula):
        self.formula = formula

    def update(self, t):
        return self.formula(t)


def basis(price, base):
    return lambda t: (t[price] - t[base]) / t[base]


def ratio_or_zero(num, den):
    return lambda t: 0.0 if t[den] == 0 else t[num] / t[den]


def ratio_over_sum(num, a, b):
    def formula(t):
        s = t[a] + t[b]
        return t[num] / s if s > 0 else 0.0
    return formula


def liquidations(t):
    lq, sh = t["long_liquidations"], t["short_liquidations"]
    net, total = lq - sh, lq + sh
    return [("long", lq), ("short", sh), ("net", net), ("total", total),
            ("imbalance", 0.0 if total == 0 else net / total)]


class OpenInterestDelta:
    def __init__(self):
        self.prev = None

    def update(self, t):
        prev, self.prev = self.prev, t["open_interest"]
        return None if prev is None else t["open_interest"] - prev


class OpenInterestMomentum:
    def __init__(self, n):
        self.win = deque(maxlen=n + 1)

    def update(self, t):
        self.win.append(t["open_interest"])
        if len(self.win) < self.win.maxlen:
            return None
        o = self.win[0]
        return (t["open_interest"] - o) * 100 / o if o > 0 else 0.0


class OIPriceDivergence:
    def __init__(self, n):
        self.win = deque(maxlen=n + 1)

    def update(self, t):
        self.win.append((t["open_interest"], t["mark_price"]))
        if len(self.win) < self.win.maxlen:
            return None
        (oi0, p0), (oi1, p1) = self.win[0], self.win[-1]
        oi_change = 0.0 if oi0 == 0 else (oi1 - oi0) / oi0
        return oi_change - (p1 - p0) / p0


class OIWeighted:
    def __init__(self):
        self.weighted, self.total = 0.0, 0.0

    def update(self, t):
        self.weighted = self.weighted + t["mark_price"] * t["open_interest"]
        self.total = self.total + t["open_interest"]
        return t["mark_price"] if self.total == 0 else self.weighted / self.total


class FundingRateMean:
    def __init__(self, n):
        self.sum = RunningSum(n)

    def update(self, t):
        self.sum.update(t["funding_rate"])
        return self.sum.sum / self.sum.n if self.sum.full() else None


class FundingRateZScore:
    """The moments about a shift that moves to the window mean every n rates; a window of one repeated
    rate reads 0 even before the next recentring has cleared the residue of the rates that left."""

    def __init__(self, n):
        self.m, self.n = RollingMoments(n), n

    def update(self, t):
        x = t["funding_rate"]
        self.m.update(x)
        if not self.m.full():
            return None
        var = self.m.variance()
        if var == 0 or all(v == x for v in self.m.win):
            return 0.0
        return (x - self.m.mean()) / math.sqrt(var)


LIQ_FIELDS = ["long", "short", "net", "total", "imbalance"]

# (name, params, model factory, output fields, warm-up)
CASES = [
    ("FundingRate", [], lambda: Stateless(lambda t: t["funding_rate"]), [], 1),
    ("FundingImpliedApr", [1095], lambda: Stateless(lambda t: t["funding_rate"] * 1095), [], 1),
    ("FundingImpliedApr", [2.5], lambda: Stateless(lambda t: t["funding_rate"] * 2.5), [], 1),
    ("FundingRateMean", [8], lambda: FundingRateMean(8), [], 8),
    ("FundingRateMean", [1], lambda: FundingRateMean(1), [], 1),
    ("FundingRateZScore", [21], lambda: FundingRateZScore(21), [], 21),
    ("FundingRateZScore", [8], lambda: FundingRateZScore(8), [], 8),
    ("FundingRateZScore", [3], lambda: FundingRateZScore(3), [], 3),
    ("FundingBasis", [], lambda: Stateless(basis("mark_price", "index_price")), [], 1),
    ("PerpetualPremiumIndex", [], lambda: Stateless(basis("mark_price", "index_price")), [], 1),
    ("TermStructureBasis", [], lambda: Stateless(basis("futures_price", "index_price")), [], 1),
    ("CalendarSpread", [], lambda: Stateless(basis("futures_price", "mark_price")), [], 1),
    ("OpenInterestDelta", [], OpenInterestDelta, [], 2),
    ("OpenInterestMomentum", [24], lambda: OpenInterestMomentum(24), [], 25),
    ("OpenInterestMomentum", [1], lambda: OpenInterestMomentum(1), [], 2),
    ("OIPriceDivergence", [24], lambda: OIPriceDivergence(24), [], 25),
    ("OIPriceDivergence", [3], lambda: OIPriceDivergence(3), [], 4),
    ("OIWeighted", [], OIWeighted, [], 1),
    ("OiToVolumeRatio", [], lambda: Stateless(ratio_over_sum("open_interest", "taker_buy_volume",
                                                              "taker_sell_volume")), [], 1),
    ("LongShortRatio", [], lambda: Stateless(ratio_or_zero("long_side", "short_side")), [], 1),
    ("EstimatedLeverageRatio", [], lambda: Stateless(ratio_over_sum("open_interest", "long_side",
                                                                     "short_side")), [], 1),
    ("TakerBuySellRatio", [], lambda: Stateless(ratio_or_zero("taker_buy_volume", "taker_sell_volume")),
     [], 1),
    ("LiquidationFeatures", [], lambda: Stateless(liquidations), LIQ_FIELDS, 1),
]


def case_id(case):
    return f"{case[0]}({','.join(str(p) for p in case[1])})"


# --------------------------------------------------------------------------------------------------
# Walks


def candles(bars):
    return [{"ts": b.ts, "open": b.open, "high": b.high, "low": b.low, "close": b.close, "volume": b.volume,
             "funding": b.funding, "oi": b.oi} for b in bars]


def model_results(member, bars):
    """The model's answer at every bar: None where the bar offers no reading (the model is not fed)."""
    return [None if (t := reading_of(b)) is None else member.update(t) for b in bars]


WALK = make_bars()
SCALED = make_bars(price_scale=1e5, funding_scale=1e10, oi_scale=100.0)
DATASETS = {"walk": WALK, "scaled": SCALED}
DATA = {name: columns(candles(bars)) for name, bars in DATASETS.items()}


def test_the_walks_cover_the_readings_a_bar_may_offer():
    for bars in DATASETS.values():
        readings = [reading_of(b) for b in bars]
        assert sum(r is None for r in readings) >= 10
        assert any(r is not None and b.funding is None for b, r in zip(bars, readings))
        assert any(r is not None and b.oi is None for b, r in zip(bars, readings))
        assert all(b.funding is not None or b.oi is not None for b in bars)


@pytest.mark.parametrize("dataset", DATASETS)
@pytest.mark.parametrize("case", CASES, ids=case_id)
def test_member_matches_the_model(case, dataset):
    name, params, model, fields, warmup = case
    expect_matches(key(name, params), DATA[dataset], model_results(model(), DATASETS[dataset]), warmup=warmup,
                   fields=fields)


def test_the_environment_shows_the_funding_z_score_cleaned():
    expect_environment_matches("FundingRateZScore", [8], candles(WALK), 8)
