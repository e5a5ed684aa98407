"""Rolling statistics and regression against an independent Python model of each member.

Every member is modelled here from its definition alone: the shifted moment window and the power sums
with their recentring every n updates, the incremental regression sums with their eviction rule, the
two-pass centred regression, the quantile and median rules, and the rescanning diagnostics. The
random walk of bars (rejected bars, a zero and a negative close, a flat run) and the moment window are
those of the volatility reference test. Each member runs through ``ta.compute`` on the walk near 100
and on the same walk near 1e7, and its value must equal the model's raw value at every bar. Where a
member coincides with a ta-lib function, that function is one more check on the walk near 100.
"""

import math
from collections import deque

import numpy as np
import pytest

from reference_harness import Bar, bar_data, candle, expect_environment_matches, expect_member_matches, key
from test_volatility_reference import RollingMoments, make_bars, median, plain_sum, quantile
from tolvane_gym import ta

DEGREES_PER_RADIAN = 57.29577951308232


def flat(values):
    """A window of equal values: its variance is exactly 0, whatever residue running sums still hold."""
    return all(v == values[0] for v in values)


def mean_of(xs):
    """The mean the rescanning members take deviations about: a flat run's own value, else the plain
    sum over the count (the rounded sum of equal values divided by their count may miss the value)."""
    if flat(xs):
        return xs[0]
    return plain_sum(xs) / len(xs)


class Win:
    """The last n accepted values, oldest first."""

    def __init__(self, n):
        self.n, self.v = n, deque()

    def push(self, x):
        if len(self.v) == self.n:
            self.v.popleft()
        self.v.append(x)
        return len(self.v) == self.n


# --------------------------------------------------------------------------------------------------
# Moments


class Moment:
    kind = "close"

    def __init__(self, n, stat):
        self.rm, self.stat = RollingMoments(n), stat

    def update(self, x):
        self.rm.update(x)
        return self.stat(self.rm, x) if self.rm.full() else None


def z_score(rm, x):
    v = rm.variance()
    return 0.0 if v == 0 or flat(rm.win) else (x - rm.mean()) / math.sqrt(v)


def coefficient_of_variation(rm, _):
    m = rm.mean()
    return 0.0 if m == 0 else math.sqrt(rm.variance()) / m


class PowerSums:
    """S_p = sum (x - K)^p, p = 1..4, evicted powers out first, recentred every n updates."""

    kind = "close"

    def __init__(self, n):
        self.n, self.win, self.k, self.s, self.count = n, deque(), None, [0.0] * 4, 0

    @staticmethod
    def powers(d):
        d2 = d * d
        return (d, d2, d2 * d, d2 * d2)

    def moments(self, x):
        if self.k is None:
            self.k = x
        new = self.powers(x - self.k)
        if len(self.win) == self.n:
            old = self.powers(self.win.popleft() - self.k)
            self.s = [(s - o) + e for s, o, e in zip(self.s, old, new)]
        else:
            self.s = [s + e for s, e in zip(self.s, new)]
        self.win.append(x)
        self.count += 1
        if self.count == self.n:
            self.k = plain_sum(self.win) / len(self.win)
            s = [0.0] * 4
            for v in self.win:
                s = [a + e for a, e in zip(s, self.powers(v - self.k))]
            self.s, self.count = s, 0
        if len(self.win) < self.n:
            return None
        e = [s / self.n for s in self.s]
        return e, 0.0 if flat(self.win) else max(e[1] - e[0] * e[0], 0.0)


class Skewness(PowerSums):
    def update(self, x):
        r = self.moments(x)
        if r is None:
            return None
        (e1, e2, e3, _), v = r
        if v == 0:
            return 0.0
        return (e3 - 3.0 * e1 * e2 + 2.0 * (e1 * e1 * e1)) / v ** 1.5


class Kurtosis(PowerSums):
    def update(self, x):
        r = self.moments(x)
        if r is None:
            return None
        (e1, e2, e3, e4), v = r
        if v == 0:
            return 0.0
        e1sq = e1 * e1
        return (e4 - 4.0 * e1 * e3 + 6.0 * e1sq * e2 - 3.0 * (e1sq * e1sq)) / (v * v) - 3.0


class JarqueBera:
    kind = "close"

    def __init__(self, n):
        self.win = Win(n)

    def update(self, x):
        if not self.win.push(x):
            return None
        xs = list(self.win.v)
        n, m = len(xs), mean_of(xs)
        s2 = s3 = s4 = 0.0
        for v in xs:
            d = v - m
            s2, s3, s4 = s2 + d * d, s3 + d * d * d, s4 + (d * d) * (d * d)
        m2 = s2 / n
        if m2 == 0:
            return 0.0
        skew = (s3 / n) / m2 ** 1.5
        kurt = (s4 / n) / (m2 * m2) - 3.0
        return (kurt * kurt * 0.25 + skew * skew) * (n / 6.0)


