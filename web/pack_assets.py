#!/usr/bin/env python3
"""Packs the staged assets of the web build into the packages the page
fetches: the first one, with the files the menu needs (web/start_files.txt),
in two forms, one for each picture set, and the rest, which arrives while the
menu plays.

usage: pack_assets.py STAGED START_LIST OUT_DIR
  writes OUT_DIR/start-1x.data (the listed files), start-2x.data (their sharp
  copies NAME@2x.EXT, and the listed files that have none or that the list
  marks as read at the sharp set too) and rest.data (every other staged file).
  The folder's own tables (names starting with a dot, such as .manifest) go
  with the first package, so that they are there before any file is read.

A package: the four bytes "KVP1", the package's whole length and the length
of the index, each a 32-bit little-endian number, the index as UTF-8 JSON
({"files": [[path, size], ...]}), then the files' bytes one after the other
in the index's order. A file with the same bytes as one before it in the
package (a font under two names) is listed as [path, size, earlier path] and
its bytes are not repeated. The page reads the whole length from the first bytes,
so it can show the progress of a download that a server compresses on the
way."""

import json
import os
import struct
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools",
                                "assetgen"))
from manifest import sharp_name  # noqa: E402

MAGIC = b"KVP1"


def staged_files(root):
    found = []
    for folder, _, names in os.walk(root):
        for name in names:
            found.append(os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/"))
    return sorted(found)


PLAIN = " plain"


def read_list(path):
    """[(path, whether its plain file is read at the sharp set too)]."""
    listed = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            plain = line.endswith(PLAIN)
            listed.append((line[:-len(PLAIN)].strip() if plain else line, plain))
    return listed


def write_package(root, files, out):
    entries, blobs, first_of = [], [], {}
    for f in files:
        with open(os.path.join(root, f), "rb") as data:
            blob = data.read()
        if blob in first_of:
            entries.append([f, len(blob), first_of[blob]])
            continue
        first_of[blob] = f
        entries.append([f, len(blob)])
        blobs.append(blob)
    index = json.dumps({"files": entries}, ensure_ascii=False).encode("utf-8")
    head = len(MAGIC) + 8
    total = head + len(index) + sum(len(b) for b in blobs)
    with open(out, "wb") as package:
        package.write(MAGIC + struct.pack("<II", total, len(index)) + index)
        for blob in blobs:
            package.write(blob)
    return os.path.getsize(out)


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    root, start_list, out_dir = sys.argv[1:]
    staged = staged_files(root)
    have = set(staged)
    tables = [f for f in staged if os.path.basename(f).startswith(".")]
    listed = read_list(start_list)
    # A listed file the staging left out is named there already; the menu
    # then draws its placeholder.
    start_1x = tables + [f for f, _ in listed if f in have]
    # At the sharp set a picture with a sharp copy is read from that alone,
    # unless the list says the menu reads its plain file there too.
    start_2x = tables + [f for f, plain in listed
                         if f in have and (plain or sharp_name(f) not in have)]
    start_2x += [sharp_name(f) for f, _ in listed if sharp_name(f) in have]
    first = set(start_2x)
    rest = [f for f in staged if f not in first]
    os.makedirs(out_dir, exist_ok=True)
    for name, files in (("start-1x", start_1x), ("start-2x", start_2x), ("rest", rest)):
        size = write_package(root, files, os.path.join(out_dir, f"{name}.data"))
        print(f"pack_assets: {name}.data, {len(files)} files, {size} bytes")


if __name__ == "__main__":
    main()
