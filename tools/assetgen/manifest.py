#!/usr/bin/env python3
"""The one reader of assets/manifest.txt, the list of every file the asset
build writes. Everything else that needs the list (the build, the web build's
staging, the generator's check, the tests) goes through here.

The format: one line per file, its path relative to the assets folder. Where
the game fixes a picture's size in pixels, the line ends with its width and
height (`bt2.png 320 70`). A path may contain blanks (`fonts/Gill Sans.ttf`),
so the size, when there is one, is the last two numbers of the line. Blank
lines and lines starting with # are comments.

The sharp set: every picture is drawn a second time at two pixels a unit,
as `NAME@2x.EXT` beside `NAME.EXT`, for screens where a unit covers more
than 1.5 device pixels. with_sharp() adds their lines to the list, at twice
the size.

usage: manifest.py [MANIFEST]
  prints one line per file, the sharp set included: path, width, height, separated by tabs, with
  0 0 where the size is free. This table is the manifest for programs that
  are not Python (CMake, shell, C++): a path holds no tab.
usage: manifest.py --write FOLDER [MANIFEST]
  writes the folder's table, FOLDER/.manifest: the same lines, each followed
  by the file's length in bytes and its SHA-256 in hex, from the bytes in
  the folder (the game reads only files that match them). A file missing
  from the folder gets 0 and "-", which no file matches."""

import hashlib
import os
import re
import struct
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


def pictures(entries):
    """The pictures (PNG and JPEG) among the entries, in their order."""
    return [rel for rel, _ in entries if rel.endswith((".png", ".jpg"))]


# Every picture has a sharp copy, drawn from the same sources at twice the
# pixels: the themes' and charsets' copies keep their frame tables' layout at
# twice the pixels, so the one table serves both.
SHARP = tuple(pictures(read()))


def sharp_name(rel, scale=2):
    """`b1.png` -> `b1@2x.png`."""
    stem, ext = os.path.splitext(rel)
    return f"{stem}@{scale}x{ext}"


def with_sharp(entries):
    """The entries followed by the sharp copies of their pictures, at twice
    their size."""
    sharp = set(pictures(entries))
    extra = [(sharp_name(rel), (size[0] * 2, size[1] * 2) if size else None)
             for rel, size in entries if rel in sharp]
    return entries + extra


def _digest(path):
    """(length in bytes, SHA-256 hex) of a file, (0, "-") if it is missing."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except FileNotFoundError:
        return 0, "-"
    return len(data), hashlib.sha256(data).hexdigest()


def _picture_size(path):
    """(width, height) from a PNG's or a JPEG's header, or None."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except FileNotFoundError:
        return None
    if data[:8] == b"\x89PNG\r\n\x1a\n" and len(data) >= 24:
        return struct.unpack(">II", data[16:24])
    at = 2 if data[:2] == b"\xff\xd8" else len(data)
    while at + 9 <= len(data) and data[at] == 0xFF:
        marker, length = data[at + 1], struct.unpack(">H", data[at + 2:at + 4])[0]
        # Start of frame, baseline or progressive: height then width.
        if marker in (0xC0, 0xC1, 0xC2):
            height, width = struct.unpack(">HH", data[at + 5:at + 9])
            return width, height
        at += 2 + length
    return None


def table(entries, folder=None):
    """The tab-separated form, one line per file, ending in a newline: path,
    width, height; with a folder, also each file's length and SHA-256 there,
    and a picture's size where the manifest leaves it free, so that the game
    can lay out a damaged picture's placeholder at the size it would have had."""
    lines = []
    for rel, size in entries:
        if folder is not None and size is None and rel.endswith((".png", ".jpg")):
            size = _picture_size(os.path.join(folder, rel))
        line = f"{rel}\t{size[0] if size else 0}\t{size[1] if size else 0}"
        if folder is not None:
            length, digest = _digest(os.path.join(folder, rel))
            line += f"\t{length}\t{digest}"
        lines.append(line + "\n")
    return "".join(lines)


def write_table(folder, listing=MANIFEST):
    """Writes the folder's table from the bytes now in it."""
    with open(os.path.join(folder, TABLE), "w", encoding="utf-8") as f:
        f.write(table(with_sharp(read(listing)), folder))


def main():
    args = sys.argv[1:]
    if args[:1] == ["--write"]:
        if len(args) < 2:
            print(__doc__, file=sys.stderr)
            return 2
        write_table(args[1], *args[2:3])
        return 0
    sys.stdout.write(table(with_sharp(read(args[0] if args else MANIFEST))))
    return 0


if __name__ == "__main__":
    sys.exit(main())
