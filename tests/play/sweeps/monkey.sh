#!/usr/bin/env bash
# Ten minutes of monkey from the menu and from a run on each seed (five by default); the bot must still play on.
# STARTS picks where the monkey begins: menu, run (the default, both) and tutorial, the first launch's first room.
# SAVE, a content key such as `config/save/chapter_05`, plays the menu and the run from that save.
SEEDS="${SEEDS:-1 2 3 4 5}"
source "$(dirname "$(readlink -f "$0")")/common.sh"
starts="${STARTS:-menu run}"
for seed in $seeds; do
  for start in $starts; do
    script="$here/monkey_$start.play"
    [ -f "$script" ] || { echo "No start '$start': menu, run or tutorial" >&2; exit 2; }
    if [ -n "${SAVE:-}" ] && [ "$start" != tutorial ]; then
      # The save takes the new player's place, who would otherwise play the tutorial first.
      printf 'skip-tutorial\nautoplay 300 until Menu\nload-save %s\nrelaunch\n' "$SAVE" >"$out/$start.play"
      tail -n +2 "$script" >>"$out/$start.play"
      script="$out/$start.play"
    fi
    # Each start's state after the monkey, as the bot found the game, is kept beside its log.
    play "$seed" "$script" "$start"
  done
done
finish
