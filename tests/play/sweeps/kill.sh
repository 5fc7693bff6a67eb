#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments of its play, and checks each time that the play had neither ended by
# itself nor logged an error before it (its log is kept as play.N.log), that it starts again on its files, reaches the
# menu with no error, and has lost none of the progress that it had shown in the menu before, nor the hard-mode switch
# as it had shown it there or as the bot had last switched it. A kill that leaves a run is answered with going on with
# it, which must come back in the chapter and the room that the play had last shown, or before the gate of the room
# before. SAVE (a content key, `config/save/wardrobe`) starts from that save in place of a new player's.
source "$(dirname "$(readlink -f "$0")")/common.sh"
kills="${KILLS:-50}"
folder="$out/data"
seed="${seeds%% *}"
mode_rank() { case "$1" in Tutorial) echo 0 ;; Prologue) echo 1 ;; *) echo 2 ;; esac; }
# field STATE KEY: that member of a state line, or nothing where the play wrote no state, as a failed relaunch does.
field() { { grep -o "\"$2\":[^,]*" <<<"$1" || true; } | head -1 | cut -d: -f2 | tr -d '"'; }
# stage STATE: how far the player has come, as a number that only grows: the mode, then the chapter within it.
stage() { echo $(($(mode_rank "$(field "$1" mode)") * 100 + $(field "$1" chapter))); }
# errors LOG: its errors, the exceptions that the game caught and logged, and the sanitizers' reports, in the lines
# that it ended; the last, if the kill cut it, is left.
errors() {
  head -n "$(wc -l <"$1")" "$1" |
    grep -E '^\[(error|exception)\]|ERROR: (Address|Leak)Sanitizer|runtime error:|WARNING: ThreadSanitizer' || true
}

# Played until it is killed: a state every three seconds, so that the sweep knows what the menu last showed.
{
  echo "autoplay 7200 until Menu"
  echo state
  for ((line = 0; line < 2000; line++)); do printf 'autoplay 3\nstate\n'; done
} >"$out/play.play"

# The progress that the player last saw in the menu, which the game has saved by then. The menu shows the furthest
# chapter of the campaign or of hard mode, as its switch stands, and each goes on from its own: it is kept for each
# (by `hardMode`), so that a chapter of hard mode is never weighed against one of the campaign.
saved_level=0 saved_hard=false
declare -A saved_stage=([false]=0 [true]=0) saved_place=([false]="Tutorial, chapter 0" [true]="Normal, chapter 0")
# saw_menu STATE: the progress that the menu's state shows.
saw_menu() {
  saved_level=$(field "$1" playerLevel) saved_hard=$(field "$1" hardMode)
  saved_stage[$saved_hard]=$(stage "$1") saved_place[$saved_hard]="$(field "$1" mode), chapter $(field "$1" chapter)"
}
if [ -n "${SAVE:-}" ]; then
  printf 'skip-tutorial\nautoplay 300 until Menu\nload-save %s\nrelaunch\nautoplay 300 until Menu\nstate\n' "$SAVE" |
    "$drive" --data-dir "$folder" --seed "$seed" - >"$out/save.out" 2>"$out/save.log" ||
    { echo "the save $SAVE could not be put in place: $(tail -1 "$out/save.log")"; exit 1; }
  saw_menu "$(tail -1 "$out/save.out")"
fi
# kill_play KILL: plays until the kill, which must find the play going on and nothing logged wrong before it.
kill_play() {
  local kill="$1" player exited=0 logged menu
  "$drive" --data-dir "$folder" --seed "$((seed + kill))" "$out/play.play" >"$out/play.out" 2>"$out/play.log" &
  player=$!
  sleep "$(awk -v r="$RANDOM" 'BEGIN { printf "%.1f", 1 + r % 90 / 10 }')"
  kill -9 "$player" 2>/dev/null || true
  wait "$player" 2>/dev/null || exited=$?
  # A kill logs nothing of its own: an error in the play's log is the game's, from before it.
  cp "$out/play.log" "$out/play.$kill.log"
  # The kill ends the play with 137; any other failure is its own, from before the kill: a crash, which may log
  # nothing, or a command that failed.
  if [ "$exited" -ne 0 ] && [ "$exited" -ne 137 ]; then
    failures=$((failures + 1))
    echo "kill $kill: the play had ended before it, with status $exited: $(tail -1 "$out/play.log")"
  fi
  logged=$(errors "$out/play.log")
  if [ -n "$logged" ]; then
    failures=$((failures + 1))
    echo "kill $kill: the killed play logged $(wc -l <<<"$logged") error(s), the first: $(head -1 <<<"$logged")"
  fi
  menu=$(grep '"screens":\["Menu"' "$out/play.out" | tail -1 || true)
  [ -z "$menu" ] || saw_menu "$menu"
}

