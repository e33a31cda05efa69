"""Mini-game pictures: the table, level and panel buttons, the overlay bar
and its strip buttons, the memory cards, the notepad and keypad, the toy
room with its box and the nine toys. Pictures the game draws at a scale are
drawn here in the units they are seen in and stored at native size, so they
look right, not squashed, once the game scales them."""

import math
import os

import cairo
import numpy as np

import common
from common import (PI, TAU, colourize, darken, ellipse, heart, label, layer,
                    lighten, lin, new, paint_surface, rad, rgb, rounded_star, rrect, save_png,
                    shadow_of, sparkle, src, star, texture_surface, value_noise, with_shadow)
from icons import ICONS, Painter


def scaled(w_drawn, h_drawn, sx, sy, draw):
    """A native image that shows draw(ctx) (in drawn units) once scaled by sx, sy."""
    w, h = int(round(w_drawn / sx)), int(round(h_drawn / sy))
    s, ctx = new(w, h)
    ctx.scale(w / w_drawn, h / h_drawn)
    draw(ctx)
    return s


def _units(n):
    """Where the pixels of a row (or column) of n units start, in units."""
    return np.arange(n * common.SCALE) / common.SCALE


def wood(w, h, seed, c0="#8a4f25", c1="#c98a4f", planks=6, vertical=False):
    rng = np.random.default_rng(seed)
    if vertical:
        n = value_noise(h, w, 6, rng, 3, stretch=8).T
        ys = _units(w)[None, :]
    else:
        n = value_noise(w, h, 6, rng, 3, stretch=8)
        ys = _units(h)[:, None]
    grain = 0.5 + 0.5 * np.sin(ys * 0.9 + n * 18.0)
    t = np.clip(0.55 * n + 0.45 * grain, 0, 1)
    img = colourize(t, c0, c1)
    s = texture_surface(img.astype(np.float32))
    ctx = cairo.Context(s)
    step = (h if not vertical else w) / planks
    for i in range(1, planks):
        if not vertical:
            ctx.rectangle(0, i * step - 1, w, 2)
        else:
            ctx.rectangle(i * step - 1, 0, 2, h)
    src(ctx, "#3a1a08", 0.45)
    ctx.fill()
    return s


# --- table and buttons ------------------------------------------------------


def tabe1(out):
    W, H = 480, 320
    s = wood(W, H, 31, "#7a4220", "#c9874a", planks=7)
    ctx = cairo.Context(s)
    # soft felt inlay with a gold rim
    rrect(ctx, 18, 70, W - 36, H - 84, 22)
    ctx.set_source(rad(W / 2, H / 2, 20, 300, [(0, "#2fa06a"), (1, "#12603c")]))
    ctx.fill()
    rrect(ctx, 18, 70, W - 36, H - 84, 22)
    src(ctx, "#ffd86b", 0.9)
    ctx.set_line_width(3)
    ctx.stroke()
    rng = np.random.default_rng(32)
    n = value_noise(W, H, 3, rng, 2)
    felt = texture_surface(np.repeat(n[:, :, None], 3, axis=2), alpha=(n * 0.12).astype(np.float32))
    ctx.save()
    rrect(ctx, 18, 70, W - 36, H - 84, 22)
    ctx.clip()
    ctx.set_source_surface(felt, 0, 0)
    ctx.paint()
    ctx.restore()
    ctx.set_source(rad(W / 2, H * 0.45, 60, 360, [(0, rgb("#fff2cc", 0.18)), (0.6, rgb("#000000", 0)),
                                                  (1, rgb("#000000", 0.45))]))
    ctx.paint()
    save_png(s, os.path.join(out, "tabe1.png"))
    return ["tabe1.png"]


def pill(w, h, top, bottom, edge="#1a0a28"):
    s, ctx = new(w, h)

    def body(c):
        rrect(c, 1.5, 1.5, w - 3, h - 5, (h - 5) / 2)
        src(c, edge)
        c.fill()
        rrect(c, 3, 3, w - 6, h - 8, (h - 8) / 2)
        c.set_source(lin(0, 3, 0, h - 5, [(0, lighten(top, 0.1)), (1, bottom)]))
        c.fill()
        rrect(c, 7, 4, w - 14, (h - 8) * 0.45, (h - 8) * 0.22)
        c.set_source(lin(0, 4, 0, 4 + (h - 8) * 0.45, [(0, rgb("#ffffff", 0.7)),
                                                      (1, rgb("#ffffff", 0.1))]))
        c.fill()

    b = layer(w, h, body)
    paint_surface(ctx, shadow_of(b, 1.5, "#000000", 0.5, 0, 2))
    paint_surface(ctx, b)
    return s, ctx


def _icon(ctx, n, x, y, size, style=None):
    st = style or dict(fill_top="#ffffff", fill_bottom="#eef4ff", outline="#1a0a28",
                       detail="#1a0a28", accent="#ffc93c", outline_w=2.6)
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(size / 32, size / 32)
    p = Painter(ctx, st)
    ICONS[n - 1](p)
    p.run()
    ctx.restore()


