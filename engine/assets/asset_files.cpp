/*
 * Reads the folder's table once at construction, then uses it to decide which files may be handed
 * out. In a checked folder, read() looks the name up, opens the file with the length it should
 * have, then compares length and digest before returning the bytes. checked_ chooses between that
 * path and plain reading; it stays false when the folder name is empty or the table cannot be
 * read. Failures in read() end in refuse(), which does the logging and returns nothing, so read()
 * can pass its result straight on.
 */
#include "engine/assets/asset_files.hpp"

#include <charconv>
#include <cstdio>

namespace kv {

namespace {

// The whole file, or nothing when it cannot be opened. Plain stdio: the
// stream library would bring its locales into the browser's download.
std::optional<Bytes> readWhole(const std::string& path, std::uint64_t* lengthOnly = nullptr) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return std::nullopt;
    // Each return after the open goes through this, so the stream is closed exactly once whichever
    // step fails.
    const auto closed = [in](std::optional<Bytes> result) {
        std::fclose(in);
        return result;
    };
    if (std::fseek(in, 0, SEEK_END) != 0) return closed(std::nullopt);
    const long end = std::ftell(in);
    if (end < 0) return closed(std::nullopt);
    const auto length = static_cast<std::uint64_t>(end);
    // A caller that only needs the length when it is wrong reads no further.
    if (lengthOnly && *lengthOnly != length) {
        *lengthOnly = length;
        // An engaged but empty result: the file exists, but its length is wrong. The caller has to
        // compare the length before it looks at the bytes.
        return closed(Bytes{});
    }
    Bytes bytes(static_cast<std::size_t>(length));
    // The length was found by seeking to the end, so the stream must be rewound first. An empty
    // file reads 0 of 0 bytes and counts as read, not as missing.
    if (std::fseek(in, 0, SEEK_SET) != 0 ||
        std::fread(bytes.data(), 1, bytes.size(), in) != bytes.size())
        return closed(std::nullopt);
    return closed(std::move(bytes));
}

// Whether the file can be opened for reading.
bool opens(const std::string& path) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (in) std::fclose(in);
    return in != nullptr;
}

// The whole text must be the number: "12px", " 12" and an empty field all fail. A minus sign
// parses for the signed sizes, so loadTable() tests those for being negative.
bool parseNumber(std::string_view text, auto& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

bool parseDigest(std::string_view hex, Sha256Digest& out) {
    if (hex.size() != 64) return false;
    for (std::size_t i = 0; i < 32; ++i) {
        unsigned value = 0;
        const auto [end, error] =
            std::from_chars(hex.data() + i * 2, hex.data() + i * 2 + 2, value, 16);
        // Both characters must be used up. "a0" gives 160, while "4g" would parse as 4 after one
        // character and is caught by the end test. A failure leaves out partly filled.
        if (error != std::errc() || end != hex.data() + i * 2 + 2) return false;
        out[i] = static_cast<std::uint8_t>(value);
    }
    return true;
}

} // namespace

AssetFiles::AssetFiles(std::string folder, const Log& log) : folder_(std::move(folder)), log_(log) {
    if (!folder_.empty()) loadTable();
}

void AssetFiles::loadTable() {
    const std::string tablePath = folder_ + "/" + tableName;
    const std::optional<Bytes> table = readWhole(tablePath);
    if (!table) {
        log_.warn("asset folder \"%s\" has no %s; its files are read unchecked", folder_.c_str(),
                  tableName);
        return;
    }
    // Set before any line is parsed: a table that is empty or full of bad lines still makes the
    // folder checked, and its unlisted files are refused.
    checked_ = true;
    const std::string_view text(reinterpret_cast<const char*>(table->data()), table->size());
    int bad = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        // The last line may lack its newline. A carriage return is not stripped; it would make the
        // digest field 65 characters long and the line bad.
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (line.empty()) continue;
        std::string_view fields[5];
        std::size_t count = 0, from = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', from);
            // On the last field tab is npos, and substr cuts the huge length down to the end of
            // the line. Counting goes on past five so that a line with too many fields is
            // rejected, not shortened.
            if (count < 5) fields[count] = line.substr(from, tab - from);
            ++count;
            if (tab == std::string_view::npos) break;
            from = tab + 1;
        }
        Listed entry;
        if (count != 5 || fields[0].empty() || !parseNumber(fields[1], entry.width) ||
            !parseNumber(fields[2], entry.height) || !parseNumber(fields[3], entry.bytes) ||
            !parseDigest(fields[4], entry.digest) || entry.width < 0 || entry.height < 0) {
            ++bad;
            continue;
        }
        // If a path is listed twice, its last good line counts.
        listed_.insert_or_assign(std::string(fields[0]), entry);
    }
    if (bad > 0)
        log_.warn(
            "%s: %d lines are not \"path width height bytes sha256\"; their files are refused",
            tablePath.c_str(), bad);
}

std::string AssetFiles::pathOf(const std::string& file) const {
    if (folder_.empty() || (!file.empty() && file[0] == '/')) return file;
    return folder_ + "/" + file;
}

bool AssetFiles::has(const std::string& file) const {
    const bool absolute = !file.empty() && file[0] == '/';
    // This answers from the table without touching the disk, so read() can still refuse a file
    // that has() reports.
    if (checked_ && !absolute) return listed_.contains(file);
    return opens(pathOf(file));
}

std::optional<std::pair<int, int>> AssetFiles::listedSize(const std::string& file) const {
    const auto found = listed_.find(file);
    // Zero passes the table's check, so a file without a picture size can be listed with 0 and
    // gets no size here.
    if (found == listed_.end() || found->second.width <= 0 || found->second.height <= 0)
        return std::nullopt;
    return std::pair{found->second.width, found->second.height};
}

std::optional<std::pair<int, int>> AssetFiles::decodedSize(const std::string& file) const {
    return listedSize(file);
}

std::optional<Bytes> AssetFiles::refuse(const std::string& path, const std::string& reason) const {
    // insert() reports whether the path is new, which makes the set both the test and the record.
    if (refused_.insert(path).second)
        log_.warn("asset \"%s\" refused: %s; showing a placeholder", path.c_str(), reason.c_str());
    return std::nullopt;
}

std::optional<Bytes> AssetFiles::read(const std::string& file) const {
    const std::string path = pathOf(file);
    const bool absolute = !file.empty() && file[0] == '/';
    if (!checked_ || absolute) {
        std::optional<Bytes> bytes = readWhole(path);
        if (!bytes) return refuse(path, "it is missing");
        return bytes;
    }
    const auto found = listed_.find(file);
    if (found == listed_.end()) {
        // The file is refused either way; opening it just tells the log which of the two reasons
        // holds.
        if (!opens(path)) return refuse(path, "it is missing");
        return refuse(path, "it is not in the manifest");
    }
    const Listed& listed = found->second;
    std::uint64_t length = listed.bytes;
    std::optional<Bytes> bytes = readWhole(path, &length);
    if (!bytes) return refuse(path, "it is missing");
    // This must come before the hash, as the bytes are empty when the lengths differ. With 900
    // listed and 850 on disk, readWhole() has set length to 850 for the message.
    if (length != listed.bytes)
        return refuse(path, "it is " + std::to_string(length) + " bytes, the manifest says " +
                                std::to_string(listed.bytes));
    if (sha256(bytes->data(), bytes->size()) != listed.digest)
        return refuse(path, "it does not match the manifest's hash");
    return bytes;
}

} // namespace kv
