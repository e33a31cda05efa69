/*
 * Turns prompt text into decks and deals from them, and fits prompt text to a card. A deal goes
 * from the library to one deck per pack and kind. That deck is filled on first use from its file,
 * or from the built-in prompts, then joined by the group's own and set back to its kept place.
 * Inside a deck the prompts are addressed by index, file prompts first and own ones after, and a
 * list of free indexes says what may still be drawn. After each deal the deck's place is copied to
 * the shared places, so the kept state follows every draw.
 */
#include "party/prompt_deck.hpp"

#include "engine/core/utf8.hpp"

#include <algorithm>

namespace korvella::party {

namespace {

// Stand-ins for a pack's kind whose file is missing: mild enough for any pack.
const std::vector<std::string> builtInTruths = {
    "What is the funniest thing that happened to you this year?",
    "Which song do you secretly know every word of?",
    "What was your favourite toy as a child?",
    "Who in this room would you call first for help?",
};
// Neither built-in list may be empty: they are the last resort, and a deck without prompts deals
// number 0 and an empty text.
const std::vector<std::string> builtInDares = {
    "Do your best impression of someone in this room.",
    "Sing the chorus of a song chosen by the player on your left.",
    "Talk like a pirate until your next turn.",
    "Show the group your best dance move.",
};

std::string_view trimmed(std::string_view line) {
    // Lines are split at '\n' alone, so a "\r\n" ending leaves its '\r' here. A line of nothing
    // but blanks is used up by this loop and comes back empty.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    return line;
}

// The bytes of the first `limit` characters of a UTF-8 text.
std::size_t firstCharacters(std::string_view text, std::size_t limit) {
    // Stops at the limit or at the end of the text, whichever comes first, so a result smaller
    // than the text's size means that characters are left over.
    std::size_t at = 0;
    for (std::size_t n = 0; n < limit && at < text.size(); ++n)
        kv::nextCodepoint(text, at);
    return at;
}

// Keeps the order of `own`, which decides the indexes the prompts get in PromptDeck::setOwn.
std::vector<std::string> ownOf(const std::vector<OwnPrompt>& own, int pack, Kind kind) {
    std::vector<std::string> texts;
    for (const OwnPrompt& prompt : own)
        if (prompt.pack == pack && prompt.kind == kind) texts.push_back(prompt.text);
    return texts;
}

} // namespace

std::string promptFile(int pack, Kind kind) {
    // Packs count from 1 and the table from 0.
    return std::string("prompts/") + packs.at(static_cast<std::size_t>(pack - 1)).key + "_" +
           kindName(kind) + ".txt";
}

std::vector<std::string> parsePrompts(std::string_view text, std::size_t* tooLong) {
    std::vector<std::string> prompts;
    // Set to zero first, so the count covers this text alone whatever the caller's variable held.
    if (tooLong) *tooLong = 0;
    // A byte order mark at the start belongs to no prompt.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    while (!text.empty()) {
        // A last line without a newline gives npos: substr then takes all that remains, and the
        // emptied text ends the loop.
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Tested after trimming, so an indented '#' marks a comment too. The empty test must stay
        // first, as front() needs a character.
        if (line.empty() || line.front() == '#') continue;
        // A line of exactly 300 characters passes; with 301 a character remains and the line is
        // dropped.
        if (firstCharacters(line, promptLimit) < line.size()) {
            if (tooLong) ++*tooLong;
            continue;
        }
        prompts.emplace_back(line);
    }
    return prompts;
}

PromptText readPrompt(std::string_view line) {
    PromptText prompt;
    line = trimmed(line);
    // "[30s]" closes the line; anything else in brackets is the prompt's own.
    if (line.size() >= 4 && line.back() == ']') {
        // The last '[' counts: "Hold [it] [30s]" gives 30 seconds and keeps "Hold [it]". As the
        // line ends in ']', a '[' found lies before it and the length below cannot go under zero.
        const std::size_t open = line.rfind('[');
        const std::string_view inside = open == std::string_view::npos
                                            ? std::string_view{}
                                            : line.substr(open + 1, line.size() - open - 2);
        int seconds = 0;
        // Two to four characters ending in 's' leave one to three digits, so the sum stays at 999
        // or less and cannot overflow.
        bool digits = inside.size() >= 2 && inside.size() <= 4 && inside.back() == 's';
        // Stops short of the 's': "30s" goes 0, 3, 30.
        for (std::size_t i = 0; digits && i + 1 < inside.size(); ++i) {
            if (inside[i] < '0' || inside[i] > '9') digits = false;
            seconds = seconds * 10 + (inside[i] - '0');
        }
        const std::string_view before =
            open == std::string_view::npos ? std::string_view{} : trimmed(line.substr(0, open));
        // If one condition fails, the brackets stay in the text and seconds stays 0: "[4s]" is
        // under the minimum, and "[30s]" alone would leave no prompt.
        if (digits && seconds >= minPromptSeconds && seconds <= maxPromptSeconds &&
            !before.empty()) {
            prompt.seconds = seconds;
            line = before;
        }
    }
    prompt.text = std::string(line);
    return prompt;
}