def mapbt(out):
    w, h = 96, 38
    files = []
    # 1: go (also the level button: the game writes the level number in its middle)
    s, ctx = pill(w, h, "#7be06a", "#1f8a2a")
    _icon(ctx, 15, w - 28, h / 2 - 11, 20)
    save_png(s, os.path.join(out, "mapbt1.png"))
    # 2: close
    s, ctx = pill(w, h, "#ff8a7a", "#b81c2a")
    _icon(ctx, 13, 9, h / 2 - 10.5, 19)
    # clear of the pill's round end, as INFO is
    label(ctx, "CLOSE", 57, h / 2 - 1.5, "display", 15, fill="#ffffff", stroke="#5a0a14",
          stroke_w=3)
    save_png(s, os.path.join(out, "mapbt2.png"))
    # 3: more about the beach
    s, ctx = pill(w, h, "#7ad0ff", "#1a62c0")
    _icon(ctx, 5, 9, h / 2 - 10.5, 19)
    label(ctx, "INFO", 58, h / 2 - 1.5, "display", 17, fill="#ffffff", stroke="#0a2a5a",
          stroke_w=3)
    save_png(s, os.path.join(out, "mapbt3.png"))
    # 4: the ticket that covers the go button until the first trip
    s, ctx = new(w, h)

    def ticket(c):
        c.move_to(4, 3)
        c.line_to(w - 4, 3)
        c.line_to(w - 4, h / 2 - 8)
        c.arc_negative(w - 4, h / 2 - 1.5, 6, -PI / 2, PI / 2)
        c.line_to(w - 4, h - 5)
        c.line_to(4, h - 5)
        c.line_to(4, h / 2 + 4.5)
        c.arc_negative(4, h / 2 - 1.5, 6, PI / 2, -PI / 2)
        c.close_path()
        c.set_source(lin(0, 3, 0, h - 5, [(0, "#fff3a0"), (1, "#f0a818")]))
        c.fill_preserve()
        src(c, "#7a4a08")
        c.set_line_width(1.6)
        c.stroke()
        c.set_dash([2.5, 2.5])
        c.move_to(24, 6)
        c.line_to(24, h - 8)
        src(c, "#7a4a08", 0.7)
        c.set_line_width(1.2)
        c.stroke()
        c.set_dash([])

    t = layer(w, h, ticket)
    paint_surface(ctx, shadow_of(t, 1.5, "#000000", 0.5, 0, 2))
    paint_surface(ctx, t)
    star(ctx, 14, h / 2 - 1, 6.5, 2.8)
    src(ctx, "#d2560a")
    ctx.fill()
    # between the perforation and the notch
    label(ctx, "TICKET", 55, h / 2 - 1.5, "display", 14, fill="#8a2a04")
    save_png(s, os.path.join(out, "mapbt4.png"))
    files += ["mapbt1.png", "mapbt2.png", "mapbt3.png", "mapbt4.png"]
    return files


def overlay(out):
    # the bar is drawn three times wider and half as tall: design it 480 x 90
    W, H = 480, 90

    def bar(c):
        c.rectangle(0, 0, W, 40)
        c.set_source(lin(0, 0, 0, 40, [(0, rgb("#3a1668", 0.92)), (1, rgb("#1c0a33", 0.88))]))
        c.fill()
        c.rectangle(0, 38, W, 2.5)
        src(c, "#ffd86b")
        c.fill()
        c.rectangle(0, 40.5, W, 10)
        c.set_source(lin(0, 40.5, 0, 50.5, [(0, rgb("#000000", 0.35)), (1, rgb("#000000", 0))]))
        c.fill()

    s = scaled(W, H, 3, 0.5, bar)
    save_png(s, os.path.join(out, "lablo.png"))
    files = ["lablo.png"]
    # strip buttons: five slots with a star, and the menu button
    for name in ("labse", "labme"):
        w, h = 72, 32
        s, ctx = new(w, h)

        def tab(c, name=name):
            rrect(c, 1.5, 1.5, w - 3, h - 4, 10)
            src(c, "#12051f")
            c.fill()
            rrect(c, 3, 3, w - 6, h - 7, 8.5)
            top, bottom = (("#8a52d0", "#3a1668") if name == "labse" else ("#ff6fb5", "#a8164a"))
            c.set_source(lin(0, 3, 0, h - 4, [(0, top), (1, bottom)]))
            c.fill()
            rrect(c, 6, 4, w - 12, (h - 7) * 0.45, 6)
            c.set_source(lin(0, 4, 0, 4 + (h - 7) * 0.45, [(0, rgb("#ffffff", 0.6)),
                                                          (1, rgb("#ffffff", 0.05))]))
            c.fill()
            rrect(c, 3, 3, w - 6, h - 7, 8.5)
            src(c, "#ffd86b", 0.8)
            c.set_line_width(1.2)
            c.stroke()

        b = layer(w, h, tab)
        paint_surface(ctx, shadow_of(b, 1.5, "#000000", 0.5, 0, 1.5))
        paint_surface(ctx, b)
        if name == "labse":
            # an empty socket: the game lays a gold star (labst) into it for
            # each mini-game won
            rounded_star(ctx, w / 2, h / 2 - 0.5, 10, 4.6)
            src(ctx, "#1c0a33", 0.55)
            ctx.fill_preserve()
            src(ctx, "#b89ae0", 0.8)
            ctx.set_line_width(1.2)
            ctx.stroke()
        else:
            _icon(ctx, 1, 6, h / 2 - 10, 18)
            label(ctx, "MENU", 45, h / 2 - 1, "display", 14, fill="#ffffff", stroke="#4a0a24",
                  stroke_w=3)
        save_png(s, os.path.join(out, name + ".png"))
        files.append(name + ".png")
    # the gold star laid into a socket, with a soft glow around it
    w, h = 72, 32
    s, ctx = new(w, h)

    def glow(c):
        c.arc(w / 2, h / 2 - 0.5, 14, 0, TAU)
        c.set_source(rad(w / 2, h / 2 - 0.5, 0, 14, [(0, rgb("#fff2a0", 0.8)),
                                                    (1, rgb("#ffb020", 0))]))
        c.fill()

    paint_surface(ctx, layer(w, h, glow))
    rounded_star(ctx, w / 2, h / 2 - 0.5, 11, 5)
    ctx.set_source(lin(0, 4, 0, 26, [(0, "#fff7c2"), (1, "#ffb020")]))
    ctx.fill_preserve()
    src(ctx, "#5a2a04")
    ctx.set_line_width(1.3)
    ctx.stroke()
    save_png(s, os.path.join(out, "labst.png"))
    files.append("labst.png")
    return files


