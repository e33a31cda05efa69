"""The game's sounds, synthesised with numpy: the spade in sand and two
success jingles (WAV), the five widget sounds of each theme (MP3 through
Debian's lame), and the party round's and the party box's effects, the
bottle's spin loop and two music loops (WAV). Every sound played once fades
in and out so it never clicks, and is normalised to a peak level of its own;
loops are made round (noise filtered in a circle, notes' tails wrapped to the
start) and carry their loop points. Noise comes from seeded generators, so
the files are the same on every run."""

import os
import struct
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


# --- the party round and the party box ---------------------------------------

# Levels: what is played once peaks at -3 dBFS (quiet, repeated ticks lower),
# the spin loop at -6 dBFS, the music at -12 dBFS, so a track under an effect
# still stays below full scale.
FX_PEAK = 10 ** (-3.0 / 20)
TICK_PEAK = 10 ** (-8.0 / 20)
SPIN_PEAK = 10 ** (-6.0 / 20)
MUSIC_PEAK = 10 ** (-12.0 / 20)
# A loop file holds this much of the loop's end before it and of its start
# after it (at the file's rate), so that resampling on load leaves the seam
# clean; its sampler chunk says where the loop is.
LOOP_ROLL = 1024


def _midi(n):
    return 440.0 * 2 ** ((n - 69) / 12)


def _add(buf, x, at, wrap=False):
    """Adds x into buf from sample `at`; a loop's buffer takes the overhang at
    its start, so a tail that crosses the end rings on into the next round."""
    at = int(round(at))
    n = len(buf)
    if not wrap:
        end = min(n, at + len(x))
        if end > at:
            buf[at:end] += x[: end - at]
        return
    pos, done = at % n, 0
    while done < len(x):
        seg = min(n - pos, len(x) - done)
        buf[pos:pos + seg] += x[done:done + seg]
        done += seg
        pos = 0


def _circle_reverb(x, rng, amount, length=1.2, decay=4.0):
    """A room's tail, convolved in a circle: a loop's echoes wrap round."""
    n = len(x)
    m = int(length * RATE)
    ir = rng.standard_normal(m) * np.exp(-np.arange(m) / RATE * decay)
    ir = _bandpass(ir, 250, 6000)
    ir[: int(0.012 * RATE)] = 0
    full = np.zeros(n)
    full[:m] = ir
    wet = np.fft.irfft(np.fft.rfft(x) * np.fft.rfft(full), n)
    return x + amount * wet * (np.std(x) / max(np.std(wet), 1e-12))


def write_loop_wav(path, x):
    """One period of a loop at RATE (even length, already round), written at
    half the rate with its rolls and a sampler chunk ("smpl") naming the loop:
    its first sample and its last."""
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    assert len(x) % 2 == 0, "a loop's length must halve exactly"
    # The filter works in a circle, so the loop stays round.
    y = np.clip(_bandpass(x, 1, 10000)[::2], -1, 1)
    r = LOOP_ROLL
    full = np.concatenate([y[-r:], y, y[:r]])
    pcm = (np.round(full * 32767)).astype("<i2").tobytes()
    rate = RATE // 2

    def chunk(name, body):
        return name + struct.pack("<I", len(body)) + body + (b"\0" if len(body) % 2 else b"")

    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate * 2, 2, 16)
    # manufacturer, product, sample period (ns), unity note, pitch fraction,
    # SMPTE format and offset, one loop, no sampler data; then the loop:
    # cue id, forward, first and last sample, fraction, endless.
    smpl = struct.pack("<9I", 0, 0, round(1e9 / rate), 60, 0, 0, 0, 1, 0)
    smpl += struct.pack("<6I", 0, 0, r, r + len(y) - 1, 0, 0)
    body = b"WAVE" + chunk(b"fmt ", fmt) + chunk(b"data", pcm) + chunk(b"smpl", smpl)
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", len(body)) + body)


def _finish_loop(x, peak):
    x = np.asarray(x, np.float64)
    x = x - np.mean(x)
    return x * (peak / np.max(np.abs(x)))


def _soft_limit(x, knee=0.6):
    """Rounds off the few highest peaks so the mix can sit louder."""
    m = np.max(np.abs(x))
    if m == 0:
        return x
    y = x / m
    over = np.abs(y) > knee
    rounded = knee + (1 - knee) * np.tanh((np.abs(y[over]) - knee) / (1 - knee))
    y[over] = np.sign(y[over]) * rounded
    return y * m


