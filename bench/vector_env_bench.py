"""Environment steps per second of VectorTradingEnv and of the native VecCore beneath it.

    python bench/vector_env_bench.py [--envs 64] [--bars 100000] [--steps 1000]

One process: 64 slots (by default) over 100,000 sample bars with 20 observation columns (5 prices and
15 indicator columns), random starts, episodes of 1,000 steps, discrete actions drawn in advance.
Measures, best of three runs, without a trading cost and with `cost=0.001`: `VectorTradingEnv.step`
with copied results (the default) and with `copy=False`, and `VecCore.step` alone into the
environment's own buffers. Also the setup: making `VectorTradingEnv` and `TradingEnv` from a
1,000,000-bar DataFrame with the 12 indicator columns of bench/column_bench.py.
"""

import argparse
import time

import numpy as np

from tolvane_gym import TradingEnv, VectorTradingEnv
from tolvane_gym.sample import sample_bars, sample_dataframe

PRICES = ["price.open", "price.high", "price.low", "price.close", "price.volume"]
INDICATORS = [f"Sma({n})" for n in (5, 10, 20, 50)] + [f"Ema({n})" for n in (5, 10, 20, 50)] + [
    "Atr(14)", "BollingerBands(20,2).upper", "BollingerBands(20,2).lower", "Wma(10)", "Hma(16)",
    "Kama(10,2,30)", "MaEnvelope(20,0.025).upper"]
SETUP = ["price.close", "Sma(14)", "Ema(14)", "Wma(14)", "Hma(14)", "Kama(10,2,30)", "BollingerBands(20,2).upper",
         "BollingerBands(20,2).lower", "Atr(14)", "Donchian(20).upper", "Keltner(20,10,2).lower",
         "MaEnvelope(20,0.025).upper", "TtmSqueeze(20,2,1.5)"]


def best_of(fn, repeat=3):
    best = float("inf")
    for _ in range(repeat):
        t0 = time.perf_counter()
        fn()
        best = min(best, time.perf_counter() - t0)
    return best


def main() -> None:
    ap = argparse.ArgumentParser()
    ap.add_argument("--envs", type=int, default=64)
    ap.add_argument("--bars", type=int, default=100_000)
    ap.add_argument("--steps", type=int, default=1000)
    ap.add_argument("--setup-bars", type=int, default=1_000_000)
    args = ap.parse_args()

    bars = sample_bars(args.bars)
    actions = np.random.default_rng(0).integers(0, 3, (args.steps, args.envs))
    print(f"{args.envs} environments, {len(PRICES + INDICATORS)} columns, {args.bars:,} bars, random starts")
    for cost in (0.0, 0.001):
        print(f"cost={cost}")
        for copy in (True, False):
            env = VectorTradingEnv(args.envs, bars, features=PRICES + INDICATORS, max_steps=1000, start="random",
                                   copy=copy, cost=cost)
            env.reset(seed=1)

            def run():
                for k in range(args.steps):
                    env.step(actions[k])

            secs = best_of(run)
            print(f"  VectorTradingEnv.step, copy={copy!s:5}  {args.envs * args.steps / secs / 1e6:6.2f} M env-steps/s"
                  f"  ({secs / args.steps * 1e6:6.1f} us per step)")
        core = env.core
        out = (env._obs, env._rewards, env._terminated, env._truncated, env._info)

        def run_core():
            for k in range(args.steps):
                core.step(actions[k], *out)

        secs = best_of(run_core)
        print(f"  VecCore.step alone             {args.envs * args.steps / secs / 1e6:6.2f} M env-steps/s"
              f"  ({secs / args.steps * 1e6:6.1f} us per step)")

    frame = sample_dataframe(args.setup_bars)
    for cls in (VectorTradingEnv, TradingEnv):
        make = (lambda: cls(1, frame, features=SETUP)) if cls is VectorTradingEnv else (
            lambda: cls(frame, features=SETUP))
        secs = best_of(make, repeat=3)
        print(f"{cls.__name__} setup from a {args.setup_bars:,}-bar DataFrame with 12 indicator columns: {secs:.3f} s")


if __name__ == "__main__":
    main()
