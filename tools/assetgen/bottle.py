"""Bottle screens: the spinning bottle seen from above, the bar's buttons and plates
and the two boards (dares and truths). The bottle's neck points down in the
unturned image: after an aimed spin it is the neck that points at the press."""

import math
import os

import cairo

import numpy as np

import common
from common import (PI, TAU, darken, ellipse, fit_size, font, from_array, heart, label, layer,
                    lighten, lin, new, paint_surface, rad, rgb, rrect, save_png, shadow_of,
                    smooth_poly, sparkle, src, star, text_path, to_array)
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


# the amber glass of the menu's gold charset, top to bottom
GOLD_GLASS = [(0.0, "#fff7c2"), (0.28, "#ffd54a"), (0.52, "#f2a81d"), (0.56, "#c9780c"),
              (0.85, "#f0a424"), (1.0, "#ffd76a")]


def logo(ctx, size, max_w=None, shadow=False):
    """The game's name, KORVELLA, as the menu's title shows it: gold glass
    letters of the display face with a dark rim and a glassy upper half. One
    look wherever the name appears; centred on the current origin."""
    text = "KORVELLA"
    if max_w:
        size = fit_size(ctx, text, "display", size, max_w)
    ctx.save()
    ctx.new_path()
    ext = text_path(ctx, text, 0, 0, "display", size)
    top, bottom = -ext.height / 2, ext.height / 2
    if shadow:
        ctx.save()
        ctx.translate(0, size * 0.06)
        src(ctx, "#000000", 0.45)
        ctx.fill()
        ctx.restore()
        ctx.new_path()
        text_path(ctx, text, 0, 0, "display", size)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    src(ctx, "#3a1a05")
    ctx.set_line_width(size * 0.085)
    ctx.stroke_preserve()
    ctx.set_source(lin(0, top - 1, 0, bottom + 1, GOLD_GLASS))
    ctx.fill_preserve()
    ctx.save()
    ctx.clip_preserve()
    ctx.new_path()
    ctx.rectangle(-ext.width, top - 2, 2 * ext.width, ext.height * 0.42 + 2)
    ctx.set_source(lin(0, top - 2, 0, top + ext.height * 0.42, [
        (0, rgb("#ffffff", 0.85)), (1, rgb("#ffffff", 0.15))]))
    ctx.fill()
    ctx.restore()
    ctx.set_line_width(max(0.6, size * 0.02))
    src(ctx, "#fff2b0", 0.55)
    ctx.stroke()
    ctx.restore()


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
        logo(c, 30, ly1 - ly0 - 30)
        c.restore()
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
    # the shadow the bottle casts on the table, drawn apart below it and a
    # little down and right of it, as lit from the upper left: wider and
    # softer than the picture's own, with room round it for the blur
    m = 24
    cast, cctx = new(W + 2 * m, H + 2 * m)
    paint_surface(cctx, b, m, m)
    save_png(shadow_of(cast, 12, "#1a0630", 0.7, 0, 0), os.path.join(out, "b1s.png"))
    return ["b1.png", "b1s.png"]


# --- bar buttons and plates --------------------------------------------------
#
# A bar place that acts is drawn as a raised, glossy button; one that does
# nothing on the screen showing it is a flat, see-through plate with small
# writing (a hint, the game's name), so it never invites a press. The spin
# screens and the board pages show "bt" n ".png"; the tilt face shows its own
# pictures on the same bar ("fbt" n ".png"): its face number, the tilt hint,
# and either side of it the two ends of the tilt, -1 and +1.

ICON_STYLE = dict(fill_top="#ffffff", fill_bottom="#ffe9f6", outline="#3a0f4a", detail="#3a0f4a",
                  accent="#ffc93c", outline_w=2.6)

