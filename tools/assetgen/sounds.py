"""The game's sounds, synthesised with numpy: the spade in sand and two
success jingles (WAV), and the five widget sounds of each theme (MP3 through
Debian's lame). Every sound fades in and out so it never clicks, and is
normalised to the same peak level. Noise comes from seeded generators, so
the files are the same on every run."""

import os
import subprocess
import tempfile
import wave

import numpy as np

RATE = 44100
PEAK = 10 ** (-1.0 / 20)  # -1 dBFS


def _t(dur):
    return np.arange(int(dur * RATE)) / RATE


def _env(n, attack, release, shape=4.0):
    """Exponential decay with short linear fade-in and cosine fade-out."""
    t = np.arange(n) / RATE
    e = np.exp(-t * shape / max(t[-1], 1e-3))
    a = max(1, int(attack * RATE))
    r = max(1, int(release * RATE))
    e[:a] *= np.linspace(0, 1, a)
    e[-r:] *= 0.5 * (1 + np.cos(np.linspace(0, np.pi, r)))
    return e


def _finish(x, peak=PEAK):
    x = np.asarray(x, np.float64)
    x = x - np.mean(x)
    n = len(x)
    a, r = min(n // 4, int(0.002 * RATE)), min(n // 3, int(0.012 * RATE))
    x[:a] *= np.linspace(0, 1, a)
    x[-r:] *= 0.5 * (1 + np.cos(np.linspace(0, np.pi, r)))
    m = np.max(np.abs(x))
    return x * (peak / m) if m > 0 else x


def _bandpass(x, lo, hi):
    f = np.fft.rfftfreq(len(x), 1 / RATE)
    spectrum = np.fft.rfft(x)
    g = np.exp(-0.5 * (np.maximum(0, lo - f) / (lo * 0.35 + 1)) ** 2)
    g *= np.exp(-0.5 * (np.maximum(0, f - hi) / (hi * 0.35 + 1)) ** 2)
    return np.fft.irfft(spectrum * g, len(x))


def _sweep(f0, f1, dur, kind="sine", curve=6.0):
    t = _t(dur)
    f = f1 + (f0 - f1) * np.exp(-t * curve / dur)
    ph = 2 * np.pi * np.cumsum(f) / RATE
    if kind == "sine":
        return np.sin(ph)
    if kind == "tri":
        return 2 / np.pi * np.arcsin(np.sin(ph))
    if kind == "square":
        return np.tanh(3 * np.sin(ph))
    raise ValueError(kind)


def _tone(freq, dur, partials=((1, 1.0),), decay=6.0, attack=0.002, release=0.01):
    t = _t(dur)
    x = np.zeros_like(t)
    for k, a in partials:
        x += a * np.sin(2 * np.pi * freq * k * t) * np.exp(-t * decay * (1 + 0.6 * (k - 1)))
    return x * _env(len(t), attack, release, 0.5)


def write_wav(path, x, rate=RATE):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    data = (np.clip(x, -1, 1) * 32767).astype("<i2").tobytes()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(data)


def write_game_wav(path, x):
    """The game's own WAVs at half the rate: half the download for the web,
    and nothing above 10 kHz is lost that these short effects hold."""
    low = _bandpass(x, 1, 10000)
    write_wav(path, np.clip(low[::2], -1, 1), RATE // 2)


def write_mp3(path, x):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "in.wav")
        write_wav(wav, x)
        res = subprocess.run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", "96", wav, path],
                             capture_output=True)
        if res.returncode != 0:
            raise RuntimeError(f"lame failed for {path}: {res.stderr.decode(errors='replace')}")


# --- widget sounds ----------------------------------------------------------

# per theme: (pitch factor, timbre); timbres: wood, glass, synth, marimba, bubble
THEME_VOICES = {
    "theme_1": (0.8, "wood"),
    "theme_2": (1.4, "glass"),
    "theme_3": (1.0, "synth"),
    "theme_4": (0.9, "marimba"),
    "theme_5": (1.15, "bubble"),
}


