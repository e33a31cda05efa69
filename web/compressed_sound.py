#!/usr/bin/env python3
"""Writes a PCM WAV sound again, for the web download, as a WAV whose samples
are an MP3 stream, where that is smaller and sounds the same:

  compressed_sound.py SRC.wav DST

DST (the file staged so far, a copy of SRC) is replaced by a RIFF WAVE whose
fmt chunk says MPEG layer 3 (format 0x55), whose fact chunk gives its length
in samples, whose data chunk is the stream lame writes (with its gapless tag,
which decoders read to drop the encoder's delay and padding) and, for a loop,
whose sampler chunk ("smpl") names the loop in those samples. The name stays:
the game decodes a sound by its bytes, hands the stream to the browser and
takes the loop from the sampler chunk.

The stream may be at another rate than SRC (see targets()). A loop's period
is resampled whole, so that it stays round and a whole number of samples,
and written with a longer roll of itself on either side: its own roll plus
ROLL_SECONDS, so that a decoder that drops more or less than the encoder
added, by up to that much, still finds the music going on round the loop
points. The sampler chunk is the file's own with its sample period and its
loop's first and last sample those of the new samples: the same loop, in
seconds, moved on by the roll added in front.

The stream is decoded back and compared with what went in (its level, its
spectrum band by band over the whole sound and moment by moment, its quiet
moments kept quiet, a loop's seam); where a quality falls short the next one
up is tried, and where none is good enough, or the result is not smaller
once gzipped, DST stays as it is.

Exit status 0 when DST was replaced, 1 when it was left as it is, 2 when this
cannot tell (no lame, no numpy)."""

import gzip
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

# lame's variable bit rates, best last: -V 4 is some 50 kbit/s on the music.
QUALITIES = (4, 2, 0)
# MP3's own sample rates.
RATES = (8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000)
# How far a decoder may be off the encoder's delay with a loop still round.
ROLL_SECONDS = 0.1
FORMAT_MP3 = 0x55

# What "sounds the same" means here, in dB.
LEVEL_DB = 0.25  # the whole sound's level
BAND_DB = 1.0  # each third of an octave that carries the sound, over the whole sound
MOMENT_DB = 0.6  # the same, frame by frame: on average
MOMENT_P95_DB = 2.0  # and in 95 of 100
QUIET_DB = 6.0  # a quiet moment (before a hit, a tail) made louder by the coding
SEAM_DB = -15.0  # what differs across a loop's seam from the music going on
# The bands that count: within this much of the loudest.
SPAN_DB = 30.0


def chunks(data):
    """(id, body) of a RIFF WAVE file's chunks; nothing for another file or a
    chunk that runs past the end."""
    if len(data) < 12 or data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        return None
    out, at = [], 12
    while at + 8 <= len(data):
        cid, size = data[at:at + 4], struct.unpack_from("<I", data, at + 4)[0]
        if at + 8 + size > len(data):
            return None
        out.append((cid, data[at + 8:at + 8 + size]))
        at += 8 + size + (size & 1)
    return out


