"""The five widget themes: per theme a 512 x 512 widget sheet with its frame
layout (gfx_widgets.txt, format in README.md) and a 256 x 256 icon sheet.
The button, track and icon-bar pieces are drawn whole and then cut into
40-unit ends and a middle that is uniform across, so the engine can stretch
the middle without seams. Frames sit 48 apart with their edge pixels repeated
into the gap, so filtering never mixes in a neighbour."""

import os

import numpy as np

import common
from common import (TAU, ellipse, from_array, lin, new, rad, rgb, rrect, save_png, shadow_of,
                    src, to_array)
from icons import icon_sheet
from tables import region_names

# Colours follow each theme's text colours: light text needs darker pieces,
# dark text light ones. theme_5's buttons carry black captions and light ones
# and are tinted pale yellow by the menu, so they are a mid-tone candy pink.
THEMES = {
    "theme_1": dict(
        btn_top="#8a52d0", btn_bottom="#3a1668", btn_rim="#b9c3b9", btn_edge="#1c0a33",
        tog_top="#c0892a", tog_bottom="#6a3a08", tog_ring="#ffd86b",
        track="#1c0a33", track_fill="#4a2380", knob_top="#fff1c4", knob_bottom="#d8a030",
        bubble="#2c1150", bubble_edge="#ffd86b",
        radio_box="#2a0f4a", radio_rim="#b9c3b9", radio_dot="#ffcf3f",
        bar_top="#3a1668", bar_bottom="#1c0a33", bar_alpha=0.78, bar_rim="#b9c3b9",
        icons=dict(fill_top="#fffaf0", fill_bottom="#f0d9a8", outline="#2a0f4a", detail="#2a0f4a",
                   accent="#ffc93c", outline_w=2.4),
    ),
    "theme_2": dict(
        btn_top="#ffffff", btn_bottom="#c5ccd6", btn_rim="#ffffff", btn_edge="#7d8694",
        tog_top="#dfe9f7", tog_bottom="#9fb3cf", tog_ring="#4a90e2",
        track="#8f98a6", track_fill="#c8d2de", knob_top="#ffffff", knob_bottom="#b9c2cf",
        bubble="#ffffff", bubble_edge="#7d8694",
        radio_box="#ffffff", radio_rim="#7d8694", radio_dot="#3a78c8",
        bar_top="#ffffff", bar_bottom="#d3d9e2", bar_alpha=0.92, bar_rim="#ffffff",
        icons=dict(fill_top="#4a5160", fill_bottom="#2b303a", outline="#ffffff", detail="#ffffff",
                   accent="#3a78c8", outline_w=2.0),
    ),
    "theme_3": dict(
        btn_top="#4f8fe0", btn_bottom="#173a78", btn_rim="#c8c8c8", btn_edge="#0a1a3a",
        tog_top="#36c6d8", tog_bottom="#0c5a78", tog_ring="#9ff4ff",
        track="#0a1a3a", track_fill="#214f96", knob_top="#e8f4ff", knob_bottom="#6fa8e8",
        bubble="#12306a", bubble_edge="#9ff4ff",
        radio_box="#0f2550", radio_rim="#c8c8c8", radio_dot="#6ff0ff",
        bar_top="#1e4a8c", bar_bottom="#0a1a3a", bar_alpha=0.8, bar_rim="#c8c8c8",
        icons=dict(fill_top="#ffffff", fill_bottom="#bfe4ff", outline="#0a1a3a", detail="#0a1a3a",
                   accent="#5ff2e0", outline_w=2.4),
    ),
    "theme_4": dict(
        btn_top="#fff8e6", btn_bottom="#e9c98c", btn_rim="#ffffff", btn_edge="#9a7640",
        tog_top="#d9f5c8", tog_bottom="#8fcf6c", tog_ring="#3f9a2a",
        track="#a88a58", track_fill="#f0dcb0", knob_top="#ffffff", knob_bottom="#e2bf7c",
        bubble="#fffaf0", bubble_edge="#9a7640",
        radio_box="#fffaf0", radio_rim="#9a7640", radio_dot="#e0762a",
        bar_top="#fff8e6", bar_bottom="#ecd3a0", bar_alpha=0.92, bar_rim="#ffffff",
        icons=dict(fill_top="#6a4a2a", fill_bottom="#4a3018", outline="#fff8e6", detail="#fff8e6",
                   accent="#e0762a", outline_w=2.0),
    ),
    "theme_5": dict(
        btn_top="#ffb0c8", btn_bottom="#d8386c", btn_rim="#ffffff", btn_edge="#7a1436",
        tog_top="#ff7aa0", tog_bottom="#a8164a", tog_ring="#fff3a0",
        track="#b03a62", track_fill="#ffd0e0", knob_top="#ffffff", knob_bottom="#ff9ab8",
        bubble="#ffffff", bubble_edge="#d8386c",
        radio_box="#ffffff", radio_rim="#d8386c", radio_dot="#d8386c",
        bar_top="#ffffff", bar_bottom="#ffd6e4", bar_alpha=0.92, bar_rim="#ffffff",
        icons=dict(fill_top="#ffffff", fill_bottom="#ffe6ef", outline="#7a1436", detail="#7a1436",
                   accent="#ffc93c", outline_w=2.6),
    ),
}

