#!/usr/bin/env python3
"""The one reader of assets/manifest.txt, the list of every file the asset
build writes. Everything else that needs the list (the build, the web build's
staging, the generator's check, the tests) goes through here.

The format: one line per file, its path relative to the assets folder. Where
the game fixes a picture's size in pixels, the line ends with its width and
height (`bt2.png 320 70`). A path may contain blanks (`fonts/Gill Sans.ttf`),
so the size, when there is one, is the last two numbers of the line. Blank
lines and lines starting with # are comments.

usage: manifest.py [MANIFEST]
  prints one line per file: path, width, height, separated by tabs, with
  0 0 where the size is free. This table is the manifest for programs that
  are not Python (CMake, shell, C++): a path holds no tab."""

import os
import re
import sys

MANIFEST = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(
    __file__)))), "assets", "manifest.txt")
# The name of the table inside a generated assets folder.
TABLE = ".manifest"

_SIZED = re.compile(r"^(.*\S)\s+(\d+)\s+(\d+)$")


def read(path=MANIFEST):
    """[(relative path, (width, height) or None)], in the manifest's order."""
    entries = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            m = _SIZED.match(line)
            rel, size = (m.group(1), (int(m.group(2)), int(m.group(3)))) if m else (line, None)
            # The table below separates its fields with tabs.
            if "\t" in rel:
                raise ValueError(f"{path}:{number}: a tab in the path {rel!r}")
            entries.append((rel, size))
    return entries


def table(entries):
    """The tab-separated form, one line per file, ending in a newline."""
    return "".join(f"{rel}\t{size[0] if size else 0}\t{size[1] if size else 0}\n"
                   for rel, size in entries)


def main():
    sys.stdout.write(table(read(sys.argv[1] if len(sys.argv) > 1 else MANIFEST)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
