#!/usr/bin/env bash
# Plays RUNS runs (default 20) from the menu, with the bot, on each seed, and after each back at the menu reads the
# live object count from `state` and the driver's resident memory. Both must stay within 5% of their value after the
# second run, which is when the pools, the screens and the caches of a run have all been filled once.
#
# They are read when the menu is at rest, not at a fixed moment: a run that unlocks a chapter comes back to its unlock
# dialog, which waits for a tap, and the tap plays the map's move to the new chapter for a few seconds more. So while
# anything but the menu and its particle overlay is open, the bot takes a turn a second and answers what is on top, as
# it would before its next run; once only those two are open and the count has held still for a second, the menu is at
# rest. The bot takes no turn on the uncovered menu, so it never presses play.
#
# CENSUS=1 also keeps, at each rest, what the driver's `objects`, `objects-tree 4`, `objects-outside` and `memory` tell,
# in the output folder, so that two rests can be compared class by class, path by path and by kind of memory.
source "$(dirname "$(readlink -f "$0")")/common.sh"
runs="${RUNS:-20}"
seeds="${SEEDS:-1 2 3}"
restingScreens='"screens":["Menu","rewardParticles"]'
restSeconds=120
# A driver that dies (a crash) closes the pipe: the next line sent to it must fail as a read does, not end the sweep
# without a word.
trap '' PIPE

for seed in $seeds; do
  coproc GAME { exec "$drive" --seed "$seed" - 2>"$out/$seed.log"; }
  pid=$GAME_PID
  exec {to}>&"${GAME[1]}" {from}<&"${GAME[0]}"
  send() { printf '%s\n' "$@" >&"$to" 2>/dev/null || true; }
  # After each run, once the menu is at rest: the objects, then the resident memory in kB.
  measure() {
    local line screens held=-1
    for _ in $(seq 1 "$restSeconds"); do
      send state
      read -r line <&"$from" || return 1
      screens="$(grep -o '"screens":\[[^]]*\]' <<<"$line")"
      objects="$(grep -o '"objects":[0-9]*' <<<"$line" | cut -d: -f2)"
      if [ "$screens" = "$restingScreens" ]; then
        if [ "$objects" = "$held" ]; then
          memory="$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status")"
          return 0
        fi
        held=$objects
      else
        held=-1
        send "autoplay 0.1"
      fi
      send "wait 1"
    done
    return 1
  }
  send skip-tutorial "autoplay 600 until Menu"
  status=ok
  for run in $(seq 1 "$runs"); do
    send "autoplay 1200 until Joystick" "autoplay 7200 until Menu"
    measure || { status="after run $run the menu did not come to rest, or the driver stopped: $(tail -1 "$out/$seed.log")"; break; }
    echo "seed $seed run $run: objects $objects, memory ${memory} kB" | tee -a "$out/$seed.out"
    # With CENSUS set, the objects by class, by tree path and outside the trees, and the memory by kind too, a file each.
    if [ -n "${CENSUS:-}" ]; then
      send objects "objects-tree 4" objects-outside memory
      for reading in classes tree outside memory; do read -r line <&"$from" && echo "$line" >"$out/$seed.run$run.$reading.json"; done
    fi
    if [ "$run" -eq 2 ]; then baseObjects=$objects baseMemory=$memory; fi
  done
  # The driver quits at the end of its script, once nothing holds its input open.
  exec {to}>&-
  # Gone with the driver, if it has ended already.
  [ -z "${GAME[1]:-}" ] || eval "exec ${GAME[1]}>&-"
  ended=0
  wait "$pid" || ended=$?
  exec {from}<&-
  if [ "$ended" -ne 0 ]; then
    if [ "$status" = ok ]; then status="the driver ended with status $ended: $(tail -1 "$out/$seed.log")"
    else status="$status (the driver ended with status $ended)"; fi
  fi
  if [ "$status" = ok ]; then
    within() { awk -v now="$1" -v then="$2" 'BEGIN { exit !(now <= then * 1.05 && now >= then * 0.95) }'; }
    # Both are told: the objects' growth with the bag must not hide a jump of the memory behind it.
    within "$objects" "$baseObjects" || status="objects went from $baseObjects to $objects"
    if ! within "$memory" "$baseMemory"; then
      moved="memory went from $baseMemory kB to $memory kB"
      if [ "$status" = ok ]; then status="$moved"; else status="$status, $moved"; fi
    fi
  fi
  if [ "$status" = ok ]; then echo "seed $seed: steady"; else failures=$((failures + 1)); echo "seed $seed: $status"; fi
done
finish