PITCH = 48
GAP = 4


def _button(t, w, look):
    """A whole button, w x 40; look is normal, pressed or toggled."""
    s, ctx = new(w, 40)
    top, bottom = t["btn_top"], t["btn_bottom"]
    if look == "toggled":
        top, bottom = t["tog_top"], t["tog_bottom"]
    dy = 1.5 if look == "pressed" else 0.0
    body_h = 35.0
    y = 1.5 + dy
    # soft drop shadow under the body (flatter when pressed)
    sh, sctx = new(w, 40)
    rrect(sctx, 2, y + (1.0 if look == "pressed" else 2.5), w - 4, body_h, 15)
    src(sctx, "#000000", 0.5)
    sctx.fill()
    ctx.set_source_surface(shadow_of(sh, 2.0, "#000000", 0.55), 0, 0)
    ctx.paint()
    # dark edge, then the body gradient
    rrect(ctx, 1.5, y, w - 3, body_h, 15.5)
    src(ctx, t["btn_edge"])
    ctx.fill()
    rrect(ctx, 2.5, y + 1, w - 5, body_h - 2, 14.5)
    stops = [(0, top), (0.5, rgb(top)[:3] if False else top), (1, bottom)]
    stops = [(0, top), (1, bottom)]
    ctx.set_source(lin(0, y, 0, y + body_h, stops))
    ctx.fill()
    if look == "pressed":
        # inner shadow at the top edge: the button is pushed in
        rrect(ctx, 2.5, y + 1, w - 5, body_h - 2, 14.5)
        ctx.set_source(lin(0, y, 0, y + 12, [(0, rgb("#000000", 0.35)), (1, rgb("#000000", 0))]))
        ctx.fill()
    else:
        # glassy highlight on the upper half, uniform along the middle
        rrect(ctx, 6, y + 2.5, w - 12, body_h * 0.44, 10)
        ctx.set_source(lin(0, y + 2, 0, y + 2 + body_h * 0.44, [
            (0, rgb("#ffffff", 0.75)), (1, rgb("#ffffff", 0.12))]))
        ctx.fill()
    if look == "toggled":
        rrect(ctx, 4, y + 2.5, w - 8, body_h - 5, 12.5)
        src(ctx, t["tog_ring"], 0.95)
        ctx.set_line_width(2.0)
        ctx.stroke()
    # thin light rim along the bottom for a lit edge
    rrect(ctx, 2.5, y + 1, w - 5, body_h - 2, 14.5)
    ctx.set_source(lin(0, y, 0, y + body_h, [(0, rgb(t["btn_rim"], 0.7)), (0.5, rgb(t["btn_rim"], 0)),
                                             (1, rgb(t["btn_rim"], 0.35))]))
    ctx.set_line_width(1.0)
    ctx.stroke()
    return s


def _track(t, w):
    s, ctx = new(w, 40)
    rrect(ctx, 6, 14, w - 12, 12, 6)
    src(ctx, "#ffffff", 0.35)
    ctx.fill()
    rrect(ctx, 6, 13, w - 12, 12, 6)
    src(ctx, t["track"])
    ctx.fill()
    rrect(ctx, 7.5, 14.5, w - 15, 9, 4.5)
    ctx.set_source(lin(0, 14, 0, 24, [(0, darken_(t["track_fill"], 0.35)), (1, t["track_fill"])]))
    ctx.fill()
    return s


