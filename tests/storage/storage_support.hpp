// What the storage tests share: a folder of their own, a log that keeps its
// lines, and a file system that fails where a test says, as a full disk or
// a folder that cannot be written would.
#pragma once

#include "engine/core/log.hpp"
#include "engine/storage/file/file_system.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

namespace korvella::saves {

namespace fs = std::filesystem;

// Makes an empty folder on construction and deletes it with its contents on destruction, so files
// last as long as the object does.
class TempFolder {
  public:
    TempFolder() {
        static std::atomic<int> count{0};
        // The process id keeps test programs running side by side apart, and the counter does so
        // for folders within one process: process 4321 gets korvella-saves-4321-1, then -2.
        path_ = fs::temp_directory_path() /
                ("korvella-saves-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
        // Process ids are reused, so a folder left by a run that crashed may have this name.
        // Removing a path that does not exist is no error.
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        // The overload with an error code does not throw; an exception leaving a destructor would
        // end the test program.
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

  private:
    fs::path path_;
};

struct RecordedLog {
    std::vector<std::string> lines;
    std::mutex mutex;
    kv::Log log() {
        // The callback keeps a pointer to this object, so the object must outlive every copy of
        // the log.
        return kv::Log([this](std::string_view line) {
            std::lock_guard lock(mutex);
            lines.emplace_back(line);
        });
    }
    // Takes no lock, so call it once the threads that log have finished.
    std::string all() const {
        std::string out;
        for (const auto& l : lines)
            out += l + "\n";
        return out;
    }
};

// A missing file reads as an empty text, the same as an empty file; use namesIn to tell them
// apart.
inline std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void putFile(const fs::path& path, std::string_view contents) {
    // The temporary stream closes at the end of this statement, so the bytes have left its buffer
    // before the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

inline std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    if (!fs::exists(folder)) return names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified, so sorting lets tests compare against a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}

// The real file system, but an operation named in `failing` answers with its
// errno instead (once, or every time), and every call is counted.
class FaultyFileSystem final : public kv::FileSystem {
  public:
    // Keyed by method name, such as "rename", with the errno to answer.
    std::map<std::string, int> failing;
    bool failOnce = false;
    std::map<std::string, int> calls;
    // writeFlushed's bytes, in order.
    std::vector<std::string> written;

    // This and the other operations ask fault() first: 0 lets the real call run, anything else is
    // returned with the disk untouched, except in writeFlushed.
    int read(const std::string& p, std::string& out, std::size_t most) override {
        if (int e = fault("read")) return e;
        return real_.read(p, out, most);
    }
    int makeFolders(const std::string& p) override {
        if (int e = fault("makeFolders")) return e;
        return real_.makeFolders(p);
    }
    int writeFlushed(const std::string& p, std::string_view bytes) override {
        {
            // The inner block releases the mutex before fault() locks it again; held across that
            // call, it would deadlock. The bytes are recorded whole even when the write is made to
            // fail.
            std::lock_guard lock(mutex_);
            written.emplace_back(bytes);
        }
        if (int e = fault("writeFlushed")) {
            // A full disk takes part of the file before it says so.
            real_.writeFlushed(p, bytes.substr(0, bytes.size() / 2));
            // The half write's own result is ignored: with 11 bytes, 5 reach the file and the
            // caller gets the planned errno.
            return e;
        }
        return real_.writeFlushed(p, bytes);
    }
    int rename(const std::string& a, const std::string& b) override {
        if (int e = fault("rename")) return e;
        return real_.rename(a, b);
    }
    int link(const std::string& a, const std::string& b) override {
        if (int e = fault("link")) return e;
        return real_.link(a, b);
    }
    int exists(const std::string& p, bool& found) override {
        if (int e = fault("exists")) return e;
        return real_.exists(p, found);
    }
    int remove(const std::string& p) override {
        if (int e = fault("remove")) return e;
        return real_.remove(p);
    }
    int removeFolder(const std::string& p) override {
        if (int e = fault("removeFolder")) return e;
        return real_.removeFolder(p);
    }
    int flushFolder(const std::string& p) override {
        if (int e = fault("flushFolder")) return e;
        return real_.flushFolder(p);
    }
    int list(const std::string& f, std::vector<std::string>& names) override {
        if (int e = fault("list")) return e;
        return real_.list(f, names);
    }
    int count(const std::string& op) {
        std::lock_guard lock(mutex_);
        return calls[op];
    }

  private:
    // Counts the call before looking for a planned failure, so failed calls are counted too.
    int fault(const std::string& op) {
        std::lock_guard lock(mutex_);
        ++calls[op];
        const auto found = failing.find(op);
        if (found == failing.end()) return 0;
        // Copied out first, because erasing the entry invalidates `found`. With failOnce, the next
        // call of this operation reaches the real file system.
        const int error = found->second;
        if (failOnce) failing.erase(found);
        return error;
    }
    kv::PosixFileSystem real_;
    // Guards the maps and `written` inside the methods; the real operations run outside it.
    std::mutex mutex_;
};

} // namespace korvella::saves
