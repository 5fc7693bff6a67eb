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
level() { grep -o '"playerLevel":[0-9]*' "$1" | tail -1 | cut -d: -f2; }

base="$out/after_chapter_one"
"$drive" --data-dir "$base" --seed "$first" "$here/chapter_one.play" >"$out/first-0.out" 2>"$out/first-0.log" || true
tries=1
while [ "$(chapter_reached "$out/first-$((tries - 1)).out")" != 1 ]; do
  [ "$tries" -lt 20 ] || { echo "chapter 1 not won in 20 runs, on seeds $first to $((first + 19))"; exit 1; }
  "$drive" --data-dir "$base" --seed "$((first + tries))" "$here/next_chapter.play" >"$out/first-$tries.out" \
    2>"$out/first-$tries.log" || true
  tries=$((tries + 1))
done
echo "chapter 1 won in $tries runs, the last on seed $((first + tries - 1)); level $(level "$out/first-$((tries - 1)).out")"

two=0
three=0
for seed in $seeds; do
  folder="$out/seed-$seed"
  cp -r "$base" "$folder"
  "$drive" --data-dir "$folder" --seed "$seed" "$here/next_chapter.play" >"$out/$seed-2.out" 2>"$out/$seed-2.log" || true
  if [ "$(chapter_reached "$out/$seed-2.out")" = 2 ]; then
    two=$((two + 1))
    [ -n "${after_two:-}" ] || { after_two="$out/after_chapter_two"; cp -r "$folder" "$after_two"; }
    "$drive" --data-dir "$folder" --seed "$seed" "$here/next_chapter.play" >"$out/$seed-3.out" 2>"$out/$seed-3.log" || true
    if [ "$(chapter_reached "$out/$seed-3.out")" = 3 ]; then
      three=$((three + 1))
      echo "seed $seed: won chapter 2 and chapter 3; level $(level "$out/$seed-3.out")"
    else
      echo "seed $seed: won chapter 2, lost chapter 3; level $(level "$out/$seed-3.out")"
    fi
  else
    echo "seed $seed: lost chapter 2; level $(level "$out/$seed-2.out")"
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
  rm -rf "$folder" && cp -r "$1" "$folder"
  "$drive" --data-dir "$folder" --seed "$3" "$here/next_chapter.play" >"$folder.out" 2>"$folder.log" || true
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
export -f next_chapter
export out here drive
before="${after_two:-}"
for chapter in $(seq 3 "$last"); do
  [ -n "$before" ] || { echo "chapter $((chapter - 1)) was won on no seed: chapter $chapter is not played"; break; }
  printf '%s\n' $seeds | xargs -P "$jobs" -I{} bash -c "next_chapter '$before' $chapter {}"
  won=0
  for seed in $seeds; do ! play_won "$chapter" "$seed" || won=$((won + 1)); done
  echo "from the first save that won chapter $((chapter - 1)): chapter $chapter won on $won of $(wc -w <<<"$seeds") seeds"
  seed="$(first_win "$chapter" $seeds)"
  if [ -z "$seed" ]; then
    more="$(seq "$(($(tr ' ' '\n' <<<"$seeds" | sort -n | tail -1) + 1))" 40)"
    printf '%s\n' $more | xargs -P "$jobs" -I{} bash -c "next_chapter '$before' $chapter {}"
    seed="$(first_win "$chapter" $more)"
    [ -z "$seed" ] || echo "  and first won on seed $seed after them, to go on from"
  fi
  before="${seed:+$out/$chapter-from-first-$seed}"
done
echo "outputs and logs in $out"
