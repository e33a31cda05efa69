#!/usr/bin/env python3
"""Damaged asset files whose table lines are written for the damaged bytes,
as a broken generator, a careless edit or a downloaded pack would give them:
the hash check lets them through, and what reads them must cope.

  rewrite_asset.py cases MANIFEST SEEDS   the cases, one a line: KIND SEED FILE...
  rewrite_asset.py damage KIND SRC DST    writes SRC's bytes damaged the KIND's way
  rewrite_asset.py table MANIFEST FOLDER FILE...
                                          rewrites the FILEs' lengths and hashes in
                                          MANIFEST from their bytes in FOLDER

SEEDS holds "FILE<tab>SEED" lines: the seed whose walk shows the file.
Files damaged together in one case are named by the game independently.
"""
import hashlib
import struct
import sys
import zlib


def tables(font):
    count = struct.unpack_from('>H', font, 4)[0]
    found = {}
    for i in range(count):
        tag = bytes(font[12 + 16 * i:16 + 16 * i]).decode('latin-1')
        offset, length = struct.unpack_from('>II', font, 20 + 16 * i)
        found.setdefault(tag, (offset, length))
    return found


def glyph_starts(font):
    t = tables(font)
    head, maxp, loca, glyf = t['head'][0], t['maxp'][0], t['loca'][0], t['glyf'][0]
    long_offsets = struct.unpack_from('>H', font, head + 50)[0] != 0
    glyphs = struct.unpack_from('>H', font, maxp + 4)[0]
    starts = []
    for g in range(glyphs + 1):
        if long_offsets:
            starts.append(glyf + struct.unpack_from('>I', font, loca + 4 * g)[0])
        else:
            starts.append(glyf + 2 * struct.unpack_from('>H', font, loca + 2 * g)[0])
    return starts, glyphs


def glyphs_of_kind(font, compound):
    starts, _ = glyph_starts(font)
    for g in range(len(starts) - 1):
        if starts[g + 1] > starts[g]:
            contours = struct.unpack_from('>h', font, starts[g])[0]
            if (contours < 0) == compound and contours != 0:
                yield g, starts[g], contours


def has_compound(data):
    return any(True for _ in glyphs_of_kind(bytearray(data), True))


def font_self(font):
    """Every outline made a compound glyph of one part: itself. Whatever a
    screen writes with the font draws one of them."""
    starts, _ = glyph_starts(font)
    for g, at, _ in list(glyphs_of_kind(font, False)):
        if starts[g + 1] - at < 16:
            continue
        # Contours -1, the box kept; then the one part, placed by offsets.
        struct.pack_into('>h', font, at, -1)
        struct.pack_into('>HHbb', font, at + 10, 0x0002, g, 0, 0)


def font_part(font):
    """The first compound glyph made of a glyph past the font's last."""
    _, glyphs = glyph_starts(font)
    _, at, _ = next(glyphs_of_kind(font, True))
    struct.pack_into('>H', font, at + 12, glyphs)


def font_outline(font):
    """The first outline's last contour ending at point 65534."""
    _, at, contours = next(glyphs_of_kind(font, False))
    struct.pack_into('>H', font, at + 10 + 2 * (contours - 1), 0xFFFE)


def jpeg_junk(data):
    """Fill bytes before the start marker, and a Huffman table of 16 x 255
    codes right after it."""
    assert data[:2] == b'\xff\xd8'
    table = b'\xff\xc4\x00\x13\x00' + b'\xff' * 16
    return bytearray(b'\xff\xff' + data[:2] + table + data[2:])


def one_pixel_png():
    def chunk(kind, body):
        return (struct.pack('>I', len(body)) + kind + body +
                struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff))
    header = struct.pack('>IIBBBBB', 1, 1, 8, 6, 0, 0, 0)
    pixels = zlib.compress(b'\x00\xff\x00\xff\xff')
    return bytearray(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', pixels) +
                     chunk(b'IEND', b''))


def prompt_huge(data):
    """One line of a megabyte among the prompts."""
    text = bytes(data)
    if not text.endswith(b'\n'):
        text += b'\n'
    return bytearray(text + b'x' * (1 << 20) + b'\n')


def frame_lines(text):
    return [i for i, line in enumerate(text) if line.split('#')[0].split()[1:2]]


def theme_off(data):
    """The first frame far off the sheet."""
    text = bytes(data).decode().split('\n')
    first = frame_lines(text)[0]
    words = text[first].split()
    words[1] = '9999'
    text[first] = ' '.join(words)
    return bytearray('\n'.join(text).encode())


def theme_nan(data):
    """Every frame at x = nan."""
    text = bytes(data).decode().split('\n')
    for i in frame_lines(text):
        words = text[i].split()
        words[1] = 'nan'
        text[i] = ' '.join(words)
    return bytearray('\n'.join(text).encode())


def damage(kind, data):
    font_kinds = {'font-self': font_self, 'font-part': font_part, 'font-outline': font_outline}
    if kind in font_kinds:
        font = bytearray(data)
        font_kinds[kind](font)
        return font
    if kind == 'picture-size':
        return one_pixel_png()
    return {'jpeg-junk': jpeg_junk, 'prompt-huge': prompt_huge, 'theme-off': theme_off,
            'theme-nan': theme_nan}[kind](data)


def cases(manifest, seeds_file):
    seeds = {}
    for line in open(seeds_file):
        if line.strip():
            file, seed = line.rstrip('\n').split('\t')
            seeds[file] = seed
    files = [line.split('\t')[0] for line in open(manifest) if line.strip()]
    groups = {}

    def add(kind, seed, file):
        groups.setdefault((kind, seed), []).append(file)

    folder = manifest.rsplit('/', 1)[0]
    for file in files:
        plain = file.replace('@2x', '')
        seed = seeds.get(plain, '1')
        # A sharp copy is read only while its picture stands: they are
        # damaged in runs of their own.
        sharp = '@2x' in file
        if file.endswith('.png'):
            add('picture-size-sharp' if sharp else 'picture-size', seed, file)
        elif file.endswith('.jpg'):
            add('jpeg-junk-sharp' if sharp else 'jpeg-junk', seed, file)
        elif file.endswith('.ttf'):
            if has_compound(open(folder + '/' + file, 'rb').read()):
                add('font-part', seed, file)
            add('font-self', seed, file)
            add('font-outline', seed, file)
        elif file.startswith('prompts/'):
            add('prompt-huge', seed, file)
        elif file.endswith('gfx_widgets.txt'):
            add('theme-off', seed, file)
            add('theme-nan', seed, file)
    for (kind, seed), members in sorted(groups.items()):
        print(kind.replace('-sharp', ''), seed, ' '.join(f.replace(' ', '%20') for f in members))


def table(manifest, folder, files):
    rows = [line.rstrip('\n').split('\t') for line in open(manifest) if line.strip()]
    for row in rows:
        if row[0] in files:
            data = open(folder + '/' + row[0], 'rb').read()
            row[3] = str(len(data))
            row[4] = hashlib.sha256(data).hexdigest()
    with open(manifest, 'w') as out:
        for row in rows:
            out.write('\t'.join(row) + '\n')


def main(args):
    if args[0] == 'cases':
        cases(args[1], args[2])
    elif args[0] == 'damage':
        data = open(args[2], 'rb').read()
        with open(args[3], 'wb') as out:
            out.write(damage(args[1], data))
    elif args[0] == 'table':
        table(args[1], args[2], set(args[3:]))
    else:
        sys.exit(__doc__)


if __name__ == '__main__':
    main(sys.argv[1:])