def _voice(freq, dur, timbre, rng, decay=30.0):
    t = _t(dur)
    if timbre == "wood":
        x = _tone(freq, dur, ((1, 1.0), (2.3, 0.35), (4.1, 0.15)), decay)
        click = _bandpass(rng.standard_normal(len(t)), 1500, 5000) * np.exp(-t * 400)
        return x + 0.25 * click
    if timbre == "glass":
        return _tone(freq, dur, ((1, 1.0), (2.76, 0.5), (5.4, 0.25)), decay * 0.7)
    if timbre == "synth":
        x = _sweep(freq * 1.3, freq, dur, "square", 8.0) * np.exp(-t * decay)
        return _bandpass(x, 200, freq * 4)
    if timbre == "marimba":
        return _tone(freq, dur, ((1, 1.0), (4.0, 0.45), (9.2, 0.1)), decay)
    if timbre == "bubble":
        return _sweep(freq * 0.55, freq * 1.25, dur, "sine", 3.0) * np.exp(-t * decay * 0.8)
    raise ValueError(timbre)


def theme_sounds(out, name, seed):
    k, timbre = THEME_VOICES[name]
    rng = np.random.default_rng(seed)
    d = os.path.join(out, "themes", name)
    sounds = {}
    sounds["snd_button.mp3"] = _finish(_voice(520 * k, 0.11, timbre, rng, 32))
    sounds["snd_release.mp3"] = _finish(_voice(780 * k, 0.08, timbre, rng, 45), PEAK * 0.7)
    tick = _voice(1900 * k, 0.03, timbre, rng, 140)
    tick += 0.3 * _bandpass(rng.standard_normal(len(tick)), 3000, 8000) * np.exp(-_t(0.03) * 500)
    sounds["snd_slidertick.mp3"] = _finish(tick, PEAK * 0.6)
    tap = _voice(1250 * k, 0.045, timbre, rng, 90)
    tap += 0.4 * _bandpass(rng.standard_normal(len(tap)), 1200, 6000) * np.exp(-_t(0.045) * 300)
    sounds["snd_type.mp3"] = _finish(tap, PEAK * 0.7)
    a = _voice(660 * k, 0.06, timbre, rng, 60)
    b = _voice(990 * k, 0.09, timbre, rng, 45)
    sw = np.zeros(int(0.16 * RATE))
    sw[:len(a)] += a
    off = int(0.055 * RATE)
    sw[off:off + len(b)] += b
    sounds["snd_switch.mp3"] = _finish(sw, PEAK * 0.85)
    files = []
    for fn, x in sounds.items():
        write_mp3(os.path.join(d, fn), x)
        files.append(f"themes/{name}/{fn}")
    return files


# --- game sounds ------------------------------------------------------------


def digs(out):
    """A spade cutting into sand: a crunchy noise burst, then grains pouring."""
    rng = np.random.default_rng(7)
    dur = 0.42
    t = _t(dur)
    n = len(t)
    noise = rng.standard_normal(n)
    scrape = _bandpass(noise, 250, 2600) * np.exp(-t * 14) * (1 - np.exp(-t * 300))
    # grains: sparse clicks, denser at the start
    grains = np.zeros(n)
    times = np.sort(rng.exponential(0.08, 260))
    times = times[times < dur - 0.01]
    for tt in times:
        i = int(tt * RATE)
        ln = int(0.004 * RATE)
        seg = rng.standard_normal(ln) * np.exp(-np.arange(ln) / (0.0008 * RATE))
        grains[i:i + ln] += seg[: n - i] * (0.6 + rng.random())
    grains = _bandpass(grains, 1200, 7000) * np.exp(-t * 5)
    thump = np.sin(2 * np.pi * 90 * t) * np.exp(-t * 40) * (1 - np.exp(-t * 500))
    x = 1.0 * scrape + 0.55 * grains + 0.5 * thump
    write_game_wav(os.path.join(out, "digs.wav"), _finish(x))
    return ["digs.wav"]


