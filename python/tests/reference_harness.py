"""What the reference tests of the indicator families share.

A family's reference test models each member in plain Python and compares the model with the library
on raw float64 values: the family's steps go to ``tolvane_gym.ta.compute`` as columns, the model is fed
the same steps, and every output is compared at every step: no value (NaN) on both sides, or equal
values (== , so signed zeros agree), unless the comparison states a tolerance and why.

- ``key(name, params, field=None)``: the indicator key, ``"BollingerBands(20,2.5)"``.
- ``candle(bar)``: a bar record as the environment's candle (a dict); ``columns(candles)``: candles as
  the columns ``ta.compute`` takes (the book lists padded with NaN, an absent funding or open interest
  as NaN); ``bar_data(bars)``: both at once.
- ``model_columns(results, outputs)``: the model's answer at every step (None for no value, a number
  for a single output, ``(field, value)`` pairs or a dict naming every output in order) as one float64
  column per output.
- ``expect_matches(key, data, results, rel=0, abs=0, warmup=None, fields=None)``: ``ta.compute(key,
  data)`` against the model's answers, every output (or the key's one field), and the member's warm-up
  and output names; returns our columns for further checks. A failure names the key, the output, the
  number of differing steps and the first ones with the model's value and ours.
- ``Bar``, ``bar_valid``, ``model_results(member, bars)``, ``first_value_at(member, bars)`` and
  ``expect_member_matches(name, params, model, fields, warmup, bars, rel=0, abs=0)``: the same for the
  families fed bars, with the model fed as the library reads its input kind (``member.kind``: "bar",
  "close" or "pos").
- ``expect_environment_matches(name, params, candles, warmup, fields=())``: the environment's columns
  for a member (primary and output fields, through ``RawEnv``) against ``ta.compute`` of the same
  candles after the environment's cleaning, and its warm-up need; one member per family checks the
  path from a load to an observation this way.
"""

import json
import math

import numpy as np

from tolvane_gym import RawEnv, ta

_BOOK = ("bid_px", "bid_sz", "ask_px", "ask_sz")


def key(name, params, field=None):
    """The indicator key of a member and its parameters (floats written so that they read back
    exactly)."""
    text = ",".join(repr(float(p)) if isinstance(p, float) else str(p) for p in params)
    return f"{name}({text})" + (f".{field}" if field else "")


def candle(b):
    """A bar record with the usual attributes as the environment's candle."""
    return {"ts": b.ts, "open": b.open, "high": b.high, "low": b.low, "close": b.close, "volume": b.volume}


def columns(candles):
    """The columns ``ta.compute`` reads from the same candles the environment loads: prices, volume
    and timestamps; funding and open interest when a candle has them (absent: NaN, as the environment
    reads a missing reading); the book lists as bars x levels, a row's list ending at its first NaN."""
    data = {"ts": np.array([c["ts"] for c in candles], dtype=np.int64)}
    for name in ("open", "high", "low", "close", "volume"):
        data[name] = np.array([c[name] for c in candles], dtype=np.float64)
    for name in ("funding", "oi"):
        if any(name in c for c in candles):
            data[name] = np.array([np.nan if c.get(name) is None else c[name] for c in candles])
    if any(name in c for c in candles for name in _BOOK):
        width = max(len(c.get(name, ())) for c in candles for name in _BOOK)
        for name in _BOOK:
            arr = np.full((len(candles), width), np.nan)
            for i, c in enumerate(candles):
                levels = c.get(name, ())
                arr[i, :len(levels)] = levels
            data[name] = arr
    return data


def model_columns(results, outputs):
    """One float64 column per output (the key "" for a single output) from the model's answer at
    every step. A multi-output answer must name exactly the member's outputs, in order."""
    names = list(outputs) or [""]
    rows = []
    for t, res in enumerate(results):
        if res is None:
            rows.append([math.nan] * len(names))
            continue
        if isinstance(res, (list, tuple, dict)):
            pairs = list(res.items()) if isinstance(res, dict) else list(res)
            got = [f for f, _ in pairs]
            assert got == names, f"step {t}: the model answers the fields {got}, the member has {names}"
            rows.append([float(v) for _, v in pairs])
        else:
            assert not outputs, f"step {t}: the model answers one value, the member has {names}"
            rows.append([float(res)])
    arr = np.array(rows, dtype=np.float64).reshape(-1, len(names))
    return {name: arr[:, k] for k, name in enumerate(names)}


