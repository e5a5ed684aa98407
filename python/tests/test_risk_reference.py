"""Performance and risk ratios against an independent Python model of each member.

Every member is modelled here from its definition alone: the shifted moment window of the Sharpe and
M² ratios, and the rescanned windows of the drawdown and distribution members. The bars and the moment
window are those of the volatility reference test. Each member runs through ``ta.compute`` on three
walks: the price walk near 100 with its rejected bars (read as levels or as returns alike), the same
walk near 1e7, and the walk's one-step returns, where the returns members see gains, losses and zeros;
its value must equal the model's raw value at every bar, exactly unless a tolerance below says why not.
"""

import math
from collections import deque

import numpy as np
import pytest

from reference_harness import Bar, candle, expect_environment_matches, expect_member_matches
from test_volatility_reference import RollingMoments, make_bars


class Win:
    """The last n accepted values, oldest first."""

    def __init__(self, n):
        self.n, self.v = n, deque()

    def push(self, x):
        if len(self.v) == self.n:
            self.v.popleft()
        self.v.append(x)
        return len(self.v) == self.n


class Sharpe:
    kind = "close"

    def __init__(self, n, rf, bench=None):
        self.rm, self.rf, self.bench = RollingMoments(n), rf, bench

    def update(self, x):
        self.rm.update(x)
        if not self.rm.full():
            return None
        v = self.rm.sample_variance()
        if v == 0:
            return 0.0
        s = (self.rm.mean() - self.rf) / math.sqrt(v)
        return s if self.bench is None else s * self.bench + self.rf


class Rescan:
    kind = "close"

    def __init__(self, n, stat):
        self.w, self.stat = Win(n), stat

    def update(self, x):
        return self.stat(list(self.w.v)) if self.w.push(x) else None


def max_drawdown(xs):
    peak, worst = -math.inf, 0.0
    for x in xs:
        peak = max(peak, x)
        if peak > 0:
            worst = max(worst, (peak - x) / peak)
    return worst


def profit_factor(xs):
    gains = losses = 0.0
    for x in xs:
        if x > 0:
            gains += x
        elif x < 0:
            losses += -x
    if losses == 0:
        return 1.0 if gains == 0 else math.inf
    return gains / losses


def win_rate(xs):
    return sum(1 for x in xs if x > 0) / len(xs)


def pain_index(xs):
    peak, total = -math.inf, 0.0
    for x in xs:
        peak = max(peak, x)
        if peak > 0:
            total += (peak - x) / peak
    return total / len(xs)


def omega(threshold):
    def stat(xs):
        up = down = 0.0
        for x in xs:
            if x >= threshold:
                up += x - threshold
            else:
                down += threshold - x
        if down == 0:
            return 1.0 if up == 0 else math.inf
        return up / down
    return stat


def gains_losses(xs):
    gains = [x for x in xs if x > 0]
    losses = [-x for x in xs if x < 0]
    return gains, losses


def total(xs):
    t = 0.0
    for x in xs:
        t += x
    return t


def gain_loss_ratio(xs):
    gains, losses = gains_losses(xs)
    if not losses:
        return 1.0 if not gains else math.inf
    avg_gain = total(gains) / len(gains) if gains else 0.0
    return avg_gain / (total(losses) / len(losses))


def kelly(xs):
    gains, losses = gains_losses(xs)
    w = len(gains) / len(xs)
    if not losses:
        return w
    if not gains:
        return -1.0
    r = (total(gains) / len(gains)) / (total(losses) / len(losses))
    return w - (1 - w) / r


def q(sorted_xs, p):
    """Linear interpolation at (m - 1) p between neighbours of the ascending list."""
    pos = (len(sorted_xs) - 1) * p
    i = math.floor(pos)
    if i >= len(sorted_xs) - 1:
        return sorted_xs[-1]
    return sorted_xs[i] + (sorted_xs[i + 1] - sorted_xs[i]) * (pos - i)


def tail_ratio(xs):
    s = sorted(xs)
    lo = q(s, 0.05)
    return 0.0 if lo == 0 else q(s, 0.95) / abs(lo)


