"""The indicator listing, its generated reference page, and finding the environment by its id."""

import os
import subprocess
import sys

import pytest

from tolvane_gym import indicators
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


def test_gymnasium_finds_the_environment_from_its_id():
    pytest.importorskip("gymnasium")
    code = (
        "import gymnasium as gym\n"
        "env = gym.make('tolvane_gym:tolvane_gym/Trading-v0', max_steps=3)\n"
        "print(sorted(env.reset(seed=1)[1]))\n"
    )
    out = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, check=True).stdout
    assert out.strip() == "['bar', 'equity', 'pos', 'step']"
