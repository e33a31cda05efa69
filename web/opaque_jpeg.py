#!/usr/bin/env python3
"""Writes an opaque PNG picture again as a baseline JPEG, for the web
download, where that is smaller than the PNG staged for it:

  opaque_jpeg.py SRC.png DST

DST (the file staged so far, the PNG reduced to a palette or copied) is
replaced by the JPEG when SRC has no pixel short of full opacity and the JPEG
is smaller. The name stays: the game decodes a picture by its bytes, and the
folder's table is written again from the staged files. Exit status 0 when DST
was replaced, 1 when it was left as it is, 2 when this cannot tell (no cairo
or numpy, no cjpeg)."""

import os
import subprocess
import sys

# As the generator writes its own backdrops (common.save_jpg): on a painted
# picture, what the eye takes for the same.
QUALITY = 90
# A sharp copy's pixels are half as wide on the screen, and so are its
# artefacts: at 80 it looks as the plain picture does at 90, for two thirds
# of the bytes.
SHARP_QUALITY = 80


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    src, dst = sys.argv[1:]
    try:
        import cairo
        import numpy as np
    except ImportError:
        return 2
    surface = cairo.ImageSurface.create_from_png(src)
    w, h = surface.get_width(), surface.get_height()
    rows = np.frombuffer(surface.get_data(), np.uint8).reshape(h, surface.get_stride())
    pixels = rows[:, :w * 4].reshape(h, w, 4)
    if pixels[:, :, 3].min() != 255:
        return 1
    # Cairo keeps BGRA in this byte order on little-endian machines.
    ppm = f"P6\n{w} {h}\n255\n".encode() + pixels[:, :, [2, 1, 0]].tobytes()
    try:
        quality = SHARP_QUALITY if os.path.splitext(src)[0].endswith("@2x") else QUALITY
        jpeg = subprocess.run(["cjpeg", "-quality", str(quality), "-optimize"],
                              input=ppm, capture_output=True, check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return 2
    if len(jpeg) >= os.path.getsize(dst):
        return 1
    with open(dst + ".tmp", "wb") as f:
        f.write(jpeg)
    os.replace(dst + ".tmp", dst)
    return 0


if __name__ == "__main__":
    sys.exit(main())
