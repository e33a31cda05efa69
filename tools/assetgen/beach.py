"""Beach adventure pictures: the world map with its five beaches, markers,
banner and information panel, the hot/warm/cold hints, spade, hole and
treasure chest, the seven beach views and the market.

The map is a stylised world in which x = (longitude + 180) * 4/3 and
y = 152.3 - 1.64 * latitude: the five marker points of the map fall on
Hawaii, Florida, Rio de Janeiro, the Ligurian coast and the Malay coast."""

import math
import os

import cairo
import numpy as np

from common import (PI, TAU, blurred_surface, colourize, darken, ellipse, label, layer, lighten,
                    lin, new, paint_surface, rad, rgb, rounded_star, rrect, save_png, shadow_of,
                    smooth_poly, sparkle, src, texture_surface, value_noise)


def geo(lon, lat):
    return ((lon + 180) * 4 / 3, 152.3 - 1.64 * lat)


LAND = {
    "north_america": [(-168, 66), (-162, 70), (-156, 71), (-141, 70), (-128, 70), (-115, 68),
                      (-95, 72), (-82, 73), (-75, 68), (-64, 60), (-56, 52), (-66, 45), (-70, 42),
                      (-74, 40), (-76, 35), (-81, 31), (-80, 25), (-82, 27), (-84, 30), (-90, 29),
                      (-97, 27), (-97, 22), (-95, 18), (-91, 19), (-87, 21), (-88, 16), (-84, 15),
                      (-83, 10), (-79, 9), (-77, 8), (-80, 7), (-86, 12), (-92, 15), (-97, 16),
                      (-105, 20), (-106, 23), (-110, 23), (-112, 29), (-115, 30), (-117, 33),
                      (-120, 35), (-124, 40), (-124, 46), (-125, 49), (-131, 54), (-137, 58),
                      (-146, 61), (-152, 59), (-158, 57), (-164, 55), (-158, 59), (-165, 61),
                      (-166, 64)],
    "greenland": [(-73, 78), (-60, 82), (-30, 83), (-20, 78), (-22, 70), (-40, 65), (-44, 60),
                  (-52, 64), (-55, 70), (-68, 76)],
    "south_america": [(-77, 8), (-72, 12), (-63, 11), (-55, 6), (-50, 1), (-44, -2), (-35, -5),
                      (-38, -13), (-41, -22), (-48, -26), (-53, -34), (-58, -38), (-62, -41),
                      (-65, -45), (-68, -50), (-69, -55), (-73, -53), (-75, -47), (-73, -38),
                      (-71, -30), (-70, -18), (-76, -14), (-81, -6), (-80, -1), (-78, 2)],
    "eurasia": [(-9, 37), (-9, 43), (-2, 44), (-5, 48), (2, 51), (5, 53), (8, 54), (9, 57),
                (11, 56), (12, 55), (14, 54), (18, 55), (21, 57), (24, 60), (29, 60), (33, 69),
                (40, 67), (44, 68), (55, 69), (60, 70), (70, 73), (80, 73), (90, 76), (100, 78),
                (110, 76), (125, 73), (140, 72), (150, 71), (160, 70), (170, 70), (179, 68),
                (179, 64), (170, 60), (163, 58), (162, 55), (156, 51), (156, 57), (150, 59),
                (142, 59), (136, 55), (140, 52), (140, 48), (135, 43), (130, 42), (129, 35),
                (126, 35), (126, 38), (125, 40), (121, 40), (118, 38), (121, 36), (120, 32),
                (122, 30), (119, 25), (114, 22), (109, 21), (108, 16), (109, 12), (105, 9),
                (103, 10), (100, 13), (100, 8), (103, 2), (104, 1), (101, 3), (98, 8), (98, 16),
                (94, 16), (92, 21), (88, 22), (86, 20), (80, 15), (80, 10), (77, 8), (73, 16),
                (72, 21), (67, 24), (62, 25), (57, 26), (56, 24), (59, 22), (55, 17), (52, 16),
                (45, 13), (43, 13), (40, 20), (35, 28), (34, 30), (35, 33), (36, 36), (30, 36),
                (27, 37), (26, 40), (23, 38), (22, 37), (21, 40), (19, 42), (15, 45), (13, 45),
                (12.5, 44), (14, 42), (16, 41), (18, 40), (17, 39), (16, 38), (15.5, 38),
                (16, 39.5), (15, 40), (12, 42), (10, 44), (8, 44), (6, 43), (3, 43), (3, 42),
                (0, 40), (-1, 37), (-5, 36)],
    "scandinavia": [(5, 58), (8, 58), (11, 59), (12, 56), (16, 56), (19, 60), (17, 62), (21, 64),
                    (24, 66), (26, 70), (30, 70), (24, 71), (16, 69), (12, 66), (8, 63), (5, 61)],
    "africa": [(-17, 21), (-17, 15), (-12, 8), (-8, 4), (-2, 5), (5, 6), (9, 4), (10, 0),
               (13, -5), (12, -12), (14, -22), (18, -30), (20, -35), (26, -34), (32, -28),
               (35, -24), (35, -18), (40, -15), (40, -10), (39, -5), (42, -1), (48, 5), (51, 11),
               (44, 11), (43, 12), (38, 18), (35, 24), (33, 28), (32, 31), (25, 32), (20, 31),
               (15, 32), (10, 34), (10, 37), (3, 37), (-2, 35), (-6, 36), (-10, 30), (-13, 27)],
    "madagascar": [(44, -25), (43, -17), (47, -13), (50, -16), (47, -25)],
    "australia": [(114, -22), (114, -34), (117, -35), (124, -34), (131, -31), (135, -35),
                  (138, -35), (140, -38), (146, -39), (150, -37), (153, -30), (153, -25),
                  (146, -19), (142, -11), (141, -13), (136, -12), (131, -11), (126, -14),
                  (122, -18)],
    "new_zealand": [(172, -34), (175, -37), (178, -38), (175, -41), (171, -44), (167, -46),
                    (169, -44), (172, -41)],
    "japan": [(130, 31), (131, 34), (135, 34), (140, 35), (141, 38), (142, 41), (140, 41),
              (139, 38), (136, 36), (132, 35)],
    "hokkaido": [(140, 42), (145, 43), (145, 44.5), (142, 45.5), (140, 43.5)],
    "britain": [(-5, 50), (1, 51), (2, 53), (-1, 55), (-2, 57), (-3, 58.5), (-6, 58), (-5, 55),
                (-3, 54), (-4, 53), (-5, 52)],
    "ireland": [(-10, 52), (-6, 52), (-6, 55), (-8, 55.3), (-10, 54)],
    "iceland": [(-24, 65), (-18, 66.5), (-14, 65), (-19, 63.5)],
    "sumatra": [(95, 5), (98, 4), (104, -2), (106, -6), (102, -4), (96, 2)],
    "borneo": [(109, 2), (111, -3), (116, -4), (118, 1), (117, 6), (113, 4)],
    "java": [(106, -6), (114, -7), (114, -8.5), (106, -7.2)],
    "new_guinea": [(131, -1), (138, -2), (145, -5), (150, -10), (143, -9), (138, -8), (133, -4)],
    "philippines": [(120, 18), (122, 18), (124, 12), (126, 8), (122, 7), (120, 12)],
    "cuba": [(-85, 22), (-74, 20), (-77, 20), (-82, 23)],
    "sardinia": [(8.3, 39), (9.7, 39.2), (9.8, 41.1), (8.4, 41)],
    "corsica": [(8.6, 41.4), (9.5, 41.5), (9.5, 43), (8.8, 42.8)],
    "sri_lanka": [(80, 6), (82, 7), (81.5, 9.5), (80, 8.5)],
    "madeira": [(-16.5, 32.5), (-16.9, 32.9), (-16.2, 32.9)],
}