def common_sense(xs):
    # The sums run over the ascending list, as the library sums them.
    s = sorted(xs)
    gains, losses = gains_losses(s)
    if total(losses) == 0:
        return 0.0
    return tail_ratio(xs) * (total(gains) / total(losses))


def value_at_risk(confidence):
    return lambda xs: max(-q(sorted(xs), 1 - confidence), 0.0)


def cvar(confidence):
    def stat(xs):
        k = max(math.floor(len(xs) * (1 - confidence)), 1)
        return max(-(total(sorted(xs)[:k]) / k), 0.0)
    return stat


class Sortino:
    kind = "close"

    def __init__(self, n, target):
        self.w, self.target = Win(n), target
        self.total, self.count = 0.0, 0

    def update(self, x):
        # The mean's running sum: evicted value out, new one in, recomputed exactly every n updates.
        if len(self.w.v) == self.w.n:
            self.total = (self.total - self.w.v[0]) + x
        else:
            self.total = self.total + x
        full = self.w.push(x)
        self.count += 1
        if self.count == self.w.n:
            self.total, self.count = total(self.w.v), 0
        if not full:
            return None
        sq = 0.0
        for v in self.w.v:
            if v < self.target:
                sq += (v - self.target) ** 2
        dd = math.sqrt(sq / self.w.n)
        return 0.0 if dd == 0 else (self.total / self.w.n - self.target) / dd


class RunningMean(Sortino):
    """The mean from the recomputed running sum, and a statistic of the window beside it."""

    def __init__(self, n, stat):
        super().__init__(n, 0.0)
        self.stat = stat

    def update(self, x):
        if Sortino.update(self, x) is None and len(self.w.v) < self.w.n:
            return None
        return self.stat(self.total / self.w.n, list(self.w.v))


def drawdowns(xs):
    e, peak, out = 1.0, 1.0, []
    for x in xs:
        e = e * (1 + x)
        peak = max(peak, e)
        out.append((peak - e) / peak)
    return out


def calmar(mean, xs):
    m = max(drawdowns(xs))
    return 0.0 if m == 0 else mean / m


def sterling(mean, xs):
    a = total(drawdowns(xs)) / len(xs)
    return mean / a if a > 0 else 0.0


def burke(mean, xs):
    s = total(d * d for d in drawdowns(xs))
    return mean / math.sqrt(s) if s > 0 else 0.0


def martin(mean, xs):
    u2 = total((100 * d) ** 2 for d in drawdowns(xs)) / len(xs)
    return mean / math.sqrt(u2) if u2 > 0 else 0.0


class Incremental:
    """Sums of per-value terms kept by plain add and subtract over the window, never recomputed."""

    kind = "close"

    def __init__(self, n, terms, stat):
        self.w, self.terms, self.stat = Win(n), terms, stat
        self.sums = [0.0] * len(terms)

    def update(self, x):
        if len(self.w.v) == self.w.n:
            old = self.w.v[0]
            self.sums = [(s - t(old)) + t(x) for s, t in zip(self.sums, self.terms)]
        else:
            self.sums = [s + t(x) for s, t in zip(self.sums, self.terms)]
        return self.stat(self.sums, self.w.n) if self.w.push(x) else None


def upside_potential(mar):
    terms = [lambda x: max(x - mar, 0.0), lambda x: min(x - mar, 0.0) ** 2]
    def stat(s, n):
        return (s[0] / n) / math.sqrt(s[1] / n) if s[1] / n > 0 else 0.0
    return terms, stat


GAIN_TO_PAIN = ([lambda x: x, lambda x: -x if x < 0 else 0.0],
                lambda s, n: s[0] / s[1] if s[1] > 0 else 0.0)
EXPECTANCY = ([lambda x: x, lambda x: -x if x < 0 else 0.0, lambda x: 1.0 if x < 0 else 0.0],
              lambda s, n: 0.0 if s[2] == 0 else (s[0] / n) / (s[1] / s[2]))


