/*
 * Runs a timed word-guessing round as a machine of four stages: picking a theme, counting down,
 * playing, and showing results. Touches start a round through begin, countdown leads to go, and a
 * timer set there ends play in finish. While playing, calls come from two sources, the tilt read
 * on each frame and taps on either half, and both pass through call, which files the current word
 * and deals the next. showStage is the one place that switches what is visible. The rules keep
 * running on stage_, the word lists and timer_ even when there is no view.
 */
#include "partybox/forehead.hpp"

#include "game/text_block.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace korvella::partybox {

namespace {

// What each sound means; the files can be swapped here alone.
constexpr std::array<SoundCue, 5> soundTable = {{
    {"count", "aimtick.wav"},
    {"go", "themes/theme_1/snd_button.mp3"},
    {"got it", "gotit.wav"},
    {"pass", "pass.wav"},
    {"time up", "alarm.wav"},
}};

// The word, the countdown number and the two side panels share this height, so they line up across
// the screen.
constexpr double wordY = 310;
constexpr int resultRows = 8;
// The last seconds tick aloud.
constexpr int tickFrom = 5;

// The written lists, assets/partybox/forehead_KEY.txt.
const std::vector<ForeheadTheme> themeTable = {
    {"animals", "Animals"}, {"food", "Food"},       {"jobs", "Jobs"},
    {"stories", "Stories"}, {"actions", "Actions"}, {"objects", "Objects"},
};

// For word lists that cannot be read: two small themes.
const std::vector<std::string> builtInAnimals = {
    "Elephant", "Penguin", "Kangaroo", "Giraffe", "Octopus", "Crocodile", "Butterfly",
    "Gorilla",  "Snake",   "Owl",      "Dolphin", "Camel",   "Frog",      "Peacock",
};
const std::vector<std::string> builtInThings = {
    "Umbrella", "Toothbrush", "Guitar",    "Balloon",  "Ladder",  "Pillow", "Scissors",
    "Bicycle",  "Candle",     "Telescope", "Suitcase", "Hammock", "Kite",   "Camera",
};

// Pads the seconds to two digits: 65 gives "1:05" and 60 gives "1:00".
std::string clockText(int seconds) {
    return std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") +
           std::to_string(seconds % 60);
}

} // namespace

// Each tip counts once. A reading of 0.6 returns GotIt and disarms; 0.4 is still too far from
// level and returns None; 0.2 arms again but itself returns None, so the earliest next call is one
// reading later. Swinging straight from 0.6 to -0.6 with no reading within 0.3 of level makes no
// call. Held still, 0.55 g is a tilt of about 33 degrees and 0.3 g about 17.
TiltCall TiltReader::read(double gravityX) {
    if (!armed) {
        if (std::abs(gravityX) <= tiltRestG) armed = true;
        return TiltCall::None;
    }
    if (gravityX >= tiltCallG) {
        armed = false;
        return TiltCall::GotIt;
    }
    if (gravityX <= -tiltCallG) {
        armed = false;
        return TiltCall::Pass;
    }
    return TiltCall::None;
}

const std::vector<ForeheadTheme>& foreheadThemes() {
    return themeTable;
}

std::string foreheadFile(const char* key) {
    return std::string("partybox/forehead_") + key + ".txt";
}

// Up to three themes sit in one row; more are split over two, the first taking the odd one, and
// each row is centred on x 480. With five themes perRow is 3, so n = 4 has row 1, inRow 2 and k 0,
// which puts it at 480 - 0.5 * 290 = 335, y 295. The count must be at least 1, since perRow is a
// divisor.
kv::Point Forehead::themePlace(int n, int count) {
    const int perRow = count <= 3 ? count : (count + 1) / 2;
    const int row = (n - 1) / perRow;
    const int inRow = row == 0 ? std::min(perRow, count) : count - perRow;
    const int k = (n - 1) % perRow;
    const double rows = count <= perRow ? 1 : 2;
    const double y = rows == 1 ? 260 : 195 + row * 100;
    return {480 + (k - (inRow - 1) / 2.0) * 290, y};
}