# --------------------------------------------------------------------------------------------------
# Regression


class RegressionSums:
    """Sy, Sxy, Syy about K at positions 0..n-1, eviction shifting every position down by one."""

    kind = "close"

    def __init__(self, n, out):
        self.n, self.out = n, out
        self.sx = n * (n - 1) / 2
        self.sxx = (2 * n - 1) * n * (n - 1) / 6
        self.d = n * self.sxx - self.sx * self.sx
        self.win, self.k, self.sy, self.sxy, self.syy, self.count = deque(), None, 0.0, 0.0, 0.0, 0

    def update(self, y):
        if self.k is None:
            self.k = y
        if len(self.win) == self.n:
            d_old = self.win.popleft() - self.k
            self.sxy = self.sxy - (self.sy - d_old)
            self.sy = self.sy - d_old
            self.syy = self.syy - d_old * d_old
        d = y - self.k
        self.sy, self.sxy, self.syy = self.sy + d, self.sxy + len(self.win) * d, self.syy + d * d
        self.win.append(y)
        self.count += 1
        if self.count == self.n:
            self.k = plain_sum(self.win) / len(self.win)
            self.sy = self.sxy = self.syy = 0.0
            for x, v in enumerate(self.win):
                e = v - self.k
                self.sy, self.sxy, self.syy = self.sy + e, self.sxy + x * e, self.syy + e * e
            self.count = 0
        if len(self.win) < self.n:
            return None
        n = self.n
        slope = (n * self.sxy - self.sx * self.sy) / self.d
        b0 = self.k + (self.sy - self.sx * slope) / n
        if self.out == "line":
            return (n - 1) * slope + b0
        if self.out == "tsf":
            return slope * n + b0
        if self.out == "intercept":
            return b0
        if self.out == "slope":
            return slope
        if self.out == "angle":
            return math.atan(slope) * DEGREES_PER_RADIAN
        if flat(self.win):
            return 1.0
        mean_d = self.sy / n
        total = max(self.syy - mean_d * n * mean_d, 0.0)
        if not total > 0:
            return 1.0
        return min(max(slope * slope * (self.d / n) / total, 0.0), 1.0)


class CentredFit:
    """sqrt(SSR / divisor) about the line fitted with positions centred on the window's middle."""

    kind = "close"

    def __init__(self, n, divisor):
        self.win, self.divisor = Win(n), divisor
        self.half = (n - 1) / 2
        self.sum_c2 = plain_sum([(i - self.half) * (i - self.half) for i in range(n)])

    def update(self, y):
        if not self.win.push(y):
            return None
        ys = list(self.win.v)
        m = mean_of(ys)
        slope = plain_sum([(i - self.half) * (v - m) for i, v in enumerate(ys)]) / self.sum_c2
        ssr = 0.0
        for i, v in enumerate(ys):
            r = v - m - slope * (i - self.half)
            ssr = ssr + r * r
        return math.sqrt(ssr / self.divisor)


# --------------------------------------------------------------------------------------------------
# Order statistics


class OrderStat:
    kind = "close"

    def __init__(self, n, stat):
        self.win, self.stat = Win(n), stat

    def update(self, x):
        return self.stat(list(self.win.v), x) if self.win.push(x) else None


def mad(xs, _):
    c = median(xs)
    return median([abs(x - c) for x in xs])


def percentile_rank(xs, x):
    below = sum(1 for v in xs if v < x)
    equal = sum(1 for v in xs if v == x)
    return (below + 0.5 * equal) / len(xs) * 100


def min_max(xs, x):
    lo, hi = min(xs), max(xs)
    return 0.5 if hi - lo <= 0 else (x - lo) / (hi - lo)


# --------------------------------------------------------------------------------------------------
# Time-series diagnostics


class LogReturn:
    kind = "pos"

    def __init__(self, n):
        self.win = Win(n + 1)

    def update(self, x):
        return math.log(x / self.win.v[0]) if self.win.push(x) else None


def autocorrelation(lag):
    def stat(xs, _):
        m = mean_of(xs)
        d = [x - m for x in xs]
        den = plain_sum([e * e for e in d])
        if den == 0:
            return 0.0
        return plain_sum([d[i] * d[i + lag] for i in range(len(d) - lag)]) / den
    return stat


