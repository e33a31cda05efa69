// The few file operations a save needs, each answering 0 or an errno value,
// so that tests can make any one of them fail as a full disk or a folder
// that cannot be written would. PosixFileSystem is the real one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class FileSystem {
  public:
    virtual ~FileSystem() = default;
    // The whole file; EFBIG where it is longer than `most` bytes.
    virtual int read(const std::string& path, std::string& out, std::size_t most) = 0;
    // The folder and those above it that are missing, each made for the user
    // alone and its entry flushed to disk in the folder above.
    virtual int makeFolders(const std::string& path) = 0;
    // Created or emptied, written whole, flushed to disk, closed.
    virtual int writeFlushed(const std::string& path, std::string_view bytes) = 0;
    // Replaces `to`, if there is one, in one step.
    virtual int rename(const std::string& from, const std::string& to) = 0;
    // A second name for the file; EEXIST where `to` is taken, which it never
    // replaces.
    virtual int link(const std::string& from, const std::string& to) = 0;
    virtual int exists(const std::string& path, bool& found) = 0;
    virtual int remove(const std::string& path) = 0;
    virtual int removeFolder(const std::string& path) = 0;
    // The folder's entries (its renames and removals) flushed to disk.
    virtual int flushFolder(const std::string& path) = 0;
    virtual int list(const std::string& folder, std::vector<std::string>& names) = 0;
};

class PosixFileSystem final : public FileSystem {
  public:
    int read(const std::string& path, std::string& out, std::size_t most) override;
    int makeFolders(const std::string& path) override;
    int writeFlushed(const std::string& path, std::string_view bytes) override;
    int rename(const std::string& from, const std::string& to) override;
    int link(const std::string& from, const std::string& to) override;
    int exists(const std::string& path, bool& found) override;
    int remove(const std::string& path) override;
    int removeFolder(const std::string& path) override;
    int flushFolder(const std::string& path) override;
    int list(const std::string& folder, std::vector<std::string>& names) override;
};

} // namespace kv
