#include "game/box_lists.hpp"

#include <algorithm>
#include <cctype>

namespace korvella {

namespace {

// Stand-ins for a pack whose dares cannot be read: mild enough for any pack.
const std::vector<std::string> builtInDares = {
    "Do your best impression of someone in this room.",
    "Sing the chorus of a song chosen by {player}.",
    "Talk like a pirate until your next turn.",
    "Show the group your best dance move. [20s]",
    "Tell a joke; if nobody laughs, tell another.",
    "Speak only in questions until your next turn.",
    "Balance a spoon on your nose. [15s]",
    "Give {player} a compliment in a silly voice.",
};

// The result is a view into the same characters, so it is valid only as long as the text passed
// in. The '\r' is cut at the end for files with Windows line ends.
std::string_view trimmed(std::string_view line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    return line;
}

// The rest of `line` after `words` at its start, in any case, with the blanks
// and commas between; none when it does not start so.
std::optional<std::string_view> after(std::string_view line, std::string_view words) {
    // This check also keeps the loop below from reading past the end of a short line.
    if (line.size() < words.size()) return std::nullopt;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const auto a = static_cast<unsigned char>(line[i]);
        const auto b = static_cast<unsigned char>(words[i]);
        if (std::tolower(a) != std::tolower(b)) return std::nullopt;
    }
    std::string_view rest = line.substr(words.size());
    // "Never have I everything" is no repeat of the words.
    if (!rest.empty() && std::isalpha(static_cast<unsigned char>(rest.front())))
        return std::nullopt;
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == ',' || rest.front() == ':' ||
                             rest.front() == '.' || rest.front() == '\t'))
        rest.remove_prefix(1);
    return rest;
}

} // namespace

// A UTF-8 byte order mark is skipped first, or it would stick to the first line and hide a leading
// '#'. Lines are trimmed before the tests, so an indented '#' still marks a comment.
std::vector<std::string> parseListLines(std::string_view text) {
    std::vector<std::string> lines;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        // A last line without a newline empties the text and so ends the loop; otherwise the
        // search goes on just past the newline.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == '#') continue;
        lines.emplace_back(line);
    }
    return lines;
}

