# What the window's tests share, sourced by each: the game in a real window on an Xvfb of its own, with a small library
# in front of SDL that plays the window's system or another program.

# Runs GAME on a display of its own with LIBRARY preloaded, its data folder OUT/data and its log OUT/game.log, and sets
# `status` to its exit status. The display goes as the script ends. Usage: play_in_own_display GAME OUT LIBRARY.
play_in_own_display() {
  local game="$1" out="$2" library="$3" number display
  # Xvfb chooses the display's number among the free ones.
  exec {number}< <(exec Xvfb -displayfd 1 -screen 0 1024x1024x24 2>/dev/null)
  xvfb=$!
  trap 'kill $xvfb 2>/dev/null || true' EXIT
  read -r -t 20 display <&"$number" || { echo "Xvfb did not start" >&2; exit 1; }
  status=0
  # The address sanitizer's runtime, in a game built with it, would refuse to come after the library.
  DISPLAY=":$display" LD_PRELOAD="$library" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" \
    timeout 120 "$game" --data-dir "$out/data" --window 540x960 >/dev/null 2>"$out/game.log" || status=$?
}
