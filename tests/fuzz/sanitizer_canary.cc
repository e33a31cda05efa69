// One sanitizer error of a kind, then a line saying the program went on:
// built with the fuzzers' or the sanitized tests' flags it must stop at the
// error, so that a fuzzer stops on the first it finds.
//   sanitizer-canary overflow|past_end
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sanitizer-canary overflow|past_end\n");
        return 2;
    }
    // Read through volatile, so that nothing is worked out at compile time.
    volatile int big = INT_MAX;
    volatile int step = argc - 1;
    if (std::strcmp(argv[1], "overflow") == 0) {
        volatile int sum = big + step;
        (void)sum;
    } else if (std::strcmp(argv[1], "past_end") == 0) {
        const auto bytes = std::make_unique<char[]>(8);
        volatile char past = bytes[static_cast<std::size_t>(8 + step - 1)];
        (void)past;
    } else {
        std::fprintf(stderr, "sanitizer-canary: no error of kind '%s'\n", argv[1]);
        return 2;
    }
    std::printf("sanitizer-canary: went on past the error\n");
    return 0;
}
