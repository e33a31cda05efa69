"""The 64 widget icons, drawn as vector shapes on a 32 x 32 cell. Every theme
draws the same set in its own colours; five of them are little full-colour
pictures (the theme choices of the setup page). ICONS[n - 1] is icon n."""

import math

import cairo

from common import (PI, TAU, ellipse, heart, lin, new, rad, rgb, rrect, shadow_of, smooth_poly,
                    src, star)


class Painter:
    """Collects shapes, then strokes all outlines, fills all bodies and draws
    the details on top, so touching shapes merge into one silhouette."""

    def __init__(self, ctx, style):
        self.ctx = ctx
        self.st = style
        self.shapes = []
        self.details = []

    def shape(self, fn, evenodd=False, fill=None):
        self.shapes.append((fn, evenodd, fill))

    def detail(self, fn, width=None, colour=None):
        self.details.append((fn, width, colour))

    def run(self):
        ctx = self.ctx
        ow = self.st["outline_w"]
        for fn, evenodd, _ in self.shapes:
            ctx.new_path()
            fn(ctx)
            ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD if evenodd else cairo.FILL_RULE_WINDING)
            src(ctx, self.st["outline"])
            ctx.set_line_width(ow)
            ctx.set_line_join(cairo.LINE_JOIN_ROUND)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            ctx.stroke()
        for fn, evenodd, fill in self.shapes:
            ctx.new_path()
            fn(ctx)
            ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD if evenodd else cairo.FILL_RULE_WINDING)
            if fill:
                src(ctx, fill)
            else:
                ctx.set_source(lin(0, 3, 0, 29, [(0, self.st["fill_top"]),
                                                 (1, self.st["fill_bottom"])]))
            ctx.fill()
        for fn, width, colour in self.details:
            ctx.new_path()
            ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
            fn(ctx)
            src(ctx, colour or self.st["detail"])
            if width:
                ctx.set_line_width(width)
                ctx.set_line_cap(cairo.LINE_CAP_ROUND)
                ctx.set_line_join(cairo.LINE_JOIN_ROUND)
                ctx.stroke()
            else:
                ctx.fill()
        ctx.new_path()


def _poly(pts):
    def f(ctx):
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        ctx.close_path()
    return f


def _circle(cx, cy, r):
    def f(ctx):
        ctx.new_sub_path()
        ctx.arc(cx, cy, r, 0, TAU)
    return f


def _rr(x, y, w, h, r):
    return lambda ctx: rrect(ctx, x, y, w, h, r)


def _stroke_path(fn):
    return fn


def i_home(p):
    p.shape(_poly([(16, 5), (28, 16), (25, 16), (25, 27), (7, 27), (7, 16), (4, 16)]))
    p.detail(_rr(13.5, 19, 5, 8, 1.2))


def i_star(p):
    p.shape(lambda c: star(c, 16, 17, 12.5, 5.4))


def i_heart(p):
    p.shape(lambda c: heart(c, 16, 16.5, 11.5))


def i_gear(p):
    def g(c):
        n = 8
        for i in range(n * 2):
            a = i * PI / n
            r = 12.5 if i % 2 == 0 else 9.5
            a0, a1 = a - PI / n * 0.45, a + PI / n * 0.45
            if i == 0:
                c.move_to(16 + r * math.cos(a0), 16 + r * math.sin(a0))
            c.line_to(16 + r * math.cos(a0), 16 + r * math.sin(a0))
            c.line_to(16 + r * math.cos(a1), 16 + r * math.sin(a1))
        c.close_path()
        c.new_sub_path()
        c.arc(16, 16, 4.2, 0, TAU)
    p.shape(g, evenodd=True)


def i_info(p):
    p.shape(_circle(16, 16, 12))
    p.detail(_circle(16, 10, 2.1))
    p.detail(_rr(14, 13.5, 4, 10, 1.5))


def i_question(p):
    p.shape(_circle(16, 16, 12))

    def q(c):
        c.arc(16, 12.5, 4.2, PI * 1.05, PI * 2.35)
        c.line_to(16, 18)
    p.detail(q, width=3.0)
    p.detail(_circle(16, 22.5, 1.9))


def _speaker(c):
    c.move_to(5, 12.5)
    c.line_to(10, 12.5)
    c.line_to(16, 7)
    c.line_to(16, 25)
    c.line_to(10, 19.5)
    c.line_to(5, 19.5)
    c.close_path()