def darken_(c, k):
    r, g, b, a = rgb(c)
    return (r * (1 - k), g * (1 - k), b * (1 - k), a)


def _knob(t):
    s, ctx = new(40, 40)
    sh, sctx = new(40, 40)
    sctx.arc(20, 22, 14, 0, TAU)
    src(sctx, "#000000")
    sctx.fill()
    ctx.set_source_surface(shadow_of(sh, 2.5, "#000000", 0.5), 0, 0)
    ctx.paint()
    ctx.arc(20, 19.5, 14, 0, TAU)
    src(ctx, t["btn_edge"])
    ctx.fill()
    ctx.arc(20, 19.5, 12.8, 0, TAU)
    ctx.set_source(rad(20, 19.5, 0, 13, [(0, t["knob_top"]), (0.7, t["knob_top"]),
                                         (1, t["knob_bottom"])], 16, 14))
    ctx.fill()
    ctx.arc(20, 19.5, 12.8, 0, TAU)
    ctx.set_source(lin(0, 7, 0, 32, [(0, rgb("#ffffff", 0.0)), (1, rgb(t["knob_bottom"], 0.8))]))
    ctx.fill()
    ellipse(ctx, 17, 13.5, 6.5, 3.6)
    src(ctx, "#ffffff", 0.8)
    ctx.fill()
    return s


def _bubble(t):
    s, ctx = new(40, 48)
    sh, sctx = new(40, 48)
    _bubble_path(sctx)
    src(sctx, "#000000")
    sctx.fill()
    ctx.set_source_surface(shadow_of(sh, 2.0, "#000000", 0.4, 0, 1.5), 0, 0)
    ctx.paint()
    _bubble_path(ctx)
    src(ctx, t["bubble_edge"])
    ctx.fill()
    ctx.save()
    ctx.translate(20, 19)
    ctx.scale(0.9, 0.9)
    ctx.translate(-20, -19)
    _bubble_path(ctx)
    ctx.restore()
    ctx.set_source(lin(0, 2, 0, 44, [(0, lighten_(t["bubble"], 0.25)), (1, t["bubble"])]))
    ctx.fill()
    return s


def lighten_(c, k):
    r, g, b, a = rgb(c)
    return (r + (1 - r) * k, g + (1 - g) * k, b + (1 - b) * k, a)


def _bubble_path(ctx):
    rrect(ctx, 2, 2, 36, 34, 10)
    ctx.move_to(13, 34)
    ctx.line_to(20, 45)
    ctx.line_to(27, 34)
    ctx.close_path()


def _radio(t, on):
    s, ctx = new(40, 40)
    sh, sctx = new(40, 40)
    sctx.arc(20, 21, 12, 0, TAU)
    src(sctx, "#000000")
    sctx.fill()
    ctx.set_source_surface(shadow_of(sh, 1.5, "#000000", 0.35), 0, 0)
    ctx.paint()
    ctx.arc(20, 20, 12.5, 0, TAU)
    src(ctx, t["radio_rim"])
    ctx.fill()
    ctx.arc(20, 20, 10.5, 0, TAU)
    ctx.set_source(lin(0, 9, 0, 31, [(0, darken_(t["radio_box"], 0.25)), (1, t["radio_box"])]))
    ctx.fill()
    if on:
        ctx.arc(20, 20, 6.5, 0, TAU)
        ctx.set_source(rad(20, 20, 0, 7, [(0, lighten_(t["radio_dot"], 0.6)), (1, t["radio_dot"])],
                           18, 17.5))
        ctx.fill()
        ellipse(ctx, 18.3, 17.6, 2.6, 1.6)
        src(ctx, "#ffffff", 0.8)
        ctx.fill()
    return s


