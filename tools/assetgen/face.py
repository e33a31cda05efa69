"""The tilt face: base picture and five features with their masks.

Everything is drawn at 0.8 on the 640 x 960 canvas, the base centred on
(320, 860) and feature i centred on its home point. When a feature is moved
d canvas units from home, the engine shifts its mask by -1.3 d in the
feature's own image units, which is -1.04 d on the canvas: the mask ends up
only 0.04 d from where it started. The masks therefore hold the shapes that
stay put on the face (the eye whites for the pupils, the face itself for the
nose), in an image as big as the feature's, with a black border: white shows
the feature, black hides it. The pupils and the nose are small in wide
transparent images so their masks have room for those shapes wherever the
tilt takes them.

The art is made to fit the ranges the tilt moves the features in (pupils
home +-175, nose +-220, each hovering up to one step beyond a bound while
held against it): each pupil travels 1.04 x 368 units against its window,
more than half the face, so the two eyes share one wide white that both
pupils roam, each drawn a little inwards of its picture's middle so that
at either end of its travel it stays whole on the screen; the nose rides on
a clear band of the face between the eyes and the cheeks, which blush below
it beside the mouth."""

import os

import cairo

from common import (TAU, ellipse, layer, lin, new, paint_surface, rad, rgb, save_png,
                    shadow_of, sparkle, src, superellipse)

SCALE = 0.8
BASE_CENTRE = (320, 860)
BASE_W, BASE_H = 800, 1250
HOMES = [(175, 660), (465, 660), (320, 795), (150, 780), (490, 780)]

# face geometry in canvas units; the head keeps clear of the canvas's sides,
# so that on a phone, where the canvas meets the screen's edges, the whole
# face shows
HEAD = (320, 712, 300, 232)  # centre x, y, radius x, y
HEAD_N = 2.8
# both pupils' window: two eyes merged into one white, centred where the
# pupils rest
PUPIL_R = 24
PUPIL_SHIFT = 80  # towards the middle of the face, from the picture's middle
EYE_CENTRES = [(HOMES[0][0] + PUPIL_SHIFT, 660), (HOMES[1][0] - PUPIL_SHIFT, 660)]
# wide enough for a pupil's travel either way (1.04 x 184) with room to spare
EYE_RX, EYE_RY, EYE_N = 220, 88, 2.2
# the brows stand over the eyes' halves, apart from each other
BROW_CENTRES = [(205, 540), (435, 540)]
NOSE_R = 40
# the blush, below the nose's band and beside the mouth
CHEEK_CENTRES = [(166, 890), (474, 890)]
CHEEK_RX, CHEEK_RY = 50, 22
MOUTH = (320, 868, 118)  # centre x, y and half width

FEATURE_SIZE = {1: (800, 200), 2: (800, 200), 3: (800, 150), 4: (200, 400), 5: (200, 400)}


def to_base(x, y):
    """Canvas point -> pixel of the base picture."""
    return ((x - BASE_CENTRE[0]) / SCALE + BASE_W / 2, (y - BASE_CENTRE[1]) / SCALE + BASE_H / 2)


def to_feature(i, x, y):
    """Canvas point -> pixel of feature i at its home."""
    w, h = FEATURE_SIZE[i]
    hx, hy = HOMES[i - 1]
    return ((x - hx) / SCALE + w / 2, (y - hy) / SCALE + h / 2)


def _head_path(ctx, to, inset=0.0):
    cx, cy, rx, ry = HEAD
    x, y = to(cx, cy)
    superellipse(ctx, x, y, (rx - inset) / SCALE, (ry - inset) / SCALE, HEAD_N, 160)


def _eyes_path(ctx, to, inset=0.0):
    """Both eye whites as one outline: the union of the two eyes, filled with
    the winding rule."""
    for (ex, ey) in EYE_CENTRES:
        x, y = to(ex, ey)
        superellipse(ctx, x, y, (EYE_RX - inset) / SCALE, (EYE_RY - inset) / SCALE, EYE_N, 160)
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)


