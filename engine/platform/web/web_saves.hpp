// The save in the browser's IndexedDB (save_store.js): every request is
// answered by the page when the browser's storage has done it, between
// frames.
#pragma once

#include "engine/storage/save_backend.hpp"

namespace kv::web {

class WebSaveBackend final : public SaveBackend {
  public:
    std::string where() const override;
    bool available() const override;
    void read() override;
    void write(std::string bytes) override;
    void setAside(bool copy) override;
    void forget() override;
    std::optional<Answer> answer() override { return std::exchange(answer_, std::nullopt); }

  private:
    static void answered(void* self, int ok, const char* bytes, int size, const char* text);
    Answer::To asked_ = Answer::To::Read;
    std::optional<Answer> answer_;
};

} // namespace kv::web
