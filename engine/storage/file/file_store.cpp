/*
 * Runs one save request at a time, inside the call or on a worker thread, and leaves the result in
 * answer_ for the caller to collect. The public requests wrap the matching do... method in a job
 * and hand it to run; in Worker mode, work takes it from job_, runs it with the mutex released and
 * stores the answer. mutex_ guards job_, answer_, busy_ and stopping_, and changed_ signals
 * changes to them. There is room for a single job and a single answer, so collect one answer
 * before making the next request.
 */
#include "engine/storage/file/file_store.hpp"

#include "engine/storage/save_format.hpp"

#include <cerrno>
#include <system_error>

namespace kv {

namespace {

using To = SaveBackend::Answer::To;

std::string failed(const char* doing, const std::string& path, int error) {
    return std::string(doing) + " \"" + path + "\": " + std::generic_category().message(error);
}

SaveBackend::Answer answerOf(To to, bool ok, std::string detail = {}) {
    return SaveBackend::Answer{to, ok, std::nullopt, std::move(detail)};
}

bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

} // namespace

FileSaveBackend::FileSaveBackend(std::string folder, Mode mode, std::string name,
                                 std::shared_ptr<FileSystem> files)
    : folder_(std::move(folder)), name_(std::move(name)), mode_(mode), files_(std::move(files)) {
    // "saves//" becomes "saves", so joined paths get one separator. The size test keeps "/" from
    // shrinking to the empty name, which means no folder.
    while (folder_.size() > 1 && folder_.back() == '/')
        folder_.pop_back();
    path_ = folder_.empty() ? std::string() : folder_ + "/" + name_;
}

FileSaveBackend::~FileSaveBackend() {
    // There is no thread to join in AtOnce mode, or in Worker mode before the first request.
    if (!thread_.joinable()) return;
    {
        // Set under the mutex, so that the worker cannot test its condition, miss this change and
        // then sleep through the notification.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void FileSaveBackend::read() {
    run([this] { return doRead(); });
}

void FileSaveBackend::write(std::string bytes) {
    run([this, bytes = std::move(bytes)] { return doWrite(bytes); });
}

void FileSaveBackend::setAside(bool copy) {
    run([this, copy] { return doSetAside(copy); });
}

void FileSaveBackend::forget() {
    run([this] { return doForget(); });
}

void FileSaveBackend::run(std::function<Answer()> job) {
    // Here the answer is ready when the call returns, and busy_ stays false, so wait returns at
    // once.
    if (mode_ == Mode::AtOnce) {
        Answer answer = job();
        std::lock_guard lock(mutex_);
        answer_ = std::move(answer);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // A job not yet picked up would be replaced here, and an answer not yet collected is
        // discarded.
        job_ = std::move(job);
        answer_.reset();
        busy_ = true;
        // The first request starts the thread and later ones reuse it. It cannot pass the lock in
        // work until this block ends.
        if (!thread_.joinable()) thread_ = std::thread([this] { work(); });
    }
    changed_.notify_all();
}

void FileSaveBackend::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return job_ || stopping_; });
        // A request made before the stop is done first.
        if (!job_) return;
        std::function<Answer()> job = std::move(job_);
        // A moved-from std::function may still hold something; without this the wait above could
        // see the same job again.
        job_ = nullptr;
        // The disk work runs unlocked, so that a caller polling answer() is not held up by it.
        lock.unlock();
        Answer answer = job();
        lock.lock();
        answer_ = std::move(answer);
        // Cleared under the same lock that stored the answer, so whoever returns from wait() finds
        // it there.
        busy_ = false;
        changed_.notify_all();
    }
}

std::optional<SaveBackend::Answer> FileSaveBackend::answer() {
    std::lock_guard lock(mutex_);
    std::optional<Answer> out = std::move(answer_);
    // Moving out of an optional leaves it engaged; the reset makes each answer come out once.
    answer_.reset();
    return out;
}

bool FileSaveBackend::wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
    return true;
}

SaveBackend::Answer FileSaveBackend::doRead() {
    if (path_.empty()) return Answer{To::Read, true, std::nullopt, {}};
    std::string bytes;
    // Room past a save's most for its header, so that a long one is still
    // read and refused as too long by what it says.
    const int error = files_->read(path_, bytes, mostSaveBytes + 256);
    // No file, or no folder to hold one, is a good answer without bytes, as on a first start.
    if (error == ENOENT || error == ENOTDIR) return Answer{To::Read, true, std::nullopt, {}};
    if (error == EFBIG) return answerOf(To::Read, false, "larger than a save may be");
    if (error) return answerOf(To::Read, false, std::generic_category().message(error));
    return Answer{To::Read, true, std::move(bytes), {}};
}

SaveBackend::Answer FileSaveBackend::doWrite(const std::string& bytes) {
    if (path_.empty()) return answerOf(To::Write, false, "no folder to save in");
    if (const int error = files_->makeFolders(folder_))
        return answerOf(To::Write, false, failed("making the folder", folder_, error));
    // The new file lies in the same folder, because a rename cannot cross file systems.
    const std::string fresh = path_ + ".new";
    // The bytes must be on disk before the rename; otherwise a power cut could leave the save's
    // name on a file with missing contents.
    if (const int error = files_->writeFlushed(fresh, bytes)) {
        files_->remove(fresh);
        return answerOf(To::Write, false, failed("writing", fresh, error));
    }
    if (const int error = files_->rename(fresh, path_)) {
        files_->remove(fresh);
        return answerOf(To::Write, false, failed("renaming to", path_, error));
    }
    // The new save is in place; until the folder is on disk, a power cut
    // could still bring back the old one.
    if (const int error = files_->flushFolder(folder_))
        return answerOf(To::Write, false, failed("flushing the folder", folder_, error));
    return answerOf(To::Write, true);
}

