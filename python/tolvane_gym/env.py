"""The Gymnasium environment: one episode over a dataset of bars.

:class:`TradingEnv` checks its arguments and the bars, loads the bars once, straight from their
columns, into the batched native module (``tolvane_gym._tolvane_vec``) with a single episode slot,
and steps that slot with one native call per step: the environment core's own load, start and step,
the ones behind :class:`~tolvane_gym.RawEnv` (still available for the JSON command interface), so
every observation, reward, flag and info value equals what ``RawEnv`` answers. The observation row
is written into a preallocated float32 array and copied out; nothing is parsed per step.
"""

from __future__ import annotations

import copy as _copy
import threading
from typing import TYPE_CHECKING, Any, Dict, List, Mapping, Optional, Sequence, SupportsFloat, Tuple, Union

try:
    import gymnasium as gym
    import numpy as np
    from gymnasium import spaces
except ImportError as err:  # pragma: no cover - exercised only without the extra
    raise ImportError(
        "tolvane_gym.TradingEnv needs Gymnasium and NumPy; install them with "
        "pip install numpy gymnasium (or, from a clone, pip install .[gymnasium])"
    ) from err

from ._errors import TolvaneGymError
from ._tolvane_vec import INFO_FIELDS, VecCore
from .checks import (
    check_arguments,
    check_bars,
    check_feeds,
    check_room,
    indicator_need,
    warn_small_prices,
)
from .data import BOOK_COLUMNS, Bars, CandlesLike, to_bars
from .spec import ActionLike, FeatureLike, build_spec, spec_json

if TYPE_CHECKING:
    from .render import EpisodeHistory

#: The features of an environment made without a ``features`` argument.
DEFAULT_FEATURES = ("price.open", "price.high", "price.low", "price.close", "price.volume")
#: Every observation value lies in this range (the environment cleans values to it).
OBSERVATION_BOUND = 1e30


