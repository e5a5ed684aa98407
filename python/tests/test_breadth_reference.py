"""Market-breadth members against an independent Python model of each.

Every member is modelled here from its definition alone: the counts and volume sums over a panel taken
in list order (a sum over no entries is -0.0), the stateless ratios with their fallbacks, the running
lines, the `Sma` of the thrust and high-low figures (a running sum recomputed from the window every 16 n
updates) and the McClellan pair of exponential averages started on the first panel. Two rules are the
library's own choice where plain arithmetic would give NaN: an empty panel gives 0 from the two
percentages of the panel (as the other ratios' fallbacks) instead of 0 / 0, and a running line whose
term or new total is not finite gives no value and keeps its total. The maxima with 1 and with the
smallest normal real take the other operand when one is NaN.

The steps are panels of a simulated market: panels of a few entries where the guards are crossed
often (no declining entry, nothing moving, no volume, no new high or low, an empty panel), changes
that are 0 or NaN, now and then a negative or NaN volume, and steps without a panel, which change
nothing; and wide panels of a few hundred entries whose volumes carry full mantissas, where the order
of the sums shows. Each member runs through ``ta.compute`` fed the panels, and its value must equal
the model's raw value at every step. The environment steps one symbol and has no panel, so no
environment test is kept here.
"""

import math
import random

import numpy as np
import pytest

from reference_harness import expect_matches, key
from test_volatility_reference import Sma, fmax
from tolvane_gym import ta

SMALLEST_NORMAL = 2.2250738585072014e-308

# --------------------------------------------------------------------------------------------------
# The panel's counts and sums


class Tally:
    """A, D, UV, DV, TV, NH, NL, MA, B and N of one panel, in list order."""

    def __init__(self, panel):
        self.a = self.d = self.nh = self.nl = self.ma = self.b = 0
        self.uv = self.dv = self.tv = -0.0
        for change, volume, new_high, new_low, above_ma, bullish in panel:
            if change > 0:
                self.a += 1
                self.uv = self.uv + volume
            elif change < 0:
                self.d += 1
                self.dv = self.dv + volume
            self.tv = self.tv + volume
            self.nh += new_high
            self.nl += new_low
            self.ma += above_ma
            self.b += bullish
        self.n = len(panel)


def percent_of_panel(count, t):
    """count * 100 / N; 0 for an empty panel."""
    return count * 100 / t.n if t.n else 0.0


# --------------------------------------------------------------------------------------------------
# Members


class Stateless:
    def __init__(self, formula):
        self.formula = formula

    def update(self, t):
        return self.formula(t)


def trin(t):
    d = t.d if t.d != 0 else 1
    return (t.a / d) / (fmax(t.uv, 1.0) / fmax(t.dv, 1.0))


class Line:
    """A running line from 0: each panel adds its term, the value is the new line; a line that would
    not be finite gives no value and stays as it was."""

    def __init__(self, term):
        self.term, self.line = term, 0.0

    def update(self, t):
        line = self.line + self.term(t)
        if not math.isfinite(line):
            return None
        self.line = line
        return line


class Smoothed:
    """A figure of each panel into an `Sma` of the period; the value is the average once full."""

    def __init__(self, period, figure):
        self.sma, self.figure = Sma(period), figure

    def update(self, t):
        return self.sma.update(self.figure(t))


def thrust(t):
    return t.a / (t.a + t.d) if t.a + t.d != 0 else 0.0


def high_low(t):
    return t.nh * 100 / (t.nh + t.nl) if t.nh + t.nl != 0 else 0.0


class McClellan:
    """The 19- and 39-step exponential averages of r = (A - D) / (A + D) * 1000, both set to r on the
    first panel; the oscillator is their difference, the summation index its running total."""

    def __init__(self, summation):
        self.summation, self.fast, self.slow, self.total = summation, None, None, 0.0

    def update(self, t):
        r = (t.a - t.d) / (t.a + t.d) * 1000 if t.a + t.d != 0 else 0.0
        if self.fast is None:
            self.fast = self.slow = r
        else:
            self.fast = (r - self.fast) * 0.1 + self.fast
            self.slow = (r - self.slow) * 0.05 + self.slow
        self.total = self.total + (self.fast - self.slow)
        return self.total if self.summation else self.fast - self.slow


