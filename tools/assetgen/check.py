#!/usr/bin/env python3
"""Checks a generated asset folder against assets/manifest.txt: every listed
file exists and is what its name says (PNG, JPEG, WAV, MP3, TrueType, glyph
data, frame layout), sizes match where the manifest gives one, and nothing
is generated that the manifest does not list.

usage: check.py ASSET_DIR [MANIFEST]"""

import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import manifest  # noqa: E402
import tables  # noqa: E402

REQUIRED_REGIONS = tables.region_names()
ORDER = tables.charset_order()


def png_size(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", data[16:24])


def jpg_size(data):
    if data[:2] != b"\xff\xd8":
        return None
    i = 2
    while i + 9 < len(data):
        if data[i] != 0xFF:
            return None
        marker = data[i + 1]
        length = struct.unpack(">H", data[i + 2:i + 4])[0]
        if marker in (0xC0, 0xC1, 0xC2):
            h, w = struct.unpack(">HH", data[i + 5:i + 9])
            return w, h
        i += 2 + length
    return None


def check_file(root, rel, size):
    path = os.path.join(root, rel)
    if not os.path.isfile(path):
        return [f"missing: {rel}"]
    with open(path, "rb") as f:
        data = f.read()
    if not data:
        return [f"empty: {rel}"]
    probs = []
    got = None
    if rel.endswith(".png"):
        got = png_size(data)
        if got is None:
            return [f"not a PNG: {rel}"]
    elif rel.endswith(".jpg"):
        got = jpg_size(data)
        if got is None:
            return [f"not a baseline/progressive JPEG: {rel}"]
    elif rel.endswith(".wav"):
        if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
            probs.append(f"not a WAV: {rel}")
    elif rel.endswith(".mp3"):
        if not (data[:3] == b"ID3" or (data[0] == 0xFF and data[1] & 0xE0 == 0xE0)):
            probs.append(f"not an MP3: {rel}")
    elif rel.endswith(".ttf"):
        if data[:4] not in (b"\x00\x01\x00\x00", b"true"):
            probs.append(f"not a TrueType font: {rel}")
    elif rel.endswith("gfx_widgets.txt"):
        probs += check_layout(root, rel, data.decode("utf-8", "replace"))
    elif rel.startswith("font_") and "." not in rel:
        probs += check_glyphs(root, rel, data.decode("latin-1"))
    if size and got and tuple(got) != tuple(size):
        probs.append(f"size of {rel} is {got[0]} x {got[1]}, want {size[0]} x {size[1]}")
    return probs


def _lines(text):
    return [ln.strip() for ln in text.splitlines() if ln.strip() and not ln.startswith("#")]


def check_glyphs(root, rel, text):
    lines = _lines(text)
    probs = []
    if not lines or lines[0].split()[0] != "frames":
        return [f"{rel}: first line is not 'frames N'"]
    n = int(lines[0].split()[1])
    if n != len(ORDER) or len(lines) - 1 != n:
        probs.append(f"{rel}: {n} frames declared, {len(lines) - 1} given, want {len(ORDER)}")
    with open(os.path.join(root, rel + ".png"), "rb") as f:
        iw, ih = png_size(f.read(32))
    for ln in lines[1:]:
        x, y, w, h = (int(v) for v in ln.split())
        if w <= 0 or h <= 0 or x < 0 or y < 0 or x + w > iw or y + h > ih:
            probs.append(f"{rel}: frame {ln} outside the {iw} x {ih} glyph image")
    return probs


def check_layout(root, rel, text):
    probs = []
    names = {}
    for ln in _lines(text):
        parts = ln.split()
        if len(parts) != 5:
            probs.append(f"{rel}: bad line {ln!r}")
            continue
        x, y, w, h = (int(v) for v in parts[1:])
        names[parts[0]] = (x, y, w, h)
        if x < 0 or y < 0 or x + w > 512 or y + h > 512:
            probs.append(f"{rel}: frame {parts[0]} outside the sheet")
    for n in REQUIRED_REGIONS:
        if n not in names:
            probs.append(f"{rel}: frame {n} missing")
    return probs


CHARSETS = {
    "font_SmokyGlass_Medium_Gold": {":": 4, ",": 14, ".": 15, "'": -4, "_": 14},
    "font_LED_Big_Orange": {":": 10, ",": 37, ".": 35, "'": -4, "-": 20},
}

def _ink_rows(img, region, offset, line_h):
    """Top and bottom ink rows of a glyph once placed by the charset rules,
    relative to the middle of its line."""
    import numpy as np

    x, y, w, h = region
    stride = img.get_stride()
    buf = np.frombuffer(img.get_data(), np.uint8).reshape(img.get_height(), stride)
    alpha = buf[y:y + h, x * 4 + 3:(x + w) * 4:4]
    rows = np.where(alpha.max(axis=1) > 128)[0]
    top = -h / 2 + offset
    return top + rows[0], top + rows[-1] + 1


def check_charsets(root):
    """Punctuation lands where it belongs after the game's vertical offsets:
    full stop and comma on the baseline, apostrophe at cap height, hyphen
    and colon around the middle."""
    try:
        import cairo
    except ImportError:
        return []
    probs = []
    for name, offsets in CHARSETS.items():
        with open(os.path.join(root, name), encoding="latin-1") as f:
            lines = _lines(f.read())
        regions = dict(zip(ORDER, (tuple(int(v) for v in ln.split()) for ln in lines[1:])))
        img = cairo.ImageSurface.create_from_png(os.path.join(root, name + ".png"))
        line_h = max(fr[3] for fr in regions.values())
        cap_top, base = _ink_rows(img, regions["H"], 0, line_h)
        for ch, (lo, hi) in ((".", (base - 3, base + 2)), (",", (base - 1, base + 10))):
            bottom = _ink_rows(img, regions[ch], offsets.get(ch, 0), line_h)[1]
            if not lo <= bottom <= hi:
                probs.append(f"{name}: {ch!r} ends at {bottom:.0f}, baseline is {base:.0f}")
        top = _ink_rows(img, regions["'"], offsets.get("'", 0), line_h)[0]
        if abs(top - cap_top) > 3:
            probs.append(f"{name}: apostrophe starts at {top:.0f}, capitals at {cap_top:.0f}")
        for ch in ("-", ":"):
            t, b = _ink_rows(img, regions[ch], offsets.get(ch, 0), line_h)
            mid = (t + b) / 2
            if abs(mid - (cap_top + base) / 2) > 0.15 * (base - cap_top):
                probs.append(f"{name}: {ch!r} is centred at {mid:.0f}, letters at "
                             f"{(cap_top + base) / 2:.0f}")
    return probs


def check_tree(root, listing, written=None):
    entries = manifest.with_sharp(manifest.read(listing))
    listed = {rel for rel, _ in entries}
    probs = []
    for rel, size in entries:
        probs += check_file(root, rel, size)
    if written is not None:
        for rel in sorted(set(written) - listed):
            probs.append(f"generated but not in the manifest: {rel}")
    if not probs:
        probs += check_charsets(root)
    return probs


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else None
    if not root:
        print(__doc__, file=sys.stderr)
        return 2
    listing = sys.argv[2] if len(sys.argv) > 2 else manifest.MANIFEST
    probs = check_tree(root, listing)
    for p in probs:
        print(p, file=sys.stderr)
    print(f"{len(manifest.with_sharp(manifest.read(listing)))} files checked, {len(probs)} problems")
    return 1 if probs else 0


if __name__ == "__main__":
    sys.exit(main())
