/*
 * Keeps the record of what should be playing and turns the game's calls into start(), change() and
 * fadeOut() on the platform. loops_ holds the running loops of game and music alike, while played_
 * holds game channels that may need fading when sound goes off. Music uses two channels above the
 * game's range, so inRange() keeps stop() and the loop setters away from it. Volumes, rates and
 * fade times from the game are made finite and brought into range before the platform gets them.
 */
#include "engine/audio/audio.hpp"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

// A figure worked out from a speed can be anything: a bad one is silence, or
// the loop as recorded.
double heard(double volume) {
    // An infinite volume becomes 0, not 1. The test comes first because clamp would let a NaN
    // through.
    return std::isfinite(volume) ? std::clamp(volume, 0.0, 1.0) : 0;
}

double rateOf(double rate) {
    return std::isfinite(rate) ? std::clamp(rate, Audio::slowestRate, Audio::fastestRate) : 1;
}

double fadeOf(double ms) {
    return std::isfinite(ms) ? std::max(ms, 0.0) : 0;
}

} // namespace

void Audio::play(Sound sound, int channel) {
    if (!soundOn_ || !sound || (channel != -1 && !inRange(channel))) return;
    // Forgetting the loop makes later setVolume() and setRate() calls on this channel do nothing.
    // For -1 there is no entry to erase.
    loops_.erase(channel);
    if (channel >= 0) played_.insert(channel);
    start(channel, {.sound = sound});
}

void Audio::loop(Sound sound, int channel, const LoopDef& def) {
    if (!soundOn_ || !sound || !inRange(channel)) return;
    const Voice voice{.sound = sound,
                      .loop = true,
                      .volume = heard(def.volume),
                      .rate = rateOf(def.rate),
                      .fadeInMs = fadeOf(def.fadeInMs)};
    loops_[channel] = voice;
    start(channel, voice);
}

void Audio::setVolume(int channel, double volume) {
    if (!looping(channel)) return;
    Voice& voice = loops_[channel];
    voice.volume = heard(volume);
    change(channel, voice.volume, voice.rate);
}

void Audio::setRate(int channel, double rate) {
    if (!looping(channel)) return;
    Voice& voice = loops_[channel];
    voice.rate = rateOf(rate);
    change(channel, voice.volume, voice.rate);
}

void Audio::stop(int channel, double fadeMs) {
    if (!inRange(channel)) return;
    loops_.erase(channel);
    played_.erase(channel);
    fadeOut(channel, fadeOf(fadeMs));
}

void Audio::playMusic(Sound sound, const MusicDef& def) {
    if (!sound) {
        stopMusic(def.fadeMs);
        return;
    }
    // Compared before music_ is overwritten on the next line.
    const bool same = sound == music_;
    music_ = sound;
    musicVolume_ = heard(def.volume);
    if (!musicOn_) return;
    if (same && musicPlaying_) {
        Voice& voice = loops_[*musicPlaying_];
        // The running track is not restarted and the fade time is ignored; the platform hears of
        // it just when the volume differs.
        if (voice.volume != musicVolume_) {
            voice.volume = musicVolume_;
            change(*musicPlaying_, voice.volume, 1);
        }
        return;
    }
    startMusic(fadeOf(def.fadeMs));
}

void Audio::stopMusic(double fadeMs) {
    // Cleared first, so that turning the music on later brings nothing back.
    music_ = {};
    silenceMusic(fadeOf(fadeMs));
}

void Audio::setSoundOn(bool on) {
    if (on == soundOn_) return;
    soundOn_ = on;
    if (on) return;
    for (auto it = loops_.begin(); it != loops_.end();) {
        if (!inRange(it->first)) {
            ++it;
            continue;
        }
        // Game loops join the channels played once, and as this is a set, a channel that was in
        // both is faded once. Music loops are stepped over above.
        played_.insert(it->first);
        it = loops_.erase(it);
    }
    for (const int channel : played_)
        fadeOut(channel, stopFadeMs);
    played_.clear();
}

void Audio::setMusicOn(bool on) {
    if (on == musicOn_) return;
    musicOn_ = on;
    if (!on)
        silenceMusic(musicOffFadeMs);
    else if (music_)
        startMusic(MusicDef{}.fadeMs);
}

void Audio::startMusic(double fadeMs) {
    // The new track starts before the old one fades, on the other channel;
    // the channels take turns, so a track faded out a moment ago is not cut.
    const std::optional<int> old = musicPlaying_;
    const int channel = musicChannel + nextMusic_;
    // Successive tracks go to 240, 241, 240 and so on. The turn changes with each start, so a
    // track still playing is always on the other channel.
    nextMusic_ = 1 - nextMusic_;
    const Voice voice{
        .sound = music_, .loop = true, .volume = musicVolume_, .rate = 1, .fadeInMs = fadeMs};
    loops_[channel] = voice;
    musicPlaying_ = channel;
    start(channel, voice);
    if (old) {
        loops_.erase(*old);
        fadeOut(*old, fadeMs);
    }
}

void Audio::silenceMusic(double fadeMs) {
    if (!musicPlaying_) return;
    const int channel = *musicPlaying_;
    // nextMusic_ stays as it is, so a track started during this fade takes the other channel.
    musicPlaying_.reset();
    loops_.erase(channel);
    fadeOut(channel, fadeMs);
}

} // namespace kv