def _shape(n, attack, release):
    """A flat envelope with a linear attack and a cosine release."""
    e = np.ones(n)
    a = max(1, min(n, int(attack * RATE)))
    r = max(1, min(n, int(release * RATE)))
    e[:a] *= np.linspace(0, 1, a)
    e[-r:] *= 0.5 * (1 + np.cos(np.linspace(0, np.pi, r)))
    return e


# instruments


def _epiano(f, dur, vel=1.0):
    """A soft electric piano: two-operator FM whose brightness dies away."""
    t = _t(dur + 0.35)
    index = 1.1 * np.exp(-t * 3.0) + 0.12
    x = np.sin(2 * np.pi * f * t + index * np.sin(2 * np.pi * f * t))
    x += 0.22 * np.sin(2 * np.pi * 2 * f * t) * np.exp(-t * 5)
    if f * 7 < 9000:
        x += 0.08 * np.sin(2 * np.pi * 7 * f * t) * np.exp(-t * 30)
    env = np.minimum(1, t / 0.005) * np.exp(-t * 1.4)
    env *= np.clip(1 - (t - dur) / 0.35, 0, 1)
    return vel * x * env * _shape(len(t), 0.001, 0.01)


def _pad(f, dur, vel=1.0):
    """A warm pad held through the bar: three slightly detuned voices with a
    slow swell, so the chords join without a gap."""
    t = _t(dur + 0.6)
    x = np.zeros_like(t)
    for cents in (-7, 0, 7):
        g = f * 2 ** (cents / 1200)
        for k, a in ((1, 1.0), (2, 0.3), (3, 0.1)):
            x += a * np.sin(2 * np.pi * k * g * t)
    env = np.minimum(1, t / 0.35) * np.clip(1 - (t - dur) / 0.6, 0, 1)
    return vel * x / 3 * env * _shape(len(t), 0.01, 0.02)


def _bass(f, dur, vel=1.0):
    t = _t(dur + 0.04)
    x = np.zeros_like(t)
    for k, a in ((1, 1.0), (2, 0.4), (3, 0.15)):
        x += a * np.sin(2 * np.pi * k * f * t)
    env = np.minimum(1, t / 0.008) * (0.55 + 0.45 * np.exp(-t * 5))
    return vel * x * env * _shape(len(t), 0.002, 0.045)


def _pluck(f, dur, vel=1.0, bright=1.0):
    """A plucked string: harmonics that die the faster the higher they are."""
    t = _t(dur)
    x = np.zeros_like(t)
    for k in range(1, 12):
        if k * f > 9000:
            break
        x += (1 / k) * np.sin(2 * np.pi * k * f * t) * np.exp(-t * (3 + 4.0 * k / bright))
    return vel * x * _shape(len(t), 0.002, 0.03)


def _mallet(f, dur, vel=1.0):
    """A marimba bar."""
    t = _t(dur)
    x = np.sin(2 * np.pi * f * t) * np.exp(-t * 4.5)
    x += 0.3 * np.sin(2 * np.pi * 4.0 * f * t) * np.exp(-t * 14)
    if 9.2 * f < 9000:
        x += 0.07 * np.sin(2 * np.pi * 9.2 * f * t) * np.exp(-t * 35)
    return vel * x * _shape(len(t), 0.002, 0.05)


def _kick(rng, vel=1.0):
    t = _t(0.32)
    f = 48 + 105 * np.exp(-t * 28)
    x = np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.exp(-t * 10)
    x += 0.12 * _bandpass(rng.standard_normal(len(t)), 1200, 5000) * np.exp(-t * 260)
    return vel * x * _shape(len(t), 0.001, 0.03)


def _clap(rng, vel=1.0):
    t = _t(0.22)
    env = 0.45 * np.exp(-t * 22)
    for o in (0.0, 0.009, 0.018):
        env += np.where(t >= o, np.exp(-(t - o) * 220), 0)
    x = _bandpass(rng.standard_normal(len(t)), 900, 4200) * env
    return vel * x * _shape(len(t), 0.001, 0.03)


def _hat(rng, vel=1.0, open_=False):
    t = _t(0.22 if open_ else 0.05)
    x = _bandpass(rng.standard_normal(len(t)), 6500, 9800) * np.exp(-t * (14 if open_ else 80))
    return vel * x * _shape(len(t), 0.0005, 0.01)


def _shaker(rng, vel=1.0):
    t = _t(0.08)
    env = (t / 0.018) * np.exp(1 - t / 0.018)
    x = _bandpass(rng.standard_normal(len(t)), 3800, 9000) * env
    return vel * x * _shape(len(t), 0.001, 0.01)


