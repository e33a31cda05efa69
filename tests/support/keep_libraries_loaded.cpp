// Under the leak checker: libraries that the GL and SDL drivers open at run
// time stay loaded until the end, so what they still hold is seen through
// their own globals (reachable) or named by their module in a report, where
// a suppression can match it. Unloaded, their memory shows as leaks from an
// unknown module that nothing can tell apart from ours.
#if defined(__SANITIZE_ADDRESS__)

extern "C" int dlclose(void*) {
    return 0;
}

#endif
