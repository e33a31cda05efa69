// The prompts of the party round: five packs of truths and dares read from
// plain text files, with the group's own joined to them, each pack's kind
// dealt without repeats until it is used up, then shuffled again.
#pragma once

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "game/round_record.hpp"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvella::party {

using korvella::Kind;
using korvella::kindName;
using korvella::packCount;
using korvella::packs;

// The file of a pack (1 to 5) and kind, relative to the asset folder.
std::string promptFile(int pack, Kind kind);

// The most characters a prompt may have; the packs' longest is under 100.
inline constexpr std::size_t promptLimit = 300;

// One prompt a line; blank lines and lines starting with '#' are left out,
// as are the ends of lines (spaces, a carriage return). A line longer than
// promptLimit characters is no prompt: it is left out and counted in
// `tooLong`.
std::vector<std::string> parsePrompts(std::string_view text, std::size_t* tooLong = nullptr);

// A prompt line as the card shows it: "[30s]" at its end makes a timed dare,
// "{player}" in it is filled with another seat's name.
struct PromptText {
    std::string text;
    int seconds = 0;
};
inline constexpr int minPromptSeconds = 5;
inline constexpr int maxPromptSeconds = 300;
PromptText readPrompt(std::string_view line);
bool namesPlayer(std::string_view text);
std::string fillPlayer(std::string_view text, std::string_view name);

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
    // The group's own prompts for this deck, after the file's: one added is
    // free at once, one removed is never dealt again.
    void setOwn(const std::vector<std::string>& own);

    // Where the deck stands, and the same taken back (a kept round): places
    // that do not fit this deck are left out, the rest stay to be dealt.
    DeckPlace place() const;
    void restore(const DeckPlace& place);

  private:
    std::vector<std::string> prompts_;
    std::size_t fileCount_ = 0;
    std::vector<int> free_;
    // Own prompts dealt since the last shuffle, so that setting them again
    // keeps those out until the deck is used up.
    std::vector<std::string> ownDealt_;
};

// Every pack and kind, read when first dealt from.
class PromptLibrary {
  public:
    using Reader = std::function<bool(const std::string& file, std::string& text)>;
    // `read` gives a file's whole text, false when it cannot be read (and
    // the reader has named it).
    // The decks' places live in `places`, part of the run state, so that
    // they can be kept: a deck first dealt from takes its place from there.
    PromptLibrary(Reader read, const kv::Log& log, DeckPlaces& places)
        : read_(std::move(read)), log_(log), places_(places) {}

    // pack 1 to 5. A few built-in prompts stand in for a file that cannot be
    // read or holds no prompt; one that holds none, or lines too long, is
    // named on the log once.
    PromptDeck::Dealt deal(int pack, Kind kind, kv::Random& random);
    // The group's own prompts of every pack and kind.
    void setOwn(const std::vector<OwnPrompt>& own);

  private:
    PromptDeck& deck(int pack, Kind kind);

    Reader read_;
    const kv::Log& log_;
    DeckPlaces& places_;
    std::array<std::array<PromptDeck, 2>, packCount> decks_{};
    std::array<std::array<bool, 2>, packCount> loaded_{};
    std::vector<OwnPrompt> own_;
};

// Greedy word wrap to lines no wider than `width` as `measure` reads them; a
// word too long for a line alone is broken between characters. Only the
// first promptLimit characters are laid out, so that no text, however long,
// holds up the frame.
std::vector<std::string> wrapLines(std::string_view text, double width,
                                   const std::function<double(std::string_view)>& measure);

} // namespace korvella::party
