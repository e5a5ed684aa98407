"""The Gymnasium environment: construction, spaces, episodes, rewards, errors, rendering."""

import json
import math
import subprocess
import sys
import textwrap

import pytest

np = pytest.importorskip("numpy")
gym = pytest.importorskip("gymnasium")

import tolvane_gym  # noqa: E402
from tolvane_gym import ENV_ID, RawEnv, TolvaneGymError, TradingEnv  # noqa: E402
from tolvane_gym.data import load_command  # noqa: E402
from tolvane_gym.sample import sample_bars  # noqa: E402
from tolvane_gym.spec import feature_supported  # noqa: E402


def need_indicators(*keys):
    """Skip the test until the environment builds every indicator key given."""
    missing = [k for k in keys if not feature_supported(k)]
    if missing:
        pytest.skip(f"indicators not in this build yet: {', '.join(missing)}")

CLOSES = [100.0, 101.0, 99.0, 102.0, 102.5]
BARS = [(i, c, c + 1, c - 1, c, 10.0 + i) for i, c in enumerate(CLOSES)]


def small_env(**kwargs):
    kwargs.setdefault("features", ["price.close", "price.volume"])
    return TradingEnv(BARS, **kwargs)


def run(env, actions, seed=None):
    obs, info = env.reset(seed=seed)
    out = [(obs, None, False, False, info)]
    for a in actions:
        out.append(env.step(a))
        if out[-1][2] or out[-1][3]:
            break
    return out


# ------------------------------------------------------------------------------------------------
# Construction and spaces


def test_spaces_follow_the_environment():
    env = TradingEnv(sample_bars(50), features=["price.close", "micro.spread", {"kind": "price", "field": "open"}],
                     include_book_levels=1, include_funding_oi=True)
    assert env.feature_keys == ["price.close", "micro.spread", "price.open", "micro.bid_px.0", "micro.bid_sz.0",
                                "micro.ask_px.0", "micro.ask_sz.0", "micro.funding", "micro.oi"]
    box = env.observation_space
    assert box.shape == (9,) and box.dtype == np.float32
    assert np.all(box.low == np.float32(-1e30)) and np.all(box.high == np.float32(1e30))
    assert env.action_space == gym.spaces.Discrete(3)
    obs, _ = env.reset()
    assert obs.dtype == np.float32 and obs.shape == (9,)


@pytest.mark.parametrize(
    "action, space",
    [("discrete:5", gym.spaces.Discrete(5)), (2, gym.spaces.Discrete(2)),
     ("continuous", gym.spaces.Box(-1.0, 1.0, (1,), np.float32)),
     ((0.0, 2.0), gym.spaces.Box(0.0, 2.0, (1,), np.float32))],
)
def test_action_spaces(action, space):
    assert small_env(action=action).action_space == space


@pytest.mark.parametrize(
    "make",
    [
        lambda: BARS,
        lambda: [dict(zip(("ts", "open", "high", "low", "close", "volume"), b)) for b in BARS],
        lambda: pytest.importorskip("pandas").DataFrame(BARS, columns=["ts", "open", "high", "low", "close", "volume"]),
    ],
    ids=["tuples", "dicts", "dataframe"],
)
def test_construction_from_each_form(make, tmp_path):
    env = TradingEnv(make(), features=["price.close", "price.volume"])
    assert [float(o[0][0]) for o in run(env, [1] * 10)] == CLOSES


def test_construction_from_a_csv_path(tmp_path):
    path = tmp_path / "bars.csv"
    path.write_text("ts,open,high,low,close,volume\n" + "\n".join(",".join(map(str, b)) for b in BARS) + "\n")
    env = TradingEnv(str(path), features=["price.close"])
    assert [float(o[0][0]) for o in run(env, [1] * 10)] == CLOSES


def test_default_environment_runs_on_the_sample():
    env = gym.make(ENV_ID)
    obs, info = env.reset(seed=0)
    assert obs.shape == (5,) and info["bar"] == 0.0
    assert isinstance(env.unwrapped, TradingEnv) and len(env.unwrapped.bars) == 10_000


