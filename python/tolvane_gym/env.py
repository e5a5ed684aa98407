"""The Gymnasium environment over one native :class:`~tolvane_gym.RawEnv`.

:class:`TradingEnv` builds the spec from keyword arguments, loads the bars once, and then turns
``reset``/``step`` into the environment's commands. The environment computes every observation
row at load time, so a step costs one command round trip plus reading the answer; this module
keeps the Python side of that as small as it can:

- the command text of every discrete action is made once;
- a step answer is read piecewise (the reward, the two flags and the info record) instead of
  decoding the whole text, because the observation row of a bar never changes after a load: it
  is decoded the first time an episode reaches that bar and served from a float32 row cache
  afterwards.
"""

from __future__ import annotations

import json
import math
from typing import TYPE_CHECKING, Any, Dict, List, Mapping, Optional, Sequence, SupportsFloat, Tuple, Union

try:
    import gymnasium as gym
    import numpy as np
    from gymnasium import spaces
except ImportError as err:  # pragma: no cover - exercised only without the extra
    raise ImportError(
        "tolvane_gym.TradingEnv needs Gymnasium and NumPy; install them with "
        'pip install "tolvane_gym[gymnasium]" (the native RawEnv works without them)'
    ) from err

from ._errors import TolvaneGymError
from ._tolvane_gym import RawEnv
from .data import Bars, CandlesLike, load_command, to_bars
from .spec import ActionLike, FeatureLike, build_spec, check_response, needed_warmup, spec_json

if TYPE_CHECKING:
    from .render import EpisodeHistory

#: The features of an environment made without a ``features`` argument.
DEFAULT_FEATURES = ("price.open", "price.high", "price.low", "price.close", "price.volume")

# The row cache holds at most this many float32 values (256 MiB); a larger dataset decodes each
# observation from the answer instead.
_CACHE_LIMIT = 64 * 1024 * 1024
# Discrete actions whose command text is made in advance.
_PREPARED_ACTIONS = 4096