def _brass(f, dur, vel=1.0):
    t = _t(dur)
    ph = 2 * np.pi * f * t + 0.12 * np.sin(2 * np.pi * 5.5 * t) * np.minimum(1, t / 0.3)
    x = np.zeros_like(t)
    for k in range(1, 10):
        if k * f > 9000:
            break
        # brighter as it swells
        x += np.sin(k * ph) / k * (1 - np.exp(-t * (40 / k)))
    env = np.minimum(1, t / 0.025) * (0.75 + 0.25 * np.exp(-t * 6))
    return vel * x * env * _shape(len(t), 0.003, min(0.08, dur / 3))


# music


def _song(bpm, bars, parts, seed, reverb=0.2):
    """Parts are (gain, reverberant, events); an event is (beat, maker) and
    makers take the samples per beat. Beats past the loop's end wrap round."""
    rng = np.random.default_rng(seed)
    beat = 60.0 / bpm * RATE
    n = int(round(bars * 4 * beat))
    dry, wet = np.zeros(n), np.zeros(n)
    for gain, reverberant, events in parts:
        buf = np.zeros(n)
        for at, make in events:
            _add(buf, make(rng), at * beat, wrap=True)
        if reverberant:
            wet += gain * buf
        else:
            dry += gain * buf
    mix = dry + _circle_reverb(wet, rng, reverb)
    return _finish_loop(_soft_limit(mix), MUSIC_PEAK)


def _chord_events(chords, hits, make):
    """One event per note of each bar's chord at each hit (beat, beats, vel)."""
    ev = []
    for bar, notes in enumerate(chords):
        for beat, beats, vel in hits:
            for i, m in enumerate(notes):
                v = vel * (1 - 0.06 * i)
                ev.append((bar * 4 + beat, lambda rng, m=m, b=beats, v=v: make(m, b, v)))
    return ev


def music_menu(out):
    """The menu's loop: eight bars at 100 beats a minute, an easy-going
    electric piano on a warm pad over a round bass, a shaker and a soft kick;
    a marimba sings in the second half."""
    bpm = 100
    beat_s = 60.0 / bpm
    cmaj7, am7, dm7 = [60, 64, 67, 71], [57, 60, 64, 67], [57, 60, 62, 65]
    g7, fmaj7 = [55, 59, 62, 65], [57, 60, 64, 65]
    chords = [cmaj7, am7, dm7, g7, cmaj7, am7, fmaj7, g7]
    roots = [36, 45, 38, 43, 36, 45, 41, 43]
    fifths = [43, 40, 45, 38, 43, 40, 36, 38]

    def ep(m, beats, vel):
        return _epiano(_midi(m), beats * beat_s, vel)

    keys = _chord_events(chords, [(0, 2.0, 0.9), (2.5, 1.2, 0.55)], ep)
    pad = _chord_events(chords, [(0, 3.7, 0.5)], lambda m, b, v: _pad(_midi(m - 12), b * beat_s, v))
    bass = []
    for bar, (r, f5) in enumerate(zip(roots, fifths)):
        walk = ((0, 1.45, r, 1.0), (1.5, 0.95, r, 0.7),
                (2.5, 0.95, f5, 0.85), (3.5, 0.5, r + 12, 0.6))
        for beat, beats, m, vel in walk:
            bass.append((bar * 4 + beat,
                         lambda rng, m=m, b=beats, v=vel: _bass(_midi(m), b * beat_s, v)))
    drums = []
    for bar in range(8):
        for beat in (0, 2.5):
            v = 1.0 if beat == 0 else 0.55
            drums.append((bar * 4 + beat, lambda rng, v=v: _kick(rng, v)))
        for beat in (1, 3):
            drums.append((bar * 4 + beat, lambda rng: _clap(rng, 0.35)))
    shaker = [(e / 2, lambda rng, v=(0.55 if e % 2 else 0.3): _shaker(rng, v)) for e in range(64)]
    tune = [
        (4, 0, 1, 76), (4, 1, 0.5, 79), (4, 1.5, 1, 76), (4, 2.5, 1.5, 72),
        (5, 0, 1, 74), (5, 1, 0.5, 76), (5, 1.5, 1, 72), (5, 2.5, 1.5, 69),
        (6, 0, 1, 72), (6, 1, 0.5, 74), (6, 1.5, 1, 76), (6, 2.5, 1, 77), (6, 3.5, 0.5, 76),
        (7, 0, 1.5, 74), (7, 1.5, 0.5, 71), (7, 2, 2, 74),
    ]
    lead = [(bar * 4 + beat, lambda rng, m=m, b=beats: _mallet(_midi(m), b * beat_s + 0.4, 0.8))
            for bar, beat, beats, m in tune]
    # In the first half only a far bell, one long note a bar.
    bells = [(bar * 4 + 2, lambda rng, m=m: _bell(_midi(m), 1.6, 0.5) * 0.5)
             for bar, m in enumerate([79, 76, 77, 74])]
    x = _song(bpm, 8, [
        (0.55, True, keys),
        (0.3, True, pad),
        (0.9, False, bass),
        (0.8, False, drums),
        (0.35, False, shaker),
        (0.5, True, lead),
        (0.35, True, bells),
    ], 301)
    write_loop_wav(os.path.join(out, "music_menu.wav"), x)
    return ["music_menu.wav"]