def test_registered_id_takes_the_arguments():
    env = gym.make(ENV_ID, candles=BARS, features=["price.close"], action="continuous", reward="pnl", max_steps=2)
    env.reset(seed=1)
    obs, reward, terminated, truncated, info = env.step(np.array([0.5], dtype=np.float32))
    assert obs.tolist() == [101.0] and reward == 0.5 and info["pos"] == 0.5


@pytest.mark.filterwarnings("ignore:.*alternative render modes", "ignore:.*symmetric and normalized")
@pytest.mark.parametrize(
    "kwargs",
    [dict(action="discrete:3", reward="log_return", max_steps=40),
     dict(action="continuous:-2,2", reward="sharpe", max_steps=40),
     dict(action="discrete:5", reward="pnl", include_book_levels=5, include_funding_oi=True)],
)
def test_check_env_passes(kwargs):
    from gymnasium.utils.env_checker import check_env

    env = TradingEnv(sample_bars(60), features=["price.close", "micro.imbalance"], render_mode="ansi", **kwargs)
    check_env(env, skip_render_check=False)


# ------------------------------------------------------------------------------------------------
# Episodes and rewards


@pytest.mark.parametrize("reward", ["pnl", "log_return", "sharpe"])
def test_full_episode_rewards(reward):
    actions = [2, 0, 1, 2]  # positions +1, -1, 0, +1 with three actions
    positions = [1.0, -1.0, 0.0, 1.0]
    steps = run(small_env(reward=reward), actions)
    assert len(steps) == 5 and steps[-1][2] is True and not any(s[2] for s in steps[:-1])
    pnl = [p * (c1 - c0) for p, c0, c1 in zip(positions, CLOSES, CLOSES[1:])]
    if reward == "pnl":
        expected = pnl
    elif reward == "log_return":
        expected = [p * math.log(c1 / c0) for p, c0, c1 in zip(positions, CLOSES, CLOSES[1:])]
    else:
        def sharpe(xs):
            if not xs:
                return 0.0
            m = sum(xs) / len(xs)
            v = sum((x - m) ** 2 for x in xs) / len(xs)
            return m / math.sqrt(v) if v > 0 else 0.0

        expected = [sharpe(pnl[: k + 1]) - sharpe(pnl[:k]) for k in range(len(pnl))]
    rewards = [s[1] for s in steps[1:]]
    assert rewards == pytest.approx(expected, abs=1e-8)
    assert all(isinstance(r, float) for r in rewards)
    final = steps[-1][4]
    assert final["equity"] == pytest.approx(sum(expected), abs=1e-7)
    assert (final["bar"], final["step"], final["pos"]) == (4.0, 4.0, 1.0)
    assert ("sharpe" in final) == (reward == "sharpe")


def test_truncation_and_episode_end():
    env = small_env(max_steps=2)
    steps = run(env, [1, 1, 1])
    assert [(s[2], s[3]) for s in steps[1:]] == [(False, False), (False, True)]
    with pytest.raises(TolvaneGymError, match="^the episode is over"):
        env.step(1)
    assert run(env, [1])[1][4]["step"] == 1.0  # a reset starts over


def _raw_episode(spec, candles, actions, seed):
    raw = RawEnv(json.dumps(spec))
    assert raw.command(load_command(candles)) == '{"ok":true}'
    first = json.loads(raw.command(json.dumps({"cmd": "reset", "seed": seed})))
    out = [(first["observation"], None, False, False, first["info"])]
    for a in actions:
        r = json.loads(raw.command(json.dumps({"cmd": "step", "action": a})))
        out.append((r["observation"], r["reward"], r["terminated"], r["truncated"], r["info"]))
        if r["terminated"] or r["truncated"]:
            break
    return out


