/*
 * Hands each save request to the page with this backend as the callback's context, and keeps the
 * reply in answer_ until answer() takes it. asked_ remembers the kind of one request and answer_
 * holds one reply, so a request must be answered, and its reply taken, before the next is made;
 * otherwise a reply is labelled with the wrong kind or overwritten.
 */
#include "engine/platform/web/web_saves.hpp"

// The page side, in web_platform.js.
extern "C" {
int kv_web_save_available();
using SaveAnswer = void (*)(void*, int, const char*, int, const char*);
void kv_web_save_read(SaveAnswer done, void* userData);
void kv_web_save_write(const char* data, int size, SaveAnswer done, void* userData);
void kv_web_save_set_aside(int copy, SaveAnswer done, void* userData);
void kv_web_save_forget(SaveAnswer done, void* userData);
}

namespace kv::web {

std::string WebSaveBackend::where() const {
    return "the browser's storage (IndexedDB \"korvella\", record \"save\")";
}

bool WebSaveBackend::available() const {
    return kv_web_save_available() != 0;
}

void WebSaveBackend::read() {
    asked_ = Answer::To::Read;
    kv_web_save_read(&WebSaveBackend::answered, this);
}

void WebSaveBackend::write(std::string bytes) {
    asked_ = Answer::To::Write;
    kv_web_save_write(bytes.data(), static_cast<int>(bytes.size()), &WebSaveBackend::answered,
                      this);
}

void WebSaveBackend::setAside(bool copy) {
    asked_ = Answer::To::SetAside;
    kv_web_save_set_aside(copy ? 1 : 0, &WebSaveBackend::answered, this);
}

void WebSaveBackend::forget() {
    asked_ = Answer::To::Forget;
    kv_web_save_forget(&WebSaveBackend::answered, this);
}

void WebSaveBackend::answered(void* self, int ok, const char* bytes, int size, const char* text) {
    auto& backend = *static_cast<WebSaveBackend*>(self);
    Answer answer{backend.asked_, ok != 0, std::nullopt, text ? text : ""};
    // A null pointer means no bytes at all, which stays distinct from an empty save; the explicit
    // size keeps zero bytes inside the data.
    if (bytes) answer.bytes = std::string(bytes, static_cast<std::size_t>(size));
    backend.answer_ = std::move(answer);
}

} // namespace kv::web