def k_ratio(xs):
    n = len(xs)
    if all(x == xs[1] for x in xs[1:]):  # a straight cumulative line: no residual, whatever rounding leaves
        return 0.0
    ys, y = [], 0.0
    for x in xs:
        y += x
        ys.append(y)
    mi, my = (n + 1) / 2, total(ys) / n
    sxx = total((i - mi) ** 2 for i in range(1, n + 1))
    sxy = total((i - mi) * (yy - my) for i, yy in zip(range(1, n + 1), ys))
    b = sxy / sxx
    a = my - b * mi
    ssr = total((yy - (a + b * i)) ** 2 for i, yy in zip(range(1, n + 1), ys))
    return b / math.sqrt(ssr / (n - 2) / sxx) if ssr > 0 else 0.0


def average_drawdown(xs):
    peak, start, low, depths = -math.inf, None, None, []
    for x in xs:
        if start is not None:
            if x >= start:
                if start > 0:
                    depths.append((start - low) / start)
                start, peak = None, x
            else:
                low = min(low, x)
        elif x < peak:
            start, low = peak, x
        else:
            peak = x
    if start is not None and start > 0:
        depths.append((start - low) / start)
    return total(depths) / len(depths) if depths else 0.0


class Recovery:
    kind = "close"

    def __init__(self):
        self.start = None

    def update(self, x):
        if self.start is None:
            self.start = self.peak = x
            self.mdd = 0.0
        self.peak = max(self.peak, x)
        if self.peak > 0:
            self.mdd = max(self.mdd, (self.peak - x) / self.peak)
        if self.start == 0:
            return None
        return 0.0 if self.mdd == 0 else (x / self.start - 1) / self.mdd


CASES = [
    # name, params, model, warm-up
    ("SharpeRatio", [20, 0.0], lambda: Sharpe(20, 0.0), 20),
    ("SharpeRatio", [2, 0.001], lambda: Sharpe(2, 0.001), 2),
    ("M2Measure", [20, 0.001, 0.02], lambda: Sharpe(20, 0.001, 0.02), 20),
    ("M2Measure", [3, -0.5, 1.5], lambda: Sharpe(3, -0.5, 1.5), 3),
    ("MaxDrawdown", [20], lambda: Rescan(20, max_drawdown), 20),
    ("MaxDrawdown", [1], lambda: Rescan(1, max_drawdown), 1),
    ("ProfitFactor", [20], lambda: Rescan(20, profit_factor), 20),
    ("ProfitFactor", [3], lambda: Rescan(3, profit_factor), 3),
    ("WinRate", [20], lambda: Rescan(20, win_rate), 20),
    ("WinRate", [1], lambda: Rescan(1, win_rate), 1),
    ("PainIndex", [20], lambda: Rescan(20, pain_index), 20),
    ("PainIndex", [2], lambda: Rescan(2, pain_index), 2),
    ("OmegaRatio", [20, 0.0], lambda: Rescan(20, omega(0.0)), 20),
    ("OmegaRatio", [5, 100.5], lambda: Rescan(5, omega(100.5)), 5),
    ("GainLossRatio", [20], lambda: Rescan(20, gain_loss_ratio), 20),
    ("GainLossRatio", [3], lambda: Rescan(3, gain_loss_ratio), 3),
    ("KellyCriterion", [20], lambda: Rescan(20, kelly), 20),
    ("KellyCriterion", [4], lambda: Rescan(4, kelly), 4),
    ("TailRatio", [20], lambda: Rescan(20, tail_ratio), 20),
    ("TailRatio", [50], lambda: Rescan(50, tail_ratio), 50),
    ("CommonSenseRatio", [20], lambda: Rescan(20, common_sense), 20),
    ("CommonSenseRatio", [3], lambda: Rescan(3, common_sense), 3),
    ("ValueAtRisk", [20, 0.95], lambda: Rescan(20, value_at_risk(0.95)), 20),
    ("ValueAtRisk", [7, 0.7], lambda: Rescan(7, value_at_risk(0.7)), 7),
    ("ConditionalValueAtRisk", [20, 0.95], lambda: Rescan(20, cvar(0.95)), 20),
    ("ConditionalValueAtRisk", [10, 0.75], lambda: Rescan(10, cvar(0.75)), 10),
    ("SortinoRatio", [20, 0.0], lambda: Sortino(20, 0.0), 20),
    ("SortinoRatio", [2, 0.001], lambda: Sortino(2, 0.001), 2),
    ("UpsidePotentialRatio", [20, 0.0], lambda: Incremental(20, *upside_potential(0.0)), 20),
    ("UpsidePotentialRatio", [3, 100.5], lambda: Incremental(3, *upside_potential(100.5)), 3),
    ("GainToPainRatio", [20], lambda: Incremental(20, *GAIN_TO_PAIN), 20),
    ("GainToPainRatio", [1], lambda: Incremental(1, *GAIN_TO_PAIN), 1),
    ("Expectancy", [20], lambda: Incremental(20, *EXPECTANCY), 20),
    ("Expectancy", [3], lambda: Incremental(3, *EXPECTANCY), 3),
    ("KRatio", [20], lambda: Rescan(20, k_ratio), 20),
    ("KRatio", [3], lambda: Rescan(3, k_ratio), 3),
    ("CalmarRatio", [20], lambda: RunningMean(20, calmar), 20),
    ("CalmarRatio", [2], lambda: RunningMean(2, calmar), 2),
    ("SterlingRatio", [20], lambda: RunningMean(20, sterling), 20),
    ("BurkeRatio", [20], lambda: RunningMean(20, burke), 20),
    ("MartinRatio", [20], lambda: RunningMean(20, martin), 20),
    ("AverageDrawdown", [20], lambda: Rescan(20, average_drawdown), 20),
    ("AverageDrawdown", [3], lambda: Rescan(3, average_drawdown), 3),
    ("RecoveryFactor", [], Recovery, 1),
]


