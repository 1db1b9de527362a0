#!/usr/bin/env bash
# Starts Lexorin on a private X server and saves a screenshot: scripts/screenshot.sh OUT.png [SECONDS] [XDOTOOL...]
# SETTLE_SECONDS (default 1) is the wait between the xdotool steps and the screenshot; XVFB_SCREEN (default
# 1024x768x24) the size of the X screen, larger for a scaled program (QT_SCALE_FACTOR=2 wants 1700x1300x24).
# The program runs with a throw-away home folder, so the learner's own settings are never touched.
# Under Xvfb the program stalls while an xdotool that has typed is still running: end a chain with "type".
set -euo pipefail
out=$1; wait_seconds=${2:-2}; shift $(( $# >= 2 ? 2 : 1 ))
root=$(cd "$(dirname "$0")/.." && pwd)
display=:$(( 90 + RANDOM % 9 ))
home=$(mktemp -d)
Xvfb "$display" -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $program $xvfb 2>/dev/null || true; rm -rf "$home"' EXIT
sleep 0.5
DISPLAY=$display HOME=$home XDG_RUNTIME_DIR=$home "$root/build/bin/lexorin" >/dev/null 2>&1 &
program=$!
sleep "$wait_seconds"
if [ $# -gt 0 ]; then DISPLAY=$display xdotool "$@"; sleep "${SETTLE_SECONDS:-1}"; fi
DISPLAY=$display import -window root "$out"
