#!/usr/bin/env bash
# The game in a real window, on an Xvfb of its own, whose window another program destroys once it has drawn a few
# frames, as `xdotool windowclose` does: a small library in front of SDL does that over a connection of its own. It
# plays twice: with the window shown, and with the window hidden first (minimised, or on another desktop), where the
# game draws nothing that would bring an error about the window. Either way the game must take it as a close: save and
# quit with status 0, with no error from the display. For each it prints the game's exit status, the lines of its log
# that tell of X errors, and the files that the close saved. Usage: destroyed.sh GAME DIR.
set -euo pipefail
source "$(dirname "$0")/own_display.sh"
start_window_test "$@"

build_hook destroy -lX11 <<'EOF'
#include "sdl_hook.h"

#include <X11/Xlib.h>
#include <stdlib.h>

static Window shown;

/* Another client's view of the display: the game's window is the one that is shown, since no window manager runs. */
static Window TheShownWindow(Display* display) {
  Window root, parent, *children, found = 0;
  unsigned int count;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count; ++i) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
        found = children[i];
    }
    XFree(children);
  }
  return found;
}

static void Destroy(Window gone) {
  Display* display = XOpenDisplay(NULL);
  if (!display) return;
  if (!gone) gone = TheShownWindow(display);
  if (gone) XDestroyWindow(display, gone);
  XCloseDisplay(display);
}

/* Hides the window through SDL's own call, as the window's system would, and keeps its name for the destruction. */
static void Hide(void) {
  Display* display = XOpenDisplay(NULL);
  if (!display) return;
  shown = TheShownWindow(display);
  XCloseDisplay(display);
  CallOnWindow("SDL_HideWindow");
}

static void FrameEnded(void) {
  const int hiddenFirst = getenv("DESTROY_HIDDEN") != NULL;
  if (hiddenFirst && frames == kFrames) Hide();
  if (frames == (hiddenFirst ? 2 * kFrames : kFrames)) Destroy(shown);
}
EOF

for window in shown hidden; do
  run="$out/$window"
  mkdir -p "$run"
  if [ "$window" = hidden ]; then
    DESTROY_HIDDEN=1 play_in_own_display "$game" "$run" "$out/destroy.so"
  else
    play_in_own_display "$game" "$run" "$out/destroy.so"
  fi
  echo "$window: exit status $status"
  grep -E 'X Error|BadWindow' "$run/game.log" || true
  for file in savegame.json settings.json; do [ ! -s "$run/data/$file" ] || echo "saved $file"; done
done