def i_sound(p):
    p.shape(_speaker)
    for r in (5.5, 10):
        p.shape(lambda c, r=r: (c.arc(16.5, 16, r, -0.8, 0.8), c.arc_negative(16.5, 16, r - 2.4, 0.8, -0.8), c.close_path()))


def i_mute(p):
    p.shape(_speaker)

    def x(c):
        c.move_to(20, 12)
        c.line_to(27, 20)
        c.move_to(27, 12)
        c.line_to(20, 20)
    p.shape(lambda c: None)
    p.detail(x, width=5.0, colour=p.st["outline"])
    p.detail(x, width=2.6, colour=p.st["fill_top"])


def i_music(p):
    p.shape(lambda c: ellipse(c, 10, 23, 4.6, 3.6))
    p.shape(lambda c: ellipse(c, 22, 20.5, 4.6, 3.6))
    p.shape(_poly([(12.6, 23), (12.6, 8), (26.6, 5), (26.6, 20.5), (24.2, 20.5), (24.2, 10), (15, 12),
                   (15, 23)]))


def i_plus(p):
    p.shape(_poly([(13, 5), (19, 5), (19, 13), (27, 13), (27, 19), (19, 19), (19, 27), (13, 27),
                   (13, 19), (5, 19), (5, 13), (13, 13)]))


def i_minus(p):
    p.shape(_rr(5, 13, 22, 6, 2))


def i_close(p):
    def x(c):
        c.save()
        c.translate(16, 16)
        c.rotate(PI / 4)
        c.move_to(-3, -12)
        for pt in ((3, -12), (3, -3), (12, -3), (12, 3), (3, 3), (3, 12), (-3, 12), (-3, 3),
                   (-12, 3), (-12, -3), (-3, -3)):
            c.line_to(*pt)
        c.close_path()
        c.restore()
    p.shape(x)


def i_check(p):
    p.shape(_poly([(4, 16), (8.5, 11.5), (13, 16), (23.5, 5.5), (28, 10), (13, 25)]))


def i_play(p):
    p.shape(lambda c: smooth_poly(c, [(9, 5.5), (27, 16), (9, 26.5)], 0.15))


def i_back(p):
    p.shape(_poly([(3.5, 16), (15, 5), (15, 11.5), (28, 11.5), (28, 20.5), (15, 20.5), (15, 27)]))


def i_up(p):
    p.shape(_poly([(16, 3.5), (27, 15), (20.5, 15), (20.5, 28), (11.5, 28), (11.5, 15), (5, 15)]))


def i_down(p):
    p.shape(_poly([(16, 28.5), (27, 17), (20.5, 17), (20.5, 4), (11.5, 4), (11.5, 17), (5, 17)]))


def i_ring(p):
    p.shape(lambda c: (c.arc(16, 16, 12, 0, TAU), c.new_sub_path(), c.arc(16, 16, 8.2, 0, TAU)),
            evenodd=True)


def i_checked(p):
    p.shape(_circle(16, 16, 12.5))
    p.detail(_poly([(9.5, 16.5), (12.2, 13.8), (14.6, 16.2), (21, 9.8), (23.7, 12.5), (14.6, 21.6)]))


def i_refresh(p):
    def r(c):
        c.arc(16, 16, 11, -PI * 0.35, PI * 1.45)
        c.arc_negative(16, 16, 6.5, PI * 1.45, -PI * 0.35)
        c.close_path()
    p.shape(r)
    p.shape(_poly([(19, 2.5), (28, 7), (20.5, 13)]))


def i_lock(p):
    p.shape(_rr(6, 14, 20, 14, 3))

    def sh(c):
        c.arc(16, 13, 7, PI, 0)
        c.line_to(20.5, 14)
        c.arc_negative(16, 13, 4.5, 0, PI)
        c.line_to(11.5, 14)
        c.close_path()
    p.shape(sh)
    p.detail(_circle(16, 20, 2))
    p.detail(_rr(15, 20, 2, 5, 1))


def i_unlock(p):
    p.shape(_rr(6, 14, 20, 14, 3))

    def sh(c):
        c.arc(22, 9, 6.5, PI, 0)
        c.line_to(28.5, 12)
        c.line_to(26, 12)
        c.line_to(26, 9)
        c.arc_negative(22, 9, 4, 0, PI)
        c.line_to(18, 14)
        c.line_to(15.5, 14)
        c.close_path()
    p.shape(sh)
    p.detail(_circle(16, 20, 2))
    p.detail(_rr(15, 20, 2, 5, 1))


