"""Pictures and one-line summaries of episodes.

:class:`EpisodeHistory` is what :attr:`TradingEnv.history` returns; :func:`plot_episode` draws
one as two panels, the close with the position shaded behind it (green long, red short) and the
equity curve below. The drawing uses matplotlib's object interface on an Agg canvas, so it needs
no display and touches no global pyplot state.
"""

from __future__ import annotations

import os
from typing import TYPE_CHECKING, Any, Dict, Mapping, Optional, Sequence, Union

import numpy as np

if TYPE_CHECKING:
    from .data import Bars
    from .env import TradingEnv

_NO_MATPLOTLIB = 'drawing episodes needs matplotlib: pip install "tolvane_gym[plot]" (or pip install matplotlib)'


class EpisodeHistory:
    """One episode as arrays, one entry per observation (the reset bar first, then one per step).

    ``bar``: the bar index; ``ts``: its timestamp; ``close``: its close; ``position``: the
    position held over the move into that bar (0 at the start); ``equity``: the episode's
    summed reward after that bar; ``reward``: the step's reward (0 at the start).
    """

    __slots__ = ("bar", "ts", "close", "position", "equity", "reward", "reward_name", "symbol")

    def __init__(
        self,
        bar: Sequence[int],
        close: Sequence[float],
        position: Sequence[float],
        equity: Sequence[float],
        reward: Sequence[float],
        ts: Optional[Sequence[int]] = None,
        reward_name: str = "",
        symbol: str = "",
    ) -> None:
        self.bar = np.asarray(bar, dtype=np.int64)
        n = self.bar.shape[0]
        self.close = np.asarray(close, dtype=np.float64)
        self.position = np.asarray(position, dtype=np.float64)
        self.equity = np.asarray(equity, dtype=np.float64)
        self.reward = np.asarray(reward, dtype=np.float64)
        self.ts = self.bar.copy() if ts is None else np.asarray(ts, dtype=np.int64)
        for name in ("close", "position", "equity", "reward", "ts"):
            if getattr(self, name).shape != (n,):
                raise ValueError(f"history field {name!r} needs {n} entries, one per bar")
        self.reward_name = reward_name
        self.symbol = symbol

    @classmethod
    def from_infos(
        cls,
        infos: Sequence[Mapping[str, float]],
        rewards: Sequence[float],
        bars: "Bars",
        spec: Optional[Mapping[str, Any]] = None,
    ) -> "EpisodeHistory":
        """The history from the reset info, then each step's info and reward."""
        bar = np.array([int(i["bar"]) for i in infos], dtype=np.int64)
        position = np.array([i.get("pos", 0.0) for i in infos], dtype=np.float64)
        equity = np.array([i.get("equity", 0.0) for i in infos], dtype=np.float64)
        reward = np.zeros(len(infos))
        if len(infos) > 1:
            reward[1:] = np.asarray(rewards[: len(infos) - 1], dtype=np.float64)
        spec = spec or {}
        return cls(
            bar,
            bars.close[bar],
            position,
            equity,
            reward,
            ts=bars.ts[bar],
            reward_name=str(spec.get("reward", "")),
            symbol=str(spec.get("symbol", "")),
        )

    @classmethod
    def from_mapping(cls, data: Mapping[str, Sequence[Any]]) -> "EpisodeHistory":
        """A history from a dict of equal-length sequences with the attribute names."""
        n = len(data["close"])
        return cls(
            data.get("bar", range(n)),
            data["close"],
            data.get("position", np.zeros(n)),
            data.get("equity", np.zeros(n)),
            data.get("reward", np.zeros(n)),
            ts=data.get("ts"),
            reward_name=str(data.get("reward_name", "")),
            symbol=str(data.get("symbol", "")),
        )

    def __len__(self) -> int:
        return int(self.bar.shape[0])

    @property
    def steps(self) -> int:
        return max(len(self) - 1, 0)

    def to_dict(self) -> Dict[str, Any]:
        return {name: getattr(self, name) for name in self.__slots__}


HistoryLike = Union[EpisodeHistory, Mapping[str, Sequence[Any]]]


