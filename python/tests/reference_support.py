"""What the reference tests of the indicator families share: exact emulation of the library's numeric
conventions (the fused multiply-add, the overflow-safe midpoint, left-to-right sums), the environment's
column rounding and its comparison, the smoothers that every family builds on (`Sma`, the `Ema`
primitive, Wilder's average), and the environment that carries one member's columns.

The members' own models stay in each family's test, written from that family's definitions.
"""

import json
import math
from collections import deque
from fractions import Fraction

from tolvane_gym import RawEnv

HALF_MAX = 8.988465674311579e307


def fma(a, b, c):
    """a * b + c with a single rounding."""
    if not (math.isfinite(a) and math.isfinite(b) and math.isfinite(c)):
        return a * b + c
    return float(Fraction(a) * Fraction(b) + Fraction(c))


def midpoint(a, b):
    if abs(a) <= HALF_MAX and abs(b) <= HALF_MAX:
        return (a + b) * 0.5
    return 0.5 * a + 0.5 * b


def plain_sum(xs):
    """Left-to-right sum from 0.0 (the builtin sum may compensate on newer Pythons)."""
    s = 0.0
    for x in xs:
        s = s + x
    return s


def clean(v):
    """The environment's column rounding: 8 decimals, halves away from zero; non-finite gives 0."""
    if not math.isfinite(v):
        return 0.0
    x = v * 1e8
    r = math.trunc(x)
    if abs(x - r) >= 0.5:
        r += 1 if x > 0 else -1
    return r / 1e8


def matches(observed, raw):
    if observed == clean(raw):
        return True
    # One unit of the 8th decimal where the model lies on a rounding boundary (a last-bit difference
    # of the raw value may round the other way).
    if not math.isfinite(raw) or abs(observed - clean(raw)) > 1.5e-8:
        return False
    x = raw * 1e8
    frac = abs(x - math.trunc(x))
    return abs(frac - 0.5) <= 64 * math.ulp(x) + 1e-9


def lsq(ys):
    """Least-squares fit against x = 0..n-1, centred on the mean b: (slope, intercept of the centred fit,
    b, fitted value at the newest point). One point has no slope: its fit is the point itself."""
    n = len(ys)
    sx = n * (n - 1) / 2
    sxx = (2 * n - 1) * n * (n - 1) / 6
    b = plain_sum(ys) / n
    sxy = sy = 0.0
    for i, y in enumerate(ys):
        sxy = sxy + i * (y - b)
        sy = sy + (y - b)
    den = sxx * n - sx * sx
    slope = 0.0 if den == 0 else (sxy * n - sy * sx) / den
    intercept = (sy - sx * slope) / n
    return slope, intercept, b, (n - 1) * slope + (b + intercept)


class WindowSum:
    """Window sum: evicted term out first, new term in; recomputed from the window, oldest first, every
    `cadence` updates (never when cadence is None)."""

    def __init__(self, n, cadence):
        self.n, self.cadence = n, cadence
        self.win, self.sum, self.count = deque(), 0.0, 0

    def update(self, x):
        if len(self.win) == self.n:
            self.sum = (self.sum - self.win.popleft()) + x
        else:
            self.sum = self.sum + x
        self.win.append(x)
        self.count += 1
        if self.cadence is not None and self.count == self.cadence:
            self.sum, self.count = plain_sum(self.win), 0

    def full(self):
        return len(self.win) == self.n


class Sma:
    """Running sum over a ring of n, recomputed from the window every 16 n updates."""

    def __init__(self, n):
        self.n, self.ring = n, WindowSum(n, 16 * n)

    def update(self, x):
        self.ring.update(x)
        return self.ring.sum / self.n if self.ring.full() else None


class Seeded:
    """Mean of the first n inputs (summed as they arrive), then `step` for every later input."""

    def __init__(self, n):
        self.n, self.seed, self.value = n, [], None

    def update(self, x):
        if self.value is None:
            self.seed.append(x)
            if len(self.seed) == self.n:
                self.value = plain_sum(self.seed) / self.n
            return self.value
        self.value = self.step(x)
        return self.value


class Ema(Seeded):
    def __init__(self, n):
        super().__init__(n)
        self.alpha = 2.0 / (n + 1)
        self.oma = 1.0 - self.alpha

    def step(self, x):
        return fma(self.alpha, x, self.oma * self.value)


class Wilder(Seeded):
    """Mean seed, then mul_add(average, n - 1, x) times 1/n (or divided by n when asked)."""

    def __init__(self, n, divide=False):
        super().__init__(n)
        self.nm1, self.inv, self.divide = float(n - 1), 1.0 / n, divide

    def step(self, x):
        t = fma(self.value, self.nm1, x)
        return t / self.n if self.divide else t * self.inv


def bar_valid(b):
    return (all(math.isfinite(v) for v in (b.open, b.high, b.low, b.close, b.volume)) and b.volume >= 0
            and b.low <= b.high and b.high >= b.open and b.high >= b.close and b.low <= b.open
            and b.low <= b.close)


def env_for(name, params, fields, warmup, n_bars):
    features = [{"kind": "indicator", "name": name, "params": params}]
    features += [{"kind": "indicator", "name": name, "params": params, "field": f} for f in fields]
    return RawEnv(json.dumps({
        "dataset_ref": "d", "symbol": "s", "observation": {"features": features},
        "action_space": {"type": "discrete", "n": 3}, "reward": "pnl",
        "episode": {"max_steps": n_bars, "warmup": warmup}}))


def load_text(bars):
    return json.dumps({"cmd": "load", "candles": [
        {"ts": b.ts, "open": b.open, "high": b.high, "low": b.low, "close": b.close, "volume": b.volume}
        for b in bars]})


def observe(env, text):
    assert env.command(text) == '{"ok":true}'
    rows = [json.loads(env.command('{"cmd":"reset"}'))["observation"]]
    while True:
        step = json.loads(env.command('{"cmd":"step","action":1}'))
        rows.append(step["observation"])
        if step["terminated"]:
            return rows
