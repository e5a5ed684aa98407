"""Reference-series (pairs) members against ta-lib where their definitions coincide.

The environment refuses these members as features (it has no second series), so they are reached
through ``tolvane_gym.ta.compute`` with a ``reference`` column; their independent model lives in the
C++ tests. Here ta-lib is one more, separately written check:

- ``PearsonCorrelation(n)`` is ta-lib's ``CORREL`` of the two levels over n bars;
- ``RollingCorrelation(n)`` is ``CORREL`` of the two series' bar-to-bar changes (one bar later, as its
  first pair is only stored);
- ``PairwiseBeta(n)`` is ta-lib's ``BETA``, the slope of one series' returns on the other's, once the
  simple returns ta-lib takes are made to equal our log returns (each series rebuilt so that its simple
  return at every bar is the log return of the original).

ta-lib keeps plain running sums while ours are recentred, so values agree to a relative 1e-8 on walks
near 100, not bit for bit. A bar whose reference is missing is skipped (no value, nothing changes),
which ta-lib has no notion of: that is checked against the same walk with the bar removed.
"""

import numpy as np
import pytest

from reference_harness import expect_matches

talib = pytest.importorskip("talib")


def walks(seed, n=600):
    rng = np.random.default_rng(seed)
    r = rng.normal(0.0, 0.01, n)
    close = 100.0 * np.exp(np.cumsum(r))
    reference = 40.0 * np.exp(np.cumsum(0.7 * r + rng.normal(0.0, 0.006, n)))
    return close, reference


def same(key, data, theirs, rel=1e-8, abs=1e-10):
    """ta-lib's values as the model: both have a value at exactly the same bars, and the values agree
    there; returns ours."""
    ours = expect_matches(key, data, theirs, rel=rel, abs=abs)[""]
    assert (~np.isnan(ours)).sum() > 100
    return ours


@pytest.mark.parametrize("seed", [1, 2])
@pytest.mark.parametrize("n", [2, 5, 20, 60])
def test_pearson_correlation_is_correl_of_the_levels(seed, n):
    close, ref = walks(seed)
    same(f"PearsonCorrelation({n})", {"close": close, "reference": ref}, talib.CORREL(close, ref, n))


@pytest.mark.parametrize("seed", [3, 4])
@pytest.mark.parametrize("n", [2, 10, 30])
def test_rolling_correlation_is_correl_of_the_changes(seed, n):
    close, ref = walks(seed)
    theirs = np.concatenate([[np.nan], talib.CORREL(np.diff(close), np.diff(ref), n)])
    same(f"RollingCorrelation({n})", {"close": close, "reference": ref}, theirs)


def with_simple_returns(levels, returns):
    """A series starting at levels[0] whose simple return at each later bar is `returns`."""
    out = np.empty_like(levels)
    out[0] = levels[0]
    for i, r in enumerate(returns, start=1):
        out[i] = out[i - 1] * (1.0 + r)
    return out


@pytest.mark.parametrize("seed", [5, 6])
@pytest.mark.parametrize("n", [2, 5, 20])
def test_pairwise_beta_is_beta_of_the_log_returns(seed, n):
    close, ref = walks(seed)
    x = with_simple_returns(close, np.log(close[1:] / close[:-1]))
    y = with_simple_returns(ref, np.log(ref[1:] / ref[:-1]))
    # ta-lib's BETA(real0, real1) is the slope of real1's returns on real0's: the reference first.
    same(f"PairwiseBeta({n})", {"close": close, "reference": ref}, talib.BETA(y, x, n), rel=1e-7, abs=1e-9)


def test_a_bar_without_reference_is_skipped():
    close, ref = walks(7, 200)
    gap = ref.copy()
    gap[[50, 51, 120]] = np.nan  # the reference stops twice
    kept = np.ones(200, dtype=bool)
    kept[[50, 51, 120]] = False
    # With the bars put back as NaN in ta-lib's answer over the walk without them.
    theirs = np.full(200, np.nan)
    theirs[kept] = talib.CORREL(close[kept], ref[kept], 10)
    same("PearsonCorrelation(10)", {"close": close, "reference": gap}, theirs)
