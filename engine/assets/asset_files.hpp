// The one way the engine reads an asset file: the folder's `.manifest` table
// (path, width, height, length in bytes, SHA-256, as the asset generator
// wrote them) is loaded once, and a file's bytes are handed out only if it is
// listed and its length and digest match. Nothing damaged reaches a decoder.
// A refused file is named once on the log, whichever loader asked; the
// loader then shows its placeholder and says nothing more.
#pragma once

#include "engine/assets/sha256.hpp"
#include "engine/core/log.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kv {

using Bytes = std::vector<std::uint8_t>;

class AssetFiles {
  public:
    // The table's name inside an asset folder.
    static constexpr const char* tableName = ".manifest";

    // A folder without a table (a test's fixtures, a developer's folder) is
    // read unchecked, with one warning naming it; an empty folder name means
    // paths are taken as they are.
    AssetFiles(std::string folder, const Log& log);
    AssetFiles(const AssetFiles&) = delete;
    AssetFiles& operator=(const AssetFiles&) = delete;

    // The file's bytes, by its name relative to the folder, or nothing when
    // it is refused. Absolute paths are read unchecked.
    std::optional<Bytes> read(const std::string& file) const;
    // Whether a file is there to ask for: listed in the table, or, in an
    // unchecked folder, present. For files that may be absent, as a
    // picture's sharp copy.
    bool has(const std::string& file) const;
    // The path as opened: folder + "/" + file.
    std::string pathOf(const std::string& file) const;
    // The picture size the table gives, where it gives one: the size the
    // game lays the picture out at.
    std::optional<std::pair<int, int>> listedSize(const std::string& file) const;
    // The pixel size the file must decode to, where the table gives one. A
    // picture that decodes to any other size is not the one the table lists.
    // Today the listed size itself; an entry that gives the part of the
    // picture its file holds gives that part's size here.
    std::optional<std::pair<int, int>> decodedSize(const std::string& file) const;
    bool checked() const { return checked_; }
    const std::string& folder() const { return folder_; }
    const Log& log() const { return log_; }

  private:
    struct Listed {
        int width = 0;
        int height = 0;
        std::uint64_t bytes = 0;
        Sha256Digest digest{};
    };
    void loadTable();
    std::optional<Bytes> refuse(const std::string& path, const std::string& reason) const;

    std::string folder_;
    const Log& log_;
    bool checked_ = false;
    std::unordered_map<std::string, Listed> listed_;
    // Paths already named, so that a file is named once however often asked.
    mutable std::unordered_set<std::string> refused_;
};

} // namespace kv
