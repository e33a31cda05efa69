// The written content of the party games as the repository holds it: the
// party round's prompt packs (assets/prompts/) and the party box's cards and
// words (assets/partybox/). Full packs, cards that fit with the longest name
// filled in, only characters the cut-down fonts hold, well-formed countdowns,
// and no two entries so alike that a group reads the same card twice.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

const std::string contentDir = std::string(KORVELLA_TEST_DATA) + "/../assets/";

const char* const packs[] = {"family", "friends", "party", "couples", "wild"};
const char* const foreheadThemes[] = {"animals", "food", "jobs", "stories", "actions", "objects"};

// What a seat's name may grow to; {player} is filled with one.
constexpr std::size_t longestName = 12;
// What the round's card and the party box's cards show in full.
constexpr std::size_t cardCharacters = 90;

struct Entry {
    std::string file;
    int line = 0;
    std::string text;
};

std::string where(const Entry& entry) {
    return entry.file + ":" + std::to_string(entry.line) + " \"" + entry.text + "\"";
}

// One entry a line; blank lines and lines starting with '#' are not entries.
std::vector<Entry> readEntries(const std::string& file) {
    std::ifstream in(contentDir + file, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << contentDir + file;
    std::vector<Entry> entries;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos || line.front() == '#') continue;
        entries.push_back({file, number, line});
    }
    return entries;
}

// The characters of a UTF-8 line, or nothing where it is not UTF-8 or holds a
// character beyond printable Latin-1, the most the game's fonts keep.
std::optional<std::size_t> latin1Length(std::string_view text) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++characters) {
        const auto lead = static_cast<unsigned char>(text[i]);
        unsigned code = lead;
        if (lead < 0x80) {
            ++i;
        } else {
            // Latin-1 above ASCII is two bytes, 1100001x 10xxxxxx.
            if ((lead & 0xFE) != 0xC2 || i + 1 >= text.size()) return std::nullopt;
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            code = ((lead & 0x1Fu) << 6) | (next & 0x3Fu);
            i += 2;
        }
        if (code < 0x20 || code == 0x7F || (code >= 0x80 && code < 0xA0)) return std::nullopt;
    }
    return characters;
}

// A dare's countdown is " [NNs]" at the very end of its line, 10 to 300
// seconds. Any other bracket on a line is a marker written wrong.
struct Countdown {
    std::string_view text; // the line without its marker
    int seconds = 0;       // 0 where there is none
    bool wellFormed = true;
};