def f1b(out):
    W, H = BASE_W, BASE_H
    s, ctx = new(W, H)
    tb = to_base
    k = 1 / SCALE

    def head(c):
        _head_path(c, tb)
        cx, cy = tb(HEAD[0], HEAD[1])
        c.set_source(rad(cx, cy, 0, HEAD[2] * k * 1.05, [(0, "#ffd9a0"), (0.6, "#ffb870"),
                                                         (1, "#e8843a")], cx - 60, cy - 140))
        c.fill()
        # rim light and shade
        _head_path(c, tb)
        c.set_source(lin(0, cy - HEAD[3] * k, 0, cy + HEAD[3] * k, [
            (0, rgb("#ffffff", 0.25)), (0.35, rgb("#ffffff", 0)), (0.8, rgb("#b04a10", 0)),
            (1, rgb("#b04a10", 0.35))]))
        c.fill()
        _head_path(c, tb, inset=3)
        src(c, "#7a3410")
        c.set_line_width(6)
        c.stroke()

    # ears behind the head, at its upper corners
    ears, ectx = new(W, H)
    for sx in (-1, 1):
        ex, ey = tb(320 + sx * 222, 512)
        ectx.save()
        ectx.translate(ex, ey)
        ectx.rotate(sx * 0.6)
        ellipse(ectx, 0, 0, 46, 70)
        ectx.set_source(lin(0, -70, 0, 70, [(0, "#ffc98a"), (1, "#e8843a")]))
        ectx.fill_preserve()
        src(ectx, "#7a3410")
        ectx.set_line_width(6)
        ectx.stroke()
        ellipse(ectx, 0, 8, 24, 44)
        src(ectx, "#ff8fa8")
        ectx.fill()
        ectx.restore()
    paint_surface(ctx, ears)

    hd = layer(W, H, lambda c: (_head_path(c, tb), src(c, "#ffb870"), c.fill()))
    paint_surface(ctx, shadow_of(hd, 14, "#000000", 0.5, 0, 10))
    paint_surface(ctx, layer(W, H, head))

    # party hat on top
    hat = layer(W, H, _hat)
    paint_surface(ctx, shadow_of(hat, 6, "#000000", 0.35, 4, 6))
    paint_surface(ctx, hat)

    # the eye white both pupils roam: outlined as one, a crease where the
    # two eyes meet
    _eyes_path(ctx, tb)
    src(ctx, "#5a2008")
    ctx.set_line_width(7)
    ctx.stroke()
    _eyes_path(ctx, tb)
    x, y = tb(320, 660)
    ctx.set_source(rad(x, y, 0, EYE_RX * k * 1.6, [(0, "#ffffff"), (0.75, "#f4f1ff"),
                                                   (1, "#d8d0ee")], x, y - 40))
    ctx.fill()
    ctx.save()
    _eyes_path(ctx, tb)
    ctx.clip()
    # a little shade under the upper lids
    top = tb(0, 660 - EYE_RY)[1]
    ctx.rectangle(0, top, W, 44)
    ctx.set_source(lin(0, top, 0, top + 44, [(0, rgb("#8a78b8", 0.35)), (1, rgb("#8a78b8", 0))]))
    ctx.fill()
    ctx.restore()
    for sy in (-1, 1):
        cx, cy = tb(320, 660 + sy * EYE_RY)
        ctx.move_to(cx, cy)
        ctx.line_to(cx, cy - sy * 34)
    src(ctx, "#5a2008", 0.7)
    ctx.set_line_width(5)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke()
    # eyebrows over the two eyes
    for i, (ex, ey) in enumerate(BROW_CENTRES):
        bx, by = tb(ex, ey)
        sx = -1 if i == 0 else 1
        ctx.save()
        ctx.translate(bx, by)
        ctx.rotate(sx * 0.12)
        ctx.move_to(-80, 16)
        ctx.curve_to(-32, -22, 32, -22, 80, 8)
        ctx.restore()
        src(ctx, "#6a2a0a")
        ctx.set_line_width(20)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.stroke()

    # mouth: a wide happy smile with a tongue, below the nose's band
    mx, my = tb(MOUTH[0], MOUTH[1])
    mw = MOUTH[2] / SCALE

    def mouth(c):
        c.move_to(mx - mw, my - 16)
        c.curve_to(mx - mw * 0.72, my + 90, mx + mw * 0.72, my + 90, mx + mw, my - 16)
        c.curve_to(mx + 50, my + 5, mx - 50, my + 5, mx - mw, my - 16)
        c.close_path()

    mouth(ctx)
    src(ctx, "#5a1010")
    ctx.fill_preserve()
    ctx.save()
    ctx.clip()
    ellipse(ctx, mx, my + 74, 62, 36)
    ctx.set_source(rad(mx, my + 66, 0, 62, [(0, "#ff8a9a"), (1, "#e0405a")]))
    ctx.fill()
    ctx.rectangle(mx - mw, my - 30, 2 * mw, 30)
    src(ctx, "#ffffff")
    ctx.fill()
    ctx.restore()
    mouth(ctx)
    src(ctx, "#5a2008")
    ctx.set_line_width(6)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.stroke()
    save_png(s, os.path.join(out, "f1b.png"))
    return ["f1b.png"]


