// What the game keeps reads back as it was written, and a save damaged field
// by field costs those fields alone, each named, the rest read as kept.
#include "engine/storage/save_reader.hpp"
#include "game/keeper.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using korvella::RunState;

// A run that starts at its defaults, and the lines the reader logged while filling it.
struct Read {
    RunState run;
    std::vector<std::string> lines;
};

Read readBack(const nlohmann::json& body) {
    Read read;
    // Each line is copied into a string, since the view passed in need not outlive the call.
    const kv::Log log([&](std::string_view line) { read.lines.emplace_back(line); });
    const kv::SaveReader reader(body, log, "test.save");
    // Reads over a default run, so a field that cannot be read shows its default afterwards.
    korvella::readKept(reader, read.run);
    return read;
}

TEST(Keeping, WhatIsKeptReadsBackAsItWas) {
    RunState run;
    // Sound is on in a fresh run, so false here can only come back by being read.
    run.settings = {.sound = false, .music = true, .vibration = false, .keep = true};
    run.party.names[0] = "Anna";
    // A letter outside ASCII checks that names pass through the document unchanged.
    run.party.names[11] = "Zoë";
    run.party.ownPrompts.push_back({3, korvella::Kind::Dare, "Sing for {player} [30s]"});
    run.hunt.markFound("b03n");
    run.hunt.digTipShown = true;
    // The list 4, 1, 7 is deliberately unsorted: its order has to survive as well as its members.
    run.party.decks[2][1] = {true, {4, 1, 7}, {"Sing for {player} [30s]"}};
    korvella::RoundRecord round;
    round.setup = {.seats = 3, .pack = 3, .topic = korvella::Topic::DareOnly, .bottle = 2};
    // The first number of each seat is its points, so the third seat is expected back with 5.
    round.seats = {{2, 1, 0, 2, 1}, {0, 2, 0, 0, 0}, {5, 0, 3, 2, 2}};
    round.picked = 3;
    round.card = korvella::OpenCard{korvella::Kind::Dare, "Hold a plank", 30};
    run.party.round = round;

    const Read read = readBack(korvella::keptDocument(run));
    EXPECT_TRUE(read.lines.empty());
    // Compares the two runs as a whole; the checks below look at single fields, so they do not
    // depend on what the fingerprint takes in.
    EXPECT_EQ(korvella::keptFingerprint(read.run), korvella::keptFingerprint(run));
    const RunState& back = read.run;
    EXPECT_FALSE(back.settings.sound);
    EXPECT_EQ(back.party.names[11], "Zoë");
    ASSERT_EQ(back.party.ownPrompts.size(), 1u);
    EXPECT_EQ(back.party.ownPrompts[0].text, "Sing for {player} [30s]");
    EXPECT_TRUE(back.hunt.found("b03n"));
    EXPECT_EQ(back.party.decks[2][1].free, (std::vector<int>{4, 1, 7}));
    ASSERT_TRUE(back.party.round);
    EXPECT_EQ(back.party.round->seats[2].points, 5);
    EXPECT_EQ(back.party.round->picked, 3);
    ASSERT_TRUE(back.party.round->card);
    EXPECT_EQ(back.party.round->card->seconds, 30);
}

TEST(Keeping, ABadFieldCostsThatFieldAloneAndIsNamed) {
    using nlohmann::json;
    const struct {
        const char* what;
        json body;
        // How many lines the damage should log. Zero marks input that is dropped without a word,
        // such as a round of one seat.
        std::size_t lines;
        std::function<void(const RunState&)> check;
    } cases[] = {
        {"names of the wrong type and too long",
         {{"names", {1, "Bo", "A name much too long for a seat"}}},
         2,
         [](const RunState& r) {
             // The number 1 and the overlong name each cost one line and fall back to the seat's
             // default, index plus one; "Bo" between them is kept.
             EXPECT_EQ(r.party.names[0], "Player 1");
             EXPECT_EQ(r.party.names[1], "Bo");
             EXPECT_EQ(r.party.names[2], "Player 3");
         }},
        {"a round of one seat is no round",
         {{"round", {{"seats", {json::object()}}}}},
         0,
         [](const RunState& r) { EXPECT_FALSE(r.party.round); }},
        {"points, pack and pick out of range",
         {{"round",
           {{"pack", 9}, {"picked", 7}, {"seats", {{{"points", -5}}, {{"points", "x"}}}}}}},
         4,
         [](const RunState& r) {
             // Pack 9, pick 7, points of -5 and points "x" make the four lines. Each falls back by
             // itself, to 1 or 0, and the round with its two seats stands.
             ASSERT_TRUE(r.party.round);
             EXPECT_EQ(r.party.round->setup.pack, 1);
             EXPECT_EQ(r.party.round->picked, 0);
             EXPECT_EQ(r.party.round->seats[0].points, 0);
             EXPECT_EQ(r.party.round->seats[1].points, 0);
         }},
        {"an empty own prompt and an unknown view",
         {{"own", {{{"pack", 1}, {"kind", "truth"}, {"text", ""}}}}, {"finds", {"b01m", "zzz"}}},
         0,
         [](const RunState& r) {
             EXPECT_TRUE(r.party.ownPrompts.empty());
             EXPECT_TRUE(r.hunt.found("b01m"));
             // "zzz" is not counted, so a find the game does not know cannot raise the total.
             EXPECT_EQ(r.hunt.foundCount(), 1);
         }},
        {"settings of the wrong type",
         {{"settings", {{"sound", "loud"}, {"keep", true}}}},
         1,
         [](const RunState& r) {
             // "loud" is no boolean, so sound stays at its default while keep beside it is still
             // read.
             EXPECT_TRUE(r.settings.sound);
             EXPECT_TRUE(r.settings.keep);
         }},
        {"a body that is not an object", json::array({1, 2}), 1,
         [](const RunState& r) { EXPECT_FALSE(r.party.round); }},
    };
    for (const auto& c : cases) {
        const Read read = readBack(c.body);
        EXPECT_EQ(read.lines.size(), c.lines) << c.what;
        // Every complaint has to name the save it came from, whatever field it is about.
        for (const std::string& line : read.lines)
            EXPECT_NE(line.find("test.save"), std::string::npos) << c.what << ": " << line;
        c.check(read.run);
    }
}

} // namespace