CASES = [
    # name, params, model, warm-up
    ("TickIndex", [], lambda: Stateless(lambda t: float(t.a - t.d)), 1),
    ("AbsoluteBreadthIndex", [], lambda: Stateless(lambda t: float(abs(t.a - t.d))), 1),
    ("AdvanceDeclineRatio", [], lambda: Stateless(lambda t: t.a / (t.d if t.d != 0 else 1)), 1),
    ("NewHighsNewLows", [], lambda: Stateless(lambda t: float(t.nh - t.nl)), 1),
    ("PercentAboveMa", [], lambda: Stateless(lambda t: percent_of_panel(t.ma, t)), 1),
    ("BullishPercentIndex", [], lambda: Stateless(lambda t: percent_of_panel(t.b, t)), 1),
    ("UpDownVolumeRatio", [], lambda: Stateless(lambda t: t.uv / fmax(t.dv, 1.0)), 1),
    ("Trin", [], lambda: Stateless(trin), 1),
    ("AdvanceDecline", [], lambda: Line(lambda t: float(t.a - t.d)), 1),
    ("AdVolumeLine", [], lambda: Line(lambda t: t.uv - t.dv), 1),
    ("CumulativeVolumeIndex", [], lambda: Line(lambda t: (t.uv - t.dv) / fmax(t.tv, SMALLEST_NORMAL)), 1),
    ("BreadthThrust", [10], lambda: Smoothed(10, thrust), 10),
    ("BreadthThrust", [1], lambda: Smoothed(1, thrust), 1),
    ("HighLowIndex", [14], lambda: Smoothed(14, high_low), 14),
    ("HighLowIndex", [2], lambda: Smoothed(2, high_low), 2),
    ("McClellanOscillator", [], lambda: McClellan(False), 1),
    ("McClellanSummationIndex", [], lambda: McClellan(True), 1),
]

# --------------------------------------------------------------------------------------------------
# Panels


def entry(rng, volume_scale, drift):
    u = rng.random()
    if u < 0.08:
        change = 0.0
    elif u < 0.11:
        change = math.nan  # counts as neither, but its volume still enters the total
    else:
        change = rng.gauss(drift, 1.0)
    v = rng.random()
    if v < 0.1:
        volume = 0.0
    elif v < 0.11:
        volume = -rng.uniform(0, 50) * volume_scale  # used as it arrives, unchecked
    elif v < 0.112:
        volume = math.nan
    else:
        volume = rng.uniform(0, 1000) * volume_scale
    # Flags set at rates that drift with the market, so the counts vary from step to step.
    return (change, volume, rng.random() < 0.1 + 0.08 * drift, rng.random() < 0.1 - 0.08 * drift,
            rng.random() < 0.5 + 0.3 * drift, rng.random() < 0.4 + 0.3 * drift)


def make_panels(n, seed, width, volume_scale):
    """n steps of panels of up to `width` entries; about one step in fifteen has no panel, and some
    panels are empty, hold only one side, or have nothing that moves or trades."""
    rng = random.Random(seed)
    steps, drift = [], 0.0
    for i in range(n):
        if i % 40 == 0:
            drift = rng.choice([-0.6, -0.2, 0.0, 0.2, 0.6])
        u = rng.random()
        if u < 0.07:
            steps.append(None)
            continue
        panel = [entry(rng, volume_scale, drift) for _ in range(rng.randint(1, width))]
        if u < 0.1:
            panel = []
        elif u < 0.15:  # only advancing entries (no decliner), in volume below 1
            panel = [(abs(c) + 0.1 if c == c else 1.0, v * 1e-3 / volume_scale, h, lo, m, b)
                     for c, v, h, lo, m, b in panel]
        elif u < 0.18:  # nothing moves, nothing trades, no new high or low
            panel = [(0.0, 0.0, False, False, m, b) for _, _, _, _, m, b in panel]
        elif u < 0.19:  # a decliner's volume above an all-negative total: the volume index overflows
            panel = [(-1.0, 5.0 * volume_scale, False, False, False, False),
                     (0.0, -7.0 * volume_scale, False, False, False, False)]
        steps.append(panel)
    return steps


NARROW = make_panels(700, seed=3, width=12, volume_scale=1.0)
WIDE = make_panels(500, seed=4, width=300, volume_scale=1.2345678901234567e6)
DATASETS = {"narrow": NARROW, "wide": WIDE}
TALLIES = {name: [None if p is None else Tally(p) for p in steps] for name, steps in DATASETS.items()}


def model_results(model, tallies):
    """The model's answer at every step; a step without a panel gives nothing and is not fed."""
    return [None if t is None else model.update(t) for t in tallies]


def case_id(case):
    return key(case[0], case[1])


def test_every_member_is_covered():
    assert {case[0] for case in CASES} == {e["name"] for e in ta.indicators() if e["family"] == "breadth"}


