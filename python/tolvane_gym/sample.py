"""A seeded, deterministic sample dataset: one symbol's bars with a book, funding and open interest.

The prices follow a geometric random walk with slowly changing volatility, on a tick of 0.01; each
bar carries volume, five order-book levels on each side, a funding rate and the open interest. The
same ``(n, seed)`` always gives the same bars. Tests, the demo and the benchmark use it.
"""

from __future__ import annotations

from typing import Any

try:
    import numpy as np
except ImportError as err:  # pragma: no cover - exercised only without NumPy
    raise ImportError(
        'the sample dataset of tolvane_gym needs NumPy: pip install "tolvane_gym[gymnasium]" (or pip install numpy)'
    ) from err

from .data import Bars

#: Price tick of the sample: every price is a multiple of it, so the bars are written compactly.
TICK = 0.01
#: Order-book levels per side.
LEVELS = 5
#: One bar a minute, starting 2024-01-01 00:00 UTC, in milliseconds.
START_MS = 1_704_067_200_000
BAR_MS = 60_000


def sample_bars(n: int = 10_000, seed: int = 0, start_price: float = 100.0) -> Bars:
    """``n`` bars of the sample dataset for ``seed``, as :class:`~tolvane_gym.data.Bars`."""
    if n < 1:
        raise ValueError(f"n must be at least 1, got {n}")
    rng = np.random.default_rng(seed)

    # Volatility regime: log-volatility follows a slow AR(1) around 0.1 % per bar.
    shocks = rng.standard_normal(n)
    log_vol = _ar1(rng.standard_normal(n) * 0.05, 0.995)
    vol = 0.001 * np.exp(np.clip(log_vol, -1.5, 1.5))
    log_close = np.log(start_price) + np.cumsum(vol * shocks)
    close = _on_tick(np.exp(log_close))
    open_ = np.empty(n)
    open_[0] = _on_tick(np.array([start_price]))[0]
    open_[1:] = close[:-1]
    wick = np.abs(rng.standard_normal((n, 2))) * vol[:, None] * close[:, None] * 0.5
    high = _on_tick(np.maximum(open_, close) + wick[:, 0])
    low = _on_tick(np.maximum(np.minimum(open_, close) - wick[:, 1], TICK))
    # Volume rises with the size of the bar's move.
    move = np.abs(np.diff(log_close, prepend=log_close[0]))
    volume = np.round(rng.gamma(2.0, 50.0, n) * (1.0 + 200.0 * move), 3)

    # Book: a one- or two-tick spread around the close, levels one tick apart, sizes growing
    # away from the touch.
    half = rng.integers(1, 3, n)
    best_bid = np.maximum(close - half * TICK, TICK)
    best_ask = close + (3 - half) * TICK
    steps = np.arange(LEVELS) * TICK
    bid_px = _on_tick(best_bid[:, None] - steps[None, :])
    ask_px = _on_tick(best_ask[:, None] + steps[None, :])
    depth = 1.0 + 0.5 * np.arange(LEVELS)
    bid_sz = np.round(rng.gamma(2.0, 1.0, (n, LEVELS)) * depth, 3)
    ask_sz = np.round(rng.gamma(2.0, 1.0, (n, LEVELS)) * depth, 3)

    # Funding drifts around one basis point; open interest is a positive random walk.
    funding = np.round(1e-4 + np.cumsum(rng.standard_normal(n)) * 2e-6, 8)
    oi = np.round(1_000_000.0 * np.exp(np.cumsum(rng.standard_normal(n) * 0.002)), 2)

    ts = START_MS + BAR_MS * np.arange(n, dtype=np.int64)
    book = {"bid_px": bid_px, "bid_sz": bid_sz, "ask_px": ask_px, "ask_sz": ask_sz}
    return Bars(ts, open_, high, low, close, volume, book, funding, oi)


def sample_dataframe(n: int = 10_000, seed: int = 0, datetime_index: bool = False) -> Any:
    """The sample as a pandas DataFrame with flat columns: ``ts`` (or a DatetimeIndex),
    ``open`` ... ``volume``, ``bid_px_0`` ... ``ask_sz_4``, ``funding``, ``oi``."""
    return sample_bars(n, seed).to_dataframe(datetime_index=datetime_index)


def _on_tick(x: np.ndarray) -> np.ndarray:
    """Prices rounded to the tick of 0.01, as the doubles nearest to whole cents."""
    return np.rint(x * 100.0) / 100.0


def _ar1(noise: np.ndarray, decay: float) -> np.ndarray:
    """``y[t] = decay * y[t-1] + noise[t]`` from ``y[-1] = 0``, without a Python loop per bar.

    Within a block, ``y[s+k] = decay**(k+1) * y[s-1] + sum_j decay**(k-j) * noise[s+j]``, which is a
    cumulative sum of ``noise / decay**j`` scaled back; blocks of 1000 keep ``decay**-j`` small
    enough that the scaling loses no useful precision.
    """
    out = np.empty_like(noise)
    carry = 0.0
    block = 1000
    for start in range(0, noise.shape[0], block):
        seg = noise[start : start + block]
        k = np.arange(seg.shape[0])
        out[start : start + seg.shape[0]] = decay**k * (decay * carry + np.cumsum(seg / decay**k))
        carry = float(out[start + seg.shape[0] - 1])
    return out
