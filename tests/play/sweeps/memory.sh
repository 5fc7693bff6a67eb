#!/usr/bin/env bash
# Plays RUNS runs (default 20) from the menu, with the bot, on each seed, and after each back at the menu reads the
# live object count from `state`, the objects in the pool of free item cells (`objects-tree`) and the driver's resident
# memory. The objects less that pool, which keeps two cells for each item in the bag, and the memory must both stay
# within 5% of their value after the second run, which is when the pools, the screens and the caches of a run have all
# been filled once.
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
          # The pool of free item cells holds two cells for each item in the bag, and so grows with it.
          send "objects-tree 1"
          read -r line <&"$from" || return 1
          cells="$(grep -o '"UIScene:itemCellPool":[0-9]*' <<<"$line" | cut -d: -f3)"
          cells="${cells:-0}"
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
    echo "seed $seed run $run: objects $objects ($cells in the item cells' pool), memory ${memory} kB" |
      tee -a "$out/$seed.out"
    # With CENSUS set, the objects by class, by tree path and outside the trees, and the memory by kind too, a file each.
    if [ -n "${CENSUS:-}" ]; then
      send objects "objects-tree 4" objects-outside memory
      for reading in classes tree outside memory; do read -r line <&"$from" && echo "$line" >"$out/$seed.run$run.$reading.json"; done
    fi
    if [ "$run" -eq 2 ]; then baseObjects=$objects baseCells=$cells baseMemory=$memory; fi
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
    # Both are told: the objects' growth must not hide a jump of the memory behind it. The objects are weighed without
    # the item cells' pool, which follows the bag as the player brings items home; the memory is weighed whole.
    within "$((objects - cells))" "$((baseObjects - baseCells))" ||
      status="objects less the item cells' pool went from $((baseObjects - baseCells)) to $((objects - cells))"
    if ! within "$memory" "$baseMemory"; then
      moved="memory went from $baseMemory kB to $memory kB"
      if [ "$status" = ok ]; then status="$moved"; else status="$status, $moved"; fi
    fi
  fi
  if [ "$status" = ok ]; then echo "seed $seed: steady"; else failures=$((failures + 1)); echo "seed $seed: $status"; fi
done
finish
