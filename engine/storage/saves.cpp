/*
 * Loads, saves, set-asides and forgets become requests in one queue, handed to the backend one at
 * a time so that their order holds. pump() drives it all: it takes the answer to the request in
 * flight, turns the pending save into bytes, then issues requests until one is left unanswered or
 * the queue is empty. A save waits in pending_ until that moment, while the other calls queue at
 * once. Answers come back through answered(), and a read goes on to loaded(), which may put a
 * set-aside at the front of the queue.
 */
#include "engine/storage/saves.hpp"

#include "engine/storage/save_format.hpp"

#include <algorithm>

namespace kv {

using To = SaveBackend::Answer::To;

// Members are initialised in the order the class declares them, so backend_ must stay declared
// before where_ and available_, which are read through it. A null backend becomes a NoSaveBackend,
// so no later code tests for one.
Saves::Saves(std::unique_ptr<SaveBackend> backend, Log log)
    : backend_(backend ? std::move(backend) : std::make_unique<NoSaveBackend>()),
      log_(std::move(log)), where_(backend_->where()), available_(backend_->available()) {}

Saves::~Saves() {
    // The game is gone by now: what it asked to load is not delivered.
    for (auto& request : queue_)
        request.done = nullptr;
    // The request in flight needs this as well, since flush() below can still finish a read and
    // loaded() calls any `done` that is set.
    if (inFlight_) inFlight_->done = nullptr;
    flush();
}

void Saves::load(int newestVersion, Loaded done) {
    Request request{To::Read, {}, false, newestVersion, std::move(done), {}};
    queue_.push_back(std::move(request));
}

// A second save before the next pump() simply replaces the first. A load asked for after a save in
// the same frame still goes ahead of its write, because the save joins the queue only in pump().
void Saves::save(int version, nlohmann::json body) {
    if (!available_) return;
    pending_ = Pending{version, std::move(body)};
}

void Saves::forget() {
    pending_.reset();
    // Reads and set-asides stay queued. A write already in flight cannot be taken back, so the
    // forget queued below runs after it.
    std::erase_if(queue_, [](const Request& r) { return r.to == To::Write; });
    if (queue_.empty() || queue_.back().to != To::Forget)
        queue_.push_back(Request{To::Forget, {}, false, 0, {}, {}});
}

void Saves::queueWrite(std::string bytes) {
    // Only the last request may be replaced: with a write, then a read queued, a new write goes
    // behind the read, which still finds what it would have found.
    if (!queue_.empty() && queue_.back().to == To::Write) {
        queue_.back().bytes = std::move(bytes);
        return;
    }
    queue_.push_back(Request{To::Write, std::move(bytes), false, 0, {}, {}});
}

void Saves::pump() {
    // Done first, so that a save made by a load's callback here is encoded in this same pump.
    takeAnswer();
    if (pending_) {
        // The bytes are a header up to the first newline, then the body: 100 bytes with the
        // newline at index 19 count as a body of 80.
        std::string bytes = encodeSave(pending_->version, pending_->body);
        pending_.reset();
        // Its body, which a reader would refuse past the most a save may be.
        if (bytes.size() - bytes.find('\n') - 1 > mostSaveBytes) {
            if (!writeFailing_)
                log_.warn("cannot save to \"%s\": the save would be %zu bytes, more than a save "
                          "may be; the save before stays as it was",
                          where_.c_str(), bytes.size());
            writeFailing_ = true;
        } else {
            queueWrite(std::move(bytes));
        }
    }
    // A backend that works at once has answered by the time issue() returns.
    while (!inFlight_ && !queue_.empty()) {
        issue();
        takeAnswer();
    }
}

bool Saves::flush() {
    for (;;) {
        pump();
        if (idle()) return true;
        // With nothing in flight but a save left pending by a callback, the loop simply pumps
        // again.
        if (inFlight_ && !backend_->wait()) return false;
    }
}

void Saves::issue() {
    inFlight_ = std::move(queue_.front());
    queue_.pop_front();
    switch (inFlight_->to) {
    case To::Read:
        backend_->read();
        break;
    case To::Write:
        backend_->write(std::move(inFlight_->bytes));
        break;
    case To::SetAside:
        backend_->setAside(inFlight_->copy);
        break;
    case To::Forget:
        backend_->forget();
        break;
    }
}

void Saves::takeAnswer() {
    if (!inFlight_) return;
    std::optional<SaveBackend::Answer> answer = backend_->answer();
    if (!answer) return;
    Request request = std::move(*inFlight_);
    // Cleared before answered() runs, so that a callback does not find the finished request still
    // in flight.
    inFlight_.reset();
    answered(request, *answer);
}

void Saves::answered(Request& request, SaveBackend::Answer& answer) {
    switch (request.to) {
    case To::Read:
        loaded(request, answer);
        break;
    case To::Write:
        if (answer.ok) {
            writeFailing_ = false;
        } else if (!writeFailing_) {
            writeFailing_ = true;
            log_.warn("cannot save (%s); the save before stays as it was", answer.detail.c_str());
        }
        break;
    case To::SetAside: {
        const char* copy = request.copy ? "a copy as it was " : "";
        const char* then = request.copy ? "" : "; the game starts from its defaults";
        if (answer.ok)
            log_.warn("%s; %skept aside as \"%s\"%s", request.why.c_str(), copy,
                      answer.detail.c_str(), then);
        else
            log_.warn("%s; %scannot be kept aside (%s)%s", request.why.c_str(), copy,
                      answer.detail.c_str(), then);
        break;
    }
    case To::Forget:
        if (!answer.ok) log_.warn("cannot forget the save (%s)", answer.detail.c_str());
        break;
    }
}

void Saves::loaded(Request& request, SaveBackend::Answer& answer) {
    LoadedSave out;
    std::optional<DecodedSave> decoded;
    if (!answer.ok) {
        out.status = LoadedSave::Status::Refused;
        out.refusal = "cannot be read (" + answer.detail + ")";
    } else if (answer.bytes) {
        decoded = decodeSave(*answer.bytes, request.newestVersion);
        out.version = decoded->version;
        if (decoded->body) {
            out.status = LoadedSave::Status::Read;
            // The reader points into `decoded`, which ends with this function; that is why it may
            // be used only during the callback.
            out.reader = SaveReader(*decoded->body, log_, where_);
        } else {
            out.status = LoadedSave::Status::Refused;
            out.refusal = decoded->refusal;
        }
    }
    // Kept aside before anything else is done to the save, a write the game
    // asked for meanwhile included.
    if (out.status == LoadedSave::Status::Refused)
        queue_.push_front(Request{
            To::SetAside, {}, false, 0, {}, "save \"" + where_ + "\" refused: " + out.refusal});
    // The callback reads the fields, so the number dropped is known only after it. A save it asks
    // for is still pending then, and the copy goes ahead of its write.
    if (request.done) request.done(out);
    if (out.status == LoadedSave::Status::Read && out.reader.dropped() > 0) {
        const int dropped = out.reader.dropped();
        queue_.push_front(Request{To::SetAside,
                                  {},
                                  true,
                                  0,
                                  {},
                                  "save \"" + where_ + "\": " + std::to_string(dropped) +
                                      (dropped == 1 ? " field" : " fields") +
                                      " dropped, the rest read"});
    }
}

} // namespace kv
