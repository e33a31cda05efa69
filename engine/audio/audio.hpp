// Sounds on numbered channels: short sounds played once, loops whose volume
// and rate the game follows while they play, and one music track that
// crossfades; two switches for the run silence sound and music. The desktop
// plays them with SDL_mixer, the browser with Web Audio; the simulator and the
// tests record what they were asked to play.
#pragma once

#include "engine/assets/asset_files.hpp"
#include "engine/core/log.hpp"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kv {

struct Sound {
    int index = -1;
    explicit operator bool() const { return index >= 0; }
    bool operator==(const Sound&) const = default;
};

// A loop as it starts; its volume and rate can change while it plays.
struct LoopDef {
    // 0 to 1 of the file's own level.
    double volume = 1;
    // The speed it plays at, 1 as recorded; the pitch goes with it.
    double rate = 1;
    // From silence up to the volume over this time.
    double fadeInMs = 0;
};

struct MusicDef {
    double volume = 1;
    // A new track fades in over this time while the one before fades out.
    double fadeMs = 800;
};

class Audio {
  public:
    // The game's channels are 0 to channels - 1; play() also takes -1, the
    // first free channel. Above them, two for the music to crossfade between.
    static constexpr int channels = 240;
    static constexpr int musicChannel = channels;
    static constexpr int allChannels = musicChannel + 2;
    // A loop's rate is kept within these, a volume within 0 to 1.
    static constexpr double slowestRate = 0.25;
    static constexpr double fastestRate = 4;
    // Long enough not to click, short enough to sound like a stop.
    static constexpr double stopFadeMs = 80;
    // The music's fade when its switch is turned off.
    static constexpr double musicOffFadeMs = 300;

    virtual ~Audio() = default;
    // The file's bytes as read from `path`, or nothing for a file that was
    // refused (and named by the reader): that sound plays as silence, as does
    // one that cannot be decoded, which is named on the log. A WAV file's
    // sampler loop, where it has one, is where its loop goes round.
    virtual Sound load(const std::string& path, std::optional<Bytes> bytes, const Log& log) = 0;
    // A file read as it is, outside any asset folder.
    Sound load(const std::string& path, const Log& log) {
        const AssetFiles unchecked("", log);
        return load(path, unchecked.read(path), log);
    }

    // Plays once on the channel, stopping what that channel played before.
    void play(Sound sound, int channel);
    // Plays round and round on the channel until stopped, stopping what the
    // channel played before.
    void loop(Sound sound, int channel, const LoopDef& def = {});
    // A playing loop's volume and rate; the change is smoothed over a few
    // milliseconds, so calling these every frame does not crackle.
    void setVolume(int channel, double volume);
    void setRate(int channel, double rate);
    bool looping(int channel) const { return inRange(channel) && loops_.contains(channel); }
    // Fades out whatever the channel plays and stops it.
    void stop(int channel, double fadeMs = stopFadeMs);

    // Loops a track, crossfading from the one before; the same track asked
    // again plays on.
    void playMusic(Sound sound, const MusicDef& def = {});
    void stopMusic(double fadeMs = MusicDef{}.fadeMs);

    // Off: nothing starts, and what plays fades out. The music's switch keeps
    // the track asked for, which comes back when the music is on again.
    void setSoundOn(bool on);
    void setMusicOn(bool on);
    bool soundOn() const { return soundOn_; }
    bool musicOn() const { return musicOn_; }

  protected:
    struct Voice {
        Sound sound;
        bool loop = false;
        double volume = 1;
        double rate = 1;
        double fadeInMs = 0;
    };
    // The platform's part, for channels 0 to allChannels - 1 (and -1 for a
    // sound played once). start() replaces what the channel plays; change()
    // concerns a loop; fadeOut() any channel, playing or not.
    virtual void start(int channel, const Voice& voice) = 0;
    virtual void change(int channel, double volume, double rate) = 0;
    virtual void fadeOut(int channel, double fadeMs) = 0;
    // The loops that play now, the music's among them: a platform whose
    // device comes up late starts them then.
    const std::map<int, Voice>& loops() const { return loops_; }

  private:
    static bool inRange(int channel) { return channel >= 0 && channel < channels; }
    void startMusic(double fadeMs);
    void silenceMusic(double fadeMs);

    std::map<int, Voice> loops_;
    // Channels a sound was played once on, faded out when sound goes off.
    std::set<int> played_;
    // The track asked for, playing or not.
    Sound music_;
    double musicVolume_ = 1;
    // Which of the two music channels holds the track, while it plays.
    std::optional<int> musicPlaying_;
    int nextMusic_ = 0;
    bool soundOn_ = true;
    bool musicOn_ = true;
};

// Records what was asked, for tests: what each channel plays, as a platform
// would have it.
class RecordingAudio final : public Audio {
  public:
    using Audio::load;
    Sound load(const std::string& path, std::optional<Bytes> bytes, const Log& log) override;

    struct Played {
        std::string path;
        int channel;
        bool loop = false;
    };
    struct Playing {
        std::string path;
        bool loop = false;
        double volume = 1;
        double rate = 1;
        double fadeInMs = 0;
    };
    struct Stopped {
        int channel;
        double fadeMs;
    };
    std::vector<std::string> loaded;
    // Every sound started on the game's channels, in order; the music's
    // tracks apart, so that a screen's sounds are counted without them.
    std::vector<Played> played;
    std::vector<std::string> music;
    // By channel, what was started there and not stopped since.
    std::map<int, Playing> playing;
    std::vector<Stopped> stopped;

  protected:
    void start(int channel, const Voice& voice) override;
    void change(int channel, double volume, double rate) override;
    void fadeOut(int channel, double fadeMs) override;
};

} // namespace kv
