#!/usr/bin/env bash
# Plays one script twice on each seed and compares the states that it prints. Where faketime is installed, the second
# play starts a day, five hours and some minutes and seconds later by the machine's clock, so that a state that follows
# the wall clock, and not the driver's, shows.
source "$(dirname "$(readlink -f "$0")")/common.sh"

# The driver reads its content from the sources at every start, through the link beside it: a checkout that moves
# between the two plays (a rebase, a merge) changes what they load, which is no fault of the game's.
program="$(readlink -f "$drive")"
folder="$(dirname "$program")"
while [ ! -d "$folder/content" ] && [ "$folder" != / ]; do folder="$(dirname "$folder")"; done
content="$(readlink -f "${TORVANE_CONTENT:-$folder/content}")"
fingerprint() {
  find "$program" "$content" "$folder/content.built" -path '*/node_modules' -prune -o -type f -print0 2>/dev/null |
    sort -z | xargs -0 sha1sum | sha1sum
}

later="$program"
if command -v faketime >/dev/null; then
  later="$out/later-drive"
  printf '#!/bin/sh\nexec faketime -f +%d "%s" "$@"\n' $((((24 + 5) * 60 + 17) * 60 + 23)) "$program" >"$later"
  chmod +x "$later"
else
  echo "No faketime: both plays start at the machine's time"
fi

for seed in $seeds; do
  before="$(fingerprint)"
  counted=$failures
  play "$seed" "$here/repeatable.play" first
  drive="$later" play "$seed" "$here/repeatable.play"
  # A play that stopped has been counted and told already; what it printed up to there says nothing more.
  if [ "$failures" -ne "$counted" ]; then
    continue
  elif [ "$(fingerprint)" != "$before" ]; then
    failures=$((failures + 1))
    echo "seed $seed: the driver or its content changed during the plays; nothing compared"
  elif ! diff -q "$out/$seed.first.out" "$out/$seed.out" >/dev/null; then
    failures=$((failures + 1))
    echo "seed $seed: the states differ from $(cmp "$out/$seed.first.out" "$out/$seed.out" | grep -o 'line [0-9]*')"
  fi
done
finish