Forehead::Forehead(App& app) : engine_(app.engine) {
    app.seedRandomOnce();
}

std::vector<std::string> Forehead::themeTitles() const {
    std::vector<std::string> titles;
    for (const Theme& theme : themes_)
        titles.push_back(theme.title);
    return titles;
}

// Reads the lists the first time the scene is entered and keeps them for later visits. A theme
// whose file is missing or yields no words is left out, so the number of themes can be smaller
// than the table. The built-in pair steps in only when nothing at all was loaded; one usable list
// is enough to keep it out.
void Forehead::load() {
    if (loaded_) return;
    loaded_ = true;
    const kv::AssetFiles& files = engine_.files();
    for (const ForeheadTheme& theme : themeTable) {
        if (static_cast<int>(themes_.size()) >= maxThemes) break;
        const std::string file = foreheadFile(theme.key);
        if (!files.has(file)) continue;
        std::vector<std::string> words = readList(files, file, {});
        if (words.empty()) continue;
        themes_.push_back({theme.key, theme.title, std::move(words), LineDeck()});
    }
    if (themes_.empty()) {
        engine_.log().warn("no word list \"partybox/forehead_*.txt\" to read; using built-in ones");
        themes_.push_back({"animals", "Animals", builtInAnimals, LineDeck()});
        themes_.push_back({"things", "Things", builtInThings, LineDeck()});
    }
    mix_ = {"all", "Mix", {}, LineDeck()};
    // Decks are sized here, once the word lists are final, because a deck deals indices into its
    // own list. The mix copies the words in theme order, so a word found in two lists is in the
    // mix twice.
    for (Theme& theme : themes_) {
        theme.deck = LineDeck(theme.words.size());
        mix_.words.insert(mix_.words.end(), theme.words.begin(), theme.words.end());
    }
    mix_.deck = LineDeck(mix_.words.size());
}

Forehead::Theme& Forehead::playing() {
    return theme_ < 0 ? mix_ : themes_[static_cast<std::size_t>(theme_)];
}