def i_trophy(p):
    def cup(c):
        c.move_to(8, 5)
        c.line_to(24, 5)
        c.curve_to(24, 15, 21, 19, 16, 19)
        c.curve_to(11, 19, 8, 15, 8, 5)
        c.close_path()
    p.shape(cup)
    p.shape(lambda c: (c.arc(8, 10, 4.5, PI * 0.5, PI * 1.5), c.arc_negative(8, 10, 2.2, PI * 1.5,
                                                                              PI * 0.5), c.close_path()))
    p.shape(lambda c: (c.arc_negative(24, 10, 4.5, PI * 0.5, -PI * 0.5),
                       c.arc(24, 10, 2.2, -PI * 0.5, PI * 0.5), c.close_path()))
    p.shape(_rr(14, 18, 4, 5, 0.5))
    p.shape(_rr(9, 23, 14, 5, 1.5))


def _bottle_path(c):
    c.move_to(14, 3)
    c.line_to(18, 3)
    c.line_to(18, 10)
    c.curve_to(18, 12, 23, 13, 23, 17)
    c.line_to(23, 27)
    c.curve_to(23, 28.5, 22, 29, 21, 29)
    c.line_to(11, 29)
    c.curve_to(10, 29, 9, 28.5, 9, 27)
    c.line_to(9, 17)
    c.curve_to(9, 13, 14, 12, 14, 10)
    c.close_path()


def i_bottle(p):
    p.shape(_bottle_path)
    p.detail(_rr(11, 18, 10, 6, 1.5))


def i_person(p):
    p.shape(_circle(16, 10, 5.5))
    p.shape(lambda c: (c.move_to(6, 28), c.curve_to(6, 19, 10, 17, 16, 17),
                       c.curve_to(22, 17, 26, 19, 26, 28), c.close_path()))


def i_people(p):
    p.shape(_circle(11, 11, 4.5))
    p.shape(_circle(22, 10, 4))
    p.shape(lambda c: (c.move_to(2.5, 27), c.curve_to(2.5, 19, 6, 17.5, 11, 17.5),
                       c.curve_to(16, 17.5, 19.5, 19, 19.5, 27), c.close_path()))
    p.shape(lambda c: (c.move_to(17, 17), c.curve_to(19, 16, 20, 16, 22, 16),
                       c.curve_to(26.5, 16, 29.5, 18, 29.5, 25), c.line_to(21, 25),
                       c.close_path()))


def i_clock(p):
    p.shape(_circle(16, 16, 12.5))

    def hands(c):
        c.move_to(16, 9)
        c.line_to(16, 16)
        c.line_to(21, 19)
    p.detail(hands, width=2.6)


def i_calendar(p):
    p.shape(_rr(5, 7, 22, 21, 3))
    p.detail(_rr(5, 7, 22, 5.5, 2))
    for i in range(3):
        for j in range(2):
            p.detail(_rr(8.5 + i * 5.5, 15 + j * 5.5, 3.6, 3.6, 0.8))
    p.shape(_rr(9, 4, 3, 6, 1.4))
    p.shape(_rr(20, 4, 3, 6, 1.4))


def i_camera(p):
    p.shape(_rr(4, 10, 24, 16, 3.5))
    p.shape(_rr(11, 7, 10, 5, 1.5))
    p.detail(_circle(16, 18, 5.4))
    p.detail(_circle(16, 18, 3.2), colour=p.st["fill_top"])


def i_share(p):
    pts = [(23, 8), (9, 16), (23, 24)]

    def lines(c):
        c.move_to(*pts[0])
        c.line_to(*pts[1])
        c.line_to(*pts[2])
    p.shape(lambda c: None)
    p.detail(lines, width=4.6, colour=p.st["outline"])
    p.detail(lines, width=2.2, colour=p.st["fill_top"])
    for x, y in pts:
        p.shape(_circle(x, y, 4.4))


def i_trash(p):
    p.shape(_poly([(8, 10), (24, 10), (22.5, 28), (9.5, 28)]))
    p.shape(_rr(5, 6.5, 22, 3.5, 1.4))
    p.shape(_rr(12.5, 3.5, 7, 4, 1.4))
    for x in (12.5, 16, 19.5):
        p.detail(_rr(x - 0.9, 13.5, 1.8, 11, 0.9))


