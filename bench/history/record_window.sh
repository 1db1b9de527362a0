#!/usr/bin/env bash
# The learning record over large histories: for each size, a history of that many runs in the layout of
# schema version 2 (make_history.py, kept between runs in the work folder), brought up to date once by
# opening it for writing and given follow-reading repetitions (add_spoken.py), then the record window's time
# to its figures painted and its peak memory above the program's size (bench_record_window), the best of
# three openings; the processor time of each is printed too, a steadier measure on a busy machine. Sizes of
# 100 000 runs and more are held to the goals: 300 ms and 100 MiB up to 100 000 runs, 1 s and 100 MiB up to
# 1 000 000; and when both are measured, the least processor time at 1 000 000 runs to at most 1.2 times that
# at 100 000.
#
# record_window.sh BENCH_RECORD_WINDOW [RUNS ...] [--work DIR]    (RUNS: 100000 1000000 by default)
set -euo pipefail
here=$(dirname "$(realpath "$0")")
bench=$(realpath "$1")
shift
source "$here/history_arguments.sh"
read_history_arguments "100000 1000000" "$@"

failed=0
declare -A least_cpu
for runs in "${sizes[@]}"; do
    file=$work/history-$runs.sqlite
    [[ -f $file ]] || python3 "$here/make_history.py" "$runs" "$file"
    "$bench" --update "$file" | sed "s/^/$runs runs: /"
    python3 "$here/add_spoken.py" "$file"
    best_ms="" best_mib=""
    for _ in 1 2 3; do
        out=$("$bench" "$file")
        ms=$(awk '/record-window-ms/ { print $2 }' <<<"$out")
        cpu=$(awk '/record-window-cpu-ms/ { print $2 }' <<<"$out")
        mib=$(awk '/record-window-peak-mib/ { print $2 }' <<<"$out")
        echo "$runs runs: $ms ms (processor ${cpu:-?} ms), peak +$mib MiB"
        if [[ -z ${least_cpu[$runs]:-} ]] || awk -v a="$cpu" -v b="${least_cpu[$runs]}" 'BEGIN { exit !(a < b) }'; then
            least_cpu[$runs]=$cpu
        fi
        if [[ -z $best_ms ]] || awk -v a="$ms" -v b="$best_ms" 'BEGIN { exit !(a < b) }'; then
            best_ms=$ms
            best_mib=$mib
        fi
    done
    echo "$runs runs: best $best_ms ms, peak +$best_mib MiB"
    if ((runs >= 100000)); then
        goal_ms=$((runs > 100000 ? 1000 : 300))
        if awk -v t="$best_ms" -v m="$best_mib" -v g="$goal_ms" 'BEGIN { exit !(t > g || m > 100) }'; then
            echo "$runs runs: above the goal of $goal_ms ms and 100 MiB" >&2
            failed=1
        fi
    fi
done
if [[ -n ${least_cpu[100000]:-} && -n ${least_cpu[1000000]:-} ]]; then
    ratio=$(awk -v a="${least_cpu[1000000]}" -v b="${least_cpu[100000]}" 'BEGIN { printf "%.2f", a / b }')
    echo "processor time at 1000000 runs / at 100000: $ratio (goal 1.2 at most)"
    if awk -v r="$ratio" 'BEGIN { exit !(r > 1.2) }'; then
        echo "the processor time grows with the history's length above the goal" >&2
        failed=1
    fi
fi
exit $failed
