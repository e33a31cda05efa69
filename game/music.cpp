/*
 * Starts a screen's music once its file is there, and runs the buttons that switch sound and
 * music. ScreenMusic looks for the file again on a timer until it can play or stop() ends the
 * wait. SoundSwitch keeps no on or off state of its own: a tap flips the shared Settings,
 * applySoundSettings() passes them to the engine, and show() redraws the icon from them.
 */
#include "game/music.hpp"

#include "game/sheet_icon.hpp"

#include <utility>

namespace korvella {

namespace {

// The wait between two looks: a file that arrives 1200 ms after the first try starts at about 1500
// ms.
constexpr double retryMs = 500;

} // namespace

void ScreenMusic::play(kv::Engine& engine, std::string file) {
    engine_ = &engine;
    file_ = std::move(file);
    tryNow();
}

void ScreenMusic::tryNow() {
    // The timer that led here has fired, so its handle is let go before a new one may be set.
    retry_ = {};
    if (!engine_ || file_.empty()) return;
    // Still on its way: the files arrive after the first screen's.
    if (engine_->scenes().holdsChanges() || !engine_->files().has(file_)) {
        retry_ = engine_->after(retryMs, [this] { tryNow(); });
        return;
    }
    engine_->audio().playMusic(engine_->loadSound(file_));
}

// Clearing the file name as well makes a later tryNow() return at once; before the first play()
// there is nothing to stop.
void ScreenMusic::stop() {
    if (!engine_) return;
    engine_->cancelTimer(retry_);
    retry_ = {};
    file_.clear();
    engine_->audio().stopMusic();
}

// The settings are held by pointer and must outlive the button. Both icons are made here, and
// show() picks between them.
void SoundSwitch::build(kv::Engine& engine, kv::Group& parent, Settings& settings, Which which,
                        kv::Point at, double size) {
    engine_ = &engine;
    settings_ = &settings;
    which_ = which;
    const std::string name = which == Which::Sound ? "soundSwitch" : "musicSwitch";
    group_ = engine.newGroup(parent, {.x = at.x, .y = at.y, .name = name});
    engine.newRect(*group_, {.width = size,
                             .height = size,
                             .cornerRadius = size / 2,
                             .fill = {{40, 10, 60}, 0.8},
                             .stroke = {{255, 214, 90}, 1},
                             .strokeWidth = size / 16});
    constexpr int soundIcon = 7, muteIcon = 9, musicIcon = 10;
    on_ = newSheetIcon(engine, *group_, which == Which::Sound ? soundIcon : musicIcon, {0, 0},
                       size * 0.7, name + "On");
    off_ = newSheetIcon(engine, *group_, which == Which::Sound ? muteIcon : musicIcon, {0, 0},
                        size * 0.7, name + "Off");
    if (which == Which::Music) {
        // No crossed note on the sheet: the note with a bar across it.
        auto bar = engine.newRect(*group_, {.width = size * 0.85,
                                            .height = size / 10,
                                            .cornerRadius = size / 20,
                                            .fill = {{255, 90, 90}, 1},
                                            .rotation = -45});
        bar->visible = false;
        bar->name = name + "Bar";
        offBar_ = bar;
    }
    group_->addTouchListener(kv::TouchListener::method(this, &SoundSwitch::touched));
    show();
}

// Has to be called again when the setting changes anywhere but through this button, or the icon
// goes stale.
void SoundSwitch::show() {
    if (!group_) return;
    const bool on = which_ == Which::Sound ? settings_->sound : settings_->music;
    on_->visible = on;
    off_->visible = !on;
    if (offBar_) offBar_->visible = !on;
    // Music uses the same note for on and off, so the off one is dimmed beneath its bar.
    off_->alpha = which_ == Which::Music ? 0.55 : 1;
}

void SoundSwitch::moveTo(kv::Point at) {
    if (!group_) return;
    group_->x = at.x;
    group_->y = at.y;
}

bool SoundSwitch::touched(const kv::TouchEvent& event) {
    if (event.phase == kv::TouchPhase::Began) {
        pressed_ = true;
        return true;
    }
    // Only a release that follows a press on this button flips the setting; the exchange clears
    // the press, so a second release does nothing. Other phases are consumed without effect.
    if (event.phase != kv::TouchPhase::Ended || !std::exchange(pressed_, false)) return true;
    bool& setting = which_ == Which::Sound ? settings_->sound : settings_->music;
    setting = !setting;
    engine_->console().write(std::string(which_ == Which::Sound ? "sound " : "music ") +
                             (setting ? "on" : "off"));
    applySoundSettings(*engine_, *settings_);
    show();
    return true;
}

// Passes on all three settings each time, so a tap on either switch also sets the vibration again,
// to the value it has.
void applySoundSettings(kv::Engine& engine, const Settings& settings) {
    engine.audio().setSoundOn(settings.sound);
    engine.audio().setMusicOn(settings.music);
    engine.setVibration(settings.vibration);
}

} // namespace korvella
