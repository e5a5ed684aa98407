"""A tour of the Gymnasium environment on the built-in sample dataset.

    python -m tolvane_gym.demo [--bars 20000] [--episodes 4] [--png tolvane_gym_demo.png]

Builds the sample (a seeded random walk with volume, five book levels, funding and open
interest), an environment whose observation holds prices, the order book, funding and open
interest and a dozen indicator columns, then runs a random policy and a moving-average crossover
over a few episodes, one per segment of the sample, and prints episode return, final equity,
annualised Sharpe ratio and steps per second. With matplotlib installed it saves a picture of one episode.

Indicator columns are used when this build of the environment provides them; the others are
left out with a note, so the demo runs whatever the indicator library holds.
"""

from __future__ import annotations

import argparse
import math
import time
from typing import Callable, Dict, List, Optional, Sequence

import numpy as np

from .env import TradingEnv
from .sample import sample_bars
from .spec import feature_supported

PRICE_AND_BOOK = ["price.open", "price.high", "price.low", "price.close", "price.volume",
                  "micro.spread", "micro.imbalance"]
# Moving averages and volatility bands and channels; the crossover reads the first two.
INDICATORS = [
    "Ema(10)",
    "Sma(50)",
    "Wma(20)",
    "Hma(20)",
    "Kama(10,2,30)",
    "MaEnvelope(20,0.025).upper",
    "MaEnvelope(20,0.025).lower",
    "BollingerBands(20,2).upper",
    "BollingerBands(20,2).lower",
    "Atr(14)",
    "Donchian(20).upper",
    "Keltner(20,10,2).lower",
]
FAST, SLOW = "Ema(10)", "Sma(50)"
BARS_PER_YEAR = 365 * 24 * 60  # the sample has one bar a minute

Policy = Callable[[np.ndarray], int]


def available_indicators(wanted: Sequence[str]) -> List[str]:
    return [key for key in wanted if feature_supported(key)]


def random_policy(n: int, seed: int) -> Policy:
    """Uniform actions, drawn in blocks so that the drawing costs little next to a step."""
    rng = np.random.default_rng(seed)

    def draws():
        while True:
            yield from rng.integers(0, n, 4096).tolist()

    actions = draws()
    return lambda obs: next(actions)


def crossover_policy(keys: Sequence[str]) -> Policy:
    """Long while the fast average is above the slow one, short otherwise.

    It reads the averages from the observation when the environment computes them, and keeps
    its own exponential averages of the close (10 and 50 bars) when it does not.
    """
    if FAST in keys and SLOW in keys:
        fast, slow = keys.index(FAST), keys.index(SLOW)
        return lambda obs: 2 if obs[fast] > obs[slow] else 0
    close = keys.index("price.close")
    state: Dict[str, Optional[float]] = {"fast": None, "slow": None}

    def policy(obs: np.ndarray) -> int:
        c = float(obs[close])
        for name, n in (("fast", 10), ("slow", 50)):
            prev = state[name]
            state[name] = c if prev is None else prev + (c - prev) * 2.0 / (n + 1)
        return 2 if state["fast"] > state["slow"] else 0  # type: ignore[operator]

    return policy


def run_episode(env: TradingEnv, policy: Policy, seed: int) -> Dict[str, float]:
    obs, info = env.reset(seed=seed)
    rewards = []
    step = env.step
    start = time.perf_counter()
    while True:
        obs, reward, terminated, truncated, info = step(policy(obs))
        rewards.append(reward)
        if terminated or truncated:
            break
    elapsed = time.perf_counter() - start
    r = np.asarray(rewards)
    sd = float(r.std())
    return {
        "steps": float(len(r)),
        # Equity is the environment's: the episode's summed reward (here a sum of log returns), the
        # same number render() shows and the picture plots. Its growth of one unit is exp(equity).
        "equity": float(info["equity"]),
        "growth": math.exp(float(info["equity"])) - 1.0,
        # Per-step mean over standard deviation, scaled to a year of one-minute bars.
        "sharpe": float(r.mean()) / sd * math.sqrt(BARS_PER_YEAR) if sd > 0 else 0.0,
        "steps_per_s": len(r) / elapsed if elapsed > 0 else float("inf"),
    }


