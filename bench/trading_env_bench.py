"""TradingEnv against two pure-Python trading environments from PyPI, side by side.

    python bench/trading_env_bench.py [--bars 100000] [--repeat 3] [--no-install]

In one process and one run, on the same sample of --bars one-minute bars, this measures Gymnasium
steps per second of:

- tolvane_gym.TradingEnv, 20 observation columns (prices, spread, imbalance, three book levels,
  funding), and again with indicator columns in place of most book columns when this build of
  the indicator library provides them (indicator columns cost nothing per step: they are computed
  at load);
- gym-trading-env 0.3.5 (`gym_trading_env.environments.TradingEnv`): 18 static feature columns plus
  its two dynamic features, 20 columns;
- gym-anytrading 2.0.0 (`gym_anytrading.envs.StocksEnv`): a window of 10 bars of its two signal
  features (close and close change), 20 values.

Each environment runs one episode over the whole sample with the same uniform random actions
(three positions, or two for gym-anytrading, which has only buy and sell); the best of --repeat
rounds counts. The peers are installed on first use into build/bench-peers (their own code only:
gym-trading-env pins old versions of flask and ccxt for its web renderer and downloader, which the
environment class does not import, so installing them would only downgrade the caller's packages);
what they import (Gymnasium, pandas, matplotlib) is installed normally when missing.
"""

from __future__ import annotations

import argparse
import importlib
import os
import subprocess
import sys
import time
import warnings

PEERS = {"gym_trading_env": "gym-trading-env==0.3.5", "gym_anytrading": "gym-anytrading==2.0.0"}
NEEDS = {"gymnasium": "gymnasium>=0.29", "pandas": "pandas>=1.5", "matplotlib": "matplotlib>=3.5", "numpy": "numpy>=1.23"}
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PEER_DIR = os.path.join(ROOT, "build", "bench-peers")


def pip(*args: str) -> None:
    subprocess.check_call([sys.executable, "-m", "pip", "install", "-q", "--disable-pip-version-check", *args])


def install(allowed: bool) -> None:
    missing = [spec for mod, spec in NEEDS.items() if importlib.util.find_spec(mod) is None]
    if missing:
        if not allowed:
            sys.exit(f"missing packages: {' '.join(missing)} (run without --no-install)")
        pip(*missing)
    sys.path.insert(0, PEER_DIR)
    importlib.invalidate_caches()
    absent = [spec for mod, spec in PEERS.items() if importlib.util.find_spec(mod) is None]
    if absent:
        if not allowed:
            sys.exit(f"missing peers: {' '.join(absent)} (run without --no-install)")
        pip("--no-deps", "--upgrade", "--target", PEER_DIR, *PEERS.values())
        importlib.invalidate_caches()


def episode_rate(env, actions) -> tuple:
    """Steps per second of one full episode from ``reset``, and its step count."""
    env.reset(seed=0)
    step = env.step
    n = 0
    start = time.perf_counter()
    for a in actions:
        _, _, terminated, truncated, _ = step(a)
        n += 1
        if terminated or truncated:
            break
    return n / (time.perf_counter() - start), n


