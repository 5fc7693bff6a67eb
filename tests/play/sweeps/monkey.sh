#!/usr/bin/env bash
# Ten minutes of monkey from the menu and from a run on each seed (five by default); the bot must still play on.
SEEDS="${SEEDS:-1 2 3 4 5}"
source "$(dirname "$(readlink -f "$0")")/common.sh"
for seed in $seeds; do
  for start in menu run; do
    play "$seed" "$here/monkey_$start.play"
    mv "$out/$seed.log" "$out/$seed.$start.log"
  done
done
finish
