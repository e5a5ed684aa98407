"""The batched module against the command interface.

`VecCore` loads bars from columns and steps many episodes at once over the same environment core as
`RawEnv`. Driven with the same actions, every slot must see exactly what a `RawEnv` loaded with the
same bars as JSON answers: observations (as float32), rewards, flags and info values, for every reward
and both action spaces, over episodes ended by `max_steps` and by the last bar. Bad input raises and
changes nothing.
"""

import json
import math
import random

import numpy as np
import pytest

from tolvane_gym import RawEnv
from tolvane_gym._tolvane_vec import INFO_FIELDS, VecCore, indicator_info

INFO_KEYS = ("bar", "equity", "pos", "sharpe", "step")


def make_bars(n, seed=3, book=True):
    """A walk with a book of varying depth (one bar with none) and funding on some bars only."""
    rng = random.Random(seed)
    price = 100.0
    bars = []
    for t in range(n):
        o = price
        price *= math.exp(rng.gauss(0.0, 0.01))
        bar = {"ts": 1_700_000_000_000 + 60_000 * t, "open": round(o, 4), "high": round(max(o, price) * 1.001, 4),
               "low": round(min(o, price) * 0.999, 4), "close": round(price, 4), "volume": round(rng.uniform(1, 9), 3)}
        if book and t != 5:
            depth = 1 + t % 3
            bar["bid_px"] = [round(price - 0.01 * (i + 1), 4) for i in range(depth)]
            bar["bid_sz"] = [round(rng.uniform(1, 5), 2) for _ in range(depth if t % 4 else depth - 1)]
            bar["ask_px"] = [round(price + 0.01 * (i + 1), 4) for i in range(depth)]
            bar["ask_sz"] = [round(rng.uniform(1, 5), 2) for _ in range(depth)]
        if t % 2:
            bar["funding"] = 0.0001 * (t % 5)
        if t % 3 == 0:
            bar["oi"] = 1000.0 + t
        bars.append(bar)
    return bars


def columns_of(bars, levels=3):
    """The bars as the columns `VecCore.load` takes (book rows padded with NaN, absent readings NaN)."""
    n = len(bars)
    cols = {"ts": np.array([b["ts"] for b in bars], dtype=np.int64)}
    for k in ("open", "high", "low", "close", "volume"):
        cols[k] = np.array([b[k] for b in bars], dtype=np.float64)
    for k in ("funding", "oi"):
        cols[k] = np.array([b.get(k, math.nan) for b in bars], dtype=np.float64)
    for k in ("bid_px", "bid_sz", "ask_px", "ask_sz"):
        a = np.full((n, levels), math.nan)
        for t, b in enumerate(bars):
            vals = b.get(k, [])
            a[t, :len(vals)] = vals
        cols[k] = a
    return cols


def spec(reward="pnl", discrete=True, max_steps=7, warmup=20, seed=None):
    features = [
        {"kind": "price", "field": "close"},
        {"kind": "price", "field": "volume"},
        {"kind": "microstructure", "field": "spread"},
        {"kind": "microstructure", "field": "imbalance"},
        {"kind": "microstructure", "field": "bid_sz", "level": 1},
        {"kind": "indicator", "name": "Sma", "params": [5]},
        {"kind": "indicator", "name": "BollingerBands", "params": [20, 2], "field": "lower"},
        {"kind": "indicator", "name": "Atr", "params": [3]},
    ]
    action = {"type": "discrete", "n": 5} if discrete else {"type": "continuous", "low": -1.0, "high": 1.0}
    s = {"dataset_ref": "t", "symbol": "X",
         "observation": {"features": features, "include_book_levels": 2, "include_funding_oi": True},
         "action_space": action, "reward": reward, "episode": {"max_steps": max_steps, "warmup": warmup}}
    if seed is not None:
        s["seed"] = seed
    return json.dumps(s)


