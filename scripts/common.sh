# Sourced by the other scripts: strict mode, the checkout's path as $root, and --help from the script's own heading.
set -euo pipefail

root="$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)"

say() { echo "==> $*" >&2; }

# One line that says why the script stops: refuse for a bad argument (status 2), fail for anything else (status 1).
refuse() {
  echo "$(basename "$0"): $*" >&2
  exit 2
}

fail() {
  echo "$(basename "$0"): $*" >&2
  exit 1
}

help_if_asked() {
  case "${1:-}" in
    -h | --help)
      sed -n '2,/^[^#]/s/^# \?//p' "$0"
      exit 0
      ;;
  esac
}

check_preset() {
  case "$1" in
    dev | release | sanitize | threads) ;;
    *) refuse "unknown preset '$1' (dev, release, sanitize or threads)" ;;
  esac
}
