// A save as bytes: one header line, then the document as JSON. The header
// names the game's version of the document, the body's length and a SHA-256
// digest of everything else, so that a save cut short, padded or changed is
// told from a whole one before a byte of the body is believed:
//   korvella-save v3 length 1234 sha256 <64 hex digits>\n{...}
#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

// A save of names, prompts and one round is a few kilobytes; anything near
// this is not one of ours.
constexpr std::size_t mostSaveBytes = 1 << 20;

// The body must be a JSON object. Texts that are not UTF-8 are written with
// the replacement character, never refused.
std::string encodeSave(int version, const nlohmann::json& body);

struct DecodedSave {
    // The body, a JSON object; empty when the save is refused.
    std::optional<nlohmann::json> body;
    int version = 0;
    // Why it was refused, for the log: "cut short (412 of 900 bytes)".
    std::string refusal;
};

// Checks the magic word, then the version (a save from a newer game than
// `newestVersion` is refused as such), the length, the digest and last the
// JSON itself.
DecodedSave decodeSave(std::string_view bytes, int newestVersion);

} // namespace kv