def i_pencil(p):
    def pen(c):
        c.save()
        c.translate(16, 16)
        c.rotate(PI / 4)
        c.move_to(-3.5, -13)
        c.line_to(3.5, -13)
        c.line_to(3.5, 8)
        c.line_to(0, 14)
        c.line_to(-3.5, 8)
        c.close_path()
        c.restore()
    p.shape(pen)

    def band(c):
        c.save()
        c.translate(16, 16)
        c.rotate(PI / 4)
        c.rectangle(-3.5, -9, 7, 2.4)
        c.restore()
    p.detail(band)


def i_search(p):
    p.shape(lambda c: (c.arc(13, 13, 8.5, 0, TAU), c.new_sub_path(), c.arc(13, 13, 5.2, 0, TAU)),
            evenodd=True)

    def handle(c):
        c.save()
        c.translate(22.5, 22.5)
        c.rotate(PI / 4)
        rrect(c, -2.6, -5.5, 5.2, 11, 2.2)
        c.restore()
    p.shape(handle)


def i_pin(p):
    def pin(c):
        c.move_to(16, 29)
        c.curve_to(12, 23, 6.5, 18, 6.5, 12.5)
        c.arc(16, 12.5, 9.5, PI, 0)
        c.curve_to(25.5, 18, 20, 23, 16, 29)
        c.close_path()
    p.shape(pin)
    p.detail(_circle(16, 12.5, 3.6))


def i_map(p):
    p.shape(_poly([(4, 8), (11, 5), (21, 8), (28, 5), (28, 24), (21, 27), (11, 24), (4, 27)]))

    def folds(c):
        c.move_to(11, 6)
        c.line_to(11, 23.5)
        c.move_to(21, 9)
        c.line_to(21, 26)
    p.detail(folds, width=1.4)
    p.detail(lambda c: (c.move_to(7, 20), c.curve_to(11, 13, 16, 21, 24, 11)), width=1.6,
             colour=p.st["accent"])


def i_spade(p):
    p.shape(_rr(14.5, 3, 3, 14, 1.2))
    p.shape(_rr(11, 2.5, 10, 3.2, 1.5))

    def blade(c):
        c.move_to(9.5, 16)
        c.line_to(22.5, 16)
        c.line_to(22.5, 22)
        c.curve_to(22.5, 26, 19, 28.5, 16, 29.5)
        c.curve_to(13, 28.5, 9.5, 26, 9.5, 22)
        c.close_path()
    p.shape(blade)


def i_chest(p):
    p.shape(lambda c: (c.move_to(5, 15), c.line_to(5, 11), c.curve_to(5, 7, 8, 6, 16, 6),
                       c.curve_to(24, 6, 27, 7, 27, 11), c.line_to(27, 15), c.close_path()))
    p.shape(_rr(5, 15, 22, 12, 1.5))
    p.detail(_rr(5, 14, 22, 2.4, 0.5))
    p.detail(_rr(13.5, 13, 5, 6.5, 1.2), colour=p.st["accent"])


def i_coin(p):
    p.shape(_circle(16, 16, 12), fill=None)
    p.detail(lambda c: (c.arc(16, 16, 8.6, 0, TAU)), width=1.5)
    p.detail(lambda c: (c.move_to(19, 11.5), c.curve_to(14, 9.5, 11.5, 12.5, 14, 15),
                        c.curve_to(17, 17, 20.5, 18.5, 17.5, 21), c.curve_to(15.5, 22.5, 13, 22,
                                                                             12.5, 20.5)),
             width=2.0)


def i_gift(p):
    p.shape(_rr(6, 14, 20, 14, 1.8))
    p.shape(_rr(4.5, 9.5, 23, 5.5, 1.8))
    p.detail(_rr(14.2, 9.5, 3.6, 18.5, 0.5), colour=p.st["accent"])
    p.shape(lambda c: (ellipse(c, 12, 7.5, 4.2, 2.6)))
    p.shape(lambda c: (ellipse(c, 20, 7.5, 4.2, 2.6)))


def i_dice(p):
    p.shape(_rr(5, 5, 22, 22, 5))
    for x, y in ((10.5, 10.5), (21.5, 21.5), (16, 16), (21.5, 10.5), (10.5, 21.5)):
        p.detail(_circle(x, y, 2.1))


def i_cards(p):
    def card(c, a, dx):
        c.save()
        c.translate(16 + dx, 17)
        c.rotate(a)
        rrect(c, -7, -10.5, 14, 21, 2.4)
        c.restore()
    p.shape(lambda c: card(c, -0.3, -3.5))
    p.shape(lambda c: card(c, 0.22, 3.5))
    p.detail(lambda c: heart(c, 19.6, 17.5, 3.6), colour=p.st["accent"])


