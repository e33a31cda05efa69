"""Drawing helpers shared by the asset generators: cairo surfaces, colours,
gradients, soft shadows and glows (box blur in numpy), noise textures and
PNG/JPEG output. Everything here is deterministic for a given input."""

import math
import os
import subprocess

import cairo
import numpy as np

PI = math.pi
TAU = 2 * math.pi

# The game's palette: night purple party, gold, candy pink, teal, beach tones.
PAL = {
    "night": "#1c0b33",
    "plum": "#3b1566",
    "violet": "#6a2bb0",
    "magenta": "#d4318c",
    "pink": "#ff6fb5",
    "gold": "#ffc93c",
    "amber": "#f29a1f",
    "cream": "#fff4dc",
    "teal": "#20c5b5",
    "sky": "#58cfff",
    "orange": "#ff7a1a",
    "red": "#e8384f",
    "green": "#3bbf5a",
    "sand": "#f3d9a4",
    "sea": "#1596c4",
    "wood": "#a8663a",
    "ink": "#2a1838",
}


def rgb(c, a=1.0):
    """'#rrggbb' or (r, g, b) 0..1 -> (r, g, b, a) floats."""
    if isinstance(c, str):
        c = c.lstrip("#")
        return (int(c[0:2], 16) / 255, int(c[2:4], 16) / 255, int(c[4:6], 16) / 255, a)
    if len(c) == 3:
        return (c[0], c[1], c[2], a)
    return tuple(c)


def mix(c1, c2, t):
    a, b = rgb(c1), rgb(c2)
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(4))


def lighten(c, t):
    return mix(c, "#ffffff", t)


def darken(c, t):
    return mix(c, "#000000", t)


# Pixels a unit of the drawing code: 1 for the pictures the game is laid out
# in, 2 for the sharp set a dense screen loads. Each generator job runs in
# its own worker, which sets it before drawing (main.py).
SCALE = 1
# The pictures (paths relative to the output folder) drawn at a SCALE other
# than 1; the others of a job are drawn but not written.
SHARP_FILES = frozenset()


def set_scale(scale, sharp_files=()):
    global SCALE, SHARP_FILES
    SCALE = scale
    SHARP_FILES = frozenset(sharp_files)


def _written(path):
    """Whether a picture is written at the current scale."""
    return SCALE == 1 or any(path == f or path.endswith(os.sep + f) for f in SHARP_FILES)


def sharp_name(path):
    """The file a picture of the current scale goes to: `b1@2x.png` beside
    `b1.png` for the sharp set."""
    if SCALE == 1:
        return path
    stem, ext = os.path.splitext(path)
    return f"{stem}@{SCALE}x{ext}"


def size_of(surface):
    """A surface's size in drawing units, whatever its pixels a unit."""
    return surface.get_width() // SCALE, surface.get_height() // SCALE


def _surface(pw, ph):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, pw, ph)
    s.set_device_scale(SCALE, SCALE)
    return s


def new(w, h):
    s = _surface(int(w) * SCALE, int(h) * SCALE)
    ctx = cairo.Context(s)
    ctx.set_antialias(cairo.ANTIALIAS_BEST)
    return s, ctx


def src(ctx, c, a=None):
    col = rgb(c)
    if a is not None:
        col = (col[0], col[1], col[2], a)
    ctx.set_source_rgba(*col)


def _stops(pat, stops):
    for off, c in stops:
        pat.add_color_stop_rgba(off, *rgb(c))
    return pat


def lin(x0, y0, x1, y1, stops):
    return _stops(cairo.LinearGradient(x0, y0, x1, y1), stops)


def rad(cx, cy, r0, r1, stops, cx1=None, cy1=None):
    fx = cx if cx1 is None else cx1
    fy = cy if cy1 is None else cy1
    return _stops(cairo.RadialGradient(fx, fy, r0, cx, cy, r1), stops)


def rrect(ctx, x, y, w, h, r):
    r = max(0.0, min(r, w / 2, h / 2))
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -PI / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, PI / 2)
    ctx.arc(x + r, y + h - r, r, PI / 2, PI)
    ctx.arc(x + r, y + r, r, PI, 3 * PI / 2)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.scale(max(rx, 1e-6), max(ry, 1e-6))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, TAU)
    ctx.restore()


def superellipse(ctx, cx, cy, rx, ry, n=3.0, steps=96):
    for i in range(steps):
        t = TAU * i / steps
        c, s = math.cos(t), math.sin(t)
        x = cx + rx * math.copysign(abs(c) ** (2 / n), c)
        y = cy + ry * math.copysign(abs(s) ** (2 / n), s)
        if i == 0:
            ctx.move_to(x, y)
        else:
            ctx.line_to(x, y)
    ctx.close_path()


