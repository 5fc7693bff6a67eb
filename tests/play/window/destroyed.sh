#!/usr/bin/env bash
# The game in a real window, on an Xvfb of its own, whose window another program destroys once it has drawn a few
# frames, as `xdotool windowclose` does: a small library in front of SDL does that over a connection of its own. The
# game must take it as a close: save and quit with status 0, with no error from the display. It prints the game's exit
# status, the lines of its log that tell of X errors, and the files that the close saved. Usage: destroyed.sh GAME DIR.
set -euo pipefail
source "$(dirname "$0")/own_display.sh"
game="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out"

cat >"$out/destroy.c" <<'EOF'
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <dlfcn.h>

enum { kFrames = 40 };

/* Another client's view of the display: the game's window is the one that is shown, since no window manager runs. */
static void DestroyTheShownWindow(void) {
  Display* display = XOpenDisplay(NULL);
  if (!display) return;
  Window root, parent, *children;
  unsigned int count;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count; ++i) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable)
        XDestroyWindow(display, children[i]);
    }
    XFree(children);
  }
  XCloseDisplay(display);
}

/* The window's loop reads the queue until it is empty once a frame: that last read ends a frame. */
int SDL_PollEvent(void* event) {
  static int (*poll)(void*);
  static int frames;
  if (!poll) poll = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_PollEvent");
  const int got = poll(event);
  if (!got && ++frames == kFrames) DestroyTheShownWindow();
  return got;
}
EOF
clang-19 -shared -fPIC -O2 -o "$out/destroy.so" "$out/destroy.c" -ldl -lX11

play_in_own_display "$game" "$out" "$out/destroy.so"
echo "exit status $status"
grep -E 'X Error|BadWindow' "$out/game.log" || true
for file in savegame.json settings.json; do [ ! -s "$out/data/$file" ] || echo "saved $file"; done
