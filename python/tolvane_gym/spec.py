"""Building environment specs from short Python arguments (pure Python, no third-party imports).

A feature can be written as the same key the environment reports for its column in
``feature_keys``: ``price.close``, ``micro.bid_px.0``, ``micro.spread``, ``Sma(14)``,
``BollingerBands(20,2.5).upper``, ``Obv()``. :func:`parse_feature_key` turns such a key into the
feature object of the spec JSON and :func:`feature_key` turns a feature object back into its key,
with the same number formatting as the environment, so that ``feature_key(parse_feature_key(k))
== k`` for every key the environment reports.
"""

from __future__ import annotations

import json
import math
import re
from decimal import Decimal
from typing import Any, Dict, Iterable, List, Mapping, Optional, Sequence, Tuple, Union

from ._errors import TolvaneGymError

PRICE_FIELDS = ("open", "high", "low", "close", "volume")
LEVEL_FIELDS = ("bid_px", "bid_sz", "ask_px", "ask_sz")
MICRO_FIELDS = LEVEL_FIELDS + ("spread", "imbalance", "funding", "oi")
REWARDS = ("pnl", "sharpe", "log_return")

#: The largest ``max_steps`` the environment accepts (an unsigned 32-bit integer): used when the
#: caller sets no limit, so that an episode ends only at the last bar.
MAX_STEPS_UNLIMITED = 2**32 - 1

FeatureLike = Union[str, Mapping[str, Any]]
ActionLike = Union[str, int, Mapping[str, Any], Tuple[float, float]]

_NUMBER = r"[+-]?(?:\d+\.?\d*|\.\d+)(?:[eE][+-]?\d+)?"
_INDICATOR_RE = re.compile(
    r"^\s*(?P<name>[A-Za-z][A-Za-z0-9]*)\s*"
    r"(?:\((?P<params>[^()]*)\))?"
    r"(?:\.(?P<field>[A-Za-z0-9_]+))?\s*$"
)
_NUMBER_RE = re.compile(r"^\s*" + _NUMBER + r"\s*$")
_WARMUP_RE = re.compile(r"episode\.warmup is (\d+) but the observation needs (\d+)")


def format_param(value: float) -> str:
    """Write an indicator parameter the way a feature key shows it.

    An integral value of magnitude below 1e15 is written as an integer (``14.0`` gives ``14``,
    ``-0.0`` gives ``0``); any other value in plain positional notation with the shortest digits
    that read back to the same real (``2.5``, ``0.0000001``, ``1000000000000000``).
    """
    v = float(value)
    if not math.isfinite(v):
        raise ValueError(f"indicator parameter must be finite, got {value!r}")
    if abs(v) < 1e15 and v == int(v):
        return str(int(v))
    text = format(Decimal(repr(v)), "f")
    if "." in text:
        text = text.rstrip("0").rstrip(".")
    return text


def feature_key(feature: Mapping[str, Any]) -> str:
    """The column name of one feature object, as the environment reports it in ``feature_keys``."""
    kind = feature.get("kind")
    if kind == "price":
        return "price." + str(feature["field"])
    if kind == "microstructure":
        field = str(feature["field"])
        if field in LEVEL_FIELDS:
            level = feature.get("level")
            return f"micro.{field}.{0 if level is None else int(level)}"
        return "micro." + field
    if kind == "indicator":
        params = ",".join(format_param(p) for p in feature.get("params", ()))
        key = f"{feature['name']}({params})"
        field = feature.get("field")
        return key if field is None else f"{key}.{field}"
    raise ValueError(f"feature has no known kind: {dict(feature)!r}")


def parse_feature_key(key: str) -> Dict[str, Any]:
    """Turn a feature key such as ``micro.bid_px.2`` or ``BollingerBands(20,2).upper`` into the
    feature object of the spec JSON.

    Besides the keys the environment reports, a few short forms are accepted: ``micro.bid_px``
    (level 0) and an indicator without parentheses (``Obv`` for ``Obv()``). Raises ``ValueError``
    for a text that is not a feature key.
    """
    if not isinstance(key, str):
        raise TypeError(f"a feature key must be a string, got {type(key).__name__}")
    text = key.strip()
    if text.startswith("price."):
        field = text[len("price.") :]
        if field not in PRICE_FIELDS:
            raise ValueError(
                f"unknown price field in feature key {key!r}: expected one of {', '.join(PRICE_FIELDS)}"
            )
        return {"kind": "price", "field": field}
    if text.startswith("micro."):
        parts = text[len("micro.") :].split(".")
        field = parts[0]
        if field not in MICRO_FIELDS:
            raise ValueError(
                f"unknown microstructure field in feature key {key!r}: "
                f"expected one of {', '.join(MICRO_FIELDS)}"
            )
        if field in LEVEL_FIELDS:
            if len(parts) == 1:
                return {"kind": "microstructure", "field": field, "level": 0}
            if len(parts) == 2 and parts[1].isdigit():
                return {"kind": "microstructure", "field": field, "level": int(parts[1])}
            raise ValueError(f"bad book level in feature key {key!r}: expected micro.{field}.N")
        if len(parts) != 1:
            raise ValueError(f"feature key {key!r}: micro.{field} takes no level")
        return {"kind": "microstructure", "field": field}
    match = _INDICATOR_RE.match(text)
    if match is None:
        raise ValueError(
            f"not a feature key: {key!r} (expected price.FIELD, micro.FIELD[.LEVEL] "
            f"or Name(p1,p2,...)[.field])"
        )
    params: List[float] = []
    raw = match.group("params")
    if raw is not None and raw.strip():
        for piece in raw.split(","):
            if not _NUMBER_RE.match(piece):
                raise ValueError(f"bad indicator parameter {piece.strip()!r} in feature key {key!r}")
            params.append(float(piece))
    feature: Dict[str, Any] = {"kind": "indicator", "name": match.group("name"), "params": params}
    if match.group("field") is not None:
        feature["field"] = match.group("field")
    return feature


