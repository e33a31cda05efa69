// Exits under the leak checker after a loaded library's thread-local block
// has been allocated 16 bytes into a page. A checker that follows
// __tls_get_addr takes the allocator's header there for the block's bounds
// and crashes its scan at exit; the suite's options keep it from following.
//   dynamic-tls-exit LIBRARY
// 0 when the check at exit passes, 77 when this allocator put the block
// elsewhere (nothing was tried), 1 when the library cannot be loaded.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

namespace {

constexpr std::uintptr_t pageSize = 4096;
// The loader asks malloc for exactly the block's size; chunks of one size
// are handed out one after another, so the one after a chunk that ends a
// page starts the next page.
constexpr std::size_t blockSize = 2 * sizeof(long);
constexpr int maxChunks = 4096;
void* heldChunks[maxChunks];

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: dynamic-tls-exit LIBRARY\n");
        return 1;
    }
    void* library = dlopen(argv[1], RTLD_NOW);
    if (library == nullptr) {
        std::fprintf(stderr, "cannot load %s: %s\n", argv[1], dlerror());
        return 1;
    }
    auto* counters = reinterpret_cast<long* (*)()>(dlsym(library, "threadLocalCounters"));
    if (counters == nullptr) {
        std::fprintf(stderr, "%s has no threadLocalCounters\n", argv[1]);
        return 1;
    }
    for (int i = 0; i < maxChunks; ++i) {
        heldChunks[i] = std::malloc(blockSize);
        if (reinterpret_cast<std::uintptr_t>(heldChunks[i]) % pageSize == pageSize - 16) break;
    }
    const auto offset = reinterpret_cast<std::uintptr_t>(counters()) % pageSize;
    if (offset != 16) {
        std::printf("the thread-local block starts %zu bytes into its page, not 16\n",
                    static_cast<std::size_t>(offset));
        return 77;
    }
    std::printf("the thread-local block starts 16 bytes into its page\n");
    return 0;
}
