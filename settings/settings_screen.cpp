/*
 * Shows four switches, a note on what is kept, and buttons to forget everything and to go back to
 * the menu. The objects are built in created without their changing parts; show fills those in
 * from the app's settings on entry, after each flip and after the forget question is answered.
 * Touches on rows and buttons arrive at touched, which picks the action by tag. No copy of the
 * settings is held here, so a change made elsewhere appears at the next show.
 */
#include "settings/settings_screen.hpp"

#include "game/music.hpp"
#include "game/new_menu.hpp"
#include "game/text_fit.hpp"

#include <array>
#include <utility>

namespace korvella {

namespace {

constexpr double ax = kv::contentWidth / 2;
constexpr kv::Colour gold{255, 214, 90};
constexpr kv::Colour cream{255, 240, 200};
constexpr kv::Colour white{255, 255, 255};

// Tags of the screen's touchable objects.
constexpr int menuTag = 1;
constexpr int forgetTag = 2;
// Row i carries tag 10 + i, clear of the button tags 1 and 2; touched subtracts the base to get
// the row back.
constexpr int rowTagBase = 10;

struct RowText {
    const char* name;
    const char* caption;
    const char* line;
};
// The order is binding: a row's index is cast to Row in touched, picks its value from the on array
// in show, and index 3 is dimmed there as the keep row. Reordering or inserting a row means
// changing all of these.
constexpr std::array<RowText, 4> rows = {{
    {"sound", "Sound", "Spins, cards, buttons and cheers"},
    {"music", "Music", "A loop on the menu and in the round"},
    {"vibration", "Vibration", "A buzz on the pick, where the phone can"},
    {"keep", "Keep on this device", "Off: nothing is stored, not even the names"},
}};
constexpr double rowTop = 96;
constexpr double rowStep = 58;
constexpr double switchX = 272;

// What keeping keeps, said where the player turns it on.
constexpr const char* keptLines[] = {
    "Kept: the players' names, your own prompts, the",
    "treasures found and a round in progress, on this",
    "device only. Nothing ever leaves it.",
};

} // namespace

// Holds only what is changed after building, plus the question panel; the fixed texts and shapes
// need no handle.
struct SettingsScreen::View {
    struct Switch {
        std::shared_ptr<kv::RoundedRect> track, knob;
        std::shared_ptr<kv::Text> state;
    };
    std::array<Switch, rows.size()> switches;
    std::shared_ptr<kv::Text> keepNote;
    QuestionPanel question;
};

SettingsScreen::SettingsScreen(App& app) : app_(app), engine_(app.engine) {}
// Defined here, where View is complete, because a unique_ptr cannot destroy a type that is only
// declared.
SettingsScreen::~SettingsScreen() = default;

void SettingsScreen::created(kv::Group& group) {
    view_ = std::make_unique<View>();
    View& v = *view_;
    kv::Engine& e = engine_;
    e.newRect(group, {.width = kv::contentWidth,
                      .height = kv::contentHeight,
                      .x = ax,
                      .y = kv::contentHeight / 2,
                      .name = "settingsBack",
                      .fill = {{40, 10, 66}, 1}});
    e.newText(group, {.text = "Settings",
                      .size = 28,
                      .x = ax,
                      .y = 44,
                      .name = "settingsTitle",
                      .bold = true,
                      .colour = gold});

    for (std::size_t i = 0; i < rows.size(); ++i) {
        const double y = rowTop + rowStep * static_cast<double>(i);
        // The group is moved only in y, so its children use screen x positions but y offsets from
        // the row's centre.
        auto row = e.newGroup(group, {.y = y, .name = std::string(rows[i].name) + "Row"});
        row->id = rowTagBase + static_cast<int>(i);
        e.newRect(*row, {.width = 300,
                         .height = 50,
                         .cornerRadius = 12,
                         .x = ax,
                         .fill = {{255, 255, 255}, 0.08},
                         .stroke = {{255, 214, 90}, 0.5},
                         .strokeWidth = 1});
        auto caption = e.newText(*row, {.text = rows[i].caption,
                                        .size = 17,
                                        .x = 22,
                                        .y = -8,
                                        .bold = true,
                                        .colour = white,
                                        .anchorX = 0});
        // Texts start at x 22 and the switch track at 246; limits of 200 here and 210 for the line
        // below end them at 222 and 232, short of the switch.
        fitWidth(*caption, 17, 200);
        auto line = e.newText(
            *row,
            {.text = rows[i].line, .size = 10, .x = 22, .y = 12, .colour = cream, .anchorX = 0});
        fitWidth(*line, 10, 210);
        View::Switch& s = v.switches[i];
        // Track colour, knob position and state text are left for show to set, so that the on and
        // off looks are defined in one place.
        s.track = e.newRect(*row, {.width = 52,
                                   .height = 28,
                                   .cornerRadius = 14,
                                   .x = switchX,
                                   .name = std::string(rows[i].name) + "Switch"});
        s.knob = e.newRect(
            *row,
            {.width = 24, .height = 24, .cornerRadius = 12, .x = switchX, .fill = {white, 1}});
        s.state = e.newText(*row, {.size = 9,
                                   .x = switchX,
                                   .y = 20,
                                   .name = std::string(rows[i].name) + "State",
                                   .bold = true,
                                   .colour = cream});
        row->addTouchListener(kv::TouchListener::method(this, &SettingsScreen::touched));
    }
    // With four rows this is 96 + 232 - 10 = 318. The three lines stand at 318, 332 and 346 and
    // the note at 364, just above the forget button, whose top edge is at 370. Another row would
    // push them into the buttons, whose positions are fixed.
    const double noteTop = rowTop + rowStep * static_cast<double>(rows.size()) - 10;
    for (std::size_t i = 0; i < std::size(keptLines); ++i)
        e.newText(group, {.text = keptLines[i],
                          .size = 11,
                          .x = ax,
                          .y = noteTop + 14.0 * static_cast<double>(i),
                          .colour = cream});
    v.keepNote = e.newText(
        group,
        {.size = 11, .x = ax, .y = noteTop + 46, .name = "keepNote", .bold = true, .colour = gold});

    const auto button = [&](const char* caption, const char* name, double y, int tag,
                            kv::Paint fill) {
        auto b = e.newGroup(group, {.x = ax, .y = y, .name = name});
        b->id = tag;
        e.newRect(*b, {.width = 220,
                       .height = 40,
                       .cornerRadius = 12,
                       .fill = fill,
                       .stroke = {{20, 0, 30}, 0.6},
                       .strokeWidth = 1.5});
        e.newText(*b, {.text = caption, .size = 17, .bold = true, .colour = white});
        b->addTouchListener(kv::TouchListener::method(this, &SettingsScreen::touched));
    };
    button("Forget everything", "forgetButton", 390, forgetTag, {{214, 30, 100}, 1});
    button("MENU", "settingsMenu", 442, menuTag, {{72, 164, 255}, 1});
}

void SettingsScreen::entered() {
    show();
}

void SettingsScreen::destroyed() {
    view_.reset();
}

// Redraws every switch and the note from the current settings, so callers need not say what
// changed. Without a view it does nothing.
void SettingsScreen::show() {
    if (!view_) return;
    const Settings& s = app_.run.settings;
    const bool on[] = {s.sound, s.music, s.vibration, s.keep};
    const bool canKeep = app_.keeper.available();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        View::Switch& sw = view_->switches[i];
        // Dimming is only a look: the row still takes touches, and flip answers them with "keep
        // unavailable".
        const bool disabled = i == 3 && !canKeep;
        sw.track->fill = on[i] ? kv::Paint{{80, 200, 120}, 1} : kv::Paint{{120, 110, 135}, 1};
        sw.track->alpha = sw.knob->alpha = disabled ? 0.4 : 1;
        // The knob moves 12 units either way. When on it covers 272 to 296 inside a track of 246
        // to 298, which leaves a rim of 2.
        sw.knob->x = switchX + (on[i] ? 12 : -12);
        sw.state->setText(on[i] ? "ON" : "OFF");
    }
    view_->keepNote->setText(!canKeep ? "This device cannot keep anything here."
                             : s.keep ? "Kept on this device."
                                      : "Nothing is kept.");
}

