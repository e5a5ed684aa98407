"""A minimal run of the raw environment: a small random-walk dataset, one episode, a summary.

    python -m tolvane_gym.example
"""

import json
import math
import random

from ._tolvane_gym import RawEnv


def sample_bars(n: int = 500, seed: int = 7) -> list:
    """Bars of a seeded random walk with volume and one book level, in the array form."""
    rng = random.Random(seed)
    price = 100.0
    bars = []
    for t in range(n):
        open_ = price
        price *= math.exp(rng.gauss(0.0, 0.01))
        high = max(open_, price) * (1 + abs(rng.gauss(0, 0.002)))
        low = min(open_, price) * (1 - abs(rng.gauss(0, 0.002)))
        spread = price * 0.0005
        bars.append([t * 60_000, round(open_, 4), round(high, 4), round(low, 4), round(price, 4),
                     round(rng.uniform(10, 100), 3), [round(price - spread, 4)], [round(rng.uniform(1, 5), 3)],
                     [round(price + spread, 4)], [round(rng.uniform(1, 5), 3)]])
    return bars


def main() -> None:
    spec = {
        "dataset_ref": "example", "symbol": "SAMPLE",
        "observation": {"features": [{"kind": "price", "field": "close"},
                                     {"kind": "microstructure", "field": "spread"},
                                     {"kind": "microstructure", "field": "imbalance"}],
                        "include_book_levels": 1},
        "action_space": {"type": "discrete", "n": 3},
        "reward": "log_return",
        "episode": {"max_steps": 400, "warmup": 0},
    }
    env = RawEnv(json.dumps(spec))
    print("spec:", env.command('{"cmd":"spec"}'))
    print("load:", env.command(json.dumps({"cmd": "load", "candles": sample_bars()})))
    obs = json.loads(env.command('{"cmd":"reset","seed":1}'))["observation"]
    steps = 0
    while True:
        # Long when the top-of-book imbalance favours the bids, short otherwise.
        action = 2 if obs[2] >= 0 else 0
        r = json.loads(env.command(json.dumps({"cmd": "step", "action": action})))
        obs, steps = r["observation"], steps + 1
        if r["terminated"] or r["truncated"]:
            break
    print(f"steps: {steps}  equity (sum of log returns): {r['info']['equity']}")


if __name__ == "__main__":
    main()
