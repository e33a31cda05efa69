"""The tables the game and the asset generator share, each read from the one
file that holds it, so that neither side keeps a copy:

- the charset order, assets/charsets/charset_order.inc (one string literal);
- the widget frame names, engine/gui/theme_region_names.inc (one literal a
  line).

Both files are C++ fragments that the game includes as they stand: string
literals, commas and // comments, with no escapes. Needs no cairo."""

import os
import re

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CHARSET_ORDER_FILE = os.path.join(REPO, "assets", "charsets", "charset_order.inc")
REGION_NAMES_FILE = os.path.join(REPO, "engine", "gui", "theme_region_names.inc")

_LITERAL = re.compile(r'"([^"\\]*)"')


def literals(path):
    """The string literals of a C++ fragment, in order. Anything but
    literals, commas, blanks and // comment lines is refused, so the file
    reads the same to the compiler and to us."""
    found = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            code = line.strip()
            if not code or code.startswith("//"):
                continue
            rest = _LITERAL.sub("", code).replace(",", "").strip()
            if rest:
                raise ValueError(f"{path}:{number}: only string literals and commas, "
                                 f"without escapes: {line.rstrip()!r}")
            found += _LITERAL.findall(code)
    return found


def charset_order():
    """Every character of both charsets, in the order of their glyph frames."""
    found = literals(CHARSET_ORDER_FILE)
    if len(found) != 1 or not found[0]:
        raise ValueError(f"{CHARSET_ORDER_FILE}: want one non-empty string literal")
    return found[0]


def region_names():
    """The frames every theme's gfx_widgets.txt names, in the kit's order."""
    found = literals(REGION_NAMES_FILE)
    if not found or len(set(found)) != len(found):
        raise ValueError(f"{FRAME_NAMES_FILE}: want distinct names")
    return found
