"""Bottle screens: the spinning bottle seen from above, the bar's buttons and plates
and the two boards (dares and truths). The bottle's neck points down in the
unturned image: after an aimed spin it is the neck that points at the press."""

import math
import os

import cairo

from common import (PI, TAU, darken, ellipse, fit_size, font, label, layer, lighten, lin, new,
                    paint_surface, rad, rgb, rrect, save_png, shadow_of, sparkle, src, star,
                    text_path, with_shadow)
from icons import ICONS, Painter
from menu import party_backdrop

SRC = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                   "assets")


def _bottle_top(ctx, cx, top, body_w, body_l, shoulder_l, neck_w, neck_l):
    """Outline of a bottle lying flat seen from above, base at the top."""
    y1 = top + body_l
    y2 = y1 + shoulder_l
    y3 = y2 + neck_l
    bw, nw = body_w / 2, neck_w / 2
    ctx.move_to(cx - bw + 14, top)
    ctx.line_to(cx + bw - 14, top)
    ctx.curve_to(cx + bw - 3, top, cx + bw, top + 4, cx + bw, top + 16)
    ctx.line_to(cx + bw, y1)
    ctx.curve_to(cx + bw, y1 + shoulder_l * 0.6, cx + nw, y2 - shoulder_l * 0.45, cx + nw, y2)
    ctx.line_to(cx + nw, y3)
    ctx.line_to(cx - nw, y3)
    ctx.line_to(cx - nw, y2)
    ctx.curve_to(cx - nw, y2 - shoulder_l * 0.45, cx - bw, y1 + shoulder_l * 0.6, cx - bw, y1)
    ctx.line_to(cx - bw, top + 16)
    ctx.curve_to(cx - bw, top + 4, cx - bw + 3, top, cx - bw + 14, top)
    ctx.close_path()


def b1(out):
    W, H = 160, 440
    cx, top = W / 2, 14
    body_w, body_l, shoulder_l, neck_w, neck_l = 118, 232, 74, 40, 96
    glass = "#22a862"

    def outline(c):
        _bottle_top(c, cx, top, body_w, body_l, shoulder_l, neck_w, neck_l)

    def draw(c):
        outline(c)
        # across the bottle: dark rims, bright core, as round glass lit from the upper left
        c.set_source(lin(cx - body_w / 2, 0, cx + body_w / 2, 0, [
            (0, rgb("#063a1e", 0.98)), (0.18, rgb(darken(glass, 0.2)[:3], 0.9)),
            (0.45, rgb(lighten(glass, 0.25)[:3], 0.78)), (0.7, rgb(glass, 0.85)),
            (1, rgb("#042a15", 0.98))]))
        c.fill()
        # the base end is thicker glass
        c.save()
        outline(c)
        c.clip()
        c.rectangle(0, top, W, 26)
        c.set_source(lin(0, top, 0, top + 26, [(0, rgb("#0a4a26", 0.85)), (1, rgb("#0a4a26", 0))]))
        c.fill()
        # label wrapped around the body
        ly0, ly1 = top + 48, top + 204
        c.rectangle(0, ly0, W, ly1 - ly0)
        c.set_source(lin(cx - body_w / 2, 0, cx + body_w / 2, 0, [
            (0, "#7a1240"), (0.3, "#ff5aa0"), (0.5, "#ff86bb"), (0.75, "#e23a80"), (1, "#5a0a2e")]))
        c.fill()
        for yy in (ly0 + 4, ly1 - 10):
            c.rectangle(0, yy, W, 6)
            c.set_source(lin(cx - body_w / 2, 0, cx + body_w / 2, 0, [
                (0, "#8a5208"), (0.4, "#fff0a0"), (1, "#8a5208")]))
            c.fill()
        c.save()
        c.translate(cx, (ly0 + ly1) / 2)
        c.rotate(-PI / 2)
        text_path(c, "KORVELLA", 0, 0, "display", fit_size(c, "KORVELLA", "display", 30,
                                                            ly1 - ly0 - 30))
        c.restore()
        src(c, "#5a0a2e")
        c.set_line_width(3)
        c.stroke_preserve()
        c.set_source(lin(0, ly0, 0, ly1, [(0, "#fff7c2"), (1, "#ffc93c")]))
        c.fill()
        # foil on the neck, up to the lip
        nt = top + body_l + shoulder_l + 18
        c.rectangle(0, nt, W, neck_l - 30)
        c.set_source(lin(cx - neck_w / 2, 0, cx + neck_w / 2, 0, [
            (0, "#7a4a08"), (0.35, "#fff0a0"), (0.6, "#e5a822"), (1, "#6a3a04")]))
        c.fill()
        for k in range(4):
            c.rectangle(0, nt + 8 + k * 14, W, 2)
            src(c, "#6a3a04", 0.45)
            c.fill()
        # long specular highlights
        rrect(c, cx - body_w * 0.31, top + 10, body_w * 0.11, body_l + 40, 7)
        c.set_source(lin(0, top, 0, top + body_l + 40, [(0, rgb("#ffffff", 0.2)),
                                                        (0.2, rgb("#ffffff", 0.8)),
                                                        (1, rgb("#ffffff", 0.15))]))
        c.fill()
        rrect(c, cx + body_w * 0.22, top + 20, body_w * 0.05, body_l - 20, 3)
        src(c, "#ffffff", 0.3)
        c.fill()
        rrect(c, cx - neck_w * 0.28, top + body_l + shoulder_l - 10, neck_w * 0.14, neck_l - 6, 3)
        src(c, "#ffffff", 0.55)
        c.fill()
        c.restore()
        # the lip of the mouth at the neck's end
        ly = top + body_l + shoulder_l + neck_l
        rrect(c, cx - neck_w / 2 - 3, ly - 12, neck_w + 6, 12, 4)
        c.set_source(lin(cx - neck_w / 2, 0, cx + neck_w / 2, 0, [
            (0, "#0a4a26"), (0.4, "#7ee0a8"), (1, "#063a1e")]))
        c.fill()
        outline(c)
        src(c, "#032010", 0.9)
        c.set_line_width(2.2)
        c.stroke()
        sparkle(c, cx - body_w * 0.25, top + 40, 9, "#ffffff", 0.95)

    b = layer(W, H, draw)
    s, ctx = new(W, H)
    # a soft shadow right under the bottle, centred so it still fits when turned
    paint_surface(ctx, shadow_of(b, 7, "#000000", 0.55, 0, 0))
    paint_surface(ctx, b)
    save_png(s, os.path.join(out, "b1.png"))
    return ["b1.png"]