std::string FileSaveBackend::setAsideName(int n) const {
    return n == 1 ? name_ + ".bad" : name_ + "." + std::to_string(n) + ".bad";
}

bool FileSaveBackend::isOurs(const std::string& name) const {
    if (name == name_ || name == name_ + ".new" || name == name_ + ".copy" ||
        name == name_ + ".bad")
        return true;
    const std::string front = name_ + ".";
    // The size test asks for at least one character between front and ".bad", and keeps the
    // subtraction below from wrapping. For the name "a.save", front has 7 characters, so
    // "a.save.12.bad" with 13 passes and leaves 13 - 7 - 4 = 2, the "12".
    if (name.size() <= front.size() + 4 || name.compare(0, front.size(), front) != 0 ||
        name.compare(name.size() - 4, 4, ".bad") != 0)
        return false;
    return allDigits(std::string_view(name).substr(front.size(), name.size() - front.size() - 4));
}

SaveBackend::Answer FileSaveBackend::doSetAside(bool copy) {
    if (path_.empty()) return answerOf(To::SetAside, false, "no folder");
    std::string bytes;
    // The limit is far above a save's own, so that a file too long to be a save can still be
    // compared and copied. Errors other than ENOENT do not end the call here: a move needs no
    // contents, only a copy does.
    const int readError = files_->read(path_, bytes, mostSaveBytes * 64);
    if (readError == ENOENT) return answerOf(To::SetAside, false, "it is gone");
    const bool readable = readError == 0;

    // The same bytes kept aside before (a damaged save read at every start
    // until the game saves again) are not kept twice.
    if (readable) {
        std::vector<std::string> names;
        files_->list(folder_, names);
        for (const auto& entry : names) {
            // name_ is ruled out first because it may be shorter than four characters; the other
            // names isOurs accepts all end in a suffix that long, so size() - 4 cannot wrap.
            if (entry == name_ || !isOurs(entry) || entry.compare(entry.size() - 4, 4, ".bad") != 0)
                continue;
            std::string kept;
            if (files_->read(folder_ + "/" + entry, kept, bytes.size()) != 0 || kept != bytes)
                continue;
            // The bytes are already held under entry, so a move only has to take the original
            // away.
            if (!copy) {
                if (const int error = files_->remove(path_))
                    return answerOf(To::SetAside, false, failed("removing", path_, error));
                files_->flushFolder(folder_);
            }
            return answerOf(To::SetAside, true, folder_ + "/" + entry);
        }
    }

    std::string source = path_;
    // The loop below takes the source's name away, so a copy gives it a temporary file and leaves
    // path_ alone.
    if (copy) {
        if (!readable) return answerOf(To::SetAside, false, failed("reading", path_, readError));
        source = path_ + ".copy";
        if (const int error = files_->writeFlushed(source, bytes)) {
            files_->remove(source);
            return answerOf(To::SetAside, false, failed("writing", source, error));
        }
    }
    for (int n = 1; n <= mostSetAside; ++n) {
        const std::string target = folder_ + "/" + setAsideName(n);
        // Linking tests and claims the name in one step, where a rename would replace a file
        // already there. With .bad and .2.bad taken, n reaches 3.
        int error = files_->link(source, target);
        if (error == EEXIST) continue;
        if (error == EPERM || error == EOPNOTSUPP || error == ENOSYS) {
            // No second names on this file system: a free name, then a rename.
            bool taken = false;
            // error now holds the result of exists, then of the rename; if either fails, the
            // shared failure branch below reports it.
            if ((error = files_->exists(target, taken)) == 0) {
                if (taken) continue;
                error = files_->rename(source, target);
            }
            if (!error) {
                files_->flushFolder(folder_);
                return answerOf(To::SetAside, true, target);
            }
        }
        if (error) {
            if (copy) files_->remove(source);
            return answerOf(To::SetAside, false, failed("keeping aside as", target, error));
        }
        // Until this removal the file has both names, so a kill in between loses nothing.
        files_->remove(source);
        files_->flushFolder(folder_);
        return answerOf(To::SetAside, true, target);
    }
    if (copy) files_->remove(source);
    return answerOf(To::SetAside, false,
                    std::to_string(mostSetAside) + " saves are kept aside already in \"" + folder_ +
                        "\"");
}

SaveBackend::Answer FileSaveBackend::doForget() {
    if (folder_.empty()) return answerOf(To::Forget, true);
    std::vector<std::string> names;
    const int listError = files_->list(folder_, names);
    if (listError == ENOENT || listError == ENOTDIR) return answerOf(To::Forget, true);
    if (listError) return answerOf(To::Forget, false, failed("listing", folder_, listError));
    std::string problem;
    for (const auto& entry : names) {
        if (!isOurs(entry)) continue;
        const std::string path = folder_ + "/" + entry;
        const int error = files_->remove(path);
        // One failed removal does not stop the others; the first problem is the one reported. An
        // entry already gone counts as removed.
        if (error && error != ENOENT && problem.empty()) problem = failed("removing", path, error);
    }
    files_->flushFolder(folder_);
    // The folder too, where nothing but ours was in it.
    const int error = files_->removeFolder(folder_);
    // ENOTEMPTY and EEXIST both mean that the folder holds other files, which is no failure: it
    // simply stays.
    if (error && error != ENOTEMPTY && error != EEXIST && error != ENOENT && problem.empty())
        problem = failed("removing the folder", folder_, error);
    return problem.empty() ? answerOf(To::Forget, true) : answerOf(To::Forget, false, problem);
}

} // namespace kv
