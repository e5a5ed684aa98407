"""Indicator features through the native module: moving-average columns beside the price column,
their values against a plain computation, and the load-time checks with their exact texts."""

import json
import math
import random

import pytest

from tolvane_gym import RawEnv


def spec(features, warmup, max_steps=1000):
    return json.dumps({
        "dataset_ref": "d", "symbol": "s",
        "observation": {"features": features},
        "action_space": {"type": "discrete", "n": 3}, "reward": "pnl",
        "episode": {"max_steps": max_steps, "warmup": warmup},
    })


def indicator(name, params, field=None):
    f = {"kind": "indicator", "name": name, "params": params}
    if field is not None:
        f["field"] = field
    return f


def walk(n, seed=3):
    rng = random.Random(seed)
    price, closes = 100.0, []
    for _ in range(n):
        price = round(price * math.exp(rng.gauss(0, 0.01)), 4)
        closes.append(price)
    return closes


def load_text(closes):
    return json.dumps({"cmd": "load", "candles": [[t, c, c, c, c, 1.0] for t, c in enumerate(closes)]})


def observations(env, steps):
    rows = [json.loads(env.command('{"cmd":"reset"}'))["observation"]]
    for _ in range(steps):
        rows.append(json.loads(env.command('{"cmd":"step","action":1}'))["observation"])
    return rows


def sma(xs, n, t):
    return sum(xs[t - n + 1:t + 1]) / n


def ema_series(xs, n):
    alpha = 2.0 / (n + 1)
    out, avg = [], None
    for t, x in enumerate(xs):
        if t + 1 < n:
            out.append(None)
            continue
        avg = sum(xs[:n]) / n if t + 1 == n else alpha * x + (1 - alpha) * avg
        out.append(avg)
    return out


def test_moving_average_columns_match_a_plain_computation():
    closes = walk(300)
    features = [{"kind": "price", "field": "close"}, indicator("Sma", [14]), indicator("Ema", [10]),
                indicator("MaEnvelope", [20, 0.025], "upper")]
    env = RawEnv(spec(features, warmup=20))
    keys = json.loads(env.command('{"cmd":"spec"}'))["feature_keys"]
    assert keys == ["price.close", "Sma(14)", "Ema(10)", "MaEnvelope(20,0.025).upper"]
    assert env.command(load_text(closes)) == '{"ok":true}'
    ema = ema_series(closes, 10)
    for i, row in enumerate(observations(env, 250)):
        t = 20 + i
        # Columns are cleaned to 8 decimals; the library's sums may differ in the last bits.
        assert row[0] == closes[t]
        assert row[1] == pytest.approx(sma(closes, 14, t), abs=2e-8)
        assert row[2] == pytest.approx(ema[t], abs=2e-8)
        assert row[3] == pytest.approx(1.025 * sma(closes, 20, t), abs=2e-8)


@pytest.mark.parametrize("warmup, error", [
    (19, "bad spec: episode.warmup is 19 but the observation needs 20: below that an indicator column is 0.0 "
         "because nothing has been produced yet, which an agent cannot tell from a market reading of zero"),
    (20, None),
])
def test_warm_up_must_cover_the_slowest_indicator(warmup, error):
    env = RawEnv(spec([indicator("Sma", [14]), indicator("MaEnvelope", [20, 0.025], "lower")], warmup))
    answer = json.loads(env.command(load_text(walk(40))))
    assert answer == ({"ok": True} if error is None else {"error": error, "ok": False})


def test_output_field_checks():
    env = RawEnv(spec([indicator("MaEnvelope", [20, 0.025], "width")], warmup=20))
    assert json.loads(env.command(load_text(walk(40)))) == {
        "error": "bad spec: indicator 'MaEnvelope(20,0.025).width' has no output field 'width'", "ok": False}
    # Too short for any output: the unknown field goes unnoticed (the column would be all zeros).
    short = RawEnv(spec([indicator("MaEnvelope", [20, 0.025], "width")], warmup=20))
    assert short.command(load_text(walk(19))) == '{"ok":true}'
    # A field on a single-output indicator is never an error and always reads 0.0.
    single = RawEnv(spec([indicator("Sma", [3], "upper")], warmup=3))
    assert single.command(load_text(walk(10))) == '{"ok":true}'
    assert observations(single, 3) == [[0.0]] * 4


@pytest.mark.parametrize("feature, text", [
    (indicator("Sma", [0]), "unknown indicator: Sma"),
    (indicator("Sma", [14.5]), "unknown indicator: Sma"),
    (indicator("MaEnvelope", [20, 0]), "unknown indicator: MaEnvelope"),
    (indicator("NotAnIndicator", []), "unknown indicator: NotAnIndicator"),
])
def test_unbuildable_indicators_fail_at_creation(feature, text):
    with pytest.raises(ValueError) as err:
        RawEnv(spec([feature], warmup=0))
    assert str(err.value) == text
