"""What TradingEnv checks before the native core sees anything, and how it behaves for callers:
data checks, timestamps, missing feeds, room for an episode, costs, history, threads and copies."""

import copy
import pickle
import threading
import warnings

import pytest

np = pytest.importorskip("numpy")
pd = pytest.importorskip("pandas")
pytest.importorskip("gymnasium")

from tolvane_gym import TolvaneGymError, TradingEnv, VectorTradingEnv  # noqa: E402
from tolvane_gym.checks import DataError  # noqa: E402
from tolvane_gym.data import to_bars  # noqa: E402
from tolvane_gym.sample import sample_bars  # noqa: E402

T0 = 1_700_000_000_000  # a real millisecond timestamp


def frame(n=6, **changes):
    """A valid little DataFrame of bars, with cells changed as ``column=(row, value)``."""
    close = 100.0 + np.arange(n)
    df = pd.DataFrame({"ts": T0 + 60_000 * np.arange(n), "open": close, "high": close + 1, "low": close - 1,
                       "close": close, "volume": np.full(n, 5.0)})
    for column, (row, value) in changes.items():
        df.loc[row, column] = value
    return df


# ------------------------------------------------------------------------------------------------
# Data checks


@pytest.mark.parametrize(
    "changes, text",
    [
        (dict(ts=(3, T0 + 60_000 * 2)), "row 3: timestamp 1700000120000 repeats the previous row's"),
        (dict(ts=(2, T0)), "row 2: timestamp 1700000000000 goes back from the previous row's"),
        (dict(high=(1, 99.5)), "row 1: high 99.5 is below low 100.0"),
        (dict(open=(4, 110.0)), "row 4: open 110.0 is outside the bar's range [low 103.0, high 105.0]"),
        (dict(close=(0, 98.0)), "row 0: close 98.0 is outside the bar's range"),
        (dict(low=(2, 0.0), open=(2, 0.5), close=(2, 0.5)), "row 2: low is 0.0: prices must be positive"),
        (dict(volume=(5, float("nan"))), "row 5: volume is missing (NaN): volume must be a number >= 0"),
        (dict(volume=(1, -2.0)), "row 1: volume is -2.0"),
    ],
)
def test_bad_bars_are_refused_with_their_row(changes, text):
    df = frame(**changes)
    with pytest.raises(DataError) as info:
        TradingEnv(df, features=["price.close"])
    assert str(info.value).startswith(text)
    assert isinstance(info.value, ValueError)
    # The row and the column at fault are attributes, not only words of the message.
    assert info.value.row == int(text.split(":")[0].split()[1])
    word = text.split(": ")[1].split()[0]
    assert info.value.column == {"timestamp": "ts"}.get(word, word)


def test_validate_false_loads_what_the_environment_accepts():
    df = frame(volume=(5, float("nan")), open=(4, 110.0))
    env = TradingEnv(df, features=["price.open", "price.volume"], validate=False)
    obs, _ = env.reset()
    rows = [obs] + [env.step(1)[0] for _ in range(5)]
    assert rows[4][0] == 110.0 and rows[5][1] == 0.0  # NaN volume loads as none (0.0)


@pytest.mark.parametrize(
    "candles, text",
    [
        (frame(0), "the data holds no bars"),
        (frame(1), "the data holds 1 bar: an episode needs at least 2"),
    ],
)
def test_data_without_room_for_a_step(candles, text):
    with pytest.raises(DataError, match=text):
        TradingEnv(candles, features=["price.close"])


def test_a_warm_up_longer_than_the_data_fails_at_load_with_both_numbers():
    with pytest.raises(DataError) as info:
        TradingEnv(frame(20), features=["Sma(50)"])
    assert str(info.value) == (
        "the warm-up is 50 bars (Sma(50) needs 50 bars before its first value) but the data holds 20 bars: "
        "an episode needs at least 52 (the warm-up, its start bar and one step)"
    )
    with pytest.raises(ValueError, match=r"warmup=3: Sma\(5\) has no value before bar 5"):
        TradingEnv(frame(20), features=["Sma(5)"], warmup=3)