def i_bolt(p):
    p.shape(_poly([(18.5, 2.5), (7, 18), (14.5, 18), (12, 29.5), (25, 13), (17, 13)]))


def i_flame(p):
    def fl(c):
        c.move_to(16, 2.5)
        c.curve_to(20, 9, 26, 12, 26, 19.5)
        c.curve_to(26, 25.5, 21.5, 29, 16, 29)
        c.curve_to(10.5, 29, 6, 25.5, 6, 19.5)
        c.curve_to(6, 15, 9, 13, 10.5, 10)
        c.curve_to(11.5, 13, 12.5, 14, 13.5, 14.5)
        c.curve_to(13, 9.5, 14, 6, 16, 2.5)
        c.close_path()
    p.shape(fl)
    p.detail(lambda c: (c.move_to(16, 16), c.curve_to(19, 19, 21, 21, 20, 24),
                        c.curve_to(19, 27, 13, 27, 12, 24), c.curve_to(11.5, 21.5, 14, 19, 16, 16)),
             colour=p.st["accent"])


def i_snow(p):
    def arm(c):
        for k in range(6):
            a = k * PI / 3
            c.move_to(16, 16)
            c.line_to(16 + 12 * math.cos(a), 16 + 12 * math.sin(a))
            for s in (1, -1):
                c.move_to(16 + 8 * math.cos(a), 16 + 8 * math.sin(a))
                c.line_to(16 + 8 * math.cos(a) + 4 * math.cos(a + s * 0.9),
                          16 + 8 * math.sin(a) + 4 * math.sin(a + s * 0.9))
    p.shape(lambda c: None)
    p.detail(arm, width=5.0, colour=p.st["outline"])
    p.detail(arm, width=2.4, colour=p.st["fill_top"])


def i_sun(p):
    def rays(c):
        for k in range(8):
            a = k * PI / 4
            c.save()
            c.translate(16, 16)
            c.rotate(a)
            c.move_to(-2.6, -10)
            c.line_to(0, -14.5)
            c.line_to(2.6, -10)
            c.close_path()
            c.restore()
    p.shape(rays)
    p.shape(_circle(16, 16, 7.5))


def i_moon(p):
    x1, y1, r1, x2, y2, r2 = 14.5, 16.5, 12.0, 21.0, 11.5, 9.5
    d = math.hypot(x2 - x1, y2 - y1)
    a = (r1 * r1 - r2 * r2 + d * d) / (2 * d)
    h = math.sqrt(r1 * r1 - a * a)
    ux, uy = (x2 - x1) / d, (y2 - y1) / d
    mx, my = x1 + a * ux, y1 + a * uy
    pts = [(mx - h * uy, my + h * ux), (mx + h * uy, my - h * ux)]
    angs1 = [math.atan2(py - y1, px - x1) for px, py in pts]
    angs2 = [math.atan2(py - y2, px - x2) for px, py in pts]

    def crescent(c):
        # the outer circle the long way round, back along the inner one
        c.arc(x1, y1, r1, angs1[0], angs1[1])
        c.arc_negative(x2, y2, r2, angs2[1], angs2[0])
        c.close_path()
    p.shape(crescent)


def _cloud(c):
    c.new_sub_path()
    c.arc(11, 19, 6, PI * 0.5, PI * 1.5)
    c.arc(15.5, 12.5, 6.5, PI * 1.1, PI * 1.9)
    c.arc(22, 15, 5, PI * 1.3, PI * 0.5)
    c.close_path()


def i_cloud(p):
    p.shape(_cloud)


def i_palm(p):
    p.shape(lambda c: (c.move_to(14, 29), c.curve_to(15, 22, 15.5, 17, 15, 12), c.line_to(17.5, 12),
                       c.curve_to(18.5, 18, 18, 23, 17.5, 29), c.close_path()))
    for a0, a1, sx in ((-0.2, 1.0, 1), (0.2, -1.0, -1), (-1.2, 0.2, 1), (1.2, -0.2, -1)):
        def leaf(c, a0=a0, sx=sx):
            c.save()
            c.translate(16.3, 11.5)
            c.scale(sx, 1)
            c.rotate(a0)
            c.move_to(0, 0)
            c.curve_to(4, -6, 10, -5, 13, 1)
            c.curve_to(9, -2, 5, -1.5, 0, 0)
            c.close_path()
            c.restore()
        p.shape(leaf)


