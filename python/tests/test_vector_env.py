"""VectorTradingEnv: the Gymnasium vector environment over the batched native module."""

import gymnasium
import numpy as np
import pytest

import tolvane_gym
from tolvane_gym import TolvaneGymError, TradingEnv, VectorTradingEnv
from tolvane_gym.sample import sample_bars

FEATURES = ["price.close", "Sma(14)", "BollingerBands(20,2).upper", "Atr(5)"]


def test_make_vec_returns_the_vector_env_with_batched_spaces():
    env = gymnasium.make_vec(tolvane_gym.ENV_ID, num_envs=4, vectorization_mode="vector_entry_point",
                             features=FEATURES, max_steps=50)
    assert isinstance(env, VectorTradingEnv)
    assert env.metadata["autoreset_mode"] == gymnasium.vector.AutoresetMode.NEXT_STEP
    assert env.observation_space.shape == (4, 4) and env.observation_space.dtype == np.float32
    assert env.action_space == gymnasium.spaces.MultiDiscrete([3, 3, 3, 3])
    obs, info = env.reset(seed=1)
    assert obs.shape == (4, 4) and obs.dtype == np.float32
    assert set(info) == {"bar", "_bar", "equity", "_equity", "pos", "_pos", "step", "_step"}


@pytest.mark.parametrize("action,reward", [("discrete:3", "sharpe"), ("continuous", "log_return")])
def test_each_slot_steps_as_trading_env(action, reward):
    bars = sample_bars(600)
    kwargs = dict(features=FEATURES, action=action, reward=reward, max_steps=40)
    vec = VectorTradingEnv(3, bars, **kwargs)
    singles = [TradingEnv(bars, **kwargs) for _ in range(3)]
    assert vec.raw_spec["episode"]["warmup"] == singles[0].warmup == 20
    obs, info = vec.reset()
    for i, env in enumerate(singles):
        o, inf = env.reset()
        assert obs[i].tolist() == o.tolist() and info["bar"][i] == inf["bar"]
    rng = np.random.default_rng(5)
    ended = [False] * 3
    for _ in range(130):
        actions = rng.integers(0, 3, 3) if action.startswith("discrete") else rng.uniform(-1, 1, (3, 1))
        obs, rewards, terminated, truncated, info = vec.step(actions)
        for i, env in enumerate(singles):
            if ended[i]:  # the vector env restarts the slot at this step
                o, inf = env.reset()
                r, te, tr = 0.0, False, False
            else:
                o, r, te, tr, inf = env.step(actions[i])
            assert obs[i].tolist() == o.tolist()
            assert (rewards[i], terminated[i], truncated[i]) == (r, te, tr)
            assert info["equity"][i] == inf["equity"] and info["step"][i] == inf["step"]
            if reward == "sharpe":
                assert info["sharpe"][i] == inf["sharpe"]
            ended[i] = te or tr


def test_random_starts_and_bad_input():
    vec = VectorTradingEnv(8, sample_bars(2000), features=FEATURES, max_steps=100, start="random")
    first, _ = vec.reset(seed=4)
    again, info = vec.reset(seed=4)
    assert (first == again).all() and len(set(info["bar"].tolist())) > 4
    assert info["bar"].min() >= 20 and info["bar"].max() <= 2000 - 1 - 100
    _, warm = vec.reset(options={"start": "warmup"})
    assert (warm["bar"] == 20).all()
    # As TradingEnv: actions of the wrong type are TypeErrors, values outside the space name it.
    bad_actions = [
        (np.zeros(7, dtype=np.int64), TolvaneGymError, r"expected 8 actions"),
        (np.full(8, 5), TolvaneGymError, r"^bad action: slot 0: action 5 is outside Discrete\(3\): expected an "
                                         r"integer from 0 to 2$"),
        (np.array([0, 1, 2, 3, 0, 0, 0, 0]), TolvaneGymError, r"slot 3: action 3 is outside Discrete\(3\)"),
        (np.full(8, np.nan), TypeError, r"not integers: the action space is Discrete\(3\)"),
        (np.ones(8), TypeError, r"float64 are not integers"),
        (np.array(["a"] * 8), TypeError, r"not integers"),
    ]
    for bad, error, message in bad_actions:
        with pytest.raises(error, match=message):
            vec.step(bad)
    _, _, _, _, info = vec.step(np.ones(8, dtype=np.int32))  # nothing moved before
    assert (info["step"] == 1).all() and (info["bar"] == 21).all()


def test_copies_and_pickles_rebuild_an_equal_environment():
    import copy
    import pickle

    vec = VectorTradingEnv(3, sample_bars(300), features=FEATURES, max_steps=50, start="random", cost=0.001,
                           copy=False)
    first = vec.reset(seed=9)[0].copy()
    for twin in (pickle.loads(pickle.dumps(vec)), copy.copy(vec), copy.deepcopy(vec)):
        assert twin is not vec and twin.num_envs == 3 and twin.feature_keys == vec.feature_keys
        obs, _ = twin.reset(seed=9)
        assert (obs == first).all()
        actions = np.array([2, 0, 1])
        assert (twin.step(actions)[1] == vec.step(actions)[1]).all()
        vec.reset(seed=9)


def test_continuous_actions_take_numbers_only():
    vec = VectorTradingEnv(2, sample_bars(300), features=FEATURES, action="continuous")
    vec.reset(seed=0)
    vec.step(np.array([0.5, -2.0]))  # clipped to the space by the core
    vec.step(np.array([1, 0]))
    with pytest.raises(TypeError, match="not numbers"):
        vec.step(np.array([True, False]))


def test_unknown_fields_and_indicators_are_refused_up_front():
    with pytest.raises(ValueError, match="Sma has no output field 'upper' .it has a single output"):
        VectorTradingEnv(2, sample_bars(100), features=["Sma(3).upper"])
    with pytest.raises(ValueError, match="has no output field 'width' .it has the fields upper, middle"):
        VectorTradingEnv(2, sample_bars(100), features=["BollingerBands(20,2).width"])
    with pytest.raises(ValueError, match="^'Nope.3.': unknown indicator 'Nope'"):
        VectorTradingEnv(2, sample_bars(100), features=["Nope(3)"])
    with pytest.raises(ValueError, match="start='middle': expected one of"):
        VectorTradingEnv(2, sample_bars(100), start="middle")


def test_unseeded_resets_draw_fresh_entropy_and_seeded_ones_repeat():
    bars = sample_bars(3000)
    kwargs = dict(features=["price.close"], start="random", max_steps=10)

    def starts(env, seed=None):
        """The start bars of five resets, the first with `seed`, the others unseeded."""
        return [int(np.atleast_1d(env.reset(seed=seed if i == 0 else None)[1]["bar"])[0]) for i in range(5)]

    a, b = TradingEnv(bars, **kwargs), TradingEnv(bars, **kwargs)
    assert starts(a) != starts(b)
    assert starts(a, seed=3) == starts(b, seed=3)
    # An environment made with a seed starts its unseeded resets from it, as before.
    assert starts(TradingEnv(bars, seed=7, **kwargs)) == starts(TradingEnv(bars, seed=7, **kwargs))
    for mode in ("sync", "vector_entry_point"):
        envs = gymnasium.make_vec(tolvane_gym.ENV_ID, num_envs=6, vectorization_mode=mode, candles=bars, **kwargs)
        _, info = envs.reset()
        assert len(set(info["bar"].tolist())) > 1, mode
        first = envs.reset(seed=11)[1]["bar"].tolist()
        assert envs.reset(seed=11)[1]["bar"].tolist() == first, mode
