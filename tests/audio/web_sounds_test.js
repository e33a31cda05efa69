// Every sound of the web download, taken from its packages, decoded by
// Debian's chromium at the two rates phones run their audio at, as the page
// decodes it: of a WAV holding an MP3 stream the stream alone (the engine's
// reader does the same, engine/audio/compressed_wav.cpp), any other file
// whole. Each decodes, as long as its file says and as loud as the
// generator's own file; each loop, played round by Web Audio between the
// points its file gives, goes on at its seam as the music does, so no click
// and no gap. Prints each sound's size against the generator's file and the
// totals gzipped.
//   node web_sounds_test.js DIST ASSETS
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { chromium } = require('playwright-core');

const [dist, assets] = process.argv.slice(2);
const failures = [];
const check = (ok, what) => { if (!ok) failures.push(what); };

// The files of the page's packages (web/pack_assets.py): "KVP1", the whole
// length, the index's length, the index, the files' bytes in its order.
function packagedFiles() {
  const files = new Map();
  for (const name of ['start-1x.data', 'rest-1x.data', 'start-2x.data', 'rest-2x.data']) {
    const data = fs.readFileSync(path.join(dist, name));
    if (data.toString('latin1', 0, 4) !== 'KVP1') throw new Error(`${name} is not a package`);
    const indexSize = data.readUInt32LE(8);
    const index = JSON.parse(data.toString('utf8', 12, 12 + indexSize));
    let at = 12 + indexSize;
    for (const [file, size, same] of index.files) {
      if (same) {
        files.set(file, files.get(same));
        continue;
      }
      files.set(file, data.subarray(at, at + size));
      at += size;
    }
  }
  return files;
}

// What the page hands the decoder and where the loop is, as the engine reads
// the file: {bytes, loop: [start, end] in seconds or null, seconds: the
// length the file gives}.
function forDecoder(bytes) {
  const out = { bytes, loop: null, seconds: null };
  if (bytes.length < 12 || bytes.toString('latin1', 0, 4) !== 'RIFF' ||
      bytes.toString('latin1', 8, 12) !== 'WAVE') return out;
  let format = 0, rate = 0, align = 0, frames = null, stream = null, loop = null;
  for (let at = 12; at + 8 <= bytes.length;) {
    const id = bytes.toString('latin1', at, at + 4);
    const size = bytes.readUInt32LE(at + 4);
    const body = bytes.subarray(at + 8, at + 8 + size);
    if (id === 'fmt ') {
      format = body.readUInt16LE(0);
      rate = body.readUInt32LE(4);
      align = body.readUInt16LE(12);
    } else if (id === 'fact') {
      frames = body.readUInt32LE(0);
    } else if (id === 'data') {
      stream = body;
      if (format === 1) frames = size / align;
    } else if (id === 'smpl' && body.readUInt32LE(28) > 0) {
      loop = [body.readUInt32LE(44), body.readUInt32LE(48)];
    }
    at += 8 + size + (size & 1);
  }
  if (format === 0x55) out.bytes = stream;
  if (loop) out.loop = [loop[0] / rate, (loop[1] + 1) / rate];
  out.seconds = frames / rate;
  out.rate = rate;
  out.mp3InWav = format === 0x55;
  return out;
}

// The generator's 16-bit PCM file's level (root mean square, full scale 1):
// of a loop, what goes round, since its rolls are longer in the download.
function pcmLevel(bytes) {
  const { loop, rate } = forDecoder(bytes);
  let sum = 0, n = 0;
  for (let at = 12; at + 8 <= bytes.length;) {
    const size = bytes.readUInt32LE(at + 4);
    if (bytes.toString('latin1', at, at + 4) === 'data') {
      const [from, to] = loop ? loop.map((t) => Math.round(t * rate)) : [0, size / 2];
      for (let i = from; i < to; ++i, ++n) sum += (bytes.readInt16LE(at + 8 + 2 * i) / 32768) ** 2;
    }
    at += 8 + size + (size & 1);
  }
  return Math.sqrt(sum / Math.max(n, 1));
}