class Slots:
    """Output buffers for `num_envs` slots."""

    def __init__(self, core, dtype=np.float32):
        n, d = core.num_envs, core.observation_dim
        self.obs = np.zeros((n, d), dtype=dtype)
        self.rewards = np.zeros(n)
        self.terminated = np.zeros(n, dtype=bool)
        self.truncated = np.zeros(n, dtype=bool)
        self.info = np.zeros((n, INFO_FIELDS))

    def step(self, core, actions, **kw):
        core.step(actions, self.obs, self.rewards, self.terminated, self.truncated, self.info, **kw)

    def reset(self, core, **kw):
        core.reset(self.obs, self.info, **kw)


def expect_slot(slots, i, answer, reward_kind):
    assert slots.obs[i].tolist() == np.asarray(answer["observation"], dtype=np.float32).tolist()
    info = answer["info"]
    for k, key in enumerate(INFO_KEYS):
        want = info.get(key, 0.0) if key == "sharpe" else info[key]
        assert slots.info[i, k] == want, (key, slots.info[i, k], want)
    if reward_kind != "sharpe":
        assert "sharpe" not in info


@pytest.mark.parametrize("reward", ["pnl", "sharpe", "log_return"])
@pytest.mark.parametrize("discrete", [True, False])
@pytest.mark.parametrize("max_steps,bars", [(7, 60), (1000, 40)])
def test_slots_match_raw_env_step_for_step(reward, discrete, max_steps, bars):
    data = make_bars(bars)
    text = spec(reward, discrete, max_steps)
    num_envs = 3
    core = VecCore(text, num_envs)
    core.load(**columns_of(data))
    raws = [RawEnv(text) for _ in range(num_envs)]
    for raw in raws:
        assert raw.command(json.dumps({"cmd": "load", "candles": data})) == '{"ok":true}'
    assert core.feature_keys == json.loads(raws[0].command('{"cmd":"spec"}'))["feature_keys"]

    slots = Slots(core)
    slots.reset(core)
    for i, raw in enumerate(raws):
        expect_slot(slots, i, json.loads(raw.command('{"cmd":"reset"}')), reward)

    rng = random.Random(11)
    ended = [False] * num_envs
    episodes_ended = 0
    for _ in range(90):
        actions = np.array([rng.randrange(5) if discrete else rng.uniform(-1.5, 1.5) for _ in range(num_envs)])
        slots.step(core, actions)
        for i, raw in enumerate(raws):
            if ended[i]:
                answer = json.loads(raw.command('{"cmd":"reset"}'))
                expect_slot(slots, i, answer, reward)
                assert (slots.rewards[i], slots.terminated[i], slots.truncated[i]) == (0.0, False, False)
                ended[i] = False
                continue
            answer = json.loads(raw.command(json.dumps({"cmd": "step", "action": float(actions[i])})))
            expect_slot(slots, i, answer, reward)
            assert slots.rewards[i] == answer["reward"]
            assert bool(slots.terminated[i]) == answer["terminated"]
            assert bool(slots.truncated[i]) == answer["truncated"]
            ended[i] = answer["terminated"] or answer["truncated"]
            episodes_ended += ended[i]
    assert episodes_ended >= num_envs  # the walk crossed the ends of episodes


def test_columns_load_equals_json_load_and_float64_rows():
    data = make_bars(50)
    text = spec(max_steps=100)
    core = VecCore(text, 1)
    core.load(**columns_of(data, levels=4))  # wider padding changes nothing
    raw = RawEnv(text)
    raw.command(json.dumps({"cmd": "load", "candles": data}))
    slots = Slots(core, dtype=np.float64)
    slots.reset(core)
    assert slots.obs[0].tolist() == json.loads(raw.command('{"cmd":"reset"}'))["observation"]
    for _ in range(29):
        slots.step(core, np.array([4]))
        answer = json.loads(raw.command('{"cmd":"step","action":4}'))
        assert slots.obs[0].tolist() == answer["observation"]