bool namesPlayer(std::string_view text) {
    return text.find("{player}") != std::string_view::npos;
}

std::string fillPlayer(std::string_view text, std::string_view name) {
    std::string out;
    constexpr std::string_view mark = "{player}";
    // Each turn moves the text up to the mark into `out`, adds the name and cuts both off the
    // front. Only the remaining text is searched, so a name that itself contains "{player}" is not
    // filled again.
    for (std::size_t at; (at = text.find(mark)) != std::string_view::npos;) {
        out.append(text.substr(0, at)).append(name);
        text.remove_prefix(at + mark.size());
    }
    return out.append(text);
}

// fileCount_ is taken from the member, not from the moved parameter, which works because prompts_
// is declared before fileCount_. Keep that order.
PromptDeck::PromptDeck(std::vector<std::string> prompts)
    : prompts_(std::move(prompts)), fileCount_(prompts_.size()) {}

void PromptDeck::setOwn(const std::vector<std::string>& own) {
    // Indexes below fileCount_ keep their meaning through every change of own prompts; those from
    // fileCount_ on are given out anew.
    prompts_.resize(fileCount_);
    prompts_.insert(prompts_.end(), own.begin(), own.end());
    // An old own index could now point at another prompt or past the end, so all of them go and
    // the undealt ones are added again below.
    std::erase_if(free_, [this](int index) { return index >= static_cast<int>(fileCount_); });
    // Before the first deal the deck fills itself with every prompt.
    if (free_.empty() && ownDealt_.empty()) return;
    // A copy to strike from, so each dealt text holds back one prompt only: with "A" dealt once
    // and "A" listed twice, one stays out and the other is free. ownDealt_ itself is left whole,
    // so a prompt removed and added again before the next shuffle stays out.
    std::vector<std::string> dealt = ownDealt_;
    for (std::size_t j = 0; j < own.size(); ++j) {
        const auto seen = std::find(dealt.begin(), dealt.end(), own[j]);
        if (seen != dealt.end()) {
            dealt.erase(seen);
            continue;
        }
        free_.push_back(static_cast<int>(fileCount_ + j));
    }
}

PromptDeck::Dealt PromptDeck::deal(kv::Random& random) {
    if (prompts_.empty()) return {};
    // The own prompts' record goes with the refill, since both describe the same shuffle. The
    // prompt dealt last is free again too and may come up twice running.
    if (free_.empty()) {
        ownDealt_.clear();
        for (int i = 0; i < static_cast<int>(prompts_.size()); ++i)
            free_.push_back(i);
    }
    // The Overview's deal: an index into what is still free, then removed.
    const int pick = random.range(0, static_cast<int>(free_.size()) - 1);
    const int index = free_[static_cast<std::size_t>(pick)];
    free_.erase(free_.begin() + pick);
    // Noted by text rather than by index, as setOwn may give the same prompt another index.
    if (index >= static_cast<int>(fileCount_))
        ownDealt_.push_back(prompts_[static_cast<std::size_t>(index)]);
    // An own prompt's number runs on after the file's: with 20 file prompts the first own one is
    // 21.
    return {index + 1, prompts_[static_cast<std::size_t>(index)]};
}

// Always marked as dealt, which is what lets restore take it. An empty free list is a valid place:
// the next deal shuffles again.
DeckPlace PromptDeck::place() const {
    return {true, free_, ownDealt_};
}

void PromptDeck::restore(const DeckPlace& place) {
    if (!place.dealt) return;
    // Guards against an index listed twice, which would be dealt twice in one shuffle. For a deck
    // of 3, the free list 2, 5, 2 leaves just 2.
    std::vector<bool> seen(prompts_.size(), false);
    free_.clear();
    for (const int index : place.free) {
        if (index < 0 || index >= static_cast<int>(prompts_.size())) continue;
        if (seen[static_cast<std::size_t>(index)]) continue;
        seen[static_cast<std::size_t>(index)] = true;
        free_.push_back(index);
    }
    ownDealt_ = place.ownDealt;
}

