// Where a save's bytes are kept: a file on the desktop, a record in the
// browser's storage, or nowhere. Saves (engine/storage/saves.hpp) makes one
// request at a time and waits for its answer before the next; a backend does
// the work off the frame's path and never blocks the caller.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace kv {

class SaveBackend {
  public:
    struct Answer {
        enum class To { Read, Write, SetAside, Forget };
        To to = To::Read;
        bool ok = true;
        // Read: the bytes stored, none where nothing is.
        std::optional<std::string> bytes;
        // What failed and why; or, for a save set aside, where it lies now.
        std::string detail;
    };

    virtual ~SaveBackend() = default;

    // Where the save lives, for the log: a file's path, a browser record.
    virtual std::string where() const = 0;
    // Whether anything can be kept here at all.
    virtual bool available() const { return true; }

    virtual void read() = 0;
    // The stored save replaced by these bytes, whole: a reader finds the old
    // or the new, whatever happens meanwhile.
    virtual void write(std::string bytes) = 0;
    // The stored save put under a name of its own beside it, which nothing
    // overwrites; `copy` leaves the save where it was too.
    virtual void setAside(bool copy) = 0;
    // Every byte this backend ever kept removed, the saves set aside too.
    virtual void forget() = 0;

    // The answer to the request made, once it has come; asked each frame.
    virtual std::optional<Answer> answer() = 0;
    // Waits for that answer where the platform can wait (the desktop, at
    // exit); false where it cannot.
    virtual bool wait() { return false; }
};

// Keeps nothing: reads find no save, and the rest is done at once.
class NoSaveBackend final : public SaveBackend {
  public:
    std::string where() const override { return "nowhere"; }
    bool available() const override { return false; }
    void read() override { answer_ = Answer{Answer::To::Read, true, std::nullopt, {}}; }
    void write(std::string) override { answer_ = Answer{Answer::To::Write, true, {}, {}}; }
    void setAside(bool) override { answer_ = Answer{Answer::To::SetAside, false, {}, "nothing"}; }
    void forget() override { answer_ = Answer{Answer::To::Forget, true, {}, {}}; }
    std::optional<Answer> answer() override { return std::exchange(answer_, std::nullopt); }
    bool wait() override { return true; }

  private:
    std::optional<Answer> answer_;
};

} // namespace kv
