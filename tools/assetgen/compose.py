"""Screens put together from the generated assets at the places, scales and
layers the game uses, for the contact sheet: the way to judge whether the
pieces read well together (and whether the face's masks line up)."""

import math
import os

import cairo

from common import new, rrect, src
from preview import charset_preview, draw_image, load_png, masked, menu_preview


def _img(d, name):
    p = os.path.join(d, name)
    return load_png(p) if os.path.exists(p) else None


def _fill(ctx, img, w, h):
    ctx.save()
    ctx.scale(w / img.get_width(), h / img.get_height())
    ctx.set_source_surface(img, 0, 0)
    ctx.paint()
    ctx.restore()


def bottle_screen(d, rot=35):
    W, H = 640, 960
    s, ctx = new(W, H)
    _fill(ctx, _img(d, "bk01.png"), W, H)
    draw_image(ctx, _img(d, "b1.png"), 320, 480, 1, rot=rot)
    _bar(ctx, d, (3, 4, 5, 6, 7, 8), bottom_y=925)
    return s


def _bar(ctx, d, shown, bottom_y=925, second_row=False):
    places = {1: (80, 35), 2: (320, 35), 3: (560, 35), 4: (106, bottom_y), 5: (320, bottom_y),
              6: (534, bottom_y), 7: (80, 35), 8: (320, 35), 9: (560, 35)}
    for n in shown:
        img = _img(d, f"bt{n}.png")
        if img is None:
            continue
        x, y = places[n]
        draw_image(ctx, img, x, y)


def board_screen(d, board):
    W, H = 640, 960
    s, ctx = new(W, H)
    _fill(ctx, _img(d, "bk01.png"), W, H)
    b = _img(d, board)
    if b:
        ctx.save()
        ctx.translate(0, 70)
        ctx.scale(640 / b.get_width(), 890 / b.get_height())
        ctx.set_source_surface(b, 0, 0)
        ctx.paint()
        ctx.restore()
    _bar(ctx, d, (7, 8, 9))
    return s


def face_screen(d, disp):
    """Tilt face with features 1..3 displaced by disp canvas units."""
    W, H = 640, 960
    s, ctx = new(W, H)
    _fill(ctx, _img(d, "bk01.png"), W, H)
    base = _img(d, "f1b.png")
    if base is None:
        return s
    draw_image(ctx, base, 320, 860, 0.8)
    homes = [(175, 660), (465, 660), (320, 795), (150, 780), (490, 780)]
    for i, (hx, hy) in enumerate(homes, start=1):
        img, mask = _img(d, f"f1m{i}.png"), _img(d, f"f1m{i}m.png")
        dx = disp if i <= 3 else 0
        # the engine shifts the mask by -1.3 x displacement, taken as image units
        m_off = -1.3 * dx
        seen = masked(img, mask, m_off)
        draw_image(ctx, seen, hx + dx, hy, 0.8)
    _bar(ctx, d, (3, 4, 5, 6, 7, 8), bottom_y=105)
    return s


def landscape(d, bg):
    s, ctx = new(480, 320)
    img = _img(d, bg)
    if img:
        draw_image(ctx, img, 240, 160)
    return s, ctx


def overlay(ctx, d):
    bar = _img(d, "lablo.png")
    if bar:
        draw_image(ctx, bar, 240, 45, 3, 0.5)
    for p in range(6):
        img = _img(d, "labme.png" if p == 5 else "labse.png")
        if img:
            draw_image(ctx, img, 40 + 80 * p, 18)


def level_grid(d):
    s, ctx = landscape(d, "tabe1.png")
    btn = _img(d, "mapbt1.png")
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    for n in range(1, 21):
        col, row = (n - 1) // 5, (n - 1) % 5
        x, y = 60 + 120 * col, 90 + 50 * row
        if btn:
            draw_image(ctx, btn, x, y)
        ctx.set_font_size(18)
        t = str(n)
        e = ctx.text_extents(t)
        ctx.move_to(x - e.width / 2 - e.x_bearing, y - e.height / 2 - e.y_bearing)
        src(ctx, "#ffffff")
        ctx.show_text(t)
    overlay(ctx, d)
    return s


