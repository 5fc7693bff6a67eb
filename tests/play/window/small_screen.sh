#!/usr/bin/env bash
# The game in a real window, on an Xvfb of its own whose screen is a laptop's, 1366x768, lower than the default window:
# a small library in front of SDL reads the window's size and place once it has drawn a few frames, and closes it as
# a player does. Without a window manager the window has no frame, so the default one must shrink to the screen's
# height, keeping its shape, and stand whole on it; one whose size is asked for keeps it. It prints the window's size
# and place in each case, and the game's exit status. Usage: small_screen.sh GAME DIR.
set -euo pipefail
source "$(dirname "$0")/own_display.sh"
game="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out"

cat >"$out/measure.c" <<'EOF'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

enum { kFrames = 40, kQuit = 0x100 /* SDL_QUIT */ };
static void* window;
static int frames;

void SDL_GL_SwapWindow(void* shown) {
  static void (*swap)(void*);
  if (!swap) swap = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  window = shown;
  swap(shown);
}

static void Ask(const char* name, int* a, int* b) { ((void (*)(void*, int*, int*))dlsym(RTLD_DEFAULT, name))(window, a, b); }

/* The window's loop reads the queue until it is empty once a frame: that last read ends a frame. */
int SDL_PollEvent(void* event) {
  static int (*poll)(void*);
  if (!poll) poll = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_PollEvent");
  const int got = poll(event);
  if (got || !window || ++frames != kFrames) return got;
  int w, h, x, y;
  Ask("SDL_GetWindowSize", &w, &h);
  Ask("SDL_GetWindowPosition", &x, &y);
  fprintf(stderr, "window: %dx%d at %d,%d\n", w, h, x, y);
  uint8_t quit[64];
  memset(quit, 0, sizeof quit);
  *(uint32_t*)quit = kQuit;
  ((int (*)(void*))dlsym(RTLD_DEFAULT, "SDL_PushEvent"))(quit);
  return got;
}
EOF
clang-19 -shared -fPIC -O2 -o "$out/measure.so" "$out/measure.c" -ldl

play_in_own_display "$game" "$out" "$out/measure.so" 1366x768
echo "default $(grep -m1 '^window:' "$out/game.log" || echo 'window: unmeasured'), exit status $status"
rm -rf "$out/data"
play_in_own_display "$game" "$out" "$out/measure.so" 1366x768 --window 540x960
echo "asked 540x960 $(grep -m1 '^window:' "$out/game.log" || echo 'window: unmeasured'), exit status $status"
