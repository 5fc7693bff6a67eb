#!/usr/bin/env bash
# The game in a real window, on an Xvfb of its own: a small library in front of SDL hides the window once it has drawn
# a few frames, as the window's system does when it is unmapped (on another desktop), and shows it again a while later,
# through SDL's own calls, whose events reach the game as the window's do. It counts the frames that the game runs and
# those that it draws meanwhile, and prints them; then it closes the window as a player does. Usage: hidden.sh GAME DIR.
set -euo pipefail
source "$(dirname "$0")/own_display.sh"
game="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out"

cat >"$out/hide_and_show.c" <<'EOF'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

/* Each of the stretches runs this many frames: drawn first, then hidden, then shown again. */
enum { kFrames = 40, kQuit = 0x100 /* SDL_QUIT */ };
static void* window;
static int stage, frames, drawn;

void SDL_GL_SwapWindow(void* shown) {
  static void (*swap)(void*);
  if (!swap) swap = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  window = shown;
  ++drawn;
  swap(shown);
}

static void Call(const char* name) { ((void (*)(void*))dlsym(RTLD_DEFAULT, name))(window); }

/* The window's loop reads the queue until it is empty once a frame, drawn or not: that last read ends a frame. */
int SDL_PollEvent(void* event) {
  static int (*poll)(void*);
  if (!poll) poll = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_PollEvent");
  const int got = poll(event);
  if (got || !window || ++frames < kFrames) return got;
  if (stage == 1) fprintf(stderr, "hidden: %d of %d frames drawn\n", drawn, frames);
  if (stage == 2) fprintf(stderr, "shown again: %d of %d frames drawn\n", drawn, frames);
  if (stage == 0) Call("SDL_HideWindow");
  if (stage == 1) Call("SDL_ShowWindow");
  if (stage == 2) {
    uint8_t quit[64];
    memset(quit, 0, sizeof quit);
    *(uint32_t*)quit = kQuit;
    ((int (*)(void*))dlsym(RTLD_DEFAULT, "SDL_PushEvent"))(quit);
  }
  ++stage;
  frames = drawn = 0;
  return got;
}
EOF
clang-19 -shared -fPIC -O2 -o "$out/hide_and_show.so" "$out/hide_and_show.c" -ldl

play_in_own_display "$game" "$out" "$out/hide_and_show.so"
grep -E '^(hidden|shown again):' "$out/game.log" || true
echo "exit status $status"
