/*
 * Turns a JSON document into a checked save and back. encodeSave dumps the body, then puts a
 * header with its length and digest in front; decodeSave takes the header apart from the front and
 * stops at the first thing wrong, with a reason for the log. Both get the digest from digestOf, so
 * the two sides agree on what it covers. The JSON parser runs last, on a body whose length and
 * digest already match.
 */
#include "engine/storage/save_format.hpp"

#include "engine/assets/sha256.hpp"

#include <charconv>
#include <cstdint>

namespace kv {

namespace {

constexpr std::string_view magic = "korvella-save v";

// The header without its digest, and the body after it: what the digest is of.
Sha256Digest digestOf(int version, std::size_t length, std::string_view body) {
    // Version and length are covered too, so changing either breaks the digest. This text must
    // stay in step with the header encodeSave writes, less its digest part.
    std::string covered =
        std::string(magic) + std::to_string(version) + " length " + std::to_string(length) + "\n";
    covered.append(body);
    return sha256(reinterpret_cast<const std::uint8_t*>(covered.data()), covered.size());
}

// A whole number of at most `digits` digits at the front of `text`, taken off it.
template <typename T> std::optional<T> takeNumber(std::string_view& text, std::size_t digits) {
    std::size_t n = 0;
    // The count may go one past digits, so that a longer number is refused rather than split: with
    // digits at 9, ten digits give n = 10. Nine digits fit an int, so from_chars cannot overflow.
    // "0" passes but "07" does not, as encodeSave writes no leading zeros.
    while (n < text.size() && n <= digits && text[n] >= '0' && text[n] <= '9')
        ++n;
    if (n == 0 || n > digits || (n > 1 && text[0] == '0')) return std::nullopt;
    T value{};
    std::from_chars(text.data(), text.data() + n, value);
    text.remove_prefix(n);
    return value;
}

bool takeWord(std::string_view& text, std::string_view word) {
    if (text.substr(0, word.size()) != word) return false;
    text.remove_prefix(word.size());
    return true;
}

DecodedSave refused(std::string reason, int version = 0) {
    DecodedSave out;
    out.version = version;
    out.refusal = std::move(reason);
    return out;
}

} // namespace

std::string encodeSave(int version, const nlohmann::json& body) {
    const std::string text = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    const Sha256Digest digest = digestOf(version, text.size(), text);
    std::string out = std::string(magic) + std::to_string(version) + " length " +
                      std::to_string(text.size()) + " sha256 " + hexOf(digest) + "\n";
    out += text;
    return out;
}

DecodedSave decodeSave(std::string_view bytes, int newestVersion) {
    if (bytes.empty()) return refused("empty");
    // A header that breaks off before its line ends is a save cut short.
    const bool wholeHeader = bytes.find('\n') != std::string_view::npos;
    const auto damagedHeader = [&](int version) {
        return refused(wholeHeader ? "its header is damaged" : "cut short (in its header)",
                       version);
    };
    std::string_view rest = bytes;
    if (!takeWord(rest, magic)) {
        // Bytes that end inside the magic word, such as "korvella-sa", are a save cut short; other
        // bytes that do not match are not a save at all.
        if (!wholeHeader && magic.substr(0, bytes.size()) == bytes) return damagedHeader(0);
        return refused("not a save of this game");
    }
    const auto version = takeNumber<int>(rest, 9);
    if (!version || *version < 1) return damagedHeader(0);
    // Tested before the rest of the header is read, so that a newer save is named as such even if
    // its later fields are laid out differently.
    if (*version > newestVersion)
        return refused("from a newer version of the game (v" + std::to_string(*version) +
                           "; this one reads up to v" + std::to_string(newestVersion) + ")",
                       *version);
    if (!takeWord(rest, " length ")) return damagedHeader(*version);
    const auto length = takeNumber<std::size_t>(rest, 9);
    if (!length) return damagedHeader(*version);
    if (*length > mostSaveBytes)
        return refused("too long (" + std::to_string(*length) + " bytes, at most " +
                           std::to_string(mostSaveBytes) + ")",
                       *version);
    // 65 is the 64 hex digits and the line end after them; the size test keeps the substr and
    // rest[64] below within bounds.
    if (!takeWord(rest, " sha256 ") || rest.size() < 65) return damagedHeader(*version);
    const std::string_view hex = rest.substr(0, 64);
    for (char c : hex)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return damagedHeader(*version);
    if (rest[64] != '\n') return damagedHeader(*version);
    const std::string_view body = rest.substr(65);
    // Lengths are compared before the digest, which would fail as well but could not say whether
    // bytes are missing or extra.
    if (body.size() < *length)
        return refused("cut short (" + std::to_string(body.size()) + " of " +
                           std::to_string(*length) + " bytes)",
                       *version);
    if (body.size() > *length)
        return refused("has " + std::to_string(body.size() - *length) + " bytes after its end",
                       *version);
    if (hexOf(digestOf(*version, *length, body)) != hex)
        return refused("damaged (its checksum does not match)", *version);
    // With false the parser returns a discarded value on bad input instead of throwing.
    nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    if (parsed.is_discarded()) return refused("its body is not JSON", *version);
    if (!parsed.is_object()) return refused("its body is not a JSON object", *version);
    DecodedSave out;
    out.version = *version;
    out.body = std::move(parsed);
    return out;
}

} // namespace kv
