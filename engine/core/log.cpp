/*
 * Formats a warning into one string and hands it to the sink, or to standard error when none is
 * set.
 */
#include "engine/core/log.hpp"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace kv {

void Log::warn(const char* format, ...) const {
    std::va_list args;
    va_start(args, format);
    std::va_list again;
    // The first vsnprintf uses up args, so the second needs its own copy.
    va_copy(again, args);
    const int size = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string line(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
    if (size > 0) std::vsnprintf(line.data(), line.size() + 1, format, again);
    va_end(again);
    if (sink_)
        sink_(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace kv
