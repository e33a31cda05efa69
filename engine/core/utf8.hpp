// UTF-8 as the engine reads it: one strict decoder for every text that is
// drawn, converted or typed, and the cleaning that a typed line (a player's
// name, a prompt of the group's own) goes through before the game keeps it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

// What an ill-formed sequence decodes to.
inline constexpr char32_t replacementCharacter = 0xFFFD;

// The code point that starts at `at`, and `at` moved past it. A sequence
// that is not well-formed UTF-8 (a stray continuation byte, a cut or
// overlong sequence, a surrogate, past U+10FFFF) decodes to one
// replacementCharacter for its longest ill-formed start, so that the next
// character is read from the first byte that does not belong to it.
char32_t nextCodepoint(std::string_view text, std::size_t& at);
std::vector<char32_t> decodeUtf8(std::string_view text);
void appendUtf8(std::string& out, char32_t codepoint);

// Blanks: the tab and the Unicode space separators.
bool isBlank(char32_t codepoint);
// Characters that draw nothing and are not blanks: control and format
// characters, zero-width and direction controls, the other default-ignorable
// ones, line and paragraph separators, noncharacters and the replacement
// character.
bool isInvisible(char32_t codepoint);

// A typed line as the game keeps it: decoded strictly (ill-formed bytes
// dropped), blanks made plain spaces, invisible characters and those that
// `drawable` refuses left out, spaces trimmed at both ends and the rest cut
// to `limit` characters. Empty when nothing visible is left, which callers
// treat as nothing typed.
std::string cleanTypedText(std::string_view typed, std::size_t limit,
                           const std::function<bool(char32_t)>& drawable);

} // namespace kv
