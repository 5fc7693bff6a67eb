#!/usr/bin/env bash
# Times the game's start in a real window, TIMES times (default 5), and prints each figure and the median:
#   first frame: from the launch to the first picture on screen, from an empty data folder, and how much of that the
#                main thread spent working (what a busy machine cannot stretch);
#   menu:        from the launch to the menu's opening, on a data folder whose player is through the tutorial;
#   peak memory: the most resident memory the window's process used, on that later launch.
# It uses `build/release/bin/torvane` (or the game that `GAME` names) and the display in DISPLAY; with none, it starts
# Xvfb on :19. With no GPU that is Mesa's software rasteriser, as on a build server. A game built with the sanitizers
# (`GAME=build/sanitize/bin/torvane`) fails the sweep where they report anything, up to the window's close.
source "$(dirname "$(readlink -f "$0")")/common.sh"
game="${GAME:-$root/build/release/bin/torvane}"
times="${TIMES:-5}"
[ -x "$game" ] || { echo "No game at $game: run scripts/build release, or set GAME" >&2; exit 2; }
if [ -z "${DISPLAY:-}" ]; then
  Xvfb :19 -screen 0 1280x1024x24 >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null' EXIT
  export DISPLAY=:19
  sleep 1
  # Else every launch would fail at once for want of a display, and print "timeout" where its figures go.
  if ! kill -0 "$xvfb" 2>/dev/null; then
    echo "Xvfb did not start on :19: is it installed (scripts/setup), or is :19 taken (set DISPLAY)?" >&2
    exit 1
  fi
fi

# The first swap of the window's buffers is the first frame: a small library in front of SDL says when it happens.
cat >"$out/first_frame.c" <<'EOF'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <time.h>
void SDL_GL_SwapWindow(void* window) {
  static void (*swap)(void*);
  static int frames;
  if (!swap) swap = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
  swap(window);
  if (++frames == 1) {
    struct timespec worked;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &worked);
    fprintf(stderr, "first frame after %.3f s of work\n", worked.tv_sec + worked.tv_nsec / 1e9);
  }
}
EOF
clang-19 -shared -fPIC -O2 -o "$out/first_frame.so" "$out/first_frame.c" -ldl

# launch FOLDER PATTERN: starts the game on that folder, and prints the seconds until its log shows PATTERN, the peak
# memory in kB and the line itself, and closes it.
launch() {
  local started line seconds=timeout pid
  started=$EPOCHREALTIME
  exec {log}< <(LD_PRELOAD="$out/first_frame.so" exec "$game" --data-dir "$1" 2>&1 >/dev/null & echo "pid $!"; wait)
  read -r line <&"$log"
  pid="${line#pid }"
  while IFS= read -r -t 60 line <&"$log"; do
    ! is_report "$line" || echo "$line" >>"$out/reports"
    if [[ "$line" == *$2* ]]; then
      seconds=$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.3f", b - a }')
      break
    fi
  done
  sleep 2
  echo "$seconds $(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status") $line"
  kill -TERM "$pid"
  # What the sanitizers find as the game closes (a leak) comes after its last line of play.
  while IFS= read -r line <&"$log"; do ! is_report "$line" || echo "$line" >>"$out/reports"; done
  exec {log}<&-
}

is_report() { [[ "$1" == *"ERROR: "*Sanitizer* || "$1" == *"runtime error:"* ]]; }

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

# A player through the tutorial, at the menu.
player="$out/player"
printf '%s\n' skip-tutorial "autoplay 600 until Menu" "wait 3" | "${drive}" --data-dir "$player" - 2>"$out/player.log"

for i in $(seq 1 "$times"); do
  rm -rf "$out/empty"
  read -r first _ _ _ _ worked _ < <(launch "$out/empty" "first frame")
  read -r menu memory _ < <(launch "$player" "SCREEN_NAME: Menu")
  echo "launch $i: first frame ${first} s (${worked} s of work), menu ${menu} s, peak memory ${memory} kB (load $(cut -d' ' -f1 /proc/loadavg))"
  echo "$first" >>"$out/first"
  echo "$worked" >>"$out/worked"
  echo "$menu" >>"$out/menu"
  echo "$memory" >>"$out/memory"
done
echo "median: first frame $(median <"$out/first") s ($(median <"$out/worked") s of work), menu $(median <"$out/menu") s, peak memory $(median <"$out/memory") kB"
if [ -s "$out/reports" ]; then
  echo "the sanitizers reported $(wc -l <"$out/reports") finding(s), the first: $(head -1 "$out/reports")"
  exit 1
fi