def case_id(case):
    return f"{case[0]}({','.join(str(p) for p in case[1])})"


def spread(bars, factor):
    return [Bar(b.ts, *(v * factor for v in (b.open, b.high, b.low, b.close)), b.volume) for b in bars]


def returns_of(bars):
    """Flat bars whose close is the walk's one-step return: gains, losses, the flat run's zeros, and
    the wild values around its zero and negative closes."""
    out, prev = [], None
    for b in bars:
        r = 0.0 if prev in (None, 0.0) else b.close / prev - 1.0
        prev = b.close
        out.append(Bar(b.ts, r, r, r, r, b.volume))
    return out


WALK = make_bars()
DATASETS = {"walk": WALK, "near_1e7": spread(WALK, 100000.123456789), "returns": returns_of(WALK)}


LEVELS = {"MaxDrawdown", "PainIndex", "AverageDrawdown", "RecoveryFactor"}


def must_vary(name, params, dataset):
    """Where a member's values must take more than a few values: the levels members on the price walks,
    the returns members on the returns (on the positive price levels many answer a guard throughout).
    Exempt are a window of one value, a threshold of 100.5 that every return falls short of, and the
    recovery factor on the returns, whose first value 0 leaves it without any value."""
    if params and (params[0] == 1 or params[-1] == 100.5) and dataset == "returns":
        return False
    if params and params[0] == 1:
        return False
    if name in LEVELS:
        return dataset != "returns"
    return dataset == "returns"


# (rel, abs) where the model cannot reproduce the library's rounding bit for bit.
TOLERANCES = {
    # The model squares each percentage drawdown with `** 2`, that is with the C library's pow, which
    # is not always correctly rounded (one unit in the last place off x * x on the returns walk). The
    # squares are all positive, so their sum is off by at most eps relatively, and its root, the ulcer
    # measure that divides the mean, by half that: a unit or two in the last place of the ratio.
    "MartinRatio": (1e-15, 0.0),
}


@pytest.mark.parametrize("dataset", DATASETS)
@pytest.mark.parametrize("case", CASES, ids=case_id)
def test_member_matches_the_model(case, dataset):
    name, params, model, warmup = case
    rel, abs_ = TOLERANCES.get(name, (0.0, 0.0))
    ours = expect_member_matches(name, params, model, [], warmup, DATASETS[dataset], rel=rel, abs=abs_)[""]
    if must_vary(name, params, dataset):
        assert len(set(ours[~np.isnan(ours)])) > 3


def test_the_environment_shows_the_sortino_ratio_cleaned():
    expect_environment_matches("SortinoRatio", [20, 0.0], [candle(b) for b in DATASETS["returns"]], 20)
