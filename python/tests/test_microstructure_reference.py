"""Order-book members against an independent Python model of each.

Every member is modelled here from its definition alone, fed the book that the environment hands over:
the bar's levels, a missing size read as 0, and no book at all when the levels do not form a valid one
(a side empty, a price not above 0, a negative size, levels out of order, or the best bid not below the
best ask). The bars are a random walk that carries one to five levels a side on every bar, about one
bar in six with levels that do not form a valid book; the order-flow member sees its stored best levels
kept across those bars. The walk runs near 100 and near 1e5, and each member's value through
``ta.compute`` (fed the same levels as book columns) must equal the model's raw value at every bar.
The trade members are checked against a second computation in the C++ tests.
"""

import math
import random

import numpy as np
import pytest

from reference_harness import columns, expect_environment_matches, expect_matches, key
from test_volatility_reference import midpoint

# --------------------------------------------------------------------------------------------------
# Bars with book levels


class BookBar:
    __slots__ = ("ts", "close", "bid_px", "bid_sz", "ask_px", "ask_sz")

    def __init__(self, ts, close, bid_px, bid_sz, ask_px, ask_sz):
        self.ts, self.close = ts, close
        self.bid_px, self.bid_sz, self.ask_px, self.ask_sz = bid_px, bid_sz, ask_px, ask_sz


def side_levels(rng, mid, direction, tick):
    """One to five levels going away from the mid by one to three ticks each, sizes on a cent grid
    (now and then 0)."""
    levels, price = [], mid + direction * tick * rng.randint(1, 3) / 2
    for _ in range(rng.randint(1, 5)):
        levels.append((round(price, 6), 0.0 if rng.random() < 0.1 else round(rng.uniform(0.01, 9.0), 2)))
        price += direction * tick * rng.randint(1, 3)
    return levels


def spoil(rng, bids, asks):
    """Levels that do not form a valid book, one way or another (both sides stay non-empty, as the
    book feed requires of every bar)."""
    way = rng.randrange(6)
    bids, asks = list(bids), list(asks)
    if way == 0:  # crossed: the best bid above the best ask
        bids[0] = (asks[0][0] + 0.5, bids[0][1])
    elif way == 1:  # locked: the best bid equal to the best ask
        bids[0] = (asks[0][0], bids[0][1])
    elif way == 2:  # a price not above 0
        asks[-1] = (0.0 if rng.random() < 0.5 else -asks[-1][0], asks[-1][1])
    elif way == 3:  # a negative size
        bids[-1] = (bids[-1][0], -1.5)
    elif way == 4:  # bids out of order (a worse level repeats the best price)
        bids.append((bids[0][0], 1.0))
    else:  # asks out of order
        asks.append((asks[-1][0] - 0.25 * (asks[-1][0] - bids[0][0]), 1.0))
    return bids, asks


def make_book_bars(n=500, seed=5, level=100.0):
    rng = random.Random(seed)
    tick = level * 1e-4
    bars, price, ts = [], level, 1_700_000_000_000
    for i in range(n):
        ts += 60_000
        price = round(price * math.exp(rng.gauss(0, 0.002)), 6)
        if 300 <= i < 306:  # the same book several bars running
            last = bars[-1]
            bars.append(BookBar(ts, price, last.bid_px, last.bid_sz, last.ask_px, last.ask_sz))
            continue
        bids, asks = side_levels(rng, price, -1, tick), side_levels(rng, price, 1, tick)
        if rng.random() < 1 / 6:
            bids, asks = spoil(rng, bids, asks)
        bid_sz, ask_sz = [s for _, s in bids], [s for _, s in asks]
        if rng.random() < 0.1:  # a size list shorter than its prices: the missing sizes read as 0
            bid_sz = bid_sz[:-1]
        bars.append(BookBar(ts, price, [p for p, _ in bids], bid_sz, [p for p, _ in asks], ask_sz))
    return bars


def candles(bars):
    return [{"ts": b.ts, "open": b.close, "high": b.close, "low": b.close, "close": b.close, "volume": 1.0,
             "bid_px": b.bid_px, "bid_sz": b.bid_sz, "ask_px": b.ask_px, "ask_sz": b.ask_sz} for b in bars]


def book_of(b):
    """The book the environment hands over for a bar: lists of (price, size), best first, or None."""
    bids = [(p, b.bid_sz[i] if i < len(b.bid_sz) else 0.0) for i, p in enumerate(b.bid_px)]
    asks = [(p, b.ask_sz[i] if i < len(b.ask_sz) else 0.0) for i, p in enumerate(b.ask_px)]
    if not bids or not asks:
        return None
    for p, s in bids + asks:
        if not (math.isfinite(p) and p > 0 and math.isfinite(s) and s >= 0):
            return None
    if any(bids[i][0] >= bids[i - 1][0] for i in range(1, len(bids))):
        return None
    if any(asks[i][0] <= asks[i - 1][0] for i in range(1, len(asks))):
        return None
    if bids[0][0] >= asks[0][0]:
        return None
    return bids, asks