class TradingEnv(gym.Env):
    """A Gymnasium environment that trades one symbol over a dataset of bars.

    Args:
        candles: the bars: a pandas DataFrame, a list of dicts or tuples, a dict of columns, a CSV
            path, or :class:`~tolvane_gym.data.Bars`. ``None`` uses the built-in sample
            (:func:`tolvane_gym.sample.sample_bars`, 10,000 bars).
        features: observation columns, each a feature key as the environment names its columns
            (``price.close``, ``micro.bid_px.0``, ``micro.spread``, ``Sma(14)``,
            ``BollingerBands(20,2).upper``, ``Obv()``) or a feature dict of the spec.
        action: ``"discrete:N"``, ``"continuous"`` (``[-1, 1]``), ``"continuous:LOW,HIGH"``, a
            ``(low, high)`` pair, an integer N, or the action-space dict of the spec.
        reward: ``"log_return"`` (position times the log of the close's change), ``"pnl"``
            (position times the close's change) or ``"sharpe"`` (the change of the episode's Sharpe
            ratio of per-step pnl).
        max_steps: the most steps of an episode; ``None`` runs each episode to the last bar.
        warmup: the first bar an episode may start at, or ``"auto"`` for the smallest bar at which
            every indicator column has produced a value (from the library's metadata).
        start: ``"warmup"`` (every episode starts at the warm-up bar) or ``"random"`` (at a bar drawn
            uniformly from the warm-up bar to the last bar that leaves room for ``max_steps`` steps,
            reproducible from the seed).
        cost: a trading cost, as a fraction of the traded change in position, charged on each step's
            reward (``cost * |new position - old position|``); 0 by default, which keeps every reward
            equal to the command interface's. With a cost, ``info["equity"]`` is net of costs and
            ``info["cost"]`` is the step's charge.
        include_book_levels: order-book levels appended as four columns each.
        include_funding_oi: append the funding and open-interest columns.
        render_mode: ``None``, ``"ansi"`` or ``"rgb_array"``.
        keep_history: keep the per-step history of the episode (for :attr:`history` and rendering);
            by default only when a ``render_mode`` is set.
        validate: check the bars first (timestamps strictly increasing, positive prices, high at or
            above low, open and close within the range, volume present and >= 0); ``False`` loads
            what the command interface accepts.
        ts_unit: the unit of integer timestamps: ``"ms"`` (default), ``"s"``, ``"us"`` or ``"ns"``.
        date_format, dayfirst: how text dates are parsed (passed to ``pandas.to_datetime``).
        seed: the seed of the random episode starts when ``reset`` is given none.
        symbol, dataset_ref: labels kept with the spec.

    Observations are float32 rows of the observation matrix computed at load (every value cleaned
    to 8 decimals, 0.0 where an indicator has no value yet). ``info`` holds ``bar`` (the bar index),
    ``step``, ``pos`` (the position held), ``equity`` (the sum of the episode's rewards so far) and,
    for the ``"sharpe"`` reward, ``sharpe``.

    An environment belongs to the thread that made it: make one per thread, or use
    :class:`~tolvane_gym.VectorTradingEnv`. ``copy.copy``, ``copy.deepcopy`` and ``pickle`` give an
    independent environment rebuilt from the same arguments and data; the running episode is not
    carried over (call ``reset`` on the copy).

    Failures of arguments, data or actions raise ``ValueError`` (the environment's own refusals as
    :class:`~tolvane_gym.TolvaneGymError`, data faults as :class:`~tolvane_gym.checks.DataError`, both
    ``ValueError`` subclasses) or ``TypeError`` for a value of the wrong type.
    """

    metadata = {"render_modes": ["ansi", "rgb_array"], "render_fps": 30}

    def __init__(
        self,
        candles: Optional[CandlesLike] = None,
        features: Sequence[FeatureLike] = DEFAULT_FEATURES,
        *,
        action: ActionLike = "discrete:3",
        reward: str = "log_return",
        max_steps: Optional[int] = None,
        warmup: Union[int, str] = "auto",
        start: str = "warmup",
        cost: float = 0.0,
        include_book_levels: int = 0,
        include_funding_oi: bool = False,
        render_mode: Optional[str] = None,
        keep_history: Optional[bool] = None,
        validate: bool = True,
        ts_unit: str = "ms",
        date_format: Optional[str] = None,
        dayfirst: bool = False,
        seed: Optional[int] = None,
        symbol: str = "",
        dataset_ref: str = "",
    ) -> None:
        if render_mode is not None and render_mode not in self.metadata["render_modes"]:
            raise ValueError(
                f"render_mode={render_mode!r}: expected None or one of {self.metadata['render_modes']}"
            )
        self.render_mode = render_mode
        self._thread = threading.get_ident()
        self.bars: Bars
        self.bars, spec, need = prepare(
            candles,
            features,
            action=action,
            reward=reward,
            max_steps=max_steps,
            warmup=warmup,
            start=start,
            cost=cost,
            include_book_levels=include_book_levels,
            include_funding_oi=include_funding_oi,
            validate=validate,
            ts_unit=ts_unit,
            date_format=date_format,
            dayfirst=dayfirst,
            seed=seed,
            dataset_ref=dataset_ref,
            symbol=symbol,
        )
        # What a copy or an unpickled environment is rebuilt from (the bars already read).
        self._init_args: Dict[str, Any] = dict(
            candles=self.bars, features=features, action=action, reward=reward, max_steps=max_steps,
            warmup=warmup, start=start, cost=cost, include_book_levels=include_book_levels,
            include_funding_oi=include_funding_oi, render_mode=render_mode, keep_history=keep_history,
            validate=False, seed=seed, symbol=symbol, dataset_ref=dataset_ref,
        )
        self._need = need
        self._validate = bool(validate)
        #: The spec dict the native environment was made from.
        self.raw_spec: Dict[str, Any] = spec
        self.start = start
        self.cost = float(cost)
        self._core = _make_core(spec, 1, self.cost)
        #: The name of each observation column, in order.
        self.feature_keys: List[str] = list(self._core.feature_keys)
        dim = self._core.observation_dim
        self.observation_space, self.action_space = spaces_of(spec, dim)
        self._discrete = isinstance(self.action_space, spaces.Discrete)
        self._n = int(self.action_space.n) if self._discrete else 0
        self._row = np.zeros(dim, dtype=np.float32)
        self._info_row = np.zeros((1, INFO_FIELDS))
        self._core.bind_row(self._row)
        self._step_one = self._core.step_one
        self._keep = bool(render_mode is not None if keep_history is None else keep_history)
        self._infos: List[Dict[str, float]] = []
        self._rewards: List[float] = []
        self._figure: Any = None
        self._load_checked(self.bars)

    # ------------------------------------------------------------------------------------------
    # Data

    @property
    def warmup(self) -> int:
        """The first bar an episode may start at."""
        return int(self.raw_spec["episode"]["warmup"])

    @property
    def observation_dim(self) -> int:
        return int(self.observation_space.shape[0])

    def load(self, candles: CandlesLike) -> None:
        """Replace the dataset (same spec, same checks); the running episode ends, ``reset`` starts
        a new one."""
        self._check_thread()
        bars = to_bars(candles)
        if self._validate:
            check_bars(bars)
        self._load_checked(bars)
        self._init_args["candles"] = bars

    def _load_checked(self, bars: Bars) -> None:
        load_checked(self._core, self.raw_spec, bars, self._need)
        self.bars = bars
        self._infos = []
        self._rewards = []

    # ------------------------------------------------------------------------------------------
    # Episodes

    def reset(
        self, *, seed: Optional[int] = None, options: Optional[Dict[str, Any]] = None
    ) -> Tuple[np.ndarray, Dict[str, float]]:
        self._check_thread()
        super().reset(seed=seed)
        start = (options or {}).get("start", self.start)
        self._core.reset(self._row.reshape(1, -1), self._info_row, start=start, seed=seed)
        info = self._core.info_one()
        if self._keep:
            self._infos = [info]
            self._rewards = []
        return self._row.copy(), info

    def step(self, action: Any) -> Tuple[np.ndarray, SupportsFloat, bool, bool, Dict[str, float]]:
        # The native step refuses a call from another thread than the one that made the
        # environment, a step before reset and after the episode's end; the common discrete
        # action (an int inside the space) needs no other check.
        if type(action) is not int or not 0 <= action < self._n:
            action = self._action_value(action)
        reward, terminated, truncated, info = self._step_one(action)
        if self._keep:
            self._infos.append(info)
            self._rewards.append(reward)
        return self._row.copy(), reward, terminated, truncated, info

    def _action_value(self, action: Any) -> Union[int, float]:
        """The number an action stands for, or a ``TypeError``/``ValueError`` that says why not."""
        if self._discrete:
            value = action
            if isinstance(value, np.ndarray) and value.size == 1 and value.dtype.kind in "iu":
                value = value.reshape(()).item()
            if isinstance(value, (bool, np.bool_)) or not isinstance(value, (int, np.integer)):
                raise TypeError(
                    f"action {action!r} ({type(action).__name__}) is not an integer: "
                    f"the action space is Discrete({self._n}), actions 0 to {self._n - 1}"
                )
            value = int(value)
            if not 0 <= value < self._n:
                raise TolvaneGymError(
                    f"action {value} is outside Discrete({self._n}): expected an integer from 0 to {self._n - 1}"
                )
            return value
        if type(action) is np.ndarray and action.size == 1 and action.dtype.kind == "f":
            value = action.item()
            if value != value or value in (float("inf"), float("-inf")):
                raise TolvaneGymError(f"action {value!r}: an action must be a finite number")
            return value
        if isinstance(action, (bool, np.bool_, str, bytes)):
            raise TypeError(f"action {action!r} is not a number: the action space is {self.action_space}")
        try:
            arr = np.asarray(action, dtype=np.float64)
        except (TypeError, ValueError):
            raise TypeError(f"action {action!r} is not a number: the action space is {self.action_space}") from None
        if arr.size != 1:
            raise TolvaneGymError(
                f"action of shape {arr.shape}: the action space is {self.action_space}, one number per step"
            )
        value = float(arr.reshape(()))
        if value != value or value in (float("inf"), float("-inf")):
            raise TolvaneGymError(f"action {value!r}: an action must be a finite number")
        return value

    def _check_thread(self) -> None:
        if threading.get_ident() != self._thread:
            raise RuntimeError(
                "this TradingEnv was made in another thread: make one environment per thread, "
                "or step many episodes at once with tolvane_gym.VectorTradingEnv"
            )

    # ------------------------------------------------------------------------------------------
    # Copies

    def __reduce__(self) -> Any:
        return (_rebuild, (TradingEnv, self._init_args))

    def __copy__(self) -> "TradingEnv":
        return _rebuild(TradingEnv, self._init_args)

    def __deepcopy__(self, memo: Dict[int, Any]) -> "TradingEnv":
        return _rebuild(TradingEnv, _copy.deepcopy(self._init_args, memo))

    # ------------------------------------------------------------------------------------------
    # Rendering

    @property
    def history(self) -> "EpisodeHistory":
        """The current (or last) episode so far: bars, closes, positions, equity and rewards.

        Kept only with a ``render_mode`` or ``keep_history=True`` (it grows with every step)."""
        from .render import EpisodeHistory

        if not self._keep:
            raise RuntimeError("no history is kept: make the environment with keep_history=True (or a render_mode)")

        return EpisodeHistory.from_infos(self._infos, self._rewards, self.bars, self.raw_spec)

    def render(self) -> Any:
        if self.render_mode is None:
            gym.logger.warn("render() called without a render_mode; pass render_mode='ansi' or 'rgb_array'")
            return None
        from . import render

        if self.render_mode == "ansi":
            return render.summary_line(self)
        return render.rgb_array(self)

    def close(self) -> None:
        if self._figure is not None:
            from . import render

            render.close_figure(self._figure)
            self._figure = None
        super().close()


