// Where the engine's warnings go (a file it cannot load, a bad line in a data
// file): one sink that the host sets, standard error until it does. The
// engine never prints by itself.
#pragma once

#include <functional>
#include <string_view>

namespace kv {

class Log {
  public:
    using Sink = std::function<void(std::string_view line)>;

    Log() = default;
    explicit Log(Sink sink) { setSink(std::move(sink)); }
    // An empty sink is standard error.
    void setSink(Sink sink) { sink_ = std::move(sink); }

    // One line, formatted as printf does.
    void warn(const char* format, ...) const __attribute__((format(printf, 2, 3)));

  private:
    Sink sink_;
};

} // namespace kv