def normalize_feature(feature: FeatureLike) -> Dict[str, Any]:
    """A feature key or a feature object, as a feature object (a copy)."""
    if isinstance(feature, str):
        return parse_feature_key(feature)
    if isinstance(feature, Mapping):
        out = dict(feature)
        if out.get("kind") not in ("price", "microstructure", "indicator"):
            raise ValueError(
                f"a feature object needs 'kind' set to 'price', 'microstructure' or 'indicator': {out!r}"
            )
        if out["kind"] == "indicator" and "params" in out:
            out["params"] = [float(p) for p in out["params"]]
        return out
    raise TypeError(f"a feature is a key string or a feature dict, got {type(feature).__name__}")


def parse_action_space(action: ActionLike) -> Dict[str, Any]:
    """The ``action_space`` object of the spec from a short form.

    Accepted: ``"discrete:N"``; ``"discrete"`` (three actions: short, flat, long); an integer N;
    ``"continuous"`` (the range [-1, 1]); ``"continuous:LOW,HIGH"``; a pair ``(low, high)``;
    or the object itself (``{"type": "discrete", "n": 3}``).
    """
    if isinstance(action, Mapping):
        return dict(action)
    if isinstance(action, bool):
        raise TypeError("action must be a string, an integer, a (low, high) pair or a dict")
    if isinstance(action, int):
        return {"type": "discrete", "n": action}
    if isinstance(action, str):
        kind, _, rest = action.strip().partition(":")
        kind = kind.strip().lower()
        rest = rest.strip()
        if kind == "discrete":
            if not rest:
                return {"type": "discrete", "n": 3}
            if rest.isdigit():
                return {"type": "discrete", "n": int(rest)}
        elif kind == "continuous":
            if not rest:
                return {"type": "continuous", "low": -1.0, "high": 1.0}
            bounds = rest.strip("[]() ").split(",")
            if len(bounds) == 2 and all(_NUMBER_RE.match(b) for b in bounds):
                return {"type": "continuous", "low": float(bounds[0]), "high": float(bounds[1])}
        raise ValueError(
            f"bad action space {action!r}: expected 'discrete:N' or 'continuous:LOW,HIGH'"
        )
    if isinstance(action, Sequence) and len(action) == 2:
        return {"type": "continuous", "low": float(action[0]), "high": float(action[1])}
    raise TypeError("action must be a string, an integer, a (low, high) pair or a dict")


def build_spec(
    features: Iterable[FeatureLike] = ("price.close",),
    *,
    action: ActionLike = "discrete:3",
    reward: str = "log_return",
    max_steps: Optional[int] = None,
    warmup: int = 0,
    include_book_levels: int = 0,
    include_funding_oi: bool = False,
    seed: Optional[int] = None,
    dataset_ref: str = "",
    symbol: str = "",
) -> Dict[str, Any]:
    """The environment spec as a dict, ready for ``json.dumps`` and ``RawEnv``.

    ``max_steps=None`` sets no limit of its own: an episode then runs to the last bar.
    Values are passed on as given; the environment does the validation and reports any fault.
    """
    spec: Dict[str, Any] = {
        "dataset_ref": dataset_ref,
        "symbol": symbol,
        "observation": {
            "features": [normalize_feature(f) for f in features],
            "include_book_levels": int(include_book_levels),
            "include_funding_oi": bool(include_funding_oi),
        },
        "action_space": parse_action_space(action),
        "reward": reward,
        "episode": {
            "max_steps": MAX_STEPS_UNLIMITED if max_steps is None else int(max_steps),
            "warmup": int(warmup),
        },
    }
    if seed is not None:
        spec["seed"] = int(seed)
    return spec


def spec_json(spec: Mapping[str, Any]) -> str:
    """Compact JSON text of a spec dict (NaN and infinities refused: JSON cannot carry them)."""
    try:
        return json.dumps(spec, separators=(",", ":"), allow_nan=False)
    except ValueError as err:
        raise ValueError(f"the spec holds a non-finite number: {err}") from None


def needed_warmup(error_text: str) -> Optional[int]:
    """The warm-up an observation needs, read from the environment's warm-up refusal, else None."""
    match = _WARMUP_RE.search(error_text)
    return int(match.group(2)) if match else None


def check_response(text: str) -> Dict[str, Any]:
    """Decode a response and raise :class:`TolvaneGymError` with the environment's text when it
    is the error response."""
    resp = json.loads(text)
    if "error" in resp and resp.get("ok") is False:
        raise TolvaneGymError(resp["error"])
    return resp


def feature_supported(feature: FeatureLike) -> bool:
    """Whether this build of the environment can make the feature's column.

    Price and microstructure features always can. An indicator feature can when the indicator
    library builds it from its name and parameters; the answer comes from the environment's plan of
    the feature, so it follows the library as indicators are added. Any other refusal (a feature
    object the environment cannot read) is raised as :class:`TolvaneGymError`.
    """
    from ._tolvane_vec import plan

    spec = build_spec([feature], max_steps=1)
    try:
        plan(spec_json(spec))
    except TolvaneGymError as err:
        if hasattr(err, "unknown"):  # the library cannot build the indicator (by name or parameters)
            return False
        raise
    return True