def prepare(
    candles: Optional[CandlesLike],
    features: Sequence[FeatureLike],
    *,
    warmup: Union[int, str],
    start: str = "warmup",
    cost: float = 0.0,
    validate: bool = True,
    ts_unit: str = "ms",
    date_format: Optional[str] = None,
    dayfirst: bool = False,
    num_envs: int = 1,
    **spec_args: Any,
) -> Tuple[Bars, Dict[str, Any], Dict[str, Any]]:
    """The checked bars and spec of an environment's arguments, and what its indicators need
    (``need``: the largest warm-up, ``by``: the key needing it, ``feeds``). ``None`` candles take
    the built-in sample. A warm-up of ``"auto"`` becomes the indicators' need."""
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
    spec = build_spec(features, warmup=0 if auto else int(warmup), **spec_args)
    need = indicator_need(spec)
    if auto:
        spec["episode"]["warmup"] = need["need"]
    elif int(warmup) < need["need"]:
        raise ValueError(
            f"warmup={warmup}: {need['by']} has no value before bar {need['need']}; "
            f"pass warmup >= {need['need']} or warmup='auto'"
        )
    if candles is None:
        from .sample import sample_bars

        candles = sample_bars()
    bars = to_bars(candles, ts_unit=ts_unit, date_format=date_format, dayfirst=dayfirst)
    if validate:
        check_bars(bars)
    warn_small_prices(bars)
    return bars, spec, need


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
    for an episode after the warm-up (``need`` as :func:`prepare` answers it)."""
    warmup = int(spec["episode"]["warmup"])
    check_feeds(spec, bars, sorted(need["feeds"]))
    check_room(bars, warmup, need["by"] if warmup == need["need"] else None)
    plan = need["plan"]
    load_columns(core, bars, (bool(plan["reads_book"]), bool(plan["reads_derivatives"])))


def _make_core(spec: Mapping[str, Any], num_envs: int, cost: float = 0.0) -> VecCore:
    try:
        return VecCore(spec_json(spec), int(num_envs), float(cost))
    except TolvaneGymError:
        raise
    except ValueError as err:
        raise TolvaneGymError(str(err)) from None


def _rebuild(cls: type, args: Mapping[str, Any]) -> Any:
    return cls(**args)
