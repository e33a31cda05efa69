"""The party round: the seat token (drawn white, tinted per seat in the game),
the glow behind a picked seat, the prompt card, the card's and the results'
buttons, and the bar's END button, pack plates and seat hint, drawn as the
bottle screens' bar is."""

import math
import os

from bottle import bar_button, bar_plate
from common import (TAU, layer, lin, new, paint_surface, rad, rgb, rrect, save_png, shadow_of,
                    sparkle, src, star)

BUTTONS = {
    # file: (width, caption, top colour, bottom colour)
    "ptruth.png": (170, "TRUTH", "#7a8cff", "#2a2f9a"),
    "pdare.png": (170, "DARE", "#ff6fb5", "#a8164a"),
    "pdone.png": (170, "DONE", "#5ee07a", "#178a3a"),
    "pskip.png": (170, "SKIP", "#ffb347", "#b8560c"),
    "pagain.png": (240, "PLAY AGAIN", "#5ee07a", "#178a3a"),
    # the way home looks as the bar's MENU does
    "pmenu.png": (240, "MENU", "#4fb8ff", "#1346a8"),
    "pend.png": (160, "END", "#ff7a59", "#b3261e"),
}

PLATES = {
    # file: (width, first line, second line)
    "ppack1.png": (320, "FAMILY PACK", "for all ages"),
    "ppack2.png": (320, "FRIENDS PACK", "among friends"),
    "ppack3.png": (320, "PARTY PACK", "for a crowd"),
    "ppack4.png": (320, "COUPLES PACK", "sweet and romantic"),
    "ppack5.png": (320, "WILD PACK", "bold and daring"),
    "prename.png": (213, "TAP A SEAT", "to change its name"),
}


def token(out):
    """A glossy disc in light greys: the game multiplies it by the seat's colour."""
    size = 64
    s, ctx = new(size, size)
    c = size / 2

    def disc(g):
        g.arc(c, c, c - 4, 0, TAU)
        g.set_source(rad(c - 8, c - 10, 2, c, [(0, "#ffffff"), (0.6, "#ededed"), (1, "#b4b4b4")]))
        g.fill()
        g.arc(c, c, c - 4, 0, TAU)
        src(g, "#1a0428", 0.9)
        g.set_line_width(3)
        g.stroke()
        g.arc(c, c, c - 10, 0, TAU)
        src(g, "#ffffff", 0.7)
        g.set_line_width(1.5)
        g.stroke()
        # the shine of a lacquered chip, upper left
        g.save()
        g.translate(c - 8, c - 13)
        g.scale(1.0, 0.55)
        g.arc(0, 0, 14, 0, TAU)
        g.restore()
        src(g, "#ffffff", 0.75)
        g.fill()

    d = layer(size, size, disc)
    paint_surface(ctx, shadow_of(d, 2, "#000000", 0.5, 0, 2))
    paint_surface(ctx, d)
    save_png(s, os.path.join(out, "ptoken.png"))
    return ["ptoken.png"]


def halo(out):
    """Gold light behind the picked seat: a soft glow and short rays, clear in
    the middle where the token sits."""
    size = 170
    s, ctx = new(size, size)
    c = size / 2
    ctx.arc(c, c, c, 0, TAU)
    ctx.set_source(rad(c, c, 20, c, [(0, rgb("#fff3b0", 0.95)), (0.35, rgb("#ffd24a", 0.75)),
                                    (0.7, rgb("#ff9a3c", 0.25)), (1, rgb("#ff9a3c", 0))]))
    ctx.fill()
    for i in range(16):
        a = TAU * i / 16
        ctx.save()
        ctx.translate(c, c)
        ctx.rotate(a)
        ctx.move_to(-4, -36)
        ctx.line_to(0, -c + 6)
        ctx.line_to(4, -36)
        ctx.close_path()
        ctx.restore()
    ctx.set_source(rad(c, c, 30, c, [(0, rgb("#ffffff", 0.9)), (1, rgb("#ffe07a", 0))]))
    ctx.fill()
    for i in range(6):
        a = TAU * (i + 0.5) / 6
        sparkle(ctx, c + 62 * math.cos(a), c + 62 * math.sin(a), 5, "#ffffff", 0.9)
    save_png(s, os.path.join(out, "phalo.png"))
    return ["phalo.png"]


def card(out):
    """The prompt card: warm paper in a gold frame, a little shadow below."""
    w, h = 400, 560

    def face(g):
        rrect(g, 6, 4, w - 12, h - 12, 26)
        g.set_source(lin(0, 4, 0, h - 8, [(0, "#fffaf0"), (1, "#ffe9c4")]))
        g.fill()
        rrect(g, 6, 4, w - 12, h - 12, 26)
        g.set_source(lin(0, 0, w, h, [(0, "#ffd86b"), (0.5, "#c88a1e"), (1, "#ffd86b")]))
        g.set_line_width(5)
        g.stroke()
        rrect(g, 16, 14, w - 32, h - 32, 18)
        src(g, "#c88a1e", 0.45)
        g.set_line_width(1.5)
        g.stroke()
        # corner stars, the round's own mark
        for x, y in ((34, h - 40), (w - 34, h - 40)):
            star(g, x, y, 9, 4)
            src(g, "#ff86bb", 0.8)
            g.fill()

    f = layer(w, h, face)
    s, ctx = new(w, h)
    paint_surface(ctx, shadow_of(f, 4, "#000000", 0.45, 0, 3))
    paint_surface(ctx, f)
    save_png(s, os.path.join(out, "pcard.png"))
    return ["pcard.png"]


def buttons(out):
    files = []
    for name, (w, cap, top, bottom) in BUTTONS.items():
        save_png(bar_button(w, cap, None, top, bottom), os.path.join(out, name))
        files.append(name)
    for name, (w, first, second) in PLATES.items():
        save_png(bar_plate(w, first, second, None), os.path.join(out, name))
        files.append(name)
    return sorted(files)


TASKS = [("ptoken", token), ("phalo", halo), ("pcard", card), ("pbuttons", buttons)]
