#!/usr/bin/env bash
# The history's export against SQLite's own shell: for each size, a history of that many runs (make_history.py,
# kept in the work folder; exported as it is, read only, as a history of an older program is), written by
# `lexorin --export-history` as JSON and as CSV, and the same tables dumped as JSON by `sqlite3 -json`,
# interleaved, the best of three of each. Prints each one's processor and wall time, peak memory and output
# size, and the ratio of the JSON export's processor time to sqlite3's, held to 1.5 from 100 000 runs on.
#
# export_history.sh LEXORIN [RUNS ...] [--work DIR]    (RUNS: 100000 by default)
set -euo pipefail
here=$(dirname "$(realpath "$0")")
program=$(realpath "$1")
shift
source "$here/history_arguments.sh"
read_history_arguments "100000" "$@"

# measure NAME COMMAND...: appends "processor-s wall-s peak-KiB" of one run to $work/NAME.times.
measure() {
    local name=$1
    shift
    /usr/bin/time -f "%U %S %e %M" -o "$work/time" "$@" >/dev/null
    awk '{ printf "%.3f %.3f %d\n", $1 + $2, $3, $4 }' "$work/time" >>"$work/$name.times"
}

# best NAME: the run of least processor time.
best() { sort -n "$work/$1.times" | head -n 1; }

# The tables the export reads.
tables="SELECT * FROM runs; SELECT * FROM speed_samples; SELECT * FROM key_counts; SELECT * FROM word_misses;"

failed=0
for runs in "${sizes[@]}"; do
    file=$work/history-$runs.sqlite
    [[ -f $file ]] || python3 "$here/make_history.py" "$runs" "$file"
    mkdir -p "$work/data/Lexorin"
    ln -sf "$file" "$work/data/Lexorin/history.sqlite"
    rm -f "$work"/*.times
    for _ in 1 2 3; do
        measure json env XDG_DATA_HOME="$work/data" "$program" --export-history "$work/out.json"
        measure csv env XDG_DATA_HOME="$work/data" "$program" --export-history "$work/out.csv"
        measure sqlite3 sqlite3 -json "file:$file?mode=ro" "$tables"
    done
    sqlite3 -json "file:$file?mode=ro" "$tables" >"$work/out.sqlite.json"
    for name in json csv sqlite3; do
        output=$work/out.$name
        [[ $name == sqlite3 ]] && output=$work/out.sqlite.json
        read -r cpu wall kib <<<"$(best "$name")"
        printf "%s runs: %-8s processor %7.3f s  wall %7.3f s  peak %6.1f MiB  %7.1f MiB written\n" "$runs" \
            "$name" "$cpu" "$wall" "$(echo "$kib / 1024" | bc -l)" "$(echo "$(stat -c %s "$output") / 1048576" | bc -l)"
    done
    ratio=$(echo "$(best json | cut -d' ' -f1) / $(best sqlite3 | cut -d' ' -f1)" | bc -l)
    printf "%s runs: JSON export / sqlite3 -json, processor time: %.2f\n" "$runs" "$ratio"
    if ((runs >= 100000)) && awk -v r="$ratio" 'BEGIN { exit !(r > 1.5) }'; then
        echo "$runs runs: above the goal of 1.5" >&2
        failed=1
    fi
done
exit $failed
