"""The Gymnasium environment: one episode over a dataset of bars.

:class:`TradingEnv` checks its arguments and the bars, loads the bars once, straight from their
columns, into the batched native module (``tolvane_gym._tolvane_vec``) with a single episode slot,
and steps that slot with one native call per step: the environment core's own load, start and step,
the ones behind :class:`~tolvane_gym.RawEnv` (still available for the JSON command interface), so
every observation, reward, flag and info value equals what ``RawEnv`` answers. The observation row
is written into a preallocated float32 array and copied out; nothing is parsed per step.
"""

from __future__ import annotations

import threading
from typing import TYPE_CHECKING, Any, Dict, List, Optional, Sequence, SupportsFloat, Tuple, Union

from ._setup import (  # noqa: F401 - OBSERVATION_BOUND, and _rebuild for earlier pickles, stay importable here
    DEFAULT_FEATURES,
    OBSERVATION_BOUND,
    EnvSetup,
    RebuiltCopies,
    _rebuild,
)

import gymnasium as gym
import numpy as np
from gymnasium import spaces

from ._errors import TolvaneGymError
from ._tolvane_vec import INFO_FIELDS
from .data import Bars, CandlesLike
from .spec import ActionLike, FeatureLike

if TYPE_CHECKING:
    from .render import EpisodeHistory


class TradingEnv(RebuiltCopies, gym.Env):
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
        setup = EnvSetup(
            candles,
            features,
            num_envs=1,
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
        self._setup = setup
        self.bars: Bars = setup.bars
        # What a copy or an unpickled environment is rebuilt from (the bars already read).
        self._init_args: Dict[str, Any] = dict(
            candles=self.bars, features=features, action=action, reward=reward, max_steps=max_steps,
            warmup=warmup, start=start, cost=cost, include_book_levels=include_book_levels,
            include_funding_oi=include_funding_oi, render_mode=render_mode, keep_history=keep_history,
            validate=False, seed=seed, symbol=symbol, dataset_ref=dataset_ref,
        )
        #: The spec dict the native environment was made from.
        self.raw_spec: Dict[str, Any] = setup.spec
        self.start = start
        self.cost = setup.cost
        self._core = setup.core
        #: The name of each observation column, in order.
        self.feature_keys: List[str] = setup.feature_keys
        dim = self._core.observation_dim
        self.observation_space, self.action_space = setup.observation_space, setup.action_space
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
        self.bars = self._setup.load(candles)
        self._infos = []
        self._rewards = []
        self._init_args["candles"] = self.bars

    # ------------------------------------------------------------------------------------------
    # Episodes

    def reset(
        self, *, seed: Optional[int] = None, options: Optional[Dict[str, Any]] = None
    ) -> Tuple[np.ndarray, Dict[str, float]]:
        self._check_thread()
        super().reset(seed=seed)
        start = (options or {}).get("start", self.start)
        seed = self._setup.reset_seed(seed, self.np_random)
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
        if self._figure is None:
            self._figure = render.new_figure()
        return render.rgb_array(self, self._figure)

    def close(self) -> None:
        if self._figure is not None:
            from . import render

            render.close_figure(self._figure)
            self._figure = None
        super().close()