def _differences(ours, model, rel, abs_):
    """Indices where the two columns disagree: a value on one side only, or values further apart
    than abs_ + rel * |model| (equal values, infinities included, always agree)."""
    ours_nan, model_nan = np.isnan(ours), np.isnan(model)
    bad = ours_nan != model_nan
    both = ~ours_nan & ~model_nan
    with np.errstate(invalid="ignore"):
        far = np.abs(ours - model) > abs_ + rel * np.abs(model)
    bad |= both & (ours != model) & far
    return np.flatnonzero(bad)


def expect_matches(key_, data, results, *, rel=0.0, abs=0.0, warmup=None, fields=None):
    """``ta.compute(key_, data)`` against the model's answers at every step, for every output of the
    member. Exact (==) unless a tolerance is given: then |ours - model| <= abs + rel * |model|. With
    ``warmup``, the member's described warm-up must be it; with ``fields``, its outputs must be those,
    in order (none for a single output). Returns our columns by output name (the key "" for a single
    output)."""
    meta = ta.describe(key_)
    outputs = meta["outputs"]
    if fields is not None:
        assert outputs == tuple(fields), f"{key_}: outputs {outputs}, expected {tuple(fields)}"
    if warmup is not None:
        assert meta["warmup"] == warmup, f"{key_}: warm-up {meta['warmup']}, expected {warmup}"
    field = key_.rsplit(")", 1)[-1].lstrip(".") or None
    computed = ta.compute(key_, data)
    model = model_columns(results, outputs)
    if field is not None:  # a key with a field answers that output alone
        ours, model = {field: computed}, {field: model[field]}
    elif outputs:
        ours = dict(computed)
    else:
        ours = {"": computed}
    problems = []
    for name, col in ours.items():
        want = model[name]
        assert len(col) == len(want), f"{key_}: {len(col)} steps computed, the model gave {len(want)}"
        idx = _differences(col, want, rel, abs)
        if len(idx):
            first = ", ".join(f"step {i}: model {float(want[i])!r} ours {float(col[i])!r}" for i in idx[:4])
            problems.append(f"{key_}{'.' + name if name else ''}: {len(idx)} of {len(col)} steps differ "
                            f"(rel={rel}, abs={abs}); first {first}")
    assert not problems, "\n".join(problems)
    return ours


# --------------------------------------------------------------------------------------------------
# Bars, and a member's model fed as the library reads each input kind


class Bar:
    __slots__ = ("ts", "open", "high", "low", "close", "volume")

    def __init__(self, ts, o, h, lo, c, v):
        self.ts, self.open, self.high, self.low, self.close, self.volume = ts, o, h, lo, c, v


def bar_valid(b):
    """A bar that a bar member accepts: finite prices and volume, volume not below 0, the low at or
    below every price and the high at or above every price."""
    return (all(math.isfinite(v) for v in (b.open, b.high, b.low, b.close, b.volume)) and b.volume >= 0
            and b.low <= b.high and b.high >= b.open and b.high >= b.close and b.low <= b.open
            and b.low <= b.close)


def bar_data(bars):
    """``ta.compute``'s columns of a list of bar records."""
    return columns([candle(b) for b in bars])


def model_results(member, bars):
    """The model's answer at every bar, fed as the library feeds the member's input kind
    (``member.kind``): a bar member the bars that pass validation, a close member every finite close,
    a positive-close member ("pos") every close above 0; elsewhere None, and the model is not called.
    A model answers ``("again", outputs)`` where the member answers its last outputs again."""
    for b in bars:
        if member.kind == "bar":
            ok, arg = bar_valid(b), b
        else:
            ok = math.isfinite(b.close) and (member.kind == "close" or b.close > 0)
            arg = b.close
        res = member.update(arg) if ok else None
        yield res[1] if isinstance(res, tuple) else res