# --- bar buttons and plates --------------------------------------------------
#
# A bar place that acts is drawn as a raised, glossy button; one that does
# nothing on the screen showing it is a flat, see-through plate with small
# writing (a hint, the game's name), so it never invites a press. The spin
# screens and the board pages show "bt" n ".png"; the tilt face acts on other
# places of the same bar and shows its own pictures there ("fbt" n ".png").

ICON_STYLE = dict(fill_top="#ffffff", fill_bottom="#ffe9f6", outline="#3a0f4a", detail="#3a0f4a",
                  accent="#ffc93c", outline_w=2.6)

BUTTONS = {
    # file: (width, caption, icon number or None, top colour, bottom colour)
    "bt1.png": (160, "BACK", 16, "#8a52d0", "#3a1668"),
    "bt3.png": (160, "DARES", 46, "#ff6fb5", "#a8164a"),
    # the way home, in a colour no other button has
    "bt7.png": (160, "MENU", 1, "#4fb8ff", "#1346a8"),
    "bt9.png": (160, "SPIN", 27, "#ff6fb5", "#a8164a"),
    "fbt4.png": (213, "-1", None, "#2fd6c4", "#0c6a78"),
    "fbt6.png": (213, "+1", None, "#2fd6c4", "#0c6a78"),
}

PLATES = {
    # file: (width, first line, second line or None, icon number or None)
    "bt2.png": (320, "TRUTH OR DARE", None, None),
    "bt4.png": (213, "TRUTH OR DARE", None, 3),
    # the spin comes from the background; these say how
    "bt5.png": (215, "TAP", "for a random spin", None),
    "bt6.png": (213, "HOLD 1 SECOND", "to aim at your finger", None),
    "fbt3.png": (160, "FACE 1", None, 55),
    "fbt5.png": (215, "TILT THE PHONE", "the eyes follow", None),
}

BAR_H = 70


def _icon(ctx, n, x, y, size, style=ICON_STYLE):
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(size / 32, size / 32)
    p = Painter(ctx, style)
    ICONS[n - 1](p)
    p.run()
    ctx.restore()


