#!/usr/bin/env bash
# Times the game's start in a real window, TIMES times (default 5), and prints each figure and the median:
#   first frame: from the launch to the first picture on screen, from an empty data folder, and how much of that the
#                main thread spent working (what a busy machine cannot stretch);
#   menu:        from the launch to the menu's opening, on a data folder whose player is through the tutorial;
#   peak memory: the most resident memory the window's process used, on that later launch.
# It uses `build/release/bin/torvane` (or the game that `GAME` names) and the display in DISPLAY; with none, it starts
# an Xvfb of its own. With no GPU that is Mesa's software rasteriser, as on a build server. A game built with the sanitizers
# (`GAME=build/sanitize/bin/torvane`, or `build/threads`) fails the sweep where they report anything, up to the window's
# close. So does a launch whose game, told to close, ends with any status but 0, as a crash while it saves does.
source "$(dirname "$(readlink -f "$0")")/common.sh"
game="${GAME:-$root/build/release/bin/torvane}"
times="${TIMES:-5}"
[ -x "$game" ] || { echo "No game at $game: run scripts/build release, or set GAME" >&2; exit 2; }
if [ -z "${DISPLAY:-}" ]; then
  # Xvfb chooses the display's number among the free ones, so that sweeps run side by side each have one of their own.
  exec {number}< <(exec Xvfb -displayfd 1 -screen 0 1280x1024x24 2>/dev/null)
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null' EXIT
  # Else every launch would fail at once for want of a display, and print "timeout" where its figures go.
  read -r -t 20 display <&"$number" || { echo "Xvfb did not start: is it installed (scripts/setup)?" >&2; exit 1; }
  export DISPLAY=":$display"
fi

# The first swap of the window's buffers is the first frame: a small library in front of SDL says when it happens. With
# STALL_SYNC=SECONDS it also makes each flush to the disk (fsync, fdatasync) that much longer, as on a busy disk, where
# the game takes as long to close.
cat >"$out/first_frame.c" <<'EOF'
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>
static void Stall(void) {
  const char* seconds = getenv("STALL_SYNC");
  if (seconds) usleep((useconds_t)(atof(seconds) * 1e6));
}
int fsync(int file) {
  static int (*flush)(int);
  if (!flush) flush = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
  Stall();
  return flush(file);
}
int fdatasync(int file) {
  static int (*flush)(int);
  if (!flush) flush = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
  Stall();
  return flush(file);
}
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

# launch FOLDER PATTERN LOG: starts the game on that folder, keeps its log in LOG, and prints the seconds until its log
# shows PATTERN (or, where it does not within 60 s, "timeout", and where the game closes first, "ended"), the peak
# memory in kB and the line itself (or the game's last line, with its status), once the game has closed. It saves as it
# closes, and holds the folder until then: on a busy disk that takes seconds, and the next launch on the folder, begun
# meanwhile, would refuse it as another copy's and end at once.
launch() {
  local started line last="" seconds=timeout pid memory status
  started=$EPOCHREALTIME
  # The pid goes down the pipe first: the game's own lines come after it, whatever the machine's load.
  exec {log}< <(echo "pid $BASHPID"; LD_PRELOAD="$out/first_frame.so" exec "$game" --data-dir "$1" 2>&1 >/dev/null)
  read -r line <&"$log"
  pid="${line#pid }"
  local deadline=$((EPOCHSECONDS + 60))
  while [ "$EPOCHSECONDS" -lt "$deadline" ]; do
    IFS= read -r -t "$((deadline - EPOCHSECONDS))" line <&"$log" || { [ $? -gt 128 ] || seconds=ended; break; }
    echo "$line" >>"$3"
    ! is_report "$line" || echo "$line" >>"$out/reports"
    [ -z "$line" ] || last="$line"
    if [[ "$line" == *$2* ]]; then
      seconds=$(awk -v a="$started" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.3f", b - a }')
      break
    fi
  done
  [ "$seconds" = ended ] || sleep 2
  memory=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
  kill -TERM "$pid" 2>/dev/null || true
  # What the sanitizers find as the game closes (a leak) comes after its last line of play.
  while IFS= read -r line <&"$log"; do
    echo "$line" >>"$3"
    ! is_report "$line" || echo "$line" >>"$out/reports"
  done
  exec {log}<&-
  status=0
  wait "$pid" || status=$?
  case "$seconds" in
    timeout | ended) echo "$seconds ${memory:--} status $status: $last" ;;
    *) echo "$seconds ${memory:--} $last" ;;
  esac
  # Told to close by SIGTERM, as by its window, the game saves and exits with 0: any other status, a crash as it saves
  # among them, fails the sweep, though the launch got as far as it should have.
  if [[ "$seconds" == [0-9]* ]] && [ "$status" -ne 0 ]; then
    echo "launch $i: the game closed with status $status (its log: $3)" | tee -a "$out/failures" >&2
  fi
}