def memory(d):
    s, ctx = landscape(d, "tabe1.png")
    spots = [(80, 145), (240, 145), (400, 145), (80, 265), (240, 265), (400, 265)]
    faces = ["ci1.png", "cib.png", "ci2.png", "cib.png", "ci3.png", "cib.png"]
    for (x, y), f in zip(spots, faces):
        img = _img(d, f)
        if img:
            draw_image(ctx, img, x, y, 0.8)
    overlay(ctx, d)
    return s


def keypad(d):
    s, ctx = landscape(d, "tabe1.png")
    sd, n = _img(d, "notepsd.png"), _img(d, "notep.png")
    if sd:
        draw_image(ctx, sd, 133, 214, 0.9, alpha=0.5)
    if n:
        draw_image(ctx, n, 120, 210, 0.9)
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    for text, size, top in (("( 30 + 25 ) x 3", 25, 180), ("=  ?", 32, 240)):
        ctx.save()
        ctx.set_font_size(size)
        e = ctx.text_extents(text)
        ctx.translate(118, top + e.height / 2)
        ctx.rotate(math.radians(-5))
        ctx.move_to(-e.width / 2 - e.x_bearing, e.height / 2)
        src(ctx, "#000000")
        ctx.show_text(text)
        ctx.restore()
    plate = _img(d, "zpb.png")
    if plate:
        draw_image(ctx, plate, 360, 212, 0.7, 0.75)
    keys = {10: (430, 145), 7: (290, 180), 8: (360, 180), 9: (430, 180), 4: (290, 215),
            5: (360, 215), 6: (430, 215), 1: (290, 250), 2: (360, 250), 3: (430, 250),
            0: (290, 285), 12: (360, 285), 11: (430, 285)}
    for k, (x, y) in keys.items():
        img = _img(d, f"zp{k}.png")
        if img:
            draw_image(ctx, img, x, y, 0.8)
    lab = _img(d, "lab4.png")
    if lab:
        draw_image(ctx, lab, 325, 146, 0.8)
        ctx.set_font_size(23)
        e = ctx.text_extents("165")
        ctx.move_to(325 - e.width / 2 - e.x_bearing, 146 - e.height / 2 - e.y_bearing)
        src(ctx, "#000000")
        ctx.show_text("165")
        draw_image(ctx, lab, 325, 146, 0.8, alpha=0.4)
    return s


def toybox(d):
    s, ctx = landscape(d, "broom2.png")
    spots = [(40, 200), (120, 200), (40, 270), (120, 270), (240, 290), (360, 200), (440, 200),
             (360, 270), (440, 270)]
    scale = {1: (0.5, 0.5), 2: (0.5, 0.5), 3: (0.5, 0.5), 4: (0.35, 0.4), 5: (0.35, 0.4),
             6: (0.35, 0.4), 7: (0.35, 0.4), 8: (0.7, 0.7), 9: (0.7, 0.7)}
    # toys 1..4 beside the box; toys 5, 6 dropped inside; toy 7 on spot 5
    lying = {1: 0, 2: 1, 3: 2, 4: 3, 8: 5, 9: 8}
    for k, si in lying.items():
        img = _img(d, f"to{k}.png")
        x, y = spots[si]
        if k in (4, 5, 6, 7):
            y += 15
        if img:
            draw_image(ctx, img, x, y, *scale[k])
    back = _img(d, "box2b.png")
    if back:
        draw_image(ctx, back, 240, 226, 0.56)
    for j, k in enumerate((5, 6)):
        img = _img(d, f"to{k}.png")
        if img:
            draw_image(ctx, img, 230 + 20 * j, 250 - 10 * (j + 1), *scale[k])
    front = _img(d, "box2f.png")
    if front:
        draw_image(ctx, front, 240, 226, 0.5)
    t7 = _img(d, "to7.png")
    if t7:
        draw_image(ctx, t7, 240, 290 + 15, *scale[7])
    return s


