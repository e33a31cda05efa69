"""Menu pictures: the party backdrop (also the canvas of the bottle screens),
the faint rocking pattern, the soft cover of the setup page, the letterbox
frame, and the setup page's bottle row: the shelf, the six bottles to choose
from, the marker of the chosen one and the lock on those not yet unlocked."""

import math
import os

import cairo
import numpy as np

from common import (PI, TAU, blurred_surface, ellipse, heart, layer, lin, new, paint_surface, rad,
                    rgb, rotate_ccw, rrect, save_png, shadow_of, sparkle, src, star, with_shadow)

CONFETTI = ["#ffc93c", "#ff6fb5", "#20c5b5", "#58cfff", "#ff7a1a", "#ffffff", "#b889ff"]


def party_backdrop(w, h, seed, centre=None, calm=0.0):
    """Night-club gradient with light rays, bokeh, streamers and confetti.
    calm (0..1) keeps the middle quieter, for the bottle to lie on."""
    rng = np.random.default_rng(seed)
    cx, cy = centre or (w / 2, h * 0.46)
    s, ctx = new(w, h)
    R = math.hypot(w, h) * 0.62
    ctx.set_source(rad(cx, cy, 0, R, [(0, "#b03aa8"), (0.25, "#6e22a8"), (0.6, "#34105e"),
                                      (1, "#12052a")]))
    ctx.paint()
    # light rays
    rays = layer(w, h, lambda c: _rays(c, cx, cy, R * 1.3, 28))
    paint_surface(ctx, blurred_surface(rays, 3), 0, 0, 1.0)
    # bokeh
    bok, bctx = new(w, h)
    for _ in range(int(w * h / 9000)):
        x, y = rng.random() * w, rng.random() * h
        d = math.hypot((x - cx) / w, (y - cy) / h)
        r = (6 + rng.random() ** 2 * 42) * w / 640
        a = (0.08 + 0.25 * rng.random()) * (0.35 + 0.65 * min(1, d * 2.2 + (1 - calm)))
        col = CONFETTI[int(rng.integers(0, len(CONFETTI)))]
        bctx.set_source(rad(x, y, 0, r, [(0, rgb(col, a)), (0.75, rgb(col, a * 0.8)),
                                         (1, rgb(col, 0))]))
        bctx.arc(x, y, r, 0, TAU)
        bctx.fill()
    paint_surface(ctx, blurred_surface(bok, 2.5 * w / 640))
    # centre glow
    ctx.set_source(rad(cx, cy, 0, w * 0.55, [(0, rgb("#ff9ad8", 0.35)), (1, rgb("#ff9ad8", 0))]))
    ctx.paint()
    # streamers from the top corners
    st = layer(w, h, lambda c: _streamers(c, w, h, rng))
    paint_surface(ctx, with_shadow(st, 4 * w / 640, 0.4, 0, 4 * w / 640))
    # confetti, thinner towards the middle
    cf = layer(w, h, lambda c: _confetti(c, w, h, cx, cy, rng, calm))
    paint_surface(ctx, with_shadow(cf, 2 * w / 640, 0.35, 0, 2 * w / 640))
    for _ in range(int(w * h / 16000)):
        x, y = rng.random() * w, rng.random() * h
        sparkle(ctx, x, y, (3 + rng.random() * 9) * w / 640, "#ffffff", 0.4 + 0.5 * rng.random())
    # vignette
    ctx.set_source(rad(cx, cy, R * 0.45, R * 1.05, [(0, rgb("#000000", 0)),
                                                    (1, rgb("#000000", 0.55))]))
    ctx.paint()
    return s


def _rays(ctx, cx, cy, R, n):
    for i in range(n):
        a0 = i * TAU / n
        a1 = a0 + TAU / n * 0.5
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, R, a0, a1)
        ctx.close_path()
    ctx.set_source(rad(cx, cy, 0, R, [(0, rgb("#ffffff", 0.16)), (0.5, rgb("#ffd6f4", 0.07)),
                                      (1, rgb("#ffffff", 0.0))]))
    ctx.fill()