def i_wave(p):
    def w(c):
        c.move_to(3, 20)
        c.curve_to(7, 10, 16, 6, 22, 10)
        c.curve_to(17, 10, 15, 14, 18, 17)
        c.curve_to(21, 19, 25, 16, 29, 18)
        c.line_to(29, 27)
        c.line_to(3, 27)
        c.close_path()
    p.shape(w)


def i_smile(p):
    p.shape(_circle(16, 16, 12.5))
    p.detail(lambda c: ellipse(c, 11.8, 13, 1.8, 2.5))
    p.detail(lambda c: ellipse(c, 20.2, 13, 1.8, 2.5))
    p.detail(lambda c: (c.arc(16, 16.5, 6.5, 0.35, PI - 0.35)), width=2.2)


def i_flag(p):
    p.shape(_rr(6, 3.5, 3, 26, 1.2))
    p.shape(lambda c: (c.move_to(9, 5), c.curve_to(15, 2, 19, 8, 27, 5), c.line_to(27, 17),
                       c.curve_to(19, 20, 15, 14, 9, 17), c.close_path()))


def i_bell(p):
    p.shape(lambda c: (c.move_to(6, 23), c.curve_to(9, 20, 8, 16, 9, 12),
                       c.curve_to(10, 7, 13, 5.5, 16, 5.5), c.curve_to(19, 5.5, 22, 7, 23, 12),
                       c.curve_to(24, 16, 23, 20, 26, 23), c.close_path()))
    p.shape(_circle(16, 25.5, 3))
    p.shape(_circle(16, 4.5, 1.8))


def i_chat(p):
    p.shape(lambda c: (rrect(c, 4, 5, 24, 17, 6), c.move_to(9, 20), c.line_to(8, 28),
                       c.line_to(16, 21), c.close_path()))
    for x in (10.5, 16, 21.5):
        p.detail(_circle(x, 13.5, 1.9))


def i_eye(p):
    p.shape(lambda c: (c.move_to(3, 16), c.curve_to(8, 7, 24, 7, 29, 16),
                       c.curve_to(24, 25, 8, 25, 3, 16), c.close_path()))
    p.detail(_circle(16, 16, 5.5))
    p.detail(_circle(17.5, 14.5, 1.7), colour=p.st["fill_top"])


def i_pause(p):
    p.shape(_rr(8, 6, 6, 20, 1.8))
    p.shape(_rr(18, 6, 6, 20, 1.8))


def i_stop(p):
    p.shape(_rr(7, 7, 18, 18, 3))


def i_ffwd(p):
    p.shape(lambda c: smooth_poly(c, [(4, 7), (16, 16), (4, 25)], 0.1))
    p.shape(lambda c: smooth_poly(c, [(16, 7), (28, 16), (16, 25)], 0.1))


def i_menu(p):
    for y in (7, 14, 21):
        p.shape(_rr(5, y, 22, 4.4, 2.2))


def i_power(p):
    p.shape(lambda c: (c.arc(16, 17.5, 11, -PI * 0.3, PI * 1.3),
                       c.arc_negative(16, 17.5, 7.2, PI * 1.3, -PI * 0.3), c.close_path()))
    p.shape(_rr(14, 3, 4, 13, 2))


# --- the five theme pictures ------------------------------------------------


def _thumb_border(ctx, top, bottom):
    rrect(ctx, 1.5, 1.5, 29, 29, 6)
    ctx.set_source(lin(0, 1, 0, 31, [(0, top), (1, bottom)]))
    ctx.fill()


def _thumb_finish(ctx):
    rrect(ctx, 1.5, 1.5, 29, 29, 6)
    ctx.set_line_width(1.4)
    src(ctx, "#ffffff", 0.9)
    ctx.stroke()
    ctx.save()
    rrect(ctx, 2.5, 2.5, 27, 12, 5)
    ctx.set_source(lin(0, 2, 0, 14, [(0, rgb("#ffffff", 0.35)), (1, rgb("#ffffff", 0.0))]))
    ctx.fill()
    ctx.restore()


