"""The demo runs end to end on a small sample and reports every episode."""

import pytest

pytest.importorskip("gymnasium")

from tolvane_gym import demo  # noqa: E402


def test_demo_runs_and_reports(tmp_path, capsys):
    png = tmp_path / "demo.png"
    demo.main(["--bars", "1200", "--episodes", "2", "--png", str(png)])
    out = capsys.readouterr().out
    rows = [line.split() for line in out.splitlines() if line.startswith(("random ", "crossover "))]
    assert [r[:2] for r in rows] == [["random", "1"], ["crossover", "1"], ["random", "2"], ["crossover", "2"],
                                     ["random", "all"], ["crossover", "all"]]
    assert all(int(r[2]) > 0 for r in rows)
    try:
        import matplotlib  # noqa: F401
    except ImportError:
        assert "install matplotlib" in out
    else:
        assert png.read_bytes()[:4] == b"\x89PNG"