@pytest.mark.parametrize(
    "action, reward, max_steps",
    [("discrete:3", "sharpe", None), ("continuous:-1.5,1", "log_return", 150), ("discrete:4", "pnl", 7)],
)
def test_answers_match_the_raw_environment(action, reward, max_steps):
    """Two episodes through TradingEnv (the second served from the row cache) give exactly what
    the raw environment answers, decoded in full."""
    bars = sample_bars(300, seed=5)
    env = TradingEnv(bars, features=["price.close", "micro.spread", "micro.imbalance", "micro.funding"],
                     include_book_levels=2, action=action, reward=reward, max_steps=max_steps)
    rng = np.random.default_rng(1)
    if env.action_space.shape == ():
        actions = [int(a) for a in rng.integers(0, env.action_space.n, 400)]
        to_raw = actions
    else:
        actions = [np.array([a], dtype=np.float32) for a in rng.uniform(-2, 2, 400)]
        to_raw = [float(a[0]) for a in actions]
    expected = _raw_episode(env.raw_spec, bars, to_raw, seed=3)
    for _ in range(2):
        got = run(env, actions, seed=3)
        assert len(got) == len(expected)
        for (o, r, te, tr, info), (eo, er, ete, etr, einfo) in zip(got, expected):
            assert o.dtype == np.float32 and o.tolist() == np.asarray(eo, dtype=np.float32).tolist()
            assert (r, te, tr, info) == (er, ete, etr, einfo)


def test_returned_observations_are_not_the_cache():
    env = small_env()
    first = run(env, [1, 1])
    for step in first:
        step[0][:] = -7.0  # a caller that writes into its observations
    again = run(env, [1, 1])
    assert [float(s[0][0]) for s in again] == CLOSES[:3]


def test_random_starts_follow_the_seed():
    bars = sample_bars(400, seed=2)
    env = TradingEnv(bars, features=["price.close"], max_steps=50, start="random")
    starts = []
    for seed in (7, 7, 8):
        _, info = env.reset(seed=seed)
        starts.append(info["bar"])
    assert starts[0] == starts[1] != starts[2]
    env.reset(seed=7)
    draw = env.np_random.random()
    env.reset(seed=7)
    assert env.np_random.random() == draw  # Gymnasium's generator follows the seed too
    drawn = {env.reset()[1]["bar"] for _ in range(60)}
    assert len(drawn) > 20 and min(drawn) >= 0 and max(drawn) <= len(bars) - 1 - 50
    # A warm-up start overrides the choice for one reset.
    assert env.reset(options={"start": "warmup"})[1]["bar"] == 0.0


@pytest.mark.parametrize(
    "action, position",
    [(0, -1.0), (np.int64(2), 1.0), (np.uint8(1), 0.0), (np.array(2), 1.0), (np.array([0]), -1.0)],
)
def test_discrete_action_forms(action, position):
    env = small_env()
    env.reset()
    assert env.step(action)[4]["pos"] == position


@pytest.mark.parametrize(
    "action, position",
    [(np.array([0.25], dtype=np.float32), 0.25), (5, 1.0), (-0.5, -0.5), ([0.125], 0.125), (np.float64(-3e-9), -0.0)]  # positions are cleaned to 8 places,
)
def test_continuous_action_forms(action, position):
    env = small_env(action="continuous", reward="pnl")
    env.reset()
    assert env.step(action)[4]["pos"] == position


# ------------------------------------------------------------------------------------------------
# Errors


@pytest.mark.parametrize(
    "kwargs, error, text",
    [
        (dict(max_steps=0), ValueError, "max_steps=0: expected None"),
        (dict(max_steps=-1), ValueError, "max_steps=-1: expected None"),
        (dict(max_steps=2.5), ValueError, "max_steps=2.5: expected None"),
        (dict(reward="sortino"), ValueError, "reward='sortino': expected one of 'pnl', 'sharpe', 'log_return'"),
        (dict(warmup="later"), ValueError, "warmup='later': expected 'auto' or a bar index"),
        (dict(warmup=-1), ValueError, "warmup=-1: expected 'auto' or a bar index"),
        (dict(start="middle"), ValueError, "start='middle': expected one of 'warmup', 'random'"),
        (dict(cost=-0.1), ValueError, "cost=-0.1: expected a finite fraction >= 0"),
        (dict(render_mode="human"), ValueError, "render_mode='human': expected None or one of"),
        (dict(action=(1.0, 1.0)), TolvaneGymError, "bad spec: continuous action space needs low < high"),
        (dict(action="discrete:0"), TolvaneGymError, "bad spec: discrete action space needs n >= 1"),
    ],
)
def test_argument_errors_name_the_argument(kwargs, error, text):
    with pytest.raises(error) as info:
        small_env(**kwargs)
    assert str(info.value).startswith(text)
    assert isinstance(info.value, ValueError)