# --------------------------------------------------------------------------------------------------
# Members


def imbalance(b, a):
    total = b + a
    return 0.0 if total <= 0 else (b - a) / total


def depth(side, levels):
    s = 0.0
    for _, size in side[:levels]:
        s = s + size
    return s


def quoted_spread(bids, asks):
    bid, ask = bids[0][0], asks[0][0]
    return (ask - bid) / midpoint(bid, ask) * 10000.0


def microprice(bids, asks):
    (bp, bs), (ap, as_) = bids[0], asks[0]
    total = bs + as_
    if total <= 0:
        return midpoint(bp, ap)
    return (bs * ap + as_ * bp) / total


def top_n(levels):
    return lambda bids, asks: imbalance(depth(bids, levels), depth(asks, levels))


def slope(side, mid, is_bid):
    """Least-squares slope of cumulative size against distance from the mid, levels best first."""
    sx = sy = sxx = sxy = cum = 0.0
    for price, size in side:
        x = mid - price if is_bid else price - mid
        cum = cum + size
        sx, sy, sxx, sxy = sx + x, sy + cum, sxx + x * x, sxy + x * cum
    n = float(len(side))
    den = n * sxx - sx * sx
    return 0.0 if den == 0 else (n * sxy - sx * sy) / den


def depth_slope(bids, asks):
    if len(bids) < 2 or len(asks) < 2:
        return 0.0
    mid = midpoint(bids[0][0], asks[0][0])
    return midpoint(slope(bids, mid, True), slope(asks, mid, False))


class Stateless:
    def __init__(self, f):
        self.f = f

    def update(self, bids, asks):
        return self.f(bids, asks)


class OrderFlow:
    """e from the best levels against the previous book, summed over a window of `period` (a running
    sum, recomputed from the window every `period` steps)."""

    def __init__(self, period):
        self.n, self.prev, self.win, self.sum, self.count = period, None, [], 0.0, 0

    def update(self, bids, asks):
        (pb_now, qb_now), (pa_now, qa_now) = bids[0], asks[0]
        prev, self.prev = self.prev, (bids[0], asks[0])
        if prev is None:
            return None
        (pb, qb), (pa, qa) = prev
        e = ((qb_now if pb <= pb_now else 0.0) - (qb if pb >= pb_now else 0.0)) - (
            (qa_now if pa >= pa_now else 0.0) - (qa if pa <= pa_now else 0.0))
        if len(self.win) == self.n:
            self.sum = (self.sum - self.win.pop(0)) + e
        else:
            self.sum = self.sum + e
        self.win.append(e)
        self.count += 1
        if self.count == self.n:
            s = 0.0
            for v in self.win:
                s = s + v
            self.sum, self.count = s, 0
        return self.sum if len(self.win) == self.n else None


CASES = [
    ("QuotedSpread", [], lambda: Stateless(quoted_spread), 1),
    ("Microprice", [], lambda: Stateless(microprice), 1),
    ("OrderBookImbalanceTop1", [], lambda: Stateless(top_n(1)), 1),
    ("OrderBookImbalanceFull", [], lambda: Stateless(top_n(10**9)), 1),
    ("OrderBookImbalanceTopN", [1], lambda: Stateless(top_n(1)), 1),
    ("OrderBookImbalanceTopN", [3], lambda: Stateless(top_n(3)), 1),
    ("DepthSlope", [], lambda: Stateless(depth_slope), 1),
    ("OrderFlowImbalance", [1], lambda: OrderFlow(1), 2),
    ("OrderFlowImbalance", [7], lambda: OrderFlow(7), 8),
]

DATASETS = {"near_100": make_book_bars(), "near_1e5": make_book_bars(seed=6, level=1e5)}
DATA = {name: columns(candles(bars)) for name, bars in DATASETS.items()}


def case_id(case):
    return f"{case[0]}({','.join(str(p) for p in case[1])})"


def test_the_walks_hold_valid_and_invalid_books():
    for bars in DATASETS.values():
        valid = sum(book_of(b) is not None for b in bars)
        assert 0.7 * len(bars) < valid < 0.95 * len(bars)


@pytest.mark.parametrize("dataset", DATASETS)
@pytest.mark.parametrize("case", CASES, ids=case_id)
def test_member_matches_the_model(case, dataset):
    name, params, model, warmup = case
    member = model()
    results = [None if (book := book_of(b)) is None else member.update(*book) for b in DATASETS[dataset]]
    ours = expect_matches(key(name, params), DATA[dataset], results, warmup=warmup, fields=[])[""]
    assert len(set(ours[~np.isnan(ours)])) > 50


def test_the_environment_shows_the_microprice_cleaned():
    expect_environment_matches("Microprice", [], candles(DATASETS["near_100"]), 1)