# The address sanitizer's and the leak checker's errors, the undefined-behaviour sanitizer's, and the thread sanitizer's
# warnings, which let the game play on.
is_report() {
  [[ "$1" == *"ERROR: "*Sanitizer* || "$1" == *"runtime error:"* || "$1" == *"WARNING: ThreadSanitizer"* ]]
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

# A player through the tutorial, at the menu.
player="$out/player"
printf '%s\n' skip-tutorial "autoplay 600 until Menu" "wait 3" | "${drive}" --data-dir "$player" - 2>"$out/player.log" ||
  { echo "the player through the tutorial could not be made: $(tail -1 "$out/player.log")" >&2; exit 1; }

# seconds FIGURE: a figure with its unit, or the word that stands in its place.
seconds() { if [[ "$1" == [0-9]* ]]; then echo "$1 s"; else echo "$1"; fi; }

# failed WHAT FIGURE LINE LOG: tells of a launch that did not get as far as it should have, and keeps it for the end.
failed() {
  echo "launch $i: $1 $2, $3 (its log: $4)" | tee -a "$out/failures"
}

for i in $(seq 1 "$times"); do
  rm -rf "$out/empty"
  read -r first _ line < <(launch "$out/empty" "first frame" "$out/first.$i.log")
  read -r menu memory menu_line < <(launch "$player" "SCREEN_NAME: Menu" "$out/menu.$i.log")
  [[ "$first" == [0-9]* ]] || failed "first frame" "$first" "$line" "$out/first.$i.log"
  [[ "$menu" == [0-9]* ]] || failed menu "$menu" "$menu_line" "$out/menu.$i.log"
  worked=$(awk '/^first frame after/ { print $4 }' <<<"$line")
  echo "launch $i: first frame $(seconds "$first") (${worked:--} s of work), menu $(seconds "$menu"), peak memory" \
    "${memory} kB (load $(cut -d' ' -f1 /proc/loadavg))"
  if [[ "$first" == [0-9]* ]]; then
    echo "$first" >>"$out/first"
    echo "$worked" >>"$out/worked"
  fi
  if [[ "$menu" == [0-9]* ]]; then
    echo "$menu" >>"$out/menu"
    echo "$memory" >>"$out/memory"
  fi
done
touch "$out/first" "$out/worked" "$out/menu" "$out/memory"
echo "median: first frame $(median <"$out/first") s ($(median <"$out/worked") s of work), menu $(median <"$out/menu") s, peak memory $(median <"$out/memory") kB"
status=0
if [ -s "$out/failures" ]; then
  echo "$(wc -l <"$out/failures") of $((2 * times)) launches did not get as far as they should have, or closed badly"
  status=1
fi
if [ -s "$out/reports" ]; then
  echo "the sanitizers reported $(wc -l <"$out/reports") finding(s), the first: $(head -1 "$out/reports")"
  status=1
fi
exit "$status"
