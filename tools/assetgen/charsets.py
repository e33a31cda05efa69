"""The two bitmap charsets of the menu: FONT1 in gold glass letters and FONT2
in orange LED dots. Each is a glyph image plus a glyph data file (format in
README.md). Glyphs are drawn in a common letter cell, then each is cut to a
frame whose middle sits where the game's vertical offset for that character
will put it, so punctuation lands on the baseline after the game shifts it."""

import math
import os

import cairo
import numpy as np

import common
from common import (TAU, blur, from_array, lin, new, rad, rgb, save_png, src, text_path,
                    to_array)
from tables import charset_order

ORDER = charset_order()

# vertical offsets the menu sets when it registers the charsets
OFFSETS = {
    "FONT1": {":": 4, ",": 14, ".": 15, "'": -4, "_": 14},
    "FONT2": {":": 10, ",": 37, ".": 35, "'": -4, "-": 20},
}

# extra room above and below the letter cell while drawing, for frames that
# reach outside it once cut around their offset
MARGIN = 24


def _cut(arr, cell_h, offset, threshold):
    """Rows and columns of one glyph's frame inside its drawing canvas.

    arr is the premultiplied canvas (cell drawn at row MARGIN). The frame is
    centred on the cell's middle moved down by offset, and tall enough to hold
    all ink; a glyph without offset keeps the full cell height."""
    alpha = arr[:, :, 3]
    rows = np.where(alpha.max(axis=1) > threshold)[0]
    cols = np.where(alpha.max(axis=0) > threshold)[0]
    if len(rows) == 0:
        return MARGIN, MARGIN + cell_h, 0, 4
    centre = MARGIN + cell_h / 2 + offset
    if offset == 0:
        half = max(cell_h / 2, centre - rows[0], rows[-1] + 1 - centre)
    else:
        half = max(centre - rows[0], rows[-1] + 1 - centre) + 1
    top = int(math.floor(centre - half))
    bottom = int(math.ceil(centre + half))
    return top, bottom, int(cols[0]), int(cols[-1]) + 1


def _pack(glyphs, sheet_w, gutter=2):
    """Shelf packing; returns positions and a power-of-two sheet height."""
    x, y, shelf = gutter, gutter, 0
    pos = []
    for g in glyphs:
        h, w = g.shape[:2]
        if x + w + gutter > sheet_w:
            x, y = gutter, y + shelf + gutter
            shelf = 0
        pos.append((x, y))
        x += w + gutter
        shelf = max(shelf, h)
    need = y + shelf + gutter
    sheet_h = 1
    while sheet_h < need:
        sheet_h *= 2
    return pos, sheet_h


def _write(out, name, glyphs, sheet_w, title):
    pos, sheet_h = _pack(glyphs, sheet_w, 2 * common.SCALE)
    sheet = np.zeros((sheet_h, sheet_w, 4), np.float32)
    for g, (x, y) in zip(glyphs, pos):
        h, w = g.shape[:2]
        sheet[y:y + h, x:x + w] = g
    save_png(from_array(sheet), os.path.join(out, name + ".png"))
    lines = [
        f"# {title}",
        "# Glyph data: one frame per character of the order",
        "# " + ORDER.encode("latin-1").decode("latin-1"),
        "# each frame is: x y width height, in pixels on " + name + ".png",
        f"frames {len(glyphs)}",
    ]
    for g, (x, y) in zip(glyphs, pos):
        h, w = g.shape[:2]
        lines.append(f"{x} {y} {w} {h}")
    # The glyph data is in pixels of the picture's own size; a sharp copy of
    # the image is the same layout at twice the pixels and shares it.
    if common.SCALE == 1:
        with open(os.path.join(out, name), "w", encoding="latin-1") as f:
            f.write("\n".join(lines) + "\n")
    return [name + ".png", name]


# --- FONT1: gold glass ------------------------------------------------------

F1_CELL = 46
F1_CAP = 35.0
F1_BASE = 40.0  # baseline row inside the letter cell
F1_PAD = 4


