// The party box's written lists: how a line becomes an entry, what stands in
// for a list that is missing or empty, the cards dealt from them and the
// seats the games speak of.
#include "game/box_lists.hpp"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace korvella;
using Lines = std::vector<std::string>;

// The list files read by the tests below are named relative to this folder, so "plain.txt" means
// the one in here.
const std::string fixtures = std::string(KORVELLA_TEST_DATA) + "/partybox/fixtures";

// Reads the fixtures while keeping each logged line, so a test can count the warnings a call
// caused. Each test or case makes its own, which starts its count at zero.
struct Files {
    Lines warnings;
    // The lambda holds this object's address, so a copied or moved Files would go on writing to
    // the old one. The member order matters too: warnings must exist before the log that fills it,
    // and the log before the files that take it.
    kv::Log log{[this](std::string_view line) { warnings.emplace_back(line); }};
    kv::AssetFiles files{fixtures, log};
    // The members are built before this body runs, so whatever the log received while the files
    // were being set up is dropped and only the test's own calls count.
    Files() { warnings.clear(); }
    // Warnings that name the file.
    int naming(const std::string& file) const {
        // Counts lines, not mentions: a warning holding the name twice still adds one. The match
        // is by substring, so a name that is part of another would count for both.
        int n = 0;
        for (const auto& line : warnings)
            if (line.find(file) != std::string::npos) ++n;
        return n;
    }
};

// The cases fix the order of trimming and judging: a byte order mark and a carriage return are no
// part of an entry, a line of blanks is no entry, and '#' makes a comment only at the start, so "a
// # not a comment" stays whole.
TEST(BoxLists, ALineIsAnEntryWithoutCommentsBlanksOrItsEnds) {
    const struct {
        const char* text;
        Lines lines;
    } cases[] = {
        {"", {}},
        {"one\ntwo", {"one", "two"}},
        {"\xEF\xBB\xBFone\n", {"one"}},
        {"# comment\n\n  \t\nentry\n", {"entry"}},
        {"  padded  \r\nnext\r\n", {"padded", "next"}},
        {"a # not a comment\n#x\n", {"a # not a comment"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseListLines(c.text), c.lines) << c.text;
}

TEST(BoxLists, AMissingOrEmptyListGivesItsStandInsAndIsNamedOnce) {
    const Lines standIns = {"stand-in"};
    {
        Files f;
        EXPECT_EQ(readList(f.files, "plain.txt", standIns),
                  (Lines{"first entry", "second entry", "third"}));
        EXPECT_EQ(f.naming("plain.txt"), 0);
    }
    for (const char* file : {"empty.txt", "nowhere.txt"}) {
        Files f;
        EXPECT_EQ(readList(f.files, file, standIns), standIns) << file;
        EXPECT_EQ(f.naming(file), 1) << file;
    }
}

// A time counts from 5 to 300 seconds, both included. Outside that range, or without digits and an
// "s", the marker stays in the text and the seconds are 0. "Hop [30s]" would lose its marker and
// the blank before it, while a bare "[30s]" is kept, since nothing would be left to do.
TEST(BoxLists, ADareMayBeTimedAndNameSomeone) {
    const struct {
        const char* line;
        const char* text;
        int seconds;
    } cases[] = {
        {"Hop on one leg. [30s]", "Hop on one leg.", 30},
        {"Hop [5s]", "Hop", 5},
        {"Hop [300s]", "Hop", 300},
        {"Hop [4s]", "Hop [4s]", 0},
        {"Hop [301s]", "Hop [301s]", 0},
        {"Hop [xs]", "Hop [xs]", 0},
        {"Hop [30]", "Hop [30]", 0},
        {"[30s]", "[30s]", 0},
        {"Wink at {player}.", "Wink at Ann.", 0},
        {"{player} and {player} [10s]", "Ann and Ann", 10},
    };
    for (const auto& c : cases) {
        const BoxDare dare = readDare(c.line, "Ann");
        EXPECT_EQ(dare.text, c.text) << c.line;
        EXPECT_EQ(dare.seconds, c.seconds) << c.line;
    }
    EXPECT_EQ(packDareFile(1), "prompts/family_dare.txt");
    EXPECT_EQ(packDareFile(5), "prompts/wild_dare.txt");
    // A number past the last pack falls back on the file of pack 5 instead of failing.
    EXPECT_EQ(packDareFile(9), "prompts/wild_dare.txt");
    const std::vector<OwnPrompt> own = {
        {1, Kind::Dare, "ours"}, {1, Kind::Truth, "a truth"}, {2, Kind::Dare, "another pack"}};
    // Pack and kind must both match: of the three prompts, the second is a truth and the third
    // belongs to pack 2, which leaves one.
    EXPECT_EQ(ownDares(own, 1), Lines{"ours"});
    EXPECT_EQ(ownDares(own, 3), Lines{});
    EXPECT_TRUE(adultPack(5));
    EXPECT_FALSE(adultPack(4));
}

TEST(BoxLists, TheCardsOfEachGameLeaveOutWhatTheCardShowsAlready) {
    const struct {
        const char* line;
        bool card;
        const char* a;
        const char* b;
    } choices[] = {
        {"fly | swim", true, "fly", "swim"},
        {"Would you rather fly? | Would you rather swim?", true, "fly", "swim"},
        {"  sing a song  |  dance a dance ", true, "sing a song", "dance a dance"},
        {"a | b | c", true, "a", "b | c"},
        {"left|right", false, "", ""},
        {"no bar", false, "", ""},
        {" | only one", false, "", ""},
        {"only one | ", false, "", ""},
    };
    for (const auto& c : choices) {
        const auto got = splitChoices(c.line);
        // An assertion, not an expectation, because the lines after it read the halves and would
        // otherwise go on with a result that disagrees with the case.
        ASSERT_EQ(got.has_value(), c.card) << c.line;
        if (!got) continue;
        EXPECT_EQ(got->a, c.a) << c.line;
        EXPECT_EQ(got->b, c.b) << c.line;
    }
    const struct {
        const char* line;
        const char* never;
    } nevers[] = {
        {"been on a plane.", "been on a plane."},
        {"Never have I ever been on a plane.", "been on a plane."},
        {"never have I ever, sung in the rain", "sung in the rain"},
        {"Never have I everything", "Never have I everything"},
    };
    for (const auto& c : nevers)
        EXPECT_EQ(neverStatement(c.line), c.never) << c.line;
    const struct {
        const char* line;
        const char* phrase;
    } likelies[] = {
        {"fall asleep at a party", "fall asleep at a party"},
        {"Who is most likely to fall asleep at a party?", "fall asleep at a party"},
        {"who's most likely to sing?  ", "sing"},
    };
    for (const auto& c : likelies)
        EXPECT_EQ(likelyPhrase(c.line), c.phrase) << c.line;
}

TEST(BoxLists, ChoicesOfAFileLeaveOutWhatIsNoCardNamingItOnce) {
    Files f;
    const Lines lines = readList(f.files, "rather.txt", {});
    const auto cards = choicesOf(lines, f.log, "rather.txt");
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].a, "fly");
    EXPECT_EQ(cards[1].b, "dance");
    // However many lines are refused, the file is named in a single warning, which carries their
    // number.
    EXPECT_EQ(f.naming("rather.txt"), 1);
    EXPECT_NE(f.warnings.back().find("3 line"), std::string::npos) << f.warnings.back();
}

