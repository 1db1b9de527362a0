#!/usr/bin/env bash
# The first lesson's end over an older history: for each size, a history of that many runs in the layout of
# schema version 2 (make_history.py, kept in the work folder), copied afresh for each measure. Prints how long
# appending the run blocks the user-interface thread without the upgrade at the program's start and with it,
# how long that upgrade took, and how long quitting waits when it comes half a second after the start with the
# run handed over (bench_first_append).
#
# first_append.sh BENCH_FIRST_APPEND [RUNS ...] [--work DIR]    (RUNS: 100000 by default)
set -euo pipefail
here=$(dirname "$(realpath "$0")")
bench=$(realpath "$1")
shift
source "$here/history_arguments.sh"
read_history_arguments "100000" "$@"

for runs in "${sizes[@]}"; do
    older=$work/history-$runs.sqlite
    [[ -f $older ]] || python3 "$here/make_history.py" "$runs" "$older"
    for mode in "" --background "--quit-after 500"; do
        rm -rf "$work/copy"
        mkdir "$work/copy"
        cp "$older" "$work/copy/history.sqlite"
        # shellcheck disable=SC2086 # the mode is one option or an option and its value
        "$bench" $mode "$work/copy/history.sqlite" | sed "s/^/$runs runs${mode:+ $mode}: /"
    done
done