@pytest.mark.parametrize(
    "key, text",
    [
        ("NoSuchIndicator(3)", "'NoSuchIndicator(3)': unknown indicator 'NoSuchIndicator'"),
        ("sma(3)", "'sma(3)': unknown indicator 'sma' (did you mean Sma?)"),
        ("Sma(0)", "'Sma(0)': parameter 1 must be a positive integer, got 0; Sma takes 1 parameter: #1 a count"),
        ("Sma(-5)", "'Sma(-5)': parameter 1 must be a positive integer, got -5; Sma takes 1 parameter"),
        ("Sma(14.5)", "'Sma(14.5)': parameter 1 must be a positive integer, got 14.5; Sma takes 1 parameter"),
        ("Sma", "'Sma()': missing parameter 1; Sma takes 1 parameter: #1 a count"),
        ("BollingerBands(20)", "'BollingerBands(20)': missing parameter 2; BollingerBands takes 2 parameters"),
        ("Sma(14,3)", "'Sma(14,3)': 2 parameters given; Sma takes 1 parameter: #1 a count"),
        ("Sma(3).upper", "'Sma(3).upper': Sma has no output field 'upper' (it has a single output and no fields)"),
    ],
)
def test_indicator_errors_say_what_is_wrong(key, text):
    with pytest.raises(ValueError) as info:
        small_env(features=[key])
    assert str(info.value).startswith(text)


@pytest.mark.parametrize(
    "action, error, text",
    [
        (3, TolvaneGymError, "action 3 is outside Discrete(3): expected an integer from 0 to 2"),
        (-1, TolvaneGymError, "action -1 is outside Discrete(3)"),
        (np.int64(7), TolvaneGymError, "action 7 is outside Discrete(3)"),
        (1.5, TypeError, "action 1.5 (float) is not an integer: the action space is Discrete(3)"),
        (1.0, TypeError, "action 1.0 (float) is not an integer"),
        (True, TypeError, "action True (bool) is not an integer"),
        ("1", TypeError, "action '1' (str) is not an integer"),
        (np.array([1, 2]), TypeError, "action array([1, 2]) (ndarray) is not an integer"),
        (float("nan"), TypeError, "action nan (float) is not an integer"),
    ],
)
def test_bad_actions_leave_the_episode_running(action, error, text):
    env = small_env()
    env.reset()
    with pytest.raises(error) as info:
        env.step(action)
    assert str(info.value).startswith(text)
    assert env.step(2)[4]["step"] == 1.0


@pytest.mark.parametrize(
    "action, error, text",
    [
        (float("nan"), TolvaneGymError, "action nan: an action must be a finite number"),
        (np.array([0.1, 0.2]), TolvaneGymError, "action of shape (2,): the action space is Box"),
        ("0.5", TypeError, "action '0.5' is not a number"),
        (True, TypeError, "action True is not a number"),
    ],
)
def test_bad_continuous_actions(action, error, text):
    env = small_env(action="continuous")
    env.reset()
    with pytest.raises(error) as info:
        env.step(action)
    assert str(info.value).startswith(text)
    assert env.step(0.5)[4]["pos"] == 0.5


def test_episode_order_errors():
    env = small_env()
    with pytest.raises(TolvaneGymError, match=r"^call reset\(\) before step\(\)$"):
        env.step(1)


def test_load_replaces_the_dataset():
    env = small_env()
    env.reset()
    env.step(1)
    env.load([(0, 5, 5, 5, 5.0, 0), (1, 6, 6, 6, 6.0, 0)])
    with pytest.raises(TolvaneGymError, match=r"^call reset\(\)"):
        env.step(1)
    assert [float(s[0][0]) for s in run(env, [1, 1])] == [5.0, 6.0]