def music_round(out):
    """The round's loop: eight bars at 120 beats a minute, brighter: a plucked
    arpeggio on G, D, E minor and C over a pad, a bouncing bass, four on the
    floor kept soft, claps and open hats; a mallet hook in the second half."""
    bpm = 120
    beat_s = 60.0 / bpm
    chords = [[55, 59, 62, 67], [54, 57, 62, 66], [55, 59, 64, 67], [55, 60, 64, 67]] * 2
    roots = [43, 38, 40, 36] * 2
    arp = []
    order = [0, 1, 2, 3, 2, 1, 2, 3]
    for bar, notes in enumerate(chords):
        for e, i in enumerate(order):
            m = notes[i] + 12
            v = 0.8 if e % 2 == 0 else 0.55
            arp.append((bar * 4 + e / 2, lambda rng, m=m, v=v: _pluck(_midi(m), 0.45, v, 1.3)))
    pad = _chord_events(chords, [(0, 3.7, 0.45)],
                        lambda m, b, v: _pad(_midi(m - 12), b * beat_s, v))
    bass = []
    for bar, r in enumerate(roots):
        for e in range(8):
            m = r + (12 if e % 2 else 0)
            v = 0.95 if e % 2 == 0 else 0.6
            bass.append((bar * 4 + e / 2,
                         lambda rng, m=m, v=v: _bass(_midi(m), 0.42 * beat_s, v)))
    drums = []
    for bar in range(8):
        for beat in range(4):
            drums.append((bar * 4 + beat, lambda rng: _kick(rng, 0.85)))
            drums.append((bar * 4 + beat + 0.5, lambda rng: _hat(rng, 0.35, open_=True)))
        for beat in (1, 3):
            drums.append((bar * 4 + beat, lambda rng: _clap(rng, 0.5)))
    hook = [
        (4, 0, 0.5, 74), (4, 0.5, 0.5, 76), (4, 1, 1, 79),
        (4, 2, 0.5, 76), (4, 2.5, 0.5, 74), (4, 3, 1, 71),
        (5, 0, 0.5, 74), (5, 0.5, 0.5, 76), (5, 1, 1, 78), (5, 2, 1, 76), (5, 3, 1, 74),
        (6, 0, 0.5, 71), (6, 0.5, 0.5, 74), (6, 1, 1, 76),
        (6, 2, 0.5, 79), (6, 2.5, 0.5, 76), (6, 3, 1, 74),
        (7, 0, 1.5, 76), (7, 1.5, 0.5, 74), (7, 2, 1, 72), (7, 3, 1, 74),
    ]
    lead = [(bar * 4 + beat, lambda rng, m=m, b=beats: _mallet(_midi(m), b * beat_s + 0.3, 0.85))
            for bar, beat, beats, m in hook]
    x = _song(bpm, 8, [
        (0.42, True, arp),
        (0.3, True, pad),
        (0.85, False, bass),
        (0.75, False, drums),
        (0.55, True, lead),
    ], 302, reverb=0.16)
    write_loop_wav(os.path.join(out, "music_round.wav"), x)
    return ["music_round.wav"]


# the party round


