"""Feature keys: parsing them into spec features and writing them back as the environment does."""

import json

import pytest

from tolvane_gym import RawEnv, build_spec, feature_key, parse_feature_key
from tolvane_gym.spec import feature_supported, format_param, needed_warmup, parse_action_space, spec_json


def need_indicators(*keys):
    """Skip the test until the environment builds every indicator key given."""
    missing = [k for k in keys if not feature_supported(k)]
    if missing:
        pytest.skip(f"indicators not in this build yet: {', '.join(missing)}")

KEYS = [
    ("price.close", {"kind": "price", "field": "close"}),
    ("price.volume", {"kind": "price", "field": "volume"}),
    ("micro.bid_px.0", {"kind": "microstructure", "field": "bid_px", "level": 0}),
    ("micro.ask_sz.3", {"kind": "microstructure", "field": "ask_sz", "level": 3}),
    ("micro.spread", {"kind": "microstructure", "field": "spread"}),
    ("micro.imbalance", {"kind": "microstructure", "field": "imbalance"}),
    ("micro.funding", {"kind": "microstructure", "field": "funding"}),
    ("micro.oi", {"kind": "microstructure", "field": "oi"}),
    ("Sma(14)", {"kind": "indicator", "name": "Sma", "params": [14.0]}),
    ("Kama(10,2,30)", {"kind": "indicator", "name": "Kama", "params": [10.0, 2.0, 30.0]}),
    ("Obv()", {"kind": "indicator", "name": "Obv", "params": []}),
    (
        "BollingerBands(20,2.5).upper",
        {"kind": "indicator", "name": "BollingerBands", "params": [20.0, 2.5], "field": "upper"},
    ),
    ("Foo(-3,0.015,0.0000001).plus_di", {"kind": "indicator", "name": "Foo", "params": [-3.0, 0.015, 1e-7], "field": "plus_di"}),
    ("Big(1000000000000000)", {"kind": "indicator", "name": "Big", "params": [1e15]}),
]


@pytest.mark.parametrize("key, feature", KEYS)
def test_key_parses_to_feature_and_back(key, feature):
    assert parse_feature_key(key) == feature
    assert feature_key(feature) == key


@pytest.mark.parametrize(
    "value, text",
    [(14.0, "14"), (-3.0, "-3"), (-0.0, "0"), (2.5, "2.5"), (0.015, "0.015"), (1e-7, "0.0000001"),
     (1e15, "1000000000000000"), (123456789012345.0, "123456789012345"), (1.5e20, "150000000000000000000"),
     (0.1 + 0.2, "0.30000000000000004")],
)
def test_parameter_text(value, text):
    assert format_param(value) == text
    assert float(text) == value


@pytest.mark.parametrize(
    "alias, key",
    [("micro.bid_px", "micro.bid_px.0"), ("Obv", "Obv()"), (" Sma( 14 ) ", "Sma(14)"), ("Sma(14.0)", "Sma(14)")],
)
def test_short_forms(alias, key):
    assert feature_key(parse_feature_key(alias)) == key


@pytest.mark.parametrize(
    "bad",
    ["price.last", "micro.depth", "micro.spread.1", "micro.bid_px.x", "Sma(14", "Sma(a)", "Sma(1,,2)", "", "1abc", "Sma(14).up.per"],
)
def test_bad_keys_are_refused(bad):
    with pytest.raises(ValueError):
        parse_feature_key(bad)


def test_keys_match_the_environment():
    """The keys the environment reports for a spec built from keys are those keys."""
    keys = [k for k, f in KEYS if f["kind"] != "indicator"] + ["micro.bid_sz.7"]
    spec = build_spec(keys, include_book_levels=2, include_funding_oi=True, max_steps=5)
    env = RawEnv(spec_json(spec))
    reported = json.loads(env.command('{"cmd":"spec"}'))["feature_keys"]
    book = [f"micro.{f}.{lvl}" for lvl in range(2) for f in ("bid_px", "bid_sz", "ask_px", "ask_sz")]
    assert reported == keys + book + ["micro.funding", "micro.oi"]
    for k in reported:
        assert feature_key(parse_feature_key(k)) == k


def test_indicator_keys_match_the_environment():
    need_indicators("Sma(14)", "BollingerBands(20,2.5)")
    keys = ["Sma(14)", "BollingerBands(20,2.5).upper", "Sma(14.0).value"]
    env = RawEnv(spec_json(build_spec(keys, max_steps=5)))
    assert json.loads(env.command('{"cmd":"spec"}'))["feature_keys"] == [
        "Sma(14)", "BollingerBands(20,2.5).upper", "Sma(14).value"]


@pytest.mark.parametrize(
    "short, space",
    [("discrete:5", {"type": "discrete", "n": 5}), ("discrete", {"type": "discrete", "n": 3}), (2, {"type": "discrete", "n": 2}),
     ("continuous", {"type": "continuous", "low": -1.0, "high": 1.0}),
     ("continuous:-2,0.5", {"type": "continuous", "low": -2.0, "high": 0.5}),
     ((0, 1), {"type": "continuous", "low": 0.0, "high": 1.0}),
     ({"type": "discrete", "n": 4}, {"type": "discrete", "n": 4})],
)
def test_action_space_forms(short, space):
    assert parse_action_space(short) == space


@pytest.mark.parametrize("bad", ["discrete:x", "box", "continuous:1", True])
def test_bad_action_space_forms(bad):
    with pytest.raises((ValueError, TypeError)):
        parse_action_space(bad)


def test_spec_refuses_non_finite_numbers():
    with pytest.raises(ValueError, match="non-finite"):
        spec_json(build_spec(["price.close"], action=(float("nan"), 1.0)))


def test_needed_warmup_reads_the_refusal():
    text = ("bad spec: episode.warmup is 0 but the observation needs 21: below that an indicator column "
            "is 0.0 because nothing has been produced yet, which an agent cannot tell from a market reading of zero")
    assert needed_warmup(text) == 21
    assert needed_warmup("no data loaded") is None


def test_feature_supported_asks_the_environment():
    assert feature_supported("price.close") and feature_supported("micro.bid_px.4")
    assert not feature_supported("NoSuchIndicator(3)")
