// An engine on a manual clock with recording console and audio, the game's
// five themes loaded from the generated assets (placeholders where they are
// missing) and a hud group on the menu frame to put widgets in.
#pragma once

#include "engine/gui/kit.hpp"
#include "engine/host.hpp"
#include "game/app.hpp"

#include <gtest/gtest.h>
#include <string>

namespace guitest {

class GuiTest : public ::testing::Test {
  protected:
    GuiTest()
        : host({console, random, audio, tilt, KORVELLA_ASSET_DIR, [] { return 0.0; }}),
          engine(host.engine()), kit(engine) {
        korvella::loadThemes(kit);
        audio.played.clear();
        hud = engine.newGroup(engine.topLevel(kv::LayoutSpace::Portrait));
    }

    void touch(kv::TouchPhase phase, double x, double y) { host.touch(phase, {x, y}); }
    void down(double x, double y) { touch(kv::TouchPhase::Began, x, y); }
    void move(double x, double y) { touch(kv::TouchPhase::Moved, x, y); }
    void up(double x, double y) { touch(kv::TouchPhase::Ended, x, y); }
    void cancel(double x, double y) { touch(kv::TouchPhase::Cancelled, x, y); }
    void tap(double x, double y) {
        down(x, y);
        up(x, y);
    }

    // The file names of the sounds played, in order.
    std::vector<std::string> played() const {
        std::vector<std::string> names;
        for (const auto& p : audio.played)
            names.push_back(p.path.substr(p.path.find_last_of('/') + 1));
        return names;
    }

    kv::RecordingConsole console;
    kv::Random random;
    kv::RecordingAudio audio;
    kv::FixedAccelerometer tilt;
    kv::Host host;
    kv::Engine& engine;
    kv::gui::Kit kit;
    kv::GroupRef hud;
};

} // namespace guitest