// Builds the parts of the stages up front, with the play and results groups hidden until showStage
// reveals them. The theme buttons are missing here because their number and titles are known only
// after load, which entered calls.
void Forehead::created(kv::Group& view) {
    View& v = view_.emplace();
    const auto listener = kv::TouchListener::method(this, &Forehead::touch);
    v.frame.build(engine_, view, {.title = "ON YOUR FOREHEAD", .space = kv::LayoutSpace::Landscape},
                  listener);
    fitText(*v.frame.title, 28, 270);
    sounds_.load(engine_, soundTable);
    kv::Engine& e = engine_;

    // The flash of a call, under everything the game shows.
    v.flash = e.newRect(*v.frame.layers.backGroup, {.width = 960,
                                                    .height = 640,
                                                    .x = 480,
                                                    .y = 320,
                                                    .name = "flash",
                                                    .fill = {{60, 200, 90}, 1},
                                                    .alpha = 0});

    v.themes = e.newGroup(*v.frame.layers.inpGroup, {.name = "themes"});
    e.newText(*v.themes, {.text = "PICK A THEME",
                          .size = 40,
                          .x = 480,
                          .y = 125,
                          .bold = true,
                          .colour = boxColour::gold});
    v.mix = newBoxButton(e, *v.themes,
                         {.caption = "MIX OF ALL",
                          .x = mixPlace.x,
                          .y = mixPlace.y,
                          .width = 320,
                          .height = 64,
                          .tag = mixTag,
                          .name = "mix",
                          .look = buttonLook::violet,
                          .size = 28},
                         listener);
    newPanel(e, *v.themes, 480, 505, 880, 124);
    TextBlock how;
    how.build(e, *v.themes,
              {.x = 480,
               .y = 505,
               .width = 830,
               .maxLines = 3,
               .size = 24,
               .bold = true,
               .colour = boxColour::cream,
               .name = "how"});
    how.setText("Hold the phone to your forehead, screen to the group, and guess the word from "
                "their clues. Got it? Tip the phone's right end DOWN. Pass? Tip it UP, left end "
                "down. A tap on the right or left half does the same.");

    v.play = e.newGroup(*v.frame.layers.inpGroup, {.name = "play", .visible = false});
    // The sign of turn does two jobs: it rotates the caption to read along the tall panel, and it
    // decides below whether the group is kept as passSide or gotSide. A new entry or a changed
    // angle must respect both.
    const struct {
        const char* name;
        const char* caption;
        double x;
        double turn;
        ButtonLook look;
    } sides[] = {{"passSide", "PASS", 70, -90, buttonLook::orange},
                 {"gotSide", "GOT IT", 890, 90, buttonLook::green}};
    for (const auto& side : sides) {
        auto group = e.newGroup(*v.play, {.x = side.x, .y = wordY, .name = side.name});
        e.newRect(*group, {.width = 110,
                           .height = 400,
                           .cornerRadius = 30,
                           .fill = {side.look.face, 0.92},
                           .stroke = {side.look.edge, 1},
                           .strokeWidth = 4});
        auto caption = e.newText(
            *group,
            {.text = side.caption, .size = 40, .y = -40, .bold = true, .colour = boxColour::white});
        caption->rotation = side.turn;
        fitText(*caption, 40, 260);
        // This end of the phone goes down for the call.
        e.newText(
            *group,
            {.text = "\u25bc", .size = 56, .y = 140, .bold = true, .colour = boxColour::white});
        (side.turn < 0 ? v.passSide : v.gotSide) = group;
    }
    v.word = e.newText(*v.play, {.size = 120,
                                 .x = 480,
                                 .y = wordY,
                                 .name = "word",
                                 .bold = true,
                                 .colour = boxColour::white});
    v.call = e.newText(*v.play, {.size = 44,
                                 .x = 480,
                                 .y = 150,
                                 .name = "call",
                                 .bold = true,
                                 .colour = boxColour::gold,
                                 .alpha = 0});
    v.score = e.newText(*v.play, {.size = 30,
                                  .x = 480,
                                  .y = 500,
                                  .name = "score",
                                  .bold = true,
                                  .colour = boxColour::cream});
    // Lies on the same spot as the word, which works because showStage shows one of them at a
    // time.
    v.clock = e.newText(*v.play, {.size = 150,
                                  .x = 480,
                                  .y = wordY,
                                  .name = "countdown",
                                  .bold = true,
                                  .colour = boxColour::gold,
                                  .visible = false});

    v.results = e.newGroup(*v.frame.layers.inpGroup, {.name = "results", .visible = false});
    newPanel(e, *v.results, 480, 330, 900, 420);
    v.resultScore = e.newText(*v.results, {.size = 52,
                                           .x = 480,
                                           .y = 165,
                                           .name = "resultScore",
                                           .bold = true,
                                           .colour = boxColour::gold});
    for (int column = 0; column < 2; ++column) {
        const double x = column == 0 ? 260 : 700;
        e.newText(*v.results,
                  {.text = column == 0 ? "GOT IT" : "PASSED",
                   .size = 28,
                   .x = x,
                   .y = 225,
                   .bold = true,
                   .colour = column == 0 ? kv::Colour{110, 230, 120} : kv::Colour{255, 170, 70}});
        auto& lines = column == 0 ? v.gotLines : v.passLines;
        // Rows are 31 units apart, so the eighth and last is at 262 + 7 * 31 = 479, above the
        // buttons at 585.
        for (int row = 0; row < resultRows; ++row)
            lines.push_back(e.newText(
                *v.results, {.size = 24,
                             .x = x,
                             .y = 262 + row * 31.0,
                             .name = (column == 0 ? "got" : "passed") + std::to_string(row + 1),
                             .colour = boxColour::white}));
    }
    v.again = newBoxButton(e, *v.results,
                           {.caption = "PLAY AGAIN",
                            .x = 330,
                            .y = 585,
                            .width = 250,
                            .height = 64,
                            .tag = againTag,
                            .name = "again",
                            .look = buttonLook::green,
                            .size = 26},
                           listener);
    v.toThemes = newBoxButton(e, *v.results,
                              {.caption = "THEMES",
                               .x = 630,
                               .y = 585,
                               .width = 250,
                               .height = 64,
                               .tag = themesTag,
                               .name = "toThemes",
                               .look = buttonLook::violet,
                               .size = 26},
                              listener);
}