std::vector<std::string> readList(const kv::AssetFiles& files, const std::string& file,
                                  const std::vector<std::string>& standIns) {
    const std::optional<kv::Bytes> bytes = files.read(file);
    if (!bytes) return standIns;
    std::vector<std::string> lines = parseListLines(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (lines.empty()) {
        files.log().warn("list \"%s\" holds no line; using built-in ones", file.c_str());
        return standIns;
    }
    return lines;
}

// Takes a closing time such as "[20s]" off the line, then puts someone's name in place of each
// {player}. A bracket that fails any test stays in the text, and seconds keeps its default.
BoxDare readDare(std::string_view line, std::string_view someone) {
    BoxDare dare;
    line = trimmed(line);
    if (line.size() >= 4 && line.back() == ']') {
        const std::size_t open = line.rfind('[');
        if (open != std::string_view::npos) {
            const std::string_view inside = line.substr(open + 1, line.size() - open - 2);
            int seconds = 0;
            // One to three digits and an 's' are accepted, which keeps the sum small. "20s" gives
            // 2, then 20; "300s" passes the range below, while "4s" and "301s" don't.
            bool digits = inside.size() >= 2 && inside.size() <= 4 && inside.back() == 's';
            for (std::size_t i = 0; digits && i + 1 < inside.size(); ++i) {
                if (inside[i] < '0' || inside[i] > '9') digits = false;
                seconds = seconds * 10 + (inside[i] - '0');
            }
            // A time alone is no dare: the line stays as it is.
            const bool rest = !trimmed(line.substr(0, open)).empty();
            if (digits && rest && seconds >= 5 && seconds <= 300) {
                dare.seconds = seconds;
                line = trimmed(line.substr(0, open));
            }
        }
    }
    constexpr std::string_view mark = "{player}";
    // The name goes straight to the output and the search moves on past the mark, so a name that
    // itself contains {player} can't cause an endless loop.
    for (std::size_t at; (at = line.find(mark)) != std::string_view::npos;) {
        dare.text.append(line.substr(0, at)).append(someone);
        line.remove_prefix(at + mark.size());
    }
    dare.text.append(line);
    return dare;
}

std::string packDareFile(int pack) {
    return std::string("prompts/") + packInfo(pack).key + "_dare.txt";
}

std::vector<std::string> packDares(const kv::AssetFiles& files, int pack) {
    return readList(files, packDareFile(pack), builtInDares);
}

std::vector<std::string> ownDares(const std::vector<OwnPrompt>& own, int pack) {
    std::vector<std::string> dares;
    for (const OwnPrompt& prompt : own)
        if (prompt.pack == pack && prompt.kind == Kind::Dare) dares.push_back(prompt.text);
    return dares;
}

// The split is at the first bar, so "fly | swim | run" gives "fly" and "swim | run". The blanks
// around the bar are required.
std::optional<Choices> splitChoices(std::string_view line) {
    constexpr std::string_view bar = " | ";
    const std::size_t at = line.find(bar);
    if (at == std::string_view::npos) return std::nullopt;
    Choices choices{std::string(trimmed(line.substr(0, at))),
                    std::string(trimmed(line.substr(at + bar.size())))};
    // "Would you rather" opens the card already.
    for (std::string* side : {&choices.a, &choices.b}) {
        // The rest is a view into the very string being replaced, so it is copied into a new
        // string before the assignment.
        if (const auto rest = after(*side, "would you rather")) *side = std::string(*rest);
        while (!side->empty() && (side->back() == '?' || side->back() == ' '))
            side->pop_back();
    }
    // Tested after the cuts, since a side such as "Would you rather?" becomes empty only then.
    if (choices.a.empty() || choices.b.empty()) return std::nullopt;
    return choices;
}

// Lines that don't split are counted and reported in a single warning, so positions in the result
// may differ from those in the list.
std::vector<Choices> choicesOf(const std::vector<std::string>& lines, const kv::Log& log,
                               const std::string& file) {
    std::vector<Choices> cards;
    int bad = 0;
    for (const std::string& line : lines) {
        if (auto choices = splitChoices(line))
            cards.push_back(std::move(*choices));
        else
            ++bad;
    }
    if (bad > 0)
        log.warn("list \"%s\": %d line(s) without two choices on either side of \" | \" left out",
                 file.c_str(), bad);
    return cards;
}

std::string neverStatement(std::string_view line) {
    line = trimmed(line);
    if (const auto rest = after(line, "never have i ever")) return std::string(*rest);
    return std::string(line);
}

// "Who is most likely to cry?" becomes "cry". Both openings are tried in any case, and a line with
// neither loses only its closing question marks and blanks.
std::string likelyPhrase(std::string_view line) {
    line = trimmed(line);
    if (const auto rest = after(line, "who is most likely to")) line = *rest;
    if (const auto rest = after(line, "who's most likely to")) line = *rest;
    while (!line.empty() && (line.back() == '?' || line.back() == ' '))
        line.remove_suffix(1);
    return std::string(line);
}

// Draws one of the positions still free and removes it, so a position comes up once per pass
// through the deck. An empty deck gives 0, which is no valid position, so callers must check for
// lines first.
std::size_t LineDeck::deal(kv::Random& random) {
    if (count_ == 0) return 0;
    if (free_.empty()) {
        for (std::size_t i = 0; i < count_; ++i)
            free_.push_back(i);
        dealt_ = 0;
    }
    auto draw = [&] {
        return static_cast<std::size_t>(random.range(0, static_cast<int>(free_.size()) - 1));
    };
    // The redraw below can end because a full deck of two or more has another card. With three
    // cards and 2 shown last, 2 is drawn again until 0 or 1 comes; a deck of one must repeat.
    std::size_t pick = draw();
    // A full deck again: its first card is drawn again while it is the one
    // just shown.
    while (free_.size() == count_ && count_ > 1 && last_ && free_[pick] == *last_)
        pick = draw();
    const std::size_t index = free_[pick];
    free_.erase(free_.begin() + static_cast<std::ptrdiff_t>(pick));
    last_ = index;
    ++dealt_;
    return index;
}

// A round in progress supplies its own names and seat count; otherwise default names fill the
// seats chosen in the setup. Both counts are clamped, so the list is never empty during a round.
std::vector<std::string> boxSeatNames(const RunState& run) {
    std::vector<std::string> names;
    if (run.party.round) {
        const int seats = std::clamp(run.party.round->seatCount(), 1, maxRoundSeats);
        for (int seat = 1; seat <= seats; ++seat)
            names.push_back(run.party.name(seat));
        return names;
    }
    const int seats = std::clamp(run.roundSetup.seats, minRoundSeats, maxRoundSeats);
    for (int seat = 1; seat <= seats; ++seat)
        names.push_back(defaultName(seat));
    return names;
}

} // namespace korvella
