"""Runs every Python block of a Markdown file, in order, each in a fresh namespace: the README's
examples as a new user copies them. Fails (exit status 1) at the first block that raises, naming
it and showing its traceback.

    python scripts/readme_examples.py README.md
"""

import re
import sys
import traceback


def main(path: str) -> int:
    with open(path, encoding="utf-8") as f:
        text = f.read()
    blocks = re.findall(r"```python\n(.*?)```", text, re.S)
    if not blocks:
        print(f"{path}: no Python blocks")
        return 1
    for i, code in enumerate(blocks, 1):
        first = code.strip().splitlines()[0]
        try:
            exec(compile(code, f"{path}, Python block {i}", "exec"), {"__name__": "__main__"})
        except Exception:
            print(f"{path}: Python block {i} (starting {first!r}) failed:")
            traceback.print_exc()
            return 1
        print(f"{path}: Python block {i} ran ({first})")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "README.md"))
