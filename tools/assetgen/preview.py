"""Composes generated assets the way the game shows them (title and tickers
in the charsets, the face with its masked pupils, widgets from a theme's
frame layout), so the contact sheet can show how they read together."""

import math
import os

import cairo

from common import PI, new, src
from tables import charset_order


def load_png(path):
    return cairo.ImageSurface.create_from_png(path)


def glyph_regions(path):
    regions = []
    with open(path, encoding="latin-1") as f:
        lines = [ln.strip() for ln in f if ln.strip() and not ln.startswith("#")]
    count = int(lines[0].split()[1])
    for ln in lines[1:1 + count]:
        regions.append(tuple(int(v) for v in ln.split()))
    return regions


class Charset:
    ORDER = charset_order()

    def __init__(self, out, name, blank, offsets):
        self.img = load_png(os.path.join(out, name + ".png"))
        self.regions = dict(zip(self.ORDER, glyph_regions(os.path.join(out, name))))
        self.blank = blank
        self.offsets = offsets
        self.line_h = max(f[3] for f in self.regions.values())

    def width(self, text, spacing):
        w = 0
        for ch in text:
            w += (self.blank if ch == " " else self.regions[ch][2]) + spacing
        return w

    def draw_line(self, ctx, text, x, mid_y, spacing, wobble=None, start=0):
        """Draw one line with its left end at x and its middle at mid_y; with
        wobble (t_ms), glyph i turns 25*sin(t/500 + i) degrees."""
        i = start
        for ch in text:
            if ch == " ":
                x += self.blank + spacing
                continue
            fx, fy, fw, fh = self.regions[ch]
            top = mid_y - fh / 2 + self.offsets.get(ch, 0)
            ctx.save()
            if wobble is not None:
                i += 1
                ctx.translate(x + fw / 2, top + fh / 2)
                ctx.rotate(math.radians(25 * math.sin(wobble / 500 + i)))
                ctx.translate(-(x + fw / 2), -(top + fh / 2))
            ctx.rectangle(x, top, fw, fh)
            ctx.clip()
            ctx.set_source_surface(self.img, x - fx, top - fy)
            ctx.paint()
            ctx.restore()
            x += fw + spacing
        return i

    def draw_block(self, ctx, text, cx, cy, spacing, line_spacing, wobble=None):
        lines = text.split("|")
        widths = [self.width(ln, spacing) for ln in lines]
        step = self.line_h + line_spacing
        total = step * (len(lines) - 1) + self.line_h
        wmax = max(widths)
        y = cy - total / 2 + self.line_h / 2
        i = 0
        for ln, w in zip(lines, widths):
            i = self.draw_line(ctx, ln, cx - wmax / 2 + (wmax - w) / 2, y, spacing, wobble, i)
            y += step