def again(out):
    """The toy box's PLAY AGAIN button, once every toy is in the box."""
    w, h = 150, 40
    s, ctx = pill(w, h, "#ffb43c", "#d0560a", edge="#5a2004")
    _icon(ctx, 23, 10, h / 2 - 11.5, 20)
    label(ctx, "PLAY AGAIN", 86, h / 2 - 1.5, "display", 16, fill="#ffffff", stroke="#6a2404",
          stroke_w=3)
    save_png(s, os.path.join(out, "again.png"))
    return ["again.png"]


# --- memory cards -----------------------------------------------------------

CW, CH = 90, 120


def _card_base(ctx, edge, inner):
    rrect(ctx, 2, 2, CW - 4, CH - 5, 10)
    src(ctx, "#fffaf2")
    ctx.fill()
    rrect(ctx, 2, 2, CW - 4, CH - 5, 10)
    src(ctx, edge)
    ctx.set_line_width(3)
    ctx.stroke()
    rrect(ctx, 7, 7, CW - 14, CH - 15, 7)
    ctx.set_source(lin(0, 7, 0, CH - 8, [(0, lighten(inner, 0.75)), (1, lighten(inner, 0.5))]))
    ctx.fill()


def _card(out, name, draw):
    s, ctx = new(CW, CH)
    c = layer(CW, CH, draw)
    paint_surface(ctx, shadow_of(c, 2, "#000000", 0.5, 0, 2))
    paint_surface(ctx, c)
    save_png(s, os.path.join(out, name))
    return [name]


def cards(out):
    files = []

    def face(symbol, colour, edge):
        def draw(ctx):
            _card_base(ctx, edge, colour)
            big = layer(CW, CH, lambda c: symbol(c, CW / 2, CH / 2 - 1, 27))
            paint_surface(ctx, shadow_of(big, 2, darken(colour, 0.6), 0.5, 0, 2))
            symbol(ctx, CW / 2, CH / 2 - 1, 27)
            ctx.set_source(rad(CW / 2, CH / 2 - 8, 0, 32, [(0, lighten(colour, 0.55)), (1, colour)],
                               CW / 2 - 8, CH / 2 - 14))
            ctx.fill_preserve()
            src(ctx, darken(colour, 0.45))
            ctx.set_line_width(2.2)
            ctx.stroke()
            for (x, y, r) in ((16, 18, 8), (CW - 16, CH - 20, 8)):
                symbol(ctx, x, y, r)
                src(ctx, colour)
                ctx.fill()
            sparkle(ctx, CW / 2 - 12, CH / 2 - 16, 6, "#ffffff", 0.9)
        return draw

    def sym_heart(c, x, y, r):
        heart(c, x, y + r * 0.05, r)

    def sym_star(c, x, y, r):
        rounded_star(c, x, y + r * 0.08, r * 1.12, r * 0.5)

    def sym_gem(c, x, y, r):
        c.move_to(x - r, y - r * 0.35)
        c.line_to(x - r * 0.55, y - r * 0.85)
        c.line_to(x + r * 0.55, y - r * 0.85)
        c.line_to(x + r, y - r * 0.35)
        c.line_to(x, y + r)
        c.close_path()

    files += _card(out, "ci1.png", face(sym_heart, "#ff3f6e", "#c21a48"))
    files += _card(out, "ci2.png", face(sym_star, "#ffb81a", "#c27a08"))
    files += _card(out, "ci3.png", face(sym_gem, "#2ab8f0", "#1a6ab0"))

    def back(ctx):
        rrect(ctx, 2, 2, CW - 4, CH - 5, 10)
        ctx.set_source(lin(0, 0, CW, CH, [(0, "#8a3ad0"), (1, "#3a1470")]))
        ctx.fill()
        ctx.save()
        rrect(ctx, 8, 8, CW - 16, CH - 17, 6)
        ctx.clip()
        for j in range(-2, 14):
            for i in range(-2, 10):
                x, y = i * 14 + (7 if j % 2 else 0), j * 12
                ctx.move_to(x, y - 5)
                ctx.line_to(x + 5, y)
                ctx.line_to(x, y + 5)
                ctx.line_to(x - 5, y)
                ctx.close_path()
        src(ctx, "#ffd86b", 0.22)
        ctx.fill()
        ctx.restore()
        rrect(ctx, 8, 8, CW - 16, CH - 17, 6)
        src(ctx, "#ffd86b")
        ctx.set_line_width(1.6)
        ctx.stroke()
        rrect(ctx, 2, 2, CW - 4, CH - 5, 10)
        src(ctx, "#fff2b0")
        ctx.set_line_width(3)
        ctx.stroke()
        ctx.arc(CW / 2, CH / 2 - 1, 22, 0, TAU)
        ctx.set_source(rad(CW / 2, CH / 2 - 1, 0, 22, [(0, "#ff8ad0"), (1, "#c2338a")]))
        ctx.fill_preserve()
        src(ctx, "#ffd86b")
        ctx.set_line_width(2.5)
        ctx.stroke()
        label(ctx, "?", CW / 2, CH / 2 - 1, "display", 30, fill="#ffffff", stroke="#5a0a3a",
              stroke_w=3.5)

    files += _card(out, "cib.png", back)
    return files


# --- notepad and keypad -----------------------------------------------------


def _notepad_shape(ctx, w, h):
    ctx.translate(w / 2, h / 2)
    ctx.rotate(math.radians(-5))
    rrect(ctx, -104, -112, 208, 228, 10)


