// The engine's one UTF-8 decoder and the cleaning of typed lines: ill-formed
// bytes never turn into other characters, and a line of nothing visible is
// nothing typed.
#include "engine/bmtext/charset.hpp"
#include "engine/core/utf8.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr char32_t bad = kv::replacementCharacter;

TEST(Utf8, DecodesWellFormedTextAndOneMarkForEachIllFormedStart) {
    const struct {
        std::string bytes;
        std::vector<char32_t> decoded;
    } cases[] = {
        {"Anna", {U'A', U'n', U'n', U'a'}},
        {"Zo\xC3\xAB", {U'Z', U'o', 0xEB}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x8E\x89", {0x1F389}},
        {"\xF4\x8F\xBF\xBF", {0x10FFFF}},
        // A stray byte before a name: the name stays whole.
        {"\xFF"
         "Anna",
         {bad, U'A', U'n', U'n', U'a'}},
        {"\x80"
         "A",
         {bad, U'A'}},
        // Overlong forms of '<' and of '/': never the character they spell.
        {"\xC0\xBC", {bad, bad}},
        {"\xC1\xBF", {bad, bad}},
        {"\xE0\x80\xAF", {bad, bad, bad}},
        {"\xF0\x80\x80\xAF", {bad, bad, bad, bad}},
        // A surrogate and a code point past U+10FFFF.
        {"\xED\xA0\x80", {bad, bad, bad}},
        {"\xF4\x90\x80\x80", {bad, bad, bad, bad}},
        {"\xF5\x80", {bad, bad}},
        // A sequence cut short by the next character or by the end.
        {"\xC3"
         "A",
         {bad, U'A'}},
        {"\xE2\x82"
         "A",
         {bad, U'A'}},
        {"\xE2\x82", {bad}},
        {"A\xF0\x9F\x8E", {U'A', bad}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kv::decodeUtf8(c.bytes), c.decoded) << c.bytes;
}

TEST(Utf8, EncodingGivesBackWhatWasDecoded) {
    for (const char32_t cp : {U'A', char32_t{0xE9}, char32_t{0x7FF}, char32_t{0x800},
                              char32_t{0xFFFC}, char32_t{0x10000}, char32_t{0x10FFFF}}) {
        std::string text;
        kv::appendUtf8(text, cp);
        EXPECT_EQ(kv::decodeUtf8(text), std::vector<char32_t>{cp}) << static_cast<unsigned>(cp);
    }
}

TEST(Utf8, TypedLinesLoseWhatDrawsNothingAndAreEmptyWhenNothingVisibleIsLeft) {
    const auto anyGlyph = [](char32_t) { return true; };
    const struct {
        std::string typed;
        std::string kept;
    } cases[] = {
        {"Anna", "Anna"},
        {"\xFF"
         "Anna",
         "Anna"},
        {"\xC0\xBC"
         "b>",
         "b>"},
        {"\xC0\xBC", ""},
        // Zero-width spaces, joiners, direction marks and overrides, the
        // word joiner, a byte order mark, a soft hyphen, variation
        // selectors, a tag: alone they are no name.
        {"\u200B\u200C\u200D", ""},
        {"\u200E\u200F\u202A\u202B\u202C\u202D\u202E", ""},
        {"\u2066\u2067\u2068\u2069\u2060\uFEFF\u00AD", ""},
        {"\uFE0F\U000E0041\u3164\u115F", ""},
        {"\u202EannA", "annA"},
        {"An\u200Bna", "Anna"},
        // Blanks of every kind are one plain space, trimmed at the ends.
        {"\u3000Ben\u2003Bo\u00A0", "Ben Bo"},
        {"\u2028\u2029", ""},
        {"Tab\tbed\r\n\x7F\x1B", "Tab bed"},
        // A noncharacter and a replacement mark typed as such.
        {"\uFFFE\uFFFF\uFFFD", ""},
        // Combining marks draw: a name of them is kept.
        {"e\u0301", "e\u0301"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kv::cleanTypedText(c.typed, 12, anyGlyph), c.kept) << c.typed;
}

TEST(Utf8, ALongTypedLineIsCutAtItsLimitWithoutReadingThePast) {
    const std::string huge = "  " + std::string(1 << 20, 'x');
    int asked = 0;
    const std::string kept = kv::cleanTypedText(huge, 12, [&](char32_t) {
        ++asked;
        return true;
    });
    EXPECT_EQ(kept, std::string(12, 'x'));
    EXPECT_EQ(asked, 12);
}

TEST(Utf8, CharsetsTakeOnlyWhatIsWellFormed) {
    const struct {
        std::string utf8;
        std::string latin1;
    } cases[] = {
        {"ROS\xC3\x89", "ROS\xC9"},
        {"\xC3\xBF!", "\xFF!"},
        // A stray byte is no longer a character of its own.
        {"\xFF"
         "A",
         "A"},
        {"ROS\xC9", "ROS"},
        {"\xC0\xBC", ""},
        {"\xE0\x81\xBC", ""},
        {"\xE2\x82\xAC 5", " 5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kv::bmtext::latin1FromUtf8(c.utf8), c.latin1) << c.utf8;
}

} // namespace
