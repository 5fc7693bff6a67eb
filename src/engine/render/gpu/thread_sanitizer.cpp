// What the thread sanitizer (the `threads` preset) must not report.
#if __has_feature(thread_sanitizer)

/// Mesa's software rasteriser makes and waits on its fences with futexes, which the sanitizer cannot see, so every
/// fence that the driving thread frees looks to it like a race with the rasteriser's threads that last signalled it.
extern "C" const char* __tsan_default_suppressions() { return "race:swrast_dri.so\n"; }

#endif