// In the page: decodes the bytes at the rate and, for a loop, plays it round
// through an AudioBufferSourceNode as the game's channels do (starting at the
// loop's start), across its seam. Returns the decoded length and level and,
// for a loop, how much what plays round the seam differs from the music
// going on past the loop's end in the decoded sound, in dB of its level.
async function decodeInPage(page, base64, rate, loop) {
  return page.evaluate(async ({ base64, rate, loop }) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0)).buffer;
    let buffer;
    try {
      buffer = await new OfflineAudioContext(1, 1, rate).decodeAudioData(bytes);
    } catch (e) {
      return { error: String(e) };
    }
    const samples = buffer.getChannelData(0);
    const [from, to] = loop ? loop.map((t) => Math.round(t * rate)) : [0, samples.length];
    let sum = 0;
    for (let i = from; i < to; ++i) sum += samples[i] * samples[i];
    const out = { seconds: buffer.duration, level: Math.sqrt(sum / (to - from)) };
    if (!loop) return out;
    const [start, end] = loop;
    const period = Math.round((end - start) * rate);
    const span = 512;
    const ctx = new OfflineAudioContext(1, period + span, rate);
    const source = ctx.createBufferSource();
    source.buffer = buffer;
    source.loop = true;
    source.loopStart = start;
    source.loopEnd = end;
    source.connect(ctx.destination);
    source.start(0, start);
    const played = (await ctx.startRendering()).getChannelData(0);
    const past = Math.round(end * rate);
    let differs = 0, level = 0;
    for (let i = -span; i < span; ++i) {
      const goingOn = samples[past + i] || 0;
      differs += (played[period + i] - goingOn) ** 2;
      level += goingOn * goingOn;
    }
    out.seam = 10 * Math.log10(differs / level);
    return out;
  }, { base64, rate, loop });
}

async function main() {
  if (!dist || !fs.existsSync(path.join(dist, 'rest-2x.data'))) throw new Error(`no web build in '${dist}'`);
  const executablePath = ['chromium', 'chromium-browser']
    .flatMap((name) => (process.env.PATH || '').split(path.delimiter).map((d) => path.join(d, name)))
    .find((candidate) => fs.existsSync(candidate));
  if (!executablePath) throw new Error('no chromium on PATH (Debian package "chromium")');
  const browser = await chromium.launch({ executablePath, headless: true, args: ['--disable-gpu'] });
  const gz = (bytes) => zlib.gzipSync(bytes, { level: 9 }).length;
  const totals = { was: 0, wasGz: 0, now: 0, nowGz: 0 };
  const rows = [];
  try {
    const page = await browser.newPage();
    const files = packagedFiles();
    const sounds = [...files.keys()].filter((f) => /\.(wav|mp3)$/.test(f)).sort();
    check(sounds.some((f) => f.endsWith('.wav')), 'the packages hold no WAV sound');
    for (const name of sounds) {
      const bytes = files.get(name);
      const file = forDecoder(bytes);
      const generated = assets && fs.existsSync(path.join(assets, name)) ?
        fs.readFileSync(path.join(assets, name)) : null;
      if (generated) {
        totals.was += generated.length;
        totals.wasGz += gz(generated);
      }
      totals.now += bytes.length;
      totals.nowGz += gz(bytes);
      const notes = [];
      for (const rate of [48000, 44100]) {
        const got = await decodeInPage(page, file.bytes.toString('base64'), rate, file.loop);
        if (got.error) {
          check(false, `${name} does not decode at ${rate} Hz: ${got.error}`);
          continue;
        }
        if (file.seconds !== null) {
          // A decoder that keeps the encoder's delay and padding makes it longer.
          const longer = got.seconds - file.seconds;
          check(longer > -1.5 / rate && longer < 0.1,
                `${name} decodes at ${rate} Hz to ${got.seconds.toFixed(4)} s, its file says ` +
                `${file.seconds.toFixed(4)} s`);
          if (rate === 48000) notes.push(`decoded ${(longer * 1000).toFixed(1)} ms longer`);
        }
        if (generated && name.endsWith('.wav')) {
          const change = 20 * Math.log10(got.level / pcmLevel(generated));
          check(Math.abs(change) < 0.5, `${name} decodes at ${rate} Hz ${change.toFixed(2)} dB ` +
                `from the generator's level`);
          if (rate === 48000) notes.push(`level ${change >= 0 ? '+' : ''}${change.toFixed(2)} dB`);
        }
        if (file.loop) {
          check(got.seam < -20, `${name} played round at ${rate} Hz differs at its seam from the ` +
                `music by ${got.seam.toFixed(1)} dB`);
          notes.push(`seam ${got.seam.toFixed(1)} dB at ${rate} Hz`);
        }
      }
      rows.push(`${name}: ${generated ? generated.length : '?'} -> ${bytes.length} bytes` +
                `${file.mp3InWav ? ' (MP3 in WAV)' : ''}${notes.length ? '; ' + notes.join(', ') : ''}`);
    }
  } finally {
    await browser.close();
  }
  for (const row of rows) console.log(row);
  const kb = (n) => `${(n / 1000).toFixed(0)} KB`;
  console.log(`sounds: ${kb(totals.was)} (${kb(totals.wasGz)} gzipped) as generated, ` +
              `${kb(totals.now)} (${kb(totals.nowGz)} gzipped) in the download`);
  if (failures.length) {
    for (const f of failures) console.error(`FAIL ${f}`);
    process.exitCode = 1;
  }
}

main().catch((error) => {
  console.error(error);
  process.exitCode = 1;
});
