#!/usr/bin/env bash
# Plays the first launch and then the first chapter once on each seed, and counts the wins.
source "$(dirname "$(readlink -f "$0")")/common.sh"
wins=0
for seed in $seeds; do
  play "$seed" "$here/chapter_one.play"
  # Back in the menu, a won chapter has moved the map on to the next.
  if grep -q '"chapter":1,' "$out/$seed.out"; then wins=$((wins + 1)); echo "seed $seed: won"; else echo "seed $seed: lost"; fi
done
echo "won on $wins of $(wc -w <<<"$seeds") seeds"
finish
