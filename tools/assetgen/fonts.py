"""Copies the widget fonts and the system font from Debian's font packages
into the build's assets, as the table assets/fonts/fonts.txt says, each cut
down to the characters the game can show: Latin-1 and Latin Extended-A (the
names and own prompts of players who write in a European language), common
punctuation, the euro sign and the replacement mark, without hinting, which
stb_truetype does not read. A font that several names stand in with is the
same file under each name, byte for byte; the game loads it once."""

import logging
import os
import shutil

from fontTools import subset

# The tables it drops (a font editor's own, FFTM) are named on the log:
# nothing the game reads.
logging.getLogger("fontTools.subset").setLevel(logging.ERROR)

# What the game's texts can hold: ASCII, Latin-1 and Latin Extended-A, the
# dashes, quotes, bullet, ellipsis and per mille of general punctuation, the
# single angle quotes, the euro and trade mark signs, and the mark drawn for
# a broken character.
UNICODES = ([*range(0x20, 0x7F), *range(0xA0, 0x180), *range(0x2010, 0x2028), 0x2030, 0x2039,
             0x203A, 0x20AC, 0x2122, 0xFFFD])


def subset_font(src, dst):
    options = subset.Options()
    options.hinting = False
    # stb_truetype reads pair kerning from the old kern table only.
    options.legacy_kern = True
    options.notdef_outline = True
    options.name_IDs = ["*"]
    font = subset.load_font(src, options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=UNICODES)
    subsetter.subset(font)
    subset.save_font(font, dst, options)


def read_table(src_dir):
    rows = []
    with open(os.path.join(src_dir, "fonts", "fonts.txt"), encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            cols = line.split("\t")
            if len(cols) != 4:
                raise ValueError(f"fonts.txt line {n}: want 4 tab-separated columns")
            rows.append(cols)
    return rows


def copy_fonts(out, src_dir):
    d = os.path.join(out, "fonts")
    os.makedirs(d, exist_ok=True)
    files = []
    for name, fname, package, path in read_table(src_dir):
        if not os.path.exists(path):
            raise FileNotFoundError(f"font for {name!r} missing: {path} (install {package})")
        with open(path, "rb") as f:
            tag = f.read(4)
        # stb_truetype reads TrueType outlines; CFF-flavoured fonts would not draw
        if tag not in (b"\x00\x01\x00\x00", b"true"):
            raise ValueError(f"font for {name!r} is not TrueType: {path}")
        subset_font(path, os.path.join(d, fname))
        files.append("fonts/" + fname)
    shutil.copyfile(os.path.join(src_dir, "fonts", "fonts.txt"), os.path.join(d, "fonts.txt"))
    files.append("fonts/fonts.txt")
    return files