def _bell(freq, dur, bright=1.0):
    return _tone(freq, dur, ((1, 1.0), (2.0, 0.4 * bright), (3.01, 0.2 * bright),
                             (4.2, 0.12 * bright)), decay=3.5, attack=0.003, release=0.05)


def _reverb(x, rng, amount=0.25, length=0.5):
    n = int(length * RATE)
    ir = rng.standard_normal(n) * np.exp(-np.arange(n) / RATE * 7)
    ir[0] = 0
    out = np.concatenate([x, np.zeros(n)])
    wet = np.zeros(len(out))
    wet[: len(x) + n - 1] = np.convolve(x, ir)
    return out + amount * wet / np.max(np.abs(wet)) * np.max(np.abs(x))


def suc1(out):
    """Rising arpeggio on bells: C E G C."""
    rng = np.random.default_rng(11)
    notes = [523.25, 659.25, 783.99, 1046.5]
    total = np.zeros(int(1.1 * RATE))
    for i, f in enumerate(notes):
        dur = 0.9 - 0.1 * i if i == 3 else 0.45
        s = _bell(f, dur) * (0.8 + 0.1 * i)
        o = int(i * 0.095 * RATE)
        total[o:o + len(s)] += s[: len(total) - o]
    sparkle = np.zeros_like(total)
    for j in range(6):
        f = 2093 * (1.0 + 0.12 * j)
        s = _tone(f, 0.12, decay=12) * 0.12
        o = int((0.3 + 0.05 * j) * RATE)
        sparkle[o:o + len(s)] += s
    x = _reverb(total + sparkle, rng, 0.3, 0.4)
    write_game_wav(os.path.join(out, "suc1.wav"), _finish(x))
    return ["suc1.wav"]


def suc2(out):
    """A short fanfare: ta-DA on a bright brassy chord."""
    rng = np.random.default_rng(13)

    def brass(f, dur):
        t = _t(dur)
        ph = 2 * np.pi * f * t + 0.15 * np.sin(2 * np.pi * 5.5 * t)
        saw = sum(np.sin(k * ph) / k for k in range(1, 9))
        env = np.minimum(1, t / 0.02) * np.exp(-t * 1.8)
        return saw * env * _env(len(t), 0.004, 0.06, 0.1)

    x = np.zeros(int(1.25 * RATE))
    for f in (392.0, 493.88, 587.33):
        s = brass(f, 0.16)
        x[: len(s)] += s
    o = int(0.2 * RATE)
    for f in (523.25, 659.25, 783.99, 1046.5):
        s = brass(f, 0.9)
        x[o:o + len(s)] += s
    for j in range(5):
        s = _bell(1568 * (1 + 0.25 * j), 0.3, 0.5) * 0.15
        oo = int((0.25 + 0.07 * j) * RATE)
        x[oo:oo + len(s)] += s[: len(x) - oo]
    x = _reverb(x, rng, 0.22, 0.35)
    write_game_wav(os.path.join(out, "suc2.wav"), _finish(x))
    return ["suc2.wav"]


def aimtick(out):
    """The moment a held press locks its aim: one short, bright wooden tick."""
    rng = np.random.default_rng(17)
    dur = 0.06
    t = _t(dur)
    x = _tone(2200, dur, ((1, 1.0), (2.7, 0.3)), decay=70)
    x += 0.35 * _bandpass(rng.standard_normal(len(t)), 2500, 8000) * np.exp(-t * 600)
    write_game_wav(os.path.join(out, "aimtick.wav"), _finish(x, PEAK * 0.8))
    return ["aimtick.wav"]


TASKS = [("digs", digs), ("aimtick", aimtick), ("suc1", suc1), ("suc2", suc2)] + [
    (f"snd_{n}", (lambda out, n=n, i=i: theme_sounds(out, n, 100 + i)))
    for i, n in enumerate(THEME_VOICES)
]
