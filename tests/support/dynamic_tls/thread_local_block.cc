// A library loaded at run time whose thread-local data the loader allocates
// on a thread's first use, as the GL driver's libraries do.
thread_local long counters[2];

extern "C" long* threadLocalCounters() {
    return counters;
}
