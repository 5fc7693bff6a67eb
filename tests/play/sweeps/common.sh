# Shared by the sweeps: where the driver is, and a folder for what they write.
set -euo pipefail
here="$(dirname "$(readlink -f "$0")")"
root="$(readlink -f "$here/../../..")"
drive="${DRIVE:-$root/build/release/bin/torvane-drive}"
[ -x "$drive" ] || { echo "No driver at $drive: run scripts/build release, or set DRIVE" >&2; exit 2; }
out="$(mktemp -d -t torvane-sweep.XXXXXX)"
seeds="${SEEDS:-1 2 3 4 5 6 7 8 9 10}"
failures=0

# play SEED SCRIPT [PART]: runs it, keeps its output in $out/SEED.out and its log in $out/SEED.log (SEED.PART.out and
# SEED.PART.log for one of a seed's several plays), and tells how it went.
play() {
  local status=0 name="$1${3:+.$3}"
  "$drive" --seed "$1" "$2" >"$out/$name.out" 2>"$out/$name.log" || status=$?
  [ "$status" -eq 0 ] || { failures=$((failures + 1)); echo "seed $1${3:+, $3}: exit $status: $(tail -1 "$out/$name.log")"; }
  return 0
}

# run_ends LOG FIELD: that field of each run's end that the game's log tells, a line each, the first run's first.
run_ends() {
  awk -v field="$2:" '/Event name: BATTLE_SESSION_END,/ { within = 1; next } /^ *$/ { within = 0 } within && $1 == field { print $2 }' "$1"
}

finish() {
  echo "$failures failed; outputs and logs in $out"
  [ "$failures" -eq 0 ]
}
