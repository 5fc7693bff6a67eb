#!/usr/bin/env bash
# The game in a real window, on an Xvfb of its own whose screen is a laptop's, 1366x768, lower than the default window:
# a small library in front of SDL reads the window's size and place once it has drawn a few frames, and closes it as
# a player does. Without a window manager the window has no frame, so the default one must shrink to the screen's
# height, keeping its shape, and stand whole on it; one whose size is asked for keeps it. It prints the window's size
# and place in each case, and the game's exit status. Usage: small_screen.sh GAME DIR.
set -euo pipefail
source "$(dirname "$0")/own_display.sh"
start_window_test "$@"

build_hook measure <<'EOF'
#include "sdl_hook.h"

#include <stdio.h>

static void Ask(const char* name, int* a, int* b) { ((void (*)(void*, int*, int*))dlsym(RTLD_DEFAULT, name))(window, a, b); }

static void FrameEnded(void) {
  if (frames != kFrames) return;
  int w, h, x, y;
  Ask("SDL_GetWindowSize", &w, &h);
  Ask("SDL_GetWindowPosition", &x, &y);
  fprintf(stderr, "window: %dx%d at %d,%d\n", w, h, x, y);
  Quit();
}
EOF

play_in_own_display "$game" "$out" "$out/measure.so" 1366x768
echo "default $(grep -m1 '^window:' "$out/game.log" || echo 'window: unmeasured'), exit status $status"
rm -rf "$out/data"
play_in_own_display "$game" "$out" "$out/measure.so" 1366x768 --window 540x960
echo "asked 540x960 $(grep -m1 '^window:' "$out/game.log" || echo 'window: unmeasured'), exit status $status"
