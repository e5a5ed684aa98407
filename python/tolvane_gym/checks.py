"""Checks of what a user hands to an environment, made before anything reaches the native core.

Each check raises an exception that names what the user wrote, what was expected and where: the
environment's arguments (:func:`check_arguments`), indicator features and their parameters
(:func:`indicator_need`), the bars (:func:`check_bars`), the features a dataset can feed
(:func:`check_feeds`) and whether the data leaves room for an episode (:func:`check_room`).
"""

from __future__ import annotations

import difflib
import math
import numbers
import warnings
from typing import Any, Dict, Mapping, Optional, Sequence

try:
    import numpy as np
except ImportError as err:  # pragma: no cover - exercised only without NumPy
    raise ImportError(
        'the checks of bars of tolvane_gym need NumPy: pip install "tolvane_gym[gymnasium]" (or pip install numpy)'
    ) from err

from ._errors import DataError, TolvaneGymError  # noqa: F401 - DataError stays importable here
from .spec import LEVEL_FIELDS, MAX_STEPS_UNLIMITED, MICRO_FIELDS, PRICE_FIELDS, REWARDS, feature_key

STARTS = ("warmup", "random")
_KIND_WORDS = {"count": "a count (a positive integer)", "real": "a real number", "i32": "an integer",
               "u32": "a non-negative integer"}


def _is_integer(value: Any) -> bool:
    return isinstance(value, (int, np.integer)) and not isinstance(value, (bool, np.bool_))


def check_arguments(
    *,
    reward: Any,
    max_steps: Any,
    warmup: Any,
    start: Any,
    cost: Any,
    include_book_levels: Any,
    num_envs: Any = 1,
) -> None:
    """Refuses an argument of ``TradingEnv``/``VectorTradingEnv`` naming the argument."""
    if not isinstance(reward, str) or reward not in REWARDS:
        raise ValueError(f"reward={reward!r}: expected one of {', '.join(map(repr, REWARDS))}")
    if max_steps is not None and (not _is_integer(max_steps) or not 1 <= int(max_steps) <= MAX_STEPS_UNLIMITED):
        raise ValueError(
            f"max_steps={max_steps!r}: expected None (run to the last bar) or an integer from 1 to {MAX_STEPS_UNLIMITED}"
        )
    if isinstance(warmup, str):
        if warmup != "auto":
            raise ValueError(f"warmup={warmup!r}: expected 'auto' or a bar index (an integer >= 0)")
    elif not _is_integer(warmup) or int(warmup) < 0:
        raise ValueError(f"warmup={warmup!r}: expected 'auto' or a bar index (an integer >= 0)")
    if start not in STARTS:
        raise ValueError(f"start={start!r}: expected one of {', '.join(map(repr, STARTS))}")
    if isinstance(cost, bool) or not isinstance(cost, numbers.Real) or not (0.0 <= float(cost) < math.inf):
        raise ValueError(f"cost={cost!r}: expected a finite fraction >= 0 (0.001 charges 0.1% of the traded position)")
    if not _is_integer(include_book_levels) or int(include_book_levels) < 0:
        raise ValueError(f"include_book_levels={include_book_levels!r}: expected an integer >= 0")
    if not _is_integer(num_envs) or int(num_envs) < 1:
        raise ValueError(f"num_envs={num_envs!r}: expected an integer >= 1")


# ------------------------------------------------------------------------------------------------
# Indicators


def _rows() -> Dict[str, Mapping[str, Any]]:
    global _ROWS
    if _ROWS is None:
        from ._tolvane_ta import indicator_rows

        _ROWS = {r["name"]: r for r in indicator_rows()}
    return _ROWS


_ROWS: Optional[Dict[str, Mapping[str, Any]]] = None


def _takes(name: str) -> str:
    row = _rows()[name]
    params = row["params"]
    if not params:
        return f"{name} takes no parameters"
    kinds = ", ".join(f"#{i + 1} {_KIND_WORDS.get(k, k)}" for i, k in enumerate(params))
    return f"{name} takes {len(params)} parameter{'s' if len(params) > 1 else ''}: {kinds}"


def _name_hint(name: str) -> str:
    """What a user who wrote an unknown indicator name probably meant: the same name in other case, a
    bar's field written as a feature, or the nearest indicator name."""
    same = [n for n in _rows() if n.lower() == name.lower()]
    if same:
        return f" (did you mean {same[0]}?)"
    field = name.lower()
    if field in PRICE_FIELDS:
        return f" (the bar's {field} is the feature 'price.{field}')"
    if field in MICRO_FIELDS:
        return f" (that field is the feature 'micro.{field}')"
    near = difflib.get_close_matches(name, list(_rows()), n=1, cutoff=0.75)
    return f" (did you mean {near[0]}?)" if near else " (tolvane_gym.indicators() lists them)"