def star(ctx, cx, cy, r_out, r_in, points=5, rot=-PI / 2):
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * PI / points
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        if i == 0:
            ctx.move_to(x, y)
        else:
            ctx.line_to(x, y)
    ctx.close_path()


def rounded_star(ctx, cx, cy, r_out, r_in, points=5, rot=-PI / 2, bend=0.35):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * PI / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    smooth_poly(ctx, pts, bend)


def heart(ctx, cx, cy, s):
    """Heart of width about 2*s, centred on (cx, cy)."""
    ctx.move_to(cx, cy + 0.95 * s)
    ctx.curve_to(cx - 0.35 * s, cy + 0.6 * s, cx - 1.05 * s, cy + 0.15 * s, cx - 1.0 * s, cy - 0.35 * s)
    ctx.curve_to(cx - 0.95 * s, cy - 0.95 * s, cx - 0.2 * s, cy - 1.05 * s, cx, cy - 0.5 * s)
    ctx.curve_to(cx + 0.2 * s, cy - 1.05 * s, cx + 0.95 * s, cy - 0.95 * s, cx + 1.0 * s, cy - 0.35 * s)
    ctx.curve_to(cx + 1.05 * s, cy + 0.15 * s, cx + 0.35 * s, cy + 0.6 * s, cx, cy + 0.95 * s)
    ctx.close_path()


def smooth_poly(ctx, pts, bend=0.5, closed=True):
    """Catmull-Rom style smooth closed curve through points."""
    n = len(pts)
    if n < 3:
        return
    rng = range(n) if closed else range(n - 1)
    ctx.move_to(*pts[0])
    for i in rng:
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[i]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) * bend / 3, p1[1] + (p2[1] - p0[1]) * bend / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * bend / 3, p2[1] - (p3[1] - p1[1]) * bend / 3)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    if closed:
        ctx.close_path()


# --- numpy bridge ---------------------------------------------------------


def to_array(surface):
    """Premultiplied BGRA float array (H, W, 4) in 0..1."""
    surface.flush()
    w, h = surface.get_width(), surface.get_height()
    stride = surface.get_stride()
    buf = np.frombuffer(surface.get_data(), dtype=np.uint8).reshape(h, stride)
    return buf[:, : w * 4].reshape(h, w, 4).astype(np.float32) / 255.0


def from_array(arr):
    """Pixels (at the current scale) back to a surface."""
    h, w = arr.shape[:2]
    a = np.clip(arr * 255.0 + 0.5, 0, 255).astype(np.uint8)
    s = _surface(w, h)
    stride = s.get_stride()
    buf = np.frombuffer(s.get_data(), dtype=np.uint8).reshape(h, stride)
    buf[:, : w * 4] = a.reshape(h, w * 4)
    s.mark_dirty()
    return s


def _box1d(a, r, axis):
    if r <= 0:
        return a
    n = a.shape[axis]
    pad = [(0, 0)] * a.ndim
    pad[axis] = (r + 1, r)
    p = np.pad(a, pad, mode="constant")
    c = np.cumsum(p, axis=axis, dtype=np.float64)
    hi = np.take(c, np.arange(2 * r + 1, 2 * r + 1 + n), axis=axis)
    lo = np.take(c, np.arange(0, n), axis=axis)
    return ((hi - lo) / (2 * r + 1)).astype(np.float32)


def blur(arr, radius):
    """Approximate gaussian blur (three box passes) of an (H, W[, C]) array of
    pixels; the radius is in drawing units."""
    r = max(0, int(round(radius * SCALE / 1.7)))
    out = arr
    for _ in range(3):
        out = _box1d(out, r, 0)
        out = _box1d(out, r, 1)
    return out


def blurred_surface(surface, radius):
    return from_array(blur(to_array(surface), radius))


