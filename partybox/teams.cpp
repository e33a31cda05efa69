/*
 * Splits the seats at random into teams and deals them out on a board. Touches arrive at touch,
 * where the released button's tag picks the action: a new count of teams or players clears the old
 * split, and SPLIT draws one through splitTeams. split_ holds seat numbers that index seats_, so
 * whatever changes seats_ must clear split_ too. showControls runs before showSplit, and both draw
 * from the members, so a split can be shown again on a later visit.
 */
#include "partybox/teams.hpp"

#include "game/box_lists.hpp"

#include <algorithm>
#include <array>
#include <numeric>
#include <tuple>

namespace korvella::partybox {

namespace {

// What each sound means; the files can be swapped here alone.
constexpr std::array<SoundCue, 3> soundTable = {{
    {"choose", "themes/theme_1/snd_switch.mp3"},
    {"deal", "themes/theme_3/snd_slidertick.mp3"},
    {"split", "suc2.wav"},
}};

struct TeamLook {
    const char* name;
    ButtonLook look;
};
constexpr std::array<TeamLook, maxTeams> teamLooks = {{
    {"RED", {{236, 64, 84}, {110, 16, 30}}},
    {"BLUE", {{56, 134, 240}, {14, 44, 120}}},
    {"GREEN", {{60, 180, 80}, {14, 80, 24}}},
    {"GOLD", {{240, 176, 30}, {120, 76, 0}}},
}};

constexpr double boardTop = 250;
constexpr double boardBottom = 800;
constexpr double nameStep = 46;

// x and y are the centre, as the team's group is placed there and its parts are laid out around
// it.
struct Box {
    double x, y, width, height;
};

// Where team t (from 0) of n stands on the board.
Box teamBox(int t, int n) {
    const double height = boardBottom - boardTop;
    // Four teams stand two by two. The board is 550 high, so a box is 267: centres at x 170 and
    // 470, y 383.5 and 666.5, with 16 between the rows, and the lower row ends at 800.
    if (n == 4) {
        const double w = 290, h = height / 2 - 8;
        return {170 + (t % 2) * 300.0, boardTop + h / 2 + (t / 2) * (h + 16), w, h};
    }
    const double gap = 12;
    // Fewer teams stand side by side in the 600 from x = 20. Three get (600 - 24) / 3 = 192 each,
    // with centres at 116, 320 and 524.
    const double w = (600 - gap * (n - 1)) / n;
    return {20 + w / 2 + t * (w + gap), boardTop + height / 2, w, height};
}

} // namespace

std::vector<std::vector<int>> splitTeams(int seats, int teams, kv::Random& random) {
    // No more teams than seats, so no team stays empty: 3 seats in 4 teams gives 3. The inner max
    // keeps the upper bound at 1 or more for clamp; with no seats, one empty team comes back.
    teams = std::clamp(teams, 1, std::max(1, seats));
    std::vector<std::vector<int>> split(static_cast<std::size_t>(teams));
    if (seats <= 0) return split;
    std::vector<int> free(static_cast<std::size_t>(seats));
    std::iota(free.begin(), free.end(), 1);
    // Dealt round the teams from one drawn at random, so that which teams
    // get one more is not always the first ones.
    const int first = random.range(0, teams - 1);
    // Erasing the drawn seat keeps it from being dealt twice. With 7 seats, 3 teams and first at
    // 2, the seats go to teams 2, 0, 1, 2, 0, 1, 2, so team 2 has three and the others two.
    for (int dealt = 0; !free.empty(); ++dealt) {
        const int pick = random.range(0, static_cast<int>(free.size()) - 1);
        const int seat = free[static_cast<std::size_t>(pick)];
        free.erase(free.begin() + pick);
        split[static_cast<std::size_t>((first + dealt) % teams)].push_back(seat);
    }
    return split;
}

Teams::Teams(App& app) : app_(app), engine_(app.engine) {
    app.seedRandomOnce();
}

void Teams::created(kv::Group& view) {
    View& v = view_.emplace();
    // One listener serves the frame and the buttons; touch tells them apart by tag.
    const auto listener = kv::TouchListener::method(this, &Teams::touch);
    v.frame.build(engine_, view, {.title = "TEAMS", .hint = "Choose how many teams, then SPLIT"},
                  listener);
    sounds_.load(engine_, soundTable);
    kv::Engine& e = engine_;
    kv::Group& hud = *v.frame.layers.hudGroup;
    // Centres at 120, 320 and 520, tags 602 to 604. showControls finds a button at n - minTeams,
    // so the order of this loop matters.
    for (int n = minTeams; n <= maxTeams; ++n)
        v.counts.push_back(newBoxButton(e, hud,
                                        {.caption = std::to_string(n) + " TEAMS",
                                         .x = 120 + (n - minTeams) * 200.0,
                                         .y = 125,
                                         .width = 180,
                                         .height = 64,
                                         .tag = countTagBase + n,
                                         .name = "teams" + std::to_string(n),
                                         .look = buttonLook::violet,
                                         .size = 26},
                                        listener));
    std::tie(v.fewer, v.more) = newFewerMore(
        e, hud,
        {.y = 205, .width = 64, .height = 54, .size = 32, .fewerTag = fewerTag, .moreTag = moreTag},
        listener);
    v.players = e.newText(hud, {.size = 28,
                                .x = 320,
                                .y = 205,
                                .name = "players",
                                .bold = true,
                                .colour = boxColour::cream});
    v.board = e.newGroup(*v.frame.layers.inpGroup, {.name = "board"});
    v.waiting = e.newText(*v.frame.layers.msgGroup, {.text = "Tap SPLIT to make the teams",
                                                     .size = 30,
                                                     .x = 320,
                                                     .y = 520,
                                                     .name = "waiting",
                                                     .bold = true,
                                                     .colour = boxColour::cream});
    v.split = newBoxButton(e, hud,
                           {.caption = "SPLIT!",
                            .x = 320,
                            .y = 850,
                            .width = 300,
                            .height = 80,
                            .tag = splitTag,
                            .name = "split",
                            .look = buttonLook::green,
                            .size = 36},
                           listener);
}

void Teams::entered() {
    const std::vector<std::string> seats = boxSeatNames(app_.run);
    named_ = app_.run.party.round.has_value();
    // With the same seats as last time the old split is kept and dealt out again below. Otherwise
    // it goes, as its numbers would point at other names or past the end.
    if (seats != seats_) {
        seats_ = seats;
        split_.clear();
    }
    showControls();
    showSplit();
}

void Teams::exited() {
    press_.cancel();
}

void Teams::destroyed() {
    view_.reset();
}

void Teams::showControls() {
    if (!view_) return;
    View& v = *view_;
    const int seats = static_cast<int>(seats_.size());
    // Lowers the choice when there are too few seats: 4 teams with 3 seats becomes 3. The outer
    // max keeps the upper bound from falling under minTeams, which clamp does not allow.
    teams_ = std::clamp(teams_, minTeams, std::max(minTeams, std::min(maxTeams, seats)));
    for (int n = minTeams; n <= maxTeams; ++n) {
        BoxButton& b = v.counts[static_cast<std::size_t>(n - minTeams)];
        b.setEnabled(n <= seats);
        b.setLook(n == teams_ ? buttonLook::pink : buttonLook::violet);
        b.face->stroke = {n == teams_ ? boxColour::gold : buttonLook::violet.edge, 1};
        b.face->strokeWidth = n == teams_ ? 5 : 3;
    }
    v.players->setText(std::to_string(seats) + (named_ ? " players, by name" : " players"));
    // A round's seats are its own; a count of players may be changed here.
    v.fewer.group->visible = v.more.group->visible = !named_;
    // The same limits that touch clamps to, so the buttons go dim where a press would change
    // nothing.
    v.fewer.setEnabled(!named_ && seats > minRoundSeats);
    v.more.setEnabled(!named_ && seats < maxRoundSeats);
    v.split.setCaption(split_.empty() ? "SPLIT!" : "AGAIN");
}

void Teams::doSplit() {
    split_ = splitTeams(static_cast<int>(seats_.size()), teams_, engine_.random());
    engine_.console().write("teams " + std::to_string(teams_));
    // One console line a team, its names parted by tabs. Seats count from 1, the list from 0.
    for (std::size_t t = 0; t < split_.size(); ++t) {
        std::string line = "team " + std::to_string(t + 1);
        for (const int seat : split_[t])
            line += "\t" + seats_[static_cast<std::size_t>(seat - 1)];
        engine_.console().write(line);
    }
    sounds_.play("split");
    showControls();
    showSplit();
}

void Teams::showSplit() {
    if (!view_) return;
    View& v = *view_;
    // Rebuilt from nothing, so the boxes of an earlier split don't pile up under the new ones.
    v.board->clear();
    v.waiting->visible = split_.empty();
    v.frame.setHint(split_.empty() ? "Choose how many teams, then SPLIT" : "AGAIN for a new split");
    if (split_.empty()) return;
    kv::Engine& e = engine_;
    const int n = static_cast<int>(split_.size());
    int order = 0;
    for (int t = 0; t < n; ++t) {
        const Box box = teamBox(t, n);
        const TeamLook& look = teamLooks[static_cast<std::size_t>(t)];
        auto team =
            e.newGroup(*v.board, {.x = box.x, .y = box.y, .name = "team" + std::to_string(t + 1)});
        // A shadow: made before the box itself so that it lies beneath, and 6 lower so that its
        // edge shows.
        e.newRect(*team, {.width = box.width,
                          .height = box.height,
                          .cornerRadius = 26,
                          .y = 6,
                          .fill = {{10, 0, 20}, 0.4}});
        e.newRect(*team, {.width = box.width,
                          .height = box.height,
                          .cornerRadius = 26,
                          .fill = {look.look.face, 0.95},
                          .stroke = {look.look.edge, 1},
                          .strokeWidth = 4});
        const double top = -box.height / 2;
        e.newRect(*team, {.width = box.width - 20,
                          .height = 50,
                          .cornerRadius = 18,
                          .y = top + 36,
                          .fill = {{255, 255, 255}, 0.25}});
        auto title = e.newText(*team, {.text = std::string("TEAM ") + look.name,
                                       .size = 26,
                                       .y = top + 37,
                                       .name = "teamName" + std::to_string(t + 1),
                                       .bold = true,
                                       .colour = boxColour::white});
        fitText(*title, 26, box.width - 30);
        const auto& members = split_[static_cast<std::size_t>(t)];
        for (std::size_t m = 0; m < members.size(); ++m) {
            // The first name stands 96 below the box's top edge, the rest 46 apart. In a box 267
            // high the top is -133.5, so the names start at -37.5 and 8.5.
            const double y = top + 96 + m * nameStep;
            auto name = e.newText(
                *team, {.text = seats_[static_cast<std::size_t>(members[m] - 1)],
                        .size = 26,
                        .y = y,
                        .name = "member" + std::to_string(t + 1) + "_" + std::to_string(m + 1),
                        .bold = true,
                        .colour = boxColour::white});
            fitText(*name, 26, box.width - 24);
            // Each name flies in from the middle of the board, one after another.
            const double scale = name->xScale;
            // The name's position is relative to its team's group, so the box's centre is taken
            // off. For a box at (170, 383.5) the flight starts at (150, 136.5), which is (320,
            // 520) on the board.
            name->x = 320 - box.x;
            name->y = 520 - box.y;
            name->alpha = 0;
            // order runs on across the teams, so the fifth name dealt out starts after 4 * 70 =
            // 280 ms. Until then its zero alpha hides it.
            e.tween(name, {.x = 0,
                           .y = y,
                           .alpha = 1,
                           .time = 320,
                           .delay = order * 70.0,
                           .easing = kv::Easing::OutExpo});
            name->xScale = name->yScale = scale;
            ++order;
        }
    }
    sounds_.play("deal");
}

bool Teams::touch(const kv::TouchEvent& event) {
    // Empty until a press ends in a release on a button, so the actions below run once a press.
    const std::optional<int> released = press_.follow(event, engine_.now());
    if (!released) return true;
    const int tag = *released;
    const int seats = static_cast<int>(seats_.size());
    if (tag == boxMenuTag) {
        goHomeFromBox(engine_);
    } else if (tag >= countTagBase + minTeams && tag <= countTagBase + maxTeams) {
        teams_ = tag - countTagBase;
        engine_.console().write("teams of " + std::to_string(teams_));
        sounds_.play("choose");
        // The old split has another number of teams; clearing it brings back the prompt and the
        // SPLIT! caption.
        split_.clear();
        showControls();
        showSplit();
    } else if ((tag == fewerTag || tag == moreTag) && !named_) {
        // Refused for a round, whose names must not be overwritten by the default ones. The list
        // is built anew, and showControls then lowers the number of teams if the seats no longer
        // fill them.
        const int count =
            std::clamp(seats + (tag == moreTag ? 1 : -1), minRoundSeats, maxRoundSeats);
        seats_.clear();
        for (int seat = 1; seat <= count; ++seat)
            seats_.push_back(defaultName(seat));
        engine_.console().write("players " + std::to_string(count));
        sounds_.play("choose");
        split_.clear();
        showControls();
        showSplit();
    } else if (tag == splitTag) {
        doSplit();
    }
    return true;
}

} // namespace korvella::partybox