def _check_call(name: str, params: Sequence[float], key: str) -> None:
    """Refuses an indicator name the library does not have, or a parameter count it does not take."""
    row = _rows().get(name)
    if row is None:
        raise ValueError(f"{key!r}: unknown indicator {name!r}{_name_hint(name)}")
    if len(params) > len(row["params"]):
        raise ValueError(f"{key!r}: {len(params)} parameters given; {_takes(name)}")
    if len(params) < len(row["params"]):
        raise ValueError(f"{key!r}: missing parameter {len(params) + 1}; {_takes(name)}")


def indicator_meta(name: str, params: Sequence[float], key: str) -> Dict[str, Any]:
    """The library's metadata of an indicator (warm-up, outputs, feed, input), or a ``ValueError``
    naming the key, the parameter at fault and the reason, and how the indicator is called."""
    from ._tolvane_ta import indicator_info

    _check_call(name, params, key)
    try:
        return dict(indicator_info(name, list(params)))
    except TolvaneGymError as err:
        raise plan_refusal(err, key) from None


def check_indicator_calls(spec: Mapping[str, Any]) -> None:
    """Refuses an indicator feature naming an indicator the library does not have, or giving it a
    number of parameters it does not take."""
    for f in spec["observation"]["features"]:
        if f.get("kind") == "indicator":
            _check_call(f["name"], f.get("params", []), feature_key(f))


def plan_refusal(err: TolvaneGymError, key: Optional[str] = None) -> Exception:
    """The ``ValueError`` a user reads for the library's refusal of an indicator's parameters (the
    native exception, with its attributes; ``key`` names the feature when the exception does not),
    or ``err`` itself for any other refusal."""
    feature = getattr(err, "feature", None) or key
    if feature is None or not hasattr(err, "parameter"):
        return err
    # Name the parameter (counted from 1) and why, and how the indicator is called.
    what = err.reason if err.parameter is None else f"parameter {err.parameter} {err.reason}"
    return ValueError(f"{feature!r}: {what}; {_takes(err.name)}")


def indicator_need(spec: Mapping[str, Any], made: Mapping[str, Any]) -> Dict[str, Any]:
    """Checks every indicator feature of a spec against its plan ``made`` (as the native ``plan``
    answers it) and answers the plan (``plan``), the largest warm-up among its indicators (``need``,
    0 without indicators), the key that needs it (``by``) and the feeds they read (``feeds``).

    A feature naming an output field its indicator does not have is refused: the environment would
    accept it and fill its column with 0.0 (a single-output indicator) or refuse the load only once
    an output was produced.
    """
    features = spec["observation"]["features"]
    feeds = set()
    for f, meta in zip(features, made["features"]):
        if meta["kind"] != "indicator":
            continue
        key = meta["key"]
        field = f.get("field")
        if field is not None and field not in meta["outputs"]:
            has = f"the fields {', '.join(meta['outputs'])}" if meta["outputs"] else "a single output and no fields"
            raise ValueError(f"{key!r}: {f['name']} has no output field {field!r} (it has {has})")
        if meta["feed"] not in ("bars", "orderbook", "funding/open-interest"):
            raise ValueError(
                f"{key!r}: {f['name']} reads {meta['feed']}, which an environment over one symbol's bars "
                "cannot feed (compute it with tolvane_gym.ta instead)"
            )
        feeds.add(meta["feed"])
    return {"need": int(made["need"]), "by": made["by"], "feeds": feeds, "plan": made}


# ------------------------------------------------------------------------------------------------
# Data