def beach_map(d):
    s, ctx = landscape(d, "map1.png")
    pts = [(20, 120), (128, 110), (183, 190), (252, 86), (377, 144)]
    lo, up = _img(d, "conf.png"), _img(d, "conn.png")
    for x, y in pts:
        if lo:
            draw_image(ctx, lo, x, y, 0.25)
        if up:
            draw_image(ctx, up, x, y, 0.25)
    for p in range(6):
        img = _img(d, "labme.png" if p == 5 else "labse.png")
        if img:
            draw_image(ctx, img, 40 + 80 * p, 302)
    panel = _img(d, "bein.png")
    if panel:
        draw_image(ctx, panel, 352, 145, 0.9)
    lines = [(120, 55, 18, "Miami Beach"), (120, 82, 17, "Florida"),
             (120, 110, 14, "Art deco and palm trees"), (120, 130, 14, "White sand, warm sea"),
             (120, 150, 14, "Ocean Drive at night"), (80, 215, 15, "Local Time: "),
             (160, 215, 15, "6:00 PM"), (80, 235, 15, "Ticket Price: "), (160, 235, 15, "763 Z")]
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    for x, y, size, t in lines:
        ctx.set_font_size(size)
        e = ctx.text_extents(t)
        ctx.move_to(x + 240 - e.width / 2 - e.x_bearing, y - e.height / 2 - e.y_bearing)
        src(ctx, "#000000")
        ctx.show_text(t)
    for k, y in ((1, 100), (2, 142), (3, 184), (4, 100)):
        img = _img(d, f"mapbt{k}.png")
        if img:
            draw_image(ctx, img, 185, y)
    return s


def banner(d):
    s, ctx = landscape(d, "map1.png")
    b = _img(d, "hlab3.png")
    if b:
        draw_image(ctx, b, 240, 90)
    return s


def dig(d):
    s, ctx = landscape(d, "b03m.png")
    cx, cy = 300, 200
    hole, spade, ts = _img(d, "hole1.png"), _img(d, "spade1.png"), _img(d, "ts1.png")
    if hole:
        draw_image(ctx, hole, cx - 5, cy + 36, 0.7, alpha=0.55)
    if spade:
        draw_image(ctx, spade, cx + 6, cy - 30, 1.6, rot=-20)
    if ts:
        draw_image(ctx, ts, 150, 150, 0.8)
    for i, f in enumerate(("backing.png", "backiny.png", "backinr.png")):
        img = _img(d, f)
        if img:
            draw_image(ctx, img, 60 + 80 * i, 70, 0.6)
    return s


def screens(d):
    out = []
    try:
        out.append(("menu", menu_preview(d)))
        out.append(("charsets", charset_preview(d)))
    except (cairo.Error, FileNotFoundError, KeyError):
        pass
    for name, fn in (("spin", lambda: bottle_screen(d)), ("board6", lambda: board_screen(d, "wsex.png")),
                     ("board7", lambda: board_screen(d, "cheat1.png")),
                     ("face-left", lambda: face_screen(d, -175)), ("face", lambda: face_screen(d, 0)),
                     ("face-right", lambda: face_screen(d, 175)), ("grid", lambda: level_grid(d)),
                     ("memory", lambda: memory(d)), ("keypad", lambda: keypad(d)),
                     ("toybox", lambda: toybox(d)), ("map", lambda: beach_map(d)),
                     ("banner", lambda: banner(d)), ("dig", lambda: dig(d)),
                     ("widgets", lambda: widgets(d)), ("letterbox", lambda: letterbox(d)),
                     ("setup-row", lambda: setup_row(d))):
        try:
            out.append((name, fn()))
        except (cairo.Error, FileNotFoundError, TypeError, AttributeError) as e:
            print(f"contact sheet: {name} not composed: {e}")
    return out


# the faces assets/fonts/fonts.txt gives the themes' widget fonts
THEME_FONT = {"theme_1": ("Humor Sans", cairo.FONT_WEIGHT_NORMAL),
              "theme_2": ("DejaVu Sans", cairo.FONT_WEIGHT_NORMAL),
              "theme_3": ("DejaVu Sans", cairo.FONT_WEIGHT_NORMAL),
              "theme_4": ("DejaVu Sans", cairo.FONT_WEIGHT_NORMAL),
              "theme_5": ("Humor Sans", cairo.FONT_WEIGHT_NORMAL)}