def _streamers(ctx, w, h, rng):
    k = w / 640
    for side in (0, 1):
        for j in range(3):
            col = ["#ff6fb5", "#ffc93c", "#20c5b5"][(j + side) % 3]
            x0 = (-20 + j * 70) * k if side == 0 else w - (-20 + j * 70) * k
            pts = []
            for i in range(26):
                t = i / 25
                y = -10 * k + t * (210 + 60 * j) * k
                x = x0 + (1 if side == 0 else -1) * (t * 90 * k + 22 * k * math.sin(t * 11 + j))
                pts.append((x, y))
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            for width, c in ((6 * k, col), (2 * k, "#ffffff")):
                ctx.move_to(*pts[0])
                for p in pts[1:]:
                    ctx.line_to(*p)
                src(ctx, c, 1.0 if c == col else 0.45)
                ctx.set_line_width(width)
                ctx.stroke()


def _confetti(ctx, w, h, cx, cy, rng, calm):
    k = w / 640
    n = int(w * h / 2600)
    for _ in range(n):
        x, y = rng.random() * w, rng.random() * h
        d = math.hypot((x - cx) / (w * 0.5), (y - cy) / (h * 0.5))
        if calm and d < 0.75 and rng.random() < calm:
            continue
        col = CONFETTI[int(rng.integers(0, len(CONFETTI)))]
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(rng.random() * TAU)
        kind = rng.random()
        sz = (4 + rng.random() * 6) * k
        if kind < 0.5:
            sq = 0.35 + 0.65 * abs(math.cos(rng.random() * PI))
            ctx.rectangle(-sz, -sz * 0.45 * sq, sz * 2, sz * 0.9 * sq)
        elif kind < 0.8:
            ctx.arc(0, 0, sz * 0.6, 0, TAU)
        else:
            star(ctx, 0, 0, sz * 1.1, sz * 0.5)
        src(ctx, col)
        ctx.fill_preserve()
        src(ctx, "#ffffff", 0.35)
        ctx.set_line_width(0.8 * k)
        ctx.stroke()
        ctx.restore()


def bk01(out):
    s = party_backdrop(640, 960, 1, calm=0.7)
    save_png(s, os.path.join(out, "bk01.png"))
    return ["bk01.png"]


