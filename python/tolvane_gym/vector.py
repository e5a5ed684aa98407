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

from typing import Any, Dict, Mapping, Optional, Sequence, Tuple, Union

import numpy as np
from gymnasium import spaces
from gymnasium.vector import AutoresetMode, VectorEnv
from gymnasium.vector.utils import batch_space

from ._errors import TolvaneGymError
from ._tolvane_vec import INFO_FIELDS, VecCore, indicator_info
from .data import BOOK_COLUMNS, Bars, CandlesLike
from .env import prepare
from .spec import ActionLike, FeatureLike, feature_key, spec_json

DEFAULT_FEATURES = ("price.open", "price.high", "price.low", "price.close", "price.volume")
STARTS = ("warmup", "random")
_INFO_KEYS = ("bar", "equity", "pos", "sharpe", "step")


def indicator_warmup(spec: Mapping[str, Any]) -> int:
    """The largest warm-up among the spec's indicator features (0 without any), from the library.

    A feature naming an output field its indicator does not have is refused here: the environment
    would accept it and fill its column with 0.0 (a single-output indicator) or refuse the load only
    once an output was produced.
    """
    need = 0
    for f in spec["observation"]["features"]:
        if f.get("kind") != "indicator":
            continue
        try:
            meta = indicator_info(f["name"], f.get("params", []))
        except ValueError as err:
            raise TolvaneGymError(str(err)) from None
        field = f.get("field")
        if field is not None and field not in meta["outputs"]:
            has = f"the fields {', '.join(meta['outputs'])}" if meta["outputs"] else "a single output and no fields"
            raise TolvaneGymError(
                f"indicator feature {feature_key(f)!r}: {f['name']} has no output field {field!r} (it has {has})"
            )
        need = max(need, int(meta["warmup"]))
    return need


def load_columns(core: VecCore, bars: Bars) -> None:
    """Hands the bars' columns to the native module (book columns padded to one width with NaN)."""
    book: Dict[str, np.ndarray] = {}
    if bars.book:
        width = max(a.shape[1] for a in bars.book.values())
        for name in BOOK_COLUMNS:
            a = bars.book.get(name)
            if a is None:
                continue
            if a.shape[1] < width:
                a = np.hstack([a, np.full((a.shape[0], width - a.shape[1]), np.nan)])
            book[name] = np.ascontiguousarray(a, dtype=np.float64)
    try:
        core.load(
            np.ascontiguousarray(bars.ts, dtype=np.int64),
            *(np.ascontiguousarray(getattr(bars, k), dtype=np.float64) for k in ("open", "high", "low", "close")),
            volume=np.ascontiguousarray(bars.volume, dtype=np.float64),
            funding=None if bars.funding is None else np.ascontiguousarray(bars.funding, dtype=np.float64),
            oi=None if bars.oi is None else np.ascontiguousarray(bars.oi, dtype=np.float64),
            **book,
        )
    except ValueError as err:
        raise TolvaneGymError(str(err)) from None


class VectorTradingEnv(VectorEnv):
    """``num_envs`` trading episodes over one dataset of bars, stepped together.

    Args:
        num_envs: the number of episodes (slots).
        candles, features, action, reward, max_steps, warmup, include_book_levels,
            include_funding_oi, seed, symbol, dataset_ref: as for :class:`~tolvane_gym.TradingEnv`.
        start: where an episode starts: ``"warmup"`` (the warm-up bar, as ``TradingEnv``) or
            ``"random"`` (a bar drawn uniformly from the warm-up bar to the last bar that leaves room
            for ``max_steps`` steps; each slot its own stream, reproducible from the reset seed).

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
        seed: Optional[int] = None,
        symbol: str = "",
        dataset_ref: str = "",
        render_mode: Optional[str] = None,
        copy: bool = True,
    ) -> None:
        if render_mode is not None:
            raise ValueError("VectorTradingEnv does not render; use TradingEnv for render_mode")
        if start not in STARTS:
            raise ValueError(f"start must be one of {STARTS}, got {start!r}")
        self.bars: Bars
        self.bars, spec, auto = prepare(
            candles,
            features,
            action=action,
            reward=reward,
            max_steps=max_steps,
            warmup=warmup,
            include_book_levels=include_book_levels,
            include_funding_oi=include_funding_oi,
            seed=seed,
            dataset_ref=dataset_ref,
            symbol=symbol,
        )
        need = indicator_warmup(spec)  # also refuses output fields that do not exist
        if auto:
            spec["episode"]["warmup"] = need
        #: The spec dict the native environment was made from.
        self.raw_spec: Dict[str, Any] = spec
        self.start = start
        try:
            self.core = VecCore(spec_json(spec), int(num_envs))
        except ValueError as err:
            raise TolvaneGymError(str(err)) from None
        load_columns(self.core, self.bars)

        self.num_envs = int(num_envs)
        self.feature_keys = list(self.core.feature_keys)
        dim = self.core.observation_dim
        self.single_observation_space = spaces.Box(low=-1e30, high=1e30, shape=(dim,), dtype=np.float32)
        space = spec["action_space"]
        self._discrete = space["type"] == "discrete"
        if self._discrete:
            self.single_action_space = spaces.Discrete(int(space["n"]))
        else:
            self.single_action_space = spaces.Box(
                low=np.float32(space["low"]), high=np.float32(space["high"]), shape=(1,), dtype=np.float32
            )
        self.observation_space = batch_space(self.single_observation_space, self.num_envs)
        self.action_space = batch_space(self.single_action_space, self.num_envs)
        self._sharpe = spec["reward"] == "sharpe"

        n = self.num_envs
        self._obs = np.zeros((n, dim), dtype=np.float32)
        self._rewards = np.zeros(n)
        self._terminated = np.zeros(n, dtype=bool)
        self._truncated = np.zeros(n, dtype=bool)
        self._info = np.zeros((n, INFO_FIELDS))
        self._actions = np.zeros(n)
        self._copy = bool(copy)
        self._everywhere = np.ones(n, dtype=bool)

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
        try:
            self.core.reset(self._obs, self._info, start=start, seed=seed, mask=mask)
        except ValueError as err:
            raise TolvaneGymError(str(err)) from None
        self._terminated[:] = False
        self._truncated[:] = False
        return (self._obs.copy() if self._copy else self._obs), self._info_dict()

    def step(self, actions: Any) -> Tuple[np.ndarray, np.ndarray, np.ndarray, np.ndarray, Dict[str, Any]]:
        a = actions if isinstance(actions, np.ndarray) else np.asarray(actions)
        if a.shape not in ((self.num_envs,), (self.num_envs, 1)):
            raise TolvaneGymError(
                f"bad action: expected {self.num_envs} actions (shape ({self.num_envs},)), got shape {a.shape}"
            )
        if a.dtype.kind not in "iufb":
            raise TolvaneGymError(f"bad action: actions must be numbers, got dtype {a.dtype}")
        np.copyto(self._actions, a.reshape(self.num_envs), casting="unsafe")
        try:
            self.core.step(self._actions, self._obs, self._rewards, self._terminated, self._truncated, self._info)
        except ValueError as err:
            raise TolvaneGymError(f"bad action: {err}") from None
        if not self._copy:
            return self._obs, self._rewards, self._terminated, self._truncated, self._info_dict()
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
            if key == "sharpe" and not self._sharpe:
                continue
            info[key] = columns[k]
            info["_" + key] = self._everywhere
        return info

