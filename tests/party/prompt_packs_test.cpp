// The party round's prompt packs as the build writes them: every pack and
// kind is a UTF-8 text file of at least 40 prompts, none repeated, each short
// enough for the card, a truth asking a question and a dare saying what to do
// (before the time marker, " [30s]", that a timed dare ends with).
#include <cstddef>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The length of a UTF-8 line in characters, or npos where it is not UTF-8.
std::size_t utf8Characters(std::string_view text) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        if (length == 0 || i + length > text.size()) return std::string_view::npos;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2)
                return std::string_view::npos;
        i += length;
        ++characters;
    }
    return characters;
}

TEST(Utf8Characters, CountsCharactersNotBytes) {
    EXPECT_EQ(utf8Characters("ROSE"), 4u);
    EXPECT_EQ(utf8Characters("ROS\xC3\x89"), 4u);
    EXPECT_EQ(utf8Characters("\xE2\x82\xAC 5"), 3u);
    EXPECT_EQ(utf8Characters("\xF0\x9F\x8E\x89"), 1u);
    EXPECT_EQ(utf8Characters("ROS\xC9"), std::string_view::npos);
    EXPECT_EQ(utf8Characters("\x89!"), std::string_view::npos);
}

// One prompt a line; blank lines and lines starting with '#' are not prompts.
std::vector<std::string> readPrompts(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::vector<std::string> prompts;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos || line.front() == '#') continue;
        prompts.push_back(line);
    }
    return prompts;
}

TEST(PromptPacks, EveryPackAndKindIsFullShortAndPunctuated) {
    const struct {
        const char* kind;
        // What a prompt of the kind may end with.
        std::string_view endings;
    } kinds[] = {{"truth", "?"}, {"dare", ".!"}};
    // Theme icon 1 to 5 in order.
    for (const char* pack : {"family", "friends", "party", "couples", "wild"}) {
        for (const auto& kind : kinds) {
            const std::string file = std::string("prompts/") + pack + "_" + kind.kind + ".txt";
            SCOPED_TRACE(file);
            const std::vector<std::string> prompts =
                readPrompts(std::string(KORVELLA_ASSET_DIR) + "/" + file);
            EXPECT_GE(prompts.size(), 40u);
            std::set<std::string> seen;
            for (const std::string& prompt : prompts) {
                SCOPED_TRACE(prompt);
                EXPECT_TRUE(seen.insert(prompt).second) << "repeated";
                const std::size_t characters = utf8Characters(prompt);
                ASSERT_NE(characters, std::string_view::npos) << "not UTF-8";
                EXPECT_LE(characters, 90u);
                // Written whole: no blank at either end to fool the count.
                EXPECT_NE(prompt.front(), ' ');
                EXPECT_NE(prompt.back(), ' ');
                std::string_view text = prompt;
                if (const std::size_t marker = text.rfind(" [");
                    marker != std::string_view::npos && text.ends_with("s]"))
                    text = text.substr(0, marker);
                EXPECT_NE(kind.endings.find(text.back()), std::string_view::npos);
            }
        }
    }
}

} // namespace
