# Sourced by the history benchmarks' scripts: reads "[RUNS ...] [--work DIR]" from the arguments into `sizes`
# (the given defaults when none) and `work` (a temporary folder removed at the end when none).
#   read_history_arguments "DEFAULT_SIZES" "$@"
read_history_arguments() {
    local defaults=$1
    shift
    sizes=()
    work=""
    while (($#)); do
        if [[ $1 == --work ]]; then
            work=$2
            shift 2
        else
            sizes+=("$1")
            shift
        fi
    done
    ((${#sizes[@]})) || read -ra sizes <<<"$defaults"
    if [[ -z $work ]]; then
        work=$(mktemp -d)
        trap 'rm -rf "$work"' EXIT
    fi
    mkdir -p "$work"
}
