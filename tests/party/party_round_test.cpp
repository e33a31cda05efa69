/*
 * Checks the party round from its parts up to the played game. The geometry tests turn bottle
 * directions into seats and back, and the name, ranking and prompt tests call plain functions and
 * decks with tables of input and expected result. The last tests play the round itself through
 * RoundRig, which opens the party scene, starts a round with a given setup and then touches the
 * canvas and waits as a group would. Order matters there: a spin has to come to rest and its card
 * open before a button is pressed, so the waits belong to the steps. Random draws in the part
 * tests come from fixed seeds, so a failure repeats.
 */
#include "frame/back_key.hpp"
#include "game/spin.hpp"
#include "party/party_round.hpp"
#include "party/prompt_deck.hpp"
#include "party/seat_ring.hpp"
#include "tests/support/game_rig.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace korvella::party;
using korvella::RoundSetup;
using korvella::Topic;

// Each seat owns an arc of 360 / seats degrees centred on its ray, with the lower edge included
// and the upper one left to the next seat. With 5 seats the arc is 72 degrees wide, so seat 1
// holds 324 up to 36 and exactly 36 is already seat 2. Directions outside one turn wrap first: -36
// is 324 and gives seat 1, and 720 + 36 gives seat 2.
TEST(SeatRing, TheArcHoldingTheNeckPicksItsSeat) {
    const struct {
        int seats;
        double direction;
        int seat;
    } cases[] = {
        {1, 0, 1},     {1, 359.9, 1},     {1, 180, 1},       {2, 0, 1},       {2, 89.999, 1},
        {2, 90, 2},    {2, 269.999, 2},   {2, 270, 1},       {5, 0, 1},       {5, 35.999, 1},
        {5, 36, 2},    {5, 107.999, 2},   {5, 108, 3},       {5, 323.999, 5}, {5, 324, 1},
        {5, -36, 1},   {5, -36.001, 5},   {5, 720 + 36, 2},  {12, 0, 1},      {12, 14.999, 1},
        {12, 15, 2},   {12, 180, 7},      {12, 344.999, 12}, {12, 345, 1},    {12, 360000, 1},
        {12, 285, 11}, {12, 284.999, 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(seatAt(c.direction, c.seats), c.seat) << c.seats << " seats, " << c.direction;
}

TEST(SeatRing, EachSeatSitsOnTheRayAtTheCentreOfItsArcClearOfTheBarsAndEachOther) {
    // Runs over the whole permitted range of seats, so a change to minSeats or maxSeats is checked
    // against the layout without touching the test.
    for (int seats = minSeats; seats <= maxSeats; ++seats) {
        for (int seat = 1; seat <= seats; ++seat) {
            const kv::Point at = seatOffset(seat, seats);
            const double angle = seatAngle(seat, seats);
            // The angle of a seat must fall in that seat's own arc, which ties seatAngle and
            // seatAt to the same numbering.
            EXPECT_EQ(seatAt(angle, seats), seat);
            // Clockwise from straight up, y growing downwards.
            double seen = std::atan2(at.x, -at.y) * 180 / 3.14159265358979323846;
            // atan2 answers from -180 to 180, while seat angles run from 0 up to 360, so the left
            // half of the ring is moved up by a turn.
            if (seen < 0) seen += 360;
            // Rounding can put seat 1 a hair below zero, which the step above turns into almost
            // 360. The added 1e-9 carries it past the full turn and fmod brings it back near 0;
            // without it the seat would seem a whole turn off. The nudge is far below the 1e-6
            // allowed.
            EXPECT_NEAR(std::fmod(seen + 1e-9, 360), angle, 1e-6) << seats << " " << seat;
            // The seat's token and plate stay between the bars (70 and 890).
            EXPECT_GT(480 + at.y - 50, 70);
            // A seat reaches 50 units above its point and 63 below it, together the 113 that
            // neighbours need between them further down.
            EXPECT_LT(480 + at.y + 63, 890);
        }
    }
    // At 12 seats neighbours stand far enough apart for their plates.
    for (int seat = 1; seat <= 12; ++seat) {
        // The remainder closes the ring: after seat 12 comes 12 % 12 + 1 = 1, so the last pair is
        // checked too.
        const kv::Point a = seatOffset(seat, 12), b = seatOffset(seat % 12 + 1, 12);
        // Two boxes are clear of each other as soon as they are apart on one axis, so either 140
        // across or 113 down is enough.
        EXPECT_TRUE(std::abs(a.x - b.x) >= 140 || std::abs(a.y - b.y) >= 113) << seat;
    }
}

// Joins the three steps of an aimed spin: the offset of a seat gives a target rotation, the target
// gives the neck's direction, and the direction must give the same seat back.
TEST(SeatRing, AnAimedSpinRestsWithTheNeckOnTheSeatAimedAt) {
    for (const int seats : {2, 5, 12}) {
        for (int seat = 1; seat <= seats; ++seat) {
            const kv::Point at = seatOffset(seat, seats);
            // The target is worked out from the rotation R the bottle already has, so the aim is
            // tried from zero, from part of a turn and from a large value such as many spins leave
            // behind.
            for (const double R : {0.0, 123.4, 7200.5}) {
                const double T = *korvella::aimedTarget(R, at.x, at.y);
                EXPECT_EQ(seatAt(neckDirection(T), seats), seat) << seats << " " << seat;
            }
        }
    }
}

TEST(SeatRing, RandomSpinsPickEverySeatAlike) {
    // Chi-square against equal odds, at the 0.1% point for seats - 1 degrees
    // of freedom: a fair wheel fails this about once in a thousand seeds.
    const std::map<int, double> bound = {{2, 10.83}, {5, 18.47}, {12, 31.26}};
    for (const auto& [seats, limit] : bound) {
        // The seed is fixed for each number of seats, so the draws and the verdict are the same on
        // each run.
        kv::Random random(20240 + static_cast<std::uint32_t>(seats));
        std::vector<int> hits(static_cast<std::size_t>(seats), 0);
        const int spins = 6000;
        double R = 0;
        for (int i = 0; i < spins; ++i) {
            const int k = random.range(korvella::randomKLo, korvella::randomKHi);
            // R is carried from spin to spin, as in a played round, so the test covers the chain
            // of spins and not just single draws from zero.
            R = korvella::randomTarget(R, k);
            // Seats count from 1 and the tally from 0, hence the step down.
            ++hits[static_cast<std::size_t>(seatAt(neckDirection(R), seats) - 1)];
        }
        // With 2 seats 3,000 hits each are expected. A split of 3,050 to 2,950 adds 2,500 / 3,000
        // twice, about 1.67, well under the bound of 10.83.
        const double expected = static_cast<double>(spins) / seats;
        double chi2 = 0;
        for (const int h : hits)
            chi2 += (h - expected) * (h - expected) / expected;
        EXPECT_LT(chi2, limit) << seats << " seats";
    }
}

// Forbidding a repeat must not favour some seats over others, so both are tested on the same run.
// With 2 seats the rule forces strict turns, and 1,000 spins then give exactly 500 each and a
// chi-square of 0.
TEST(SeatRing, FairRandomSpinsNeverPickTheSameSeatTwiceInARowAndPickEvenly) {
    // 1,000 spins of one round, each random draw taken again while it would
    // rest on the seat just picked; chi-square at the 0.1% point again.
    const std::map<int, double> bound = {{2, 10.83}, {4, 16.27}, {5, 18.47}, {12, 31.26}};
    for (const auto& [seats, limit] : bound) {
        kv::Random random(777 + static_cast<std::uint32_t>(seats));
        std::vector<int> hits(static_cast<std::size_t>(seats), 0);
        const int spins = 1000;
        double R = 0;
        // No seat has the number 0, so the first spin has nothing to avoid.
        int previous = 0;
        for (int i = 0; i < spins; ++i) {
            // The draw is handed over as a function because fairRandomTarget may need more than
            // one k for a spin, taking another while the bottle would rest on the previous seat.
            R = fairRandomTarget(R, previous, seats, [&] {
                return random.range(korvella::randomKLo, korvella::randomKHi);
            });
            const int seat = seatAt(neckDirection(R), seats);
            // Stops the test at the first repeat, since the tally after it would say nothing more.
            ASSERT_NE(seat, previous) << seats << " seats, spin " << i;
            ++hits[static_cast<std::size_t>(seat - 1)];
            previous = seat;
        }
        const double expected = static_cast<double>(spins) / seats;
        double chi2 = 0;
        for (const int h : hits)
            chi2 += (h - expected) * (h - expected) / expected;
        EXPECT_LT(chi2, limit) << seats << " seats";
    }
}

// A name keeps at most 12 characters, counted as characters and not bytes: thirteen accented
// letters are cut to twelve, which are 24 bytes. Blanks are trimmed again after the cut, so the
// first twelve of "Bartholomew the Great" end in a blank and leave "Bartholomew". Characters the
// font lacks drop out one by one, and when nothing is left the old name stays.
TEST(SeatNames, TypedNamesAreTrimmedCutAndKeptToDrawableCharacters) {
    // A font without 'q' and without anything past Latin-1.
    const auto drawable = [](char32_t c) { return c != U'q' && c < 0x100; };
    const struct {
        const char* old;
        const char* typed;
        const char* result;
    } cases[] = {
        {"Player 1", "Anna", "Anna"},
        {"Player 1", "", "Player 1"},
        {"Player 1", "   ", "Player 1"},
        {"Anna", "  Ben  ", "Ben"},
        {"Anna", "Alexandrinaaaaaa", "Alexandrinaa"},
        {"Anna", "Bartholomew the Great", "Bartholomew"},
        {"Anna", "Zo\u00eb", "Zo\u00eb"},
        {"Anna", "Jacques\u263a", "Jacues"},
        {"Anna", "\u263a\u263a", "Anna"},
        {"Anna", "Tab\tbed\n", "Tab bed"},
        {"Anna", "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9",
         "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(renamed(c.old, c.typed, drawable), c.result) << c.typed;
}

// The font's answer alone does not decide: even when it claims to draw everything, zero-width and
// direction characters are dropped. Bytes that are not well-formed UTF-8 go the same way, so a
// stray 0xFF before "Ben" costs only itself, while the overlong pair leaves nothing and the old
// name stays.
TEST(SeatNames, NamesOfNothingVisibleOrOfIllFormedBytesAreNoNames) {
    // A font that draws everything, zero-width characters among them.
    const auto drawable = [](char32_t) { return true; };
    const struct {
        const char* typed;
        const char* result;
    } cases[] = {
        {"\u200B\u200B", "Anna"},
        {"\u200E\u202E\u2066", "Anna"},
        {" \uFEFF\u2060 ", "Anna"},
        {"\xC0\xBC", "Anna"},
        {"\xFF"
         "Ben",
         "Ben"},
        {"B\u200Ben", "Ben"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(renamed("Anna", c.typed, drawable), c.result) << c.typed;
}

// Places skip after a tie: points 0, 5, 5, 1 give places 4, 1, 1, 3, with no second place. The
// order lists indexes from 0, best first, and tied seats keep their seating order, so the same
// points give 1, 2, 3, 0.
TEST(Results, SeatsRankByPointsAndTiesShareAPlace) {
    const struct {
        std::vector<int> points;
        std::vector<int> places;
        std::vector<int> order;
    } cases[] = {
        {{3, 1, 2}, {1, 3, 2}, {0, 2, 1}},
        {{2, 2, 1}, {1, 1, 3}, {0, 1, 2}},
        {{0, 5, 5, 1}, {4, 1, 1, 3}, {1, 2, 3, 0}},
        {{0, 0, 0}, {1, 1, 1}, {0, 1, 2}},
        {{4}, {1}, {0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(placesByPoints(c.points), c.places);
        EXPECT_EQ(rankingOrder(c.points), c.order);
    }
}

// The byte order mark has to go before the first line is judged, or its "#" would not stand at the
// start and the comment would become a prompt. Both kinds of line end are taken, lines of blanks
// are dropped, and the last line counts without a line end.
TEST(Prompts, FilesKeepOnePromptALineWithoutBlanksOrComments) {
    EXPECT_EQ(
        parsePrompts("\xEF\xBB\xBF# family truths\r\nFirst?\r\n\n  \nSecond one?  \n#x\nThird"),
        (std::vector<std::string>{"First?", "Second one?", "Third"}));
}

TEST(Prompts, NoPromptRepeatsUntilItsPackKindIsUsedUp) {
    std::vector<std::string> prompts;
    for (int i = 1; i <= 7; ++i)
        prompts.push_back("prompt " + std::to_string(i));
    PromptDeck deck(prompts);
    kv::Random random(3);
    for (int round = 0; round < 3; ++round) {
        // A new set for each pass: a prompt may come back only after the other six have been
        // dealt.
        std::set<int> seen;
        for (int i = 0; i < 7; ++i) {
            const PromptDeck::Dealt dealt = deck.deal(random);
            // A prompt's number counts from 1 in the order of the file, so the number and the text
            // of a deal can be checked against each other.
            EXPECT_TRUE(seen.insert(dealt.number).second) << "repeat in round " << round;
            EXPECT_EQ(dealt.text, "prompt " + std::to_string(dealt.number));
        }
        EXPECT_EQ(seen.size(), 7u);
    }
}

// A mark such as "[30s]" is taken off the text only at the end of the line, with its "s", and
// within limits: 5 seconds is taken, while 4 and 301 stay as plain text with 0 seconds, meaning no
// timer. A line that is nothing but a mark also stays text, since otherwise no dare would be left
// to show.
TEST(Prompts, ATimeClosesATimedDareAndPlayerMarksAreFilled) {
    const struct {
        const char* line;
        const char* text;
        int seconds;
    } cases[] = {
        {"Hold a plank [30s]", "Hold a plank", 30},
        {"Hum a tune  [60s]  ", "Hum a tune", 60},
        {"Stand still [5s]", "Stand still", 5},
        {"Too short [4s]", "Too short [4s]", 0},
        {"Too long [301s]", "Too long [301s]", 0},
        {"Not a time [30]", "Not a time [30]", 0},
        {"Brackets [in] the middle", "Brackets [in] the middle", 0},
        {"[30s]", "[30s]", 0},
    };
    for (const auto& c : cases) {
        const PromptText prompt = readPrompt(c.line);
        EXPECT_EQ(prompt.text, c.text) << c.line;
        EXPECT_EQ(prompt.seconds, c.seconds) << c.line;
    }
    EXPECT_TRUE(namesPlayer("Tell {player} a secret"));
    EXPECT_FALSE(namesPlayer("Tell a secret"));
    EXPECT_EQ(fillPlayer("{player}, then {player}!", "Ben"), "Ben, then Ben!");
    EXPECT_EQ(fillPlayer("nobody", "Ben"), "nobody");
}

TEST(Prompts, OwnPromptsJoinTheDeckAndLeaveItWithoutRepeats) {
    PromptDeck deck({"a", "b", "c"});
    kv::Random random(11);
    // One of the three is dealt before the own prompt joins, so two file prompts and "mine" remain
    // for the next three deals.
    std::set<std::string> seen{deck.deal(random).text};
    // Added halfway through: dealt before the deck is used up, once.
    deck.setOwn({"mine"});
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(seen.insert(deck.deal(random).text).second);
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c", "mine"}));
    // Setting the same own prompts again keeps a dealt one out until the
    // deck is used up; a removed one never comes again.
    deck.setOwn({"mine", "yours"});
    // The other four have been dealt by now, so "yours" is the only one free and the result is
    // certain whatever the draw.
    EXPECT_EQ(deck.deal(random).text, "yours");
    deck.setOwn({});
    // Nine deals take the three remaining prompts through three passes, so a removed prompt still
    // held for a later pass would show up.
    for (int i = 0; i < 9; ++i) {
        const std::string text = deck.deal(random).text;
        EXPECT_NE(text, "mine");
        EXPECT_NE(text, "yours");
    }
}

// A place holds the numbers still free, and restoring it lets a new deck deal just those. Three
// prompts before and three after must make up all six.
TEST(Prompts, ADeckTakesBackItsPlaceSoAKeptRoundDealsNoRepeat) {
    std::vector<std::string> prompts;
    for (int i = 1; i <= 6; ++i)
        prompts.push_back("prompt " + std::to_string(i));
    PromptDeck deck(prompts);
    kv::Random random(5);
    std::set<std::string> seen;
    for (int i = 0; i < 3; ++i)
        seen.insert(deck.deal(random).text);
    // A new deck of the same file, as after a reload, takes the place back.
    korvella::DeckPlace place = deck.place();
    // A number the deck does not have and one listed twice are slipped in. The new deck has to
    // ignore both, or it would reach for a prompt that does not exist or deal one twice.
    place.free.push_back(99);
    place.free.push_back(place.free.front());
    PromptDeck again(prompts);
    again.restore(place);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(seen.insert(again.deal(random).text).second);
    EXPECT_EQ(seen.size(), 6u);
}

TEST(Prompts, AMissingFileIsNamedAndBuiltInPromptsStandIn) {
    // The round reads its packs through the asset folder's reader, which
    // names a file it cannot give; the library then says nothing more.
    const std::filesystem::path folder =
        std::filesystem::path(testing::TempDir()) / "korvella_prompts_missing";
    // Clears what an earlier, broken-off run may have left, so that the friends file is surely
    // missing.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "prompts");
    std::ofstream(folder / "prompts/wild_dare.txt") << "# wild dares\nOne\nTwo\n";
    std::vector<std::string> warnings;
    const kv::Log log([&](std::string_view line) { warnings.emplace_back(line); });
    const kv::AssetFiles files(folder.string(), log);
    // Only warnings from reading prompts are to be counted, so whatever was logged while the asset
    // reader was set up is dropped.
    warnings.clear();
    std::vector<std::string> asked;
    korvella::DeckPlaces places;
    PromptLibrary library(
        [&](const std::string& file, std::string& text) {
            // Records each request, so the test can tell a file read once and kept from one read
            // at each deal.
            asked.push_back(file);
            const std::optional<kv::Bytes> bytes = files.read(file);
            if (bytes) text.assign(bytes->begin(), bytes->end());
            return bytes.has_value();
        },
        log, places);
    kv::Random random(1);
    const PromptDeck::Dealt dare = library.deal(5, Kind::Dare, random);
    EXPECT_TRUE(dare.text == "One" || dare.text == "Two");
    EXPECT_FALSE(library.deal(2, Kind::Truth, random).text.empty());
    // A second deal from the missing pack must neither ask for the file again nor warn again; the
    // two counts below depend on it.
    library.deal(2, Kind::Truth, random);
    EXPECT_EQ(asked,
              (std::vector<std::string>{"prompts/wild_dare.txt", "prompts/friends_truth.txt"}));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "asset \"" + (folder / "prompts/friends_truth.txt").string() +
                               "\" refused: it is missing; showing a placeholder");
    std::filesystem::remove_all(folder);
}

// At ten units a character a width of 100 holds ten: "Sing a song" would need 110, so "song" moves
// down. Runs of blanks shrink to one. A word wider than the line is cut where it is full, 20
// letters at width 80 giving 8, 8 and 4, and empty text gives no lines at all.
TEST(Prompts, LinesWrapWithinTheWidthAndLongWordsBreak) {
    // Ten units a character.
    const auto measure = [](std::string_view s) { return 10.0 * static_cast<double>(s.size()); };
    const struct {
        const char* text;
        double width;
        std::vector<std::string> lines;
    } cases[] = {
        {"Sing a song", 200, {"Sing a song"}},
        {"Sing a song now", 100, {"Sing a", "song now"}},
        {"  spaced   out  ", 100, {"spaced out"}},
        {"Supercalifragilistic", 80, {"Supercal", "ifragili", "stic"}},
        {"", 100, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wrapLines(c.text, c.width, measure), c.lines) << c.text;
}

// The limit is 300 characters and is itself allowed. Three lines go over it: the huge one, the 300
// with a "z" added, and the two huge words together. The 300 accented letters stay although they
// take 600 bytes.
TEST(Prompts, LinesPastTheLimitAreLeftOutAndTheFileNamedOnce) {
    const std::string huge(1 << 20, 'x');
    const std::string justSo(promptLimit, 'y');
    // Characters, not bytes: 300 two-byte letters are a prompt.
    std::string accented;
    for (std::size_t i = 0; i < promptLimit; ++i)
        accented += "\xC3\xA9";
    const std::string text = "First?\n" + huge + "\n" + justSo + "\n" + accented + "\n" + justSo +
                             "z\n" + huge + " " + huge + "\nLast?\n";
    std::size_t tooLong = 0;
    EXPECT_EQ(parsePrompts(text, &tooLong),
              (std::vector<std::string>{"First?", justSo, accented, "Last?"}));
    EXPECT_EQ(tooLong, 3u);

    std::vector<std::string> warnings;
    const kv::Log log([&](std::string_view line) { warnings.emplace_back(line); });
    korvella::DeckPlaces places;
    PromptLibrary library(
        [&](const std::string&, std::string& out) {
            out = text;
            return true;
        },
        log, places);
    kv::Random random(1);
    // Twelve deals go three times through the four prompts that are left, and the warning must
    // still come only once. The size is compared in bytes, hence twice the limit for two-byte
    // letters.
    for (int i = 0; i < 12; ++i)
        EXPECT_LE(library.deal(3, Kind::Truth, random).text.size(), 2 * promptLimit);
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "prompts \"prompts/party_truth.txt\": 3 lines longer than 300 "
                            "characters left out"}));
}

// The three texts strain different parts of the wrapping: one endless word, a long run of blanks
// before a word, and very many short words. Work that grew with the length of the text would break
// the limit on calls, which is 602 for about a million characters as for a few hundred.
TEST(Prompts, ACardOfAnyTextIsLaidOutFromItsFirstCharactersOnly) {
    // However long the text, the card measures a bounded number of pieces,
    // each no longer than a line.
    for (const std::string& text :
         {std::string(1 << 20, 'x'), std::string(1 << 19, ' ') + "end", [] {
              std::string words;
              while (words.size() < (1u << 20))
                  words += "word ";
              return words;
          }()}) {
        std::size_t calls = 0, longest = 0;
        const auto measure = [&](std::string_view s) {
            ++calls;
            longest = std::max(longest, s.size());
            return 10.0 * static_cast<double>(s.size());
        };
        const std::vector<std::string> lines = wrapLines(text, 340, measure);
        EXPECT_LE(lines.size(), promptLimit);
        EXPECT_LE(calls, 2 * promptLimit + 2);
        EXPECT_LE(longest, promptLimit);
    }
}

// The round itself, on the game's manual clock, touched in canvas units.
struct RoundRig : korvella::test::GameRig {
    // The round is started directly once the scene is up, so a test chooses seats and topic
    // without going through a setup page.
    explicit RoundRig(RoundSetup setup = {}) : GameRig(kv::LayoutSpace::Canvas) {
        go("party");
        wait(100);
        round().startRound(setup);
    }
    // Looked up on each call and not held, since some tests leave the party scene and enter it
    // again.
    PartyRound& round() { return module<PartyRound>("party"); }
    // A press held a second on the seat's own ray, halfway out: the bottle
    // rests pointing at it and, after the pause, the card is open.
    void aimAt(int seat) {
        // The canvas centre is (320, 480) and seat offsets count from there. Half the offset keeps
        // the direction, and only the direction decides the seat.
        const kv::Point at = seatOffset(seat, round().seatCount());
        tapHeld(320 + at.x / 2, 480 + at.y / 2, 1000);
        // The spin gets 6,000 ms to come to rest and the card 1,300 ms more to open. A shorter
        // wait would have a test press buttons that are not there yet.
        wait(6000 + 1300);
    }
    // The cast to a reference throws when the named object is not a text, so a wrong name fails
    // the test instead of reading something else.
    kv::Text& text(const std::string& name) { return dynamic_cast<kv::Text&>(object(name)); }
    // A touch on one of the card's or the results' buttons, wherever the
    // card stands.
    void press(const std::string& button, const std::string& holder = "card") {
        const kv::DisplayObject& group = object(holder);
        const kv::DisplayObject& b = object(button);
        // A button's position is relative to the group that holds it, so the two are added to get
        // the place on the canvas.
        tap(group.x + b.x, group.y + b.y);
    }
};

TEST(PartyRound, AnAimedSpinPicksTheSeatAimedAtAndOpensItsCard) {
    RoundRig rig({.seats = 5, .topic = Topic::TruthOnly});
    rig.aimAt(4);
    EXPECT_EQ(rig.round().picked(), 4);
    EXPECT_EQ(rig.round().stage(), PartyRound::Stage::Card);
    EXPECT_EQ(rig.text("cardName").text(), "Player 4");
    EXPECT_EQ(rig.text("cardKind").text(), "TRUTH");
    // Which lines a prompt fills depends on its length, and the prompt is random, so it is enough
    // that one of these two has text.
    EXPECT_FALSE(rig.text("cardLine1").text().empty() && rig.text("cardLine4").text().empty());
    const std::vector<std::string> tail(rig.console.lines.end() - 3, rig.console.lines.end());
    EXPECT_EQ(tail[0], "seat 4");
    EXPECT_EQ(tail[1], "truth");
    // rfind from position 0 answers 0 only when the line begins with these words. The prompt after
    // the last tab is random and is left unchecked.
    EXPECT_EQ(tail[2].rfind("family\ttruth\t", 0), 0u);
}

TEST(PartyRound, TwoSkipsAGameThenSkipIsGreyedAndTakesNoTouch) {
    RoundRig rig({.seats = 3, .topic = Topic::DareOnly});
    // Aiming may pick the same seat again and again, unlike a random spin, so seat 2 can use up
    // its skips in three turns.
    for (int turn = 1; turn <= 3; ++turn) {
        rig.aimAt(2);
        ASSERT_EQ(rig.round().stage(), PartyRound::Stage::Card) << turn;
        rig.press("cardSkip");
        rig.wait(300);
    }
    EXPECT_EQ(rig.round().skipsLeft(2), 0);
    // The third card is still open: SKIP passed the touch on.
    EXPECT_EQ(rig.round().stage(), PartyRound::Stage::Card);
    EXPECT_DOUBLE_EQ(rig.image("cardSkip").alpha, 0.35);
    // Three presses but two lines: the third press did nothing, and the card stayed open for DONE.
    EXPECT_EQ(std::count(rig.console.lines.begin(), rig.console.lines.end(), "skip 2"), 2);
    rig.press("cardDone");
    EXPECT_EQ(rig.round().points(2), 1);
    EXPECT_EQ(rig.console.lines.back(), "done 2");
    EXPECT_EQ(rig.round().stage(), PartyRound::Stage::Resting);
    // Another seat still has both of its own.
    EXPECT_EQ(rig.round().skipsLeft(1), 2);
}

TEST(PartyRound, ATapOnASeatAtRestRenamesItAndAHeldOneAims) {
    RoundRig rig({.seats = 12});
    const kv::Point seat5 = seatOffset(5, 12);
    // The token is drawn 18 units above the seat's own point, so the tap has to be raised by as
    // much.
    const kv::Point token{320 + seat5.x, 480 + seat5.y - 18};
    const struct {
        const char* typed;
        const char* name;
    } entries[] = {{"Mia", "Mia"}, {"", "Mia"}, {"Maximilianus Rex", "Maximilianus"}};
    // The entries build on each other: the empty one keeps "Mia" from the entry before it, and the
    // last is cut to twelve letters.
    for (const auto& entry : entries) {
        rig.tap(token);
        ASSERT_TRUE(rig.engine.textAsked());
        rig.host.typeText(entry.typed);
        EXPECT_EQ(rig.round().name(5), entry.name) << entry.typed;
        EXPECT_EQ(rig.text("seatName5").text(), entry.name);
    }
    // The same spot held for a second aims the bottle instead of asking for a name, so the length
    // of the touch decides between the two.
    rig.tapHeld(token.x, token.y, 1000);
    EXPECT_FALSE(rig.engine.textAsked());
    EXPECT_EQ(rig.round().stage(), PartyRound::Stage::Spinning);
    rig.wait(6000);
    EXPECT_EQ(rig.round().picked(), 5);
    // With the card open a seat takes no new name.
    rig.wait(1300);
    rig.tap(token);
    EXPECT_FALSE(rig.engine.textAsked());
}

TEST(PartyRound, ARoundWithAPickAsksBeforeItIsLeftAndIsKeptToGoOnWith) {
    RoundRig rig({.seats = 4, .topic = Topic::DareOnly});
    // What the setup page's Start hands on, each time the round is entered.
    rig.app.run.roundSetup = {.seats = 4, .topic = Topic::DareOnly};
    // Nothing to lose yet: MENU leads home at once.
    rig.tap(80, 35);
    // Gives the change of scene time to finish before the current scene is read.
    rig.wait(900);
    EXPECT_EQ(rig.host.scenes().current(), "menu");
    rig.go("party");
    rig.wait(900);
    rig.aimAt(3);
    rig.press("cardDone");
    rig.wait(300);
    EXPECT_EQ(rig.text("nextSpinner").text(), "Player 3 spins next");
    rig.tap(80, 35);
    EXPECT_TRUE(rig.round().asking());
    EXPECT_EQ(rig.host.scenes().current(), "party");
    rig.press("keepPlaying", "question");
    EXPECT_FALSE(rig.round().asking());
    // From here on the back key is under test: it must put the same question as MENU, not leave at
    // once.
    korvella::installBackKey(rig.app);
    rig.host.back();
    EXPECT_TRUE(rig.round().asking());
    rig.press("leaveRound", "question");
    rig.wait(900);
    EXPECT_EQ(rig.host.scenes().current(), "menu");
    // Kept for the run, and gone on with when the group says so.
    const korvella::PartyState& party = rig.app.run.party;
    ASSERT_TRUE(party.round);
    // The kept seats are indexed from 0, so index 2 is seat 3, which has just earned its point.
    EXPECT_EQ(party.round->seats[2].points, 1);
    // Has to be set before the scene is entered, because the choice between the kept round and a
    // new one is made on entry.
    rig.app.run.party.goOn = true;
    rig.go("party");
    rig.wait(900);
    EXPECT_EQ(rig.round().points(3), 1);
    EXPECT_EQ(rig.round().picked(), 3);
    EXPECT_EQ(rig.text("seatScore3").text(), "1 pt \u00b7 2 skips");
}

TEST(PartyRound, PlayAgainKeepsSeatsAndNamesAndStartsPointsAndSkipsAfresh) {
    RoundRig rig({.seats = 2, .topic = Topic::Random});
    rig.aimAt(1);
    rig.press("cardDone");
    rig.wait(300);
    // Seat 1 ends with one point and seat 2 with none and one skip spent, so both points and skips
    // have something to reset.
    rig.aimAt(2);
    rig.press("cardSkip");
    rig.wait(300);
    rig.tap(560, 35);
    // A round with points asks before it ends.
    EXPECT_EQ(rig.console.lines.back(), "end?");
    rig.press("leaveRound", "question");
    EXPECT_EQ(rig.console.lines.back(), "end");
    EXPECT_EQ(rig.round().stage(), PartyRound::Stage::Results);
    EXPECT_EQ(rig.text("resultName1").text(), "Player 1");
    EXPECT_EQ(rig.text("resultPoints1").text(), "1 pt");
    EXPECT_EQ(rig.text("resultPlace2").text(), "2.");
    rig.wait(500);
    rig.press("resultsAgain", "results");
    EXPECT_EQ(rig.round().stage(), PartyRound::Stage::Resting);
    EXPECT_EQ(rig.round().seatCount(), 2);
    EXPECT_EQ(rig.round().points(1), 0);
    // Seat 2 had used a skip in the round before, so a full count here shows that skips start
    // again along with the points.
    EXPECT_EQ(rig.round().skipsLeft(2), skipsPerGame);
}

} // namespace