def hurst(chunks):
    def rescaled(seg):
        m = mean_of(seg)
        partial, sums, sq = 0.0, [], 0.0
        for x in seg:
            partial = partial + (x - m)
            sums.append(partial)
            sq = sq + (x - m) * (x - m)
        return max(sums) - min(sums), math.sqrt(sq / len(seg))

    def stat(xs, _):
        pts = []
        for k in range(1, chunks + 1):
            s = len(xs) // k
            ratios = [r / sd for r, sd in (rescaled(xs[i * s:(i + 1) * s]) for i in range(k)) if sd != 0 and r != 0]
            if ratios:
                pts.append((math.log(s), math.log(plain_sum(ratios) / len(ratios))))
        if len(pts) < 2:
            return 0.5
        mx = plain_sum([p[0] for p in pts]) / len(pts)
        my = plain_sum([p[1] for p in pts]) / len(pts)
        sxy = plain_sum([(x - mx) * (y - my) for x, y in pts])
        sxx = plain_sum([(x - mx) * (x - mx) for x, _ in pts])
        return min(max(sxy / sxx, 0.0), 1.0)
    return stat


def shannon(bins):
    def stat(xs, _):
        lo, hi = min(xs), max(xs)
        if hi <= lo:
            return 0.0
        width = (hi - lo) / bins
        counts = {}
        for x in xs:
            b = min(math.floor((x - lo) / width), bins - 1)
            counts[b] = counts.get(b, 0) + 1
        total = 0.0
        for b in sorted(counts):
            p = counts[b] / len(xs)
            total = total + p * math.log2(p)
        return -total
    return stat


def sample_entropy(m, r_factor):
    def stat(xs, _):
        mean = mean_of(xs)
        var = plain_sum([(x - mean) * (x - mean) for x in xs]) / len(xs)
        if var == 0:
            return 0.0
        r = math.sqrt(var) * r_factor
        starts = len(xs) - m
        a = b = 0
        for k in range(starts):
            for j in range(k + 1, starts):
                if all(abs(xs[k + t] - xs[j + t]) <= r for t in range(m)):
                    b += 1
                    a += abs(xs[k + m] - xs[j + m]) <= r
        if a > 0:
            return -math.log(a / b)
        return math.log(b) if b > 0 else 0.0
    return stat