def background2(out):
    """A sparse lattice of twinkles, hearts and stars on transparency: drawn
    over the backdrop as it is, and again bigger, fainter and rocking."""
    w, h = 360, 540
    s, ctx = new(w, h)
    step = 45
    for j in range(-1, h // step + 2):
        for i in range(-1, w // step + 2):
            x = i * step + (step / 2 if j % 2 else 0)
            y = j * step
            kind = (i * 7 + j * 3) % 4
            if kind == 0:
                sparkle(ctx, x, y, 7, "#ffffff", 0.5)
            elif kind == 1:
                heart(ctx, x, y, 5)
                src(ctx, "#ff9ad0", 0.45)
                ctx.fill()
            elif kind == 2:
                star(ctx, x, y, 6, 2.6)
                src(ctx, "#ffd86b", 0.5)
                ctx.fill()
            else:
                ctx.arc(x, y, 2.4, 0, TAU)
                src(ctx, "#ffffff", 0.45)
                ctx.fill()
    save_png(s, os.path.join(out, "background2.png"))
    return ["background2.png"]


def covw(out):
    w, h = 320, 480
    s, ctx = new(w, h)
    ctx.set_source(lin(0, 0, 0, h, [(0, "#fff6fb"), (0.5, "#f3e6ff"), (1, "#ffe9f4")]))
    ctx.paint()
    ctx.set_source(rad(w / 2, h / 2, 40, 330, [(0, rgb("#ffffff", 0.9)), (1, rgb("#ffffff", 0))]))
    ctx.paint()
    for i in range(6):
        ctx.move_to(-40 + i * 90, 0)
        ctx.line_to(-40 + i * 90 + 60, 0)
        ctx.line_to(-40 + i * 90 - 200, h)
        ctx.line_to(-40 + i * 90 - 260, h)
        ctx.close_path()
    src(ctx, "#ffffff", 0.25)
    ctx.fill()
    save_png(s, os.path.join(out, "covw.png"))
    return ["covw.png"]


def lbcov(out):
    """Velvet stage frame with marquee bulbs around the content area; drawn
    upright here, stored turned a quarter to the left because the game turns
    it by 90 degrees clockwise."""
    W, H = 640, 960
    hx, hy, hw, hh = 160, 240, 320, 480
    s, ctx = new(W, H)
    ctx.set_source(rad(W / 2, H / 2, 100, 620, [(0, "#4a1670"), (1, "#14041f")]))
    ctx.paint()
    # damask dots
    for j in range(0, H + 40, 40):
        for i in range(0, W + 40, 40):
            x = i + (20 if (j // 40) % 2 else 0)
            ctx.save()
            ctx.translate(x, j)
            ctx.rotate(PI / 4)
            rrect(ctx, -6, -6, 12, 12, 3)
            ctx.restore()
            src(ctx, "#ffd86b", 0.08)
            ctx.fill()
            sparkle(ctx, x + 20, j + 20, 4, "#ffffff", 0.07)
    # curtain folds left and right
    for side in (0, 1):
        for k in range(6):
            x = (k * 26 + 6) if side == 0 else W - (k * 26 + 6)
            ctx.set_source(lin(x - 13, 0, x + 13, 0, [(0, rgb("#000000", 0.0)),
                                                      (0.5, rgb("#ff5ab0", 0.10)),
                                                      (1, rgb("#000000", 0.0))]))
            ctx.rectangle(x - 13, 0, 26, H)
            ctx.fill()
    # gold frame around the opening
    bezel = layer(W, H, lambda c: _gold_bezel(c, hx, hy, hw, hh))
    paint_surface(ctx, with_shadow(bezel, 6, 0.6, 0, 3))
    bulbs = layer(W, H, lambda c: _bulbs(c, hx - 22, hy - 22, hw + 44, hh + 44))
    glow = shadow_of(bulbs, 7, "#ffcc55", 0.9)
    paint_surface(ctx, glow)
    paint_surface(ctx, bulbs)
    # clear the content area exactly
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    ctx.rectangle(hx, hy, hw, hh)
    ctx.fill()
    save_png(rotate_ccw(s), os.path.join(out, "lbcov.png"))
    return ["lbcov.png"]


def _gold_bezel(ctx, x, y, w, h):
    for pad, width, c in ((16, 18, "#7a4a08"), (16, 14, None), (4, 3, "#fff2b0")):
        rrect(ctx, x - pad, y - pad, w + 2 * pad, h + 2 * pad, 10)
        if c is None:
            ctx.set_source(lin(x, y - 30, x + 40, y + 30, [(0, "#fff0a0"), (0.5, "#e0a020"),
                                                          (1, "#8a5208")]))
            ctx.set_line_width(width)
            ctx.stroke()
            continue
        src(ctx, c)
        ctx.set_line_width(width)
        ctx.stroke()


def _bulbs(ctx, x, y, w, h):
    step = 32
    pts = []
    nx, ny = int(w // step), int(h // step)
    for i in range(nx + 1):
        pts += [(x + i * w / nx, y), (x + i * w / nx, y + h)]
    for j in range(1, ny):
        pts += [(x, y + j * h / ny), (x + w, y + j * h / ny)]
    for (px, py) in pts:
        ctx.set_source(rad(px, py, 0, 6.5, [(0, "#ffffff"), (0.45, "#fff3b0"), (1, "#ffb020")],
                           px - 1.5, py - 1.5))
        ctx.arc(px, py, 6, 0, TAU)
        ctx.fill()


def wss(out):
    """A glass shelf with gold trim; the bottles stand on its upper surface."""
    w, h = 300, 120
    s, ctx = new(w, h)
    body = layer(w, h, lambda c: _shelf(c, w, h))
    sh = shadow_of(body, 6, "#000000", 0.5, 0, 6)
    paint_surface(ctx, sh)
    paint_surface(ctx, body)
    save_png(s, os.path.join(out, "wss.png"))
    return ["wss.png"]


def _shelf(ctx, w, h):
    top, front, bottom = 50, 84, 104
    ctx.move_to(24, top)
    ctx.line_to(w - 24, top)
    ctx.line_to(w - 6, front)
    ctx.line_to(6, front)
    ctx.close_path()
    ctx.set_source(lin(0, top, 0, front, [(0, rgb("#ffffff", 0.35)), (1, rgb("#ffd6f4", 0.65))]))
    ctx.fill()
    ctx.move_to(24, top)
    ctx.line_to(w - 24, top)
    src(ctx, "#ffffff", 0.8)
    ctx.set_line_width(1.5)
    ctx.stroke()
    rrect(ctx, 4, front, w - 8, bottom - front, 5)
    ctx.set_source(lin(0, front, 0, bottom, [(0, "#fff0a0"), (0.45, "#e5a822"), (1, "#8a5208")]))
    ctx.fill()
    rrect(ctx, 8, front + 2, w - 16, 5, 2.5)
    src(ctx, "#ffffff", 0.55)
    ctx.fill()
    for x in (30, w / 2, w - 30):
        star(ctx, x, (front + bottom) / 2 + 1, 5, 2.2)
        src(ctx, "#fff7d0")
        ctx.fill()


def botsel(out):
    """The marker of the chosen bottle in the row, drawn at 0.5 over the
    shelf and under the bottles: a lit glass card behind the bottle with a
    gold rim (as the theme bar's marker, in the row's gold), a ring of light
    round its foot and a tick on the shelf's front below it. 92 x 216: 46
    units wide, one place of the row, its centre 12 units below the bottles'
    centre, its top clear of the "Bottle Selection" heading."""
    w, h = 92, 216
    cx = w / 2
    # in pixels from the picture's top: the card, the bottle's foot, the tick
    card_top, card_bottom, card_w = 10, 184, 78
    foot_y, tick_y = 176, 202
    s, ctx = new(w, h)

    def card(c):
        rrect(c, cx - card_w / 2, card_top, card_w, card_bottom - card_top, 16)

    def rim(c):
        card(c)
        src(c, "#ffd86b")
        c.set_line_width(3)
        c.stroke()

    paint_surface(ctx, shadow_of(layer(w, h, rim), 5, "#ffc93c", 1.0))
    card(ctx)
    ctx.set_source(lin(0, card_top, 0, card_bottom, [(0, rgb("#ffffff", 0.62)),
                                                     (0.6, rgb("#fff3d0", 0.4)),
                                                     (1, rgb("#ffd86b", 0.55))]))
    ctx.fill()
    # the card's own gloss on its upper part
    rrect(ctx, cx - card_w / 2 + 5, card_top + 4, card_w - 10, 46, 12)
    ctx.set_source(lin(0, card_top + 4, 0, card_top + 50, [(0, rgb("#ffffff", 0.55)),
                                                           (1, rgb("#ffffff", 0))]))
    ctx.fill()
    paint_surface(ctx, layer(w, h, rim))
    card(ctx)
    src(ctx, "#8a5208", 0.6)
    ctx.set_line_width(1)
    ctx.stroke()

    def ring(c):
        ellipse(c, cx, foot_y, 34, 8)
        src(c, "#fff3b0")
        c.set_line_width(3)
        c.stroke()

    r = layer(w, h, ring)
    paint_surface(ctx, shadow_of(r, 4, "#ffc93c", 1.0))
    paint_surface(ctx, r)

    def tick(c):
        c.arc(cx, tick_y, 12, 0, TAU)
        c.set_source(rad(cx, tick_y, 0, 12, [(0, "#ff86bb"), (1, "#d4318c")], cx - 3, tick_y - 4))
        c.fill_preserve()
        src(c, "#ffffff")
        c.set_line_width(2.4)
        c.stroke()
        c.move_to(cx - 6, tick_y + 0.5)
        c.line_to(cx - 1.5, tick_y + 5)
        c.line_to(cx + 6, tick_y - 4.5)
        c.set_line_width(3.2)
        c.set_line_cap(cairo.LINE_CAP_ROUND)
        c.set_line_join(cairo.LINE_JOIN_ROUND)
        c.stroke()

    paint_surface(ctx, with_shadow(layer(w, h, tick), 2, 0.5, 0, 1.5))
    save_png(s, os.path.join(out, "botsel.png"))
    return ["botsel.png"]


def bots(out):
    """The setup page's row: the six bottles to choose from, standing, in the
    order of bottle1.png ... bottle6.png."""
    import bottle  # it draws with the menu's backdrop, so not at the top

    w, h = 200, 540
    files = []
    for i, design in enumerate(bottle.DESIGNS, 1):
        s, ctx = new(w, h)
        # Room above the cap: at the setup page's scale the picture's top edge
        # lies under the "Bottle Selection" heading, the foot stays on the shelf.
        b = bottle.side_bottle(design, w, h, 522, 465)
        paint_surface(ctx, with_shadow(b, 5, 0.45, 3, 4))
        name = f"bot{i}.png"
        save_png(s, os.path.join(out, name))
        files.append(name)
    return files


def botlock(out):
    """The lock on a bottle of the row that the player has not yet unlocked,
    drawn at 0.5 over the bottle's middle (also on the market's cards): a gold
    padlock with a steel shackle and a dark keyhole, on a soft shadow so it
    reads over any bottle. 60 x 72: 30 units wide, well inside one place of
    the row."""
    w, h = 60, 72
    cx = w / 2
    body_x, body_y, body_w, body_h = 9, 30, 42, 34

    def shackle(c):
        c.set_line_cap(cairo.LINE_CAP_BUTT)
        c.move_to(cx - 12, body_y + 2)
        c.line_to(cx - 12, 22)
        c.arc(cx, 22, 12, PI, 0)
        c.line_to(cx + 12, body_y + 2)
        c.set_line_width(7)
        src(c, "#4a5260")
        c.stroke_preserve()
        c.set_line_width(4.5)
        c.set_source(lin(cx - 14, 0, cx + 14, 0, [(0, "#9aa6b8"), (0.45, "#f4f8ff"),
                                                  (1, "#7a8698")]))
        c.stroke()

    def body(c):
        rrect(c, body_x, body_y, body_w, body_h, 7)
        c.set_source(lin(0, body_y, 0, body_y + body_h, [(0, "#fff09a"), (0.45, "#ffc93c"),
                                                         (1, "#c47a10")]))
        c.fill_preserve()
        src(c, "#7a4a08")
        c.set_line_width(1.6)
        c.stroke()
        # the gloss along its top
        rrect(c, body_x + 4, body_y + 3, body_w - 8, 9, 4.5)
        src(c, "#ffffff", 0.45)
        c.fill()
        # the keyhole
        c.arc(cx, body_y + 15, 4.2, 0, TAU)
        c.move_to(cx - 2.4, body_y + 16)
        c.line_to(cx + 2.4, body_y + 16)
        c.line_to(cx + 3.2, body_y + 26)
        c.line_to(cx - 3.2, body_y + 26)
        c.close_path()
        src(c, "#3a1e04")
        c.fill()

    lock = layer(w, h, lambda c: (shackle(c), body(c)))
    s, ctx = new(w, h)
    paint_surface(ctx, shadow_of(lock, 3, "#000000", 0.6, 0, 2))
    paint_surface(ctx, lock)
    save_png(s, os.path.join(out, "botlock.png"))
    return ["botlock.png"]


TASKS = [("bk01", bk01), ("background2", background2), ("covw", covw), ("lbcov", lbcov),
         ("wss", wss), ("bots", bots), ("botsel", botsel),
         ("botlock", botlock)]
