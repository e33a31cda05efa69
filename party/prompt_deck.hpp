// The prompts of the party round: five packs of truths and dares read from
// plain text files, each pack's kind dealt without repeats until it is used
// up, then shuffled again.
#pragma once

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvella::party {

enum class Kind { Truth, Dare };
const char* kindName(Kind kind);

struct PackInfo {
    // As in the file names: "prompts/family_truth.txt".
    const char* key;
    const char* title;
};
inline constexpr int packCount = 5;
// Theme icon 1 to 5 in order.
inline constexpr std::array<PackInfo, packCount> packs = {{
    {"family", "Family"},
    {"friends", "Friends"},
    {"party", "Party"},
    {"couples", "Couples"},
    {"wild", "Wild"},
}};
// The file of a pack (1 to 5) and kind, relative to the asset folder.
std::string promptFile(int pack, Kind kind);

// The most characters a prompt may have; the packs' longest is under 100.
inline constexpr std::size_t promptLimit = 300;

// One prompt a line; blank lines and lines starting with '#' are left out,
// as are the ends of lines (spaces, a carriage return). A line longer than
// promptLimit characters is no prompt: it is left out and counted in
// `tooLong`.
std::vector<std::string> parsePrompts(std::string_view text, std::size_t* tooLong = nullptr);

class PromptDeck {
  public:
    struct Dealt {
        // From 1, the prompt's place among the file's prompts.
        int number = 0;
        std::string text;
    };

    PromptDeck() = default;
    explicit PromptDeck(std::vector<std::string> prompts);
    bool empty() const { return prompts_.empty(); }
    std::size_t size() const { return prompts_.size(); }
    // Draws one of the prompts not dealt since the last shuffle; when all
    // have been dealt, every one is free again.
    Dealt deal(kv::Random& random);

  private:
    std::vector<std::string> prompts_;
    std::vector<int> free_;
};

// Every pack and kind, read when first dealt from.
class PromptLibrary {
  public:
    using Reader = std::function<bool(const std::string& file, std::string& text)>;
    // `read` gives a file's whole text, false when it cannot be read (and
    // the reader has named it).
    PromptLibrary(Reader read, const kv::Log& log) : read_(std::move(read)), log_(log) {}

    // pack 1 to 5. A few built-in prompts stand in for a file that cannot be
    // read or holds no prompt; one that holds none, or lines too long, is
    // named on the log once.
    PromptDeck::Dealt deal(int pack, Kind kind, kv::Random& random);

  private:
    PromptDeck& deck(int pack, Kind kind);

    Reader read_;
    const kv::Log& log_;
    std::array<std::array<PromptDeck, 2>, packCount> decks_{};
    std::array<std::array<bool, 2>, packCount> loaded_{};
};

// Greedy word wrap to lines no wider than `width` as `measure` reads them; a
// word too long for a line alone is broken between characters. Only the
// first promptLimit characters are laid out, so that no text, however long,
// holds up the frame.
std::vector<std::string> wrapLines(std::string_view text, double width,
                                   const std::function<double(std::string_view)>& measure);

} // namespace korvella::party