def _iconbar(t, w):
    s, ctx = new(w, 40)
    rrect(ctx, 1, 1, w - 2, 38, 10)
    ctx.set_source(lin(0, 1, 0, 39, [(0, rgb(t["bar_top"], t["bar_alpha"])),
                                     (1, rgb(t["bar_bottom"], t["bar_alpha"]))]))
    ctx.fill()
    rrect(ctx, 1.5, 1.5, w - 3, 37, 9.5)
    src(ctx, t["bar_rim"], 0.8)
    ctx.set_line_width(1.0)
    ctx.stroke()
    rrect(ctx, 4, 3, w - 8, 14, 7)
    ctx.set_source(lin(0, 3, 0, 17, [(0, rgb("#ffffff", 0.28)), (1, rgb("#ffffff", 0.0))]))
    ctx.fill()
    return s


def _slices(whole):
    """Left end, a middle slice and right end (each 40 units wide) of a piece."""
    a = to_array(whole)
    k = common.SCALE
    w = a.shape[1] // k
    mid = w // 2 - 20
    return a[:, :40 * k], a[:, mid * k:(mid + 40) * k], a[:, (w - 40) * k:]


def _place(sheet, region, x, y):
    """Put a frame at x, y (units) and repeat its edge pixels GAP units
    outwards."""
    k = common.SCALE
    h, w = region.shape[:2]
    x, y, gap = x * k, y * k, GAP * k
    padded = np.pad(region, ((gap, gap), (gap, gap), (0, 0)), mode="edge")
    sheet[y - gap:y + h + gap, x - gap:x + w + gap] = padded


def widget_sheet(t):
    """The sheet and its frames, in units: the same frames at every scale."""
    k = common.SCALE
    sheet = np.zeros((512 * k, 512 * k, 4), np.float32)
    layout = []

    def put(name, region, col, row):
        x, y = GAP + col * PITCH, GAP + row * PITCH
        _place(sheet, region, x, y)
        layout.append((name, x, y, region.shape[1] // k, region.shape[0] // k))

    for row, look, suffix in ((0, "normal", ""), (1, "pressed", "_pressed"),
                              (2, "toggled", "_toggled")):
        left, mid, right = _slices(_button(t, 200, look))
        put("button_left" + suffix, left, 0, row)
        put("button_middle" + suffix, mid, 1, row)
        put("button_right" + suffix, right, 2, row)
    left, mid, right = _slices(_track(t, 200))
    put("slider_left", left, 0, 3)
    put("slider_middle", mid, 1, 3)
    put("slider_right", right, 2, 3)
    put("slider_knob", to_array(_knob(t)), 3, 3)
    put("bubble", to_array(_bubble(t)), 4, 3)
    put("radio_off", to_array(_radio(t, False)), 0, 4)
    put("radio_on", to_array(_radio(t, True)), 1, 4)
    left, mid, right = _slices(_iconbar(t, 200))
    put("iconbar_left", left, 0, 5)
    put("iconbar_middle", mid, 1, 5)
    put("iconbar_right", right, 2, 5)
    drawn = [entry[0] for entry in layout]
    if sorted(drawn) != sorted(region_names()):
        raise ValueError(f"the widget sheet draws {drawn}, the kit reads {region_names()}")
    return from_array(sheet), layout


def write_theme(out, name):
    t = THEMES[name]
    d = os.path.join(out, "themes", name)
    os.makedirs(d, exist_ok=True)
    sheet, layout = widget_sheet(t)
    save_png(sheet, os.path.join(d, "gfx_widgets.png"))
    lines = [
        f"# Frame layout of themes/{name}/gfx_widgets.png (512 x 512).",
        "# name x y width height, in pixels. Middle frames are uniform across and",
        "# may be stretched; the ends are drawn 40 wide.",
    ]
    lines += [f"{n} {x} {y} {w} {h}" for (n, x, y, w, h) in layout]
    # One table for both sheets: the sharp one holds the same frames at
    # twice the pixels.
    if common.SCALE == 1:
        with open(os.path.join(d, "gfx_widgets.txt"), "w") as f:
            f.write("\n".join(lines) + "\n")
    save_png(icon_sheet(t["icons"]), os.path.join(d, "gfx_icons.png"))
    base = f"themes/{name}/"
    return [base + "gfx_widgets.png", base + "gfx_widgets.txt", base + "gfx_icons.png"]


TASKS = [(n, (lambda out, n=n: write_theme(out, n))) for n in THEMES]