def test_load_refusals_are_the_core_errors_and_keep_the_previous_dataset():
    short = VecCore(spec(warmup=10), 1)
    with pytest.raises(ValueError, match="^bad spec: episode.warmup is 10 but the observation needs 20:"):
        short.load(**columns_of(make_bars(30)))
    with pytest.raises(ValueError, match="^no data loaded"):
        Slots(short).reset(short)

    core = VecCore(spec(warmup=40), 1)
    slots = Slots(core)
    core.load(**columns_of(make_bars(30)))
    with pytest.raises(ValueError, match="warmup exceeds the loaded dataset"):
        slots.reset(core)
    core.load(**columns_of(make_bars(60)))
    slots.reset(core)
    with pytest.raises(ValueError, match="^no data loaded$"):
        core.load(**columns_of([]))
    with pytest.raises(ValueError, match="high holds 59 values; expected 60"):
        cols = columns_of(make_bars(60))
        cols["high"] = cols["high"][:-1]
        core.load(**cols)
    slots.step(core, np.array([1]))  # the episode over the earlier dataset goes on
    assert core.num_bars == 60 and slots.info[0, 4] == 1.0


@pytest.mark.parametrize("bad,error", [
    (lambda s: np.zeros(2), ValueError),                    # wrong length
    (lambda s: np.zeros(3, dtype=np.float32), TypeError),   # wrong dtype
    (lambda s: np.array([0.0, 9.0, 0.0]), ValueError),      # discrete action out of range
    (lambda s: np.array([0.0, math.nan, 0.0]), ValueError),  # NaN
    (lambda s: [0, 1, 2], TypeError),                       # not a buffer
])
def test_bad_actions_raise_and_change_nothing(bad, error):
    data = make_bars(60)
    core = VecCore(spec(), 3)
    core.load(**columns_of(data))
    slots = Slots(core)
    slots.reset(core)
    before = (slots.obs.copy(), slots.info.copy())
    with pytest.raises(error):
        slots.step(core, bad(slots))
    # Nothing moved: the next good step is the first step of every episode.
    slots.step(core, np.array([2.0, 2.0, 2.0]))
    assert (slots.info[:, 4] == 1.0).all() and (slots.info[:, 0] == 21.0).all()
    assert before[0].shape == slots.obs.shape


def test_bad_buffers_and_order_of_calls():
    core = VecCore(spec(), 2)
    slots = Slots(core)
    with pytest.raises(ValueError, match="no data loaded"):
        slots.step(core, np.zeros(2))
    core.load(**columns_of(make_bars(60)))
    with pytest.raises(ValueError, match="has not been reset"):
        slots.step(core, np.zeros(2))
    with pytest.raises(ValueError, match="obs holds"):
        core.reset(np.zeros((2, 3), dtype=np.float32), slots.info)
    with pytest.raises(TypeError, match="obs has element format"):
        core.reset(np.zeros((2, core.observation_dim), dtype=np.int32), slots.info)
    with pytest.raises(ValueError, match="start must be"):
        core.reset(slots.obs, slots.info, start="middle")
    with pytest.raises(ValueError):
        VecCore(spec(), 0)
    with pytest.raises(ValueError, match="^parse: missing field `symbol`"):
        VecCore('{"dataset_ref":"d"}', 1)
    # Without autoreset an ended episode must be reset first.
    slots.reset(core)
    for _ in range(7):
        slots.step(core, np.ones(2), autoreset=False)
    assert slots.truncated.all()
    with pytest.raises(ValueError, match="episode is over"):
        slots.step(core, np.ones(2), autoreset=False)


def test_random_starts_are_uniform_bounded_and_reproducible():
    bars, warmup, max_steps = 200, 20, 30
    core = VecCore(spec(max_steps=max_steps, warmup=warmup), 64)
    core.load(**columns_of(make_bars(bars)))
    slots = Slots(core)

    def starts(seed):
        slots.reset(core, start="random", seed=seed)
        return slots.info[:, 0].copy()

    a, b, c = starts(7), starts(7), starts(8)
    assert (a == b).all() and not (a == c).all()
    last_start = bars - 1 - max_steps
    seen = np.concatenate([starts(s) for s in range(40)])
    assert seen.min() == warmup and seen.max() == last_start
    assert len(set(seen.tolist())) > 0.9 * (last_start - warmup + 1)
    assert len(set(a.tolist())) > 32  # each slot its own stream
    # Every random episode still has room for max_steps steps.
    slots.reset(core, start="random", seed=1)
    for _ in range(max_steps):
        slots.step(core, np.zeros(64), autoreset=False)
    assert slots.truncated.all() and not slots.terminated.any()
    # Autoreset keeps the start rule: the next episodes start at random bars too.
    slots.step(core, np.zeros(64))
    assert len(set(slots.info[:, 0].tolist())) > 32


