#!/usr/bin/env bash
# What a new player meets after the first chapter. From a fresh save, the bot plays chapter 1 until he has won it, the
# first run on seed FIRST (1) and each next one on the seed after, since a seed plays the same run again; with the
# default gear and whatever levels and talent points the runs gave him. Then, from that save, on
# each seed he plays chapter 2 once and, where he won it, chapter 3 once; and each later chapter up to LAST (5) once on
# each seed, from the first save that won the chapter before it. Prints each run and the wins.
source "$(dirname "$(readlink -f "$0")")/common.sh"
first="${FIRST:-1}"
# chapter_reached OUT: the chapter that the menu showed last, counting from 0.
chapter_reached() { grep -o '"chapter":[0-9]*' "$1" | tail -1 | cut -d: -f2; }
level() { grep -o '"playerLevel":[0-9]*' "$1" | tail -1 | cut -d: -f2 | grep . || echo "?"; }
# run_play FOLDER SEED SCRIPT OUT: one play of the script on the save in FOLDER, its output in OUT.out and its log in
# OUT.log. One that stopped before its end, as one whose bot stood still too long does, leaves why in OUT.failed, so
# that it is not told as a loss; one that only logged an error played to its end. One that a signal ended crashed: it
# is told at once, whatever it had won, and leaves OUT.crashed, which fails the sweep.
run_play() {
  local status=0
  "$drive" --data-dir "$1" --seed "$2" "$3" >"$4.out" 2>"$4.log" || status=$?
  if [ "$status" -ne 0 ] && [ "$status" -ne 3 ]; then tail -1 "$4.log" >"$4.failed"; fi
  if [ "$status" -gt 128 ]; then echo "${4##*/}: crashed with status $status; $(tail -1 "$4.log")" | tee "$4.crashed"; fi
  return 0
}
# lost CHAPTER OUT: that the play lost the chapter, or why it stopped before its end.
lost() { if [ -f "$2.failed" ]; then echo "chapter $1 stopped before its end: $(cat "$2.failed")"; else echo "lost chapter $1"; fi; }
# stopped OUT...: how many of those plays stopped before their end.
stopped() { local play n=0; for play in "$@"; do [ ! -f "$play.failed" ] || n=$((n + 1)); done; echo "$n"; }

base="$out/after_chapter_one"
run_play "$base" "$first" "$here/chapter_one.play" "$out/first-0"
tries=1
while [ "$(chapter_reached "$out/first-$((tries - 1)).out")" != 1 ]; do
  if [ "$tries" -ge 20 ]; then
    echo "chapter 1 not won in 20 runs, on seeds $first to $((first + 19)), of which" \
      "$(stopped "$out"/first-{0..19}) stopped before their end"
    exit 1
  fi
  run_play "$base" "$((first + tries))" "$here/next_chapter.play" "$out/first-$tries"
  tries=$((tries + 1))
done
echo "chapter 1 won in $tries runs, the last on seed $((first + tries - 1)); level $(level "$out/first-$((tries - 1)).out")"

two=0
three=0
for seed in $seeds; do
  folder="$out/seed-$seed"
  cp -r "$base" "$folder"
  run_play "$folder" "$seed" "$here/next_chapter.play" "$out/$seed-2"
  if [ "$(chapter_reached "$out/$seed-2.out")" = 2 ]; then
    two=$((two + 1))
    [ -n "${after_two:-}" ] || { after_two="$out/after_chapter_two"; cp -r "$folder" "$after_two"; }
    run_play "$folder" "$seed" "$here/next_chapter.play" "$out/$seed-3"
    if [ "$(chapter_reached "$out/$seed-3.out")" = 3 ]; then
      three=$((three + 1))
      echo "seed $seed: won chapter 2 and chapter 3; level $(level "$out/$seed-3.out")"
    else
      echo "seed $seed: won chapter 2, $(lost 3 "$out/$seed-3"); level $(level "$out/$seed-3.out")"
    fi
  else
    echo "seed $seed: $(lost 2 "$out/$seed-2"); level $(level "$out/$seed-2.out")"
  fi
done
echo "chapter 2 won on $two of $(wc -w <<<"$seeds") seeds; chapter 3 after it on $three"
# And each later chapter up to LAST (5) on each seed, JOBS (4) at once, from the first save that won the chapter before
# it. Where no seed won, the seeds after them, up to seed 40, look for a save that wins to go on from.
last="${LAST:-5}"
jobs="${JOBS:-4}"
# next_chapter FROM CHAPTER SEED: plays the newest chapter once from a copy of the save FROM.
next_chapter() {
  local folder="$out/$2-from-first-$3"
  rm -rf "$folder" "$folder.failed" "$folder.crashed" && cp -r "$1" "$folder"
  run_play "$folder" "$3" "$here/next_chapter.play" "$folder"
}
# play_won CHAPTER SEED: whether that play won the chapter. The menu then shows the next one, but for the last chapter,
# which has none after it: its run's end tells.
play_won() {
  local play="$out/$1-from-first-$2"
  [ "$(chapter_reached "$play.out")" = "$1" ] || [ "$(run_ends "$play.log" SUCCESSFUL_COMPLETION | head -1)" = Completed ]
}
# first_win CHAPTER SEED...: the first of the seeds on which that chapter was won.
first_win() {
  local chapter="$1" seed
  shift
  for seed in "$@"; do
    ! play_won "$chapter" "$seed" || { echo "$seed"; return; }
  done
}
export -f next_chapter run_play
export out here drive
before="${after_two:-}"
for chapter in $(seq 3 "$last"); do
  [ -n "$before" ] || { echo "chapter $((chapter - 1)) was won on no seed: chapter $chapter is not played"; break; }
  printf '%s\n' $seeds | xargs -P "$jobs" -I{} bash -c "next_chapter '$before' $chapter {}"
  won=0
  plays=()
  for seed in $seeds; do
    ! play_won "$chapter" "$seed" || won=$((won + 1))
    plays+=("$out/$chapter-from-first-$seed")
  done
  echo "from the first save that won chapter $((chapter - 1)): chapter $chapter won on $won of $(wc -w <<<"$seeds") seeds;" \
    "$(stopped "${plays[@]}") stopped before their end"
  seed="$(first_win "$chapter" $seeds)"
  if [ -z "$seed" ]; then
    more="$(seq "$(($(tr ' ' '\n' <<<"$seeds" | sort -n | tail -1) + 1))" 40)"
    printf '%s\n' $more | xargs -P "$jobs" -I{} bash -c "next_chapter '$before' $chapter {}"
    seed="$(first_win "$chapter" $more)"
    [ -z "$seed" ] || echo "  and first won on seed $seed after them, to go on from"
  fi
  before="${seed:+$out/$chapter-from-first-$seed}"
done
crashed="$(find "$out" -maxdepth 1 -name '*.crashed' | wc -l)"
echo "$crashed play(s) crashed; outputs and logs in $out"
[ "$crashed" -eq 0 ]