@pytest.mark.parametrize(
    "kwargs, text",
    [
        (dict(features=["micro.spread"]), "micro.spread reads order-book columns"),
        (dict(features=["micro.bid_px.0"]), "micro.bid_px.0 reads order-book columns"),
        (dict(features=["micro.funding"]), "micro.funding reads a funding column"),
        (dict(include_book_levels=1), "include_book_levels reads order-book columns"),
        (dict(include_funding_oi=True), "include_funding_oi reads funding or open-interest columns"),
    ],
)
def test_features_the_data_cannot_feed_are_refused(kwargs, text):
    kwargs.setdefault("features", ["price.close"])
    with pytest.raises(DataError, match=text):
        TradingEnv(frame(), **kwargs)


# ------------------------------------------------------------------------------------------------
# Timestamps and column layouts


@pytest.mark.parametrize("unit, scale", [("s", 1 / 1000), ("ms", 1), ("us", 1000), ("ns", 1_000_000)])
def test_integer_timestamps_in_each_unit(unit, scale):
    df = frame()
    df["ts"] = (df["ts"] * scale).astype(np.int64)
    assert to_bars(df, ts_unit=unit).ts.tolist() == frame()["ts"].tolist()


def test_timestamps_in_another_unit_are_refused():
    df = frame()
    df["ts"] = df["ts"] // 1000
    with pytest.raises(ValueError, match="look like s, not ms: pass ts_unit='s'"):
        to_bars(df)
    with pytest.raises(ValueError, match="look like ms, not s"):
        to_bars(frame(), ts_unit="s")
    with pytest.raises(ValueError, match="ts_unit='h': expected one of"):
        to_bars(frame(), ts_unit="h")


def test_date_format_and_dayfirst_reach_the_reader(tmp_path):
    path = tmp_path / "bars.csv"
    path.write_text("date,open,high,low,close,volume\n"
                    "02/01/2024,1,2,0.5,1.5,10\n03/01/2024,1.5,2,1,1,7\n")
    expected = [1704153600000, 1704240000000]  # 2 and 3 January 2024
    assert to_bars(str(path), dayfirst=True).ts.tolist() == expected
    assert to_bars(str(path), date_format="%d/%m/%Y").ts.tolist() == expected


def test_two_level_columns_of_one_symbol():
    df = frame()
    one = df.set_index("ts")
    one.columns = pd.MultiIndex.from_product([["Open", "High", "Low", "Close", "Volume"], ["BTC"]])
    one.columns = pd.MultiIndex.from_tuples([(c.capitalize(), "BTC") for c in ["open", "high", "low", "close", "volume"]])
    one.index = pd.to_datetime(one.index, unit="ms", utc=True)
    assert to_bars(one).close.tolist() == df["close"].tolist()
    two = pd.concat([one, one.rename(columns={"BTC": "ETH"}, level=1)], axis=1)
    with pytest.raises(ValueError, match=r"several symbols \(BTC, ETH\): select one first"):
        to_bars(two)


def test_missing_columns_list_what_was_found():
    with pytest.raises(ValueError, match="lack the column.s. close; columns found: ts, open, high, low, volume"):
        to_bars(frame().drop(columns="close"))


def test_tiny_prices_warn_once():
    df = frame()
    for c in ("open", "high", "low", "close"):
        df[c] = df[c] * 1e-7
    import tolvane_gym.checks as checks

    checks._SMALL_PRICE_WARNED = False
    with warnings.catch_warnings(record=True) as seen:
        warnings.simplefilter("always")
        TradingEnv(df, features=["price.close"])
        TradingEnv(df, features=["price.close"])
    texts = [str(w.message) for w in seen if "median close" in str(w.message)]
    assert len(texts) == 1 and "scale the prices" in texts[0]


# ------------------------------------------------------------------------------------------------
# Costs and history


def _episode(env, actions):
    env.reset()
    return [env.step(a) for a in actions]


def test_cost_is_charged_on_the_traded_change():
    bars = sample_bars(50, seed=3)
    actions = [2, 2, 0, 1, 0, 2]
    plain = _episode(TradingEnv(bars, features=["price.close"], reward="pnl"), actions)
    costly = _episode(TradingEnv(bars, features=["price.close"], reward="pnl", cost=0.01), actions)
    traded = [1, 0, 2, 1, 1, 2]  # |position change| of each step, from flat
    charged = 0.0
    for (_, r, _, _, i), (_, rc, _, _, ic), t in zip(plain, costly, traded):
        charged += 0.01 * t
        assert rc == pytest.approx(r - 0.01 * t, abs=1e-12) and ic["cost"] == pytest.approx(0.01 * t)
        assert ic["equity"] == pytest.approx(i["equity"] - charged, abs=1e-9)
    assert "cost" not in plain[0][4]