# ------------------------------------------------------------------------------------------------
# Indicator features (they run once the registry holds the indicators)


def test_auto_warmup_without_indicators_is_zero():
    assert small_env().warmup == 0


def test_auto_warmup_reads_the_need():
    need_indicators("Sma(3)", "Sma(14)")
    closes = [float(c) for c in range(100, 130)]
    bars = [(i, c, c, c, c, 1.0) for i, c in enumerate(closes)]
    env = TradingEnv(bars, features=["Sma(3)", "price.close", "Sma(14)"], max_steps=3)
    assert env.warmup == 14
    obs, info = env.reset()
    assert info["bar"] == 14.0
    assert obs.tolist() == pytest.approx([sum(closes[12:15]) / 3, closes[14], sum(closes[1:15]) / 14])
    assert TradingEnv(bars, features=["Sma(3)"], warmup=20).warmup == 20


def test_multi_output_field():
    need_indicators("BollingerBands(20,2)")
    env = TradingEnv(sample_bars(200), features=["BollingerBands(20,2).upper", "BollingerBands(20,2).lower"])
    assert env.feature_keys == ["BollingerBands(20,2).upper", "BollingerBands(20,2).lower"]
    obs, _ = env.reset()
    assert obs[0] > obs[1]
    with pytest.raises(ValueError, match="has no output field 'width'"):
        TradingEnv(sample_bars(200), features=["BollingerBands(20,2).width"], warmup=50)


# ------------------------------------------------------------------------------------------------
# Rendering and history


def test_ansi_render_and_history():
    env = small_env(render_mode="ansi", reward="pnl")
    assert "no episode" in env.render()
    run(env, [2, 0])
    line = env.render()
    assert "\n" not in line and "pos=-1.000" in line and "step=2" in line and "2/4" in line
    h = env.history
    assert h.bar.tolist() == [0, 1, 2] and h.close.tolist() == CLOSES[:3]
    assert h.position.tolist() == [0.0, 1.0, -1.0] and h.reward.tolist() == [0.0, 1.0, 2.0]
    assert h.equity.tolist() == [0.0, 1.0, 3.0] and h.steps == 2


def test_picture_render_and_plot(tmp_path):
    pytest.importorskip("matplotlib")
    env = TradingEnv(sample_bars(120), render_mode="rgb_array", max_steps=100)
    env.reset()
    for a in [2] * 30 + [0] * 30 + [1] * 40:
        env.step(a)
    image = env.render()
    assert image.dtype == np.uint8 and image.ndim == 3 and image.shape[2] == 3
    assert len(np.unique(image.reshape(-1, 3), axis=0)) > 10  # something was drawn
    path = tmp_path / "episode.png"
    tolvane_gym.plot_episode(env.history, path)
    assert path.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
    tolvane_gym.plot_episode({"close": [1.0, 2.0, 1.5], "position": [0, 1, -1], "equity": [0, 1, 0.5]})
    env.close()


def test_package_imports_without_numpy_and_gymnasium():
    """RawEnv keeps working without the optional packages, and TradingEnv says what to install."""
    code = textwrap.dedent(
        """
        import sys
        class Block:
            def find_spec(self, name, path=None, target=None):
                if name.split(".")[0] in ("numpy", "gymnasium", "pandas"):
                    raise ImportError("blocked " + name)
        sys.meta_path.insert(0, Block())
        import tolvane_gym
        env = tolvane_gym.RawEnv('{"dataset_ref":"","symbol":"","observation":{"features":[]},'
                                 '"action_space":{"type":"discrete","n":2},"reward":"pnl","episode":{"max_steps":1}}')
        print(env.command('{"cmd":"version"}'))
        print(tolvane_gym.parse_feature_key("Sma(14)")["name"])
        try:
            tolvane_gym.TradingEnv
        except ImportError as err:
            print(err)
        """
    )
    out = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, check=True).stdout
    lines = out.splitlines()
    assert lines[0] == '{"version":"0.1.6"}' and lines[1] == "Sma"
    assert "pip install numpy gymnasium" in lines[2]
