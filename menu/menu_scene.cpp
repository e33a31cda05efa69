#include "menu/menu_scene.hpp"

#include "game/charsets.hpp"
#include "game/sheet_icon.hpp"
#include "menu/menu_widgets.hpp"
#include "menu/setup_page.hpp"

namespace korvella {

namespace {

constexpr double ax = kv::contentWidth / 2;
constexpr double ay = kv::contentHeight / 2;
constexpr double pageMs = 500;
// The title page's settings button, beside the four ways in of 1 to 4.
constexpr int settingsTag = 5;

struct WayIn {
    int tag;
    const char* caption;
};
// The title page's row of small buttons, for the menu's tag handler.
constexpr WayIn waysIn[] = {{1, "MAP"}, {2, "VAULT"}, {3, "MARKET"}, {4, "HELP"}};

struct ModeLine {
    const char* lines[2];
    double x, y, width;
};
// What each mode leads to, on a pale plate under its button on the mode page.
constexpr ModeLine modeLines[] = {
    {{"The party round: players, prompt packs, points", nullptr}, 3 * ax, ay + 127, 250},
    {{"The bottle with tips:", "tap to spin, hold to aim"}, 3 * ax - 108, ay + 186, 96},
    {{"The quick bottle:", "fewer buttons, just spin"}, 3 * ax + 108, ay + 186, 96},
};

} // namespace

MenuScene::MenuScene(App& app) : app_(app), engine_(app.engine) {
    registerCharsets(app.charsets);
    engine_.module("menub");
    // The menu's music plays on into the settings and the party round,
    // which crossfades to its own; every other screen has its own sounds.
    engine_.onSceneChange([this](const std::string& from, const std::string& to) {
        if (from == "menu" && to != "party" && to != "settings") music_.stop();
    });
}

void MenuScene::created(kv::Group& view) {
    layers_ = LayerStack::build(engine_, view);
    mnow_ = 1;
    hudTarget_ = 0;
    backdrop_.buildPictures(app_, layers_);
    backdrop_.buildTickers(app_, layers_);
    buildPageButtons();
    buildModeLines();
    buildWaysIn();
    buildCorner();
    backdrop_.buildTitle(app_, layers_);
    backdrop_.buildCover(app_, layers_);
    setupPage_.build(app_, *layers_.hudGroup);
}

void MenuScene::entered() {
    setupPage_.showLocks();
    music_.play(engine_, "music_menu.wav");
    soundSwitch_.show();
    musicSwitch_.show();
    // The callback depends on the clock alone, so one registration for the
    // run shows the same as one more at every entry, without the extra work.
    if (frameStepAdded_) return;
    frameStepAdded_ = true;
    engine_.onFrame([this] { backdrop_.step(engine_.now()); });
}

void MenuScene::destroyed() {
    goOnQuestion_.close();
    setupPage_.release();
    releaseMenuWidgets(app_, *layers_.hudGroup);
    backdrop_.release(app_);
    layers_ = {};
}

void MenuScene::buildPageButtons() {
    buildMenuButtons(app_, *layers_.hudGroup, [this](int n) { wtouch(n); });
    backHomeX_ = menuWidget(app_, "mb7")->x;
    startHomeX_ = menuWidget(app_, "mb8")->x;
}

void MenuScene::buildModeLines() {
    for (const ModeLine& mode : modeLines) {
        const int count = mode.lines[1] ? 2 : 1;
        auto plate = engine_.newGroup(*layers_.hudGroup, {.x = mode.x, .y = mode.y});
        engine_.newRect(*plate, {.width = mode.width + 8,
                                 .height = 12.0 * count + 5,
                                 .cornerRadius = 6,
                                 .fill = {{255, 246, 225}, 0.88}});
        for (int i = 0; i < count; ++i) {
            auto text = engine_.newText(*plate, {.text = mode.lines[i],
                                                 .size = 10,
                                                 .y = 12.0 * i - 6.0 * (count - 1),
                                                 .bold = true,
                                                 .colour = {90, 30, 90}});
            if (text->width() > mode.width) text->setSize(10 * mode.width / text->width());
        }
    }
}

void MenuScene::buildWaysIn() {
    const double gap = 70;
    const double left = ax - gap * 1.5;
    for (std::size_t i = 0; i < std::size(waysIn); ++i) {
        auto group = engine_.newGroup(*layers_.hudGroup);
        group->name = std::string("way") + std::to_string(waysIn[i].tag);
        group->id = waysIn[i].tag;
        group->x = left + gap * static_cast<double>(i);
        group->y = ay + 190;
        auto plate = engine_.newRect(*group, {.width = 60,
                                              .height = 30,
                                              .cornerRadius = 10,
                                              .fill = {{255, 236, 150}, 0.92},
                                              .stroke = {{120, 70, 10}, 1},
                                              .strokeWidth = 1.5});
        auto label = engine_.newText(
            *group, {.text = waysIn[i].caption, .size = 11, .bold = true, .colour = {90, 40, 0}});
        group->addTouchListener(kv::TouchListener::method(this, &MenuScene::touch2));
    }
}

void MenuScene::buildCorner() {
    // The title page's top corners: sound and music at the left, the
    // settings at the right, clear of the title.
    soundSwitch_.build(engine_, *layers_.hudGroup, app_.run.settings, SoundSwitch::Which::Sound,
                       {22, 22}, 32);
    musicSwitch_.build(engine_, *layers_.hudGroup, app_.run.settings, SoundSwitch::Which::Music,
                       {60, 22}, 32);
    auto gear = engine_.newGroup(*layers_.hudGroup, {.x = 2 * ax - 22, .y = 22, .name = "way5"});
    gear->id = settingsTag;
    engine_.newRect(*gear, {.width = 32,
                            .height = 32,
                            .cornerRadius = 16,
                            .fill = {{255, 236, 150}, 0.92},
                            .stroke = {{120, 70, 10}, 1},
                            .strokeWidth = 1.5});
    constexpr int gearIcon = 4;
    newSheetIcon(engine_, *gear, gearIcon, {0, 0}, 24, "settingsIcon");
    gear->addTouchListener(kv::TouchListener::method(this, &MenuScene::touch2));
}

bool MenuScene::touch2(const kv::TouchEvent& event) {
    if (event.phase != kv::TouchPhase::Ended || engine_.hasFocus(event.target)) return true;
    static const char* const scenes[] = {"map", "myvalut", "beachmarket", "howtoplay"};
    const int tag = kv::tagOf(event);
    if (tag >= 1 && tag <= 4) engine_.gotoScene(scenes[tag - 1], kv::Effect::CrossFade, 800);
    if (tag == settingsTag) {
        engine_.console().write("settings");
        engine_.gotoScene("settings", kv::Effect::CrossFade, 800);
    }
    return true;
}

void MenuScene::slide(const std::shared_ptr<kv::DisplayObject>& object, kv::TweenHandle& move,
                      std::optional<double> x, std::optional<double> alpha) {
    if (!object) return;
    engine_.cancelTween(move);
    move = engine_.tween(object, {.x = x, .alpha = alpha, .time = pageMs});
}

void MenuScene::slideHudTo(int page) {
    // Page 1 at 0, each next page one frame width further left.
    hudTarget_ = 2 * ax * (1 - page);
    slide(layers_.hudGroup, hudMove_, hudTarget_);
}

void MenuScene::placeForSetup(bool setup) {
    // While the setup page shows, the title waits one page to the left and
    // Back and Start stand one page further right in hudGroup, so they stay
    // where they were on the screen.
    const double shift = setup ? 2 * ax : 0;
    slide(backdrop_.MyText, titleMove_, ax - shift);
    slide(backdrop_.cov1, coverMove_, std::nullopt, setup ? 0.3 : 0);
    slide(menuWidget(app_, "mb7"), backMove_, backHomeX_ + shift);
    slide(menuWidget(app_, "mb8"), startMove_, startHomeX_ + shift);
}

bool MenuScene::setupPageShown() const {
    return mnow_ == 3 && layers_.hudGroup && layers_.hudGroup->x == hudTarget_;
}

void MenuScene::selectMode(const char* selected) {
    for (const char* name : {"mb4", "mb5", "mb6"}) {
        const bool chosen = std::string_view(name) == selected;
        setModeButton(app_, name, chosen ? 28 : 20, !chosen);
    }
}

void MenuScene::wtouch(int n) {
    engine_.console().write(n);
    if (wtct_) {
        wtct_ = false;
        // Every move goes to a whole page that mnow names, not one width on
        // from where the pages stand: a press while they slide still ends
        // on a page.
        switch (n) {
        case 1:
            mnow_ = 2;
            slideHudTo(2);
            break;
        case 2:
            engine_.gotoScene("menu1", kv::Effect::CrossFade, 800);
            break;
        case 4:
            engine_.console().write("Classic");
            selectMode("mb4");
            break;
        case 5:
            engine_.console().write("Quick");
            selectMode("mb5");
            break;
        case 6:
            engine_.console().write("Adviced");
            selectMode("mb6");
            break;
        case 7:
            engine_.console().write("Back");
            if (mnow_ == 2) {
                slideHudTo(1);
            } else if (mnow_ == 3) {
                mnow_ = 2;
                slideHudTo(2);
                placeForSetup(false);
            }
            break;
        case 8: {
            engine_.console().write("Start");
            const bool adviced = !widgetEnabled(app_, "mb6");
            if (mnow_ == 2 && adviced) {
                mnow_ = 3;
                slideHudTo(3);
                placeForSetup(true);
            } else if (mnow_ == 2) {
                engine_.gotoScene(widgetEnabled(app_, "mb4") ? "g8" : "g5", kv::Effect::CrossFade,
                                  800);
            } else if (setupPageShown()) {
                // Only once the setup page has arrived: a second tap of a
                // double tap on the mode page's Start lands here early.
                startRound();
            }
            break;
        }
        default:
            break;
        }
    }
    // Every call starts its own timer; whichever fires next opens the gate.
    engine_.after(50, [this] { wtct_ = true; });
}

void MenuScene::startRound() {
    PartyState& party = app_.run.party;
    app_.run.roundSetup = setupPage_.chosen();
    if (!party.round || !party.round->begun()) {
        party.goOn = false;
        engine_.gotoScene("party", kv::Effect::CrossFade, 800);
        return;
    }
    // A round left for the menu waits: the group chooses to go on with it or
    // to start anew with the page's choices.
    int points = 0;
    for (const SeatRecord& seat : party.round->seats)
        points += seat.points;
    QuestionDef def;
    def.title = "Go on with the round?";
    def.line = std::to_string(party.round->seatCount()) + " players, " + std::to_string(points) +
               (points == 1 ? " point" : " points") + " so far, " +
               party.name(party.round->picked ? party.round->picked : 1) + " to spin";
    def.stay = "New round";
    def.go = "Go on";
    engine_.console().write("go on? " + def.line);
    def.name = "goOnQuestion";
    def.stayName = "newRound";
    def.goName = "goOn";
    goOnQuestion_.open(engine_, *layers_.covGroup, def, [this](bool go) {
        PartyState& state = app_.run.party;
        engine_.console().write(go ? "going on" : "new round");
        state.goOn = go;
        if (!go) state.round.reset();
        engine_.gotoScene("party", kv::Effect::CrossFade, 800);
    });
}

bool MenuScene::back() {
    if (goOnQuestion_.shown()) {
        goOnQuestion_.close();
        return true;
    }
    // The title page is where hudGroup stands at 0, or is sliding to; Back is
    // the way off the other two, as if the player pressed it.
    if (!layers_.hudGroup || hudTarget_ > -ax) return false;
    wtouch(7);
    return true;
}

} // namespace korvella