PromptDeck& PromptLibrary::deck(int pack, Kind kind) {
    // Needs a pack from 1 to packCount; deal corrects the number before it calls here and setOwn
    // loops within the range.
    const auto p = static_cast<std::size_t>(pack - 1);
    const auto k = static_cast<std::size_t>(kind == Kind::Truth ? 0 : 1);
    if (!loaded_[p][k]) {
        // Set before the read, so a file that fails is not tried again at each deal.
        loaded_[p][k] = true;
        const std::string file = promptFile(pack, kind);
        std::string text;
        std::vector<std::string> prompts;
        std::size_t tooLong = 0;
        const bool read = read_(file, text);
        if (read) prompts = parsePrompts(text, &tooLong);
        if (tooLong > 0)
            log_.warn("prompts \"%s\": %zu %s longer than %zu characters left out", file.c_str(),
                      tooLong, tooLong == 1 ? "line" : "lines", promptLimit);
        // Covers both a failed read and a file without a usable line; only the second is logged
        // here.
        if (prompts.empty()) {
            if (read) log_.warn("prompts \"%s\" hold no prompt; using built-in ones", file.c_str());
            prompts = kind == Kind::Truth ? builtInTruths : builtInDares;
        }
        decks_[p][k] = PromptDeck(std::move(prompts));
        // Own prompts must be in before the place is restored: restore drops indexes past the end
        // of the deck, and setOwn would throw out the own indexes just restored.
        decks_[p][k].setOwn(ownOf(own_, pack, kind));
        decks_[p][k].restore(places_[p][k]);
    }
    return decks_[p][k];
}

void PromptLibrary::setOwn(const std::vector<OwnPrompt>& own) {
    // Kept for the decks not loaded yet, which take their share from here in deck().
    own_ = own;
    for (int pack = 1; pack <= packCount; ++pack)
        for (const Kind kind : {Kind::Truth, Kind::Dare})
            if (loaded_[static_cast<std::size_t>(pack - 1)][kind == Kind::Truth ? 0 : 1]) {
                PromptDeck& changed = deck(pack, kind);
                changed.setOwn(ownOf(own_, pack, kind));
                auto& place =
                    places_[static_cast<std::size_t>(pack - 1)][kind == Kind::Truth ? 0 : 1];
                // place() marks its result as dealt, so a place without that mark is left as it
                // is.
                if (place.dealt) place = changed.place();
            }
}

PromptDeck::Dealt PromptLibrary::deal(int pack, Kind kind, kv::Random& random) {
    // An unknown pack falls back to the first, before the number is used as an index.
    if (pack < 1 || pack > packCount) pack = 1;
    PromptDeck& dealing = deck(pack, kind);
    const PromptDeck::Dealt dealt = dealing.deal(random);
    places_[static_cast<std::size_t>(pack - 1)][kind == Kind::Truth ? 0 : 1] = dealing.place();
    return dealt;
}

std::vector<std::string> wrapLines(std::string_view text, double width,
                                   const std::function<double(std::string_view)>& measure) {
    text = text.substr(0, firstCharacters(text, promptLimit));
    std::vector<std::string> lines;
    std::string line;
    // Adds one word to the open line, or closes that line and starts another. With width 5 and one
    // unit a character, "ab cdefghi" gives "ab", "cdefg" and an open "hi".
    auto place = [&](std::string_view word) {
        const std::string joined =
            line.empty() ? std::string(word) : line + " " + std::string(word);
        if (measure(joined) <= width) {
            line = joined;
            return;
        }
        if (!line.empty()) lines.push_back(std::move(line));
        line.clear();
        // A word wider than a whole line goes in pieces, a character at a time.
        std::string piece;
        for (std::size_t i = 0; i < word.size();) {
            std::size_t next = i;
            kv::nextCodepoint(word, next);
            const std::size_t n = next - i;
            const std::string longer = piece + std::string(word.substr(i, n));
            // A piece takes at least one character even if that alone is too wide, so no empty
            // line comes out.
            if (!piece.empty() && measure(longer) > width) {
                lines.push_back(std::move(piece));
                piece = std::string(word.substr(i, n));
            } else {
                piece = longer;
            }
            i += n;
        }
        // The last piece stays open, so the next word may still join it.
        line = std::move(piece);
    };
    std::size_t i = 0;
    while (i < text.size()) {
        // Runs of spaces shrink to the single one that joins two words. Only ' ' separates; other
        // white space stays inside its word.
        while (i < text.size() && text[i] == ' ')
            ++i;
        std::size_t end = text.find(' ', i);
        if (end == std::string_view::npos) end = text.size();
        // Spaces at the end of the text leave an empty range here, which is no word.
        if (end > i) place(text.substr(i, end - i));
        i = end;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

} // namespace korvella::party
