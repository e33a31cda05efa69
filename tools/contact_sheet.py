#!/usr/bin/env python3
"""Contact sheet of the generated pictures: every PNG and JPEG of an asset
folder with its name and pixel size, a few pages at a time, plus pages that
compose the assets the way the game's screens show them.

usage: contact_sheet.py ASSET_DIR OUT.png   (writes OUT.png, OUT-2.png, ...)"""

import glob
import os
import subprocess
import sys

# no __pycache__ in the source tree
sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "assetgen"))

import cairo  # noqa: E402
import numpy as np  # noqa: E402

import compose  # noqa: E402
from common import new, src, texture_surface  # noqa: E402
from preview import checker  # noqa: E402

CELL_W, CELL_H, BOX = 236, 262, 216
COLS, ROWS = 7, 4


def load(path):
    if path.endswith(".png"):
        return cairo.ImageSurface.create_from_png(path)
    ppm = subprocess.run(["djpeg", "-pnm", path], capture_output=True, check=True).stdout
    parts = ppm.split(b"\n", 3)
    w, h = (int(v) for v in parts[1].split())
    data = np.frombuffer(parts[3], np.uint8)[: w * h * 3].reshape(h, w, 3) / 255.0
    return texture_surface(data.astype(np.float32))


def pictures(asset_dir):
    files = sorted(glob.glob(os.path.join(asset_dir, "*.png")) +
                   glob.glob(os.path.join(asset_dir, "*.jpg")) +
                   glob.glob(os.path.join(asset_dir, "themes", "*", "*.png")))
    return [f for f in files if not os.path.basename(f).startswith("_")]


def page(asset_dir, files, title):
    W, H = COLS * CELL_W + 20, ROWS * CELL_H + 60
    s, ctx = new(W, H)
    src(ctx, "#26203a")
    ctx.paint()
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(18)
    src(ctx, "#ffffff")
    ctx.move_to(12, 30)
    ctx.show_text(title)
    for i, f in enumerate(files):
        img = load(f)
        col, row = i % COLS, i // COLS
        x0, y0 = 10 + col * CELL_W, 48 + row * CELL_H
        checker(ctx, x0 + 4, y0, BOX, BOX)
        iw, ih = img.get_width(), img.get_height()
        k = min(BOX / iw, BOX / ih, 1.0 if max(iw, ih) < 64 else 99)
        k = min(k, BOX / iw, BOX / ih)
        ctx.save()
        ctx.translate(x0 + 4 + (BOX - iw * k) / 2, y0 + (BOX - ih * k) / 2)
        ctx.scale(k, k)
        ctx.set_source_surface(img, 0, 0)
        ctx.get_source().set_filter(cairo.FILTER_GOOD)
        ctx.paint()
        ctx.restore()
        name = os.path.relpath(f, asset_dir).replace("themes/", "")
        ctx.set_font_size(13)
        src(ctx, "#ffffff")
        ctx.move_to(x0 + 6, y0 + BOX + 17)
        ctx.show_text(name)
        ctx.set_font_size(11)
        src(ctx, "#b8b0d0")
        ctx.move_to(x0 + 6, y0 + BOX + 33)
        ctx.show_text(f"{iw} x {ih}")
    return s


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    asset_dir, out = sys.argv[1], sys.argv[2]
    base, ext = os.path.splitext(out)
    files = pictures(asset_dir)
    per = COLS * ROWS
    pages = [files[i:i + per] for i in range(0, len(files), per)]
    written = []
    for n, chunk in enumerate(pages):
        path = out if n == 0 else f"{base}-{n + 1}{ext}"
        page(asset_dir, chunk, f"KORVELLA assets {n + 1}/{len(pages)}").write_to_png(path)
        written.append(path)
    for name, surf in compose.screens(asset_dir):
        path = f"{base}-{name}{ext}"
        surf.write_to_png(path)
        written.append(path)
    print("\n".join(written))
    return 0


if __name__ == "__main__":
    sys.exit(main())