def bar_button(w, cap, icon, top, bottom):
    h = BAR_H
    s, ctx = new(w, h)

    def body(c):
        rrect(c, 3, 3, w - 6, h - 8, 18)
        src(c, "#1a0428")
        c.fill()
        rrect(c, 5, 5, w - 10, h - 12, 16)
        c.set_source(lin(0, 5, 0, h - 7, [(0, lighten(top, 0.15)), (0.55, top), (1, bottom)]))
        c.fill()
        rrect(c, 9, 7, w - 18, (h - 12) * 0.45, 12)
        c.set_source(lin(0, 7, 0, 7 + (h - 12) * 0.45, [(0, rgb("#ffffff", 0.6)),
                                                       (1, rgb("#ffffff", 0.08))]))
        c.fill()
        rrect(c, 5, 5, w - 10, h - 12, 16)
        src(c, "#ffd86b", 0.85)
        c.set_line_width(2)
        c.stroke()

    b = layer(w, h, body)
    paint_surface(ctx, shadow_of(b, 3, "#000000", 0.6, 0, 3))
    paint_surface(ctx, b)
    # a big sign alone says it best
    size = 40 if icon is None else 28
    icon_w = 38 if icon else 0
    size = fit_size(ctx, cap, "display", size, w - 30 - icon_w)
    font(ctx, "display", size)
    tw = ctx.text_extents(cap).x_advance
    x0 = (w - tw - icon_w) / 2
    if icon:
        _icon(ctx, icon, x0 - 2, h / 2 - 19, 36)
    label(ctx, cap, x0 + icon_w, h / 2 - 1, "display", size, fill="#ffffff", stroke="#2a0838",
          stroke_w=4, anchor="l", shadow=(0, 2, "#000000", 0.45))
    return s


PLATE_ICON = dict(fill_top="#ffe9a8", fill_bottom="#ffd27a", outline="#2a0838", detail="#2a0838",
                  accent="#ff86bb", outline_w=2.2)


def _plate_ground(ctx, w, h):
    """Flat, see-through and set in: no rim of light, no gloss, no shadow."""
    rrect(ctx, 7, 9, w - 14, h - 18, 10)
    src(ctx, "#0e0322", 0.7)
    ctx.fill()
    rrect(ctx, 7.75, 9.75, w - 15.5, h - 19.5, 9.5)
    src(ctx, "#ffffff", 0.2)
    ctx.set_line_width(1.5)
    ctx.stroke()


def bar_plate(w, first, second, icon):
    h = BAR_H
    s, ctx = new(w, h)
    _plate_ground(ctx, w, h)
    room = w - 34
    if second is None:
        icon_w = 30 if icon else 0
        size = fit_size(ctx, first, "bold", 19, room - icon_w)
        font(ctx, "bold", size)
        tw = ctx.text_extents(first).x_advance
        x0 = (w - tw - icon_w) / 2
        if icon:
            _icon(ctx, icon, x0 - 2, h / 2 - 13, 24, PLATE_ICON)
        label(ctx, first, x0 + icon_w, h / 2, "bold", size, fill="#ffe9a8", anchor="l")
    else:
        label(ctx, first, w / 2, h / 2 - 10, "bold", 18, fill="#ffe9a8", max_w=room)
        label(ctx, second, w / 2, h / 2 + 11, "sans", 14, fill=rgb("#ffffff", 0.88), max_w=room)
    return s


def name_plate(w):
    """The game's name over the middle of the top row: lettering on a dark
    band that fades out at its ends, nothing of a button about it."""
    h = BAR_H
    s, ctx = new(w, h)
    ctx.rectangle(0, 8, w, h - 16)
    ctx.set_source(lin(0, 0, w, 0, [(0, rgb("#0e0322", 0)), (0.18, rgb("#0e0322", 0.6)),
                                    (0.82, rgb("#0e0322", 0.6)), (1, rgb("#0e0322", 0))]))
    ctx.fill()
    for yy in (9, h - 10):
        ctx.rectangle(0, yy, w, 1.5)
        ctx.set_source(lin(0, 0, w, 0, [(0, rgb("#ffd86b", 0)), (0.25, rgb("#ffd86b", 0.7)),
                                        (0.75, rgb("#ffd86b", 0.7)), (1, rgb("#ffd86b", 0))]))
        ctx.fill()
    label(ctx, "KORVELLA", w / 2, h / 2, "display", 34,
          fill=lin(0, h / 2 - 16, 0, h / 2 + 16, [(0, "#fff7c2"), (1, "#ffc93c")]),
          stroke="#3a0838", stroke_w=5, shadow=(0, 2, "#000000", 0.5), max_w=w - 90)
    for sx in (34, w - 34):
        star(ctx, sx, h / 2, 9, 4)
        src(ctx, "#ffd86b")
        ctx.fill()
    return s