TEST(BoxLists, AStatementsFileGivesWhatFollowsNeverHaveIEver) {
    Files f;
    Lines statements = readList(f.files, "never.txt", {});
    for (std::string& line : statements)
        line = neverStatement(line);
    EXPECT_EQ(statements, (Lines{"been on a plane.", "sung in the rain", "swum in the sea"}));
    EXPECT_EQ(f.naming("never.txt"), 0);
}

// Small decks are the hard case for the seam between rounds: with two entries, a round that ended
// on 1 must be followed by one starting with 0. Forty seeds make a chance pass unlikely.
TEST(LineDeck, EveryEntryOnceARoundAndNeverTheSameTwiceInARow) {
    for (const std::size_t count : {1u, 2u, 3u, 7u}) {
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            kv::Random random(seed);
            LineDeck deck(count);
            std::optional<std::size_t> last;
            for (int round = 0; round < 4; ++round) {
                std::set<std::size_t> seen;
                for (std::size_t i = 0; i < count; ++i) {
                    // The count is not reset when a round ends but at the next deal. For three
                    // entries it reads 0, 1, 2 before the first round's deals, then 3, 1, 2 before
                    // those of each later round.
                    EXPECT_EQ(deck.dealtThisRound(), round == 0 && i == 0 ? 0 : i == 0 ? count : i);
                    const std::size_t index = deck.deal(random);
                    ASSERT_LT(index, count);
                    seen.insert(index);
                    // A deck of one has nothing else to deal, so repeats are allowed there. Since
                    // last lives outside the round loop, the check also covers the first deal of a
                    // new round.
                    if (count > 1 && last) {
                        EXPECT_NE(index, *last) << count << " " << seed;
                    }
                    last = index;
                }
                // As many different indices as deals, each below count, means that every entry
                // came up exactly once.
                EXPECT_EQ(seen.size(), count);
            }
        }
    }
    kv::Random random;
    // An empty deck answers 0, which is no valid index into an empty list, so a caller has to
    // check for entries before using it.
    EXPECT_EQ(LineDeck().deal(random), 0u);
}

// Without a round, the setup's count is held between 2 and 12: 1 gives two seats and 40 gives
// twelve.
TEST(BoxSeats, TheRoundsNamesElseNumberedSeatsForTheSetupsCount) {
    RunState run;
    run.roundSetup.seats = 4;
    EXPECT_EQ(boxSeatNames(run), (Lines{"Player 1", "Player 2", "Player 3", "Player 4"}));
    run.roundSetup.seats = 1;
    EXPECT_EQ(boxSeatNames(run).size(), 2u);
    run.roundSetup.seats = 40;
    EXPECT_EQ(boxSeatNames(run).size(), 12u);

    run.party.names[0] = "Anna";
    run.party.names[2] = "Cleo";
    // Once a round exists its seats set the count, here 3 although the setup still says 40. A seat
    // whose name was not set keeps its numbered one.
    run.party.round.emplace();
    run.party.round->seats.resize(3);
    EXPECT_EQ(boxSeatNames(run), (Lines{"Anna", "Player 2", "Cleo"}));
}

} // namespace