def _gold_path(ctx, ch, x):
    """Outline of one character in the display face, cap height F1_CAP,
    baseline at F1_BASE + MARGIN; umlauts get a squeezed body and two dots;
    symbols taller than the cell are shrunk into it."""
    base = {"Ä": "A", "Ö": "O", "Ü": "U"}.get(ch, ch)
    size = F1_CAP / 0.70
    top = MARGIN + F1_BASE - F1_CAP
    ctx.new_path()
    text_path(ctx, base, 0, 0, "display", size, anchor="l", baseline=True)
    x0, y0, x1, y1 = ctx.path_extents()
    ctx.new_path()
    sy, sx, dy = 1.0, 1.0, 0.0
    if ch != base:
        sy = 0.76
    elif ch not in OFFSETS["FONT1"]:
        lo, hi = -F1_CAP, 0.0
        if y0 < lo or y1 > hi:
            sy = sx = (hi - lo) / (y1 - y0)
            dy = lo - y0 * sy
    ctx.save()
    ctx.translate(x - x0 * sx, MARGIN + F1_BASE + dy)
    ctx.scale(sx, sy)
    text_path(ctx, base, 0, 0, "display", size, anchor="l", baseline=True)
    ctx.restore()
    if ch != base:
        w = x1 - x0
        r = 3.6
        for fx in (0.32, 0.68):
            ctx.new_sub_path()
            ctx.arc(x + w * fx, top + r - 0.5, r, 0, TAU)


def _gold_glyph(ch):
    cw = 80
    ch_h = F1_CELL + 2 * MARGIN
    s, ctx = new(cw, ch_h)
    x0 = 12
    top = MARGIN + F1_BASE - F1_CAP
    # dark rim
    _gold_path(ctx, ch, x0)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    src(ctx, "#3a1a05")
    ctx.set_line_width(4.2)
    ctx.stroke_preserve()
    # amber glass body
    ctx.set_source(lin(0, top - 2, 0, MARGIN + F1_BASE + 2, [
        (0.0, "#fff7c2"), (0.28, "#ffd54a"), (0.52, "#f2a81d"), (0.56, "#c9780c"),
        (0.85, "#f0a424"), (1.0, "#ffd76a")]))
    ctx.fill_preserve()
    # smoky inner tint towards the lower right
    ctx.set_source(lin(x0, top, x0 + 40, MARGIN + F1_BASE, [
        (0.0, rgb("#ffffff", 0.0)), (0.7, rgb("#5a2a00", 0.0)), (1.0, rgb("#5a2a00", 0.28))]))
    ctx.fill_preserve()
    # glassy highlight on the upper half, clipped to the letter
    ctx.save()
    ctx.clip_preserve()
    ctx.new_path()
    ctx.rectangle(0, top - 4, cw, F1_CAP * 0.42 + 4)
    ctx.set_source(lin(0, top - 4, 0, top + F1_CAP * 0.42, [
        (0, rgb("#ffffff", 0.85)), (1, rgb("#ffffff", 0.15))]))
    ctx.fill()
    ctx.restore()
    # thin bright inner edge
    ctx.set_line_width(1.0)
    src(ctx, "#fff2b0", 0.55)
    ctx.stroke()
    arr = to_array(s)
    # soft dark shadow below, for contrast on any backdrop
    a = blur(arr[:, :, 3], 2.2) * 0.55
    sh = np.zeros_like(arr)
    dy, dx = 2 * common.SCALE, common.SCALE
    sh[dy:, dx:, 3] = a[:-dy, :-dx]
    sh[:, :, 0:3] = sh[:, :, 3:4] * np.array([0.03, 0.02, 0.08], np.float32)
    arr = arr + sh * (1 - arr[:, :, 3:4])
    return arr, F1_CELL


# --- FONT2: orange LED dots -------------------------------------------------

# LEDs are slightly tall ovals on a 5 x 9 matrix; neighbouring characters
# keep one dark column between them once the ticker's spacing of -5 applies.
# The tickers run behind the title and the buttons, some of them four times
# enlarged, so the dots are small for their pitch, warm but not bright, with
# no hot core and little glow: a marquee seen from across the room that the
# foreground reads over. The frames' sizes (and so the tickers' steps) come
# from the pitch and the cell, not from the dots.
F2_PITCH_X = 8.2
F2_PITCH_Y = 9.7
F2_DOT_X = 5.0
F2_DOT_Y = 5.8
F2_ROWS = 9
F2_CELL = 90
F2_SIDE = F2_PITCH_X + 2.5


def load_dots(path):
    blocks, cur = {}, None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            # '#' lines are comments only in the header: in a block they are dots
            if not line or (cur is None and line.startswith("#")):
                continue
            if line.startswith("= "):
                cur = line[2:]
                blocks[cur] = []
            else:
                blocks[cur].append(line.strip())
    out = {}
    for c, rows in blocks.items():
        if len(rows) == 7:
            rows = [rows[0], rows[1], rows[1], rows[2], rows[3], rows[4], rows[5], rows[5], rows[6]]
        if len(rows) != F2_ROWS:
            raise ValueError(f"LED pattern for {c!r} has {len(rows)} rows")
        width = max(len(r) for r in rows)
        rows = [r.ljust(width, ".") for r in rows]
        lit = [i for i in range(width) if any(r[i] == "#" for r in rows)]
        lo, hi = (lit[0], lit[-1]) if lit else (0, 0)
        out[c] = [r[lo:hi + 1] for r in rows]
    missing = [c for c in ORDER if c not in out]
    if missing:
        raise ValueError(f"LED patterns missing for {missing}")
    return out


