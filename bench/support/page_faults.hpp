// Counts the page faults of the process: memory the allocator gives back to
// the system and asks for again shows here, not in allocation counts.
#pragma once

#include <sys/resource.h>

namespace bench {

inline long minorPageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

} // namespace bench
