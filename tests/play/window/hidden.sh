#!/usr/bin/env bash
# The game in a real window, on an Xvfb of its own: a small library in front of SDL hides the window once it has drawn
# a few frames, as the window's system does when it is unmapped (on another desktop), and shows it again a while later,
# through SDL's own calls, whose events reach the game as the window's do. It counts the frames that the game runs and
# those that it draws meanwhile, and prints them; then it closes the window as a player does. Usage: hidden.sh GAME DIR.
set -euo pipefail
source "$(dirname "$0")/own_display.sh"
start_window_test "$@"

build_hook hide_and_show <<'EOF'
#include "sdl_hook.h"

#include <stdio.h>

/* The stretches, each of `kFrames`: drawn first, then hidden, then shown again. */
static int stage;

static void FrameEnded(void) {
  if (frames < kFrames) return;
  if (stage == 1) fprintf(stderr, "hidden: %d of %d frames drawn\n", drawn, frames);
  if (stage == 2) fprintf(stderr, "shown again: %d of %d frames drawn\n", drawn, frames);
  if (stage == 0) CallOnWindow("SDL_HideWindow");
  if (stage == 1) CallOnWindow("SDL_ShowWindow");
  if (stage == 2) Quit();
  ++stage;
  frames = drawn = 0;
}
EOF

play_in_own_display "$game" "$out" "$out/hide_and_show.so"
grep -E '^(hidden|shown again):' "$out/game.log" || true
echo "exit status $status"