WATER = {
    "hudson_bay": [(-95, 60), (-88, 56), (-80, 52), (-78, 56), (-80, 63), (-88, 64), (-94, 62)],
    "black_sea": [(28, 42), (28, 45), (33, 46), (38, 47), (41, 42), (35, 42)],
    "caspian": [(47, 45), (51, 47), (54, 41), (53, 37), (49, 38), (49, 42)],
    "persian_gulf": [(48, 30), (50, 26), (56, 24), (56, 26.5), (52, 28)],
}

# islands drawn in map pixels around the first beach (the Hawaiian chain)
HAWAII = [(15, 117, 3.2, 2.2), (21, 119, 4.2, 2.8), (27, 121, 2.4, 1.8), (31, 123, 4.8, 3.6)]


def map1(out):
    W, H = 480, 320
    rng = np.random.default_rng(51)
    s, ctx = new(W, H)
    ctx.set_source(rad(W / 2, H / 2, 40, 330, [(0, "#3fc4e8"), (0.6, "#1a8ec8"), (1, "#0c5a96")]))
    ctx.paint()
    # gentle wave marks and a graticule
    for j in range(0, H, 18):
        for i in range(0, W, 36):
            x = i + (18 if (j // 18) % 2 else 0) + rng.random() * 6
            y = j + rng.random() * 4
            ctx.move_to(x, y)
            ctx.curve_to(x + 3, y - 3, x + 6, y - 3, x + 9, y)
            ctx.move_to(x + 9, y)
            ctx.curve_to(x + 12, y - 3, x + 15, y - 3, x + 18, y)
    src(ctx, "#ffffff", 0.16)
    ctx.set_line_width(1.0)
    ctx.stroke()
    for lon in range(-150, 181, 30):
        x, _ = geo(lon, 0)
        ctx.move_to(x, 0)
        ctx.line_to(x, H)
    for lat in range(-60, 91, 30):
        _, y = geo(0, lat)
        ctx.move_to(0, y)
        ctx.line_to(W, y)
    src(ctx, "#ffffff", 0.08)
    ctx.set_line_width(0.8)
    ctx.stroke()

    def land_paths(c):
        for pts in LAND.values():
            smooth_poly(c, [geo(*p) for p in pts], 0.5)
        for (x, y, rx, ry) in HAWAII:
            ellipse(c, x, y, rx, ry)
        _antarctica(c, W, H)

    def water_paths(c):
        for pts in WATER.values():
            smooth_poly(c, [geo(*p) for p in pts], 0.5)

    # shallow water glow around the coasts
    shallow = layer(W, H, lambda c: (land_paths(c), src(c, "#bff4ff"), c.fill()))
    paint_surface(ctx, blurred_surface(shallow, 5), 0, 0, 0.6)
    land = layer(W, H, lambda c: _land(c, W, H, land_paths, water_paths, rng))
    paint_surface(ctx, shadow_of(land, 2.5, "#06304a", 0.6, 1.5, 2))
    paint_surface(ctx, land)
    # compass rose in the south Pacific
    _compass(ctx, 70, 232, 26)
    # a little sailing ship in the Indian Ocean
    _ship(ctx, 318, 212, 1.0)
    _ship(ctx, 222, 150, 0.8)
    ctx.set_source(rad(W / 2, H / 2, 150, 330, [(0, rgb("#000000", 0)), (1, rgb("#001a33", 0.35))]))
    ctx.paint()
    save_png(s, os.path.join(out, "map1.png"))
    return ["map1.png"]


def _land(c, W, H, land_paths, water_paths, rng):
    land_paths(c)
    src(c, "#f6dfa2")
    c.set_line_width(3.2)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.stroke_preserve()
    c.save()
    c.clip()
    n = value_noise(W, H, 14, rng, 3)
    tex = colourize(n, "#4fb55a", "#a8d86a")
    c.set_source_surface(texture_surface(tex.astype(np.float32)), 0, 0)
    c.paint()
    # sandy deserts and white poles
    for (lon, lat, rx, ry) in ((15, 23, 30, 12), (45, 24, 14, 8), (130, -25, 16, 9),
                               (-112, 35, 8, 6), (100, 40, 22, 7)):
        x, y = geo(lon, lat)
        c.set_source(rad(x, y, 0, rx, [(0, rgb("#f0cf7a", 0.95)), (1, rgb("#f0cf7a", 0))]))
        c.save()
        c.translate(x, y)
        c.scale(1, ry / rx)
        c.arc(0, 0, rx * 1.4, 0, TAU)
        c.restore()
        c.fill()
    c.rectangle(0, 0, W, geo(0, 66)[1])
    c.set_source(lin(0, 0, 0, geo(0, 66)[1], [(0, rgb("#ffffff", 0.95)), (1, rgb("#ffffff", 0.0))]))
    c.fill()
    _antarctica(c, W, H)
    c.set_source(lin(0, geo(0, -80)[1], 0, H, [(0, "#ffffff"), (1, "#cfe8f8")]))
    c.fill()
    # mountain ticks
    for (lon, lat) in ((-110, 45), (-106, 40), (-70, -20), (-72, -35), (85, 30), (90, 29), (75, 35),
                       (10, 46), (40, 40), (-115, 55)):
        x, y = geo(lon, lat)
        c.move_to(x - 4, y + 3)
        c.line_to(x, y - 3)
        c.line_to(x + 4, y + 3)
        c.close_path()
        src(c, "#8a6a3a", 0.8)
        c.fill()
        c.move_to(x - 1.3, y - 1)
        c.line_to(x, y - 3)
        c.line_to(x + 1.3, y - 1)
        c.close_path()
        src(c, "#ffffff")
        c.fill()
    c.restore()
    water_paths(c)
    c.set_source(lin(0, 0, 0, H, [(0, "#2aa8dc"), (1, "#1a8ec8")]))
    c.fill_preserve()
    src(c, "#f6dfa2")
    c.set_line_width(1.2)
    c.stroke()
    land_paths(c)
    src(c, "#6a4a1a", 0.55)
    c.set_line_width(0.8)
    c.stroke()


def _antarctica(c, W, H):
    top = geo(0, -80)[1]
    pts = [(-20, H + 20)]
    for i in range(0, W + 41, 40):
        pts.append((i - 20, top + 4 * math.sin(i * 0.05) + 3 * math.sin(i * 0.13)))
    pts.append((W + 20, H + 20))
    smooth_poly(c, pts, 0.5)


def _compass(ctx, x, y, r):
    ctx.arc(x, y, r, 0, TAU)
    src(ctx, "#ffffff", 0.25)
    ctx.fill()
    ctx.arc(x, y, r, 0, TAU)
    src(ctx, "#fff2c0", 0.8)
    ctx.set_line_width(1.2)
    ctx.stroke()
    for k in range(8):
        a = k * PI / 4 - PI / 2
        L = r * (0.95 if k % 2 == 0 else 0.6)
        ctx.move_to(x + L * math.cos(a), y + L * math.sin(a))
        ctx.line_to(x + 4 * math.cos(a + PI / 2), y + 4 * math.sin(a + PI / 2))
        ctx.line_to(x, y)
        ctx.close_path()
        src(ctx, "#e8384f" if k == 0 else "#fff8e0")
        ctx.fill()
    label(ctx, "N", x, y - r - 6, "bold", 9, fill="#ffffff")


def _ship(ctx, x, y, k):
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(k, k)
    ctx.move_to(-12, 0)
    ctx.line_to(12, 0)
    ctx.line_to(8, 6)
    ctx.line_to(-9, 6)
    ctx.close_path()
    src(ctx, "#8a4f25")
    ctx.fill()
    ctx.move_to(0, -1)
    ctx.line_to(0, -20)
    src(ctx, "#5a3010")
    ctx.set_line_width(1.3)
    ctx.stroke()
    ctx.move_to(1, -19)
    ctx.curve_to(10, -14, 10, -6, 1, -3)
    ctx.close_path()
    ctx.move_to(-1, -16)
    ctx.curve_to(-8, -11, -8, -6, -1, -4)
    ctx.close_path()
    src(ctx, "#ffffff")
    ctx.fill()
    ctx.move_to(0, -20)
    ctx.line_to(7, -22)
    ctx.line_to(0, -24)
    src(ctx, "#e8384f")
    ctx.fill()
    ctx.move_to(-16, 8)
    ctx.curve_to(-8, 6, 8, 10, 16, 7)
    src(ctx, "#ffffff", 0.6)
    ctx.set_line_width(1)
    ctx.stroke()
    ctx.restore()


# --- markers, banner, panel --------------------------------------------------


def markers(out):
    # drawn at 0.25: design big and bold
    n = 160
    s, ctx = new(n, n)
    c = n / 2
    ctx.save()
    ctx.translate(c, c + 14)
    ctx.scale(1, 0.45)
    for r, a in ((62, 0.25), (46, 0.45), (30, 0.7)):
        ctx.arc(0, 0, r, 0, TAU)
        src(ctx, "#ffd23f", a)
        ctx.set_line_width(9)
        ctx.stroke()
    ctx.arc(0, 0, 18, 0, TAU)
    src(ctx, "#000000", 0.35)
    ctx.fill()
    ctx.restore()
    save_png(s, os.path.join(out, "conf.png"))

    # The pin stands on the marker point with its head high above it: the
    # picture is taller than wide so that, centred on the point as the rings
    # are, the whole head fits.
    tall = 256
    drop = tall / 2 - c
    s, ctx = new(n, tall)

    def pin(cx):
        cx.move_to(c, c + 10)
        cx.curve_to(c - 18, c - 16, c - 46, c - 34, c - 46, c - 72)
        cx.arc(c, c - 72, 46, PI, 0)
        cx.curve_to(c + 46, c - 34, c + 18, c - 16, c, c + 10)
        cx.close_path()

    p = layer(n, tall, lambda cx: (cx.translate(0, drop), pin(cx), src(cx, "#000000"), cx.fill()))
    paint_surface(ctx, shadow_of(p, 5, "#000000", 0.5, 4, 5))
    ctx.translate(0, drop)
    pin(ctx)
    ctx.set_source(rad(c, c - 72, 0, 60, [(0, "#ff8a7a"), (0.7, "#e8384f"), (1, "#a8101a")],
                       c - 18, c - 92))
    ctx.fill_preserve()
    src(ctx, "#5a0a10")
    ctx.set_line_width(5)
    ctx.stroke()
    ctx.arc(c, c - 72, 28, 0, TAU)
    src(ctx, "#fffaf0")
    ctx.fill()
    # a tiny palm on the badge
    ctx.save()
    ctx.translate(c - 2, c - 66)
    ctx.move_to(-2, 16)
    ctx.curve_to(0, 6, 2, 0, 0, -8)
    ctx.line_to(4, -8)
    ctx.curve_to(5, 0, 4, 8, 4, 16)
    ctx.close_path()
    src(ctx, "#8a5a2b")
    ctx.fill()
    for a in (-2.7, -2.0, -0.9, -0.3):
        ctx.save()
        ctx.translate(2, -8)
        ctx.rotate(a)
        ctx.move_to(0, 0)
        ctx.curve_to(6, -6, 14, -4, 17, 3)
        ctx.curve_to(11, -1, 6, 0, 0, 0)
        src(ctx, "#2faa4a")
        ctx.fill()
        ctx.restore()
    ctx.restore()
    ellipse(ctx, c - 20, c - 98, 12, 7)
    src(ctx, "#ffffff", 0.6)
    ctx.fill()
    save_png(s, os.path.join(out, "conn.png"))
    return ["conf.png", "conn.png"]


def hlab3(out):
    W, H = 400, 150
    s, ctx = new(W, H)

    def ribbon(c):
        # ribbon tails
        for sx in (-1, 1):
            x = W / 2 + sx * 170
            c.move_to(x, 52)
            c.line_to(x + sx * 26, 52)
            c.line_to(x + sx * 14, 74)
            c.line_to(x + sx * 26, 96)
            c.line_to(x, 96)
            c.close_path()
            src(c, "#a8164a")
            c.fill()
        rrect(c, 30, 12, W - 60, 96, 26)
        c.set_source(lin(0, 12, 0, 108, [(0, "#ff8ac4"), (0.5, "#e0408a"), (1, "#a8164a")]))
        c.fill()
        rrect(c, 30, 12, W - 60, 96, 26)
        src(c, "#ffd86b")
        c.set_line_width(4)
        c.stroke()
        rrect(c, 40, 18, W - 80, 38, 18)
        c.set_source(lin(0, 18, 0, 56, [(0, rgb("#ffffff", 0.55)), (1, rgb("#ffffff", 0.05))]))
        c.fill()
        rrect(c, 110, 100, W - 220, 34, 17)
        c.set_source(lin(0, 100, 0, 134, [(0, "#3fd8c8"), (1, "#0c7a8a")]))
        c.fill()
        rrect(c, 110, 100, W - 220, 34, 17)
        src(c, "#ffffff", 0.9)
        c.set_line_width(2)
        c.stroke()

    r = layer(W, H, ribbon)
    paint_surface(ctx, shadow_of(r, 5, "#000000", 0.55, 0, 5))
    paint_surface(ctx, r)
    # Kept clear of the plate's border, the "!" included.
    label(ctx, "TREASURE HUNT!", W / 2, 58, "display", 38, max_w=W - 60 - 36,
          fill=lin(0, 40, 0, 76, [(0, "#fff7c2"), (1, "#ffc93c")]), stroke="#4a0a2a", stroke_w=6,
          shadow=(0, 3, "#000000", 0.4))
    label(ctx, "Tap to start", W / 2, 117, "bold", 16, fill="#ffffff",
          shadow=(0, 1.5, "#000000", 0.5))
    for x in (56, W - 56):
        sparkle(ctx, x, 34, 9, "#ffffff", 0.9)
    save_png(s, os.path.join(out, "hlab3.png"))
    return ["hlab3.png"]


def bein(out):
    # drawn at 0.9: 230 x 250 on screen, with room around it for its shadow
    W, H = 256, 278
    pad = 8
    s, ctx = new(W + 2 * pad, H + 2 * pad)

    def panel(c):
        c.translate(pad, pad)
        rrect(c, 6, 6, W - 12, H - 14, 20)
        c.set_source(lin(0, 6, 0, H - 8, [(0, "#fffaf0"), (1, "#f6e4bc")]))
        c.fill()
        rrect(c, 6, 6, W - 12, H - 14, 20)
        src(c, "#c28a20")
        c.set_line_width(4)
        c.stroke()
        # header band behind the name and country
        c.save()
        rrect(c, 6, 6, W - 12, H - 14, 20)
        c.clip()
        c.rectangle(0, 0, W, 88)
        c.set_source(lin(0, 0, 0, 88, [(0, "#bff0ff"), (1, "#7ad8f0")]))
        c.fill()
        c.move_to(0, 88)
        for i in range(0, W + 16, 16):
            c.curve_to(i + 4, 82, i + 12, 82, i + 16, 88)
        c.line_to(W, 96)
        c.line_to(0, 96)
        c.close_path()
        src(c, "#fffaf0")
        c.fill()
        c.restore()
        # divider above the time and price rows
        c.move_to(26, 206)
        c.line_to(W - 26, 206)
        src(c, "#c28a20", 0.6)
        c.set_line_width(1.5)
        c.set_dash([4, 4])
        c.stroke()
        c.set_dash([])
        rrect(c, 16, 212, W - 32, 50, 12)
        src(c, "#ffe9b0", 0.7)
        c.fill()
        for (x, y) in ((22, 20), (W - 22, 20)):
            rounded_star(c, x, y, 8, 3.6)
            src(c, "#ffc93c")
            c.fill()

    p = layer(W + 2 * pad, H + 2 * pad, panel)
    paint_surface(ctx, shadow_of(p, 5, "#000000", 0.5, 0, 4))
    paint_surface(ctx, p)
    save_png(s, os.path.join(out, "bein.png"))
    return ["bein.png"]


def hints(out):
    n = 120
    files = []
    for name, c0, c1, word, kind in (("backing.png", "#ffe24a", "#ff3a1a", "HOT!", "flame"),
                                     ("backiny.png", "#fff6a0", "#ffb020", "WARM", "sun"),
                                     ("backinr.png", "#e8f8ff", "#3a8ae8", "COLD", "snow")):
        s, ctx = new(n, n)
        c = n / 2
        ctx.arc(c, c, 56, 0, TAU)
        ctx.set_source(rad(c, c, 0, 58, [(0, rgb(c0, 0.95)), (0.6, rgb(c1, 0.85)),
                                         (1, rgb(c1, 0.0))]))
        ctx.fill()
        ctx.arc(c, c, 40, 0, TAU)
        src(ctx, "#ffffff", 0.9)
        ctx.set_line_width(4)
        ctx.stroke()
        if kind == "flame":
            ctx.move_to(c, c - 34)
            ctx.curve_to(c + 12, c - 18, c + 22, c - 12, c + 20, c + 4)
            ctx.curve_to(c + 18, c + 18, c - 18, c + 18, c - 20, c + 4)
            ctx.curve_to(c - 22, c - 8, c - 10, c - 12, c - 8, c - 24)
            ctx.curve_to(c - 2, c - 16, c - 2, c - 24, c, c - 34)
            ctx.close_path()
            ctx.set_source(lin(0, c - 34, 0, c + 16, [(0, "#ffe24a"), (1, "#ff3a1a")]))
            ctx.fill_preserve()
            src(ctx, "#ffffff")
            ctx.set_line_width(2.5)
            ctx.stroke()
        elif kind == "sun":
            for k in range(10):
                a = k * TAU / 10
                ctx.move_to(c + 20 * math.cos(a - 0.16), c - 6 + 20 * math.sin(a - 0.16))
                ctx.line_to(c + 32 * math.cos(a), c - 6 + 32 * math.sin(a))
                ctx.line_to(c + 20 * math.cos(a + 0.16), c - 6 + 20 * math.sin(a + 0.16))
            src(ctx, "#ffffff")
            ctx.fill()
            ctx.arc(c, c - 6, 16, 0, TAU)
            src(ctx, "#ffb020")
            ctx.fill_preserve()
            src(ctx, "#ffffff")
            ctx.set_line_width(2.5)
            ctx.stroke()
        else:
            for k in range(6):
                a = k * PI / 3
                ctx.move_to(c, c - 6)
                ctx.line_to(c + 26 * math.cos(a), c - 6 + 26 * math.sin(a))
                for sgn in (1, -1):
                    ctx.move_to(c + 16 * math.cos(a), c - 6 + 16 * math.sin(a))
                    ctx.line_to(c + 16 * math.cos(a) + 8 * math.cos(a + sgn * 0.9),
                                c - 6 + 16 * math.sin(a) + 8 * math.sin(a + sgn * 0.9))
            src(ctx, "#ffffff")
            ctx.set_line_width(4)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            ctx.stroke()
        label(ctx, word, c, c + 30, "display", 20, fill="#ffffff", stroke=darken(c1, 0.4),
              stroke_w=4)
        save_png(s, os.path.join(out, name))
        files.append(name)
    return files


def dig_props(out):
    # spade, drawn at 1.6 and turned -20: blade down at the bottom, with room
    # above and below for the shadow of its tip
    w, h = 40, 72
    s, ctx = new(w, h)

    def spade(c):
        c.translate(0, 3)
        rrect(c, 17.5, 8, 5, 32, 2)
        c.set_source(lin(17, 0, 23, 0, [(0, "#8a4f25"), (0.5, "#e0a868"), (1, "#7a4220")]))
        c.fill()
        rrect(c, 10, 3, 20, 7, 3.5)
        src(c, "#e8384f")
        c.fill()
        c.move_to(8, 38)
        c.line_to(32, 38)
        c.line_to(32, 50)
        c.curve_to(32, 58, 25, 62, 20, 64)
        c.curve_to(15, 62, 8, 58, 8, 50)
        c.close_path()
        c.set_source(lin(8, 0, 32, 0, [(0, "#8a96a8"), (0.4, "#f0f4fa"), (1, "#6a7688")]))
        c.fill_preserve()
        src(c, "#3a4250")
        c.set_line_width(1.2)
        c.stroke()
        rrect(c, 16, 35, 8, 6, 2)
        src(c, "#5a6272")
        c.fill()

    b = layer(w, h, spade)
    paint_surface(ctx, shadow_of(b, 1.5, "#000000", 0.45, 1, 1.5))
    paint_surface(ctx, b)
    save_png(s, os.path.join(out, "spade1.png"))

    w, h = 110, 64
    s, ctx = new(w, h)
    ellipse(ctx, w / 2, h / 2, 52, 28)
    ctx.set_source(rad(w / 2, h / 2, 0, 52, [(0, "#f6dca0"), (1, "#c89a58")]))
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.scale(1, 28 / 52)
    ctx.arc(0, 0, 52, 0, TAU)
    ctx.set_source(rad(0, 0, 30, 52, [(0, rgb("#e8c07a", 1)), (1, rgb("#e8c07a", 0))]))
    ctx.fill()
    ctx.restore()
    ellipse(ctx, w / 2, h / 2 + 2, 38, 18)
    ctx.set_source(lin(0, h / 2 - 16, 0, h / 2 + 20, [(0, "#2a1808"), (0.7, "#6a4420"),
                                                     (1, "#a87a40")]))
    ctx.fill()
    rng = np.random.default_rng(61)
    for _ in range(26):
        a = rng.random() * TAU
        r = 40 + rng.random() * 10
        ctx.arc(w / 2 + r * math.cos(a), h / 2 + r * 0.52 * math.sin(a), 2 + rng.random() * 2.5,
                0, TAU)
        src(ctx, "#d8b070")
        ctx.fill()
    save_png(s, os.path.join(out, "hole1.png"))

    # treasure chest, the hero of a find
    w, h = 170, 150
    s, ctx = new(w, h)
    glow = layer(w, h, lambda c: (c.arc(w / 2, h / 2, 60, 0, TAU), src(c, "#ffe24a"), c.fill()))
    paint_surface(ctx, blurred_surface(glow, 14), 0, 0, 0.8)
    chest = layer(w, h, _chest)
    paint_surface(ctx, shadow_of(chest, 4, "#000000", 0.5, 0, 4))
    paint_surface(ctx, chest)
    for (x, y, r) in ((30, 30, 9), (140, 40, 7), (124, 18, 5), (40, 118, 6)):
        sparkle(ctx, x, y, r, "#ffffff", 0.95)
    save_png(s, os.path.join(out, "ts1.png"))
    return ["spade1.png", "hole1.png", "ts1.png"]


def _chest(c):
    x0, x1 = 28, 142
    # gold coins spilling over the rim
    rng = np.random.default_rng(62)
    for _ in range(30):
        x = 40 + rng.random() * 90
        y = 54 + rng.random() * 16
        ellipse(c, x, y, 9, 5)
        c.set_source(lin(0, y - 5, 0, y + 5, [(0, "#fff3a0"), (1, "#d89a10")]))
        c.fill_preserve()
        src(c, "#8a5a08")
        c.set_line_width(0.8)
        c.stroke()
    # open lid behind
    c.move_to(x0 + 4, 58)
    c.curve_to(x0 + 10, 18, x1 - 10, 18, x1 - 4, 58)
    c.close_path()
    c.set_source(lin(0, 18, 0, 58, [(0, "#c97a3a"), (1, "#6a3410")]))
    c.fill_preserve()
    src(c, "#3a1a08")
    c.set_line_width(2)
    c.stroke()
    rrect(c, x0, 64, x1 - x0, 62, 8)
    c.set_source(lin(0, 64, 0, 126, [(0, "#c97a3a"), (1, "#7a3c14")]))
    c.fill_preserve()
    src(c, "#3a1a08")
    c.set_line_width(2)
    c.stroke()
    for y in (64, 92):
        c.rectangle(x0, y, x1 - x0, 8)
        c.set_source(lin(0, y, 0, y + 8, [(0, "#fff0a0"), (1, "#c28a20")]))
        c.fill()
    for x in (x0 + 14, x1 - 22):
        c.rectangle(x, 64, 8, 62)
        c.set_source(lin(x, 0, x + 8, 0, [(0, "#fff0a0"), (1, "#c28a20")]))
        c.fill()
    rrect(c, 76, 86, 18, 22, 4)
    src(c, "#ffd23f")
    c.fill_preserve()
    src(c, "#6a4008")
    c.set_line_width(1.5)
    c.stroke()
    c.arc(85, 95, 3, 0, TAU)
    src(c, "#3a1a08")
    c.fill()
    for (x, y, col) in ((60, 50, "#e8384f"), (106, 48, "#2ab8f0"), (84, 44, "#3bbf5a")):
        c.move_to(x, y - 7)
        c.line_to(x + 7, y)
        c.line_to(x, y + 7)
        c.line_to(x - 7, y)
        c.close_path()
        src(c, col)
        c.fill()


# --- beach views ------------------------------------------------------------


def _sky(ctx, W, H, top, bottom):
    ctx.rectangle(0, 0, W, H)
    ctx.set_source(lin(0, 0, 0, H, [(0, top), (1, bottom)]))
    ctx.fill()


def _sun(ctx, x, y, r, col, glow):
    ctx.set_source(rad(x, y, 0, r * 4, [(0, rgb(glow, 0.7)), (1, rgb(glow, 0))]))
    ctx.arc(x, y, r * 4, 0, TAU)
    ctx.fill()
    ctx.set_source(rad(x, y, 0, r, [(0, "#ffffff"), (0.4, col), (1, col)]))
    ctx.arc(x, y, r, 0, TAU)
    ctx.fill()


def _cloud(ctx, x, y, k, alpha=0.95):
    for (dx, dy, r) in ((0, 0, 14), (16, -8, 18), (36, -2, 15), (52, 4, 11), (24, 6, 14)):
        ctx.arc(x + dx * k, y + dy * k, r * k, 0, TAU)
        ctx.close_path()
    src(ctx, "#ffffff", alpha)
    ctx.fill()


def _hills(ctx, W, pts, col, haze=None):
    smooth_poly(ctx, pts + [(W + 20, 400), (-20, 400)], 0.4)
    if haze:
        ctx.set_source(lin(0, min(p[1] for p in pts), 0, max(p[1] for p in pts) + 40,
                           [(0, col), (1, haze)]))
    else:
        src(ctx, col)
    ctx.fill()


def _sea(ctx, W, horizon, shore, top, bottom, rng):
    ctx.rectangle(0, horizon, W, shore - horizon + 4)
    ctx.set_source(lin(0, horizon, 0, shore, [(0, top), (1, bottom)]))
    ctx.fill()
    for _ in range(60):
        y = horizon + (shore - horizon) * rng.random() ** 1.5
        x = rng.random() * W
        L = 6 + 20 * (y - horizon) / max(1, shore - horizon)
        ctx.move_to(x, y)
        ctx.line_to(x + L, y)
    src(ctx, "#ffffff", 0.45)
    ctx.set_line_width(1.2)
    ctx.stroke()


def _sand(ctx, W, H, shore, c0, c1, rng, foam=True, sparkle_k=0.0):
    ctx.move_to(0, shore)
    for i in range(0, W + 20, 20):
        ctx.curve_to(i + 5, shore - 3, i + 15, shore + 3, i + 20, shore)
    ctx.line_to(W, H)
    ctx.line_to(0, H)
    ctx.close_path()
    ctx.save()
    ctx.clip()
    n = value_noise(W, H, 4, rng, 3)
    tex = colourize(n, c0, c1)
    ctx.set_source_surface(texture_surface(tex.astype(np.float32)), 0, 0)
    ctx.paint()
    for _ in range(int(220 * sparkle_k)):
        x, y = rng.random() * W, shore + rng.random() * (H - shore)
        ctx.arc(x, y, 0.8, 0, TAU)
        src(ctx, "#ffffff", 0.7)
        ctx.fill()
    ctx.restore()
    ctx.new_path()
    if foam:
        for k, a in ((0, 0.9), (6, 0.5)):
            ctx.move_to(0, shore + k)
            for i in range(0, W + 20, 20):
                ctx.curve_to(i + 5, shore - 3 + k, i + 15, shore + 3 + k, i + 20, shore + k)
            src(ctx, "#ffffff", a)
            ctx.set_line_width(3 if k == 0 else 1.5)
            ctx.stroke()


def _palm(ctx, x, y, h, lean=0.25):
    ctx.save()
    tx, ty = x + lean * h, y - h
    ctx.move_to(x - 6, y)
    ctx.curve_to(x - 4, y - h * 0.5, tx - 6 - lean * 10, ty + h * 0.3, tx - 3, ty)
    ctx.line_to(tx + 3, ty)
    ctx.curve_to(tx + 2 - lean * 10, ty + h * 0.3, x + 4, y - h * 0.5, x + 6, y)
    ctx.close_path()
    ctx.set_source(lin(x - 6, 0, x + 6, 0, [(0, "#6a3a14"), (0.5, "#b07a3a"), (1, "#5a3010")]))
    ctx.fill()
    for k in range(int(h / 9)):
        t = k / (h / 9)
        px = x + (tx - x) * t ** 1.3
        py = y - h * t
        ctx.move_to(px - 5, py)
        ctx.line_to(px + 5, py - 2)
    src(ctx, "#3a1a08", 0.5)
    ctx.set_line_width(1)
    ctx.stroke()
    for a in (-2.9, -2.4, -1.9, -1.2, -0.7, -0.2, 0.3):
        ctx.save()
        ctx.translate(tx, ty)
        ctx.rotate(a)
        L = h * 0.55
        ctx.move_to(0, 0)
        ctx.curve_to(L * 0.3, -L * 0.25, L * 0.8, -L * 0.15, L, L * 0.25)
        ctx.curve_to(L * 0.7, 0, L * 0.3, 0.05 * L, 0, 0)
        ctx.close_path()
        ctx.set_source(lin(0, -L * 0.25, 0, L * 0.25, [(0, "#5ad86a"), (1, "#1a8a3a")]))
        ctx.fill()
        ctx.restore()
    for dx in (-4, 3):
        ctx.arc(tx + dx, ty + 4, 3.5, 0, TAU)
        src(ctx, "#6a4010")
        ctx.fill()
    ctx.restore()


def _umbrella(ctx, x, y, r, c0, c1):
    ctx.move_to(x, y)
    ctx.line_to(x + 4, y - r * 1.6)
    src(ctx, "#f4f4f4")
    ctx.set_line_width(2.5)
    ctx.stroke()
    cx, cy = x + 4, y - r * 1.6
    for k in range(6):
        a0 = PI + k * PI / 6
        ctx.move_to(cx, cy - r * 0.15)
        ctx.arc(cx, cy, r, a0, a0 + PI / 6)
        ctx.close_path()
        src(ctx, c0 if k % 2 == 0 else c1)
        ctx.fill()
    ctx.move_to(cx - r, cy)
    for k in range(6):
        ctx.curve_to(cx - r + (k + 0.5) * r / 3, cy + 5, cx - r + (k + 0.5) * r / 3, cy + 5,
                     cx - r + (k + 1) * r / 3, cy)
    src(ctx, "#ffffff", 0.5)
    ctx.set_line_width(1.2)
    ctx.stroke()
    ellipse(ctx, x + 8, y + 2, r * 0.9, 3.5)
    src(ctx, "#000000", 0.18)
    ctx.fill()


def _towel(ctx, x, y, w, h, c0, c1):
    ctx.save()
    ctx.translate(x, y)
    ctx.transform(cairo.Matrix(1, 0, -0.5, 0.5, 0, 0))
    ctx.rectangle(0, 0, w, h)
    src(ctx, c0)
    ctx.fill()
    for i in range(0, int(w), 10):
        ctx.rectangle(i, 0, 5, h)
    src(ctx, c1)
    ctx.fill()
    ctx.restore()


def _skyline(ctx, base, x0, x1, rng, cols, hmin=30, hmax=90):
    x = x0
    while x < x1:
        w = 16 + rng.random() * 22
        h = hmin + rng.random() * (hmax - hmin)
        col = cols[int(rng.integers(0, len(cols)))]
        rrect(ctx, x, base - h, w, h + 2, 2)
        src(ctx, col)
        ctx.fill()
        for j in range(int(h // 9)):
            for i in range(int(w // 7)):
                ctx.rectangle(x + 3 + i * 7, base - h + 5 + j * 9, 3, 4)
        src(ctx, "#ffffff", 0.45)
        ctx.fill()
        x += w + 2 + rng.random() * 4


def _gulls(ctx, pts):
    for (x, y, k) in pts:
        ctx.move_to(x - 7 * k, y)
        ctx.curve_to(x - 4 * k, y - 4 * k, x - 1 * k, y - 3 * k, x, y)
        ctx.curve_to(x + 1 * k, y - 3 * k, x + 4 * k, y - 4 * k, x + 7 * k, y)
    src(ctx, "#2a2a3a", 0.8)
    ctx.set_line_width(1.5)
    ctx.stroke()


def _boat(ctx, x, y, k):
    _ship(ctx, x, y, k)


def _rocks(ctx, pts, col="#6a6a7a"):
    for (x, y, r) in pts:
        smooth_poly(ctx, [(x - r, y), (x - r * 0.7, y - r * 0.8), (x, y - r), (x + r * 0.8, y - r * 0.6),
                          (x + r, y)], 0.6)
        ctx.set_source(lin(0, y - r, 0, y, [(0, lighten(col, 0.25)), (1, darken(col, 0.35))]))
        ctx.fill()


def _turtle(ctx, x, y):
    ellipse(ctx, x, y + 4, 26, 6)
    src(ctx, "#000000", 0.25)
    ctx.fill()
    for (dx, dy) in ((-18, -2), (18, -2), (-14, 6), (14, 6)):
        ellipse(ctx, x + dx, y + dy, 7, 4)
        src(ctx, "#6a8a4a")
        ctx.fill()
    ctx.arc(x + 27, y - 3, 6, 0, TAU)
    src(ctx, "#7a9a5a")
    ctx.fill()
    ellipse(ctx, x, y - 4, 22, 12)
    ctx.set_source(rad(x - 4, y - 8, 0, 24, [(0, "#8aa04a"), (1, "#3a5a20")]))
    ctx.fill()
    for (dx, dy) in ((-8, -6), (6, -6), (0, -1), (-12, 0), (12, 0)):
        ellipse(ctx, x + dx, y + dy - 2, 5, 3.5)
        src(ctx, "#2a4a18", 0.7)
        ctx.set_line_width(1)
        ctx.stroke()


def _tower(ctx, x, y):
    for dx in (-14, 14):
        ctx.move_to(x + dx * 0.6, y - 46)
        ctx.line_to(x + dx, y)
    src(ctx, "#f4f4f4")
    ctx.set_line_width(3)
    ctx.stroke()
    rrect(ctx, x - 18, y - 62, 36, 18, 3)
    ctx.set_source(lin(x - 18, 0, x + 18, 0, [(0, "#ff6fb5"), (1, "#ff3a7a")]))
    ctx.fill()
    ctx.move_to(x - 22, y - 62)
    ctx.line_to(x, y - 76)
    ctx.line_to(x + 22, y - 62)
    ctx.close_path()
    src(ctx, "#3fd8c8")
    ctx.fill()
    rrect(ctx, x - 10, y - 58, 20, 9, 2)
    src(ctx, "#bff0ff")
    ctx.fill()
    ctx.move_to(x + 16, y - 76)
    ctx.line_to(x + 16, y - 92)
    src(ctx, "#f4f4f4")
    ctx.set_line_width(1.5)
    ctx.stroke()
    ctx.move_to(x + 16, y - 92)
    ctx.line_to(x + 28, y - 88)
    ctx.line_to(x + 16, y - 84)
    src(ctx, "#e8384f")
    ctx.fill()


def _promenade(ctx, W, y0, H):
    """The black and white wave pavement of the Rio promenade."""
    ctx.rectangle(0, y0, W, H - y0)
    src(ctx, "#f4f0e8")
    ctx.fill()
    ctx.save()
    ctx.rectangle(0, y0, W, H - y0)
    ctx.clip()
    for j in range(-1, int((H - y0) / 22) + 2):
        yy = y0 + j * 22
        ctx.move_to(-10, yy)
        for i in range(-10, W + 40, 40):
            ctx.curve_to(i + 10, yy - 9, i + 10, yy + 9, i + 20, yy)
            ctx.curve_to(i + 30, yy - 9, i + 30, yy + 9, i + 40, yy)
        ctx.line_to(W + 40, yy + 11)
        for i in range(W + 40, -10, -40):
            ctx.curve_to(i - 10, yy + 11 + 9, i - 10, yy + 11 - 9, i - 20, yy + 11)
            ctx.curve_to(i - 30, yy + 11 + 9, i - 30, yy + 11 - 9, i - 40, yy + 11)
        ctx.close_path()
    src(ctx, "#2a2a32")
    ctx.fill()
    ctx.restore()
    ctx.rectangle(0, y0 - 4, W, 5)
    src(ctx, "#d8d0c0")
    ctx.fill()


def _twin_peaks(ctx, W, x, base, k, col, haze):
    pts = [(x - 120 * k, base), (x - 70 * k, base - 40 * k), (x - 40 * k, base - 100 * k),
           (x - 22 * k, base - 118 * k), (x - 6 * k, base - 96 * k), (x + 10 * k, base - 82 * k),
           (x + 30 * k, base - 104 * k), (x + 44 * k, base - 90 * k), (x + 90 * k, base - 36 * k),
           (x + 150 * k, base)]
    smooth_poly(ctx, pts + [(x + 150 * k, base + 60), (x - 120 * k, base + 60)], 0.35)
    ctx.set_source(lin(0, base - 118 * k, 0, base, [(0, col), (1, haze)]))
    ctx.fill()


VIEWS = {}


def view(name):
    def deco(fn):
        VIEWS[name] = fn
        return fn
    return deco


@view("b01m.png")
def _punaluu(ctx, W, H, rng):
    _sky(ctx, W, H, "#3aa8f0", "#c8f0ff")
    _sun(ctx, 390, 52, 20, "#fff2a0", "#fff8d0")
    _cloud(ctx, 60, 50, 1.2)
    _cloud(ctx, 240, 34, 0.9)
    _hills(ctx, W, [(-10, 140), (60, 110), (140, 100), (220, 128), (260, 140)], "#2f8a4a",
           "#5ab86a")
    _sea(ctx, W, 140, 196, "#0a8ac8", "#3fd8d0", rng)
    _sand(ctx, W, H, 196, "#2a2a32", "#5a5a68", rng, sparkle_k=1.0)
    _rocks(ctx, [(30, 204, 22), (60, 210, 14), (440, 206, 26)], "#2a2a30")
    _palm(ctx, 400, 250, 140, -0.25)
    _palm(ctx, 450, 262, 120, -0.15)
    _palm(ctx, 70, 268, 110, 0.22)
    _turtle(ctx, 240, 250)
    _turtle(ctx, 320, 228)
    _gulls(ctx, [(150, 70, 1.2), (172, 82, 0.9), (300, 60, 1.0)])


@view("b02m.png")
def _miami(ctx, W, H, rng):
    _sky(ctx, W, H, "#ff6f8a", "#ffd08a")
    _sun(ctx, 360, 120, 26, "#fff0a0", "#ffb070")
    _cloud(ctx, 80, 60, 1.0, 0.6)
    _skyline(ctx, 150, 0, 210, rng, ["#ffd6e4", "#bff0ff", "#fff0c0", "#e0d0ff", "#c8f8e0"], 30, 100)
    _sea(ctx, W, 150, 200, "#3a6ac8", "#3fd8d0", rng)
    _sand(ctx, W, H, 200, "#f6e6c0", "#ffffff", rng)
    _tower(ctx, 330, 262)
    _umbrella(ctx, 90, 290, 34, "#ff6fb5", "#ffffff")
    _umbrella(ctx, 200, 276, 28, "#3fd8c8", "#ffffff")
    _towel(ctx, 120, 296, 60, 22, "#ffd23f", "#ff7a1a")
    _palm(ctx, 450, 300, 150, -0.3)
    _palm(ctx, 20, 250, 120, 0.2)
    _gulls(ctx, [(250, 60, 1.1), (270, 72, 0.8)])


def _ipanema_base(ctx, W, H, rng, sky=("#2a3a9a", "#ff9a7a"), sun=(130, 138, 18)):
    _sky(ctx, W, H, *sky)
    _sun(ctx, sun[0], sun[1], sun[2], "#ffe0a0", "#ff9a6a")


@view("b03m.png")
def _ipanema(ctx, W, H, rng):
    _ipanema_base(ctx, W, H, rng)
    _cloud(ctx, 300, 50, 1.1, 0.35)
    _twin_peaks(ctx, W, 390, 152, 0.9, "#3a2a5a", "#6a4a7a")
    _sea(ctx, W, 152, 210, "#4a4aa8", "#ff9a9a", rng)
    _sand(ctx, W, H, 210, "#f0d2a0", "#ffe8c0", rng)
    _umbrella(ctx, 120, 292, 32, "#ffd23f", "#3bbf5a")
    _umbrella(ctx, 250, 276, 26, "#ff6fb5", "#ffffff")
    _towel(ctx, 300, 290, 56, 20, "#2ab8f0", "#ffffff")
    _gulls(ctx, [(220, 80, 1.2), (240, 92, 0.9)])


@view("b03w.png")
def _ipanema_west(ctx, W, H, rng):
    _ipanema_base(ctx, W, H, rng, ("#3a3a9a", "#ffb08a"), (60, 150, 16))
    _twin_peaks(ctx, W, 250, 200, 1.5, "#2a1a4a", "#5a3a6a")
    _sea(ctx, W, 200, 232, "#4a4aa8", "#ff9a9a", rng)
    _sand(ctx, W, H, 232, "#f0d2a0", "#ffe8c0", rng)
    _rocks(ctx, [(40, 238, 30), (90, 244, 18), (420, 242, 34)], "#5a4a6a")
    _palm(ctx, 440, 310, 130, -0.25)


@view("b03e.png")
def _ipanema_east(ctx, W, H, rng):
    _ipanema_base(ctx, W, H, rng, ("#2a3a9a", "#ffa0a0"), (420, 170, 14))
    _skyline(ctx, 170, 0, W, rng, ["#4a3a6a", "#5a4a7a", "#6a5a8a", "#3a2a5a"], 20, 70)
    _rocks(ctx, [(400, 184, 60)], "#5a4a6a")
    _sea(ctx, W, 170, 214, "#4a4aa8", "#ff9a9a", rng)
    _sand(ctx, W, H, 214, "#f0d2a0", "#ffe8c0", rng)
    _tower(ctx, 150, 276)
    _umbrella(ctx, 300, 300, 34, "#e8384f", "#ffffff")


@view("b03n.png")
def _ipanema_north(ctx, W, H, rng):
    _ipanema_base(ctx, W, H, rng, ("#3a3aa8", "#ffb0a0"), (240, 40, 12))
    _hills(ctx, W, [(-10, 120), (80, 80), (160, 100), (260, 70), (360, 96), (490, 84)], "#3a2a5a",
           "#6a4a7a")
    _skyline(ctx, 190, 0, W, rng, ["#f0e0d0", "#e0d0e8", "#f8e8c8", "#d8e8f0"], 40, 110)
    _promenade(ctx, W, 196, 250)
    _sand(ctx, W, H, 250, "#f0d2a0", "#ffe8c0", rng, foam=False)
    for x in (60, 200, 340, 460):
        _palm(ctx, x, 230, 110, 0.1)
    # kiosk
    rrect(ctx, 250, 206, 60, 34, 4)
    src(ctx, "#3bbf5a")
    ctx.fill()
    ctx.move_to(244, 208)
    ctx.line_to(316, 208)
    ctx.line_to(306, 194)
    ctx.line_to(254, 194)
    ctx.close_path()
    src(ctx, "#ffd23f")
    ctx.fill()
    label(ctx, "COCO", 280, 223, "display", 13, fill="#ffffff")


@view("b03s.png")
def _ipanema_south(ctx, W, H, rng):
    _ipanema_base(ctx, W, H, rng, ("#4a2a8a", "#ff8a5a"), (240, 150, 30))
    for (x, w, h) in ((90, 60, 16), (380, 80, 22)):
        _hills(ctx, W, [(x - w, 152), (x - w * 0.3, 152 - h), (x + w * 0.4, 152 - h * 0.8),
                        (x + w, 152)], "#4a2a5a")
    _sea(ctx, W, 150, 238, "#5a3aa8", "#ff9a8a", rng)
    ctx.rectangle(220, 150, 40, 88)
    ctx.set_source(lin(0, 150, 0, 238, [(0, rgb("#fff0a0", 0.7)), (1, rgb("#fff0a0", 0.0))]))
    ctx.fill()
    _boat(ctx, 150, 186, 1.4)
    _sand(ctx, W, H, 238, "#f0d2a0", "#ffe8c0", rng)
    _gulls(ctx, [(300, 90, 1.3), (322, 100, 1.0), (120, 70, 0.9)])
    for (x, y) in ((60, 280), (410, 290)):
        rounded_star(ctx, x, y, 12, 5.5)
        src(ctx, "#ff7a5a")
        ctx.fill()


@view("beachmarket.png")
def _market(ctx, W, H, rng):
    _sky(ctx, W, H, "#3aa8f0", "#c8f0ff")
    _sea(ctx, W, 120, 150, "#0a8ac8", "#3fd8d0", rng)
    _sand(ctx, W, H, 150, "#f6dca0", "#ffeccc", rng)
    # bunting across the top
    ctx.move_to(0, 30)
    ctx.curve_to(160, 70, 320, 70, 480, 30)
    src(ctx, "#6a4a2a")
    ctx.set_line_width(1.5)
    ctx.stroke()
    cols = ["#e8384f", "#ffd23f", "#2ab8f0", "#3bbf5a", "#ff6fb5"]
    for i in range(16):
        t = (i + 0.5) / 16
        x = 480 * t
        y = 30 + 40 * 4 * t * (1 - t) * 0.75
        ctx.move_to(x - 10, y)
        ctx.line_to(x + 10, y)
        ctx.line_to(x, y + 18)
        ctx.close_path()
        src(ctx, cols[i % 5])
        ctx.fill()
    for k, (x, c0) in enumerate(((20, "#e8384f"), (170, "#2ab8f0"), (320, "#3bbf5a"))):
        _stall(ctx, x, 140, 140, c0, rng, k)
    label(ctx, "BEACH MARKET", W / 2, 292, "display", 30,
          fill=lin(0, 276, 0, 308, [(0, "#fff7c2"), (1, "#ffc93c")]), stroke="#4a0a2a", stroke_w=6,
          shadow=(0, 3, "#000000", 0.4))


def _stall(ctx, x, y, w, col, rng, k):
    for dx in (6, w - 10):
        ctx.rectangle(x + dx, y, 4, 110)
        src(ctx, "#8a5a2b")
        ctx.fill()
    rrect(ctx, x, y + 74, w, 46, 4)
    ctx.set_source(lin(0, y + 74, 0, y + 120, [(0, "#e0a868"), (1, "#8a4f25")]))
    ctx.fill()
    # goods on the counter
    goods = [("#ff7a1a", 8), ("#ffd23f", 8), ("#e8384f", 7), ("#3bbf5a", 9)]
    for i in range(7):
        col_g, r = goods[(i + k) % 4]
        ctx.arc(x + 16 + i * 18, y + 68, r, 0, TAU)
        ctx.set_source(rad(x + 13 + i * 18, y + 64, 0, r + 2, [(0, lighten(col_g, 0.5)), (1, col_g)]))
        ctx.fill()
    for i in range(int(w // 20)):
        ctx.move_to(x - 6 + i * 20, y)
        ctx.line_to(x + 14 + i * 20, y)
        ctx.line_to(x + 14 + i * 20, y + 22)
        ctx.curve_to(x + 10 + i * 20, y + 30, x - 2 + i * 20, y + 30, x - 6 + i * 20, y + 22)
        ctx.close_path()
        src(ctx, col if i % 2 == 0 else "#ffffff")
        ctx.fill()
    ctx.move_to(x - 10, y)
    ctx.line_to(x + w + 10, y)
    ctx.line_to(x + w - 10, y - 22)
    ctx.line_to(x + 10, y - 22)
    ctx.close_path()
    src(ctx, darken(col, 0.15))
    ctx.fill()


def views(out):
    files = []
    for i, (name, fn) in enumerate(VIEWS.items()):
        W, H = 480, 320
        rng = np.random.default_rng(70 + i)
        s, ctx = new(W, H)
        fn(ctx, W, H, rng)
        ctx.set_source(rad(W / 2, H / 2, 150, 320, [(0, rgb("#000000", 0)), (1, rgb("#000000", 0.3))]))
        ctx.paint()
        save_png(s, os.path.join(out, name))
        files.append(name)
    return files


TASKS = [("map1", map1), ("views", views), ("markers", markers), ("hlab3", hlab3), ("bein", bein),
         ("hints", hints), ("dig", dig_props)]