def _led_glyph(rows):
    ncol = len(rows[0])
    w = int(round((ncol - 1) * F2_PITCH_X + 2 * F2_SIDE))
    h = F2_CELL + 2 * MARGIN
    s, ctx = new(w, h)
    y0 = MARGIN + (F2_CELL - ((F2_ROWS - 1) * F2_PITCH_Y + F2_DOT_Y)) / 2
    x0 = (w - (ncol - 1) * F2_PITCH_X) / 2
    rx, ry = F2_DOT_X / 2, F2_DOT_Y / 2
    for j, row in enumerate(rows):
        for i, c in enumerate(row):
            if c != "#":
                continue
            cx = x0 + i * F2_PITCH_X
            cy = y0 + ry + j * F2_PITCH_Y
            ctx.save()
            ctx.translate(cx, cy)
            ctx.scale(rx, ry)
            ctx.set_source(rad(0, 0, 0, 1, [
                (0.0, "#ffc890"), (0.45, "#e8803c"), (0.85, "#b44a22"),
                (1.0, "#6e2414")], -0.2, -0.25))
            ctx.arc(0, 0, 1, 0, TAU)
            ctx.fill()
            src(ctx, "#ffffff", 0.3)
            ctx.arc(-0.3, -0.36, 0.22, 0, TAU)
            ctx.fill()
            ctx.restore()
    arr = to_array(s)
    glow = blur(arr[:, :, 3], 1.6) * 0.22
    g = np.zeros_like(arr)
    g[:, :, 3] = glow
    # premultiplied BGR: a dim warm rose
    g[:, :, 0:3] = glow[:, :, None] * np.array([0.2, 0.3, 0.85], np.float32)
    arr = arr + g * (1 - arr[:, :, 3:4])
    return arr, F2_CELL


def _region_of(arr, cell, offset, threshold, side):
    """A glyph's frame on its drawing: top, bottom, left, right; side is the
    room kept left and right of the ink, so that the title's negative spacing
    only just touches; with side None the drawing's full width is the
    frame's."""
    top, bottom, c0, c1 = _cut(arr, cell, offset, threshold)
    if side is None:
        c0, c1 = 0, arr.shape[1]
    else:
        c0 = max(0, c0 - side)
        c1 = min(arr.shape[1], c1 + side)
    return top, bottom, c0, c1


def _glyphs(draw, chars, offsets, threshold, side):
    """Each character drawn and cut to its frame. The frames are found on the
    drawing at one pixel a unit; a sharp set cuts its denser drawing at the
    same frames in its pixels, so both images share one layout."""
    glyphs = []
    for ch in chars:
        scale = common.SCALE
        common.SCALE = 1
        try:
            arr, cell = draw(ch)
        finally:
            common.SCALE = scale
        top, bottom, c0, c1 = _region_of(arr, cell, offsets.get(ch, 0), threshold, side)
        if scale != 1:
            arr, _ = draw(ch)
        glyphs.append(_crop(arr, top * scale, bottom * scale, c0 * scale, c1 * scale))
    return glyphs


def _crop(arr, top, bottom, c0, c1):
    pad_top = max(0, -top)
    pad_bot = max(0, bottom - arr.shape[0])
    if pad_top or pad_bot:
        arr = np.pad(arr, ((pad_top, pad_bot), (0, 0), (0, 0)))
        top += pad_top
        bottom += pad_top
    return np.ascontiguousarray(arr[top:bottom, c0:c1])


def font1(out):
    glyphs = _glyphs(_gold_glyph, ORDER, OFFSETS["FONT1"], 0.01, 3)
    return _write(out, "font_SmokyGlass_Medium_Gold", glyphs, 512 * common.SCALE,
                  "FONT1, gold glass letters; blank width 20 is set by the game")


def font2(out, src_dir):
    pats = load_dots(os.path.join(src_dir, "charsets", "led_dots.txt"))
    glyphs = _glyphs(lambda ch: _led_glyph(pats[ch]), ORDER, OFFSETS["FONT2"], 0.03, None)
    return _write(out, "font_LED_Big_Orange", glyphs, 512 * common.SCALE,
                  "FONT2, orange LED letters; blank width 30 is set by the game")