class SeasonalZScore:
    kind = "bar"

    def __init__(self, offset):
        self.offset, self.prev = offset, None
        self.stats = [[0, 0.0, 0.0] for _ in range(24)]

    def update(self, b):
        prev, self.prev = self.prev, b.close
        if prev is None:
            return None
        r = 0.0 if prev == 0 else b.close / prev - 1
        hour = ((b.ts // 1000 + self.offset * 60) % 86400) // 3600
        st = self.stats[hour]
        count, mean, ss = st
        z = None
        if count > 1:
            var = ss / (count - 1)
            z = (r - mean) / math.sqrt(var) if var > 0 else 0.0
        new_mean = mean + (r - mean) / (count + 1)
        self.stats[hour] = [count + 1, new_mean, ss + (r - new_mean) * (r - mean)]
        return z


# --------------------------------------------------------------------------------------------------
# Members, parameters and warm-ups. Lengths up to 8 reach windows inside the walk's flat run.


def reg(out):
    return lambda n: (lambda: RegressionSums(n, out))


CASES = [
    # name, params, model, warm-up
    ("StdDev", [20], lambda: Moment(20, lambda rm, _: rm.std()), 20),
    ("StdDev", [5], lambda: Moment(5, lambda rm, _: rm.std()), 5),
    ("Variance", [10], lambda: Moment(10, lambda rm, _: rm.variance()), 10),
    ("ZScore", [20], lambda: Moment(20, z_score), 20),
    ("ZScore", [4], lambda: Moment(4, z_score), 4),
    ("CoefficientOfVariation", [14], lambda: Moment(14, coefficient_of_variation), 14),
    ("Skewness", [20], lambda: Skewness(20), 20),
    ("Skewness", [3], lambda: Skewness(3), 3),
    ("Kurtosis", [20], lambda: Kurtosis(20), 20),
    ("Kurtosis", [5], lambda: Kurtosis(5), 5),
    ("JarqueBera", [20], lambda: JarqueBera(20), 20),
    ("JarqueBera", [6], lambda: JarqueBera(6), 6),
    ("LinearRegression", [14], reg("line")(14), 14),
    ("LinearRegression", [2], reg("line")(2), 2),
    ("LinRegSlope", [14], reg("slope")(14), 14),
    ("LinRegAngle", [9], reg("angle")(9), 9),
    ("LinRegIntercept", [14], reg("intercept")(14), 14),
    ("Tsf", [14], reg("tsf")(14), 14),
    ("RSquared", [14], reg("r2")(14), 14),
    ("RSquared", [5], reg("r2")(5), 5),
    ("StandardError", [14], lambda: CentredFit(14, 12), 14),
    ("StandardError", [3], lambda: CentredFit(3, 1), 3),
    ("DetrendedStdDev", [14], lambda: CentredFit(14, 14), 14),
    ("DetrendedStdDev", [6], lambda: CentredFit(6, 6), 6),
    ("RollingQuantile", [20, 0.9], lambda: OrderStat(20, lambda xs, _: quantile(xs, 0.9)), 20),
    ("RollingQuantile", [30, 0.25], lambda: OrderStat(30, lambda xs, _: quantile(xs, 0.25)), 30),
    ("RollingIqr", [20], lambda: OrderStat(20, lambda xs, _: quantile(xs, 0.75) - quantile(xs, 0.25)), 20),
    ("MedianAbsoluteDeviation", [20], lambda: OrderStat(20, mad), 20),
    ("MedianAbsoluteDeviation", [7], lambda: OrderStat(7, mad), 7),
    ("RollingPercentileRank", [20], lambda: OrderStat(20, percentile_rank), 20),
    ("RollingPercentileRank", [5], lambda: OrderStat(5, percentile_rank), 5),
    ("RollingMinMaxScaler", [20], lambda: OrderStat(20, min_max), 20),
    ("RollingMinMaxScaler", [4], lambda: OrderStat(4, min_max), 4),
    ("LogReturn", [10], lambda: LogReturn(10), 11),
    ("LogReturn", [1], lambda: LogReturn(1), 2),
    ("Autocorrelation", [20, 1], lambda: OrderStat(20, autocorrelation(1)), 20),
    ("Autocorrelation", [6, 2], lambda: OrderStat(6, autocorrelation(2)), 6),
    ("HurstExponent", [32, 4], lambda: OrderStat(32, hurst(4)), 32),
    ("HurstExponent", [8, 2], lambda: OrderStat(8, hurst(2)), 8),
    ("ShannonEntropy", [20, 10], lambda: OrderStat(20, shannon(10)), 20),
    ("ShannonEntropy", [5, 3], lambda: OrderStat(5, shannon(3)), 5),
    ("SampleEntropy", [30, 2, 0.2], lambda: OrderStat(30, sample_entropy(2, 0.2)), 30),
    ("SampleEntropy", [6, 1, 0.5], lambda: OrderStat(6, sample_entropy(1, 0.5)), 6),
    ("SeasonalZScore", [0], lambda: SeasonalZScore(0), 2),
    ("SeasonalZScore", [-90], lambda: SeasonalZScore(-90), 2),
]


def case_id(case):
    return f"{case[0]}({','.join(str(p) for p in case[1])})"


def spread(bars, factor):
    """The same bars at another level, every price multiplied by `factor` without rounding: the prices
    then carry full mantissas, so that sums of their deviations round (with prices in cents most of
    them are exact, and a wrong order of operations or recentring would go unseen)."""
    return [Bar(b.ts, *(v * factor for v in (b.open, b.high, b.low, b.close)), b.volume) for b in bars]


WALK = make_bars()
# Around 1e7 one unit of the 8th decimal is a few units in the last place of the price-level members.
DATASETS = {"walk": WALK, "near_1e7": spread(WALK, 100000.123456789)}


@pytest.mark.parametrize("dataset", DATASETS)
@pytest.mark.parametrize("case", CASES, ids=case_id)
def test_member_matches_the_model(case, dataset):
    name, params, model, warmup = case
    ours = expect_member_matches(name, params, model, [], warmup, DATASETS[dataset])[""]
    # The walk reaches values other than the guards' (a test that only ever saw 0 would prove little).
    assert len(set(ours[~np.isnan(ours)])) > 3


def test_the_environment_shows_the_skewness_cleaned():
    expect_environment_matches("Skewness", [20], [candle(b) for b in WALK], 20)


# --------------------------------------------------------------------------------------------------
# ta-lib, where a member is the same function


TALIB_CASES = [
    # name, params, ta-lib function name, its arguments after the closes
    ("StdDev", [20], "STDDEV", (20, 1.0)),
    ("Variance", [20], "VAR", (20, 1.0)),
    ("LinearRegression", [14], "LINEARREG", (14,)),
    ("LinRegSlope", [14], "LINEARREG_SLOPE", (14,)),
    ("LinRegIntercept", [14], "LINEARREG_INTERCEPT", (14,)),
    ("LinRegAngle", [14], "LINEARREG_ANGLE", (14,)),
    ("Tsf", [14], "TSF", (14,)),
]


@pytest.mark.parametrize("case", TALIB_CASES, ids=lambda c: c[0])
def test_member_agrees_with_talib(case):
    talib = pytest.importorskip("talib")
    name, params, function, args = case
    warmup = params[0]
    # Every finite close reaches a close member, including those of bars that fail validation.
    closes = np.array([b.close for b in WALK], dtype=np.float64)
    theirs = getattr(talib, function)(closes, *args)
    ours = ta.compute(key(name, params), bar_data(WALK))
    for t in range(warmup, len(WALK)):
        assert abs(ours[t] - theirs[t]) <= 1e-8 + 1e-9 * abs(theirs[t]), (t, ours[t], theirs[t])
