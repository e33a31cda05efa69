// The written lists the party-box games read (statements, choices, words,
// the prompt packs' dares), dealt at random without repeats, and the seats a
// game speaks of. A list that cannot be read, or holds nothing, gives way to
// a few built-in lines, so a game always has something to show.
#pragma once

#include "engine/assets/asset_files.hpp"
#include "engine/core/random.hpp"
#include "game/app.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvella {

// One entry a line. Blank lines and lines starting with '#' are left out; a
// byte order mark, the blanks around a line and a carriage return are not
// part of it.
std::vector<std::string> parseListLines(std::string_view text);

// The entries of a list file. Where the file cannot be read (the reader names
// it) or holds no entry (named here, once per call), the stand-ins.
std::vector<std::string> readList(const kv::AssetFiles& files, const std::string& file,
                                  const std::vector<std::string>& standIns);

// A dare of a prompt pack as a party-box game shows it: "[30s]" closing the
// line makes it timed (5 to 300 seconds); "{player}" names `someone`.
struct BoxDare {
    std::string text;
    int seconds = 0;
};
BoxDare readDare(std::string_view line, std::string_view someone);
// "prompts/family_dare.txt" for pack 1, ...; a pack out of range is pack 1.
std::string packDareFile(int pack);
// The pack's dares, a few mild ones where its file cannot be read.
std::vector<std::string> packDares(const kv::AssetFiles& files, int pack);
// The dares the group wrote for the pack, which join its file's.
std::vector<std::string> ownDares(const std::vector<OwnPrompt>& own, int pack);
// Pack 5 is for adults only.
inline bool adultPack(int pack) {
    return pack == packCount;
}

// "A | B": two choices of a "would you rather" card; none for a line without
// the bar or with an empty side.
struct Choices {
    std::string a;
    std::string b;
};
std::optional<Choices> splitChoices(std::string_view line);
// The cards of a list of choices; lines that are no card are left out, and
// named on the log once, with how many, as `file`'s.
std::vector<Choices> choicesOf(const std::vector<std::string>& lines, const kv::Log& log,
                               const std::string& file);
// What follows "Never have I ever": a line may repeat those words, which the
// card already shows.
std::string neverStatement(std::string_view line);
// What follows "Who is most likely to", without its question mark.
std::string likelyPhrase(std::string_view line);

// Entries drawn at random, each once until all have been drawn, then all
// again; the first of a new round is never the last of the one before.
class LineDeck {
  public:
    explicit LineDeck(std::size_t count = 0) : count_(count) {}
    std::size_t size() const { return count_; }
    // An index below size(); 0 for an empty deck.
    std::size_t deal(kv::Random& random);
    // How many have been drawn since the deck was last full.
    std::size_t dealtThisRound() const { return dealt_; }

  private:
    std::size_t count_;
    std::size_t dealt_ = 0;
    std::vector<std::size_t> free_;
    std::optional<std::size_t> last_;
};

// The seats a game speaks of: the party round's names where a round was set
// up, else "Player 1" ... for the setup page's number of players (2 to 12).
std::vector<std::string> boxSeatNames(const RunState& run);

} // namespace korvella