THEME_TEXT = {"theme_1": ((250, 250, 250), (250, 250, 250)), "theme_2": ((50, 50, 50), (50, 50, 50)),
              "theme_3": ((250, 250, 255), (250, 250, 255)), "theme_4": ((50, 50, 55), (50, 50, 55)),
              "theme_5": ((50, 50, 55), (240, 240, 240))}


def _regions(d, theme):
    out = {}
    with open(os.path.join(d, "themes", theme, "gfx_widgets.txt")) as f:
        for ln in f:
            if ln.strip() and not ln.startswith("#"):
                n, x, y, w, h = ln.split()
                out[n] = (int(x), int(y), int(w), int(h))
    return out


def _tinted(img, tint):
    from common import from_array, to_array

    a = to_array(img)
    a[:, :, 0] *= tint[2] / 255
    a[:, :, 1] *= tint[1] / 255
    a[:, :, 2] *= tint[0] / 255
    return from_array(a)


def _piece(ctx, sheet, fr, x, y, w=None, h=None):
    fx, fy, fw, fh = fr
    w = fw if w is None else w
    h = fh if h is None else h
    ctx.save()
    ctx.rectangle(x, y, w, h)
    ctx.clip()
    ctx.translate(x, y)
    ctx.scale(w / fw, h / fh)
    ctx.set_source_surface(sheet, -fx, -fy)
    ctx.get_source().set_filter(cairo.FILTER_BILINEAR)
    ctx.paint()
    ctx.restore()


def _three(ctx, sheet, regions, base, x, y, w):
    _piece(ctx, sheet, regions[base.replace("*", "left")], x, y)
    _piece(ctx, sheet, regions[base.replace("*", "middle")], x + 40, y, w - 80)
    _piece(ctx, sheet, regions[base.replace("*", "right")], x + w - 40, y)


def _caption(ctx, theme, text, cx, cy, size, colour, icon=None, icons=None):
    fam, wt = THEME_FONT[theme]
    ctx.select_font_face(fam, cairo.FONT_SLANT_NORMAL, wt)
    ctx.set_font_size(size)
    e = ctx.text_extents(text)
    iw = 30 if icon else 0
    x = cx - (e.x_advance + iw) / 2
    if icon:
        col, row = (icon - 1) % 8, (icon - 1) // 8
        ctx.save()
        ctx.rectangle(x, cy - 13, 26, 26)
        ctx.clip()
        ctx.translate(x, cy - 13)
        ctx.scale(26 / 32, 26 / 32)
        ctx.set_source_surface(icons, -col * 32, -row * 32)
        ctx.paint()
        ctx.restore()
    ctx.move_to(x + iw, cy - e.y_bearing - e.height / 2)
    ctx.set_source_rgb(*(c / 255 for c in colour))
    ctx.show_text(text)