def test_indicator_info():
    assert indicator_info("BollingerBands", [20, 2]) == {
        "warmup": 20, "outputs": ("upper", "middle", "lower", "stddev"), "feed": "bars", "input": "close"}
    assert indicator_info("Sma", [14]) == {"warmup": 14, "outputs": (), "feed": "bars", "input": "close"}
    assert indicator_info("Atr", [14])["input"] == "bar"
    assert indicator_info("Bollinger", [20, 2])["outputs"][0] == "upper"  # an alias
    with pytest.raises(ValueError, match="^unknown indicator: Nope$"):
        indicator_info("Nope", [])
    with pytest.raises(ValueError, match="^Sma: "):
        indicator_info("Sma", [0])


def test_refusals_carry_their_facts_as_attributes():
    """What a caller needs of a refusal is on the exception, not only in its message."""
    from tolvane_gym import TolvaneGymError

    core = VecCore(spec(), 3)
    slots = Slots(core)
    core.load(**columns_of(make_bars(60)))
    with pytest.raises(TolvaneGymError) as err:
        slots.step(core, np.zeros(3))
    assert (err.value.kind, err.value.slot) == ("not_reset", 0)
    slots.reset(core)
    with pytest.raises(TolvaneGymError, match=r"^bad action: slot 1: discrete action 7 not in 0\.\.5$") as err:
        slots.step(core, np.array([1, 7, 1]))
    assert (err.value.kind, err.value.slot, err.value.feature) == ("action", 1, None)
    with pytest.raises(TolvaneGymError) as err:
        core.load(**columns_of([]))
    assert (err.value.kind, err.value.slot) == ("no_data", None)
    with pytest.raises(ValueError, match="cost must be a finite number >= 0"):
        VecCore(spec(), 1, float("nan"))


def test_the_plan_tells_every_fact_of_a_spec_from_one_build():
    from tolvane_gym import TolvaneGymError
    from tolvane_gym._tolvane_vec import plan

    s = json.loads(spec(warmup=0))
    s["observation"]["include_funding_oi"] = True
    p = plan(json.dumps(s))
    core = VecCore(json.dumps(s), 2, 0.0, True)
    assert core.plan == p and core.warmup == p["need"] == 20
    assert p["keys"] == core.feature_keys and p["by"] == "BollingerBands(20,2).lower"
    assert p["reads_book"] and p["reads_derivatives"]
    bands = next(f for f in p["features"] if f["key"].startswith("BollingerBands"))
    assert bands["outputs"][:3] == ["upper", "middle", "lower"] and bands["feed"] == "bars"
    assert bands["input"] == "close" and bands["name"] == "BollingerBands"
    assert {f["kind"] for f in p["features"]} == {"price", "microstructure", "indicator"}
    assert VecCore(json.dumps(s), 1).warmup == 0  # without auto_warmup the spec's own

    s["observation"]["features"] = [{"kind": "indicator", "name": "Sma", "params": [0]}]
    with pytest.raises(TolvaneGymError) as err:
        VecCore(json.dumps(s), 1)
    e = err.value
    assert (e.kind, e.feature, e.name, e.unknown, e.parameter) == ("indicator", "Sma(0)", "Sma", False, 1)
    assert e.reason == "must be a positive integer, got 0"
    s["observation"]["features"] = [{"kind": "indicator", "name": "Kvo", "params": [55, 34, 13]}]
    with pytest.raises(TolvaneGymError) as err:
        plan(json.dumps(s))
    assert err.value.parameter is None and err.value.reason.startswith("invalid period: ")
    s["observation"]["features"] = [{"kind": "indicator", "name": "Nope", "params": []}]
    with pytest.raises(TolvaneGymError) as err:
        plan(json.dumps(s))
    assert err.value.unknown and err.value.name == "Nope"
