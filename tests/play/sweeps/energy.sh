#!/usr/bin/env bash
# From a fresh save, 25 runs by the bot on each seed: prints the energy, the bag and the play time after each run.
# Neither energy nor the bag may stop him: each run must start.
source "$(dirname "$(readlink -f "$0")")/common.sh"
for seed in $seeds; do
  play "$seed" "$here/energy.play"
  runs="$(grep -c 'Event name: BATTLE_SESSION_END,' "$out/$seed.log" || true)"
  minutes="$(grep -o 'MinutesInGame=[0-9]*' "$out/$seed.log" | tail -1 | cut -d= -f2)"
  energy="$(grep -o '"Energy":[0-9]*' "$out/$seed.out" | cut -d: -f2 | tr '\n' ' ')"
  echo "seed $seed: $runs runs in ${minutes:-0} minutes; energy after each: $energy"
done
finish
