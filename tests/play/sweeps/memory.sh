#!/usr/bin/env bash
# Plays RUNS runs (default 20) from the menu, with the bot, on each seed, and after each back at the menu reads the
# live object count from `state` and the driver's resident memory. Both must stay within 5% of their value after the
# second run, which is when the pools, the screens and the caches of a run have all been filled once.
source "$(dirname "$(readlink -f "$0")")/common.sh"
runs="${RUNS:-20}"
seeds="${SEEDS:-1 2 3}"

for seed in $seeds; do
  coproc GAME { exec "$drive" --seed "$seed" - 2>"$out/$seed.log"; }
  pid=$GAME_PID
  exec {to}>&"${GAME[1]}" {from}<&"${GAME[0]}"
  send() { printf '%s\n' "$@" >&"$to"; }
  # After each run: the objects, then the resident memory in kB.
  measure() {
    local line
    send "wait 3" state
    read -r line <&"$from" || return 1
    objects="$(grep -o '"objects":[0-9]*' <<<"$line" | cut -d: -f2)"
    memory="$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status")"
  }
  send skip-tutorial "autoplay 600 until Menu"
  status=ok
  for run in $(seq 1 "$runs"); do
    send "autoplay 1200 until Joystick" "autoplay 7200 until Menu"
    measure || { status="the driver stopped in run $run: $(tail -1 "$out/$seed.log")"; break; }
    echo "seed $seed run $run: objects $objects, memory ${memory} kB" | tee -a "$out/$seed.out"
    if [ "$run" -eq 2 ]; then baseObjects=$objects baseMemory=$memory; fi
  done
  # The driver quits at the end of its script, once nothing holds its input open.
  exec {to}>&-
  eval "exec ${GAME[1]}>&-"
  wait "$pid" || true
  exec {from}<&-
  if [ "$status" = ok ]; then
    within() { awk -v now="$1" -v then="$2" 'BEGIN { exit !(now <= then * 1.05 && now >= then * 0.95) }'; }
    within "$objects" "$baseObjects" || status="objects went from $baseObjects to $objects"
    [ "$status" != ok ] || within "$memory" "$baseMemory" || status="memory went from $baseMemory kB to $memory kB"
  fi
  if [ "$status" = ok ]; then echo "seed $seed: steady"; else failures=$((failures + 1)); echo "seed $seed: $status"; fi
done
finish
