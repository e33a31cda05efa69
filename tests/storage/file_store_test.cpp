// The save as the desktop and the simulator keep it: a table of damaged
// saves, each named once in the log, kept aside and read as far as it can
// be; writes that fail (a folder that cannot be written, a full disk) leave
// the save before whole; saves set aside are never overwritten; forgetting
// removes every byte; and nothing at all is written before the first save.
#include "engine/storage/file/file_store.hpp"
#include "engine/storage/save_format.hpp"
#include "engine/storage/saves.hpp"
#include "tests/storage/sample_save.hpp"
#include "tests/storage/storage_support.hpp"

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <thread>

namespace {

using namespace korvella::saves;
using Status = kv::LoadedSave::Status;
using Mode = kv::FileSaveBackend::Mode;

// What one load delivered, copied out while the callback runs. The state is filled for
// Status::Read alone, so a refused save or none compares equal to a default SampleState, which is
// what the refused rows of the table expect.
struct Loaded {
    Status status = Status::None;
    SampleState state;
    std::string refusal;
};

// A folder under a temporary one that does not exist yet, as the user's
// data folder before the first save.
struct Store {
    TempFolder temp;
    // Two levels deep, with neither there at the start: a test can see that "data" is not made too
    // early, and that forgetting takes "korvella" away but leaves its parent.
    std::string folder = temp / "data/korvella";
    std::string file = folder + "/korvella.save";
    // Shared with each backend that open() makes, so the failures set and the writes recorded
    // carry over a start again.
    std::shared_ptr<FaultyFileSystem> files = std::make_shared<FaultyFileSystem>();
    RecordedLog log;
    // Declared last and so destroyed first: whatever the store still does as it ends finds the
    // log, the file system and the temporary folder in place.
    std::unique_ptr<kv::Saves> saves;