def spin(out):
    """The bottle turning on the table, a loop for its rate to follow: an air
    swish four times a round, the glass rumbling on the wood below, a faint
    ring of the glass. At rate 1 it is a brisk spin."""
    rng = np.random.default_rng(401)
    n = int(0.8 * RATE)
    t = np.arange(n) / RATE
    period = n / RATE
    # Four swishes a loop, each a smooth swell (integer cycles keep it round).
    phase = 2 * np.pi * 4 * t / period
    swell = (0.5 + 0.5 * np.cos(phase)) ** 3
    air = _bandpass(rng.standard_normal(n), 500, 3200) * (0.15 + swell)
    rumble = _bandpass(rng.standard_normal(n), 60, 320)
    rumble *= 0.8 + 0.2 * np.cos(2 * np.pi * 8 * t / period)
    rattle = _bandpass(rng.standard_normal(n), 1800, 5000)
    rattle *= (0.5 + 0.5 * np.cos(2 * np.pi * 16 * t / period)) ** 4
    # The glass's ring, on whole cycles of the loop so it stays round.
    ring = np.zeros(n)
    for f, a in ((1180, 1.0), (2750, 0.5)):
        cycles = round(f * period)
        ring += a * np.sin(2 * np.pi * cycles * t / period)
    ring *= 0.3 + 0.7 * swell
    x = 1.0 * air + 0.9 * rumble + 0.25 * rattle + 0.05 * ring
    write_loop_wav(os.path.join(out, "spin.wav"), _finish_loop(x, SPIN_PEAK))
    return ["spin.wav"]


def clack(out):
    """The bottle coming to rest: glass knocks on wood, and settles once more."""
    rng = np.random.default_rng(402)
    x = np.zeros(int(0.4 * RATE))
    for at, vel in ((0.0, 1.0), (0.075, 0.45), (0.12, 0.18)):
        t = _t(0.28)
        thud = np.sin(2 * np.pi * (140 + 60 * np.exp(-t * 80)) * t) * np.exp(-t * 45)
        knock = _bandpass(rng.standard_normal(len(t)), 600, 3000) * np.exp(-t * 160)
        glass = sum(a * np.sin(2 * np.pi * f * t) * np.exp(-t * d)
                    for f, a, d in ((2150, 0.5, 30), (3480, 0.3, 45), (5300, 0.15, 60)))
        _add(x, vel * (0.9 * thud + 0.6 * knock + 0.35 * glass), at * RATE)
    write_game_wav(os.path.join(out, "clack.wav"), _finish(x, FX_PEAK))
    return ["clack.wav"]


def pick(out):
    """The pick: a short bright fanfare, da-da-daa, rising onto a chord."""
    rng = np.random.default_rng(403)
    x = np.zeros(int(1.3 * RATE))
    calls = ((0.0, (67, 72), 0.11), (0.12, (69, 74), 0.11), (0.24, (72, 76, 79, 84), 0.75))
    for at, ms, dur in calls:
        for i, m in enumerate(ms):
            _add(x, _brass(_midi(m), dur, 0.9 - 0.1 * i), at * RATE)
    for j in range(6):
        m = 84 + [0, 4, 7, 12, 16, 19][j]
        _add(x, _bell(_midi(m), 0.35, 0.4) * 0.12, (0.28 + 0.05 * j) * RATE)
    write_game_wav(os.path.join(out, "pick.wav"), _finish(_reverb(x, rng, 0.2, 0.4), FX_PEAK))
    return ["pick.wav"]


def card(out):
    """The card comes up: a paper swish that lands with a soft snap."""
    rng = np.random.default_rng(404)
    dur = 0.3
    t = _t(dur)
    sweep = np.exp(-((t - 0.09) / 0.045) ** 2)
    swish = _bandpass(rng.standard_normal(len(t)), 1200, 6500) * sweep
    snap_t = _t(0.06)
    snap = _bandpass(rng.standard_normal(len(snap_t)), 1500, 5000) * np.exp(-snap_t * 120)
    snap += 0.5 * np.sin(2 * np.pi * 220 * snap_t) * np.exp(-snap_t * 60)
    x = 0.6 * swish
    _add(x, snap, 0.15 * RATE)
    write_game_wav(os.path.join(out, "card.wav"), _finish(x, FX_PEAK * 0.85))
    return ["card.wav"]


def done(out):
    """A dare or truth done: two bright mallet notes up, with a sparkle."""
    rng = np.random.default_rng(405)
    x = np.zeros(int(0.75 * RATE))
    _add(x, _mallet(_midi(76), 0.5, 0.9) + 0.4 * _bell(_midi(88), 0.5, 0.5), 0)
    _add(x, _mallet(_midi(81), 0.6, 1.0) + 0.4 * _bell(_midi(93), 0.6, 0.5), 0.1 * RATE)
    write_game_wav(os.path.join(out, "done.wav"), _finish(_reverb(x, rng, 0.15, 0.3), FX_PEAK))
    return ["done.wav"]