def read_pcm(data):
    """(rate, channels, samples as int16 array, smpl body or None, loop or
    None) of a 16-bit PCM WAV, or None."""
    import numpy as np

    parts = chunks(data)
    if parts is None:
        return None
    table = {}
    for cid, body in parts:
        table.setdefault(cid, body)
    fmt, pcm = table.get(b"fmt "), table.get(b"data")
    if fmt is None or len(fmt) < 16 or pcm is None:
        return None
    tag, channels, rate, _, align, bits = struct.unpack_from("<HHIIHH", fmt)
    if tag != 1 or bits != 16 or channels not in (1, 2) or align != 2 * channels:
        return None
    samples = np.frombuffer(pcm[:len(pcm) // align * align], "<i2").reshape(-1, channels)
    smpl, loop = table.get(b"smpl"), None
    if smpl is not None and len(smpl) >= 36 + 24 and struct.unpack_from("<I", smpl, 28)[0] > 0:
        first, last = struct.unpack_from("<II", smpl, 36 + 8)
        if not first <= last < len(samples):
            return None
        loop = (first, last)
    return rate, channels, samples, smpl, loop


def repeats(samples, loop):
    """Whether the samples round the loop (the file's rolls) repeat it, as
    they do in the game's loops: then nothing but the loop is ever heard."""
    import numpy as np

    first, last = loop
    index = (np.arange(len(samples)) - first) % (last - first + 1) + first
    return np.array_equal(samples[index], samples)


def rolled(period, roll):
    """The loop's period with `roll` samples of itself before and after it,
    and the loop's first and last sample there."""
    import numpy as np

    index = (np.arange(len(period) + 2 * roll) - roll) % len(period)
    return period[index], (roll, roll + len(period) - 1)


def resampled(samples, rate, target):
    """The samples at another rate, by the Fourier transform: band-limited and,
    for a loop's period, round. None where they would not come out in whole
    samples."""
    import numpy as np
    from fractions import Fraction

    ratio = Fraction(target, rate)
    if ratio == 1:
        return samples
    if (len(samples) * ratio).denominator != 1:
        return None
    n, m = len(samples), int(len(samples) * ratio)
    spectrum = np.fft.rfft(samples.astype(float), axis=0)
    kept = np.zeros((m // 2 + 1, samples.shape[1]), complex)
    k = min(len(spectrum), len(kept))
    kept[:k] = spectrum[:k]
    out = np.fft.irfft(kept, m, axis=0) * (m / n)
    return np.clip(np.round(out), -32768, 32767).astype("<i2")


def prepared(samples, rate, loop, target):
    """The samples to encode at `target` and their loop there, or None where
    a loop's period does not come out in whole samples at that rate."""
    import numpy as np
    from fractions import Fraction

    if loop:
        first, last = loop
        period = resampled(samples[first:last + 1], rate, target)
        if period is None:
            return None
        own = min(first, len(samples) - 1 - last) / rate
        return rolled(period, round((own + ROLL_SECONDS) * target))
    # A sound played once starts and ends in silence: a little more of it at
    # its end makes its length come out whole.
    pad = -len(samples) % Fraction(target, rate).denominator
    padded = np.concatenate([samples, np.zeros((pad, samples.shape[1]), samples.dtype)])
    return resampled(padded, rate, target), None


def write_pcm(path, rate, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(samples.shape[1])
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(samples.astype("<i2").tobytes())


def encode(tmp, rate, samples, quality):
    """The MP3 stream of the samples and the samples lame decodes from it,
    or None when lame fails or changes the rate."""
    import numpy as np

    src, mp3, back = (os.path.join(tmp, n) for n in ("in.wav", "out.mp3", "back.wav"))
    write_pcm(src, rate, samples)
    mode = "m" if samples.shape[1] == 1 else "j"
    run = lambda *args: subprocess.run(["lame", "--quiet", *args], capture_output=True).returncode
    if run("--noreplaygain", "-m", mode, "-V", str(quality), "--resample", str(rate / 1000), src, mp3):
        return None
    if run("--decode", mp3, back):
        return None
    with wave.open(back) as w:
        if w.getframerate() != rate or w.getnchannels() != samples.shape[1]:
            return None
        decoded = np.frombuffer(w.readframes(w.getnframes()), "<i2").reshape(-1, samples.shape[1])
    with open(mp3, "rb") as f:
        return f.read(), decoded


def band_levels(x, rate, frame):
    """Energy by third of an octave (50 Hz up to the top of the signal), for
    each frame of `frame` samples (half overlapping), in dB."""
    import numpy as np

    if len(x) < frame:
        x = np.concatenate([x, np.zeros(frame - len(x))])
    window = np.hanning(frame)
    starts = range(0, len(x) - frame + 1, frame // 2)
    spectra = np.abs(np.fft.rfft(np.array([x[i:i + frame] * window for i in starts]), axis=1)) ** 2
    freq = np.fft.rfftfreq(frame, 1 / rate)
    edges = [50 * 2 ** (k / 3) for k in range(40) if 50 * 2 ** (k / 3) < rate / 2]
    bands = [(freq >= lo) & (freq < hi) for lo, hi in zip(edges, edges[1:] + [rate / 2])]
    energy = np.array([spectra[:, b].sum(axis=1) for b in bands if b.any()]).T
    return 10 * np.log10(energy + 1e-12)


def faults(original, decoded, rate, loop):
    """What a listener could tell apart, as lines; none when they sound the
    same."""
    import numpy as np

    found = []
    if len(decoded) != len(original):
        return [f"decoded to {len(decoded)} samples of {len(original)}: the stream's delay is not told"]
    a = original.astype(float).mean(axis=1) / 32768
    b = decoded.astype(float).mean(axis=1) / 32768
    rms = lambda v: np.sqrt(np.mean(v ** 2)) + 1e-12
    level = 20 * np.log10(rms(b) / rms(a))
    if abs(level) > LEVEL_DB:
        found.append(f"level changed by {level:+.2f} dB")
    # The whole sound's spectrum, finely, and moment by moment at some 23 ms.
    whole_a, whole_b = (10 * np.log10(np.mean(10 ** (band_levels(v, rate, 2048) / 10), axis=0))
                        for v in (a, b))
    counts = whole_a > whole_a.max() - SPAN_DB
    worst = np.max(np.abs(whole_b - whole_a)[counts])
    if worst > BAND_DB:
        found.append(f"a band of its spectrum changed by {worst:.2f} dB")
    frame = 512
    la, lb = band_levels(a, rate, frame), band_levels(b, rate, frame)
    loud = (la > la.max(axis=1, keepdims=True) - SPAN_DB) & (la > la.max() - 2 * SPAN_DB)
    if loud.any():
        moment = np.abs(lb - la)[loud]
        if np.mean(moment) > MOMENT_DB or np.percentile(moment, 95) > MOMENT_P95_DB:
            found.append(f"its sound moment by moment changed by {np.mean(moment):.2f} dB on average, "
                         f"{np.percentile(moment, 95):.2f} dB at worst but for one in twenty")
    ea = 10 * np.log10(np.sum(10 ** (la / 10), axis=1))
    eb = 10 * np.log10(np.sum(10 ** (lb / 10), axis=1))
    # Noise that the coding spreads into a pause (before a hit, in a tail),
    # where it is loud enough to hear.
    quiet = (ea < ea.max() - SPAN_DB) & (eb > ea.max() - 2 * SPAN_DB)
    if quiet.any() and np.max(eb[quiet] - ea[quiet]) > QUIET_DB:
        found.append(f"a quiet moment made {np.max(eb[quiet] - ea[quiet]):.1f} dB louder")
    if loop:
        first, last = loop
        span = min(256, first, len(b) - last - 1)
        near = b[first - span:first + span]
        past = b[last + 1 - span:last + 1 + span]
        seam = 20 * np.log10(rms(past - near) / rms(near))
        if seam > SEAM_DB:
            found.append(f"its loop's seam differs from the music by {seam:.1f} dB")
    return found


def container(rate, channels, frames, stream, smpl, loop):
    def chunk(cid, body):
        return cid + struct.pack("<I", len(body)) + body + (b"\0" if len(body) % 2 else b"")

    # The layer 3 format's own fields: MPEG, no padding rule, block of one
    # byte, one frame a block, no delay of its own (the stream's tag says).
    seconds = frames / rate
    fmt = struct.pack("<HHIIHHH", FORMAT_MP3, channels, rate, round(len(stream) / seconds), 1, 0, 12)
    fmt += struct.pack("<HIHHH", 1, 0, 1, 1, 0)
    body = b"WAVE" + chunk(b"fmt ", fmt) + chunk(b"fact", struct.pack("<I", frames))
    body += chunk(b"data", stream)
    if smpl is not None:
        moved = bytearray(smpl)
        struct.pack_into("<I", moved, 8, round(1e9 / rate))
        if loop:
            struct.pack_into("<II", moved, 36 + 8, *loop)
        body += chunk(b"smpl", bytes(moved))
    return b"RIFF" + struct.pack("<I", len(body)) + body


def targets(rate):
    """The rates to code a sound at, in turn. lame leaves out a stream's top
    scale-factor band, which at 22,050 Hz holds everything above 10 kHz that
    the game's sounds have: the next rate up first, whose band starts near
    10.9 kHz, then twice the sound's own (where a loop would not come out in
    whole samples at the first), then its own."""
    above = [r for r in RATES if r > rate]
    return [r for r in (above[:1] + [2 * rate, rate]) if r in RATES]


def compressed(data):
    """The compressed file's bytes, or (None, why)."""
    read = read_pcm(data)
    if read is None:
        return None, "not a 16-bit PCM WAV, or its loop lies outside its samples"
    rate, channels, samples, smpl, loop = read
    if loop and not repeats(samples, loop):
        return None, "its samples round the loop do not repeat it"
    why = f"{rate} Hz is not a rate MP3 has"
    with tempfile.TemporaryDirectory() as tmp:
        for target in targets(rate):
            ready = prepared(samples, rate, loop, target)
            if ready is None:
                continue
            pcm, at = ready
            for quality in QUALITIES:
                coded = encode(tmp, target, pcm, quality)
                if coded is None:
                    return None, "lame could not encode it"
                stream, decoded = coded
                found = faults(pcm, decoded, target, at)
                if not found:
                    return container(target, channels, len(pcm), stream, smpl, at), None
                why = f"at {target} Hz, -V {quality} " + "; ".join(found)
    return None, why


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    src, dst = sys.argv[1:]
    try:
        import numpy  # noqa: F401
    except ImportError:
        return 2
    if not shutil.which("lame"):
        return 2
    with open(src, "rb") as f:
        data = f.read()
    out, why = compressed(data)
    if out is None:
        print(f"compressed_sound: \"{os.path.basename(src)}\" stays as it is: {why}", file=sys.stderr)
        return 1
    smaller, was = len(gzip.compress(out, 9)), len(gzip.compress(data, 9))
    if smaller >= was:
        print(f"compressed_sound: \"{os.path.basename(src)}\" stays as it is: {was} bytes gzipped, "
              f"{smaller} as MP3", file=sys.stderr)
        return 1
    with open(dst + ".part", "wb") as f:
        f.write(out)
    os.replace(dst + ".part", dst)
    return 0


if __name__ == "__main__":
    sys.exit(main())
