// What the leak checker of the address sanitizer (the `sanitize` preset) must not report.
#if __has_feature(address_sanitizer)

/// SDL's X11 video opens a D-Bus connection, and libdbus keeps a buffer of it that only `dbus_shutdown` frees, which a
/// library must not call for the program: every window closed under the sanitizer would end with that kilobyte
/// reported, and the status of a failure.
///
/// Nothing of ours reads the X server's packets, which libxcb allocates for the libraries that ask: the one leak among
/// them is Mesa's, whose EGL asks the server about the window as the picture is copied into it and, where another
/// program has destroyed the window meanwhile, drops the error that comes back. The checker's stack of it ends in
/// libxcb, as the drivers keep no frame pointers, so the game closed that way would end with those 36 bytes reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libxcb.so\n"; }

#endif
