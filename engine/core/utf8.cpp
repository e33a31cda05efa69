/*
 * Reads and writes UTF-8 and filters typed lines by code point. nextCodepoint is the one reader:
 * decodeUtf8 and cleanTypedText loop on it with a shared index, so each call resumes where the
 * last one stopped. cleanTypedText sorts what it reads with isBlank and isInvisible, then the
 * caller's predicate, and encodes what is left with appendUtf8. No state is kept between calls.
 */
#include "engine/core/utf8.hpp"

#include <algorithm>
#include <iterator>

namespace kv {

namespace {

struct Range {
    char32_t first, last;
};

// Sorted, apart from one another.
constexpr Range invisibleRanges[] = {
    {0x0000, 0x001F},   {0x007F, 0x009F},   {0x00AD, 0x00AD},   {0x034F, 0x034F},
    {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x115F, 0x1160},   {0x17B4, 0x17B5},
    {0x180B, 0x180F},   {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x206F},
    {0x3164, 0x3164},   {0xFDD0, 0xFDEF},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},
    {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFD},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0000, 0xE0FFF},
};

} // namespace

// Needs at < text.size(), as the first byte is read unchecked. At least one byte is consumed even
// on ill-formed input, which is what ends the callers' loops.
char32_t nextCodepoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    // The sequence's length and the range its second byte must lie in; the
    // narrower ranges after E0, ED, F0 and F4 keep out overlong forms,
    // surrogates and code points past U+10FFFF.
    int length = 0;
    unsigned char low = 0x80, high = 0xBF;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return replacementCharacter;
    }
    // Each continuation byte adds six bits: E2 82 AC starts at 2, becomes 0x82, then 0x20AC.
    for (int k = 1; k < length; ++k) {
        if (at >= text.size()) return replacementCharacter;
        const auto byte = static_cast<unsigned char>(text[at]);
        // The offending byte is left unread: E2 41 gives one replacementCharacter, and the next
        // call returns 'A'.
        if (byte < low || byte > high) return replacementCharacter;
        value = (value << 6) | (byte & 0x3Fu);
        ++at;
        // Only the second byte has a narrowed range; later ones may be anything from 80 to BF.
        low = 0x80;
        high = 0xBF;
    }
    return value;
}

std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();)
        out.push_back(nextCodepoint(text, at));
    return out;
}

// The lead byte carries the top bits and the length: U+00E9 becomes C3 A9.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool isBlank(char32_t cp) {
    return cp == U'\t' || cp == U' ' || cp == 0xA0 || cp == 0x1680 ||
           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

bool isInvisible(char32_t cp) {
    // Noncharacters: the last two code points of every plane.
    if ((cp & 0xFFFE) == 0xFFFE) return true;
    // Finds the first range starting after cp, so only the one before it can hold cp. For 0xA0
    // that is 7F to 9F, which ends too early: not invisible.
    const auto after =
        std::upper_bound(std::begin(invisibleRanges), std::end(invisibleRanges), cp,
                         [](char32_t value, const Range& r) { return value < r.first; });
    return after != std::begin(invisibleRanges) && cp <= std::prev(after)->last;
}

std::string cleanTypedText(std::string_view typed, std::size_t limit,
                           const std::function<bool(char32_t)>& drawable) {
    std::vector<char32_t> kept;
    // Past the limit nothing more is read, however long the line.
    for (std::size_t at = 0; at < typed.size() && kept.size() < limit;) {
        const char32_t cp = nextCodepoint(typed, at);
        // Must come before isInvisible, whose first range includes the tab.
        if (isBlank(cp)) {
            // Leading blanks are trimmed as they come.
            if (!kept.empty()) kept.push_back(U' ');
            continue;
        }
        // Ill-formed bytes go here too, since replacementCharacter lies in the table. An empty
        // drawable would throw when called.
        if (isInvisible(cp) || !drawable(cp)) continue;
        kept.push_back(cp);
    }
    // Blanks counted towards the limit, so the result can be shorter: "ab cd" with limit 3 gives
    // "ab".
    while (!kept.empty() && kept.back() == U' ')
        kept.pop_back();
    std::string out;
    for (const char32_t cp : kept)
        appendUtf8(out, cp);
    return out;
}

} // namespace kv