// load must come first, since the buttons below are laid out from the number of themes it found.
// The buttons are built once per view: a later entry finds them in place, while a view rebuilt
// after destroyed starts with an empty list and gets new ones.
void Forehead::entered() {
    load();
    if (!view_) return;
    View& v = *view_;
    if (v.themeButtons.empty()) {
        const auto listener = kv::TouchListener::method(this, &Forehead::touch);
        const int count = static_cast<int>(themes_.size());
        for (int n = 1; n <= count; ++n) {
            const kv::Point at = themePlace(n, count);
            v.themeButtons.push_back(
                newBoxButton(engine_, *v.themes,
                             {.caption = themes_[static_cast<std::size_t>(n - 1)].title,
                              .x = at.x,
                              .y = at.y,
                              .width = 260,
                              .height = 84,
                              .tag = themeTagBase + n,
                              .name = "theme" + std::to_string(n),
                              .look = n % 3 == 1   ? buttonLook::pink
                                      : n % 3 == 2 ? buttonLook::blue
                                                   : buttonLook::orange,
                              .size = 34},
                             listener));
        }
    }
    // The flag keeps a second entry from registering a second frame callback, which would run step
    // twice a frame. The callback outlives exited and is taken away in destroyed; between rounds
    // step returns at once.
    if (!stepping_) {
        stepping_ = true;
        frame_ = engine_.onFrame([this] { step(); });
    }
    showStage(Stage::Themes);
}

// Cancelling the timer keeps a countdown or a round end from firing after the scene is left.
// Resetting stage_ also silences step, so tilts are no longer read; the visible groups are put
// right by showStage on the next entry.
void Forehead::exited() {
    press_.cancel();
    stopTimers();
    stage_ = Stage::Themes;
}

// The timer and the frame callback both capture this object, so they are taken off the engine
// before the view goes.
void Forehead::destroyed() {
    stopTimers();
    if (stepping_) engine_.removeFrame(frame_);
    stepping_ = false;
    view_.reset();
}

// One handle is enough because the countdown and the round never wait at the same time: each tick
// sets the next from its own callback, and the last one calls go, which sets the round's end
// instead.
void Forehead::stopTimers() {
    engine_.cancelTimer(timer_);
}

// Sets stage_ before looking for a view, so the game moves on without one. The badge starts at the
// full "1:00" on entering play and is emptied for the other stages; step takes over from there.
void Forehead::showStage(Stage stage) {
    stage_ = stage;
    if (!view_) return;
    View& v = *view_;
    v.themes->visible = stage == Stage::Themes;
    v.play->visible = stage == Stage::Countdown || stage == Stage::Playing;
    v.results->visible = stage == Stage::Results;
    const bool playing = stage == Stage::Playing;
    v.word->visible = playing;
    v.score->visible = playing;
    v.passSide->visible = playing;
    v.gotSide->visible = playing;
    v.clock->visible = stage == Stage::Countdown;
    v.frame.setBadge(playing ? clockText(static_cast<int>(foreheadRoundMs / 1000)) : "");
    switch (stage) {
    case Stage::Themes:
        v.frame.setHint("TAP a theme to start");
        break;
    case Stage::Countdown:
        v.frame.setHint("Phone on your forehead, screen to the group!");
        break;
    case Stage::Playing:
        v.frame.setHint("Right end DOWN: got it \u00b7 left end down: pass");
        break;
    case Stage::Results:
        v.frame.setHint("");
        break;
    }
}

// theme_ is set first because playing() looks it up for the console line. Clearing both lists
// makes this serve a replay as well as a first round, while the decks are left as they are and
// deal on from the last round.
void Forehead::begin(int theme) {
    theme_ = theme;
    got_.clear();
    passed_.clear();
    engine_.console().write("theme " + playing().key);
    showStage(Stage::Countdown);
    countdown(static_cast<int>(foreheadCountdownMs / 1000));
}

