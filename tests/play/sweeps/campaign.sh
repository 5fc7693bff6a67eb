#!/usr/bin/env bash
# Each chapter from 2 to 16, from a save geared for it (config/save/geared.set.yaml), on seeds until one wins.
# CHAPTERS picks chapters (default 2 to 16); SEEDS the seeds tried, in order; JOBS how many chapters play at once (4).
source "$(dirname "$(readlink -f "$0")")/common.sh"
chapters="${CHAPTERS:-$(seq 2 16)}"
jobs="${JOBS:-4}"

# chapter N: tries the seeds in turn, and prints the first that won, or the last loss.
chapter() {
  local number key seed log
  number="$(printf %02d "$1")"
  key="config/save/chapter_$number"
  for seed in $seeds; do
    log="$out/$number-$seed.log"
    local status=0
    sed "s|SAVE|$key|" "$here/campaign.play" | "$drive" --seed "$seed" - >"$out/$number-$seed.out" 2>"$log" || status=$?
    # A play that a signal ended crashed, whatever it had won before: it is told, and fails the sweep.
    if [ "$status" -gt 128 ]; then echo "chapter $1: seed $seed: crashed with status $status; $(tail -1 "$log")"; fi
    # The run's end: how it went, the room it reached and its seconds in play.
    local result room seconds
    result="$(run_ends "$log" SUCCESSFUL_COMPLETION | head -1)"
    room="$(run_ends "$log" ROOM_ID | head -1)"
    seconds="$(run_ends "$log" DURATION_IN_PLAY | head -1)"
    if [ "$result" = Completed ]; then
      echo "chapter $1: won on seed $seed in ${seconds} s of play"
      return 0
    fi
    echo "chapter $1: seed $seed: ${result:-no end} in room ${room:-?} after ${seconds:-?} s; $(tail -1 "$log")"
  done
  return 1
}

export -f chapter run_ends
export out here drive seeds
printf '%s\n' $chapters | xargs -P "$jobs" -I{} bash -c 'chapter {}' | tee "$out/summary.txt"
won="$(grep -c '^chapter [0-9]*: won on seed' "$out/summary.txt" || true)"
crashed="$(grep -c ': crashed with status ' "$out/summary.txt" || true)"
echo "won $won of $(wc -w <<<"$chapters") chapters, $crashed play(s) crashed; outputs and logs in $out"
[ "$won" -eq "$(wc -w <<<"$chapters")" ] && [ "$crashed" -eq 0 ]
