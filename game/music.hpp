// A screen's music loop and the game's two sound switches. The music is
// asked for when its screen is entered; where its file is still on its way
// (the web build's first screen, before its second package), it starts as
// soon as the files have arrived.
#pragma once

#include "engine/engine.hpp"
#include "game/settings.hpp"

#include <memory>
#include <string>

namespace korvella {

class ScreenMusic {
  public:
    void play(kv::Engine& engine, std::string file);
    // The music fades; a retry still waiting is dropped.
    void stop();

  private:
    void tryNow();

    kv::Engine* engine_ = nullptr;
    std::string file_;
    kv::TimerHandle retry_;
};

// A small round button that turns sound or music on and off, its icon
// crossed out while off; it writes "sound on" / "sound off" and the like.
class SoundSwitch {
  public:
    enum class Which { Sound, Music };
    void build(kv::Engine& engine, kv::Group& parent, Settings& settings, Which which, kv::Point at,
               double size);
    void show();
    void moveTo(kv::Point at);

  private:
    bool touched(const kv::TouchEvent& event);

    kv::Engine* engine_ = nullptr;
    Settings* settings_ = nullptr;
    Which which_ = Which::Sound;
    kv::GroupRef group_;
    std::shared_ptr<kv::Image> on_, off_;
    std::shared_ptr<kv::RoundedRect> offBar_;
    bool pressed_ = false;
};

// Sound and music as the settings say, for the engine's audio.
void applySoundSettings(kv::Engine& engine, const Settings& settings);

} // namespace korvella
