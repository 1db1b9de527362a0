#!/usr/bin/env bash
# Start-up to a painted main menu against a bare Qt window on this machine: both programs run under a
# private Xvfb with a throw-away HOME, each ending right after its first paint, timed by hyperfine.
# Usage: bench/startup/compare_startup.sh [build folder, default build] [runs, default 30]
# The program asks for its version file before showing the menu; where name look-ups hang, configure the
# build with -DLEXORIN_VERSION_URL=http://127.0.0.1:9/version.txt so that the check fails at once.
set -euo pipefail

build=$(realpath "${1:-build}")
runs=${2:-30}
bare=$build/bench/bare_window
lexorin=$build/bin/lexorin-first-paint
for program in "$bare" "$lexorin"; do
  [[ -x $program ]] || { echo "not built: $program" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb takes a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [[ -s $work/display ]] && break
  sleep 0.1
done
[[ -s $work/display ]] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }

mkdir -m 700 "$work/home" "$work/runtime"
DISPLAY=":$(cat "$work/display")"
export DISPLAY HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=xcb
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME

hyperfine --warmup 3 --runs "$runs" --export-csv "$work/times.csv" \
  -n bare_window "$bare" -n lexorin "$lexorin"

# Columns: command, mean, stddev, median, user, system, min, max (seconds).
awk -F, '
  $1 == "bare_window" { bare = $2 }
  $1 == "lexorin" { program = $2 }
  END {
    printf "bare window: %.1f ms\nlexorin:     %.1f ms\nratio:       %.2f (bar: 1.5)\n",
           bare * 1000, program * 1000, program / bare
  }' "$work/times.csv"
