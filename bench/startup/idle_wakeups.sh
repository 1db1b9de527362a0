#!/usr/bin/env bash
# How often the idle menu wakes: each thread's voluntary context switches over 10 s, 4 s after the start,
# under a private Xvfb with a throw-away HOME. Extra environment for the program goes in EXTRA, e.g.
# EXTRA=QT_XCB_NO_MITSHM=1.
# Usage: bench/startup/idle_wakeups.sh [BUILD_FOLDER]   (default: build)
set -euo pipefail
program=$(realpath "${1:-build}")/bin/lexorin
[[ -x $program ]] || { echo "not built: $program" >&2; exit 1; }
home=$(mktemp -d)
display=:$((70 + RANDOM % 20))
Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$home"' EXIT
sleep 1
# shellcheck disable=SC2086 # EXTRA holds assignments, split on purpose
env DISPLAY="$display" HOME="$home" XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=xcb ${EXTRA:-} "$program" \
    >/dev/null 2>&1 &
pid=$!
sleep 4
switches() {
    for task in /proc/"$pid"/task/*; do
        echo "$(tr ' ' '_' <"$task/comm") $(awk '/voluntary_ctxt_switches/ { s += $2 } END { print s }' \
            "$task/status")"
    done | sort
}
before=$(switches)
sleep 10
after=$(switches)
kill "$pid"
join <(echo "$before") <(echo "$after") |
    awk '{ rate = ($3 - $2) / 10; total += rate; printf "%-20s %.1f/s\n", $1, rate }
         END { printf "idle-wakeups-per-s %.1f\n", total }'