def shadow_of(surface, radius, colour="#000000", alpha=0.5, dx=0, dy=0):
    """A coloured, blurred silhouette of a surface, shifted by dx, dy."""
    a = to_array(surface)[:, :, 3]
    a = blur(a, radius) * alpha
    h, w = a.shape
    out = np.zeros((h, w, 4), np.float32)
    r, g, b, _ = rgb(colour)
    out[:, :, 0] = a * b
    out[:, :, 1] = a * g
    out[:, :, 2] = a * r
    out[:, :, 3] = a
    s = from_array(out)
    res, ctx = new(w // SCALE, h // SCALE)
    ctx.set_source_surface(s, dx, dy)
    ctx.paint()
    return res


def with_shadow(surface, radius=6, alpha=0.45, dx=0, dy=3, colour="#000000"):
    """Composite a surface over its own soft drop shadow."""
    sh = shadow_of(surface, radius, colour, alpha, dx, dy)
    ctx = cairo.Context(sh)
    ctx.set_source_surface(surface, 0, 0)
    ctx.paint()
    return sh


def glow_of(surface, radius, colour, alpha=0.8):
    return shadow_of(surface, radius, colour, alpha)


def layer(w, h, fn):
    """Draw fn(ctx) on a fresh transparent surface of w x h and return it."""
    s, ctx = new(w, h)
    fn(ctx)
    return s


def paint_surface(ctx, s, x=0, y=0, alpha=1.0):
    ctx.save()
    ctx.set_source_surface(s, x, y)
    ctx.paint_with_alpha(alpha)
    ctx.restore()


def value_noise(w, h, cell, rng, octaves=3, persistence=0.5, stretch=1.0):
    """Smooth value noise in 0..1, shape (h, w) in pixels at the current
    scale (w, h and cell in drawing units); stretch > 1 draws it out along x
    (wood grain). The same seed gives the same pattern at every scale."""
    w, h, cell = int(w) * SCALE, int(h) * SCALE, cell * SCALE
    out = np.zeros((h, w), np.float32)
    amp, total = 1.0, 0.0
    c = float(cell)
    for _ in range(octaves):
        cx = c * stretch
        gw, gh = int(w / cx) + 3, int(h / c) + 3
        g = rng.random((gh, gw)).astype(np.float32)
        ys = np.arange(h, dtype=np.float32) / c
        xs = np.arange(w, dtype=np.float32) / cx
        y0 = np.floor(ys).astype(int)
        x0 = np.floor(xs).astype(int)
        fy = ys - y0
        fx = xs - x0
        fy = fy * fy * (3 - 2 * fy)
        fx = fx * fx * (3 - 2 * fx)
        a = g[y0][:, x0]
        b = g[y0][:, x0 + 1]
        cc = g[y0 + 1][:, x0]
        d = g[y0 + 1][:, x0 + 1]
        top = a + (b - a) * fx[None, :]
        bot = cc + (d - cc) * fx[None, :]
        out += amp * (top + (bot - top) * fy[:, None])
        total += amp
        amp *= persistence
        c = max(1.0, c / 2)
    return out / total


def texture_surface(rgb_arr, alpha=None):
    """(H, W, 3) 0..1 straight RGB (+ optional alpha) -> cairo surface."""
    h, w = rgb_arr.shape[:2]
    a = np.ones((h, w), np.float32) if alpha is None else alpha.astype(np.float32)
    out = np.zeros((h, w, 4), np.float32)
    out[:, :, 0] = rgb_arr[:, :, 2] * a
    out[:, :, 1] = rgb_arr[:, :, 1] * a
    out[:, :, 2] = rgb_arr[:, :, 0] * a
    out[:, :, 3] = a
    return from_array(out)


def colourize(noise, c0, c1):
    a, b = np.array(rgb(c0)[:3], np.float32), np.array(rgb(c1)[:3], np.float32)
    return a[None, None, :] + (b - a)[None, None, :] * noise[:, :, None]


# --- text -----------------------------------------------------------------

FONTS = {
    # family names resolved through fontconfig; every one of them comes from a
    # Debian package listed in tools/packages-assets.txt
    "display": ("Cherry Bomb", cairo.FONT_WEIGHT_NORMAL),
    "bold": ("DejaVu Sans", cairo.FONT_WEIGHT_BOLD),
    "sans": ("DejaVu Sans", cairo.FONT_WEIGHT_NORMAL),
}

# the files the families above must resolve to, checked before drawing
FONT_FILES = {
    "display": "CherryBomb-Regular.otf",
    "bold": "DejaVuSans-Bold.ttf",
    "sans": "DejaVuSans.ttf",
}


def check_fonts():
    """Fail loudly when fontconfig would silently substitute another face."""
    bad = []
    for key, (family, weight) in FONTS.items():
        pat = family + (":bold" if weight == cairo.FONT_WEIGHT_BOLD else "")
        try:
            got = subprocess.run(
                ["fc-match", "-f", "%{file}", pat], capture_output=True, text=True, check=True
            ).stdout
        except (OSError, subprocess.CalledProcessError) as e:
            bad.append(f"{family}: fc-match failed ({e})")
            continue
        if os.path.basename(got) != FONT_FILES[key]:
            bad.append(f"{family}: resolves to {got!r}, want {FONT_FILES[key]}")
    return bad


def font(ctx, key, size):
    family, weight = FONTS[key]
    ctx.select_font_face(family, cairo.FONT_SLANT_NORMAL, weight)
    ctx.set_font_size(size)
    fo = cairo.FontOptions()
    fo.set_antialias(cairo.ANTIALIAS_GRAY)
    fo.set_hint_style(cairo.HINT_STYLE_NONE)
    fo.set_hint_metrics(cairo.HINT_METRICS_OFF)
    ctx.set_font_options(fo)


def text_path(ctx, s, x, y, key, size, anchor="c", baseline=False):
    """Add the outline of s to the path; anchor c/l/r horizontally, centred
    vertically on the ink (or on the baseline when baseline=True)."""
    font(ctx, key, size)
    ext = ctx.text_extents(s)
    if anchor == "c":
        tx = x - ext.x_bearing - ext.width / 2
    elif anchor == "l":
        tx = x - ext.x_bearing
    else:
        tx = x - ext.x_bearing - ext.width
    ty = y if baseline else y - ext.y_bearing - ext.height / 2
    ctx.move_to(tx, ty)
    ctx.text_path(s)
    return ext


def fit_size(ctx, s, key, size, max_w):
    font(ctx, key, size)
    w = ctx.text_extents(s).width
    if w > max_w:
        size *= max_w / w
    return size


def label(ctx, s, x, y, key, size, fill="#ffffff", stroke=None, stroke_w=0, anchor="c",
          shadow=None, max_w=None):
    """Filled (and optionally outlined, shadowed) text."""
    if max_w:
        size = fit_size(ctx, s, key, size, max_w)
    if shadow:
        ctx.save()
        ctx.new_path()
        text_path(ctx, s, x + shadow[0], y + shadow[1], key, size, anchor)
        src(ctx, shadow[2], shadow[3] if len(shadow) > 3 else 0.5)
        if stroke:
            ctx.set_line_width(stroke_w)
            ctx.set_line_join(cairo.LINE_JOIN_ROUND)
            ctx.stroke_preserve()
        ctx.fill()
        ctx.restore()
    ctx.new_path()
    text_path(ctx, s, x, y, key, size, anchor)
    if stroke:
        ctx.save()
        src(ctx, stroke)
        ctx.set_line_width(stroke_w)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.stroke_preserve()
        ctx.restore()
    if isinstance(fill, cairo.Pattern):
        ctx.set_source(fill)
    else:
        src(ctx, fill)
    ctx.fill()
    ctx.new_path()


# --- output ---------------------------------------------------------------


def save_png(surface, path):
    if not _written(path):
        return
    path = sharp_name(path)
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    surface.write_to_png(path)


def save_jpg(surface, path, quality=90):
    """Opaque surface -> baseline JPEG through Debian's cjpeg."""
    if not _written(path):
        return
    path = sharp_name(path)
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    a = to_array(surface)
    w, h = surface.get_width(), surface.get_height()
    alpha = np.maximum(a[:, :, 3:4], 1e-6)
    rgb_ = np.clip(a[:, :, [2, 1, 0]] / alpha, 0, 1)
    data = (rgb_ * 255 + 0.5).astype(np.uint8).tobytes()
    ppm = f"P6\n{w} {h}\n255\n".encode() + data
    res = subprocess.run(
        ["cjpeg", "-quality", str(quality), "-optimize"], input=ppm, capture_output=True
    )
    if res.returncode != 0:
        raise RuntimeError(f"cjpeg failed for {path}: {res.stderr.decode(errors='replace')}")
    with open(path, "wb") as f:
        f.write(res.stdout)


def rotate_ccw(surface):
    """The surface turned 90 degrees counter-clockwise."""
    w, h = size_of(surface)
    out, ctx = new(h, w)
    ctx.translate(0, w)
    ctx.rotate(-PI / 2)
    ctx.set_source_surface(surface, 0, 0)
    ctx.paint()
    return out


def sparkle(ctx, x, y, r, colour="#ffffff", alpha=1.0):
    """Four-pointed twinkle with a soft core."""
    ctx.save()
    ctx.set_source(rad(x, y, 0, r * 0.9, [(0, rgb(colour, alpha)), (1, rgb(colour, 0))]))
    ctx.arc(x, y, r * 0.9, 0, TAU)
    ctx.fill()
    src(ctx, colour, alpha)
    ctx.move_to(x, y - r)
    for (px, py) in ((x + r * 0.14, y - r * 0.14), (x + r, y), (x + r * 0.14, y + r * 0.14),
                     (x, y + r), (x - r * 0.14, y + r * 0.14), (x - r, y),
                     (x - r * 0.14, y - r * 0.14)):
        ctx.line_to(px, py)
    ctx.close_path()
    ctx.fill()
    ctx.restore()


def gloss(ctx, x, y, w, h, r, strength=0.55):
    """The glassy highlight on the upper half of a rounded box (path-free)."""
    ctx.save()
    rrect(ctx, x + w * 0.06, y + h * 0.06, w * 0.88, h * 0.46, r * 0.8)
    ctx.set_source(lin(0, y, 0, y + h * 0.52, [(0, rgb("#ffffff", strength)),
                                              (1, rgb("#ffffff", 0.04))]))
    ctx.fill()
    ctx.restore()