def t_party(ctx):
    _thumb_border(ctx, "#ff4fa3", "#6a1fb0")
    ctx.save()
    rrect(ctx, 1.5, 1.5, 29, 29, 6)
    ctx.clip()
    for k in range(12):
        a = k * PI / 6
        ctx.move_to(16, 17)
        ctx.arc(16, 17, 30, a, a + PI / 12)
        ctx.close_path()
    src(ctx, "#ffffff", 0.16)
    ctx.fill()
    for (x, y, c) in ((6, 7, "#ffe04a"), (25, 8, "#5ff2e0"), (8, 24, "#5ff2e0"), (24, 25, "#ffe04a"),
                      (20, 5, "#ffffff"), (5, 16, "#ffffff")):
        src(ctx, c)
        ctx.rectangle(x - 1.3, y - 1.3, 2.6, 2.6)
        ctx.fill()
    ctx.restore()
    ctx.set_source(rad(16, 16, 0, 8.5, [(0, "#ffffff"), (0.5, "#d9e6ff"), (1, "#7b8fb8")], 13, 13))
    ctx.arc(16, 16.5, 8, 0, TAU)
    ctx.fill()
    src(ctx, "#5a6a90", 0.6)
    ctx.set_line_width(0.7)
    for d in (-4, 0, 4):
        ctx.move_to(8, 16.5 + d)
        ctx.line_to(24, 16.5 + d)
        ctx.move_to(16 + d, 8.5)
        ctx.line_to(16 + d, 24.5)
    ctx.stroke()
    _thumb_finish(ctx)


def t_family(ctx):
    """A house with a heart in its window under a warm sky: for all ages."""
    _thumb_border(ctx, "#ffe38a", "#ff9f43")
    ctx.save()
    rrect(ctx, 1.5, 1.5, 29, 29, 6)
    ctx.clip()
    ctx.set_source(lin(0, 24, 0, 31, [(0, "#7fd65a"), (1, "#3f9e3a")]))
    ctx.rectangle(0, 25, 32, 7)
    ctx.fill()
    src(ctx, "#fff6e0")
    ctx.rectangle(8.5, 15, 15, 11)
    ctx.fill()
    src(ctx, "#e8453c")
    ctx.move_to(6, 16)
    ctx.line_to(16, 7)
    ctx.line_to(26, 16)
    ctx.close_path()
    ctx.fill()
    src(ctx, "#8a4a2b")
    ctx.rectangle(18.5, 19, 3.5, 7)
    ctx.fill()
    src(ctx, "#ff3f8e")
    heart(ctx, 13, 20, 2.6)
    ctx.fill()
    ctx.restore()
    _thumb_finish(ctx)


def _face(ctx, cx, cy, r, skin, hair):
    src(ctx, skin)
    ctx.arc(cx, cy, r, 0, TAU)
    ctx.fill()
    src(ctx, hair)
    ctx.arc(cx, cy - 0.2 * r, r * 1.02, PI * 1.08, PI * 1.92)
    ctx.close_path()
    ctx.fill()
    src(ctx, "#2b1a2e")
    for dx in (-0.38, 0.38):
        ctx.arc(cx + dx * r, cy + 0.05 * r, 0.13 * r, 0, TAU)
        ctx.fill()
    ctx.set_line_width(0.12 * r)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.arc(cx, cy + 0.2 * r, 0.42 * r, 0.15 * PI, 0.85 * PI)
    ctx.stroke()


def t_friends(ctx):
    """Two smiling friends side by side: cheeky but kind."""
    _thumb_border(ctx, "#6fe3ff", "#2a7be0")
    ctx.save()
    rrect(ctx, 1.5, 1.5, 29, 29, 6)
    ctx.clip()
    src(ctx, "#ffd23f")
    ctx.rectangle(4, 27, 24, 5)
    ctx.fill()
    src(ctx, "#ff6fb5")
    ellipse(ctx, 10.5, 31, 6.5, 6)
    ctx.fill()
    src(ctx, "#5ff2a0")
    ellipse(ctx, 21.5, 31, 6.5, 6)
    ctx.fill()
    _face(ctx, 10.5, 16.5, 6, "#ffd9b0", "#6b3a1f")
    _face(ctx, 21.5, 16, 6, "#e8b07a", "#2b1a2e")
    ctx.restore()
    _thumb_finish(ctx)


