"""Copies the widget fonts and the system font from Debian's font packages
into the build's assets, as the table assets/fonts/fonts.txt says."""

import os
import shutil


def read_table(src_dir):
    rows = []
    with open(os.path.join(src_dir, "fonts", "fonts.txt"), encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            cols = line.split("\t")
            if len(cols) != 4:
                raise ValueError(f"fonts.txt line {n}: want 4 tab-separated columns")
            rows.append(cols)
    return rows


def copy_fonts(out, src_dir):
    d = os.path.join(out, "fonts")
    os.makedirs(d, exist_ok=True)
    files = []
    for name, fname, package, path in read_table(src_dir):
        if not os.path.exists(path):
            raise FileNotFoundError(f"font for {name!r} missing: {path} (install {package})")
        with open(path, "rb") as f:
            tag = f.read(4)
        # stb_truetype reads TrueType outlines; CFF-flavoured fonts would not draw
        if tag not in (b"\x00\x01\x00\x00", b"true"):
            raise ValueError(f"font for {name!r} is not TrueType: {path}")
        shutil.copyfile(path, os.path.join(d, fname))
        files.append("fonts/" + fname)
    shutil.copyfile(os.path.join(src_dir, "fonts", "fonts.txt"), os.path.join(d, "fonts.txt"))
    files.append("fonts/fonts.txt")
    return files