def skip(out):
    """A prompt skipped: a soft two-note fall, no scolding."""
    rng = np.random.default_rng(406)
    x = np.zeros(int(0.6 * RATE))
    for at, m in ((0.0, 69), (0.12, 64)):
        t = _t(0.4)
        f = _midi(m) * (1 - 0.03 * (1 - np.exp(-t * 8)))
        ph = 2 * np.pi * np.cumsum(f) / RATE
        tone = (np.sin(ph) + 0.25 * np.sin(2 * ph)) * np.exp(-t * 7) * _shape(len(t), 0.004, 0.05)
        _add(x, tone * (1.0 if at == 0 else 0.9), at * RATE)
    x = _reverb(x, rng, 0.12, 0.25)
    write_game_wav(os.path.join(out, "skip.wav"), _finish(x, FX_PEAK * 0.8))
    return ["skip.wav"]


def _ding(f, dur, bright=1.0):
    """A struck bell of a desk or a boxing ring: inharmonic, long."""
    t = _t(dur)
    x = np.zeros_like(t)
    modes = ((1, 1.0, 2.5), (2.32, 0.5 * bright, 4),
             (4.25, 0.3 * bright, 7), (6.8, 0.12 * bright, 12))
    for k, a, d in modes:
        if k * f < 9500:
            x += a * np.sin(2 * np.pi * k * f * t) * np.exp(-t * d)
    return x * _shape(len(t), 0.001, 0.1)


def timeup(out):
    """The timer's end in the round: three strokes of a bell."""
    rng = np.random.default_rng(407)
    x = np.zeros(int(1.5 * RATE))
    for i in range(3):
        _add(x, _ding(1250, 1.1), i * 0.24 * RATE)
    write_game_wav(os.path.join(out, "timeup.wav"), _finish(_reverb(x, rng, 0.1, 0.3), FX_PEAK))
    return ["timeup.wav"]


def _applause(rng, dur, rate=45.0):
    """Hands clapping at random, many at once."""
    n = int(dur * RATE)
    x = np.zeros(n)
    count = int(dur * rate)
    for at in np.sort(rng.random(count) * (dur - 0.05)):
        ln = int(0.03 * RATE)
        tt = np.arange(ln) / RATE
        lo = 700 + 900 * rng.random()
        burst = _bandpass(rng.standard_normal(ln), lo, lo * 4)
        burst *= np.exp(-tt * (120 + 80 * rng.random()))
        _add(x, burst * (0.5 + 0.5 * rng.random()), at * RATE)
    return x


def results(out):
    """The results: a fanfare over a crowd's clapping, and sparkles."""
    rng = np.random.default_rng(408)
    total = 3.2
    x = np.zeros(int(total * RATE))
    notes = [(0.0, [60, 64, 67], 0.16), (0.18, [60, 64, 67], 0.16), (0.36, [65, 69, 72], 0.3),
             (0.7, [67, 71, 74], 0.3), (1.05, [72, 76, 79, 84], 1.6)]
    for at, ms, dur in notes:
        for i, m in enumerate(ms):
            _add(x, _brass(_midi(m), dur, 0.8 - 0.08 * i), at * RATE)
    for j in range(10):
        m = 84 + [0, 4, 7, 12, 7, 12, 16, 19, 16, 24][j]
        _add(x, _bell(_midi(m), 0.45, 0.4) * 0.1, (1.1 + 0.09 * j) * RATE)
    clap = _applause(rng, total)
    t = _t(total)
    crowd = clap * np.minimum(1, t / 0.6) * np.exp(-np.maximum(0, t - 1.4) * 1.6)
    crowd *= np.max(np.abs(x)) / max(np.max(np.abs(crowd)), 1e-9)
    x = _reverb(x, rng, 0.22, 0.5)[: len(x)] + 0.5 * crowd
    write_game_wav(os.path.join(out, "results.wav"), _finish(x, FX_PEAK))
    return ["results.wav"]


# the party box


def tick(out):
    """The hot potato's tick: short and dry, the game plays it faster and faster."""
    rng = np.random.default_rng(501)
    t = _t(0.05)
    x = _tone(3100, 0.05, ((1, 1.0), (1.6, 0.4)), decay=90)
    x += 0.5 * _bandpass(rng.standard_normal(len(t)), 2000, 7000) * np.exp(-t * 500)
    write_game_wav(os.path.join(out, "tick.wav"), _finish(x, TICK_PEAK))
    return ["tick.wav"]


