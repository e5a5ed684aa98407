"""The native module's surface: names, docstrings, signatures, errors, threads."""

import gc
import json
import sys
import threading

import pytest

from tolvane_gym import _tolvane_gym as m

SPEC = json.dumps(
    {
        "dataset_ref": "d",
        "symbol": "s",
        "observation": {"features": [{"kind": "price", "field": "close"}]},
        "action_space": {"type": "discrete", "n": 3},
        "reward": "pnl",
        "episode": {"max_steps": 10},
    }
)


def test_module_exposes_exactly_three_names():
    public = {n for n in dir(m) if not (n.startswith("__") and n.endswith("__"))}
    assert public == {"RawEnv", "version"}
    assert m.__version__ == "0.1.6"
    assert m.version() == "0.1.6"
    assert json.loads(m.RawEnv(SPEC).command('{"cmd":"version"}')) == {"version": "0.1.6"}
    assert m.__doc__ == "The native extension module (`tolvane_gym._tolvane_gym`)."


def test_package_reexports():
    import tolvane_gym

    assert tolvane_gym.RawEnv is m.RawEnv
    assert tolvane_gym.version() == tolvane_gym.__version__ == "0.1.6"


@pytest.mark.parametrize(
    "obj, signature, doc",
    [
        (
            m.RawEnv,
            "(spec_json)",
            "A raw environment handle: create from a spec JSON, then drive it with command\n"
            "JSONs (`load`, `reset`, `step`, `spec`, `version`).",
        ),
        (m.RawEnv.command, "($self, cmd_json)", "Apply a command JSON and return the response JSON string."),
        (m.version, "()", "The tolvane-gym-core version."),
    ],
)
def test_docstrings_and_signatures(obj, signature, doc):
    assert obj.__text_signature__ == signature
    assert obj.__doc__ == doc


def test_constructor_errors():
    with pytest.raises(ValueError) as e:
        m.RawEnv("{}")
    assert str(e.value) == "parse: missing field `dataset_ref` at line 1 column 2"
    bad = json.loads(SPEC)
    bad["episode"]["max_steps"] = 0
    with pytest.raises(ValueError, match=r"^bad spec: episode.max_steps must be > 0$"):
        m.RawEnv(json.dumps(bad))
    assert m.RawEnv(spec_json=SPEC) is not None


@pytest.mark.parametrize("call", [lambda: m.RawEnv(SPEC.encode()), lambda: m.RawEnv(SPEC).command(b"{}")])
def test_non_str_arguments_raise_type_error(call):
    with pytest.raises(TypeError) as e:
        call()
    assert "spec_json" in str(e.value) or "cmd_json" in str(e.value)


def test_command_never_raises_for_bad_text():
    env = m.RawEnv(SPEC)
    assert env.command("not json") == '{"error":"parse: expected ident at line 1 column 2","ok":false}'
    assert env.command(cmd_json='{"cmd":"Reset"}') == '{"error":"bad spec: unknown cmd: Reset","ok":false}'
    # A name with non-ASCII characters comes back intact.
    assert json.loads(env.command('{"cmd":"\\u00e9t\\u00e9"}'))["error"] == "bad spec: unknown cmd: été"


def test_other_thread_is_refused_every_time():
    env = m.RawEnv(SPEC)
    caught = []

    def use():
        for _ in range(3):
            try:
                env.command('{"cmd":"version"}')
            except BaseException as e:  # noqa: BLE001 - the failure is deliberately not an Exception
                caught.append(e)

    t = threading.Thread(target=use)
    t.start()
    t.join()
    assert len(caught) == 3
    for e in caught:
        assert not isinstance(e, Exception)
        assert str(e) == "_tolvane_gym::RawEnv is unsendable, but sent to another thread"
    # The creating thread still uses it.
    assert env.command('{"cmd":"version"}') == '{"version":"0.1.6"}'


def test_drop_on_other_thread_reports_unraisable():
    gc.collect()  # nothing left over from earlier tests may be collected on the other thread
    holder = [m.RawEnv(SPEC)]
    reports = []
    old = sys.unraisablehook
    sys.unraisablehook = lambda u: reports.append(u)
    try:

        def drop():
            holder.clear()

        t = threading.Thread(target=drop)
        t.start()
        t.join()
    finally:
        sys.unraisablehook = old
    assert len(reports) == 1
    assert str(reports[0].exc_value) == "_tolvane_gym::RawEnv is unsendable, but is being dropped on another thread"


def test_full_episode_round_trip():
    env = m.RawEnv(SPEC)
    bars = [[i, 100 + i, 101 + i, 99 + i, 100.5 + i] for i in range(5)]
    assert env.command(json.dumps({"cmd": "load", "candles": bars})) == '{"ok":true}'
    first = json.loads(env.command('{"cmd":"reset"}'))
    assert first == {"observation": [100.5], "info": {"bar": 0.0, "equity": 0.0, "pos": 0.0, "step": 0.0}}
    total = 0.0
    for _ in range(4):
        r = json.loads(env.command('{"cmd":"step","action":2}'))
        total += r["reward"]
    assert r["terminated"] is True and r["truncated"] is False
    assert r["info"] == {"bar": 4.0, "equity": 4.0, "pos": 1.0, "step": 4.0}
    assert total == 4.0
