"""A Gymnasium vector environment: many episodes over one dataset, stepped in one native call.

:class:`VectorTradingEnv` takes the arguments of :class:`~tolvane_gym.TradingEnv` plus
``num_envs`` and ``start``. The bars are loaded once, straight from their columns, into the batched
native module (``tolvane_gym._tolvane_vec``), which keeps the observation matrix and steps every
episode with the environment core's own load, reset and step (the ones behind ``RawEnv``), writing
into preallocated arrays with the interpreter lock released. Observations, rewards and flags come
back as arrays, the info record as a dict of arrays. Episodes restart in Gymnasium's default
(next-step) autoreset mode.
"""

from __future__ import annotations

from typing import Any, Dict, Optional, Sequence, Tuple, Union

import numpy as np
from gymnasium.vector import AutoresetMode, VectorEnv
from gymnasium.vector.utils import batch_space

from ._errors import TolvaneGymError
from ._setup import DEFAULT_FEATURES, EnvSetup, RebuiltCopies
from ._tolvane_vec import INFO_FIELDS
from .data import Bars, CandlesLike
from .spec import ActionLike, FeatureLike

_INFO_KEYS = ("bar", "equity", "pos", "sharpe", "step", "cost")
_NATIVE_ACTIONS = (np.dtype(np.int64), np.dtype(np.float64))