def widgets(d):
    """Each theme's widgets as the menu and setup page put them together."""
    W, H = 5 * 340, 480
    s, ctx = new(W, H)
    bk = _img(d, "bk01.png")
    for t in range(5):
        theme = f"theme_{t + 1}"
        ox = t * 340 + 10
        ctx.save()
        ctx.translate(ox, 0)
        _fill(ctx, bk, 320, 480)
        cov = _img(d, "covw.png")
        if cov:
            ctx.set_source_surface(cov, 0, 0)
            ctx.paint_with_alpha(0.3)
        sheet = _img(d, f"themes/{theme}/gfx_widgets.png")
        icons = _img(d, f"themes/{theme}/gfx_icons.png")
        regions = _regions(d, theme)
        tint = (255, 255, 150) if theme == "theme_5" else (255, 255, 255)
        tsheet = _tinted(sheet, tint)
        wtext, btext = THEME_TEXT[theme]
        ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
        ctx.set_font_size(13)
        ctx.set_source_rgb(1, 1, 1)
        ctx.move_to(8, 18)
        ctx.show_text(theme)
        _three(ctx, tsheet, regions, "button_*", 65, 30, 190)
        _caption(ctx, theme, "Let's Spin!!!", 160, 50, 16, (0, 0, 0))
        _three(ctx, tsheet, regions, "button_*_pressed", 65, 80, 190)
        _caption(ctx, theme, "More Games", 160, 100, 16, (0, 0, 0))
        _three(ctx, tsheet, regions, "button_*_toggled", 85, 130, 150)
        ctx.push_group()
        _caption(ctx, theme, "Advised Mode", 160, 150, 16, btext, 28, icons)
        ctx.pop_group_to_source()
        ctx.paint()
        _three(ctx, tsheet, regions, "button_*", 0, 180, 100)
        _caption(ctx, theme, "Classic", 50, 200, 16, btext, 20, icons)
        _three(ctx, tsheet, regions, "button_*", 220, 180, 100)
        _caption(ctx, theme, "Quick", 270, 200, 16, btext, 20, icons)
        _three(ctx, tsheet, regions, "button_*", 50, 230, 100)
        _caption(ctx, theme, "Back", 100, 250, 16, (0, 0, 0), 16, icons)
        _three(ctx, tsheet, regions, "button_*", 170, 230, 100)
        _caption(ctx, theme, "Start", 220, 250, 16, (0, 0, 0), 15, icons)
        # slider at 6 of 1..12 with its bubble
        _three(ctx, sheet, regions, "slider_*", 0, 300, 320)
        kx = 20 + (320 - 40) * 5 / 11
        _piece(ctx, sheet, regions["slider_knob"], kx - 20, 300)
        bx, by, bw, bh = regions["bubble"]
        _piece(ctx, sheet, regions["bubble"], kx - bw / 2, 300 - bh + 6)
        _caption(ctx, theme, "6", kx, 300 - bh + 6 + 18, 16, wtext)
        # radio buttons and the icon bar
        _piece(ctx, sheet, regions["radio_on"], 0, 350)
        _caption(ctx, theme, "Truth or Dare", 90, 370, 20, (0, 0, 0))
        _piece(ctx, sheet, regions["radio_off"], 160, 350)
        _caption(ctx, theme, "Random", 235, 370, 20, (0, 0, 0))
        _three(ctx, sheet, regions, "iconbar_*", 0, 410, 320)
        step = (320 - 8) / 5
        for i, n in enumerate((8, 18, 38, 19, 21)):
            cx = 160 + (i - 2) * step
            if i == 0:
                rrect(ctx, cx - step / 2, 414, step, 32, 8)
                ctx.set_source_rgba(1, 1, 1, 100 / 255)
                ctx.fill_preserve()
                ctx.set_source_rgba(0, 0, 0, 50 / 255)
                ctx.set_line_width(1)
                ctx.stroke()
            col, row = (n - 1) % 8, (n - 1) // 8
            ctx.save()
            ctx.rectangle(cx - 16, 414, 32, 32)
            ctx.clip()
            ctx.set_source_surface(icons, cx - 16 - col * 32, 414 - row * 32)
            ctx.paint()
            ctx.restore()
        ctx.restore()
    return s


def setup_row(d):
    """The bottle row of the setup page: the shelf and six bottles."""
    s, ctx = new(320, 200)
    bk = _img(d, "bk01.png")
    ctx.save()
    ctx.translate(0, -263)
    _fill(ctx, bk, 320, 480)
    ctx.restore()
    shelf, bottle = _img(d, "wss.png"), _img(d, "bot1.png")
    draw_image(ctx, shelf, 160, 363 - 263, 0.97)
    for i in range(1, 7):
        draw_image(ctx, bottle, 46 * i, 332 - 263, 0.18)
    return s


def letterbox(d):
    """The menu in a wide window: the frame picture turned 90 degrees
    clockwise, centred on the content area, dresses the bars."""
    W, H = 720, 540
    s, ctx = new(W, H)
    src(ctx, "#000000")
    ctx.paint()
    ctx.save()
    ctx.translate((W - 320) / 2, (H - 480) / 2)
    ctx.set_source_surface(menu_preview(d), 0, 0)
    ctx.paint()
    ctx.restore()
    lb = _img(d, "lbcov.png")
    if lb:
        draw_image(ctx, lb, W / 2, H / 2, 1, rot=90)
    return s