def t_couples(ctx):
    """Two hearts, one before the other: for couples."""
    _thumb_border(ctx, "#ffc2dc", "#e0306f")
    ctx.save()
    rrect(ctx, 1.5, 1.5, 29, 29, 6)
    ctx.clip()
    for (x, y, r) in ((6, 7, 0.9), (26, 8, 1.0), (25, 26, 0.8), (5, 24, 0.7)):
        src(ctx, "#ffffff", 0.9)
        ctx.arc(x, y, r, 0, TAU)
        ctx.fill()
    ctx.set_source(rad(19, 13, 0, 8, [(0, "#ffffff"), (1, "#ff7ab0")], 17, 11))
    heart(ctx, 19.5, 14, 6.2)
    ctx.fill()
    ctx.set_source(rad(12, 17, 0, 8, [(0, "#ff8a8a"), (1, "#d81b4a")], 10, 15))
    heart(ctx, 12.5, 18.5, 6.6)
    ctx.fill()
    src(ctx, "#ffffff", 0.55)
    ellipse(ctx, 9.5, 16, 1.6, 1.1)
    ctx.fill()
    ctx.restore()
    _thumb_finish(ctx)


def t_wild(ctx):
    """A flame with little horns on the dark: bolder, for adults."""
    _thumb_border(ctx, "#3a0a1e", "#8a0f2a")
    ctx.save()
    rrect(ctx, 1.5, 1.5, 29, 29, 6)
    ctx.clip()
    ctx.set_source(rad(16, 19, 0, 11, [(0, "#ffe45a"), (0.5, "#ff8a1f"), (1, "#e0203a")], 16, 22))
    ctx.move_to(16, 29)
    ctx.curve_to(8, 29, 6.5, 21, 10, 16)
    ctx.curve_to(11, 19, 12.5, 19.5, 13, 18)
    ctx.curve_to(12.5, 13, 15, 9, 18, 6)
    ctx.curve_to(18, 11, 25, 14, 24, 22)
    ctx.curve_to(23.5, 27, 20, 29, 16, 29)
    ctx.close_path()
    ctx.fill()
    src(ctx, "#ff3b3b")
    for sx in (-1, 1):
        ctx.move_to(16 + sx * 5.5, 9.5)
        ctx.curve_to(16 + sx * 7.5, 7.5, 16 + sx * 8, 5, 16 + sx * 7.2, 3)
        ctx.curve_to(16 + sx * 6.4, 5.6, 16 + sx * 5, 7, 16 + sx * 3.2, 8)
        ctx.close_path()
        ctx.fill()
    ctx.restore()
    _thumb_finish(ctx)


# The setup page's theme icons, in the order of its bar: the five packs.
PICTURES = {8: t_family, 18: t_friends, 38: t_party, 19: t_couples, 21: t_wild}

ICONS = [
    i_home, i_star, i_heart, i_gear, i_info, i_question, i_sound, None, i_mute, i_music,
    i_plus, i_minus, i_close, i_check, i_play, i_back, i_up, None, None, i_ring,
    None, i_down, i_refresh, i_lock, i_unlock, i_trophy, i_bottle, i_checked, i_person,
    i_people, i_clock, i_calendar, i_camera, i_share, i_trash, i_pencil, i_search, None,
    i_pin, i_map, i_spade, i_chest, i_coin, i_gift, i_dice, i_cards, i_bolt, i_flame,
    i_snow, i_sun, i_moon, i_cloud, i_palm, i_wave, i_smile, i_flag, i_bell, i_chat, i_eye,
    i_pause, i_stop, i_ffwd, i_menu, i_power,
]
assert len(ICONS) == 64


def icon_sheet(style):
    """256 x 256 sheet of the 64 icons in one theme's colours."""
    sheet, sctx = new(256, 256)
    for n in range(1, 65):
        cell, ctx = new(32, 32)
        if n in PICTURES:
            PICTURES[n](ctx)
            cell = _with_small_shadow(cell, 0.35)
        else:
            p = Painter(ctx, style)
            ICONS[n - 1](p)
            p.run()
            cell = _with_small_shadow(cell, style.get("shadow", 0.45))
        x, y = ((n - 1) % 8) * 32, ((n - 1) // 8) * 32
        sctx.set_source_surface(cell, x, y)
        sctx.paint()
    return sheet


def _with_small_shadow(cell, alpha):
    sh = shadow_of(cell, 1.6, "#000000", alpha, 0, 1)
    ctx = cairo.Context(sh)
    ctx.set_source_surface(cell, 0, 0)
    ctx.paint()
    # keep a one-pixel clear border so neighbouring icons never bleed
    out, octx = new(32, 32)
    octx.rectangle(1, 1, 30, 30)
    octx.clip()
    octx.set_source_surface(sh, 0, 0)
    octx.paint()
    return out
