# What the window's tests share, sourced by each: the game in a real window on an Xvfb of its own, with a small library
# in front of SDL that plays the window's system or another program.

window_tests="$(dirname "${BASH_SOURCE[0]}")"

# Takes the test's arguments, GAME and DIR, as `game` and `out`, and empties DIR for its plays.
# Usage: start_window_test "$@".
start_window_test() {
  game="$1"
  out="$2"
  rm -rf "$out"
  mkdir -p "$out"
}

# Builds the library OUT/NAME.so from the C on standard input, kept as OUT/NAME.c, which includes `sdl_hook.h`, linked
# with the OPTIONS after NAME. Usage: build_hook NAME [OPTION...] <<'EOF' ... EOF.
build_hook() {
  local name="$1"
  cat >"$out/$name.c"
  clang-19 -shared -fPIC -O2 -I "$window_tests" -o "$out/$name.so" "$out/$name.c" -ldl "${@:2}"
}

# Runs GAME on a display of its own with LIBRARY preloaded, its data folder OUT/data and its log OUT/game.log, and sets
# `status` to its exit status. The display goes as the script ends. The screen is SCREEN (1024x1024 by default), and the
# window 540x960 unless the OPTIONS after SCREEN say otherwise, or, where there are none, the game's default.
# Usage: play_in_own_display GAME OUT LIBRARY [SCREEN [OPTION...]].
xvfbs=()
play_in_own_display() {
  local game="$1" out="$2" library="$3" screen="${4:-1024x1024}" number display
  local options=(--window 540x960)
  [ $# -lt 4 ] || options=("${@:5}")
  # Xvfb chooses the display's number among the free ones.
  exec {number}< <(exec Xvfb -displayfd 1 -screen 0 "${screen}x24" 2>/dev/null)
  # Every display that a script starts goes with it, however many times it plays.
  xvfbs+=($!)
  trap 'kill "${xvfbs[@]}" 2>/dev/null || true' EXIT
  read -r -t 20 display <&"$number" || { echo "Xvfb did not start" >&2; exit 1; }
  status=0
  # The address sanitizer's runtime, in a game built with it, would refuse to come after the library.
  DISPLAY=":$display" LD_PRELOAD="$library" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    timeout 120 "$game" --data-dir "$out/data" "${options[@]}" >/dev/null 2>"$out/game.log" || status=$?
}