// Acts on the end of a touch only, and not while its target holds the focus. It returns true in
// every case, including phases and tags it does nothing with.
bool SettingsScreen::touched(const kv::TouchEvent& event) {
    if (event.phase != kv::TouchPhase::Ended || engine_.hasFocus(event.target)) return true;
    const int tag = kv::tagOf(event);
    if (tag == menuTag) {
        engine_.console().write("menu");
        goToNewMenu(engine_, kv::Effect::CrossFade, 800);
    } else if (tag == forgetTag) {
        askForget();
    } else if (tag >= rowTagBase && tag < rowTagBase + static_cast<int>(rows.size())) {
        flip(static_cast<Row>(tag - rowTagBase));
    }
    return true;
}

// Changes one setting, reports it on the console, then applies the sound settings and redraws.
// Those last two steps run for each row, even when keeping is unavailable, since the breaks leave
// only the switch.
void SettingsScreen::flip(Row row) {
    Settings& s = app_.run.settings;
    const auto say = [this](const char* name, bool on) {
        engine_.console().write(std::string(name) + (on ? " on" : " off"));
    };
    switch (row) {
    case Row::Sound:
        s.sound = !s.sound;
        say("sound", s.sound);
        break;
    case Row::Music:
        s.music = !s.music;
        say("music", s.music);
        break;
    case Row::Vibration:
        s.vibration = !s.vibration;
        say("vibration", s.vibration);
        break;
    case Row::Keep:
        if (!app_.keeper.available()) {
            engine_.console().write("keep unavailable");
            break;
        }
        // Unlike the other rows, this one does not assign the setting itself: the keeper is handed
        // the wanted value. The console line reads s.keep after the call, so it reports the
        // setting as it then stands.
        app_.keeper.setKeeping(!s.keep);
        say("keep", s.keep);
        break;
    }
    applySoundSettings(engine_, s);
    show();
}

// Nothing is erased until the player confirms. The panel belongs to the view, so a view must exist
// when this is called, as it does for a touch on the button.
void SettingsScreen::askForget() {
    engine_.console().write("forget?");
    QuestionDef def;
    def.title = "Forget everything?";
    def.line = "Every saved byte on this device goes, and keeping turns off.";
    def.stay = "Keep it";
    def.go = "Forget";
    def.name = "forgetQuestion";
    def.stayName = "keepIt";
    def.goName = "forget";
    view_->question.open(engine_, *engine_.scenes().currentView(), def, [this](bool go) {
        if (go) {
            app_.keeper.forget();
            engine_.console().write("forgotten");
        } else {
            engine_.console().write("kept");
        }
        // Redraws after either answer, so that the switches and the note match the settings once
        // the keeper has forgotten.
        show();
    });
}

} // namespace korvella
