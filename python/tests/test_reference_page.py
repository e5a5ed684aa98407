"""The indicator listing, its generated reference page, and finding the environment by its id."""

import os
import subprocess
import sys

import pytest

from tolvane_gym import describe, indicators
from tolvane_gym._tolvane_ta import FAMILIES
from tolvane_gym.reference import PAGE, markdown

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def test_the_committed_page_is_in_step_with_the_library():
    with open(os.path.join(ROOT, PAGE), encoding="utf-8") as fh:
        committed = fh.read()
    assert committed == markdown(), "regenerate it: python -m tolvane_gym.reference --write"


def test_every_listed_indicator_says_how_to_call_it():
    listing = indicators()
    assert listing
    for r in listing:
        assert r["example"].startswith(r["name"] + "(") and r["warmup"] >= 0, r
        assert set(r["params"]) <= {"count", "real", "i32", "u32"} and r["family"], r


def test_the_listing_is_read_off_the_registry_rows():
    listing = {r["name"]: r for r in indicators()}
    assert len(listing) == 497
    # Families come in the library's order, each once, and each has members.
    order = [name for name, _ in FAMILIES]
    seen = list(dict.fromkeys(r["family"] for r in indicators() if not r["alias_of"]))
    assert seen == order and len(order) == 17
    # The examples are the rows' typical parameters, and say what the key describes.
    for name, example in [("Sma", "Sma(14)"), ("BollingerBands", "BollingerBands(20,2)"),
                          ("MacdIndicator", "MacdIndicator(12,26,9)"), ("Stochastic", "Stochastic(14,3)"),
                          ("Psar", "Psar(0.02,0.02,0.2)")]:
        assert listing[name]["example"] == example
    for r in listing.values():
        meta = describe(r["example"])
        assert (meta["warmup"], meta["input"], meta["feed"]) == (r["warmup"], r["input"], r["feed"]), r
        assert tuple(meta["outputs"]) == r["outputs"], r
    # An alias answers its canonical row's facts under its own name.
    macd, canonical = listing["Macd"], listing["MacdIndicator"]
    assert macd["alias_of"] == "MacdIndicator" and macd["example"] == "Macd(12,26,9)"
    assert {k: v for k, v in macd.items() if k not in ("name", "alias_of", "example")} == {
        k: v for k, v in canonical.items() if k not in ("name", "alias_of", "example")}


def test_indicator_info_is_still_importable_from_the_batched_module():
    from tolvane_gym import _tolvane_ta, _tolvane_vec

    assert _tolvane_vec.indicator_info is _tolvane_ta.indicator_info


def test_gymnasium_finds_the_environment_from_its_id():
    pytest.importorskip("gymnasium")
    code = (
        "import gymnasium as gym\n"
        "env = gym.make('tolvane_gym:tolvane_gym/Trading-v0', max_steps=3)\n"
        "print(sorted(env.reset(seed=1)[1]))\n"
    )
    out = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, check=True).stdout
    assert out.strip() == "['bar', 'equity', 'pos', 'step']"
