#!/usr/bin/env bash
# The first practice screen's ready time in the real program, under a private Xvfb with a throw-away HOME:
# from the press on 口语练习 right after the menu's first paint to the follow-reading screen painted with its
# lesson found, on the last lesson of the largest series (5290 sentences in 324 lessons). The audio module
# and the lesson-file library are loaded within that time. Prints the median of the rounds.
# Usage: bench/startup/first_practice_screen.sh [-n ROUNDS] [BUILD_FOLDER]   (defaults: 9 rounds, build)
set -euo pipefail

rounds=9
if [[ ${1:-} == -n ]]; then
  rounds=$2
  shift 2
fi
bin=$(realpath "${1:-build}")/bin
for program in lexorin-first-screen lexorin-audio.so lexorin-version-check; do
  [[ -e $bin/$program ]] || { echo "not built: $bin/$program" >&2; exit 1; }
done

source "$(dirname "$0")/private_session.sh"

# A program folder of its own, which is then its lesson folder too.
mkdir "$work/program"
cp "$bin"/{lexorin-first-screen,lexorin-audio.so,lexorin-version-check} "$work/program"
"$work/program/lexorin-first-screen" --write-largest-series "$work/program/voa001.lsn"
mkdir -p "$HOME/.config/Lexorin"
printf '[chooselesson]\n1=1001\n\n[listenlesson]\n1001=324\n' >"$HOME/.config/Lexorin/Lexorin.ini"

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)"
for round in $(seq "$rounds"); do
  "$work/program/lexorin-first-screen" 2>>"$work/log" | awk '$1 == "screen-ready-ms" { print $2 }' \
    >>"$work/ready"
  [[ $(wc -l <"$work/ready") -eq $round ]] || { echo "round $round failed:" >&2; tail -n 5 "$work/log" >&2; exit 1; }
done
echo "load after:  $(cut -d' ' -f1-3 /proc/loadavg)"
echo "first practice screen ready: $(median "$work/ready") ms" \
  "(median of $rounds rounds: $(sort -n "$work/ready" | tr '\n' ' '))"