def test_vector_cost_matches_the_single_environment():
    bars = sample_bars(60, seed=4)
    actions = np.array([[2, 0], [2, 2], [0, 1], [1, 1], [0, 2]])
    vec = VectorTradingEnv(2, bars, features=["price.close"], reward="pnl", cost=0.005, max_steps=3)
    vec.reset()
    singles = [TradingEnv(bars, features=["price.close"], reward="pnl", cost=0.005, max_steps=3) for _ in range(2)]
    for s in singles:
        s.reset()
    for row in actions:
        _, rewards, term, trunc, info = vec.step(row)
        for k, s in enumerate(singles):
            if info["step"][k] == 0:  # this slot restarted: no trade, no charge
                assert rewards[k] == 0.0 and info["cost"][k] == 0.0
                s.reset()
                continue
            _, r, _, _, i = s.step(int(row[k]))
            assert rewards[k] == pytest.approx(r, abs=1e-12) and info["equity"][k] == pytest.approx(i["equity"])


def test_history_is_kept_only_when_asked():
    env = TradingEnv(frame(), features=["price.close"])
    _episode(env, [2, 2])
    assert env._infos == []
    with pytest.raises(RuntimeError, match="keep_history=True"):
        env.history
    kept = TradingEnv(frame(), features=["price.close"], keep_history=True)
    _episode(kept, [2, 2])
    assert kept.history.steps == 2


# ------------------------------------------------------------------------------------------------
# Threads and copies


def test_another_thread_gets_a_runtime_error():
    env = TradingEnv(frame(), features=["price.close"])
    env.reset()
    caught = []

    def use():
        try:
            env.step(1)
        except Exception as err:  # noqa: BLE001 - the point: an ordinary Exception
            caught.append(err)

    t = threading.Thread(target=use)
    t.start()
    t.join()
    assert isinstance(caught[0], RuntimeError) and "one environment per thread" in str(caught[0])
    assert env.step(1)[4]["step"] == 1.0


@pytest.mark.parametrize("make_copy", [copy.copy, copy.deepcopy, lambda e: pickle.loads(pickle.dumps(e))])
def test_copies_are_independent_environments(make_copy):
    env = TradingEnv(sample_bars(80, seed=1), features=["price.close", "Sma(3)"], reward="pnl", max_steps=20,
                     cost=0.001)
    env.reset()
    env.step(2)
    twin = make_copy(env)
    assert twin is not env and twin.feature_keys == env.feature_keys and twin.cost == env.cost
    with pytest.raises(TolvaneGymError, match="call reset"):
        twin.step(1)  # the running episode is not carried over
    a = _episode(env, [2, 0, 1, 2])
    b = _episode(twin, [2, 0, 1, 2])
    for x, y in zip(a, b):
        assert x[0].tolist() == y[0].tolist() and x[1:] == y[1:]
    twin.step(0)
    assert env.step(0)[4]["step"] == 5.0  # stepping the copy moved only the copy


def test_small_mistakes_get_a_message_that_says_what_to_do():
    from tolvane_gym.sample import sample_bars

    bars = sample_bars(300)
    # Random starts that can only ever be the warm-up bar warn and say why.
    with pytest.warns(UserWarning, match="start='random': max_steps=None runs every episode to the last bar"):
        TradingEnv(bars, features=["price.close"], start="random")
    with pytest.warns(UserWarning, match="max_steps=500 leaves no room in 300 bars after the warm-up"):
        VectorTradingEnv(2, bars, features=["price.close"], start="random", max_steps=500)
    with pytest.raises(ValueError, match=r"features=\[\]: the observation has no column"):
        TradingEnv(bars, features=[])
    assert TradingEnv(bars, features=[], include_funding_oi=True).observation_dim == 2
    # A bar's field written alone, and a misspelt name, get the feature or name meant.
    with pytest.raises(ValueError, match=r"unknown indicator 'close' \(the bar's close is the feature 'price.close'\)"):
        TradingEnv(bars, features=["close"])
    with pytest.raises(ValueError, match=r"unknown indicator 'Smaa' \(did you mean Sma\?\)"):
        TradingEnv(bars, features=["Smaa(14)"])
    # A non-finite price is a DataError naming its row and column, checks or not.
    df = bars.to_dataframe()
    df.loc[5, "close"] = float("nan")
    with pytest.raises(DataError) as err:
        TradingEnv(df, features=["price.close"], validate=False)
    assert (err.value.row, err.value.column) == (5, "close")