def main() -> None:
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--bars", type=int, default=100_000)
    ap.add_argument("--repeat", type=int, default=5)
    ap.add_argument("--setup-bars", type=int, default=1_000_000, help="bars of the setup measurement")
    ap.add_argument("--no-install", action="store_true", help="fail instead of installing what is missing")
    args = ap.parse_args()
    install(not args.no_install)

    import numpy as np
    import pandas as pd

    import tolvane_gym
    from tolvane_gym import RawEnv, TradingEnv
    from tolvane_gym.sample import sample_bars
    from tolvane_gym.spec import feature_supported

    # gym-trading-env turns every warning into an error when imported; keep the process's filters.
    saved = list(warnings.filters)
    from gym_trading_env.environments import TradingEnv as GteEnv

    warnings.filters[:] = saved
    import gym_anytrading
    from gym_anytrading.envs import StocksEnv

    bars = sample_bars(args.bars, seed=0)
    n = len(bars)
    rng = np.random.default_rng(0)
    actions3 = rng.integers(0, 3, n).tolist()
    actions2 = [a % 2 for a in actions3]

    ours_features = ["price.open", "price.high", "price.low", "price.close", "price.volume",
                     "micro.spread", "micro.imbalance", "micro.funding"]
    indicators = [k for k in ["Sma(20)", "Ema(20)", "Wma(20)", "Hma(20)", "Kama(10,2,30)", "BollingerBands(20,2).upper",
                              "BollingerBands(20,2).lower", "Atr(14)", "Donchian(20).upper", "Donchian(20).lower",
                              "Keltner(20,10,2).upper", "Keltner(20,10,2).lower"] if feature_supported(k)]

    # The peers' frames: the same bars, 18 feature columns for gym-trading-env.
    frame = bars.to_dataframe(datetime_index=True)
    gte_frame = frame[["open", "high", "low", "close", "volume"]].copy()
    flat = ["open", "high", "low", "close", "volume", "funding", "bid_px_0", "bid_sz_0", "ask_px_0", "ask_sz_0",
            "bid_px_1", "bid_sz_1", "ask_px_1", "ask_sz_1", "bid_px_2", "bid_sz_2", "ask_px_2", "ask_sz_2"]
    for col in flat:
        gte_frame[f"feature_{col}"] = frame[col]
    any_frame = pd.DataFrame({"Open": frame["open"].to_numpy(), "High": frame["high"].to_numpy(),
                              "Low": frame["low"].to_numpy(), "Close": frame["close"].to_numpy(),
                              "Volume": frame["volume"].to_numpy()})

    runs = [
        ("tolvane_gym TradingEnv", lambda: TradingEnv(bars, features=ours_features, include_book_levels=3,
                                                       reward="log_return"), actions3),
    ]
    if indicators:
        width = 20 - len(indicators)
        base = ["price.close", "price.volume", "micro.spread", "micro.imbalance", "micro.funding", "price.open",
                "price.high", "price.low"][: max(width, 0)]
        label = f"tolvane_gym TradingEnv, {len(indicators)} indicators"
        runs.append((label, lambda: TradingEnv(bars, features=base + indicators, reward="log_return"), actions3))
    runs += [
        ("gym-trading-env 0.3.5", lambda: GteEnv(df=gte_frame, positions=[-1, 0, 1], initial_position=0,
                                                   verbose=0), actions3),
        ("gym-anytrading 2.0.0", lambda: StocksEnv(df=any_frame, window_size=10, frame_bound=(10, n)), actions2),
    ]

    print(f"{n:,} bars of the sample, uniform random actions, best of {args.repeat} full episodes; "
          f"Python {sys.version.split()[0]}, tolvane_gym {tolvane_gym.__version__}")
    # All environments are made first, then run in rounds, one episode each per round, so that a
    # change of load on the machine during the run touches every environment alike. The first
    # round is reported on its own.
    made = []
    for name, make, acts in runs:
        t0 = time.perf_counter()
        env = make()
        made.append((name, env, acts, time.perf_counter() - t0))
    rates = {name: [] for name, _, _, _ in made}
    steps = {}
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        for _ in range(args.repeat):
            for name, env, acts, _ in made:
                rate, steps[name] = episode_rate(env, acts)
                rates[name].append(rate)
    results = [(name, int(np.prod(env.observation_space.shape)), steps[name], max(rates[name]), rates[name][0], setup)
               for name, env, _, setup in made]

    # Floors: the JSON command round trip of RawEnv alone, and TradingEnv's native step alone.
    import json

    from tolvane_gym.data import load_command

    probe = TradingEnv(bars, features=ours_features, include_book_levels=3)
    raw = RawEnv(json.dumps(probe.raw_spec))
    raw.command(load_command(bars))
    cmds = ['{"cmd":"step","action":%d}' % a for a in range(3)]
    command = raw.command
    raw_rate = native_rate = 0.0
    for _ in range(args.repeat):
        command('{"cmd":"reset"}')
        start = time.perf_counter()
        for a in actions3[: n - 1]:
            command(cmds[a])
        raw_rate = max(raw_rate, (n - 1) / (time.perf_counter() - start))
        probe.reset()
        step_one = probe._step_one
        start = time.perf_counter()
        for a in actions3[: n - 1]:
            step_one(a)
        native_rate = max(native_rate, (n - 1) / (time.perf_counter() - start))

    # Setup from a large DataFrame with 12 indicator columns.
    big = sample_bars(args.setup_bars, seed=1).to_dataframe()
    twelve = [k for k in ["Sma(20)", "Ema(20)", "Wma(20)", "Rsi(14)", "Atr(14)", "BollingerBands(20,2).upper",
                          "BollingerBands(20,2).lower", "MacdIndicator(12,26,9)", "Adx(14)", "Cci(20)",
                          "Stochastic(14,3).k", "Obv()"] if feature_supported(k)]
    setup_times = []
    for _ in range(args.repeat):
        t0 = time.perf_counter()
        TradingEnv(big, features=twelve)
        setup_times.append(time.perf_counter() - t0)

    fastest_peer = max(r[3] for r in results if not r[0].startswith("tolvane_gym"))
    print()
    print("| environment | obs values | steps | steps/s | us/step | vs faster peer | first episode steps/s | setup s |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|")
    for name, width, steps, rate, first, setup in results:
        print(f"| {name} | {width} | {steps:,} | {rate:,.0f} | {1e6 / rate:.2f} | {rate / fastest_peer:.2f}x | "
              f"{first:,.0f} | {setup:.2f} |")
    print(f"| (RawEnv.command alone, 20 columns) | 20 | {n - 1:,} | {raw_rate:,.0f} | {1e6 / raw_rate:.2f} | "
          f"{raw_rate / fastest_peer:.2f}x | | |")
    print(f"| (TradingEnv's native step alone) | 20 | {n - 1:,} | {native_rate:,.0f} | {1e6 / native_rate:.2f} | "
          f"{native_rate / fastest_peer:.2f}x | | |")
    ours = results[0][3]
    print(f"\nTradingEnv / faster peer: {ours / fastest_peer:.2f}x (target 3x)")
    print(f"TradingEnv setup from a {args.setup_bars:,}-bar DataFrame with {len(twelve)} indicator columns: "
          f"best {min(setup_times):.2f} s of {args.repeat} (target under 1 s)")


if __name__ == "__main__":
    main()
