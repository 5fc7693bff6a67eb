#!/usr/bin/env bash
# A new player's climb: on each seed, from an empty folder, the bot plays the newest chapter run after run, in the gear
# that the game gives him. Prints, for each chapter, the runs that it took until it was won, and how many runs, minutes
# in play and levels it took to win the last; fails where a play stopped or the last chapter was not won.
source "$(dirname "$(readlink -f "$0")")/common.sh"
# climb LOG: the runs of the chapters, up to the first win of the last (a run's stage counts the tutorial's and the
# prologue's two before the first chapter).
climb() {
  awk '/Event name: BATTLE_SESSION_END, params:/ { within = 1; next }
       within && /^ *$/ {
         within = 0; seconds += duration
         if (stage < 3 || done) next
         chapter = stage - 2; runs++; tries[chapter]++
         if (won == "Completed" && !(chapter in first)) { first[chapter] = 1; line = line " " chapter ":" tries[chapter] }
         if (won == "Completed" && chapter == 16) { done = 1; printf "chapter 16 won after %d runs, %d minutes in play, at level %d;", runs, seconds / 60, level }
         next }
       within && $1 == "STAGE:" { stage = $2 } within && $1 == "SUCCESSFUL_COMPLETION:" { won = $2 }
       within && $1 == "DURATION_IN_PLAY:" { duration = $2 } within && $1 == "PLAYER_LEVEL:" { level = $2 }
       END { if (!done) printf "chapter 16 not won in %d runs;", runs; print " runs until each chapter was won:" line }' "$1"
}
for seed in $seeds; do
  counted=$failures
  play "$seed" "$here/climb.play"
  result="$(climb "$out/$seed.log")"
  echo "seed $seed: $result"
  # A play that stopped is counted once, by play, and not again for the chapter that it did not win.
  [ "$failures" -ne "$counted" ] || [[ "$result" == "chapter 16 won"* ]] || failures=$((failures + 1))
done
finish