class VectorTradingEnv(RebuiltCopies, VectorEnv):
    """``num_envs`` trading episodes over one dataset of bars, stepped together.

    Args:
        num_envs: the number of episodes (slots).
        candles, features, action, reward, max_steps, warmup, include_book_levels,
            include_funding_oi, seed, symbol, dataset_ref: as for :class:`~tolvane_gym.TradingEnv`.
        start: where an episode starts: ``"warmup"`` (the warm-up bar, as ``TradingEnv``) or
            ``"random"`` (a bar drawn uniformly from the warm-up bar to the last bar that leaves room
            for ``max_steps`` steps; each slot its own stream, reproducible from the reset seed).
        cost, validate, ts_unit, date_format, dayfirst: as for :class:`~tolvane_gym.TradingEnv`.
        copy: return copies of the result arrays (``False``: the same arrays, overwritten by the
            next step).

    ``step`` returns observations of shape ``(num_envs, observation_dim)`` (float32), rewards
    (float64), ``terminated`` and ``truncated`` (bool), and the info record as arrays (``bar``,
    ``equity``, ``pos``, ``step``, and ``sharpe`` for the "sharpe" reward). A slot whose episode
    ended starts the next one at its following step, which reads no action and pays no reward.
    """

    metadata = {"autoreset_mode": AutoresetMode.NEXT_STEP, "render_modes": []}

    def __init__(
        self,
        num_envs: int = 1,
        candles: Optional[CandlesLike] = None,
        features: Sequence[FeatureLike] = DEFAULT_FEATURES,
        *,
        action: ActionLike = "discrete:3",
        reward: str = "log_return",
        max_steps: Optional[int] = None,
        warmup: Union[int, str] = "auto",
        include_book_levels: int = 0,
        include_funding_oi: bool = False,
        start: str = "warmup",
        cost: float = 0.0,
        validate: bool = True,
        ts_unit: str = "ms",
        date_format: Optional[str] = None,
        dayfirst: bool = False,
        seed: Optional[int] = None,
        symbol: str = "",
        dataset_ref: str = "",
        render_mode: Optional[str] = None,
        copy: bool = True,
    ) -> None:
        if render_mode is not None:
            raise ValueError("VectorTradingEnv does not render; use TradingEnv for render_mode")
        setup = EnvSetup(
            candles,
            features,
            num_envs=num_envs,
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
        self.bars: Bars = setup.bars
        # What a copy or an unpickled environment is rebuilt from (the bars already read).
        self._init_args: Dict[str, Any] = dict(
            num_envs=num_envs, candles=self.bars, features=features, action=action, reward=reward,
            max_steps=max_steps, warmup=warmup, include_book_levels=include_book_levels,
            include_funding_oi=include_funding_oi, start=start, cost=cost, validate=False, seed=seed,
            symbol=symbol, dataset_ref=dataset_ref, copy=copy,
        )
        #: The spec dict the native environment was made from.
        self.raw_spec: Dict[str, Any] = setup.spec
        self.start = start
        self.cost = setup.cost
        self.core = setup.core
        self._setup = setup

        self.num_envs = int(num_envs)
        self.feature_keys = setup.feature_keys
        dim = self.core.observation_dim
        self.single_observation_space, self.single_action_space = setup.observation_space, setup.action_space
        self.observation_space = batch_space(self.single_observation_space, self.num_envs)
        self.action_space = batch_space(self.single_action_space, self.num_envs)
        self._sharpe = setup.spec["reward"] == "sharpe"
        space = self.single_action_space
        self._n = int(space.n) if hasattr(space, "n") else 0  # discrete actions 0 .. n - 1; 0: continuous

        n = self.num_envs
        self._obs = np.zeros((n, dim), dtype=np.float32)
        self._rewards = np.zeros(n)
        self._terminated = np.zeros(n, dtype=bool)
        self._truncated = np.zeros(n, dtype=bool)
        self._info = np.zeros((n, INFO_FIELDS))
        self._actions = np.zeros(n)
        self._copy = bool(copy)
        self._everywhere = np.ones(n, dtype=bool)
        self._shape, self._column_shape = (n,), (n, 1)
        self._shared_info = self._info_dict() if not self._copy else {}

    def reset(
        self, *, seed: Optional[Union[int, Sequence[Optional[int]]]] = None, options: Optional[Dict[str, Any]] = None
    ) -> Tuple[np.ndarray, Dict[str, Any]]:
        if isinstance(seed, (list, tuple)):
            seed = seed[0]
        super().reset(seed=seed)
        start = (options or {}).get("start", self.start)
        mask = (options or {}).get("reset_mask")
        if mask is not None:
            mask = np.ascontiguousarray(mask, dtype=bool)
        seed = self._setup.reset_seed(seed, self.np_random)
        self.core.reset(self._obs, self._info, start=start, seed=seed, mask=mask)
        self._terminated[:] = False
        self._truncated[:] = False
        return (self._obs.copy() if self._copy else self._obs), self._info_dict()

    def step(self, actions: Any) -> Tuple[np.ndarray, np.ndarray, np.ndarray, np.ndarray, Dict[str, Any]]:
        a = actions if type(actions) is np.ndarray else np.asarray(actions)
        if a.shape != self._shape and a.shape != self._column_shape:
            raise TolvaneGymError(
                f"bad action: expected {self.num_envs} actions (shape ({self.num_envs},)), got shape {a.shape}"
            )
        if self._n:
            # Discrete: integers, as TradingEnv takes them (the core refuses one outside the space).
            if a.dtype.kind not in "iu":
                raise TypeError(
                    f"actions of dtype {a.dtype} are not integers: the action space is "
                    f"Discrete({self._n}), actions 0 to {self._n - 1}"
                )
        elif a.dtype.kind not in "iuf":
            raise TypeError(f"actions of dtype {a.dtype} are not numbers: the action space is {self.single_action_space}")
        if a.dtype in _NATIVE_ACTIONS and a.flags.c_contiguous:
            a = a.reshape(self._shape)  # read in place: the core takes int64 and float64 actions
        else:
            np.copyto(self._actions, a.reshape(self._shape), casting="unsafe")
            a = self._actions
        try:
            self.core.step(a, self._obs, self._rewards, self._terminated, self._truncated, self._info)
        except TolvaneGymError as err:
            if self._n and err.kind == "action" and err.slot is not None:
                # An integer outside the space: said in the space's terms; nothing moved.
                value = int(a.reshape(self._shape)[err.slot])
                err.args = (
                    f"bad action: slot {err.slot}: action {value} is outside Discrete({self._n}): "
                    f"expected an integer from 0 to {self._n - 1}",
                )
            raise
        if not self._copy:
            # The same arrays at every step, the info record's among them: one dict serves them all.
            return self._obs, self._rewards, self._terminated, self._truncated, self._shared_info
        return (
            self._obs.copy(),
            self._rewards.copy(),
            self._terminated.copy(),
            self._truncated.copy(),
            self._info_dict(),
        )

    def _info_dict(self) -> Dict[str, Any]:
        info: Dict[str, Any] = {}
        columns = self._info.T.copy() if self._copy else self._info.T
        for k, key in enumerate(_INFO_KEYS):
            if (key == "sharpe" and not self._sharpe) or (key == "cost" and not self.cost):
                continue
            info[key] = columns[k]
            info["_" + key] = self._everywhere
        return info