def notepad(out):
    w, h = 240, 260

    def paper(ctx):
        ctx.save()
        _notepad_shape(ctx, w, h)
        ctx.set_source(lin(0, -112, 0, 116, [(0, "#fffdf4"), (1, "#f5edd2")]))
        ctx.fill()
        # ruled lines and a margin
        for k in range(9):
            y = -62 + k * 21
            ctx.rectangle(-98, y, 196, 1.4)
        src(ctx, "#8ab8e8", 0.8)
        ctx.fill()
        ctx.rectangle(-76, -92, 1.6, 204)
        src(ctx, "#ff7a8a", 0.8)
        ctx.fill()
        # binding strip with rings
        rrect(ctx, -104, -112, 208, 26, 10)
        ctx.set_source(lin(0, -112, 0, -86, [(0, "#ff6fb5"), (1, "#c2338a")]))
        ctx.fill()
        for k in range(9):
            x = -88 + k * 22
            ctx.arc(x, -99, 3.5, 0, TAU)
            src(ctx, "#5a0a3a")
            ctx.fill()
            rrect(ctx, x - 2, -118, 4, 18, 2)
            ctx.set_source(lin(x - 2, 0, x + 2, 0, [(0, "#8a8a9a"), (0.5, "#ffffff"), (1, "#6a6a7a")]))
            ctx.fill()
        _notepad_shape_outline(ctx)
        ctx.restore()

    s, ctx = new(w, h)
    p = layer(w, h, paper)
    paint_surface(ctx, p)
    save_png(s, os.path.join(out, "notep.png"))
    # the shadow: the game draws it offset and half transparent
    sh = shadow_of(p, 5, "#1a0a08", 1.0)
    save_png(sh, os.path.join(out, "notepsd.png"))
    return ["notep.png", "notepsd.png"]


def _notepad_shape_outline(ctx):
    rrect(ctx, -104, -112, 208, 228, 10)
    src(ctx, "#c8b88a")
    ctx.set_line_width(1.5)
    ctx.stroke()


def keypad(out):
    files = []

    def plate(ctx):
        W, H = 231, 195
        rrect(ctx, 3, 3, W - 6, H - 8, 16)
        src(ctx, "#0c0a1a")
        ctx.fill()
        rrect(ctx, 5, 5, W - 10, H - 12, 14)
        ctx.set_source(lin(0, 5, 0, H - 7, [(0, "#5a6a8a"), (0.5, "#2a3450"), (1, "#1a2038")]))
        ctx.fill()
        rrect(ctx, 9, 8, W - 18, 40, 11)
        ctx.set_source(lin(0, 8, 0, 48, [(0, rgb("#ffffff", 0.28)), (1, rgb("#ffffff", 0))]))
        ctx.fill()
        rrect(ctx, 5, 5, W - 10, H - 12, 14)
        src(ctx, "#a8b8d8", 0.8)
        ctx.set_line_width(1.4)
        ctx.stroke()
        for (x, y) in ((14, 14), (W - 14, 14), (14, H - 18), (W - 14, H - 18)):
            ctx.arc(x, y, 3.2, 0, TAU)
            ctx.set_source(rad(x, y, 0, 3.2, [(0, "#ffffff"), (1, "#6a7a9a")], x - 1, y - 1))
            ctx.fill()

    p = scaled(231, 195, 0.7, 0.75, plate)
    s = with_shadow(p, 4, 0.55, 0, 4)
    save_png(s, os.path.join(out, "zpb.png"))
    files.append("zpb.png")

    kw, kh = 78, 40
    for i in range(13):
        if i == 10:
            top, bottom, cap, tc = "#ff8a7a", "#c21a2a", "C", "#ffffff"
        elif i == 11:
            top, bottom, cap, tc = "#8af07a", "#1f9a2a", "OK", "#ffffff"
        else:
            top, bottom, cap, tc = "#fdfdff", "#c8d0e8", "." if i == 12 else str(i), "#1a2038"
        s, ctx = new(kw, kh)

        def key(c, top=top, bottom=bottom):
            rrect(c, 2, 2, kw - 4, kh - 5, 9)
            src(c, "#0c0a1a")
            c.fill()
            rrect(c, 3.5, 3, kw - 7, kh - 7.5, 7.5)
            c.set_source(lin(0, 3, 0, kh - 4, [(0, top), (1, bottom)]))
            c.fill()
            rrect(c, 7, 4, kw - 14, (kh - 8) * 0.42, 5)
            c.set_source(lin(0, 4, 0, 4 + (kh - 8) * 0.42, [(0, rgb("#ffffff", 0.75)),
                                                           (1, rgb("#ffffff", 0.1))]))
            c.fill()

        k = layer(kw, kh, key)
        paint_surface(ctx, shadow_of(k, 1.5, "#000000", 0.6, 0, 2))
        paint_surface(ctx, k)
        if i == 12:
            ctx.arc(kw / 2, kh / 2 + 4, 4.2, 0, TAU)
            src(ctx, tc)
            ctx.fill()
        else:
            label(ctx, cap, kw / 2, kh / 2 - 1, "bold", 22 if i != 11 else 19, fill=tc,
                  stroke=("#5a0a0a" if i == 10 else "#0a4a0a") if i in (10, 11) else None,
                  stroke_w=2.5)
        save_png(s, os.path.join(out, f"zp{i}.png"))
        files.append(f"zp{i}.png")

    # NEXT, shown on the notepad once a question is answered
    nw = 96
    s, ctx = pill(nw, kh, "#7ad0ff", "#1a62c0", edge="#0a1a3a")
    label(ctx, "NEXT", nw / 2 - 8, kh / 2 - 1.5, "display", 18, fill="#ffffff", stroke="#0a2a5a",
          stroke_w=3)
    _icon(ctx, 15, nw - 30, kh / 2 - 11, 20)
    save_png(s, os.path.join(out, "zpnext.png"))
    files.append("zpnext.png")

    # display: a pale LCD, so the game's black digits read through its veil
    w, h = 168, 40
    s, ctx = new(w, h)

    def lcd(c):
        rrect(c, 1, 1, w - 2, h - 3, 8)
        c.set_source(lin(0, 1, 0, h - 2, [(0, "#1a2038"), (1, "#4a5a7a")]))
        c.fill()
        rrect(c, 5, 4.5, w - 10, h - 10, 5)
        c.set_source(lin(0, 4, 0, h - 5, [(0, "#b8d8a8"), (1, "#e4f4d0")]))
        c.fill()
        rrect(c, 5, 4.5, w - 10, h - 10, 5)
        c.set_source(lin(0, 4, 0, 12, [(0, rgb("#000000", 0.25)), (1, rgb("#000000", 0))]))
        c.fill()
        c.move_to(8, 6)
        c.line_to(w * 0.45, 6)
        c.line_to(w * 0.35, h - 8)
        c.line_to(8, h - 8)
        c.close_path()
        src(c, "#ffffff", 0.16)
        c.fill()

    paint_surface(ctx, layer(w, h, lcd))
    save_png(s, os.path.join(out, "lab4.png"))
    files.append("lab4.png")
    return files


