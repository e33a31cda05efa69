// What the game keeps between runs, in one versioned document (a JSON object
// in the format of engine/storage/save_format.hpp), on whatever the platform
// keeps it in: a file on the desktop, a record in the browser, a folder the
// simulator is pointed at, or nothing. Nothing is written until the game
// first saves or forgets, not even a folder.
//
// Every answer comes on the game's own thread, in a frame: the platform
// pumps once a frame (Saves::pump). Loading is asynchronous everywhere, as
// it has to be in a browser, so the game opens as always and takes the save
// when it arrives:
//
//   saves.load(saveVersion, [this](kv::LoadedSave& loaded) {
//       if (loaded.status != kv::LoadedSave::Status::Read) return; // defaults
//       names = readNames(loaded.reader);
//   });
//   saves.save(saveVersion, document());   // on each change; once a frame
//   saves.forget();                        // every saved byte removed
#pragma once

#include "engine/core/log.hpp"
#include "engine/storage/save_backend.hpp"
#include "engine/storage/save_reader.hpp"

#include <deque>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace kv {

struct LoadedSave {
    enum class Status {
        // Nothing was kept (or keeping is unavailable here).
        None,
        // A whole save: read its fields through `reader`, only during the
        // callback. A field that cannot be read is named and dropped; a copy
        // of such a save is kept aside before it is next replaced.
        Read,
        // A save that cannot be read at all: named in the log once, and kept
        // aside where the player can find it. The game starts from its
        // defaults.
        Refused,
    };
    Status status = Status::None;
    // The version of the document read, where its header gave one.
    int version = 0;
    SaveReader reader;
    std::string refusal;
};

class Saves {
  public:
    using Loaded = std::function<void(LoadedSave&)>;

    explicit Saves(std::unique_ptr<SaveBackend> backend, Log log = {});
    // Waits, where the platform can, for the newest save to be written.
    ~Saves();
    Saves(const Saves&) = delete;
    Saves& operator=(const Saves&) = delete;

    // Whether this platform keeps anything at all; where not (the simulator
    // without a folder), a load finds nothing and saves go nowhere.
    bool available() const { return available_; }
    // Where the save lives: a file's path, the browser's record.
    const std::string& where() const { return where_; }

    // Reads the save; `done` gets what was found in a later frame. A save
    // from a game newer than `newestVersion` is refused.
    void load(int newestVersion, Loaded done);
    // The save to keep from now on, replacing the one before whole. Written
    // after the frame, off the frame's path: saves asked for in one frame
    // make one write, and a write asked for while one is under way waits for
    // it, only the newest waiting.
    void save(int version, nlohmann::json body);
    // Every saved byte removed, saves set aside included; saves asked for
    // before this and not yet written are dropped.
    void forget();

    // For the platform, once a frame: hands on the frame's save and delivers
    // what the storage has answered.
    void pump();
    // Nothing asked for is still to do.
    bool idle() const { return !inFlight_ && queue_.empty() && !pending_; }
    // Pumps until everything asked for is done, where the storage can be
    // waited for (not in a browser); whether it all was.
    bool flush();

  private:
    struct Request {
        SaveBackend::Answer::To to;
        std::string bytes;
        bool copy = false;
        int newestVersion = 0;
        Loaded done;
        // What a set-aside is for, for its log line.
        std::string why;
    };
    struct Pending {
        int version;
        nlohmann::json body;
    };
    void queueWrite(std::string bytes);
    void issue();
    void takeAnswer();
    void answered(Request& request, SaveBackend::Answer& answer);
    void loaded(Request& request, SaveBackend::Answer& answer);

    std::unique_ptr<SaveBackend> backend_;
    Log log_;
    std::string where_;
    bool available_;
    std::deque<Request> queue_;
    std::optional<Request> inFlight_;
    std::optional<Pending> pending_;
    // A failing write is named once, until a write succeeds again.
    bool writeFailing_ = false;
};

} // namespace kv
