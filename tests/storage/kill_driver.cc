// The kill test's program: saves through the desktop's own store (a file
// replaced atomically by a thread of its own) a sequence of growing
// documents, frame after frame, until it is killed; and the check run after
// each kill, which must find a whole save, the old or the new.
//   korvella-save-driver write DIR [MS]  saves until killed (or MS ms pass)
//   korvella-save-driver check DIR       reads the save; exit 1 if it is not
//                                        whole, or older than one seen before
// A document n holds its number and n % 64 + 1 texts, each made from n and
// its place, so that the check can tell a whole one from any other bytes.
#include "engine/storage/file/file_store.hpp"
#include "engine/storage/saves.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace {

constexpr int version = 1;

std::string entry(long n, int i) {
    const std::size_t length = static_cast<std::size_t>((n * 7919 + i * 104729) % 1500 + 1);
    return std::string(length, static_cast<char>('a' + (n + i) % 26));
}

nlohmann::json document(long n) {
    nlohmann::json entries = nlohmann::json::array();
    for (int i = 0; i <= n % 64; ++i)
        entries.push_back(entry(n, i));
    return {{"n", n}, {"entries", entries}};
}

// The number of the document read, or -1 where it is not one of ours whole.
long numberOf(const kv::SaveReader& in, std::string& why) {
    const int n = in.integer("n", 0, 1 << 30, -1);
    if (n < 0) {
        why = "no number";
        return -1;
    }
    const auto entries = in.items("entries", 64);
    if (static_cast<long>(entries.size()) != n % 64 + 1) {
        why = "document " + std::to_string(n) + " has " + std::to_string(entries.size()) + " texts";
        return -1;
    }
    for (int i = 0; i < static_cast<int>(entries.size()); ++i)
        if (entries[static_cast<std::size_t>(i)].text(2000) != entry(n, i)) {
            why = "document " + std::to_string(n) + " has text " + std::to_string(i) + " wrong";
            return -1;
        }
    return n;
}

struct Found {
    kv::LoadedSave::Status status = kv::LoadedSave::Status::None;
    long n = -1;
    std::string why;
};

Found load(kv::Saves& saves) {
    Found found;
    saves.load(version, [&](kv::LoadedSave& loaded) {
        found.status = loaded.status;
        found.why = loaded.refusal;
        if (loaded.status == kv::LoadedSave::Status::Read)
            found.n = numberOf(loaded.reader, found.why);
    });
    saves.flush();
    return found;
}

kv::Saves openSaves(const std::string& folder) {
    return kv::Saves(
        std::make_unique<kv::FileSaveBackend>(folder, kv::FileSaveBackend::Mode::Worker));
}

int write(const std::string& folder, long ms) {
    kv::Saves saves = openSaves(folder);
    const Found found = load(saves);
    long n = found.n < 0 ? 0 : found.n;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // A frame of the game: a new document each time, handed to the store.
    while (std::chrono::steady_clock::now() < end) {
        saves.save(version, document(++n));
        saves.pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 0;
}

int check(const std::string& folder) {
    // What the check before this one saw, kept beside the folder.
    const std::string seenFile = folder + ".seen";
    long seen = -1;
    std::ifstream(seenFile) >> seen;
    const bool cut =
        std::filesystem::exists(folder + "/" + kv::FileSaveBackend::defaultName + ".new");

    kv::Saves saves = openSaves(folder);
    const Found found = load(saves);
    if (found.status == kv::LoadedSave::Status::Refused) {
        std::printf("refused: %s\n", found.why.c_str());
        return 1;
    }
    if (found.status == kv::LoadedSave::Status::Read && found.n < 0) {
        std::printf("not whole: %s\n", found.why.c_str());
        return 1;
    }
    if (found.n < seen) {
        std::printf("older: document %ld after %ld\n", found.n, seen);
        return 1;
    }
    std::ofstream(seenFile) << found.n << "\n";
    if (found.status == kv::LoadedSave::Status::None)
        std::printf("none yet\n");
    else
        std::printf("document %ld%s\n", found.n, cut ? ", a write cut off" : "");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 2 ? argv[1] : "";
    if (mode == "write") return write(argv[2], argc > 3 ? std::atol(argv[3]) : 60000);
    if (mode == "check") return check(argv[2]);
    std::fprintf(stderr, "usage: korvella-save-driver write DIR [MS] | check DIR\n");
    return 2;
}