def bars(out):
    files = []
    for name, spec in BUTTONS.items():
        save_png(bar_button(*spec), os.path.join(out, name))
        files.append(name)
    for name, spec in PLATES.items():
        save_png(bar_plate(*spec), os.path.join(out, name))
        files.append(name)
    save_png(name_plate(320), os.path.join(out, "bt8.png"))
    files.append("bt8.png")
    return sorted(files)


# --- boards -----------------------------------------------------------------


def read_lines(name):
    with open(os.path.join(SRC, "text", name), encoding="utf-8") as f:
        return [ln.strip() for ln in f if ln.strip() and not ln.startswith("#")]


def wrap(ctx, text, key, size, width):
    font(ctx, key, size)
    words, lines, cur = text.split(), [], ""
    for wd in words:
        t = (cur + " " + wd).strip()
        if ctx.text_extents(t).x_advance > width and cur:
            lines.append(cur)
            cur = wd
        else:
            cur = t
    if cur:
        lines.append(cur)
    return lines


def board(out, name, title, subtitle, items, c_top, c_bottom, accent, seed):
    W, H = 640, 890
    s = party_backdrop(W, H, seed, calm=0.2)
    ctx = cairo.Context(s)
    ctx.rectangle(0, 0, W, H)
    src(ctx, "#12052a", 0.35)
    ctx.fill()

    def panel(c):
        rrect(c, 22, 24, W - 44, H - 48, 34)
        c.set_source(lin(0, 24, 0, H - 24, [(0, c_top), (1, c_bottom)]))
        c.fill()
        rrect(c, 22, 24, W - 44, H - 48, 34)
        src(c, "#ffd86b")
        c.set_line_width(5)
        c.stroke()
        rrect(c, 34, 36, W - 68, H - 72, 26)
        src(c, "#ffffff", 0.35)
        c.set_line_width(1.5)
        c.stroke()

    p = layer(W, H, panel)
    paint_surface(ctx, shadow_of(p, 10, "#000000", 0.6, 0, 8))
    paint_surface(ctx, p)
    # title ribbon
    label(ctx, title, W / 2, 92, "display", 74, fill=lin(0, 60, 0, 125, [(0, "#fff7c2"),
                                                                       (1, "#ffc93c")]),
          stroke="#3a0838", stroke_w=9, shadow=(0, 5, "#000000", 0.5))
    label(ctx, subtitle, W / 2, 150, "bold", 24, fill="#ffffff", shadow=(0, 2, "#000000", 0.5))
    for sx in (92, W - 92):
        star(ctx, sx, 92, 22, 9.5)
        src(ctx, "#ffd86b")
        ctx.fill()
    top, bottom = 182, H - 46
    n = len(items)
    gap = 10
    row_h = (bottom - top - gap * (n - 1)) / n
    for i, text in enumerate(items):
        y = top + i * (row_h + gap)
        card = layer(W, H, lambda c, y=y: (rrect(c, 50, y, W - 100, row_h, 20),
                                           src(c, "#fffaf2"), c.fill()))
        paint_surface(ctx, shadow_of(card, 4, "#000000", 0.45, 0, 3))
        paint_surface(ctx, card)
        cy = y + row_h / 2
        ctx.arc(96, cy, 27, 0, TAU)
        ctx.set_source(rad(96, cy, 0, 27, [(0, lighten(accent, 0.35)), (1, accent)], 90, cy - 8))
        ctx.fill()
        label(ctx, str(i + 1), 96, cy, "display", 32, fill="#ffffff", stroke="#3a0838",
              stroke_w=4)
        lines = wrap(ctx, text, "bold", 27, W - 100 - 100 - 24)
        lh = 33
        y0 = cy - (len(lines) - 1) * lh / 2
        for j, ln in enumerate(lines):
            label(ctx, ln, 140, y0 + j * lh, "bold", 27, fill="#2a1838", anchor="l")
    save_png(s, os.path.join(out, name))
    return [name]


def wsex(out):
    return board(out, "wsex.png", "DARE!", "Spin, then do what it says", read_lines("dares.txt"),
                 "#c2338a", "#5a1a8a", "#ff5aa0", 21)


def cheat1(out):
    return board(out, "cheat1.png", "TRUTH?", "Spin, then answer honestly", read_lines("truths.txt"),
                 "#1f9fc0", "#283a9a", "#20c5b5", 22)


TASKS = [("b1", b1), ("bars", bars), ("wsex", wsex), ("cheat1", cheat1)]