Countdown countdown(std::string_view line) {
    Countdown result{line};
    const std::size_t open = line.find('[');
    if (open == std::string_view::npos && line.find(']') == std::string_view::npos) return result;
    result.wellFormed = false;
    if (open == std::string_view::npos || open == 0 || line[open - 1] != ' ' ||
        line.find(']') != line.size() - 1 || !line.ends_with("s]"))
        return result;
    const std::string_view digits = line.substr(open + 1, line.size() - open - 3);
    if (digits.empty() || digits.size() > 3 || digits.front() == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return result;
    const int seconds = std::stoi(std::string(digits));
    if (seconds < 10 || seconds > 300) return result;
    return {line.substr(0, open - 1), seconds, true};
}

TEST(WrittenContent, CountdownMarkersAreReadOnlyWhenWellFormed) {
    const struct {
        std::string_view line;
        std::string_view text;
        int seconds;
        bool wellFormed;
    } cases[] = {
        {"Hold a plank. [30s]", "Hold a plank.", 30, true},
        {"Talk without the letter e. [60s]", "Talk without the letter e.", 60, true},
        {"Sit still. [10s]", "Sit still.", 10, true},
        {"Sit still. [300s]", "Sit still.", 300, true},
        {"Hold a plank.", "Hold a plank.", 0, true},
        {"Sit still. [5s]", "", 0, false},
        {"Sit still. [301s]", "", 0, false},
        {"Sit still. [030s]", "", 0, false},
        {"Sit still. [30 s]", "", 0, false},
        {"Sit still. [30]", "", 0, false},
        {"Sit still.[30s]", "", 0, false},
        {"[30s] Sit still.", "", 0, false},
        {"Sit still. [30s] now.", "", 0, false},
        {"Sit still. [30s] [60s]", "", 0, false},
        {"Sit still for 30s].", "", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const Countdown read = countdown(c.line);
        EXPECT_EQ(read.wellFormed, c.wellFormed);
        if (!c.wellFormed) continue;
        EXPECT_EQ(read.text, c.text);
        EXPECT_EQ(read.seconds, c.seconds);
    }
}

// Every brace on a line belongs to a {player}.
bool placeholdersWellFormed(std::string text) {
    for (std::size_t at; (at = text.find("{player}")) != std::string::npos;)
        text.erase(at, 8);
    return text.find_first_of("{}") == std::string::npos;
}

// What a card shows: the marker gone and {player} filled with the longest name.
std::optional<std::size_t> shownLength(std::string_view line) {
    std::string shown(countdown(line).text);
    for (std::size_t at; (at = shown.find("{player}")) != std::string::npos;)
        shown.replace(at, 8, std::string(longestName, 'M'));
    return latin1Length(shown);
}

// Near-duplicates. Two entries are compared by their content words: lower
// case, a light stem, without the words that every prompt of the kind uses
// ("what", "your", "thing", "partner", ...), each weighted by how rare it is
// among the entries compared (inverse document frequency). Their score is
// the weight of the words they share over the weight of all their words. A
// copy with a few words changed scores 0.65 and more; prompts that only
// share a template ("What is the bravest / messiest thing you have ever
// done?", "Make {player} laugh / blush without touching them") stay below
// 0.56, since their shared words are common and their own words rare.
constexpr double alikeScore = 0.6;

const std::set<std::string, std::less<>> commonWords = {
    "a",          "an",    "the",    "and",       "or",       "but",     "if",     "of",
    "to",         "in",    "on",     "at",        "for",      "with",    "by",     "from",
    "as",         "into",  "about",  "up",        "out",      "over",    "off",    "i",
    "me",         "my",    "you",    "your",      "yours",    "we",      "us",     "our",
    "they",       "them",  "their",  "it",        "its",      "he",      "him",    "his",
    "she",        "her",   "this",   "that",      "these",    "those",   "is",     "are",
    "was",        "were",  "be",     "been",      "being",    "am",      "do",     "does",
    "did",        "have",  "has",    "had",       "will",     "would",   "can",    "could",
    "should",     "shall", "may",    "might",     "what",     "which",   "who",    "whom",
    "whose",      "when",  "where",  "why",       "how",      "there",   "here",   "than",
    "then",       "so",    "not",    "no",        "yes",      "all",     "any",    "some",
    "one",        "ever",  "most",   "more",      "very",     "just",    "only",   "own",
    "really",     "thing", "things", "something", "anything", "someone", "anyone", "everyone",
    "everything", "like",  "player", "partner",
};

std::string stem(std::string word) {
    for (const std::string_view suffix : {"ing", "ies", "es", "ed", "s"})
        if (word.size() > suffix.size() + 3 && word.ends_with(suffix)) {
            word.resize(word.size() - suffix.size());
            break;
        }
    return word;
}

struct Words {
    std::set<std::string> content;
    std::string spelled; // every word in lower case, one blank between
};

Words words(std::string_view line) {
    line = countdown(line).text;
    Words read;
    std::string word;
    auto spell = [&](std::string_view spelt) {
        if (!read.spelled.empty()) read.spelled += ' ';
        read.spelled += spelt;
    };
    auto endWord = [&] {
        if (word.empty()) return;
        if (!commonWords.contains(word)) read.content.insert(stem(word));
        spell(word);
        word.clear();
    };
    auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    for (std::size_t i = 0; i < line.size(); ++i) {
        const std::string_view rest = line.substr(i);
        if (rest.starts_with("{player}")) {
            // Another seat's name: the same in every prompt, so no content.
            endWord();
            spell("{player}");
            i += 7;
        } else if (rest.starts_with("'s") && (rest.size() == 2 || !letter(rest[2]))) {
            // The name's own word stays; "'s" says nothing.
            endWord();
            ++i;
        } else if (letter(line[i])) {
            word += static_cast<char>(line[i] | 0x20);
        } else {
            endWord();
        }
    }
    endWord();
    return read;
}

class Likeness {
  public:
    explicit Likeness(const std::vector<Entry>& corpus) {
        for (const Entry& entry : corpus)
            for (const std::string& word : words(entry.text).content)
                ++counts_[word];
        entries_ = static_cast<double>(corpus.size());
    }

    double weight(const std::string& word) const {
        const auto found = counts_.find(word);
        return std::log((entries_ + 1) / ((found == counts_.end() ? 0 : found->second) + 1));
    }

    struct Score {
        double score = 0;
        std::size_t shared = 0;
        bool same = false; // the same words, to the last
    };

    // An entry's content words with their weights, in the words' order.
    struct Weighed {
        std::vector<std::pair<std::string, double>> words;
        std::string spelled;
    };

    Weighed weigh(const Words& read) const {
        Weighed result{{}, read.spelled};
        for (const std::string& word : read.content)
            result.words.emplace_back(word, weight(word));
        return result;
    }

    Score score(const Weighed& a, const Weighed& b) const {
        Score result;
        double shared = 0, all = 0;
        auto i = a.words.begin(), j = b.words.begin();
        while (i != a.words.end() || j != b.words.end()) {
            if (j == b.words.end() || (i != a.words.end() && i->first < j->first)) {
                all += (i++)->second;
            } else if (i == a.words.end() || j->first < i->first) {
                all += (j++)->second;
            } else {
                shared += i->second;
                all += i->second;
                ++result.shared;
                ++i, ++j;
            }
        }
        result.score = all > 0 ? shared / all : 0;
        result.same = !a.spelled.empty() && a.spelled == b.spelled;
        return result;
    }

    bool alike(const Score& s) const { return s.same || (s.shared >= 2 && s.score >= alikeScore); }

    // Every pair of the entries that reads alike, named with its score.
    std::vector<std::string> alikePairs(const std::vector<Entry>& entries) const {
        std::vector<Weighed> read;
        for (const Entry& entry : entries)
            read.push_back(weigh(words(entry.text)));
        std::vector<std::string> pairs;
        for (std::size_t i = 0; i < entries.size(); ++i)
            for (std::size_t j = i + 1; j < entries.size(); ++j)
                if (const Score s = score(read[i], read[j]); alike(s))
                    pairs.push_back(where(entries[i]) + " and " + where(entries[j]) + " (" +
                                    std::to_string(s.score) + ")");
        return pairs;
    }

  private:
    std::map<std::string, int, std::less<>> counts_;
    double entries_ = 0;
};

std::vector<Entry> allPrompts() {
    std::vector<Entry> all;
    for (const char* pack : packs)
        for (const char* kind : {"truth", "dare"}) {
            const std::vector<Entry> file =
                readEntries(std::string("prompts/") + pack + "_" + kind + ".txt");
            all.insert(all.end(), file.begin(), file.end());
        }
    return all;
}

TEST(WrittenContent, LikenessFlagsCopiesButNotPromptsThatShareATemplate) {
    const Likeness likeness(allPrompts());
    const struct {
        std::string_view a, b;
        bool alike;
    } cases[] = {
        {"Balance a spoon on your nose for ten seconds.", "Balance a spoon on your nose.", true},
        {"Do an interpretive dance about your week.",
         "Do an interpretive dance of your week, with feeling.", true},
        {"Give your partner a kiss on the cheek.", "Kiss your partner on the cheek.", true},
        {"What was your first impression of your partner?",
         "What was your first impression of {player}?", true},
        {"Walk like a penguin across the room and back.",
         "Walk like a penguin across the room. [30s]", true},
        {"Hold a plank for thirty seconds while the group cheers you on.",
         "Hold a plank while the group asks you questions for thirty seconds.", true},
        {"What is your karaoke song?", "what is your KARAOKE song", true},
        {"Moonwalk.", "Moonwalk!", true},
        {"What is the bravest thing you have ever done?",
         "What is the messiest thing you have ever done?", false},
        {"Which chore do you like least, and why?", "Which vegetable do you like least?", false},
        {"What was your most awkward moment on a date?",
         "What was your most awkward moment at school?", false},
        {"Make your partner blush without touching them. [30s]",
         "Make {player} laugh without touching them. [30s]", false},
        {"What is your favourite thing about {player}?", "What is your favourite thing to draw?",
         false},
        {"Do your best impression of someone trying to look sober.",
         "Do your best impression of someone trying to leave a party quietly.", false},
        {"Talk like a pirate. [60s]", "Speak like a gangster. [60s]", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + std::string(c.b));
        const Likeness::Score s =
            likeness.score(likeness.weigh(words(c.a)), likeness.weigh(words(c.b)));
        EXPECT_EQ(likeness.alike(s), c.alike) << "score " << s.score;
    }
}

TEST(WrittenContent, PromptPacksAreFullAndFitTheCard) {
    for (const char* pack : packs) {
        for (const std::string_view kind : {"truth", "dare"}) {
            const std::string file =
                std::string("prompts/") + pack + "_" + std::string(kind) + ".txt";
            SCOPED_TRACE(file);
            const std::vector<Entry> prompts = readEntries(file);
            EXPECT_GE(prompts.size(), 150u);
            std::size_t naming = 0, timed = 0;
            for (const Entry& prompt : prompts) {
                SCOPED_TRACE(where(prompt));
                const Countdown read = countdown(prompt.text);
                EXPECT_TRUE(read.wellFormed) << "a countdown is \" [NNs]\" at the end, 10 to 300";
                EXPECT_TRUE(placeholdersWellFormed(prompt.text)) << "a brace that is no {player}";
                const std::optional<std::size_t> shown = shownLength(prompt.text);
                if (!shown) {
                    ADD_FAILURE() << "not UTF-8, or beyond printable Latin-1";
                    continue;
                }
                EXPECT_LE(*shown, cardCharacters) << "with a name of " << longestName;
                naming += prompt.text.find("{player}") != std::string::npos;
                if (read.seconds == 0) continue;
                ++timed;
                EXPECT_EQ(kind, "dare") << "only a dare has a countdown";
                // The countdown says how long; the text must not say otherwise.
                for (const char* length : {"second", "minute"})
                    EXPECT_EQ(read.text.find(length), std::string_view::npos) << length;
            }
            // At least one prompt in five names another player.
            EXPECT_GE(naming * 5, prompts.size()) << naming << " name another player";
            if (kind == "dare") {
                EXPECT_GE(timed * 10, prompts.size()) << timed << " are timed";
            }
        }
    }
}

// The party box's statements continue a sentence the game begins ("Never
// have I ever", "Who is most likely to", "Would you rather"): each starts in
// lower case and leaves the full stop or question mark to the game.
void expectPhrase(const Entry& entry, std::string_view phrase, std::size_t longest) {
    SCOPED_TRACE(where(entry));
    const std::optional<std::size_t> length = latin1Length(phrase);
    ASSERT_TRUE(length) << "not UTF-8, or beyond printable Latin-1";
    ASSERT_FALSE(phrase.empty());
    EXPECT_LE(*length, longest);
    EXPECT_FALSE(phrase.front() >= 'A' && phrase.front() <= 'Z') << "starts a sentence";
    EXPECT_EQ(std::string_view(".?!, ").find(phrase.back()), std::string_view::npos)
        << "ends with punctuation or a blank";
    EXPECT_NE(phrase.front(), ' ');
    EXPECT_EQ(phrase.find_first_of("{}[]|"), std::string_view::npos);
}

TEST(WrittenContent, PartyBoxCardsAreFullAndWellFormed) {
    const std::vector<Entry> forAll = readEntries("partybox/never_all.txt");
    const std::vector<Entry> forAdults = readEntries("partybox/never_adult.txt");
    // Two real sets, one for every age and one for adults, 150 between them.
    EXPECT_GE(forAll.size() + forAdults.size(), 150u);
    EXPECT_GE(forAll.size(), 50u);
    EXPECT_GE(forAdults.size(), 50u);
    for (const auto* set : {&forAll, &forAdults})
        for (const Entry& entry : *set)
            expectPhrase(entry, entry.text, 80);

    const std::vector<Entry> likely = readEntries("partybox/likely.txt");
    EXPECT_GE(likely.size(), 150u);
    for (const Entry& entry : likely)
        expectPhrase(entry, entry.text, 80);

    const std::vector<Entry> rather = readEntries("partybox/rather.txt");
    EXPECT_GE(rather.size(), 150u);
    for (const Entry& entry : rather) {
        const std::size_t bar = entry.text.find(" | ");
        if (bar == std::string::npos) {
            ADD_FAILURE() << where(entry) << ": two choices, \" | \" between";
            continue;
        }
        const std::string_view text = entry.text;
        const std::string_view first = text.substr(0, bar), second = text.substr(bar + 3);
        EXPECT_NE(first, second) << where(entry);
        expectPhrase(entry, first, 50);
        expectPhrase(entry, second, 50);
    }

    std::size_t words = 0;
    for (const char* theme : foreheadThemes) {
        const std::vector<Entry> themeWords =
            readEntries(std::string("partybox/forehead_") + theme + ".txt");
        EXPECT_GE(themeWords.size(), 60u) << theme;
        words += themeWords.size();
        for (const Entry& entry : themeWords) {
            SCOPED_TRACE(where(entry));
            const std::optional<std::size_t> length = latin1Length(entry.text);
            if (!length) {
                ADD_FAILURE() << "not UTF-8, or beyond printable Latin-1";
                continue;
            }
            // Large enough to read from across the table, on one line.
            EXPECT_LE(*length, 24u);
            EXPECT_TRUE(entry.text.front() >= 'A' && entry.text.front() <= 'Z');
            EXPECT_EQ(std::string_view(".?!, ").find(entry.text.back()), std::string_view::npos);
        }
    }
    EXPECT_GE(words, 300u);
}

TEST(WrittenContent, NoTwoEntriesReadAlike) {
    // The round's prompts across every pack, truths and dares together: a
    // group that changes pack must not meet the same card again.
    std::vector<std::vector<Entry>> groups = {allPrompts(), readEntries("partybox/never_all.txt"),
                                              readEntries("partybox/rather.txt"),
                                              readEntries("partybox/likely.txt")};
    const std::vector<Entry> forAdults = readEntries("partybox/never_adult.txt");
    groups[1].insert(groups[1].end(), forAdults.begin(), forAdults.end());
    for (const std::vector<Entry>& group : groups) {
        ASSERT_FALSE(group.empty());
        const Likeness likeness(group);
        for (const std::string& pair : likeness.alikePairs(group))
            ADD_FAILURE() << "read alike: " << pair;
    }

    // A forehead word must not give another away: none holds all the content
    // words of another ("Kite" and "Flying a kite"), across every theme.
    std::vector<Entry> forehead;
    for (const char* theme : foreheadThemes) {
        const std::vector<Entry> themeWords =
            readEntries(std::string("partybox/forehead_") + theme + ".txt");
        forehead.insert(forehead.end(), themeWords.begin(), themeWords.end());
    }
    std::vector<std::set<std::string>> content;
    for (const Entry& entry : forehead)
        content.push_back(words(entry.text).content);
    for (std::size_t i = 0; i < forehead.size(); ++i)
        for (std::size_t j = i + 1; j < forehead.size(); ++j) {
            const auto& [a, b] =
                std::minmax(content[i], content[j],
                            [](const auto& x, const auto& y) { return x.size() < y.size(); });
            if (!a.empty() && std::includes(b.begin(), b.end(), a.begin(), a.end()))
                ADD_FAILURE() << "gives the other away: " << where(forehead[i]) << " and "
                              << where(forehead[j]);
        }
}

} // namespace