_scan = json.JSONDecoder().scan_once
_OBS_START = len('{"observation":')
_REWARD_MARK = '],"reward":'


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
        reward: ``"log_return"``, ``"pnl"`` or ``"sharpe"``.
        max_steps: the most steps of an episode; ``None`` runs each episode to the last bar.
        warmup: the bar at which every episode starts, or ``"auto"`` for the smallest start at
            which every indicator column has produced a value (asked from the environment).
        include_book_levels: order-book levels appended as four columns each.
        include_funding_oi: append the funding and open-interest columns.
        render_mode: ``None``, ``"ansi"`` or ``"rgb_array"``.
        seed: the episode seed the environment uses when ``reset`` is given none.
        symbol, dataset_ref: labels kept with the spec.

    Every failure the environment reports is raised as :class:`~tolvane_gym.TolvaneGymError`
    (a ``ValueError``) with the environment's own text.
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
        include_book_levels: int = 0,
        include_funding_oi: bool = False,
        render_mode: Optional[str] = None,
        seed: Optional[int] = None,
        symbol: str = "",
        dataset_ref: str = "",
    ) -> None:
        if render_mode is not None and render_mode not in self.metadata["render_modes"]:
            raise ValueError(
                f"render_mode must be None or one of {self.metadata['render_modes']}, got {render_mode!r}"
            )
        self.render_mode = render_mode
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
        if auto:
            spec["episode"]["warmup"] = self._needed_warmup(spec)
        #: The spec dict the native environment was made from.
        self.raw_spec: Dict[str, Any] = spec
        #: The native environment handle.
        self.raw = _make_raw(spec)
        self._command = self.raw.command
        described = check_response(self._command('{"cmd":"spec"}'))
        #: The name of each observation column, in order.
        self.feature_keys: List[str] = described["feature_keys"]
        dim = int(described["observation_dim"])
        self.observation_space = spaces.Box(
            low=np.asarray(described["observation_low"], dtype=np.float32).reshape(dim),
            high=np.asarray(described["observation_high"], dtype=np.float32).reshape(dim),
            shape=(dim,),
            dtype=np.float32,
        )
        space = described["action_space"]
        self._discrete = space["type"] == "discrete"
        if self._discrete:
            n = int(space["n"])
            self.action_space = spaces.Discrete(n)
            self._prepared = {a: '{"cmd":"step","action":%d}' % a for a in range(min(n, _PREPARED_ACTIONS))}
        else:
            self.action_space = spaces.Box(
                low=np.float32(space["low"]), high=np.float32(space["high"]), shape=(1,), dtype=np.float32
            )
            self._prepared = {}
        self._rows: Optional[np.ndarray] = None
        self._known = bytearray()
        self._infos: List[Dict[str, float]] = []
        self._rewards: List[float] = []
        self._figure: Any = None
        self.load(self.bars)

    # ------------------------------------------------------------------------------------------
    # Data

    @property
    def warmup(self) -> int:
        """The bar at which every episode starts."""
        return int(self.raw_spec["episode"]["warmup"])

    @property
    def observation_dim(self) -> int:
        return int(self.observation_space.shape[0])

    def load(self, candles: CandlesLike) -> None:
        """Replace the dataset (same spec); the running episode ends, ``reset`` starts a new one."""
        bars = to_bars(candles)
        check_response(self._command(load_command(bars)))
        self.bars = bars
        n, dim = len(bars), self.observation_dim
        self._rows = np.empty((n, dim), dtype=np.float32) if n * dim <= _CACHE_LIMIT else None
        self._known = bytearray(n)
        self._infos = []
        self._rewards = []

    def _needed_warmup(self, spec: Dict[str, Any]) -> int:
        """The smallest warm-up the observation allows, as the environment reports it.

        The environment refuses a load whose warm-up is below what its indicator columns need
        and names that need in the refusal; the need is fixed by the indicators' parameters, so
        one bar is enough to ask for it. An observation without indicator columns needs none.
        """
        if not any(f.get("kind") == "indicator" for f in spec["observation"]["features"]):
            return 0
        probe = _make_raw(spec)
        answer = probe.command(load_command(self.bars.slice(0, 1)))
        resp = json.loads(answer)
        if resp.get("ok") is True:
            return 0
        need = needed_warmup(resp.get("error", ""))
        if need is None:
            raise TolvaneGymError(resp.get("error", answer))
        return need

    # ------------------------------------------------------------------------------------------
    # Episodes

    def reset(
        self, *, seed: Optional[int] = None, options: Optional[Dict[str, Any]] = None
    ) -> Tuple[np.ndarray, Dict[str, float]]:
        super().reset(seed=seed)
        cmd = '{"cmd":"reset"}' if seed is None else '{"cmd":"reset","seed":%d}' % int(seed)
        resp = check_response(self._command(cmd))
        info = resp["info"]
        obs = self._row(int(info["bar"]), resp["observation"])
        self._infos = [info]
        self._rewards = []
        return obs, info

    def step(self, action: Any) -> Tuple[np.ndarray, SupportsFloat, bool, bool, Dict[str, float]]:
        try:
            cmd = self._prepared.get(action)
        except TypeError:  # an unhashable action, such as an array
            cmd = None
        if cmd is None:
            cmd = self._format_action(action)
        text = self._command(cmd)
        if text[2] == "e":  # {"error":...,"ok":false}
            raise TolvaneGymError(json.loads(text)["error"])
        # The answer is {"observation":[...],"reward":R,"terminated":B,"truncated":B,"info":{...}}
        # with keys in that order; read the values after the observation at their offsets. The
        # first "]" closes the observation: the row holds only numbers.
        j = text.index("]") + len(_REWARD_MARK)
        end = text.index(",", j)
        try:
            reward = float(text[j:end])
        except ValueError:  # a reward too large for a double after cleaning is written as null
            reward = math.nan
        j = end + len(',"terminated":')
        terminated = text[j] == "t"
        j += (4 if terminated else 5) + len(',"truncated":')
        truncated = text[j] == "t"
        j += (4 if truncated else 5) + len(',"info":')
        info, _ = _scan(text, j)
        bar = int(info["bar"])
        rows = self._rows
        if rows is not None and self._known[bar]:
            obs = rows[bar].copy()
        else:
            obs = self._row(bar, _scan(text, _OBS_START)[0])
        self._infos.append(info)
        self._rewards.append(reward)
        return obs, reward, terminated, truncated, info

    def _row(self, bar: int, values: List[Any]) -> np.ndarray:
        """An observation from its decoded row, kept in the row cache for the next visit."""
        try:
            obs = np.array(values, dtype=np.float32)
        except TypeError:  # a null (a value too large to write) in the row
            obs = np.array([math.nan if v is None else v for v in values], dtype=np.float32)
        if self._rows is not None:
            self._rows[bar] = obs
            self._known[bar] = 1
        return obs

    def _format_action(self, action: Any) -> str:
        """The step command text for an action that has no prepared text."""
        try:
            if isinstance(action, (int, float, np.number)):
                value = float(action)
            else:
                arr = action if isinstance(action, np.ndarray) else np.asarray(action, dtype=np.float64)
                if arr.size != 1:
                    raise TolvaneGymError(f"bad action: an action is one number, got shape {arr.shape}")
                value = float(arr.item())
        except (TypeError, ValueError) as err:
            if isinstance(err, TolvaneGymError):
                raise
            raise TolvaneGymError(f"bad action: not a number: {action!r}") from None
        if not math.isfinite(value):
            raise TolvaneGymError(f"bad action: an action must be a finite number, got {value!r}")
        if value == int(value) and abs(value) < 2**53:
            return '{"cmd":"step","action":%d}' % int(value)
        return '{"cmd":"step","action":%r}' % value

    # ------------------------------------------------------------------------------------------
    # Rendering

    @property
    def history(self) -> "EpisodeHistory":
        """The current (or last) episode so far: bars, closes, positions, equity and rewards."""
        from .render import EpisodeHistory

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
    candles: Optional[CandlesLike], features: Sequence[FeatureLike], *, warmup: Union[int, str], **spec_args: Any
) -> Tuple[Bars, Dict[str, Any], bool]:
    """The bars and the spec of an environment's arguments, and whether the warm-up is "auto" (the
    spec then holds 0 for the caller to replace). ``None`` candles take the built-in sample."""
    if isinstance(features, (str, Mapping)):
        features = [features]  # one feature given on its own
    auto = isinstance(warmup, str)
    if auto and warmup != "auto":
        raise ValueError(f"warmup must be an integer or 'auto', got {warmup!r}")
    if candles is None:
        from .sample import sample_bars

        candles = sample_bars()
    spec = build_spec(features, warmup=0 if auto else int(warmup), **spec_args)
    return to_bars(candles), spec, auto


def _make_raw(spec: Mapping[str, Any]) -> RawEnv:
    try:
        return RawEnv(spec_json(spec))
    except ValueError as err:
        raise TolvaneGymError(str(err)) from None