    explicit Store(Mode mode = Mode::AtOnce) { open(mode); }
    void open(Mode mode = Mode::AtOnce) {
        // The old store must end before the new one opens the same folder. The assignment alone
        // would build the new one first and destroy the old one after it.
        saves.reset();
        saves = std::make_unique<kv::Saves>(
            std::make_unique<kv::FileSaveBackend>(folder, mode, "korvella.save", files), log.log());
    }
    Loaded load() {
        Loaded out;
        bool delivered = false;
        saves->load(sampleVersion, [&](kv::LoadedSave& loaded) {
            delivered = true;
            out.status = loaded.status;
            out.refusal = loaded.refusal;
            if (loaded.status == Status::Read) out.state = readSample(loaded.reader);
        });
        // The load is answered here, not in the call above. The callback writes to locals of this
        // function by reference, so the answer has to come before the return.
        EXPECT_TRUE(saves->flush());
        EXPECT_TRUE(delivered);
        return out;
    }
    void save(const SampleState& state) {
        saves->save(sampleVersion, sampleBody(state));
        // True says that the work asked for is done, not that it reached the disk: the tests of
        // failing writes save through here as well and still expect true.
        EXPECT_TRUE(saves->flush());
    }
    // Writes straight to the disk, past the store and its file system, so that any bytes can be
    // planted without counting as a write of the store.
    void put(const std::string& bytes) {
        fs::create_directories(folder);
        putFile(file, bytes);
    }
    std::vector<std::string> names() const { return namesIn(folder); }
};

// The bytes on disk are compared with these directly, so the tests count on encodeSave giving the
// same bytes for the same version and body.
const std::string goodBytes = kv::encodeSave(sampleVersion, sampleBody(sampleState()));

// The body is changed before it is encoded, so the header fits the changed body. The save is then
// whole as a file, and the fault is met by the reader of the fields.
std::string withBody(const std::function<void(nlohmann::json&)>& change) {
    nlohmann::json body = sampleBody(sampleState());
    change(body);
    return kv::encodeSave(sampleVersion, body);
}

TEST(FileSaves, ASaveReadsBackWholeAfterAStartAgain) {
    Store store;
    store.save(sampleState());
    store.open();
    const Loaded loaded = store.load();
    EXPECT_EQ(loaded.status, Status::Read);
    EXPECT_EQ(loaded.state, sampleState());
    EXPECT_EQ(store.names(), std::vector<std::string>{"korvella.save"});
    EXPECT_EQ(store.log.lines, std::vector<std::string>{});
}

TEST(FileSaves, NothingIsWrittenBeforeTheFirstSave) {
    Store store;
    EXPECT_EQ(store.load().status, Status::None);
    store.saves->forget();
    store.saves->flush();
    // Ending the store is a last chance for it to write, so it is ended before the folder is
    // looked for.
    store.saves.reset();
    EXPECT_FALSE(fs::exists(store.temp / "data"));
    // Looking at the folder alone would miss one that was made and removed again; the counts show
    // that neither operation was tried.
    EXPECT_EQ(store.files->count("writeFlushed") + store.files->count("makeFolders"), 0);
    EXPECT_EQ(store.log.lines, std::vector<std::string>{});
}

TEST(FileSaves, WithNoPlaceToKeepNothingIsKept) {
    RecordedLog log;
    kv::Saves saves(std::make_unique<kv::NoSaveBackend>(), log.log());
    EXPECT_FALSE(saves.available());
    // Starts as Read, which this load must not answer, so that None below also proves that the
    // callback was called.
    Status status = Status::Read;
    saves.load(1, [&](kv::LoadedSave& loaded) { status = loaded.status; });
    saves.save(1, {{"a", 1}});
    saves.pump();
    EXPECT_TRUE(saves.idle());
    EXPECT_EQ(status, Status::None);
    // No user data folder: the file store keeps nothing either.
    kv::FileSaveBackend homeless("", Mode::AtOnce);
    EXPECT_FALSE(homeless.available());
}

TEST(FileSaves, EachDamagedSaveIsNamedOnceKeptAsideAndReadAsFarAsItCan) {
    // The 20 bytes come off the end, out of the body, while the header still gives the full
    // length. That is why the line expected for this case reads bodyLength - 20 of bodyLength.
    const std::string cut = goodBytes.substr(0, goodBytes.size() - 20);
    // With sampleVersion at 2 this is version 7, hence "v7; this one reads up to v2" in the line
    // expected.
    const std::string future = kv::encodeSave(sampleVersion + 5, sampleBody(sampleState()));
    // The body is what follows the first line break. With the break at index 9 of 110 bytes, 110 -
    // 9 - 1 leaves a body of 100.
    const std::size_t bodyLength = goodBytes.size() - goodBytes.find('\n') - 1;
    SampleState partial = sampleState();
    const struct {
        const char* what;
        std::string bytes;
        Status status;
        SampleState state;
        // The lines with the file's path as F.
        std::vector<std::string> lines;
        // Whether the save stays in place beside its copy.
        bool stays;
    } cases[] = {
        {"cut short",
         cut,
         Status::Refused,
         SampleState{},
         {"save \"F\" refused: cut short (" + std::to_string(bodyLength - 20) + " of " +
          std::to_string(bodyLength) +
          " bytes); kept aside as \"F.bad\"; the game starts from its defaults"},
         false},
        {"random bytes",
         std::string("\x13\x9a\xff\x00 rubbish", 12),
         Status::Refused,
         SampleState{},
         {"save \"F\" refused: not a save of this game; kept aside as \"F.bad\"; the game "
          "starts from its defaults"},
         false},
        {"a version from the future",
         future,
         Status::Refused,
         SampleState{},
         {"save \"F\" refused: from a newer version of the game (v7; this one reads up to v2); "
          "kept aside as \"F.bad\"; the game starts from its defaults"},
         false},
        {"wrong types",
         withBody([](nlohmann::json& b) { b["settings"]["sound"] = 1; }),
         Status::Read,
         [&] {
             SampleState s = partial;
             // The sample has its sound off and the default is on, so a dropped field shows. Had
             // the sample held the default, a field dropped and one read would look alike.
             s.sound = true;
             return s;
         }(),
         {"save \"F\": \"settings.sound\" dropped: a number, not a true or false; its default "
          "is used",
          "save \"F\": 1 field dropped, the rest read; a copy as it was kept aside as \"F.bad\""},
         true},
        {"numbers out of range",
         withBody([](nlohmann::json& b) {
             b["round"]["turn"] = -1;
             b["round"]["points"][2] = 100000;
         }),
         Status::Read,
         [&] {
             SampleState s = partial;
             s.turn = 0;
             // A bad entry leaves a 0 in its place rather than closing the gap: 3, 0, 7 becomes 3,
             // 0, 0, and the points stay in line with the seats.
             s.points[2] = 0;
             return s;
         }(),
         {"save \"F\": \"round.turn\" dropped: -1 is out of bounds (0 to 11); its default is "
          "used",
          "save \"F\": \"round.points[2]\" dropped: 100000 is out of bounds (0 to 999); its "
          "default is used",
          "save \"F\": 2 fields dropped, the rest read; a copy as it was kept aside as \"F.bad\""},
         true},
        {"a name too long",
         withBody([](nlohmann::json& b) { b["names"][2] = std::string(300, 'x'); }),
         Status::Read,
         [&] {
             SampleState s = partial;
             // The name is emptied, not cut to 16 characters, and its seat stays: the list still
             // has three entries.
             s.names[2] = "";
             return s;
         }(),
         {"save \"F\": \"names[2]\" dropped: too long (300 characters, at most 16); its default "
          "is used",
          "save \"F\": 1 field dropped, the rest read; a copy as it was kept aside as \"F.bad\""},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Store store;
        store.put(c.bytes);
        const Loaded loaded = store.load();
        EXPECT_EQ(loaded.status, c.status);
        EXPECT_EQ(loaded.state, c.state);
        std::vector<std::string> lines;
        for (std::string line : store.log.lines) {
            // The temporary folder's path is not known beforehand, so it is replaced by F wherever
            // it stands in the line. The copy's path begins with the save's own, so it comes out
            // as F.bad.
            for (std::size_t at; (at = line.find(store.file)) != std::string::npos;)
                line.replace(at, store.file.size(), "F");
            lines.push_back(line);
        }
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(fileText(store.file + ".bad"), c.bytes);
        // A refused save is moved aside and leaves its place empty; one read in part is copied,
        // and the original stays until the next save replaces it.
        const std::vector<std::string> kept =
            c.stays ? std::vector<std::string>{"korvella.save", "korvella.save.bad"}
                    : std::vector<std::string>{"korvella.save.bad"};
        EXPECT_EQ(store.names(), kept);
        if (c.stays) {
            EXPECT_EQ(fileText(store.file), c.bytes);
        }

        // The game goes on and saves: the save is whole again, the one kept
        // aside untouched.
        store.save(sampleState());
        // A new store has nothing in memory from the save just made, so the load that follows has
        // to take it from the disk.
        store.open();
        EXPECT_EQ(store.load().state, sampleState());
        EXPECT_EQ(fileText(store.file + ".bad"), c.bytes);
    }
}

TEST(FileSaves, ASaveThatCannotBeReadIsRefusedAndKeptAside) {
    Store store;
    store.put(goodBytes);
    // The read alone fails. Moving the file aside uses other operations, which still work, so the
    // save is kept even though its bytes could not be looked at.
    store.files->failing["read"] = EACCES;
    const Loaded loaded = store.load();
    EXPECT_EQ(loaded.status, Status::Refused);
    EXPECT_EQ(loaded.refusal, "cannot be read (Permission denied)");
    ASSERT_EQ(store.log.lines.size(), 1u);
    EXPECT_EQ(store.log.lines[0], "save \"" + store.file +
                                      "\" refused: cannot be read (Permission denied); kept "
                                      "aside as \"" +
                                      store.file + ".bad\"; the game starts from its defaults");
    EXPECT_EQ(store.names(), std::vector<std::string>{"korvella.save.bad"});
}

TEST(FileSaves, ASaveAskedForBeforeTheLoadAnsweredComesAfterTheDamagedOneIsKeptAside) {
    Store store;
    store.put("damaged");
    bool refused = false;
    store.saves->load(sampleVersion,
                      [&](kv::LoadedSave& l) { refused = l.status == Status::Refused; });
    // Asked for while the load is still waiting. Were it written first, it would replace the
    // damaged bytes: the load would find a good save, and nothing would be left to keep aside.
    store.saves->save(sampleVersion, sampleBody(sampleState()));
    store.saves->flush();
    EXPECT_TRUE(refused);
    EXPECT_EQ(fileText(store.file + ".bad"), "damaged");
    EXPECT_EQ(fileText(store.file), goodBytes);
}

TEST(FileSaves, SavesKeptAsideAreNumberedNeverOverwrittenNorKeptTwice) {
    Store store;
    for (const char* bytes : {"first damage", "second damage", "third damage"}) {
        store.put(bytes);
        store.open();
        EXPECT_EQ(store.load().status, Status::Refused);
    }
    // The first copy has no number and the next ones count from 2. In the sorted list the digits
    // come before the "b" of "bad", so the oldest copy stands last.
    EXPECT_EQ(store.names(), (std::vector<std::string>{"korvella.save.2.bad", "korvella.save.3.bad",
                                                       "korvella.save.bad"}));
    EXPECT_EQ(fileText(store.file + ".bad"), "first damage");
    EXPECT_EQ(fileText(store.folder + "/korvella.save.2.bad"), "second damage");
    EXPECT_EQ(fileText(store.folder + "/korvella.save.3.bad"), "third damage");

    // A save with a bad field, read at two starts before the game saves
    // again, is copied aside once.
    const std::string partly = withBody([](nlohmann::json& b) { b["round"]["turn"] = "x"; });
    store.put(partly);
    // The save stays in place when it is read in part, so the second start meets the same bytes
    // again and must notice that a copy of them is already there.
    for (int start = 0; start < 2; ++start) {
        store.open();
        EXPECT_EQ(store.load().status, Status::Read);
    }
    EXPECT_EQ(fileText(store.folder + "/korvella.save.4.bad"), partly);
    // Four copies and the save itself; a second copy of the same bytes would make it six.
    EXPECT_EQ(store.names().size(), 5u);
}

TEST(FileSaves, ASaveKeptAsideWhereTheFileSystemHasNoSecondNamesIsRenamed) {
    Store store;
    store.put("damage");
    // The first name is taken. A POSIX rename replaces its target without a word, so where link is
    // refused the store has to pass over this name itself and go on to number 2.
    putFile(store.file + ".bad", "older damage");
    store.files->failing["link"] = EPERM;
    EXPECT_EQ(store.load().status, Status::Refused);
    EXPECT_EQ(fileText(store.file + ".bad"), "older damage");
    EXPECT_EQ(fileText(store.folder + "/korvella.save.2.bad"), "damage");
    EXPECT_FALSE(fs::exists(store.file));
}

TEST(FileSaves, AWriteThatFailsIsNamedOnceAndLeavesTheSaveBefore) {
    // Differs from the sample but stays within the reader's limits (turn 0 to 11, at most 12
    // names), so it reads back equal, with no field dropped.
    SampleState newer = sampleState();
    newer.turn = 1;
    newer.names.push_back("Dee");
    const struct {
        const char* what;
        const char* op;
        int error;
        // D stands for the store's folder, which is known only once the case runs.
        std::string detail;
        // The folder's flush fails after the new save is in place.
        bool newIsIn;
    } cases[] = {
        {"a folder that cannot be made", "makeFolders", EACCES,
         "making the folder \"D\": Permission denied", false},
        {"a full disk", "writeFlushed", ENOSPC,
         "writing \"D/korvella.save.new\": No space left on device", false},
        {"a disk that fails", "writeFlushed", EIO,
         "writing \"D/korvella.save.new\": Input/output error", false},
        {"a folder that cannot be written", "rename", EROFS,
         "renaming to \"D/korvella.save\": Read-only file system", false},
        {"a folder that cannot be flushed", "flushFolder", EIO,
         "flushing the folder \"D\": Input/output error", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Store store;
        // Made before the failure is set, so that there is a whole save for the failing write to
        // leave alone.
        store.save(sampleState());
        store.files->failing[c.op] = c.error;
        for (int i = 0; i < 3; ++i)
            store.save(newer);
        std::string expected = "cannot save (" + c.detail + "); the save before stays as it was";
        // The quote is part of what is searched for, so just the D that opens a quoted path is
        // replaced; at + 1 steps over the quote and keeps it.
        for (std::size_t at; (at = expected.find("\"D")) != std::string::npos;)
            expected.replace(at + 1, 1, store.folder);
        EXPECT_EQ(store.log.lines, std::vector<std::string>{expected});
        // Also shows that the half-made korvella.save.new is cleared away after a failed write or
        // rename.
        EXPECT_EQ(store.names(), std::vector<std::string>{"korvella.save"});
        store.files->failing.clear();
        store.open();
        EXPECT_EQ(store.load().state, c.newIsIn ? newer : sampleState());

        // Mended, the next save lands; a failure after it is named again.
        store.save(newer);
        EXPECT_EQ(store.log.lines.size(), 1u);
        store.files->failing[c.op] = c.error;
        store.save(sampleState());
        EXPECT_EQ(store.log.lines.size(), 2u);
    }
}

TEST(FileSaves, ASaveTooLargeToReadBackIsNotWritten) {
    Store store;
    store.save(sampleState());
    nlohmann::json huge = sampleBody(sampleState());
    // The padding alone is as long as a save may be, so with the other fields around it the
    // document is sure to be over the limit.
    huge["padding"] = std::string(kv::mostSaveBytes, 'p');
    store.saves->save(sampleVersion, huge);
    store.saves->flush();
    ASSERT_EQ(store.log.lines.size(), 1u);
    EXPECT_NE(store.log.lines[0].find("more than a save may be"), std::string::npos);
    EXPECT_EQ(fileText(store.file), goodBytes);
}

TEST(FileSaves, AFolderThatCannotBeMadeIsNamed) {
    Store store;
    // Where the folder should go there is a file: no seam, the system's own
    // answer.
    putFile(store.temp / "data", "not a folder");
    store.save(sampleState());
    ASSERT_EQ(store.log.lines.size(), 1u);
    EXPECT_EQ(store.log.lines[0], "cannot save (making the folder \"" + store.folder +
                                      "\": Not a directory); the save before stays as it was");
    // A path that leads through a plain file counts as no save at all, not as a damaged one to
    // refuse.
    EXPECT_EQ(store.load().status, Status::None);
}

// A real full disk: a small tmpfs, where this machine lets the test mount
// one (as root); skipped elsewhere.
TEST(FileSaves, ARealFullDiskLeavesTheSaveBefore) {
    TempFolder mountPoint;
    if (::mount("tmpfs", mountPoint.path().c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    // Unmounts however the test ends, a failed ASSERT included. It is declared after mountPoint
    // and so runs before that folder's own end, and MNT_DETACH takes the mount away even while
    // something still uses it.
    struct Unmount {
        std::string path;
        ~Unmount() { ::umount2(path.c_str(), MNT_DETACH); }
    } unmount{mountPoint.path().string()};
    RecordedLog log;
    const std::string folder = mountPoint / "korvella";
    {
        kv::Saves saves(std::make_unique<kv::FileSaveBackend>(folder, Mode::AtOnce), log.log());
        saves.save(sampleVersion, sampleBody(sampleState()));
        ASSERT_TRUE(saves.flush());
        nlohmann::json huge = sampleBody(sampleState());
        // 200 KiB cannot fit on a disk of 64 KiB, while the small save before it does. The line
        // expected is the system's own, so this has to stay below the store's limit for a save.
        huge["padding"] = std::string(200 * 1024, 'p');
        saves.save(sampleVersion, huge);
        ASSERT_TRUE(saves.flush());
    }
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("No space left on device"), std::string::npos) << log.lines[0];
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"korvella.save"});
    EXPECT_EQ(fileText(folder + "/korvella.save"), goodBytes);
}

TEST(FileSaves, ForgettingRemovesEveryByteOfOursAndNothingElse) {
    Store store;
    store.put("damaged");
    store.load();
    store.save(sampleState());
    // This run made neither this file nor the one numbered 7, so the store has to find them in the
    // folder by their names. Counting up from 2 until a number is missing would not reach 7.
    putFile(store.file + ".new", "a write cut off by a kill");
    putFile(store.file + ".7.bad", "kept aside long ago");
    putFile(store.folder + "/notes.txt", "the player's own");
    store.saves->forget();
    store.saves->flush();
    EXPECT_EQ(store.names(), std::vector<std::string>{"notes.txt"});
    // The one line is from the damaged save refused at the start; forgetting adds none.
    EXPECT_EQ(store.log.lines.size(), 1u) << store.log.all();

    fs::remove(store.folder + "/notes.txt");
    store.save(sampleState());
    store.saves->forget();
    store.saves->flush();
    // With the notes gone nothing of the player's is left in the folder, so the folder goes too,
    // but not the one above it.
    EXPECT_FALSE(fs::exists(store.folder));
    EXPECT_TRUE(fs::exists(store.temp / "data"));
}

TEST(FileSaves, ForgettingDropsTheSavesNotYetWrittenAndASaveAfterItLands) {
    Store store;
    store.save(sampleState());
    store.saves->save(sampleVersion, sampleBody(SampleState{}));
    store.saves->forget();
    store.saves->flush();
    EXPECT_FALSE(fs::exists(store.folder));
    // The one write is the first save. The second was still waiting when forget was called and
    // never reached the disk.
    EXPECT_EQ(store.files->written.size(), 1u);

    // Keeping turned on again in the same frame as the forgetting.
    store.saves->forget();
    // The later call wins: above, the forgetting came last and left nothing; here the save comes
    // last and makes the folder anew.
    store.saves->save(sampleVersion, sampleBody(sampleState()));
    store.saves->flush();
    EXPECT_EQ(fileText(store.file), goodBytes);
}

TEST(FileSaves, ManySavesInAFrameMakeOneWriteOfTheNewest) {
    Store store;
    for (int turn = 0; turn < 10; ++turn) {
        SampleState s = sampleState();
        s.turn = turn;
        store.saves->save(sampleVersion, sampleBody(s));
    }
    // One frame is enough when writing at once: the ten saves, turns 0 to 9, have become one by
    // now, and nothing is left waiting after it.
    store.saves->pump();
    EXPECT_TRUE(store.saves->idle());
    ASSERT_EQ(store.files->written.size(), 1u);
    store.open();
    EXPECT_EQ(store.load().state.turn, 9);
}

TEST(FileSaves, TheLoadIsAnsweredInAFrameNotDuringTheCall) {
    Store store;
    store.save(sampleState());
    store.open();
    bool delivered = false;
    store.saves->load(sampleVersion, [&](kv::LoadedSave&) { delivered = true; });
    EXPECT_FALSE(delivered);
    store.saves->pump();
    EXPECT_TRUE(delivered);
}

// A file system whose writes wait until the test lets them go: the frame
// goes on meanwhile, and only the newest of the saves asked for waits.
class HeldFileSystem final : public kv::FileSystem {
  public:
    // Guards held, writing and written while the worker and the test both run; each side notifies
    // changed after it alters what the other waits for.
    std::mutex mutex;
    std::condition_variable changed;
    bool held = true;
    int writing = 0;
    std::vector<std::string> written;
    kv::PosixFileSystem real;

    int writeFlushed(const std::string& p, std::string_view bytes) override {
        std::unique_lock lock(mutex);
        ++writing;
        changed.notify_all();
        // Waiting lets go of the mutex, so the test can see the count and lift the hold. Once held
        // is false later writes pass straight through, and after 20 seconds a write goes on
        // regardless, so a failed test still ends.
        changed.wait_for(lock, std::chrono::seconds(20), [this] { return !held; });
        // The view shows bytes that belong to the caller, so a copy is kept for the test to
        // compare later.
        written.emplace_back(bytes);
        return real.writeFlushed(p, bytes);
    }
    int read(const std::string& p, std::string& o, std::size_t m) override {
        return real.read(p, o, m);
    }
    int makeFolders(const std::string& p) override { return real.makeFolders(p); }
    int rename(const std::string& a, const std::string& b) override { return real.rename(a, b); }
    int link(const std::string& a, const std::string& b) override { return real.link(a, b); }
    int exists(const std::string& p, bool& f) override { return real.exists(p, f); }
    int remove(const std::string& p) override { return real.remove(p); }
    int removeFolder(const std::string& p) override { return real.removeFolder(p); }
    int flushFolder(const std::string& p) override { return real.flushFolder(p); }
    int list(const std::string& f, std::vector<std::string>& n) override { return real.list(f, n); }
};

TEST(FileSaves, TheWorkerWritesOffTheFramesPathAndOnlyTheNewestWaits) {
    TempFolder temp;
    auto files = std::make_shared<HeldFileSystem>();
    RecordedLog log;
    const auto saveOf = [](int turn) {
        SampleState s = sampleState();
        s.turn = turn;
        return sampleBody(s);
    };
    {
        kv::Saves saves(
            std::make_unique<kv::FileSaveBackend>(temp / "k", Mode::Worker, "korvella.save", files),
            log.log());
        saves.save(sampleVersion, saveOf(1));
        saves.pump();
        {
            // Turn 1 has to be inside its write before more saves are asked for. Otherwise a newer
            // one could take its place while it waits, and the first write would not be turn 1.
            std::unique_lock lock(files->mutex);
            ASSERT_TRUE(files->changed.wait_for(lock, std::chrono::seconds(20),
                                                [&] { return files->writing == 1; }));
        }
        // Frames go on while the disk is busy.
        for (int turn = 2; turn <= 5; ++turn) {
            saves.save(sampleVersion, saveOf(turn));
            saves.pump();
        }
        // The write of turn 1 is still held and turn 5 waits behind it.
        EXPECT_FALSE(saves.idle());
        {
            // Changed under the mutex, so that the worker cannot check held, find it true and miss
            // the notification before it sleeps. The lock is gone before the notification, so the
            // woken thread can take it.
            std::lock_guard lock(files->mutex);
            files->held = false;
        }
        files->changed.notify_all();
        // The end of the run waits for the newest save.
    }
    // Turn 1 was already being written; 2, 3 and 4 were each replaced while they waited, which
    // leaves 5.
    ASSERT_EQ(files->written.size(), 2u);
    EXPECT_EQ(files->written[0], kv::encodeSave(sampleVersion, saveOf(1)));
    EXPECT_EQ(files->written[1], kv::encodeSave(sampleVersion, saveOf(5)));
    EXPECT_EQ(fileText(temp / "k/korvella.save"), files->written[1]);
    EXPECT_EQ(log.lines, std::vector<std::string>{});
}

} // namespace
