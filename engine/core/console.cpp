/*
 * Writes the line's bytes, a newline and a flush to standard output.
 */
#include "engine/core/console.hpp"

#include <cstdio>

namespace kv {

void StdoutConsole::writeLine(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace kv
