#!/usr/bin/env bash
# Starts Lexorin on a private X server and saves a screenshot: scripts/screenshot.sh OUT.png [SECONDS] [XDOTOOL...]
# The program runs with a throw-away home folder, so the learner's own settings are never touched.
set -euo pipefail
out=$1; wait_seconds=${2:-2}; shift $(( $# >= 2 ? 2 : 1 ))
root=$(cd "$(dirname "$0")/.." && pwd)
display=:$(( 90 + RANDOM % 9 ))
home=$(mktemp -d)
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $program $xvfb 2>/dev/null || true; rm -rf "$home"' EXIT
sleep 0.5
DISPLAY=$display HOME=$home XDG_RUNTIME_DIR=$home "$root/build/bin/lexorin" >/dev/null 2>&1 &
program=$!
sleep "$wait_seconds"
if [ $# -gt 0 ]; then DISPLAY=$display xdotool "$@"; sleep 1; fi
DISPLAY=$display import -window root "$out"
