// A save kept as one file in a folder (the desktop's user data folder, the
// folder the simulator is pointed at), replaced the way a reader can never
// find half of it: the new save goes to a file of its own, flushed to disk,
// renamed over the old one, and the folder flushed after. A kill or a power
// cut at any instant leaves the old save or the new one, whole. A save set
// aside is kept as NAME.bad, NAME.2.bad, ... beside it, never overwritten.
// The work is done by a thread of its own (Mode::Worker) or, for the
// simulator's runs that must come out the same each time, at once.
#pragma once

#include "engine/storage/file/file_system.hpp"
#include "engine/storage/save_backend.hpp"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace kv {

class FileSaveBackend final : public SaveBackend {
  public:
    enum class Mode { Worker, AtOnce };
    static constexpr const char* defaultName = "korvella.save";
    // Saves set aside: NAME.bad, then NAME.2.bad up to this many.
    static constexpr int mostSetAside = 100;

    // The folder is made at the first write, not before. An empty folder
    // name keeps nothing (no user data folder could be found).
    FileSaveBackend(std::string folder, Mode mode, std::string name = defaultName,
                    std::shared_ptr<FileSystem> files = std::make_shared<PosixFileSystem>());
    ~FileSaveBackend() override;

    std::string where() const override { return path_; }
    bool available() const override { return !folder_.empty(); }
    void read() override;
    void write(std::string bytes) override;
    void setAside(bool copy) override;
    void forget() override;
    std::optional<Answer> answer() override;
    bool wait() override;

    // The file's own work, done where the mode says.
    Answer doRead();
    Answer doWrite(const std::string& bytes);
    Answer doSetAside(bool copy);
    Answer doForget();

  private:
    void run(std::function<Answer()> job);
    void work();
    std::string setAsideName(int n) const;
    bool isOurs(const std::string& name) const;

    std::string folder_;
    std::string name_;
    std::string path_;
    Mode mode_;
    std::shared_ptr<FileSystem> files_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<Answer()> job_;
    std::optional<Answer> answer_;
    // A request made whose answer has not come yet.
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace kv
