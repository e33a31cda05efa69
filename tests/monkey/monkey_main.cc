// Writes the monkey's script of a seed: korvella-monkey SEED EVENTS
#include "tests/monkey/monkey.hpp"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: korvella-monkey SEED EVENTS\n");
        return 2;
    }
    const auto seed = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
    const long events = std::strtol(argv[2], nullptr, 10);
    for (const auto& line : korvella::monkey::script(seed, events))
        std::printf("%s\n", line.c_str());
    return 0;
}
