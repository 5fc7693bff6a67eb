#!/usr/bin/env bash
# From a fresh save, on each seed: 25 runs by the bot, and then, afresh, two hours of him. Prints the energy after each
# run, and what is left after two hours. Neither may stop him: each run must start, and no start may be refused for
# the want of energy, which the bot would otherwise sit out until a point came back.
source "$(dirname "$(readlink -f "$0")")/common.sh"
# refused SEED PLAY LOG: fails the play where its log tells of a start refused for the want of energy.
refused() {
  local count
  count="$(grep -c 'Event name: NOT_ENOUGH_ENERGY,' "$3" || true)"
  [ "$count" -eq 0 ] || { failures=$((failures + 1)); echo "seed $1, $2: $count start(s) refused for the want of energy"; }
}
# in_play LOG: the runs that ended (the tutorial rooms and the prologue are runs too), and their minutes in play.
in_play() {
  run_ends "$1" DURATION_IN_PLAY | awk '{s += $1; n++} END {printf "%d runs, %d minutes in play", n, s / 60}'
}
# The 25 runs, each followed by the save's state.
{
  echo "autoplay 7200 until ChooseDisplayName"
  for ((run = 1; run <= 25; run++)); do printf 'autoplay 300 until Joystick\nautoplay 7200 until Menu\nwait 3\nstate\n'; done
} >"$out/energy.play"
for seed in $seeds; do
  play "$seed" "$out/energy.play"
  echo "seed $seed: $(in_play "$out/$seed.log"); energy after each: $(grep -o '"Energy":[0-9]*' "$out/$seed.out" | cut -d: -f2 | tr '\n' ' ')"
  refused "$seed" "25 runs" "$out/$seed.log"
  play "$seed" "$here/energy_two_hours.play" two_hours
  echo "seed $seed, two hours: $(in_play "$out/$seed.two_hours.log"); energy left: $(grep -o '"Energy":[0-9]*' "$out/$seed.two_hours.out" | cut -d: -f2)"
  refused "$seed" "two hours" "$out/$seed.two_hours.log"
done
finish