def test_the_panels_cross_the_guards():
    """The comparison means something only if the steps reach the fallbacks as well as the plain
    paths."""
    tallies = [t for t in TALLIES["narrow"] if t is not None]
    assert sum(p is None for p in NARROW) > 20
    assert any(t.n == 0 for t in tallies)
    assert any(t.d == 0 and t.a > 0 for t in tallies) and any(t.a + t.d == 0 and t.n > 0 for t in tallies)
    assert any(t.nh + t.nl == 0 for t in tallies) and any(t.nh > 0 and t.nl > 0 for t in tallies)
    assert any(0 < t.uv < 1 for t in tallies) and any(t.uv > 1 and t.dv > 1 for t in tallies)
    assert any(t.tv == 0 and t.n > 0 for t in tallies)
    assert any(math.isnan(e[0]) for p in NARROW if p for e in p)
    # Lines that skip a step: a NaN volume, and a total below the smallest normal real.
    assert any(math.isnan(t.uv - t.dv) for t in tallies) and any(t.tv < 0 < t.dv for t in tallies)


@pytest.mark.parametrize("dataset", DATASETS)
@pytest.mark.parametrize("case", CASES, ids=case_id)
def test_member_matches_the_model(case, dataset):
    name, params, model, warmup = case
    results = model_results(model(), TALLIES[dataset])
    ours = expect_matches(key(name, params), {"panel": DATASETS[dataset]}, results, warmup=warmup, fields=[])[""]
    assert len(set(ours[~np.isnan(ours)])) > 3


# --------------------------------------------------------------------------------------------------
# Single steps computed by hand. Through `ta.Indicator`, which tells a step without a value (None) from
# a value that is NaN, and shows the sign of a zero.

# change, volume of four entries: A = 2, D = 1, UV = 140, DV = 50, TV = 200
MIXED = [(1.0, 100.0, False, False, True, True), (-2.0, 50.0, False, False, False, True),
         (0.0, 10.0, False, False, True, False), (0.5, 40.0, False, False, False, False)]
RISING = [(1.0, 0.5, True, False, True, True), (3.0, 0.25, True, False, True, False)]
NAN_CHANGE = [(math.nan, 30.0, False, False, False, False), (1.0, 10.0, False, False, False, False)]
HIGHS = [(1.0, 1.0, True, False, False, False)] * 3 + [(-1.0, 1.0, False, True, False, False)]
ALL_UP = [(1.0, 1.0, False, False, False, False)]
ALL_DOWN = [(-1.0, 1.0, False, False, False, False)]

HAND = [
    # key, panels in turn, values in turn (None: no value)
    ("TickIndex()", [MIXED], [1.0]),
    ("AdvanceDeclineRatio()", [MIXED, RISING], [2.0, 2.0]),
    ("UpDownVolumeRatio()", [MIXED, RISING], [2.8, 0.75]),
    ("Trin()", [MIXED, RISING], [2 / 2.8, 2.0]),
    ("CumulativeVolumeIndex()", [MIXED, NAN_CHANGE], [0.45, 0.45 + 10.0 / 40.0]),
    ("PercentAboveMa()", [MIXED], [50.0]),
    ("BullishPercentIndex()", [MIXED], [50.0]),
    # r = 1000, 0, -1000: fast 1000, 900, 710; slow 1000, 950, 852.5
    ("McClellanOscillator()", [ALL_UP, [], ALL_DOWN], [0.0, -50.0, -142.5]),
    ("HighLowIndex(2)", [HIGHS, []], [None, 37.5]),
    ("AdvanceDecline()", [MIXED, None, ALL_DOWN], [1.0, None, 0.0]),
    ("BreadthThrust(2)", [MIXED, None, ALL_UP], [None, None, (2 / 3 + 1.0) / 2]),
]


@pytest.mark.parametrize("case", HAND, ids=lambda c: c[0])
def test_hand_computed_steps(case):
    k, panels, values = case
    ind = ta.Indicator(k)
    got = [ind.update(panel=p) for p in panels]
    assert [v is None for v in got] == [v is None for v in values], got
    assert [v for v in got if v is not None] == pytest.approx([v for v in values if v is not None], rel=1e-15)


def test_an_empty_panel():
    """Counts and sums of no entries: the up-down volume ratio passes the up volume's -0.0 through,
    the other ratios, the percentages and the lines give 0."""
    answers = {e["name"]: ta.Indicator(e["example"]).update(panel=[])
               for e in ta.indicators() if e["family"] == "breadth"}
    ratio = answers.pop("UpDownVolumeRatio")
    assert ratio == 0.0 and math.copysign(1.0, ratio) == -1.0
    assert answers.pop("BreadthThrust") is None and answers.pop("HighLowIndex") is None
    assert all(v == 0.0 for v in answers.values()), answers