def checker(ctx, x, y, w, h, size=8):
    ctx.save()
    ctx.rectangle(x, y, w, h)
    ctx.clip()
    src(ctx, "#d8d8d8")
    ctx.paint()
    src(ctx, "#b8b8b8")
    for j in range(int(h // size) + 1):
        for i in range(int(w // size) + 1):
            if (i + j) % 2:
                ctx.rectangle(x + i * size, y + j * size, size, size)
    ctx.fill()
    ctx.restore()


def draw_image(ctx, img, cx, cy, sx=1.0, sy=None, rot=0.0, alpha=1.0):
    sy = sx if sy is None else sy
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(math.radians(rot))
    ctx.scale(sx, sy)
    ctx.set_source_surface(img, -img.get_width() / 2, -img.get_height() / 2)
    ctx.paint_with_alpha(alpha)
    ctx.restore()


def masked(img, mask, mask_dx):
    """img seen through a luminance mask of the same size, the mask shifted
    mask_dx image units to the right; outside the mask is hidden."""
    w, h = img.get_width(), img.get_height()
    lum, lctx = new(w, h)
    lctx.set_source_surface(mask, mask_dx, 0)
    lctx.paint()
    # luminance to alpha: the mask is grey, so any channel will do
    import numpy as np

    from common import from_array, to_array

    m = to_array(lum)
    a = m[:, :, 1] if m[:, :, 3].max() > 0 else m[:, :, 3]
    alpha = np.zeros((h, w, 4), np.float32)
    alpha[:, :, 3] = a
    res, rctx = new(w, h)
    rctx.set_source_surface(img, 0, 0)
    rctx.mask_surface(from_array(alpha), 0, 0)
    return res


def menu_preview(out, t_ms=1300.0):
    """The menu's first frame: backdrop, tickers and wobbling title."""
    W, H = 320, 480
    s, ctx = new(W, H)
    bk = load_png(os.path.join(out, "bk01.png"))
    ctx.save()
    ctx.scale(W / bk.get_width(), H / bk.get_height())
    ctx.set_source_surface(bk, 0, 0)
    ctx.paint()
    ctx.restore()
    bg2 = load_png(os.path.join(out, "background2.png"))
    ctx.set_source_surface(bg2, 0, 0)
    ctx.paint()
    bw, bh = bg2.get_width(), bg2.get_height()
    draw_image(ctx, bg2, bw / 2, bh / 2, 1.25, rot=12 * math.sin(t_ms / 1000), alpha=0.4)
    f1 = Charset(out, "font_SmokyGlass_Medium_Gold", 20,
                 {":": 4, ",": 14, ".": 15, "'": -4, "_": 14})
    f2 = Charset(out, "font_LED_Big_Orange", 30,
                 {":": 10, ",": 37, ".": 35, "'": -4, "-": 20})
    tick = "SPIN IT ! SPIN IT !! SPIN IT !!! "
    ctx.save()
    ctx.translate(80, 240)
    ctx.rotate(math.radians(-45))
    ctx.scale(4, 4 * math.sin(t_ms / 1000))
    ctx.push_group()
    f2.draw_line(ctx, tick[:5], 0, 0, -5)
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(0.5)
    ctx.restore()
    y1 = 0.5 * H - abs(0.3 * H * math.sin(t_ms / 700))
    f2.draw_line(ctx, tick[:15], 0, y1, -5)
    ctx.save()
    ctx.translate(0, 1.1 * H - y1)
    ctx.scale(1, -1)
    ctx.push_group()
    f2.draw_line(ctx, tick[:15], 0, 0, -5)
    ctx.pop_group_to_source()
    ctx.paint_with_alpha(0.3)
    ctx.restore()
    ctx.save()
    ctx.translate(80, H)
    ctx.rotate(math.radians(-90))
    ctx.scale(2, 2)
    f2.draw_line(ctx, tick[:7], 0, 0, -5)
    ctx.restore()
    ctx.save()
    ctx.translate(160, 140)
    ctx.scale(1.6, 1.6)
    f1.draw_block(ctx, "KOR|VEL|LA", 0, 0, -5, -4, wobble=t_ms)
    ctx.restore()
    return s


def charset_preview(out):
    s, ctx = new(1000, 300)
    src(ctx, "#2a1040")
    ctx.paint()
    f1 = Charset(out, "font_SmokyGlass_Medium_Gold", 20,
                 {":": 4, ",": 14, ".": 15, "'": -4, "_": 14})
    f2 = Charset(out, "font_LED_Big_Orange", 30,
                 {":": 10, ",": 37, ".": 35, "'": -4, "-": 20})
    f1.draw_line(ctx, "KORVELLA 0123456789 ÄÖÜ", 10, 30, -5)
    f1.draw_line(ctx, "HELLO, WORLD. IT'S: 50% +$@ (#1) A_B ?!;/*", 10, 85, -5)
    f2.draw_line(ctx, "SPIN IT ! ÄÖÜ 0123, 4.5-6: IT'S", 10, 170, -5)
    f2.draw_line(ctx, "(50%) +$@ #1/2 A_B ?;*", 10, 260, -5)
    ctx.set_line_width(1)
    src(ctx, "#00ff88", 0.5)
    for y in (30, 85, 170, 260):
        ctx.move_to(0, y)
        ctx.line_to(1000, y)
    ctx.stroke()
    return s


__all__ = ["menu_preview", "charset_preview", "Charset", "masked", "draw_image", "checker",
           "load_png", "PI"]
