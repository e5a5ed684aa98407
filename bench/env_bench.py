"""Throughput of the raw environment from Python.

    python bench/env_bench.py [--bars 1000000] [--steps 2000000]

Measures, in one run:
- `load` of N bars given as JSON text (MB/s of JSON and bars/s), object form and array form;
- `step` round trips from Python (steps/s) with a 16-column observation.
"""

import argparse
import json
import math
import random
import time

from tolvane_gym import RawEnv


def make_bars(n: int, seed: int = 1) -> list:
    rng = random.Random(seed)
    price = 100.0
    bars = []
    for t in range(n):
        o = price
        price *= math.exp(rng.gauss(0.0, 0.01))
        hi = max(o, price) * 1.001
        lo = min(o, price) * 0.999
        bars.append((1_700_000_000_000 + 60_000 * t, round(o, 4), round(hi, 4), round(lo, 4), round(price, 4),
                     round(rng.uniform(1, 1000), 3)))
    return bars


def spec(features: list, book_levels: int = 0, funding: bool = False, max_steps: int = 10**9) -> str:
    return json.dumps({
        "dataset_ref": "bench", "symbol": "X",
        "observation": {"features": features, "include_book_levels": book_levels, "include_funding_oi": funding},
        "action_space": {"type": "discrete", "n": 3}, "reward": "pnl",
        "episode": {"max_steps": max_steps, "warmup": 0},
    })


def best_of(fn, repeat: int = 3) -> float:
    best = float("inf")
    for _ in range(repeat):
        t0 = time.perf_counter()
        fn()
        best = min(best, time.perf_counter() - t0)
    return best


def main() -> None:
    ap = argparse.ArgumentParser()
    ap.add_argument("--bars", type=int, default=1_000_000)
    ap.add_argument("--steps", type=int, default=2_000_000)
    args = ap.parse_args()

    bars = make_bars(args.bars)
    price_features = [{"kind": "price", "field": f} for f in ("open", "high", "low", "close", "volume")]
    env = RawEnv(spec(price_features))

    objects = json.dumps({"cmd": "load", "candles": [
        {"ts": b[0], "open": b[1], "high": b[2], "low": b[3], "close": b[4], "volume": b[5]} for b in bars]})
    arrays = json.dumps({"cmd": "load", "candles": bars})
    print(f"load, {args.bars:,} bars, 5 price columns")
    for name, text in (("object form", objects), ("array form", arrays)):
        secs = best_of(lambda: env.command(text))
        assert env.command(text) == '{"ok":true}'
        print(f"  {name:12s} {len(text) / 1e6:8.1f} MB  {len(text) / secs / 1e6:8.1f} MB/s  "
              f"{args.bars / secs / 1e6:6.2f} M bars/s")

    # step: 16 columns (4 prices, spread, imbalance, 2 book levels = 8, funding and oi).
    n_step_bars = 1000
    env16 = RawEnv(spec(price_features[:4] + [{"kind": "microstructure", "field": "spread"},
                                          {"kind": "microstructure", "field": "imbalance"}],
                        book_levels=2, funding=True))
    small = [{"ts": b[0], "open": b[1], "high": b[2], "low": b[3], "close": b[4], "volume": b[5],
              "bid_px": [b[4] - 0.01, b[4] - 0.02], "bid_sz": [1.5, 2.5], "ask_px": [b[4] + 0.01, b[4] + 0.02],
              "ask_sz": [1.25, 3.0], "funding": 0.0001, "oi": 12345.5} for b in bars[:n_step_bars]]
    assert env16.command(json.dumps({"cmd": "load", "candles": small})) == '{"ok":true}'
    assert json.loads(env16.command('{"cmd":"spec"}'))["observation_dim"] == 16
    command = env16.command
    step = '{"cmd":"step","action":2}'
    reset = '{"cmd":"reset"}'
    per_episode = n_step_bars - 1

    def run():
        done = 0
        while done < args.steps:
            command(reset)
            for _ in range(per_episode):
                command(step)
            done += per_episode

    secs = best_of(run)
    total = (args.steps + per_episode - 1) // per_episode * per_episode
    print(f"step, 16-column observation: {total / secs / 1e6:.2f} M steps/s ({secs / total * 1e9:.0f} ns per step)")
    print("  one response:", command(reset) and command(step))


if __name__ == "__main__":
    main()