// Calls itself through the timer once a second: from 3 it shows 3, 2 and 1, then at 0 starts play
// without a tick, three seconds after begin. Each number starts at 1.4 times its size and settles
// within 300 ms, well before the next.
void Forehead::countdown(int left) {
    if (left == 0) {
        go();
        return;
    }
    sounds_.play("count");
    if (view_) {
        view_->clock->setText(std::to_string(left));
        view_->clock->xScale = view_->clock->yScale = 1.4;
        engine_.tween(view_->clock,
                      {.xScale = 1, .yScale = 1, .time = 300, .easing = kv::Easing::OutExpo});
    }
    timer_ = engine_.after(1000, [this, left] { countdown(left - 1); });
}

void Forehead::go() {
    engine_.console().write("go");
    sounds_.play("go");
    showStage(Stage::Playing);
    // The start time drives the clock on the badge, while the timer below ends the round.
    // secondsShown_ matches the "1:00" that showStage has just written, so step leaves the badge
    // alone until 59.
    startedAt_ = engine_.now();
    secondsShown_ = static_cast<int>(foreheadRoundMs / 1000);
    // A phone still tipped from before must come back level first.
    tilt_.armed = std::abs(engine_.gravityX()) <= tiltRestG;
    nextWord();
    timer_ = engine_.after(foreheadRoundMs, [this] { finish(); });
}

// The index picks the word in the theme being played, and the console gets it counted from 1. For
// the mix it is a place in the joined list, not in the theme the word came from.
void Forehead::nextWord() {
    Theme& theme = playing();
    const std::size_t index = theme.deck.deal(engine_.random());
    word_ = theme.words.empty() ? std::string() : theme.words[index];
    engine_.console().write("word " + std::to_string(index + 1));
    if (!view_) return;
    View& v = *view_;
    v.word->setText(word_);
    fitText(*v.word, 120, 720);
    // The fitted scale has to be read before the shrink, as it is where the animation must end. A
    // long word fitted at 0.5 starts at 0.35 and grows back to 0.5, so it stays within its 720
    // units.
    const double scale = v.word->xScale;
    v.word->xScale = v.word->yScale = scale * 0.7;
    engine_.tween(v.word,
                  {.xScale = scale, .yScale = scale, .time = 250, .easing = kv::Easing::OutExpo});
    v.score->setText("Got " + std::to_string(got_.size()) + " \u00b7 Passed " +
                     std::to_string(passed_.size()));
}

// Runs on each frame but does nothing outside play. A tilt is handled before the clock, and the
// sound and badge change only when the whole second does, not on every frame.
void Forehead::step() {
    if (stage_ != Stage::Playing || !view_) return;
    const TiltCall tilted = tilt_.read(engine_.gravityX());
    if (tilted != TiltCall::None) call(tilted);
    const double left = foreheadRoundMs - engine_.since(startedAt_);
    // Rounds up, so 4200 ms left shows as 5 and zero appears only when the time is gone. The tiny
    // subtraction stops floating-point noise just above a whole number from showing one second too
    // many, and max holds a late frame at 0.
    const int seconds = std::max(0, static_cast<int>(std::ceil(left / 1000 - 1e-9)));
    if (seconds != secondsShown_) {
        secondsShown_ = seconds;
        view_->frame.setBadge(clockText(seconds));
        if (seconds > 0 && seconds <= tickFrom) sounds_.play("count");
    }
}

