#!/usr/bin/env bash
# Plays one script twice on each seed and compares the states that it prints.
source "$(dirname "$(readlink -f "$0")")/common.sh"
for seed in $seeds; do
  play "$seed" "$here/repeatable.play"
  mv "$out/$seed.out" "$out/$seed.first"
  play "$seed" "$here/repeatable.play"
  if ! diff -q "$out/$seed.first" "$out/$seed.out" >/dev/null; then
    failures=$((failures + 1))
    echo "seed $seed: the states differ from line $(cmp "$out/$seed.first" "$out/$seed.out" | grep -o 'line [0-9]*')"
  fi
done
finish
