"""Backgrounds of the information screens and the sample scenes: three
distinct, fairly dark pictures that white text reads well on. bg.jpg is also
shown turned a quarter, so it has no up or down. Also the sample scenes'
small round close button."""

import os

import cairo
import numpy as np

from common import (TAU, blurred_surface, layer, lin, new, paint_surface, rad, rgb, save_jpg,
                    save_png, shadow_of, sparkle, src)

W, H = 320, 480


def bg(out):
    rng = np.random.default_rng(81)
    s, ctx = new(W, H)
    ctx.set_source(rad(W / 2, H / 2, 0, 300, [(0, "#3a3ac8"), (0.55, "#1c1a6a"), (1, "#0a0a2a")]))
    ctx.paint()
    rings = layer(W, H, lambda c: _rings(c))
    paint_surface(ctx, blurred_surface(rings, 2))
    for _ in range(70):
        x, y = rng.random() * W, rng.random() * H
        sparkle(ctx, x, y, 1.5 + rng.random() * 4, "#ffffff", 0.3 + 0.6 * rng.random())
    save_jpg(s, os.path.join(out, "bg.jpg"))
    return ["bg.jpg"]


def _rings(c):
    for k in range(1, 9):
        c.arc(W / 2, H / 2, 34 * k, 0, TAU)
        src(c, "#8ab8ff", 0.22 - 0.02 * k)
        c.set_line_width(6)
        c.stroke()


def bg2(out):
    s, ctx = new(W, H)
    ctx.set_source(lin(0, 0, W, H, [(0, "#0e6a6a"), (0.5, "#0a4a5a"), (1, "#08283a")]))
    ctx.paint()
    for i in range(-10, 20):
        x = i * 40
        ctx.move_to(x, 0)
        ctx.line_to(x + 20, 0)
        ctx.line_to(x + 20 - H * 0.6, H)
        ctx.line_to(x - H * 0.6, H)
        ctx.close_path()
    src(ctx, "#ffffff", 0.05)
    ctx.fill()
    ctx.set_source(rad(W * 0.8, H * 0.1, 0, 360, [(0, rgb("#5ff2e0", 0.35)), (1, rgb("#5ff2e0", 0))]))
    ctx.paint()
    for j in range(12):
        for i in range(8):
            x, y = 20 + i * 40 + (20 if j % 2 else 0), 20 + j * 40
            ctx.arc(x, y, 2, 0, TAU)
    src(ctx, "#ffffff", 0.12)
    ctx.fill()
    save_jpg(s, os.path.join(out, "bg2.jpg"))
    return ["bg2.jpg"]


def bg3(out):
    rng = np.random.default_rng(83)
    s, ctx = new(W, H)
    ctx.set_source(lin(0, 0, 0, H, [(0, "#5a1a6a"), (0.55, "#b02a6a"), (1, "#e8683a")]))
    ctx.paint()
    bok = layer(W, H, lambda c: _bokeh(c, rng))
    paint_surface(ctx, blurred_surface(bok, 3))
    ctx.set_source(rad(W / 2, H * 1.05, 0, 300, [(0, rgb("#ffd080", 0.4)), (1, rgb("#ffd080", 0))]))
    ctx.paint()
    ctx.set_source(rad(W / 2, H / 2, 150, 360, [(0, rgb("#000000", 0)), (1, rgb("#000000", 0.4))]))
    ctx.paint()
    save_jpg(s, os.path.join(out, "bg3.jpg"))
    return ["bg3.jpg"]


def _bokeh(c, rng):
    for _ in range(40):
        x, y = rng.random() * W, rng.random() * H
        r = 8 + rng.random() ** 2 * 40
        col = ["#ffd080", "#ff8ac4", "#ffffff"][int(rng.integers(0, 3))]
        c.arc(x, y, r, 0, TAU)
        src(c, col, 0.08 + 0.18 * rng.random())
        c.fill()
        c.arc(x, y, r, 0, TAU)
        src(c, col, 0.15)
        c.set_line_width(1.5)
        c.stroke()


def closebt(out):
    # 44 x 44 on screen: a glossy red disc with a white cross, on any background
    n = 44
    c = n / 2
    r = 15

    def disc(ctx):
        ctx.arc(c, c, r, 0, TAU)
        ctx.set_source(rad(c, c, 0, r, [(0, "#ff8a7a"), (0.75, "#e8384f"), (1, "#a8101a")],
                           c - 4, c - 6))
        ctx.fill_preserve()
        src(ctx, "#ffffff", 0.95)
        ctx.set_line_width(2.5)
        ctx.stroke()
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        for sx in (-1, 1):
            ctx.move_to(c - 6, c - 6 * sx)
            ctx.line_to(c + 6, c + 6 * sx)
        src(ctx, "#ffffff")
        ctx.set_line_width(3.6)
        ctx.stroke()
        # the gloss along the top
        ctx.save()
        ctx.translate(c, c - 7)
        ctx.scale(1, 0.45)
        ctx.arc(0, 0, 9, 0, TAU)
        ctx.restore()
        src(ctx, "#ffffff", 0.35)
        ctx.fill()

    s, ctx = new(n, n)
    d = layer(n, n, disc)
    paint_surface(ctx, shadow_of(d, 2.5, "#000000", 0.5, 0, 1.5))
    paint_surface(ctx, d)
    save_png(s, os.path.join(out, "closebt.png"))
    return ["closebt.png"]


TASKS = [("bg", bg), ("bg2", bg2), ("bg3", bg3), ("closebt", closebt)]