def _hat(c):
    tip = to_base(372, 392)
    bl = to_base(250, 500)
    br = to_base(430, 472)
    c.move_to(*tip)
    c.line_to(*br)
    c.curve_to(br[0] - 60, br[1] + 40, bl[0] + 60, bl[1] + 30, *bl)
    c.close_path()
    c.set_source(lin(bl[0], 0, br[0], 0, [(0, "#2fb8e8"), (0.5, "#6ee0ff"), (1, "#1a7ac8")]))
    c.fill_preserve()
    c.save()
    c.clip()
    for k in range(-3, 5):
        c.move_to(bl[0] - 40 + k * 70, bl[1] + 60)
        c.line_to(bl[0] + 10 + k * 70, bl[1] + 60)
        c.line_to(tip[0] + 30 + k * 30, tip[1] - 40)
        c.line_to(tip[0] + 10 + k * 30, tip[1] - 40)
        c.close_path()
    src(c, "#ffd23f", 0.9)
    c.fill()
    c.restore()
    c.move_to(*tip)
    c.line_to(*br)
    c.curve_to(br[0] - 60, br[1] + 40, bl[0] + 60, bl[1] + 30, *bl)
    c.close_path()
    src(c, "#0a3a6a")
    c.set_line_width(5)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.stroke()
    c.set_source(rad(tip[0], tip[1], 0, 34, [(0, "#ffffff"), (0.4, "#ff9ad0"), (1, "#e0307a")],
                     tip[0] - 8, tip[1] - 10))
    c.arc(tip[0], tip[1], 30, 0, TAU)
    c.fill()


def pupil(out, i):
    w, h = FEATURE_SIZE[i]
    s, ctx = new(w, h)
    # drawn inwards of the picture's middle, where the eye it looks out of
    # rests
    x, y = to_feature(i, *EYE_CENTRES[i - 1])
    r = PUPIL_R / SCALE
    ctx.set_source(rad(x, y, 0, r, [(0, "#4aa8ff"), (0.55, "#2a66c8"), (0.85, "#1a3a8a"),
                                    (1, "#0a1a4a")], x - 4, y + 4))
    ctx.arc(x, y, r, 0, TAU)
    ctx.fill()
    ctx.arc(x, y, r * 0.55, 0, TAU)
    src(ctx, "#0a0a18")
    ctx.fill()
    ctx.arc(x - r * 0.32, y - r * 0.34, r * 0.26, 0, TAU)
    src(ctx, "#ffffff", 0.95)
    ctx.fill()
    ctx.arc(x + r * 0.3, y + r * 0.32, r * 0.11, 0, TAU)
    src(ctx, "#ffffff", 0.8)
    ctx.fill()
    save_png(s, os.path.join(out, f"f1m{i}.png"))
    # the eye white this pupil lives in, where the mask leaves it at rest
    m, mctx = new(w, h)
    src(mctx, "#000000")
    mctx.paint()
    _eyes_path(mctx, lambda a, b: to_feature(i, a, b), inset=3.5)
    src(mctx, "#ffffff")
    mctx.fill()
    _black_border(mctx, w, h)
    save_png(m, os.path.join(out, f"f1m{i}m.png"))
    return [f"f1m{i}.png", f"f1m{i}m.png"]


