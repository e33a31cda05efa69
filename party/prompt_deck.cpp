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
const std::vector<std::string> builtInDares = {
    "Do your best impression of someone in this room.",
    "Sing the chorus of a song chosen by the player on your left.",
    "Talk like a pirate until your next turn.",
    "Show the group your best dance move.",
};

std::string_view trimmed(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    return line;
}

// The bytes of the first `limit` characters of a UTF-8 text.
std::size_t firstCharacters(std::string_view text, std::size_t limit) {
    std::size_t at = 0;
    for (std::size_t n = 0; n < limit && at < text.size(); ++n)
        kv::nextCodepoint(text, at);
    return at;
}

} // namespace

const char* kindName(Kind kind) {
    return kind == Kind::Truth ? "truth" : "dare";
}

std::string promptFile(int pack, Kind kind) {
    return std::string("prompts/") + packs.at(static_cast<std::size_t>(pack - 1)).key + "_" +
           kindName(kind) + ".txt";
}

std::vector<std::string> parsePrompts(std::string_view text, std::size_t* tooLong) {
    std::vector<std::string> prompts;
    if (tooLong) *tooLong = 0;
    // A byte order mark at the start belongs to no prompt.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        if (firstCharacters(line, promptLimit) < line.size()) {
            if (tooLong) ++*tooLong;
            continue;
        }
        prompts.emplace_back(line);
    }
    return prompts;
}

PromptDeck::PromptDeck(std::vector<std::string> prompts) : prompts_(std::move(prompts)) {}

PromptDeck::Dealt PromptDeck::deal(kv::Random& random) {
    if (prompts_.empty()) return {};
    if (free_.empty())
        for (int i = 0; i < static_cast<int>(prompts_.size()); ++i)
            free_.push_back(i);
    // The Overview's deal: an index into what is still free, then removed.
    const int pick = random.range(0, static_cast<int>(free_.size()) - 1);
    const int index = free_[static_cast<std::size_t>(pick)];
    free_.erase(free_.begin() + pick);
    return {index + 1, prompts_[static_cast<std::size_t>(index)]};
}

PromptDeck& PromptLibrary::deck(int pack, Kind kind) {
    const auto p = static_cast<std::size_t>(pack - 1);
    const auto k = static_cast<std::size_t>(kind == Kind::Truth ? 0 : 1);
    if (!loaded_[p][k]) {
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
        if (prompts.empty()) {
            if (read) log_.warn("prompts \"%s\" hold no prompt; using built-in ones", file.c_str());
            prompts = kind == Kind::Truth ? builtInTruths : builtInDares;
        }
        decks_[p][k] = PromptDeck(std::move(prompts));
    }
    return decks_[p][k];
}

PromptDeck::Dealt PromptLibrary::deal(int pack, Kind kind, kv::Random& random) {
    return deck(pack < 1 || pack > packCount ? 1 : pack, kind).deal(random);
}

std::vector<std::string> wrapLines(std::string_view text, double width,
                                   const std::function<double(std::string_view)>& measure) {
    text = text.substr(0, firstCharacters(text, promptLimit));
    std::vector<std::string> lines;
    std::string line;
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
            if (!piece.empty() && measure(longer) > width) {
                lines.push_back(std::move(piece));
                piece = std::string(word.substr(i, n));
            } else {
                piece = longer;
            }
            i += n;
        }
        line = std::move(piece);
    };
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        std::size_t end = text.find(' ', i);
        if (end == std::string_view::npos) end = text.size();
        if (end > i) place(text.substr(i, end - i));
        i = end;
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

} // namespace korvella::party