def check_bars(bars: Any) -> None:
    """Refuses bars an exchange could not have printed, naming the first offending row."""
    n = len(bars)
    if n == 0:
        raise DataError("the data holds no bars")

    def first(mask: "np.ndarray") -> int:
        return int(np.argmax(mask))

    ts = bars.ts
    if n > 1:
        back = ts[1:] <= ts[:-1]
        if back.any():
            i = first(back) + 1
            what = "repeats" if ts[i] == ts[i - 1] else "goes back from"
            raise DataError(
                f"row {i}: timestamp {int(ts[i])} {what} the previous row's {int(ts[i - 1])}: "
                "timestamps must be strictly increasing (sort the bars and drop duplicates)",
                row=i,
                column="ts",
            )
    o, h, low, c = bars.open, bars.high, bars.low, bars.close
    for name, col in (("open", o), ("high", h), ("low", low), ("close", c)):
        bad = ~(col > 0)
        if bad.any():
            i = first(bad)
            raise DataError(f"row {i}: {name} is {float(col[i])!r}: prices must be positive", row=i, column=name)
    bad = h < low
    if bad.any():
        i = first(bad)
        raise DataError(f"row {i}: high {float(h[i])!r} is below low {float(low[i])!r}", row=i, column="high")
    for name, col in (("open", o), ("close", c)):
        bad = (col < low) | (col > h)
        if bad.any():
            i = first(bad)
            raise DataError(
                f"row {i}: {name} {float(col[i])!r} is outside the bar's range "
                f"[low {float(low[i])!r}, high {float(h[i])!r}]",
                row=i,
                column=name,
            )
    v = bars.volume
    bad = ~(v >= 0)
    if bad.any():
        i = first(bad)
        what = "missing (NaN)" if math.isnan(v[i]) else f"{float(v[i])!r}"
        raise DataError(
            f"row {i}: volume is {what}: volume must be a number >= 0 "
            "(fill missing volume yourself, or pass validate=False to load it as 0)",
            row=i,
            column="volume",
        )


_SMALL_PRICE_WARNED = False


def warn_small_prices(bars: Any) -> None:
    """Warns once when the median close is so small that the 8-decimal cleaning of observations
    and rewards loses most of its digits."""
    global _SMALL_PRICE_WARNED
    if _SMALL_PRICE_WARNED or len(bars) == 0:
        return
    median = float(np.median(bars.close))
    if median < 1e-3:
        _SMALL_PRICE_WARNED = True
        scale = 10 ** max(0, math.ceil(-math.log10(median)) + 2) if median > 0 else 1e6
        warnings.warn(
            f"the median close is {median:.3g}: observations and rewards are rounded to 8 decimals, which keeps "
            f"few of its digits; scale the prices (for example by {scale:g}) before loading them",
            UserWarning,
            stacklevel=4,
        )


def check_feeds(spec: Mapping[str, Any], bars: Any, indicator_feeds: Sequence[str] = ()) -> None:
    """Refuses a feature that reads the order book, funding or open interest on data that has no
    such column (the environment would fill it with zeros)."""
    obs = spec["observation"]
    has_book = bool(bars.book)
    has_funding = bars.funding is not None
    has_oi = bars.oi is not None
    wants = []
    for f in obs["features"]:
        key = feature_key(f)
        if f.get("kind") == "microstructure":
            field = f.get("field")
            if (field in LEVEL_FIELDS or field in ("spread", "imbalance")) and not has_book:
                wants.append((key, "order-book columns (bid_px, bid_sz, ask_px, ask_sz)"))
            elif field == "funding" and not has_funding:
                wants.append((key, "a funding column"))
            elif field == "oi" and not has_oi:
                wants.append((key, "an open-interest column (oi)"))
    if int(obs.get("include_book_levels", 0)) > 0 and not has_book:
        wants.append(("include_book_levels", "order-book columns (bid_px, bid_sz, ask_px, ask_sz)"))
    if obs.get("include_funding_oi") and not (has_funding or has_oi):
        wants.append(("include_funding_oi", "funding or open-interest columns"))
    if "orderbook" in indicator_feeds and not has_book:
        wants.append(("an order-book indicator", "order-book columns (bid_px, bid_sz, ask_px, ask_sz)"))
    if "funding/open-interest" in indicator_feeds and not (has_funding or has_oi):
        wants.append(("a funding/open-interest indicator", "funding or open-interest columns"))
    if wants:
        what, needs = wants[0]
        raise DataError(f"{what} reads {needs}, which the data does not have: its column would be all zeros")


def check_room(bars: Any, warmup: int, by: Optional[str]) -> None:
    """Refuses data that leaves no step after the warm-up bar."""
    n = len(bars)
    if n == 0:
        raise DataError("the data holds no bars")
    if warmup + 2 > n:
        cause = f" ({by} needs {warmup} bars before its first value)" if by else ""
        if warmup == 0:
            raise DataError(f"the data holds {n} bar: an episode needs at least 2 (its start and one step)")
        raise DataError(
            f"the warm-up is {warmup} bars{cause} but the data holds {n} bars: an episode needs at least "
            f"{warmup + 2} (the warm-up, its start bar and one step)"
        )