def nose(out):
    i = 3
    w, h = FEATURE_SIZE[i]
    s, ctx = new(w, h)
    x, y = w / 2, h / 2
    r = NOSE_R / SCALE
    sh, sctx = new(w, h)
    sctx.arc(x, y + 6, r, 0, TAU)
    src(sctx, "#000000")
    sctx.fill()
    paint_surface(ctx, shadow_of(sh, 8, "#7a2a00", 0.45, 0, 8))
    ctx.set_source(rad(x, y, 0, r, [(0, "#ff8a7a"), (0.55, "#f03a3a"), (1, "#a81020")],
                       x - r * 0.35, y - r * 0.4))
    ctx.arc(x, y, r, 0, TAU)
    ctx.fill()
    ellipse(ctx, x - r * 0.3, y - r * 0.42, r * 0.34, r * 0.2)
    src(ctx, "#ffffff", 0.85)
    ctx.fill()
    sparkle(ctx, x + r * 0.35, y - r * 0.1, 8, "#ffffff", 0.7)
    save_png(s, os.path.join(out, "f1m3.png"))
    # the face, where the nose may slide: it is hidden past the face's edge
    m, mctx = new(w, h)
    src(mctx, "#000000")
    mctx.paint()
    _head_path(mctx, lambda a, b: to_feature(i, a, b), inset=8)
    src(mctx, "#ffffff")
    mctx.fill()
    _black_border(mctx, w, h)
    save_png(m, os.path.join(out, "f1m3m.png"))
    return ["f1m3.png", "f1m3m.png"]


def cheek(out, i):
    w, h = FEATURE_SIZE[i]
    s, ctx = new(w, h)
    # the blush lies below the feature's point, clear of the nose's band
    x, y = to_feature(i, *CHEEK_CENTRES[i - 4])
    rx, ry = CHEEK_RX / SCALE, CHEEK_RY / SCALE
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(rx, ry)
    ctx.set_source(rad(0, 0, 0, 1, [(0, rgb("#ff5a8a", 0.75)), (0.6, rgb("#ff6a94", 0.5)),
                                    (1, rgb("#ff7aa0", 0.0))]))
    ctx.arc(0, 0, 1, 0, TAU)
    ctx.fill()
    ctx.restore()
    for dx in (-22, 0, 22):
        ctx.arc(x + dx, y - 4 + abs(dx) * 0.2, 3.5, 0, TAU)
        src(ctx, "#ffffff", 0.6)
        ctx.fill()
    # freckles just above the blush
    for (fx, fy) in ((-30, -24), (-10, -30), (12, -25)):
        ctx.arc(x + fx * (1 if i == 4 else -1), y + fy, 4.5, 0, TAU)
        src(ctx, "#c86a2a", 0.6)
        ctx.fill()
    save_png(s, os.path.join(out, f"f1m{i}.png"))
    m, mctx = new(w, h)
    src(mctx, "#000000")
    mctx.paint()
    ellipse(mctx, x, y - 8, rx + 4, ry + 34)
    src(mctx, "#ffffff")
    mctx.fill()
    _black_border(mctx, w, h)
    save_png(m, os.path.join(out, f"f1m{i}m.png"))
    return [f"f1m{i}.png", f"f1m{i}m.png"]


def _black_border(ctx, w, h, b=4):
    """Masks end in black on every side, so clamped edges hide."""
    src(ctx, "#000000")
    ctx.rectangle(0, 0, w, b)
    ctx.rectangle(0, h - b, w, b)
    ctx.rectangle(0, 0, b, h)
    ctx.rectangle(w - b, 0, b, h)
    ctx.fill()


TASKS = [("f1b", f1b), ("f1m1", lambda out: pupil(out, 1)), ("f1m2", lambda out: pupil(out, 2)),
         ("f1m3", nose), ("f1m4", lambda out: cheek(out, 4)), ("f1m5", lambda out: cheek(out, 5))]
