#!/usr/bin/env bash
# The game in a real window, on an Xvfb of its own: a small library in front of SDL hides the window once it has drawn
# a few frames, as the window's system does when it is unmapped (on another desktop), and shows it again a while later,
# through SDL's own calls, whose events reach the game as the window's do. It counts the frames that the game runs and
# those that it draws meanwhile, and prints them; then it closes the window as a player does. Usage: hidden.sh GAME DIR.
set -euo pipefail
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

# A display of its own, whose number Xvfb chooses among the free ones.
exec {number}< <(exec Xvfb -displayfd 1 -screen 0 1024x1024x24 2>/dev/null)
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
read -r -t 20 display <&"$number" || { echo "Xvfb did not start" >&2; exit 1; }
status=0
# The address sanitizer's runtime, in a game built with it, would refuse to come after the library.
DISPLAY=":$display" LD_PRELOAD="$out/hide_and_show.so" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
  timeout 120 "$game" --data-dir "$out/data" --window 540x960 >/dev/null 2>"$out/game.log" || status=$?
grep -E '^(hidden|shown again):' "$out/game.log" || true
echo "exit status $status"