# --- toy room ---------------------------------------------------------------


def broom2(out):
    W, H = 480, 320
    s, ctx = new(W, H)
    floor_y = 178
    # wallpaper: soft stripes with little stars
    ctx.set_source(lin(0, 0, 0, floor_y, [(0, "#c8e8ff"), (1, "#e8f4ff")]))
    ctx.rectangle(0, 0, W, floor_y)
    ctx.fill()
    for i in range(0, W, 32):
        ctx.rectangle(i, 0, 16, floor_y)
    src(ctx, "#ffffff", 0.35)
    ctx.fill()
    for j in range(4):
        for i in range(16):
            star(ctx, 8 + i * 32 + (16 if j % 2 else 0), 22 + j * 40, 4.5, 2)
    src(ctx, "#ffd86b", 0.6)
    ctx.fill()
    # window with sky and a cloud
    win = layer(W, H, _window)
    paint_surface(ctx, shadow_of(win, 4, "#000000", 0.35, 2, 3))
    paint_surface(ctx, win)
    # wall shelf with books and a plant
    shelf = layer(W, H, _shelf)
    paint_surface(ctx, shadow_of(shelf, 3, "#000000", 0.4, 0, 3))
    paint_surface(ctx, shelf)
    # skirting board and wooden floor
    fl = wood(W, H - floor_y, 41, "#b5753f", "#e0a868", planks=5, vertical=True)
    ctx.save()
    ctx.translate(0, floor_y)
    ctx.set_source_surface(fl, 0, 0)
    ctx.paint()
    ctx.restore()
    ctx.rectangle(0, floor_y - 8, W, 10)
    ctx.set_source(lin(0, floor_y - 8, 0, floor_y + 2, [(0, "#ffffff"), (1, "#d8c8b8")]))
    ctx.fill()
    ctx.rectangle(0, floor_y + 2, W, 8)
    ctx.set_source(lin(0, floor_y + 2, 0, floor_y + 10, [(0, rgb("#000000", 0.3)),
                                                         (1, rgb("#000000", 0))]))
    ctx.fill()
    # round rug under the box
    ctx.save()
    ctx.translate(240, 268)
    ctx.scale(1, 46 / 175)
    ctx.arc(0, 0, 175, 0, TAU)
    ctx.set_source(rad(0, 0, 0, 175, [(0, "#ff9ad0"), (0.55, "#ff6fb5"), (0.6, "#ffd86b"),
                                      (0.65, "#ff6fb5"), (1, "#c2338a")]))
    ctx.fill()
    ctx.restore()
    ellipse(ctx, 240, 268, 150, 38)
    src(ctx, "#ffffff", 0.35)
    ctx.set_line_width(2)
    ctx.set_dash([6, 5])
    ctx.stroke()
    ctx.set_dash([])
    ctx.set_source(rad(240, 150, 50, 380, [(0, rgb("#fff8e0", 0.15)), (1, rgb("#000000", 0.35))]))
    ctx.paint()
    save_png(s, os.path.join(out, "broom2.png"))
    return ["broom2.png"]


def _window(c):
    x, y, w, h = 300, 22, 130, 110
    rrect(c, x - 8, y - 8, w + 16, h + 16, 8)
    src(c, "#ffffff")
    c.fill()
    rrect(c, x, y, w, h, 4)
    c.set_source(lin(0, y, 0, y + h, [(0, "#4cb8ff"), (1, "#bfe8ff")]))
    c.fill()
    c.save()
    rrect(c, x, y, w, h, 4)
    c.clip()
    c.arc(x + 100, y + 28, 16, 0, TAU)
    src(c, "#ffe24a")
    c.fill()
    for (cx, cy, r) in ((x + 30, y + 40, 12), (x + 45, y + 34, 15), (x + 62, y + 42, 11)):
        c.arc(cx, cy, r, 0, TAU)
        src(c, "#ffffff")
        c.fill()
    c.move_to(x, y + h)
    c.curve_to(x + 40, y + 70, x + 80, y + 80, x + w, y + 75)
    c.line_to(x + w, y + h)
    c.close_path()
    src(c, "#5ac85a")
    c.fill()
    c.restore()
    c.rectangle(x + w / 2 - 3, y, 6, h)
    c.rectangle(x, y + h / 2 - 3, w, 6)
    src(c, "#ffffff")
    c.fill()
    # curtains
    for sx in (x - 20, x + w + 4):
        c.move_to(sx, y - 12)
        c.curve_to(sx + 20, y + 40, sx - 6, y + 90, sx + 10, y + h + 14)
        c.line_to(sx + 26, y + h + 14)
        c.curve_to(sx + 12, y + 80, sx + 34, y + 40, sx + 20, y - 12)
        c.close_path()
        c.set_source(lin(sx, 0, sx + 26, 0, [(0, "#ff6fb5"), (1, "#c2338a")]))
        c.fill()