// Shared by tilt and tap. The word must be filed before nextWord runs, because that replaces word_
// and writes the score line from the sizes of both lists.
void Forehead::call(TiltCall called) {
    if (stage_ != Stage::Playing) return;
    const bool got = called == TiltCall::GotIt;
    (got ? got_ : passed_).push_back(word_);
    engine_.console().write(got ? "got it" : "pass");
    sounds_.play(got ? "got it" : "pass");
    engine_.vibrate(got ? 60 : 30);
    if (view_) {
        View& v = *view_;
        v.flash->fill.colour = got ? kv::Colour{60, 200, 90} : kv::Colour{255, 140, 40};
        v.flash->alpha = 0.75;
        engine_.tween(v.flash, {.alpha = 0, .time = 450});
        v.call->setText(got ? "GOT IT!" : "PASS");
        v.call->colour = got ? kv::Colour{150, 255, 150} : kv::Colour{255, 200, 120};
        v.call->alpha = 1;
        // The delay keeps the label at full strength until the flash has faded, then it goes
        // within 300 ms.
        engine_.tween(v.call, {.alpha = 0, .time = 300, .delay = 450});
    }
    nextWord();
}

// The word still on show when time runs out is filed in neither list, so it counts as neither got
// nor passed.
void Forehead::finish() {
    engine_.console().write("time up");
    engine_.console().write("score " + std::to_string(got_.size()));
    sounds_.play("time up");
    engine_.vibrate(300);
    showStage(Stage::Results);
    showResults();
}

void Forehead::showResults() {
    if (!view_) return;
    View& v = *view_;
    const int score = static_cast<int>(got_.size());
    v.resultScore->setText("SCORE " + std::to_string(score));
    v.resultScore->xScale = v.resultScore->yScale = 1.6;
    engine_.tween(v.resultScore,
                  {.xScale = 1, .yScale = 1, .time = 400, .easing = kv::Easing::OutExpo});
    // Writes every row, which also clears words left from an earlier round. When the words
    // outnumber the rows, the last row becomes a count: ten words in eight rows show seven, then
    // "+ 3 more", from 10 - 7. Exactly eight words all fit and need no count.
    const auto fill = [](std::vector<std::shared_ptr<kv::Text>>& lines,
                         const std::vector<std::string>& words) {
        for (std::size_t row = 0; row < lines.size(); ++row) {
            std::string text;
            if (row + 1 == lines.size() && words.size() > lines.size())
                text = "+ " + std::to_string(words.size() - row) + " more";
            else if (row < words.size())
                text = words[row];
            lines[row]->setText(text);
            fitText(*lines[row], 24, 380);
        }
    };
    fill(v.gotLines, got_);
    fill(v.passLines, passed_);
    // Has to follow fill, which has just blanked this row for an empty list.
    if (got_.empty()) v.gotLines[0]->setText("\u2014");
    if (passed_.empty()) v.passLines[0]->setText("\u2014");
}

bool Forehead::touch(const kv::TouchEvent& event) {
    // Yields a tag only when a press is completed. What the tag does depends on the stage, so a
    // button belonging to another stage has no effect; MENU alone works in all of them.
    const std::optional<int> released =
        press_.follow(event, engine_.now(), view_ ? view_->frame.touchScale() : 1);
    if (!released) return true;
    // Where the press began: a release leaves it as it was.
    const double x = press_.at.x;
    const int tag = *released;
    if (tag == boxMenuTag) {
        goHomeFromBox(engine_);
    } else if (stage_ == Stage::Themes && tag > themeTagBase &&
               tag <= themeTagBase + static_cast<int>(themes_.size())) {
        // Theme tags count from 1 and themes_ from 0, so tag 203 starts the theme at index 2.
        begin(tag - themeTagBase - 1);
    } else if (stage_ == Stage::Themes && tag == mixTag) {
        begin(-1);
    } else if (stage_ == Stage::Playing && tag == boxBackgroundTag) {
        // The group may call it too: the right half got it, the left passes.
        call(x >= 480 ? TiltCall::GotIt : TiltCall::Pass);
    } else if (stage_ == Stage::Results && tag == againTag) {
        // theme_ still holds the last choice, -1 for the mix included, so the replay uses the same
        // words without going back to the themes.
        engine_.console().write("again");
        begin(theme_);
    } else if (stage_ == Stage::Results && tag == themesTag) {
        engine_.console().write("themes");
        showStage(Stage::Themes);
    }
    return true;
}

} // namespace korvella::partybox