def boom(out):
    """The potato bursts: a deep thump, a blast of air and a crackling tail,
    round rather than harsh."""
    rng = np.random.default_rng(502)
    dur = 1.4
    t = _t(dur)
    f = 38 + 90 * np.exp(-t * 9)
    thump = np.sin(2 * np.pi * np.cumsum(f) / RATE) * np.exp(-t * 4) * (1 - np.exp(-t * 400))
    blast = _bandpass(rng.standard_normal(len(t)), 80, 2500)
    blast *= np.exp(-t * 5) * (1 - np.exp(-t * 300))
    crackle = np.zeros(len(t))
    for at in np.sort(rng.exponential(0.25, 70)):
        if at > dur - 0.05:
            continue
        ln = int(0.006 * RATE)
        grain = rng.standard_normal(ln) * np.exp(-np.arange(ln) / (0.001 * RATE))
        _add(crackle, grain * rng.random(), at * RATE)
    crackle = _bandpass(crackle, 1000, 6000) * np.exp(-t * 3)
    x = 1.0 * thump + 0.55 * blast + 0.25 * crackle
    write_game_wav(os.path.join(out, "boom.wav"), _finish(x, FX_PEAK))
    return ["boom.wav"]


def _click(rng, f, dur=0.03, body=1.0):
    """A hard little object hitting the table: a knock and its ring."""
    t = _t(dur)
    x = _bandpass(rng.standard_normal(len(t)), f * 0.5, f * 2) * np.exp(-t * 350)
    x += body * np.sin(2 * np.pi * f * t) * np.exp(-t * 160)
    return x


def dice(out):
    """Dice thrown on the table: knocks coming closer together, a last rattle
    and rest."""
    rng = np.random.default_rng(503)
    dur = 1.0
    x = np.zeros(int(dur * RATE))
    for die, f in enumerate((1900, 2300)):
        at, gap, vel = 0.02 * die, 0.11, 1.0
        while at < 0.78 and vel > 0.08:
            _add(x, vel * _click(rng, f * (0.9 + 0.2 * rng.random())), at * RATE)
            at += gap * (0.7 + 0.6 * rng.random())
            gap *= 0.8
            vel *= 0.86
    t = _t(dur)
    x += 0.05 * _bandpass(rng.standard_normal(len(t)), 300, 1500) * np.exp(-t * 5)
    write_game_wav(os.path.join(out, "dice.wav"), _finish(x, FX_PEAK))
    return ["dice.wav"]


def _coin_ring(f, dur, decay=6.0):
    t = _t(dur)
    x = np.zeros_like(t)
    for k, a in ((1, 1.0), (2.76, 0.6), (5.40, 0.3)):
        if k * f < 9500:
            x += a * np.sin(2 * np.pi * k * f * t) * np.exp(-t * decay * (1 + 0.5 * k))
    return x


def coinflip(out):
    """A thumb flicks a coin up: a ping, and its shimmer as it turns in the air."""
    rng = np.random.default_rng(504)
    dur = 0.7
    t = _t(dur)
    # Two rings a little apart beat against each other as the coin turns.
    x = _coin_ring(2600, dur, 4.0) + 0.8 * _coin_ring(2600 * 1.006, dur, 4.5)
    x *= 0.7 + 0.3 * np.cos(2 * np.pi * 11 * t)
    flick = _bandpass(rng.standard_normal(len(t)), 1500, 7000) * np.exp(-t * 250)
    flick += 0.6 * np.sin(2 * np.pi * 900 * t) * np.exp(-t * 120)
    write_game_wav(os.path.join(out, "coinflip.wav"), _finish(0.7 * x + 0.8 * flick, FX_PEAK))
    return ["coinflip.wav"]


def coinland(out):
    """The coin lands: a clink, then it rattles flat, faster and faster."""
    rng = np.random.default_rng(505)
    dur = 0.9
    x = np.zeros(int(dur * RATE))
    _add(x, _coin_ring(2900, 0.5, 9), 0)
    _add(x, 0.6 * _click(rng, 2500, 0.05), 0)
    at, gap, vel = 0.12, 0.09, 0.5
    while gap > 0.008 and at < dur - 0.1:
        _add(x, vel * _coin_ring(2900 + 300 * rng.random(), 0.08, 30), at * RATE)
        _add(x, 0.4 * vel * _click(rng, 3000, 0.02), at * RATE)
        at += gap
        gap *= 0.78
        vel *= 0.93
    write_game_wav(os.path.join(out, "coinland.wav"), _finish(x, FX_PEAK * 0.9))
    return ["coinland.wav"]


