#!/usr/bin/env bash
# Start-up of Lexorin against a bare Qt window on this machine, under a private Xvfb with a throw-away HOME.
# Each round runs every program once, interleaved, and measures:
#   first pixels  exec → the first paint of the window has reached the X server (the programs print the time);
#   RSS +3 s      resident memory 3 s after the window appears (the real program, and the bare window kept open);
#   退出          a click on the menu's 退出 button → the process has ended (Lexorin only).
# Prints the median of every figure and the ratios to the bare window; with more than one build folder (say,
# the one before a change and the one after) every build's Lexorin runs in the same rounds.
# Usage: bench/startup/compare_startup.sh [-n ROUNDS] [BUILD_FOLDER...]   (defaults: 9 rounds, build)
# The program asks for its version file beside the menu and never waits for it: a network that swallows the
# request (say https_proxy=http://127.0.0.1:PORT on a port that accepts and never answers) changes nothing.
set -euo pipefail

rounds=9
if [[ ${1:-} == -n ]]; then
  rounds=$2
  shift 2
fi
builds=()
for folder in "${@:-build}"; do builds+=("$(realpath "$folder")"); done
bare=${builds[0]}/bench/bare_window
for program in "$bare" "${builds[@]/%//bin/lexorin-first-paint}" "${builds[@]/%//bin/lexorin}"; do
  [[ -x $program ]] || { echo "not built: $program" >&2; exit 1; }
done

# A private Xvfb (started again when it goes away in the middle of a round: it has, on a machine shared with
# other test runs) and a throw-away HOME.
source "$(dirname "$0")/private_session.sh"

now_us() { echo "${EPOCHREALTIME/./}"; }

# Each round writes its figures to $work/round.NAME.KIND; a complete round adds them to $work/NAME.KIND.

# first_pixels NAME PROGRAM: exec → first paint in ms.
first_pixels() {
  local start
  start=$(now_us)
  "$2" >"$work/out" 2>>"$work/log" || return 1
  awk -v start="$start" '$1 == "first-paint-us" { printf "%.1f\n", ($2 - start) / 1000 }' "$work/out" \
    >"$work/round.$1.paint"
  [[ -s $work/round.$1.paint ]]
}

# window_of PID: the id of the program's visible window, waiting up to 10 s for it.
window_of() {
  local window
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n 1) && [[ -n $window ]] &&
      { echo "$window"; return; }
    sleep 0.1
  done
  echo "no window of process $1" >&2
  return 1
}

rss_mib() { awk '$1 == "VmRSS:" { printf "%.1f\n", $2 / 1024 }' "/proc/$1/status"; }

# resident NAME PROGRAM ARGS...: the RSS 3 s after the window appears; the program is left running with its
# pid in $program.
resident() {
  local name=$1
  shift
  echo "== $*" >>"$work/log"
  "$@" >/dev/null 2>>"$work/log" &
  program=$!
  window=$(window_of "$program") || return 1
  sleep 3
  rss_mib "$program" >"$work/round.$name.rss"
}

# exit_time NAME: click on 退出 in the menu of $program → process end, in ms.
exit_time() {
  local x y start
  eval "$(xdotool getwindowgeometry --shell "$window")" || return 1
  x=$((X + 702)) y=$((Y + 419))
  start=$(now_us)
  xdotool mousemove "$x" "$y" click 1
  wait "$program" || return 1
  echo "scale=1; ($(now_us) - $start) / 1000" | bc >"$work/round.$1.exit"
}

run_round() {
  rm -f "$work"/round.*
  first_pixels bare_window "$bare" || return 1
  for index in "${!builds[@]}"; do
    first_pixels "lexorin$index" "${builds[$index]}/bin/lexorin-first-paint" || return 1
  done
  resident bare_window "$bare" --stay || return 1
  kill "$program"
  wait "$program" 2>/dev/null || true
  for index in "${!builds[@]}"; do
    resident "lexorin$index" "${builds[$index]}/bin/lexorin" || return 1
    exit_time "lexorin$index" || return 1
  done
}

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for round in $(seq "$rounds"); do
  tries=1
  until run_round; do
    echo "round $round failed; its messages:" >&2
    tail -n 5 "$work/log" >&2
    ((tries++ < 3)) || exit 1
    kill "${program:-}" "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    start_xvfb
  done
  for file in "$work"/round.*; do cat "$file" >>"$work/${file#"$work"/round.}"; done
  echo "round $round of $rounds done" >&2
done
echo "load after:  $(cut -d' ' -f1-3 /proc/loadavg)"

bare_paint=$(median "$work/bare_window.paint")
bare_rss=$(median "$work/bare_window.rss")
printf "%-12s %-40s %14s %8s %12s %8s %10s\n" program build "first pixels" ratio "RSS +3 s" ratio "退出→end"
printf "%-12s %-40s %11s ms %8s %8s MiB %8s %10s\n" "bare window" "" "$bare_paint" "" "$bare_rss" "" ""
for index in "${!builds[@]}"; do
  paint=$(median "$work/lexorin$index.paint")
  rss=$(median "$work/lexorin$index.rss")
  printf "%-12s %-40s %11s ms %8.2f %8s MiB %8.2f %7s ms\n" lexorin "${builds[$index]}" "$paint" \
    "$(echo "$paint / $bare_paint" | bc -l)" "$rss" "$(echo "$rss / $bare_rss" | bc -l)" \
    "$(median "$work/lexorin$index.exit")"
done
echo "medians of $rounds rounds; bars: first pixels ≤ 1.3, RSS ≤ 1.25"