BUTTONS = {
    # file: (width, caption, icon number or None, top colour, bottom colour)
    "bt1.png": (160, "BACK", 16, "#8a52d0", "#3a1668"),
    "bt3.png": (160, "DARES", 46, "#ff6fb5", "#a8164a"),
    # the way home, in a colour no other button has
    "bt7.png": (160, "MENU", 1, "#4fb8ff", "#1346a8"),
    "bt9.png": (160, "SPIN", 27, "#ff6fb5", "#a8164a"),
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
    # the two ends of the tilt the face reads, either side of the hint; a
    # touch on them changes nothing, so nothing about them says press
    "fbt4.png": (213, "\u22121", "tilted left", None),
    "fbt6.png": (213, "+1", "tilted right", None),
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
    ctx.save()
    ctx.translate(w / 2, h / 2)
    logo(ctx, 34, w - 90, shadow=True)
    ctx.restore()
    for sx in (34, w - 34):
        star(ctx, sx, h / 2, 9, 4)
        src(ctx, "#ffd86b")
        ctx.fill()
    return s


def bars(out):
    files = []
    for name, look in BUTTONS.items():
        save_png(bar_button(*look), os.path.join(out, name))
        files.append(name)
    for name, look in PLATES.items():
        save_png(bar_plate(*look), os.path.join(out, name))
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
        # printed on the board, flat: a list to read, not buttons to press
        rrect(ctx, 50, y, W - 100, row_h, 20)
        src(ctx, "#fffaf2", 0.94)
        ctx.fill()
        cy = y + row_h / 2
        ctx.arc(96, cy, 27, 0, TAU)
        ctx.set_source(rad(96, cy, 0, 27, [(0, lighten(accent, 0.35)), (1, accent)], 90, cy - 8))
        ctx.fill()
        label(ctx, str(i + 1), 96, cy, "display", 32, fill="#ffffff", stroke="#3a0838",
              stroke_w=4)
        # two lines with room above, below and at the right end of the row
        size, lh = 24, 29
        lines = wrap(ctx, text, "bold", size, W - 100 - 100 - 44)
        y0 = cy - (len(lines) - 1) * lh / 2
        for j, ln in enumerate(lines):
            label(ctx, ln, 140, y0 + j * lh, "bold", size, fill="#2a1838", anchor="l")
    save_png(s, os.path.join(out, name))
    return [name]


def wsex(out):
    return board(out, "wsex.png", "DARE!", "Spin, then do what it says", read_lines("dares.txt"),
                 "#c2338a", "#5a1a8a", "#ff5aa0", 21)


def cheat1(out):
    return board(out, "cheat1.png", "TRUTH?", "Spin, then answer honestly", read_lines("truths.txt"),
                 "#1f9fc0", "#283a9a", "#20c5b5", 22)




# --- the six bottles to choose from --------------------------------------------
#
# Each design is drawn twice from the same description: lying flat seen from
# above for the spin screen ("bottle" n ".png", b1's size and turn: base at the
# top, neck down) and standing seen from the side for the setup page's row
# ("bot" n ".png", neck up). Lengths and radii are in units of the classic
# bottle's length, measured from the base along the bottle's axis.


def _ease(a, b, f):
    f = f * f * (3 - 2 * f)
    return a + (b - a) * f


def _profile_radius(points, s):
    """Radius at s along the bottle: keypoints joined by eased curves, so
    shoulders are round and straight parts stay straight."""
    if s <= points[0][0]:
        return points[0][1]
    for (s0, r0), (s1, r1) in zip(points, points[1:]):
        if s <= s1:
            return _ease(r0, r1, (s - s0) / max(s1 - s0, 1e-9))
    return points[-1][1]


def _flask(s):
    """The potion: a round flask, a flat foot, a slim neck, a lip and a cork."""
    R, centre = 0.178, 0.155
    neck = 0.046
    join = centre + math.sqrt(R * R - neck * neck)
    if s < join - 0.03:
        return math.sqrt(max(R * R - (s - centre) ** 2, 0.0))
    if s < join + 0.03:
        # a small fillet where the neck leaves the flask
        a = math.sqrt(max(R * R - (join - 0.03 - centre) ** 2, 0.0))
        return _ease(a, neck, (s - join + 0.03) / 0.06)
    return _profile_radius([(join + 0.03, neck), (0.56, neck), (0.565, 0.059), (0.59, 0.059),
                            (0.595, 0.041), (0.70, 0.039)], s)


DESIGNS = [
    dict(name="classic", length=1.0, glass="#22a862",
         profile=[(0, 0.128), (0.016, 0.147), (0.575, 0.147), (0.76, 0.05), (0.968, 0.05),
                  (0.971, 0.058), (1.0, 0.058)],
         label=dict(s=(0.14, 0.52), colour="#ff5aa0", trim="#ffd86b", text="KORVELLA",
                    ink=("#fff7c2", "#ffc93c", "#5a0a2e"), emblem="star", emblem_colour="#ffe680"),
         cap=dict(s=(0.80, 0.968), colour="#e5a822", rings=4)),
    dict(name="cola", length=0.96, glass="#cfe9dc", glass_alpha=0.45, liquid="#4a1c0c",
         level=(0.72, 0.66),
         profile=[(0, 0.11), (0.016, 0.125), (0.09, 0.128), (0.2, 0.138), (0.32, 0.11),
                  (0.44, 0.128), (0.54, 0.122), (0.72, 0.062), (0.88, 0.046), (0.905, 0.046),
                  (0.908, 0.056), (0.96, 0.056)],
         label=dict(s=(0.33, 0.5), colour="#e8263a", trim="#ffffff", text="FIZZ",
                    ink=("#ffffff", "#ffe3e3", "#6a0610"), emblem="wave", emblem_colour="#ffffff"),
         cap=dict(s=(0.905, 0.96), colour="#e8263a", crown=True)),
    dict(name="champagne", length=1.0, glass="#183c24",
         profile=[(0, 0.135), (0.016, 0.153), (0.5, 0.153), (0.8, 0.057), (0.955, 0.057),
                  (0.958, 0.066), (1.0, 0.066)],
         label=dict(s=(0.17, 0.43), colour="#fff3d6", trim="#d9a12a", text="BUBBLY",
                    ink=("#ffe9a8", "#d9a12a", "#5a3a04"), emblem="crest", emblem_colour="#d9a12a"),
         cap=dict(s=(0.70, 1.0), colour="#e5b83a", rings=0, cage=True)),
    dict(name="potion", length=0.70, glass="#d8f0ff", glass_alpha=0.4, liquid="#1e6bff",
         level=(0.25, 0.3), glow="#6fe0ff", profile=_flask,
         label=dict(s=(0.09, 0.23), colour="#f4e2b8", trim="#a8662a", emblem="star",
                    emblem_colour="#8a3ad0", round=True),
         cap=dict(s=(0.595, 0.70), colour="#b07a48", cork=True)),
    dict(name="rose", length=1.0, glass="#fff0f4", glass_alpha=0.42, liquid="#ff7fa6",
         level=(0.7, 0.62),
         profile=[(0, 0.108), (0.016, 0.124), (0.08, 0.126), (0.5, 0.116), (0.8, 0.05),
                  (0.968, 0.048), (0.971, 0.055), (1.0, 0.055)],
         label=dict(s=(0.16, 0.40), colour="#ffffff", trim="#ff86bb", text="ROSÉ",
                    ink=("#ff5aa0", "#d4318c", "#ffffff"), emblem="heart", emblem_colour="#ff4f9a",
                    emblem_size=0.8),
         cap=dict(s=(0.85, 1.0), colour="#f5b8c8", rings=3)),
    dict(name="gold", length=0.94, glass="#e5a822", metal=True,
         profile=[(0, 0.145), (0.016, 0.162), (0.5, 0.162), (0.66, 0.062), (0.9, 0.056),
                  (0.903, 0.066), (0.94, 0.066)],
         label=dict(s=(0.14, 0.42), colour="#1c1020", trim="#ffd86b", text="GOLD",
                    ink=("#fff7c2", "#e5a822", None), emblem="star", emblem_colour="#ffd86b"),
         cap=dict(s=(0.84, 0.94), colour="#1c1020", rings=2)),
]

# brightness across a round surface, u from -1 (left rim) to 1 (right rim),
# lit from the upper left: positive lightens, negative darkens
_SHADE = [(-1, -0.62), (-0.8, -0.35), (-0.5, 0.32), (-0.25, 0.12), (0.35, -0.08), (0.8, -0.38),
          (1, -0.66)]
_METAL = [(-1, -0.62), (-0.75, 0.05), (-0.45, 0.7), (-0.15, 0.1), (0.25, -0.35), (0.6, 0.2),
          (1, -0.62)]


class _View:
    """How the bottle's axis lies on a picture: centre x, base y, picture
    units per bottle unit and the direction from base to neck (+1 down, -1
    up). The picture's pixels are common.SCALE a unit."""

    def __init__(self, w, h, cx, base, k, way):
        self.w, self.h, self.cx, self.base, self.k, self.way = w, h, cx, base, k, way

    def y(self, s):
        return self.base + self.way * s * self.k

    def s_of_rows(self):
        rows = _centres(self.h)
        return (rows - self.base) * self.way / self.k


def _centres(n):
    """Where the pixels of a row (or column) of n units have their centres,
    in units."""
    return (np.arange(n * common.SCALE, dtype=np.float32) + 0.5) / common.SCALE


def _radius(design, s):
    p = design["profile"]
    return p(s) if callable(p) else _profile_radius(p, s)


def _outline(ctx, design, v, s0=0.0, s1=None, grow=0.0):
    """The bottle's outline between s0 and s1 (the whole bottle by default)."""
    s1 = design["length"] if s1 is None else s1
    n = max(8, int((s1 - s0) * 400))
    ss = [s0 + (s1 - s0) * i / n for i in range(n + 1)]
    pts = [(v.cx - _radius(design, s) * v.k - grow, v.y(s)) for s in ss]
    pts += [(v.cx + _radius(design, s) * v.k + grow, v.y(s)) for s in reversed(ss)]
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.close_path()


def _mask(v, draw):
    return to_array(layer(v.w, v.h, lambda c: (draw(c), src(c, "#ffffff"), c.fill())))[:, :, 3]


def _band(design, v, s0, s1):
    """Where the bottle lies between s0 and s1 along its axis."""
    def draw(c):
        _outline(c, design, v)
        c.clip()
        y0, y1 = sorted((v.y(s0), v.y(s1)))
        c.rectangle(0, y0, v.w, y1 - y0)
    return _mask(v, draw)


def _wrapped(design, v, mask, colour, shade=_SHADE, alpha=1.0, rim_alpha=None):
    """A colour wrapped round the bottle where the mask is: shaded across the
    local width, so a neck is as round as the body; glass grows thicker (less
    see-through) towards its rims."""
    s = v.s_of_rows()
    radius = np.array([_radius(design, float(x)) for x in np.clip(s, 0, design["length"])],
                      np.float32) * v.k
    xs = _centres(v.w)
    u = np.clip((xs[None, :] - v.cx) / np.maximum(radius[:, None], 1.0), -1, 1)
    b = np.interp(u, [p[0] for p in shade], [p[1] for p in shade]).astype(np.float32)
    base = np.array(rgb(colour)[:3], np.float32)
    light = np.where(b[..., None] > 0, base + (1 - base) * b[..., None], base * (1 + b[..., None]))
    a = np.full(u.shape, alpha, np.float32)
    if rim_alpha is not None:
        a = alpha + (rim_alpha - alpha) * np.abs(u) ** 3
    a = a * mask
    out = np.zeros(u.shape + (4,), np.float32)
    # premultiplied BGRA
    out[..., 0] = light[..., 2] * a
    out[..., 1] = light[..., 1] * a
    out[..., 2] = light[..., 0] * a
    out[..., 3] = a
    return from_array(out)


def _strip(ctx, design, v, u0, u1, s0, s1):
    """A highlight following the bottle's surface between two places across it."""
    n = max(8, int((s1 - s0) * 300))
    ss = [s0 + (s1 - s0) * i / n for i in range(n + 1)]
    pts = [(v.cx + u0 * _radius(design, s) * v.k, v.y(s)) for s in ss]
    pts += [(v.cx + u1 * _radius(design, s) * v.k, v.y(s)) for s in reversed(ss)]
    smooth_poly(ctx, pts[::4] + [pts[-1]], 0.3)


def _emblem(ctx, kind, x, y, size, colour, top_view):
    if kind == "star":
        star(ctx, x, y, size, size * 0.45)
        src(ctx, colour)
        ctx.fill()
    elif kind == "heart":
        heart(ctx, x, y - size * 0.1, size * 1.6)
        src(ctx, colour)
        ctx.fill()
    elif kind == "crest":
        ctx.save()
        ctx.translate(x, y)
        if top_view:
            ctx.rotate(-PI / 2)
        # a little crown over a ring
        ctx.move_to(-size, size * 0.35)
        for px, py in ((-size, -size * 0.5), (-size * 0.5, 0), (0, -size * 0.8),
                       (size * 0.5, 0), (size, -size * 0.5), (size, size * 0.35)):
            ctx.line_to(px, py)
        ctx.close_path()
        src(ctx, colour)
        ctx.fill()
        ctx.arc(0, size * 0.8, size * 0.3, 0, TAU)
        ctx.fill()
        ctx.restore()
    elif kind == "wave":
        ctx.save()
        ctx.translate(x, y)
        if top_view:
            ctx.rotate(-PI / 2)
        ctx.move_to(-size * 1.6, size * 0.2)
        ctx.curve_to(-size * 0.7, -size * 0.9, size * 0.2, size * 0.9, size * 1.6, -size * 0.3)
        ctx.set_line_width(size * 0.45)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        src(ctx, colour)
        ctx.stroke()
        ctx.restore()


def draw_bottle(design, w, h, cx, base, k, way, top_view):
    """One design on a transparent picture, without its shadow."""
    v = _View(w, h, cx, base, k, way)
    length = design["length"]
    s, ctx = new(w, h)
    body = _band(design, v, 0, length)
    glass = design["glass"]
    if design.get("metal"):
        paint_surface(ctx, _wrapped(design, v, body, glass, _METAL, 0.97))
    else:
        # clear glass stays see-through even at its rims
        alpha = design.get("glass_alpha", 0.82)
        rim = 0.97 if alpha > 0.6 else 0.8
        paint_surface(ctx, _wrapped(design, v, body, glass, _SHADE, alpha, rim))
    # what the clear glass holds: standing it fills the body up to a level;
    # lying flat it runs along the body as far as the shoulder
    if design.get("liquid"):
        level = design["level"][1 if top_view else 0]
        liquid = _band(design, v, 0.01, level)
        paint_surface(ctx, _wrapped(design, v, liquid * 0.9, design["liquid"], _SHADE, 0.9))
        if not top_view:
            # the surface of the liquid, lit
            y = v.y(level)
            r = _radius(design, level) * k
            ellipse(ctx, cx, y, r * 0.92, max(2.0, r * 0.12))
            src(ctx, lighten(design["liquid"], 0.45)[:3], 0.8)
            ctx.fill()
        if design.get("glow"):
            g = design["glow"]
            gy = v.y(design["level"][1 if top_view else 0] * 0.5)
            ctx.set_source(rad(cx, gy, 0, 0.16 * k, [(0, rgb(g, 0.75)), (1, rgb(g, 0))]))
            ctx.arc(cx, gy, 0.16 * k, 0, TAU)
            ctx.fill()
            # bubbles rising in the potion
            ctx.save()
            _outline(ctx, design, v, 0.02, level)
            ctx.clip()
            for i, (du, ds, rr) in enumerate(((-0.4, 0.05, 0.012), (0.1, 0.1, 0.018),
                                              (0.45, 0.07, 0.01), (-0.1, 0.17, 0.014),
                                              (0.3, 0.2, 0.009), (-0.5, 0.14, 0.008))):
                bs = ds * level / 0.25
                bx = cx + du * _radius(design, bs) * k
                ctx.new_path()
                ctx.arc(bx, v.y(bs), rr * k, 0, TAU)
                src(ctx, "#ffffff", 0.55)
                ctx.set_line_width(max(1.0, k * 0.004))
                ctx.stroke()
            ctx.restore()
    # the base is thicker glass
    foot = _band(design, v, 0, 0.06)
    ramp = np.clip(1 - np.abs(v.s_of_rows() / 0.06), 0, 1)[:, None]
    paint_surface(ctx, _wrapped(design, v, foot * ramp, darken(glass, 0.5)[:3], _SHADE, 0.6))

    lab = design["label"]
    ls0, ls1 = lab["s"]
    if lab.get("round"):
        # a round tag on the flask
        mid = v.y((ls0 + ls1) / 2)
        rr = (ls1 - ls0) / 2 * k
        tag = _mask(v, lambda c: ellipse(c, cx, mid, rr * 1.05, rr))
        paint_surface(ctx, _wrapped(design, v, tag, lab["colour"], _SHADE, 1.0))
        ellipse(ctx, cx, mid, rr * 1.05, rr)
        src(ctx, lab["trim"])
        ctx.set_line_width(max(1.5, k * 0.008))
        ctx.stroke()
        label_mid, label_h = mid, rr * 2
    else:
        band = _band(design, v, ls0, ls1)
        paint_surface(ctx, _wrapped(design, v, band, lab["colour"], _SHADE, 1.0))
        for edge in (ls0 + 0.012, ls1 - 0.024):
            stripe = _band(design, v, edge, edge + 0.012)
            paint_surface(ctx, _wrapped(design, v, stripe, lab["trim"], _METAL, 1.0))
        label_mid = v.y((ls0 + ls1) / 2)
        label_h = abs(v.y(ls1) - v.y(ls0))
    r_label = _radius(design, (ls0 + ls1) / 2) * k
    if top_view and not lab.get("round"):
        # the name along the label, as on b1 (a round tag is too small for it)
        fill_top, fill_bottom, line = lab["ink"]
        room = label_h - 0.06 * k
        size = fit_size(ctx, lab["text"], "display", r_label * 0.52, room)
        ctx.save()
        ctx.translate(cx, label_mid)
        ctx.rotate(-PI / 2)
        if lab["text"] == "KORVELLA":
            # the game's own bottle wears the game's name as it is everywhere
            logo(ctx, size)
            ctx.restore()
        else:
            text_path(ctx, lab["text"], 0, 0, "display", size)
            ctx.restore()
            if line:
                src(ctx, line)
                ctx.set_line_width(3)
                ctx.stroke_preserve()
            ctx.set_source(lin(0, label_mid - room / 2, 0, label_mid + room / 2,
                               [(0, fill_top), (1, fill_bottom)]))
            ctx.fill()
    else:
        _emblem(ctx, lab["emblem"], cx, label_mid,
                min(r_label * 0.5, label_h * 0.3) * lab.get("emblem_size", 1.0),
                lab["emblem_colour"], top_view)

    cap = design["cap"]
    cs0, cs1 = cap["s"]
    capm = _band(design, v, cs0, cs1)
    if cap.get("cork"):
        paint_surface(ctx, _wrapped(design, v, capm, cap["colour"], _SHADE, 1.0))
        # the grain of the cork
        ctx.save()
        _outline(ctx, design, v, cs0, cs1)
        ctx.clip()
        for i in range(7):
            gs = cs0 + (cs1 - cs0) * (i + 0.5) / 7
            ctx.arc(cx + (((i * 37) % 9) - 4) * k * 0.006, v.y(gs), max(1.0, k * 0.004), 0, TAU)
            src(ctx, "#5a3a1a", 0.6)
            ctx.fill()
        ctx.restore()
    else:
        paint_surface(ctx, _wrapped(design, v, capm, cap["colour"], _METAL, 1.0))
        ctx.save()
        _outline(ctx, design, v, cs0, cs1)
        ctx.clip()
        rings = cap.get("rings", 0)
        for i in range(rings):
            rs = cs0 + (cs1 - cs0) * (i + 1) / (rings + 1)
            ctx.rectangle(0, v.y(rs) - 1, w, 2)
            src(ctx, darken(cap["colour"], 0.55)[:3], 0.5)
            ctx.fill()
        if cap.get("crown"):
            # the crimped edge of a crown cap
            for i in range(9):
                x = cx + (i - 4) / 4 * _radius(design, cs1) * k * 0.9
                ctx.rectangle(x - 0.8, min(v.y(cs0), v.y(cs1)), 1.6, abs(v.y(cs1) - v.y(cs0)))
                src(ctx, darken(cap["colour"], 0.5)[:3], 0.45)
                ctx.fill()
        if cap.get("cage"):
            # the wire cage over the cork, and the foil's torn edge
            ys = v.y(cs1 - 0.05)
            ctx.rectangle(0, ys - 1.5, w, 3)
            src(ctx, "#fff7d0", 0.8)
            ctx.fill()
            for du in (-0.5, 0.0, 0.5):
                ctx.move_to(cx + du * _radius(design, cs1) * k, ys)
                ctx.line_to(cx + du * _radius(design, cs1 - 0.1) * k, v.y(cs1 - 0.1))
            src(ctx, "#fff7d0", 0.8)
            ctx.set_line_width(1.5)
            ctx.stroke()
        ctx.restore()

    # long lights on the glass: a bright one on the left, a faint one right
    ctx.save()
    _outline(ctx, design, v)
    ctx.clip()
    ctx.new_path()
    a0, a1 = 0.03, length - 0.04
    _strip(ctx, design, v, -0.66, -0.46, a0, a1)
    ctx.set_source(lin(0, v.y(a0), 0, v.y(a1), [(0, rgb("#ffffff", 0.25)), (0.15, rgb("#ffffff", 0.8)),
                                                (0.6, rgb("#ffffff", 0.45)),
                                                (1, rgb("#ffffff", 0.6))]))
    ctx.fill()
    ctx.new_path()
    _strip(ctx, design, v, 0.5, 0.6, a0 + 0.03, a1 - 0.1)
    src(ctx, "#ffffff", 0.3)
    ctx.fill()
    if callable(design["profile"]):
        # a round flask catches the light as a round spot
        spot = v.y(0.2)
        ctx.new_path()
        ellipse(ctx, cx - 0.08 * k, spot - way * 0.03 * k, 0.035 * k, 0.05 * k)
        src(ctx, "#ffffff", 0.7)
        ctx.fill()
    ctx.restore()

    _outline(ctx, design, v)
    src(ctx, darken(glass, 0.75)[:3], 0.9)
    ctx.set_line_width(max(1.6, k * 0.0055))
    ctx.stroke()
    # a glint near the base lying down, high on the body standing up
    gs = 0.08 if top_view else min(0.5, design["label"]["s"][1] + 0.05)
    sparkle(ctx, cx - _radius(design, gs) * k * 0.55, v.y(gs), 0.022 * k, "#ffffff", 0.95)
    return s


def top_bottle(design):
    """As b1.png: 160 x 440, lying along the picture's axis, base at the top,
    neck down, the middle of its length on the picture's centre."""
    W, H = 160, 440
    k = 402
    base = H / 2 - design["length"] * k / 2 - 5
    return draw_bottle(design, W, H, W / 2, base, k, 1, True)


def side_bottle(design, w, h, foot, k):
    """Standing, neck up, its foot at the given y."""
    return draw_bottle(design, w, h, w / 2, foot, k, -1, False)


def bottles(out):
    files = []
    for i, design in enumerate(DESIGNS, 1):
        b = top_bottle(design)
        s, ctx = new(160, 440)
        paint_surface(ctx, shadow_of(b, 7, "#000000", 0.55, 0, 0))
        paint_surface(ctx, b)
        name = f"bottle{i}.png"
        save_png(s, os.path.join(out, name))
        files.append(name)
    return files


TASKS = [("b1", b1), ("bottles", bottles), ("bars", bars), ("wsex", wsex), ("cheat1", cheat1)]
