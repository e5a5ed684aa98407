"""What :class:`~tolvane_gym.TradingEnv` and :class:`~tolvane_gym.VectorTradingEnv` make from their
arguments, written once for both: the checked bars, the spec and its plan (from one native call), and
the native batched environment (``tolvane_gym._tolvane_vec.VecCore``) over them, with the bars loaded
straight from their columns. The two classes only adapt it to Gymnasium's single and vector
conventions.
"""

from __future__ import annotations

import copy as _copy
import warnings
from typing import Any, Dict, Mapping, Optional, Sequence, Tuple, Union

try:
    import numpy as np
    from gymnasium import spaces
except ImportError as err:  # pragma: no cover - exercised only without the extra
    raise ImportError(
        "tolvane_gym.TradingEnv needs Gymnasium and NumPy; install them with "
        "pip install numpy gymnasium (or, from a clone, pip install .[gymnasium])"
    ) from err

from ._errors import TolvaneGymError
from ._tolvane_vec import VecCore
from .checks import (
    check_arguments,
    check_bars,
    check_feeds,
    check_indicator_calls,
    check_room,
    indicator_need,
    plan_refusal,
    warn_small_prices,
)
from .data import BOOK_COLUMNS, Bars, CandlesLike, to_bars
from .spec import ActionLike, FeatureLike, build_spec, spec_json

#: The features of an environment made without a ``features`` argument.
DEFAULT_FEATURES = ("price.open", "price.high", "price.low", "price.close", "price.volume")
#: Every observation value lies in this range (the environment cleans values to it).
OBSERVATION_BOUND = 1e30


class RebuiltCopies:
    """``copy.copy``, ``copy.deepcopy`` and ``pickle`` of an environment rebuild it from the arguments
    and bars it was made from (its ``_init_args``); a running episode is not carried over."""

    _init_args: Dict[str, Any]

    def __reduce__(self) -> Any:
        return (_rebuild, (type(self), self._init_args))

    def __copy__(self) -> Any:
        return _rebuild(type(self), self._init_args)

    def __deepcopy__(self, memo: Dict[int, Any]) -> Any:
        return _rebuild(type(self), _copy.deepcopy(self._init_args, memo))


def _rebuild(cls: type, args: Mapping[str, Any]) -> Any:
    return cls(**args)


class EnvSetup:
    """An environment's arguments made into its parts: ``bars``, ``spec`` (the spec dict, its
    warm-up resolved), ``need`` (what :func:`~tolvane_gym.checks.indicator_need` answers, the plan among it), ``core`` (the
    native environment of ``num_envs`` slots with the bars loaded), ``feature_keys`` and the spaces of
    one episode (``observation_space``, ``action_space``)."""

    def __init__(
        self,
        candles: Optional[CandlesLike],
        features: Sequence[FeatureLike],
        *,
        num_envs: int,
        action: ActionLike,
        reward: str,
        max_steps: Optional[int],
        warmup: Union[int, str],
        start: str,
        cost: float,
        include_book_levels: int,
        include_funding_oi: bool,
        validate: bool,
        ts_unit: str,
        date_format: Optional[str],
        dayfirst: bool,
        seed: Optional[int],
        symbol: str,
        dataset_ref: str,
    ) -> None:
        self.spec, auto = _spec_of(
            features,
            warmup=warmup,
            start=start,
            cost=cost,
            num_envs=num_envs,
            action=action,
            reward=reward,
            max_steps=max_steps,
            include_book_levels=include_book_levels,
            include_funding_oi=include_funding_oi,
            seed=seed,
            dataset_ref=dataset_ref,
            symbol=symbol,
        )
        self.start = start
        self.cost = float(cost)
        self.validate = bool(validate)
        # Without a seed of the environment's own, the first reset that is given none draws fresh
        # entropy for the start streams (Gymnasium's convention), so that unseeded environments, such
        # as the sub-environments of gymnasium.make_vec, start apart.
        self.unseeded = seed is None
        # The native environment makes the spec's plan (each indicator built once) and, for
        # warmup="auto", takes the plan's need as its warm-up.
        check_indicator_calls(self.spec)
        self.core = make_core(self.spec, num_envs, self.cost, auto_warmup=auto)
        self.need = indicator_need(self.spec, self.core.plan)
        _resolve_warmup(self.spec, warmup, auto, self.need)
        if self.core.observation_dim == 0:
            raise ValueError(
                "features=[]: the observation has no column; give at least one feature (such as "
                "'price.close'), or include_book_levels or include_funding_oi"
            )
        self.bars = _bars_of(candles, ts_unit=ts_unit, date_format=date_format, dayfirst=dayfirst, validate=validate)
        load_checked(self.core, self.spec, self.bars, self.need)
        if start == "random":
            warn_no_random_start(len(self.bars), int(self.spec["episode"]["warmup"]), max_steps)
        self.feature_keys = list(self.core.feature_keys)
        self.observation_space, self.action_space = spaces_of(self.spec, self.core.observation_dim)

    def reset_seed(self, seed: Optional[int], np_random: Any) -> Optional[int]:
        """The seed a reset hands the native environment: the one given; else, at the first reset of
        an environment made without a seed, one drawn from ``np_random`` (seeded from fresh entropy
        by Gymnasium when no seed was given); else none, and the start streams go on."""
        if seed is not None:
            self.unseeded = False
            return seed
        if self.unseeded:
            self.unseeded = False
            return int(np_random.integers(0, 2**63))
        return None

    def load(self, candles: CandlesLike) -> Bars:
        """Replaces the dataset (same spec, same checks) and answers the new bars."""
        bars = to_bars(candles)
        if self.validate:
            check_bars(bars)
        load_checked(self.core, self.spec, bars, self.need)
        self.bars = bars
        return bars