# take_up_run KILL: where the play was last seen in a run of the chapters, goes on with it, which must come back in its
# chapter, in the room last shown or before the gate of the one before.
take_up_run() {
  local kill="$1" shown run back was ended status=0
  shown=$(grep '"screens"' "$out/play.out" | tail -1 || true)
  grep -q '"mode":"Normal".*"room":[0-9]' <<<"$shown" && [ -f "$folder/playerState.json" ] || return 0
  "$drive" --data-dir "$folder" --seed "$seed" "$here/kill_resume.play" >"$out/resume.out" 2>"$out/resume.log" ||
    status=$?
  run=$(tail -1 "$out/resume.out")
  # The room that the run came back in, or -1 where its state names none (nothing, or null).
  back=$(field "$run" room)
  [[ "$back" =~ ^[0-9]+$ ]] || back=-1
  was="chapter $(field "$shown" chapter), room $(field "$shown" room)"
  # Whether the run last seen had ended by the kill: the one taken up then is the next, begun since the last look.
  # It had where the log's last run has ended, or where a run begun since has not yet reached the room last seen.
  ended=$(awk -v shown="$(field "$shown" room)" '/Event name: BATTLE_SESSION_START,/ { ended = 0; began = 1; rooms = 0 }
    /Event name: BATTLE_LEVEL_START,/ { rooms++ } /Event name: BATTLE_SESSION_END,/ { ended = 1 }
    END { print (ended || (began && rooms <= shown)) ? 1 : 0 }' "$out/play.log")
  # A run won or lost after the last look is not offered: the won one goes on by itself, the lost one ends, and one
  # whose end the save had credited before the kill is dropped.
  if [ "$status" -ne 0 ] && grep -q "AdvancedAgreementDialogScreen did not open" "$out/resume.log" &&
    grep -q 'Player continue previous game: True\|Player dead - can.t continue game\|credited the stored run already' \
      "$out/resume.log"; then
    echo "kill $kill: the run of $was was not offered, as it had been won or lost"
  elif [ "$status" -ne 0 ]; then
    failures=$((failures + 1)); echo "kill $kill: the run of $was did not go on: $(tail -1 "$out/resume.log")"
    cp "$out/resume.log" "$out/resume.$kill.log"
  elif [ "$ended" -eq 1 ] && [ "$back" -ge 0 ] && [ "$back" -le 1 ]; then
    echo "kill $kill: the run of $was had ended; the next went on in chapter $(field "$run" chapter), room $back"
  elif [ "$back" -lt 0 ] || [ "$(field "$run" chapter)" != "$(field "$shown" chapter)" ] ||
    [ "$back" -lt $(($(field "$shown" room) - 1)) ]; then
    failures=$((failures + 1))
    echo "kill $kill: the run came back in chapter $(field "$run" chapter), room $(field "$run" room); it was in $was"
    # The killed play's log (play.N.log) tells whether its run had ended and another begun since the last look.
    for kept in resume.log play.out; do cp "$out/$kept" "$out/${kept%.*}.$kill.${kept##*.}"; done
  else
    echo "kill $kill: the run of $was went on in room $back"
  fi
}

# check_relaunch KILL SWITCHED: the game starts again and reaches the menu with the level, the chapter and the hard-mode
# switch that the menu had shown, or with the switch as the bot last turned it (SWITCHED, its button's event).
check_relaunch() {
  local kill="$1" switched="$2" state level place hard status=0
  "$drive" --data-dir "$folder" --seed "$seed" "$here/kill_check.play" >"$out/check.out" 2>"$out/check.log" || status=$?
  state=$(tail -1 "$out/check.out")
  level=$(field "$state" playerLevel) place="$(field "$state" mode), chapter $(field "$state" chapter)"
  hard=$(field "$state" hardMode)
  if [ "$status" -ne 0 ]; then
    failures=$((failures + 1)); echo "kill $kill: the relaunch failed: $(tail -1 "$out/check.log")"
    cp "$out/check.log" "$out/check.$kill.log"
  elif [ "$level" -lt "$saved_level" ] || [ "$(stage "$state")" -lt "${saved_stage[$hard]}" ]; then
    failures=$((failures + 1))
    echo "kill $kill: back at level $level, $place; the menu had shown $saved_level, ${saved_place[$hard]}"
  elif [ "$hard" != "$saved_hard" ] &&
    [ "$switched" != "$([ "$hard" = true ] && echo SWITCH_TO_HARDMODE || echo SWITCH_TO_CAMPAIGN)" ]; then
    failures=$((failures + 1)); echo "kill $kill: hard mode back $hard; the menu had shown it $saved_hard"
  else
    echo "kill $kill: level $level, $place, hard mode $hard"
  fi
  [ "$status" -ne 0 ] || saved_hard=$hard
}

for ((kill = 1; kill <= kills; kill++)); do
  kill_play "$kill"
  # The hard-mode switch as the play left it, where the bot switched it after the menu was last seen.
  switched=$(grep -o 'SWITCH_TO_HARDMODE\|SWITCH_TO_CAMPAIGN' "$out/play.log" | tail -1 || true)
  take_up_run "$kill"
  check_relaunch "$kill" "$switched"
done
finish