def _shelf(c):
    x, y, w = 40, 92, 170
    colours = ["#ff6f6f", "#4cb8ff", "#ffd23f", "#7be06a", "#b889ff", "#ff9a4a"]
    bx = x + 8
    for i, col in enumerate(colours):
        bw = 12 + (i * 5) % 9
        bh = 38 + (i * 7) % 14
        c.rectangle(bx, y - bh, bw, bh)
        c.set_source(lin(bx, 0, bx + bw, 0, [(0, lighten(col, 0.2)), (1, darken(col, 0.25))]))
        c.fill()
        c.rectangle(bx, y - bh + 8, bw, 3)
        src(c, "#ffffff", 0.6)
        c.fill()
        bx += bw + 2
    # a potted plant
    px = x + w - 34
    c.move_to(px - 14, y - 22)
    c.line_to(px + 14, y - 22)
    c.line_to(px + 10, y)
    c.line_to(px - 10, y)
    c.close_path()
    src(c, "#e0763a")
    c.fill()
    for a in (-1.1, -0.5, 0.0, 0.5, 1.1):
        c.save()
        c.translate(px, y - 22)
        c.rotate(a)
        ellipse(c, 0, -16, 6, 16)
        c.restore()
        src(c, "#3bbf5a")
        c.fill()
    rrect(c, x, y, w, 9, 2)
    c.set_source(lin(0, y, 0, y + 9, [(0, "#e0a868"), (1, "#8a4f25")]))
    c.fill()


def box(out):
    # designed in content units, centred on (240, 226)
    def back(c):
        c.translate(-155, -115)
        # open lid leaning back
        c.move_to(172, 170)
        c.line_to(308, 170)
        c.line_to(300, 120)
        c.line_to(180, 120)
        c.close_path()
        c.set_source(lin(0, 120, 0, 170, [(0, "#ff8fc4"), (1, "#c2338a")]))
        c.fill_preserve()
        src(c, "#5a0a3a")
        c.set_line_width(2)
        c.stroke()
        # the name on the lid, which no toy lying by the box covers (the one
        # in front of it hides the front panel's middle)
        rrect(c, 206, 125, 68, 24, 8)
        src(c, "#fffaf2")
        c.fill()
        label(c, "TOYS", 240, 137, "display", 18, fill="#e0408a", stroke="#5a0a3a", stroke_w=2)
        for sx in (192, 288):
            rounded_star(c, sx, 137, 7, 3.2)
            src(c, "#ffd86b")
            c.fill()
        # inside of the box
        c.move_to(170, 172)
        c.line_to(310, 172)
        c.line_to(322, 246)
        c.line_to(158, 246)
        c.close_path()
        c.set_source(lin(0, 172, 0, 246, [(0, "#6a2a5a"), (1, "#2a0a24")]))
        c.fill()
        # back wall's top rim
        c.rectangle(168, 168, 144, 8)
        c.set_source(lin(0, 168, 0, 176, [(0, "#ffd86b"), (1, "#c28a20")]))
        c.fill()
        # side walls
        for (x0, x1) in ((170, 158), (310, 322)):
            c.move_to(x0, 172)
            c.line_to(x1, 246)
            c.line_to(x1 + (6 if x1 < 240 else -6), 246)
            c.line_to(x0 + (5 if x0 < 240 else -5), 174)
            c.close_path()
            src(c, "#ffb0d8")
            c.fill()

    def front(c):
        c.translate(-156, -146)
        rrect(c, 156, 242, 168, 64, 8)
        c.set_source(lin(0, 242, 0, 306, [(0, "#ff7ab8"), (0.6, "#e0408a"), (1, "#a8165a")]))
        c.fill()
        rrect(c, 156, 242, 168, 64, 8)
        src(c, "#5a0a3a")
        c.set_line_width(2.2)
        c.stroke()
        c.rectangle(156, 240, 168, 7)
        c.set_source(lin(0, 240, 0, 247, [(0, "#fff0a0"), (1, "#c28a20")]))
        c.fill()
        for sx in (186, 240, 294):
            rounded_star(c, sx, 274, 12 if sx == 240 else 9, 5.4 if sx == 240 else 4.1)
            src(c, "#ffd86b")
            c.fill()

    # box2b shows content x 155..325, y 115..337 around (240, 226)
    b = scaled(170, 222, 0.56, 0.56, back)
    save_png(b, os.path.join(out, "box2b.png"))
    f = scaled(168, 160, 0.5, 0.5, front)
    save_png(f, os.path.join(out, "box2f.png"))
    return ["box2b.png", "box2f.png"]


# --- toys -------------------------------------------------------------------

TOY_SCALE = {1: (0.5, 0.5), 2: (0.5, 0.5), 3: (0.5, 0.5), 4: (0.35, 0.4), 5: (0.35, 0.4),
             6: (0.35, 0.4), 7: (0.35, 0.4), 8: (0.7, 0.7), 9: (0.7, 0.7)}
TOY_SIZE = 70  # drawn units, square


def _toy_teddy(c):
    for sx in (-1, 1):
        c.arc(50 + sx * 22, 22, 10, 0, TAU)
        c.set_source(rad(50 + sx * 22, 22, 0, 10, [(0, "#e0a060"), (1, "#9a5a24")]))
        c.fill()
        c.arc(50 + sx * 22, 22, 5, 0, TAU)
        src(c, "#f0c89a")
        c.fill()
    ellipse(c, 50, 72, 26, 24)
    c.set_source(rad(50, 66, 0, 28, [(0, "#d89a58"), (1, "#8a4a1a")]))
    c.fill()
    ellipse(c, 50, 75, 14, 13)
    src(c, "#f0c89a")
    c.fill()
    c.arc(50, 38, 22, 0, TAU)
    c.set_source(rad(46, 32, 0, 24, [(0, "#e6aa68"), (1, "#9a5a24")]))
    c.fill()
    ellipse(c, 50, 45, 10, 7.5)
    src(c, "#f0c89a")
    c.fill()
    ellipse(c, 50, 41, 4, 3)
    src(c, "#2a1408")
    c.fill()
    for sx in (-1, 1):
        c.arc(50 + sx * 9, 33, 3, 0, TAU)
        src(c, "#1a0a04")
        c.fill()
    c.move_to(40, 58)
    c.line_to(50, 63)
    c.line_to(60, 58)
    c.line_to(60, 66)
    c.line_to(50, 62)
    c.line_to(40, 66)
    c.close_path()
    src(c, "#ff3f6e")
    c.fill()