def first_value_at(member, bars):
    """The bar of the model's first value over the bars (None if it gives none)."""
    return next((t for t, res in enumerate(model_results(member, bars)) if res is not None), None)


def expect_member_matches(name, params, model, fields, warmup, bars, *, rel=0.0, abs=0.0):
    """A bar-fed member against its model on every output over the bars: ``fields`` are the member's
    outputs in order (none for a single output) and ``warmup`` its warm-up."""
    return expect_matches(key(name, params), bar_data(bars), model_results(model(), bars), rel=rel, abs=abs,
                          warmup=warmup, fields=fields)


# --------------------------------------------------------------------------------------------------
# The environment


def clean(v):
    """The environment's cleaning of a column value: 8 decimals, halves away from zero; non-finite
    (and no value) gives 0."""
    if not math.isfinite(v):
        return 0.0
    x = v * 1e8
    r = math.trunc(x)
    if abs(x - r) >= 0.5:
        r += 1 if x > 0 else -1
    return r / 1e8


def environment_rows(name, params, candles, warmup, fields=()):
    """The observation rows of an episode over the candles: the member's primary column, then one
    column per field, from the warm-up to the last bar."""
    features = [{"kind": "indicator", "name": name, "params": params}]
    features += [{"kind": "indicator", "name": name, "params": params, "field": f} for f in fields]
    env = RawEnv(json.dumps({
        "dataset_ref": "d", "symbol": "s", "observation": {"features": features},
        "action_space": {"type": "discrete", "n": 3}, "reward": "pnl",
        "episode": {"max_steps": len(candles), "warmup": warmup}}))
    answer = env.command(json.dumps({"cmd": "load", "candles": candles}))
    assert answer == '{"ok":true}', answer
    rows = [json.loads(env.command('{"cmd":"reset"}'))["observation"]]
    while True:
        step = json.loads(env.command('{"cmd":"step","action":1}'))
        rows.append(step["observation"])
        if step["terminated"]:
            return rows


def expect_environment_matches(name, params, candles, warmup, fields=()):
    """The environment's columns for the member equal ``ta.compute`` over the same candles, cleaned:
    the primary column shows the value (0 where there is none), a field column the last outputs (kept
    over steps without a value, 0 before the first). One bar less of warm-up is refused with the
    member's need."""
    short = RawEnv(json.dumps({
        "dataset_ref": "d", "symbol": "s",
        "observation": {"features": [{"kind": "indicator", "name": name, "params": params}]},
        "action_space": {"type": "discrete", "n": 3}, "reward": "pnl",
        "episode": {"max_steps": len(candles), "warmup": warmup - 1}}))
    refused = json.loads(short.command(json.dumps({"cmd": "load", "candles": candles})))
    assert refused.get("error", "").startswith(
        f"bad spec: episode.warmup is {warmup - 1} but the observation needs {warmup}:"), refused
    rows = environment_rows(name, params, candles, warmup, fields)
    data = columns(candles)
    k = key(name, params)
    computed = ta.compute(k, data)
    if isinstance(computed, np.ndarray):
        primary, by_field = computed, {}
    else:
        by_field = dict(computed)
        primary = next(iter(by_field.values()))
    expected_columns = [[clean(v) for v in primary]]
    for f in fields:
        kept, col = 0.0, []
        for v in by_field[f]:
            kept = kept if math.isnan(v) else clean(v)
            col.append(kept)
        expected_columns.append(col)
    expected = [list(row) for row in zip(*expected_columns)][warmup:]
    assert len(rows) == len(expected), (len(rows), len(expected))
    bad = [(warmup + t, c, got[c], want[c]) for t, (got, want) in enumerate(zip(rows, expected))
           for c in range(len(want)) if got[c] != want[c]]
    assert not bad, f"{k}: {len(bad)} cells differ, first (bar, column, environment, compute): {bad[:6]}"
    assert any(v != 0.0 for row in rows for v in row), f"{k}: the environment shows only zeros"