def summary_line(env: "TradingEnv") -> str:
    """One line on the state of the episode: bar, time, close, position, equity, step, reward."""
    infos = env._infos
    if not infos:
        return f"{env.raw_spec.get('symbol') or 'tolvane_gym'}: no episode yet (call reset())"
    info = infos[-1]
    bar = int(info["bar"])
    last = env._rewards[-1] if env._rewards else 0.0
    label = env.raw_spec.get("symbol") or "bar"
    return (
        f"{label} {bar}/{len(env.bars) - 1} ts={int(env.bars.ts[bar])} close={env.bars.close[bar]:.6g} "
        f"pos={info.get('pos', 0.0):+.3f} equity={info.get('equity', 0.0):+.6g} "
        f"step={int(info.get('step', 0))} reward={last:+.6g}"
    )


def _figure(width: float = 8.0, height: float = 5.0, dpi: int = 100) -> Any:
    try:
        from matplotlib.backends.backend_agg import FigureCanvasAgg
        from matplotlib.figure import Figure
    except ImportError as err:
        raise ImportError(_NO_MATPLOTLIB) from err
    fig = Figure(figsize=(width, height), dpi=dpi)
    FigureCanvasAgg(fig)
    return fig


def draw_episode(fig: Any, history: HistoryLike, title: Optional[str] = None) -> Any:
    """Draw ``history`` into the matplotlib Figure ``fig`` (cleared first); returns ``fig``."""
    h = history if isinstance(history, EpisodeHistory) else EpisodeHistory.from_mapping(history)
    fig.clear()
    price_ax, equity_ax = fig.subplots(2, 1, sharex=True, gridspec_kw={"height_ratios": [2, 1]})
    x = h.bar
    if len(h):
        price_ax.plot(x, h.close, color="#1f3b73", linewidth=1.0, label="close")
        # The position of entry k was held over the move from bar k-1 into bar k.
        if len(h) > 1:
            lo, hi = float(np.min(h.close)), float(np.max(h.close))
            pad = (hi - lo) * 0.05 or abs(hi) * 0.01 or 1.0
            held = np.append(h.position[1:], h.position[-1])
            for sign, color, label in ((1, "#2ca02c", "long"), (-1, "#d62728", "short")):
                mask = np.sign(held) == sign
                # A run of held positions ends where the next one starts: include that point so
                # the shading reaches it.
                mask[1:] |= mask[:-1].copy()
                if mask.any():
                    price_ax.fill_between(
                        x, lo - pad, hi + pad, where=mask, step="post", color=color, alpha=0.18,
                        linewidth=0, label=label,
                    )
            price_ax.set_ylim(lo - pad, hi + pad)
        equity_ax.plot(x, h.equity, color="#ff7f0e", linewidth=1.0)
        equity_ax.axhline(0.0, color="grey", linewidth=0.5)
    price_ax.set_ylabel("close")
    # The legend sits in a row above the panel, where it cannot hide the price line.
    price_ax.legend(loc="lower left", bbox_to_anchor=(0.0, 1.0), ncol=3, fontsize="small", frameon=False)
    equity_ax.set_ylabel("equity" + (f" ({h.reward_name})" if h.reward_name else ""))
    equity_ax.set_xlabel("bar")
    if title is None:
        final = float(h.equity[-1]) if len(h) else 0.0
        title = f"{h.symbol + ': ' if h.symbol else ''}{h.steps} steps, final equity {final:+.6g}"
    fig.suptitle(title)
    fig.tight_layout()
    return fig


def plot_episode(
    history: HistoryLike,
    path: Union[str, "os.PathLike[str]", None] = None,
    title: Optional[str] = None,
    figsize: tuple = (10.0, 6.0),
    dpi: int = 100,
) -> Any:
    """Draw a finished episode (``env.history`` or a dict of its arrays) and return the matplotlib
    Figure; with ``path`` also save it there (the format follows the file's extension)."""
    fig = draw_episode(_figure(figsize[0], figsize[1], dpi), history, title)
    if path is not None:
        fig.savefig(os.fspath(path))
    return fig


def new_figure() -> Any:
    """A figure of the size ``rgb_array`` draws frames in (6.4 x 4 inches at 100 dpi), for a caller
    that keeps one and passes it to every frame."""
    return _figure(6.4, 4.0, 100)


def rgb_array(env: "TradingEnv", figure: Any = None) -> np.ndarray:
    """The current episode drawn as an (height, width, 3) uint8 image, into ``figure`` (cleared
    first; one from :func:`new_figure` when None). The environment owns its figure: passing the same
    one to every frame draws them all without making a figure each time."""
    fig = draw_episode(new_figure() if figure is None else figure, env.history)
    fig.canvas.draw()
    return np.asarray(fig.canvas.buffer_rgba())[:, :, :3].copy()


def close_figure(fig: Any) -> None:
    fig.clear()