def _toy_duck(c):
    ellipse(c, 48, 68, 34, 22)
    c.set_source(rad(44, 60, 0, 36, [(0, "#fff27a"), (1, "#f0b800")]))
    c.fill()
    c.move_to(78, 58)
    c.curve_to(90, 52, 92, 64, 82, 70)
    c.close_path()
    src(c, "#f0b800")
    c.fill()
    c.arc(40, 36, 19, 0, TAU)
    c.set_source(rad(36, 30, 0, 20, [(0, "#fff27a"), (1, "#f0b800")]))
    c.fill()
    c.move_to(22, 38)
    c.curve_to(10, 36, 8, 44, 18, 47)
    c.curve_to(22, 48, 26, 45, 27, 42)
    c.close_path()
    src(c, "#ff7a1a")
    c.fill()
    c.arc(36, 32, 3.5, 0, TAU)
    src(c, "#1a0a04")
    c.fill()
    c.arc(35, 31, 1.2, 0, TAU)
    src(c, "#ffffff")
    c.fill()
    c.move_to(40, 66)
    c.curve_to(52, 58, 64, 62, 66, 72)
    c.curve_to(56, 76, 46, 74, 40, 66)
    src(c, "#f0a800")
    c.fill()


def _toy_ball(c):
    # six panels meeting at a pole up and to the left, alternately coloured
    cols = ["#ff3f5e", "#ffffff", "#ffd23f", "#ffffff", "#2ab8f0", "#ffffff"]
    px, py = 40, 34
    c.save()
    c.arc(50, 50, 40, 0, TAU)
    c.clip()
    for i, col in enumerate(cols):
        a0 = i * TAU / 6 + 0.3
        a1 = a0 + TAU / 6
        c.move_to(px, py)
        c.curve_to(px + 40 * math.cos(a0 - 0.35), py + 40 * math.sin(a0 - 0.35),
                   px + 90 * math.cos(a0), py + 90 * math.sin(a0),
                   px + 90 * math.cos(a0), py + 90 * math.sin(a0))
        c.line_to(px + 90 * math.cos(a1), py + 90 * math.sin(a1))
        c.curve_to(px + 90 * math.cos(a1), py + 90 * math.sin(a1),
                   px + 40 * math.cos(a1 - 0.35), py + 40 * math.sin(a1 - 0.35), px, py)
        src(c, col)
        c.fill()
    c.restore()
    c.arc(px, py, 7, 0, TAU)
    src(c, "#ffffff")
    c.fill()
    c.arc(50, 50, 40, 0, TAU)
    c.set_source(rad(50, 50, 12, 42, [(0, rgb("#ffffff", 0.0)), (1, rgb("#1a0a28", 0.4))], 40, 36))
    c.fill()
    c.arc(50, 50, 40, 0, TAU)
    src(c, "#1a0a28", 0.35)
    c.set_line_width(1.5)
    c.stroke()
    ellipse(c, 36, 28, 11, 6)
    src(c, "#ffffff", 0.7)
    c.fill()


def _toy_car(c):
    rrect(c, 10, 46, 80, 26, 10)
    c.set_source(lin(0, 46, 0, 72, [(0, "#ff6a5a"), (1, "#b8101a")]))
    c.fill()
    c.move_to(26, 48)
    c.curve_to(30, 26, 66, 26, 72, 48)
    c.close_path()
    c.set_source(lin(0, 28, 0, 48, [(0, "#ff6a5a"), (1, "#d8202a")]))
    c.fill()
    c.move_to(32, 46)
    c.curve_to(35, 32, 48, 32, 48, 32)
    c.line_to(48, 46)
    c.close_path()
    c.move_to(52, 46)
    c.line_to(52, 32)
    c.curve_to(60, 32, 66, 36, 67, 46)
    c.close_path()
    src(c, "#bfe8ff")
    c.fill()
    for x in (28, 72):
        c.arc(x, 72, 11, 0, TAU)
        src(c, "#1a1a28")
        c.fill()
        c.arc(x, 72, 5, 0, TAU)
        src(c, "#c8c8d8")
        c.fill()
    ellipse(c, 86, 56, 3.5, 3)
    src(c, "#ffe24a")
    c.fill()
    rrect(c, 16, 50, 30, 4, 2)
    src(c, "#ffffff", 0.55)
    c.fill()


def _toy_robot(c):
    c.move_to(50, 8)
    c.line_to(50, 20)
    src(c, "#6a7a9a")
    c.set_line_width(3)
    c.stroke()
    c.arc(50, 8, 5, 0, TAU)
    src(c, "#ff3f5e")
    c.fill()
    rrect(c, 26, 18, 48, 32, 8)
    c.set_source(lin(0, 18, 0, 50, [(0, "#d8e4f8"), (1, "#8a9ab8")]))
    c.fill()
    rrect(c, 32, 25, 36, 16, 5)
    src(c, "#1a2038")
    c.fill()
    for x in (42, 58):
        c.arc(x, 33, 4, 0, TAU)
        src(c, "#5ff2e0")
        c.fill()
    rrect(c, 22, 52, 56, 34, 8)
    c.set_source(lin(0, 52, 0, 86, [(0, "#8ab8f0"), (1, "#3a62a8")]))
    c.fill()
    for i, col in enumerate(("#ffd23f", "#ff3f5e", "#3bbf5a")):
        c.arc(38 + i * 12, 66, 4, 0, TAU)
        src(c, col)
        c.fill()
    rrect(c, 34, 74, 32, 5, 2)
    src(c, "#1a2038", 0.6)
    c.fill()
    for sx in (-1, 1):
        rrect(c, 50 + sx * 34 - 6, 54, 12, 24, 5)
        src(c, "#8a9ab8")
        c.fill()
    for x in (34, 58):
        rrect(c, x, 86, 10, 10, 3)
        src(c, "#5a6a8a")
        c.fill()