def _spec_of(
    features: Sequence[FeatureLike],
    *,
    warmup: Union[int, str],
    start: str,
    cost: float,
    num_envs: int,
    **spec_args: Any,
) -> Tuple[Dict[str, Any], bool]:
    """The spec of an environment's checked arguments (its warm-up 0 when ``"auto"``), and whether
    the warm-up is ``"auto"``."""
    check_arguments(
        reward=spec_args.get("reward"),
        max_steps=spec_args.get("max_steps"),
        warmup=warmup,
        start=start,
        cost=cost,
        include_book_levels=spec_args.get("include_book_levels", 0),
        num_envs=num_envs,
    )
    if isinstance(features, (str, Mapping)):
        features = [features]  # one feature given on its own
    auto = isinstance(warmup, str)
    return build_spec(features, warmup=0 if auto else int(warmup), **spec_args), auto


def _resolve_warmup(spec: Dict[str, Any], warmup: Union[int, str], auto: bool, need: Mapping[str, Any]) -> None:
    """A warm-up of ``"auto"`` becomes the indicators' need; a given one below it is refused."""
    if auto:
        spec["episode"]["warmup"] = need["need"]
    elif int(warmup) < need["need"]:
        raise ValueError(
            f"warmup={warmup}: {need['by']} has no value before bar {need['need']}; "
            f"pass warmup >= {need['need']} or warmup='auto'"
        )


def _bars_of(
    candles: Optional[CandlesLike], *, ts_unit: str, date_format: Optional[str], dayfirst: bool, validate: bool
) -> Bars:
    """The bars of the data argument (the built-in sample for ``None``), checked when ``validate``."""
    if candles is None:
        from .sample import sample_bars

        candles = sample_bars()
    bars = to_bars(candles, ts_unit=ts_unit, date_format=date_format, dayfirst=dayfirst)
    if validate:
        check_bars(bars)
    warn_small_prices(bars)
    return bars


def warn_no_random_start(bars: int, warmup: int, max_steps: Optional[int]) -> None:
    """Warns when ``start="random"`` can only ever start at the warm-up bar: the episodes' length
    leaves no room for a later start in the data."""
    last_bar = bars - 1
    if max_steps is not None and last_bar > warmup + max_steps:
        return
    if max_steps is None:
        why = "max_steps=None runs every episode to the last bar"
        fix = "set max_steps"
    else:
        why = f"max_steps={max_steps} leaves no room in {bars} bars after the warm-up"
        fix = f"set max_steps below {last_bar - warmup}"
    warnings.warn(
        f"start='random': {why}, so every episode starts at the warm-up bar {warmup}; {fix} for random starts",
        UserWarning,
        stacklevel=4,
    )


def load_columns(core: VecCore, bars: Bars, reads: Tuple[bool, bool] = (True, True)) -> None:
    """Hands the bars' columns to the native module (book columns padded to one width with NaN).

    ``reads`` says whether the observation reads the book and the funding/open-interest columns;
    those it does not read are left out, so that the load builds no records nobody reads."""
    book: Dict[str, np.ndarray] = {}
    with_book, with_derivatives = reads
    if bars.book and with_book:
        width = max(a.shape[1] for a in bars.book.values())
        for name in BOOK_COLUMNS:
            a = bars.book.get(name)
            if a is None:
                continue
            if a.shape[1] < width:
                a = np.hstack([a, np.full((a.shape[0], width - a.shape[1]), np.nan)])
            book[name] = np.ascontiguousarray(a, dtype=np.float64)
    core.load(
        np.ascontiguousarray(bars.ts, dtype=np.int64),
        *(np.ascontiguousarray(getattr(bars, k), dtype=np.float64) for k in ("open", "high", "low", "close")),
        volume=np.ascontiguousarray(bars.volume, dtype=np.float64),
        funding=None if bars.funding is None or not with_derivatives else np.ascontiguousarray(bars.funding),
        oi=None if bars.oi is None or not with_derivatives else np.ascontiguousarray(bars.oi),
        **book,
    )


def spaces_of(spec: Mapping[str, Any], dim: int) -> Tuple[spaces.Box, spaces.Space]:
    """The observation space of `dim` columns and the action space of one episode of the spec."""
    observation = spaces.Box(low=-OBSERVATION_BOUND, high=OBSERVATION_BOUND, shape=(dim,), dtype=np.float32)
    space = spec["action_space"]
    if space["type"] == "discrete":
        return observation, spaces.Discrete(int(space["n"]))
    action = spaces.Box(low=np.float32(space["low"]), high=np.float32(space["high"]), shape=(1,), dtype=np.float32)
    return observation, action


def load_checked(core: VecCore, spec: Mapping[str, Any], bars: Bars, need: Mapping[str, Any]) -> None:
    """Loads the bars into the native module once they can feed the spec's features and leave room
    for an episode after the warm-up (``need`` as :func:`~tolvane_gym.checks.indicator_need` answers
    it)."""
    warmup = int(spec["episode"]["warmup"])
    check_feeds(spec, bars, sorted(need["feeds"]))
    check_room(bars, warmup, need["by"] if warmup == need["need"] else None)
    plan = need["plan"]
    load_columns(core, bars, (bool(plan["reads_book"]), bool(plan["reads_derivatives"])))


def make_core(spec: Mapping[str, Any], num_envs: int, cost: float = 0.0, auto_warmup: bool = False) -> VecCore:
    try:
        return VecCore(spec_json(spec), int(num_envs), float(cost), auto_warmup)
    except TolvaneGymError as err:
        raise plan_refusal(err) from None
    except ValueError as err:
        raise TolvaneGymError(str(err)) from None
