// What the leak checker of the address sanitizer (the `sanitize` preset) must not report.
#if __has_feature(address_sanitizer)

/// SDL's X11 video opens a D-Bus connection, and libdbus keeps a buffer of it that only `dbus_shutdown` frees, which a
/// library must not call for the program: every window closed under the sanitizer would end with that kilobyte
/// reported, and the status of a failure.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

#endif