def _toy_rocket(c):
    c.move_to(50, 6)
    c.curve_to(70, 22, 68, 60, 64, 76)
    c.line_to(36, 76)
    c.curve_to(32, 60, 30, 22, 50, 6)
    c.close_path()
    c.set_source(lin(30, 0, 70, 0, [(0, "#c8d0e8"), (0.4, "#ffffff"), (1, "#a8b0c8")]))
    c.fill()
    c.save()
    c.move_to(50, 6)
    c.curve_to(70, 22, 68, 60, 64, 76)
    c.line_to(36, 76)
    c.curve_to(32, 60, 30, 22, 50, 6)
    c.clip()
    c.rectangle(0, 0, 100, 24)
    src(c, "#ff3f5e")
    c.fill()
    c.restore()
    c.arc(50, 42, 9, 0, TAU)
    src(c, "#2a62a8")
    c.fill()
    c.arc(50, 42, 6, 0, TAU)
    src(c, "#8ad8ff")
    c.fill()
    for sx in (-1, 1):
        c.move_to(50 + sx * 15, 56)
        c.line_to(50 + sx * 28, 82)
        c.line_to(50 + sx * 13, 76)
        c.close_path()
        src(c, "#ff3f5e")
        c.fill()
    c.move_to(40, 78)
    c.curve_to(42, 92, 48, 96, 50, 98)
    c.curve_to(52, 96, 58, 92, 60, 78)
    c.close_path()
    c.set_source(lin(0, 78, 0, 98, [(0, "#ffe24a"), (1, "#ff7a1a")]))
    c.fill()


def _toy_top(c):
    c.move_to(50, 94)
    c.curve_to(40, 80, 12, 60, 14, 46)
    c.curve_to(16, 32, 84, 32, 86, 46)
    c.curve_to(88, 60, 60, 80, 50, 94)
    c.close_path()
    c.save()
    c.clip()
    cols = ["#ff3f5e", "#ff8a1a", "#ffd23f", "#3bbf5a", "#2ab8f0", "#b889ff"]
    for i, col in enumerate(cols):
        c.rectangle(0, 36 + i * 10, 100, 10)
        src(c, col)
        c.fill()
    c.rectangle(0, 0, 100, 100)
    c.set_source(lin(14, 0, 86, 0, [(0, rgb("#000000", 0.25)), (0.4, rgb("#ffffff", 0.25)),
                                    (1, rgb("#000000", 0.3))]))
    c.fill()
    c.restore()
    rrect(c, 45, 14, 10, 26, 4)
    c.set_source(lin(45, 0, 55, 0, [(0, "#8a4f25"), (0.5, "#e0a868"), (1, "#8a4f25")]))
    c.fill()
    ellipse(c, 50, 40, 36, 7)
    src(c, "#ffffff", 0.35)
    c.fill()


def _toy_block(c):
    # a wooden letter cube
    c.move_to(20, 30)
    c.line_to(44, 16)
    c.line_to(86, 22)
    c.line_to(62, 36)
    c.close_path()
    src(c, "#ffd23f")
    c.fill()
    c.move_to(62, 36)
    c.line_to(86, 22)
    c.line_to(86, 66)
    c.line_to(62, 84)
    c.close_path()
    src(c, "#2ab8f0")
    c.fill()
    rrect(c, 14, 34, 50, 52, 4)
    src(c, "#ff3f5e")
    c.fill()
    rrect(c, 20, 40, 38, 40, 4)
    src(c, "#fff4dc")
    c.fill()
    label(c, "A", 39, 61, "display", 34, fill="#ff3f5e")
    c.save()
    c.translate(74, 52)
    c.scale(0.6, 1)
    rounded_star(c, 0, 0, 13, 6)
    src(c, "#ffffff")
    c.fill()
    c.restore()


def _toy_rings(c):
    c.rectangle(47, 12, 6, 76)
    c.set_source(lin(47, 0, 53, 0, [(0, "#8a4f25"), (0.5, "#e0a868"), (1, "#8a4f25")]))
    c.fill()
    c.arc(50, 12, 6, 0, TAU)
    src(c, "#ff3f5e")
    c.fill()
    cols = ["#b889ff", "#2ab8f0", "#3bbf5a", "#ffd23f", "#ff3f5e"]
    for i, col in enumerate(cols):
        w = 18 + i * 7
        y = 30 + i * 12
        ellipse(c, 50, y, w, 8)
        c.set_source(lin(50 - w, 0, 50 + w, 0, [(0, darken(col, 0.3)), (0.4, lighten(col, 0.3)),
                                                (1, darken(col, 0.35))]))
        c.fill()
    rrect(c, 12, 86, 76, 10, 4)
    c.set_source(lin(0, 86, 0, 96, [(0, "#e0a868"), (1, "#8a4f25")]))
    c.fill()


TOYS = {1: _toy_teddy, 2: _toy_duck, 3: _toy_ball, 4: _toy_car, 5: _toy_robot, 6: _toy_rocket,
        7: _toy_top, 8: _toy_block, 9: _toy_rings}


def toys(out):
    files = []
    for k, fn in TOYS.items():
        sx, sy = TOY_SCALE[k]

        def draw(c, fn=fn):
            c.scale(TOY_SIZE / 100, TOY_SIZE / 100)
            fn(c)

        body = scaled(TOY_SIZE, TOY_SIZE, sx, sy, draw)
        s = with_shadow(body, 3 / sx, 0.45, 0, 2 / sy)
        name = f"to{k}.png"
        save_png(s, os.path.join(out, name))
        files.append(name)
    return files


TASKS = [("tabe1", tabe1), ("mapbt", mapbt), ("overlay", overlay), ("cards", cards),
         ("notepad", notepad), ("keypad", keypad), ("broom2", broom2), ("box", box),
         ("toys", toys), ("again", again)]