def main(argv: Optional[Sequence[str]] = None) -> None:
    ap = argparse.ArgumentParser(prog="python -m tolvane_gym.demo", description=__doc__.split("\n")[0])
    ap.add_argument("--bars", type=int, default=20_000, help="bars in the sample (default 20000)")
    ap.add_argument("--episodes", type=int, default=4, help="episodes per policy, one per segment (default 4)")
    ap.add_argument("--seed", type=int, default=7, help="seed of the sample and the random policy")
    ap.add_argument("--png", default="tolvane_gym_demo.png", help="where to save the episode picture")
    args = ap.parse_args(argv)
    if args.episodes < 1 or args.bars < 200 * args.episodes:
        ap.error("need at least one episode and 200 bars per episode")

    t0 = time.perf_counter()
    bars = sample_bars(args.bars, seed=args.seed)
    print(f"sample: {len(bars):,} one-minute bars with 5 book levels, funding and open interest "
          f"(seed {args.seed}, {time.perf_counter() - t0:.2f} s)")

    indicators = available_indicators(INDICATORS)
    missing = [k for k in INDICATORS if k not in indicators]
    if missing:
        print(f"note: this build of the indicator library lacks {len(missing)} of the demo's indicators "
              f"({', '.join(missing)}); the observation leaves them out")
    segment = len(bars) // args.episodes
    t0 = time.perf_counter()
    env = TradingEnv(bars.slice(0, segment), features=PRICE_AND_BOOK + indicators, include_book_levels=2,
                     include_funding_oi=True, action="discrete:3", reward="log_return", symbol="SAMPLE",
                     keep_history=True)
    print(f"environment: {env.observation_dim} columns ({len(indicators)} indicators), warm-up {env.warmup} bars, "
          f"actions short/flat/long; built and loaded in {time.perf_counter() - t0:.2f} s")
    print("columns:", ", ".join(env.feature_keys))
    rule_note = "from the observation" if FAST in indicators and SLOW in indicators else "computed by the policy"
    print(f"policies: random, and a crossover of {FAST} over {SLOW} ({rule_note})\n")

    print("equity: the episode's summed log-return reward; growth: exp(equity) - 1; "
          "Sharpe: annualised over one-minute bars\n")
    header = (f"{'policy':<10} {'episode':>7} {'steps':>7} {'equity':>9} {'growth':>9} "
              f"{'Sharpe (ann.)':>13} {'steps/s':>10}")
    print(header)
    print("-" * len(header))
    picture = None
    totals: Dict[str, List[Dict[str, float]]] = {"random": [], "crossover": []}
    for k in range(args.episodes):
        if k > 0:
            env.load(bars.slice(k * segment, (k + 1) * segment))
        for name in ("random", "crossover"):
            policy = random_policy(env.action_space.n, args.seed + k) if name == "random" else crossover_policy(env.feature_keys)
            result = run_episode(env, policy, seed=args.seed + k)
            totals[name].append(result)
            print(f"{name:<10} {k + 1:>7} {int(result['steps']):>7} {result['equity']:>+9.4f} "
                  f"{result['growth']:>+9.2%} {result['sharpe']:>+13.2f} {result['steps_per_s']:>10,.0f}")
            if picture is None and name == "crossover":
                picture = env.history
    for name, results in totals.items():
        steps = sum(r["steps"] for r in results)
        rate = steps / sum(r["steps"] / r["steps_per_s"] for r in results)
        print(f"{name:<10} {'all':>7} {int(steps):>7} {sum(r['equity'] for r in results):>+9.4f} "
              f"{'':>9} {'':>13} {rate:>10,.0f}")

    try:
        from .render import plot_episode

        plot_episode(picture, args.png, title=f"SAMPLE, {FAST}/{SLOW} crossover, episode 1")
        print(f"\nsaved a picture of the first crossover episode to {args.png}")
    except ImportError:
        print("\n(install matplotlib to save a picture of an episode: pip install matplotlib)")


if __name__ == "__main__":
    main()