def chosen(out):
    """One finger chosen: a harp's run up into a bright chord of bells."""
    rng = np.random.default_rng(506)
    x = np.zeros(int(1.6 * RATE))
    run = [67, 72, 76, 79, 84, 88]
    for i, m in enumerate(run):
        _add(x, _pluck(_midi(m), 0.8, 0.55, 1.6), i * 0.045 * RATE)
    for i, m in enumerate((84, 88, 91, 96)):
        _add(x, _bell(_midi(m), 1.1, 0.6) * (0.5 - 0.07 * i), 0.3 * RATE)
    write_game_wav(os.path.join(out, "chosen.wav"), _finish(_reverb(x, rng, 0.25, 0.5), FX_PEAK))
    return ["chosen.wav"]


def go(out):
    """Quick hands: the screen turns green, a clean high beep."""
    dur = 0.28
    t = _t(dur)
    x = np.sin(2 * np.pi * 1046.5 * t) + 0.25 * np.sin(2 * np.pi * 2093 * t)
    x *= _shape(len(t), 0.003, 0.06)
    # A clean tone sounds loud for its peak: it is kept lower.
    write_game_wav(os.path.join(out, "go.wav"), _finish(x, FX_PEAK * 0.6))
    return ["go.wav"]


def falsestart(out):
    """A tap before green: a low buzz in two short bursts."""
    x = np.zeros(int(0.5 * RATE))
    for at in (0.0, 0.22):
        t = _t(0.18)
        tone = sum(np.tanh(2.5 * np.sin(2 * np.pi * f * t)) for f in (147, 156))
        _add(x, _bandpass(tone, 100, 2500) * _shape(len(t), 0.005, 0.03), at * RATE)
    write_game_wav(os.path.join(out, "falsestart.wav"), _finish(x, FX_PEAK * 0.6))
    return ["falsestart.wav"]


def wheeltick(out):
    """The dare wheel's pointer flicking past a peg: a light plastic tick."""
    rng = np.random.default_rng(509)
    t = _t(0.03)
    x = _bandpass(rng.standard_normal(len(t)), 2500, 8000) * np.exp(-t * 420)
    x += 0.5 * np.sin(2 * np.pi * 1700 * t) * np.exp(-t * 250)
    write_game_wav(os.path.join(out, "wheeltick.wav"), _finish(x, TICK_PEAK))
    return ["wheeltick.wav"]


def gotit(out):
    """On your forehead, got it: a quick bright ding-ding."""
    x = np.zeros(int(0.55 * RATE))
    _add(x, _ding(1568, 0.35, 0.6), 0)
    _add(x, _ding(2093, 0.45, 0.6), 0.08 * RATE)
    write_game_wav(os.path.join(out, "gotit.wav"), _finish(x, FX_PEAK))
    return ["gotit.wav"]


def pass_(out):
    """On your forehead, pass: a soft whoosh down and a low bloop."""
    rng = np.random.default_rng(511)
    dur = 0.4
    t = _t(dur)
    whoosh = _bandpass(rng.standard_normal(len(t)), 600, 3000) * np.exp(-((t - 0.1) / 0.06) ** 2)
    bloop = _sweep(420, 180, 0.22, "sine", 4.0) * np.exp(-_t(0.22) * 9)
    bloop *= _shape(len(bloop), 0.004, 0.06)
    x = 0.5 * whoosh
    _add(x, bloop, 0.06 * RATE)
    write_game_wav(os.path.join(out, "pass.wav"), _finish(x, FX_PEAK * 0.8))
    return ["pass.wav"]


def alarm(out):
    """The timer runs out: an alarm clock's beeping, four by four."""
    x = np.zeros(int(1.7 * RATE))
    for group in range(2):
        for i in range(4):
            t = _t(0.07)
            tone = np.tanh(1.8 * np.sin(2 * np.pi * 2000 * t)) + 0.3 * np.sin(2 * np.pi * 4000 * t)
            _add(x, tone * _shape(len(t), 0.003, 0.012), (group * 0.8 + i * 0.12) * RATE)
    write_game_wav(os.path.join(out, "alarm.wav"), _finish(_bandpass(x, 200, 7000), FX_PEAK * 0.7))
    return ["alarm.wav"]


PARTY_SOUNDS = [spin, clack, pick, card, done, skip, timeup, results, music_menu, music_round,
                tick, boom, dice, coinflip, coinland, chosen, go, falsestart, wheeltick, gotit,
                pass_, alarm]


TASKS = [("digs", digs), ("aimtick", aimtick), ("suc1", suc1), ("suc2", suc2)] + [
    (f"snd_{n}", (lambda out, n=n, i=i: theme_sounds(out, n, 100 + i)))
    for i, n in enumerate(THEME_VOICES)
] + [(fn.__name__.rstrip("_"), fn) for fn in PARTY_SOUNDS]
