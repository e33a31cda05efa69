#!/usr/bin/env python3
"""Packs the staged assets of the web build into the packages the page
fetches, two for each picture set: the first, with the files the menu needs
(web/start_files.txt), and the rest, which arrives while the menu plays. A
screen fetches the two of its set, and never a picture twice.

usage: pack_assets.py STAGED START_LIST OUT_DIR
  writes OUT_DIR/start-1x.data and rest-1x.data, the plain set: every file
  but the sharp copies; and start-2x.data and rest-2x.data, the sharp set: a
  picture's sharp copy NAME@2x.EXT alone where it has one (the engine draws
  it where the plain file was wanted, at half its pixel size), its plain
  file too where the start list marks it as read at the sharp set, and every
  other file.
  The folder's table (.manifest) goes with each first package, cut to the
  files of its set, so that the engine asks for no file its set leaves out;
  the folder's other tables (names starting with a dot) go whole.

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


def write_package(root, files, out, tables=None):
    """`files` as read from `root`; `tables` maps a path in the package to
    the file that stands for it."""
    entries, blobs, first_of = [], [], {}
    tables = tables or {}
    for f in files:
        with open(tables.get(f, os.path.join(root, f)), "rb") as data:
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


TABLE = ".manifest"


def write_table(root, files, out):
    """The folder's table, with the lines of `files` alone."""
    keep = set(files)
    with open(os.path.join(root, TABLE), encoding="utf-8") as f:
        lines = [line for line in f if line.split("\t", 1)[0] in keep]
    with open(out, "w", encoding="utf-8") as f:
        f.writelines(lines)


def picture_sets(staged, listed):
    """{set: (first package's files, the rest's files)}, tables left out."""
    have = set(staged)
    files = [f for f in staged if not os.path.basename(f).startswith(".")]
    read_plain = {f for f, plain in listed if plain}
    plain_set = [f for f in files if not is_sharp(f, have)]
    sharp_set = [f for f in files
                 if is_sharp(f, have) or sharp_name(f) not in have or f in read_plain]
    sets = {}
    for name, members in (("1x", plain_set), ("2x", sharp_set)):
        chosen = set(members)
        first = [f for f, _ in listed if f in chosen]
        if name == "2x":
            first += [sharp_name(f) for f, _ in listed if sharp_name(f) in chosen]
        first_set = set(first)
        sets[name] = (first, [f for f in members if f not in first_set])
    return sets


def is_sharp(f, have):
    """Whether `f` is the sharp copy of a picture the folder holds."""
    stem, ext = os.path.splitext(f)
    return stem.endswith("@2x") and stem[:-3] + ext in have


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    root, start_list, out_dir = sys.argv[1:]
    staged = staged_files(root)
    # A listed file the staging left out is named there already; the menu
    # then draws its placeholder.
    have = set(staged)
    listed = [(f, plain) for f, plain in read_list(start_list) if f in have]
    other_tables = [f for f in staged if os.path.basename(f).startswith(".") and f != TABLE]
    os.makedirs(out_dir, exist_ok=True)
    # The packages of an earlier layout would be served beside these.
    for old in os.listdir(out_dir):
        if old.endswith(".data"):
            os.remove(os.path.join(out_dir, old))
    for name, (first, rest) in picture_sets(staged, listed).items():
        tables, cut = list(other_tables), {}
        if TABLE in staged:
            cut[TABLE] = os.path.join(out_dir, f"table-{name}")
            write_table(root, first + rest, cut[TABLE])
            tables.insert(0, TABLE)
        for package, files in ((f"start-{name}", tables + first), (f"rest-{name}", rest)):
            size = write_package(root, files, os.path.join(out_dir, f"{package}.data"), cut)
            print(f"pack_assets: {package}.data, {len(files)} files, {size} bytes")


if __name__ == "__main__":
    main()
