#!/usr/bin/env bash
# The game in a real window, on an Xvfb of its own, whose window another program destroys once it has drawn a few
# frames, as `xdotool windowclose` does: a small library in front of SDL does that over a connection of its own. The
# game must take it as a close: save and quit with status 0, with no error from the display. It prints the game's exit
# status, the lines of its log that tell of X errors, and the files that the close saved. Usage: destroyed.sh GAME DIR.
set -euo pipefail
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

# A display of its own, whose number Xvfb chooses among the free ones.
exec {number}< <(exec Xvfb -displayfd 1 -screen 0 1024x1024x24 2>/dev/null)
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
read -r -t 20 display <&"$number" || { echo "Xvfb did not start" >&2; exit 1; }
status=0
# The address sanitizer's runtime, in a game built with it, would refuse to come after the library.
DISPLAY=":$display" LD_PRELOAD="$out/destroy.so" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
  timeout 120 "$game" --data-dir "$out/data" --window 540x960 >/dev/null 2>"$out/game.log" || status=$?
echo "exit status $status"
grep -E 'X Error|BadWindow' "$out/game.log" || true
for file in savegame.json settings.json; do [ ! -s "$out/data/$file" ] || echo "saved $file"; done
