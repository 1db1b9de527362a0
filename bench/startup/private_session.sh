# Sourced by the start-up benchmarks: a private Xvfb and a throw-away HOME, both gone when the script ends.
# Sets $work (a temporary folder), $xvfb_pid and DISPLAY (a screen of XVFB_SCREEN, 1280x1024x24 by default);
# start_xvfb starts a new server when one has gone;
# median FILE prints the median of the numbers in FILE, one a line.

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# On a free display far from the low numbers other tools take by default. -noreset: a desktop's X server does
# not set itself up again each time its last client leaves, so no program measured here waits for that.
start_xvfb() {
  local display=
  for _ in $(seq 50); do
    candidate=$((150 + RANDOM % 100))
    [[ -e /tmp/.X$candidate-lock || -e /tmp/.X11-unix/X$candidate ]] || { display=$candidate; break; }
  done
  [[ -n $display ]] || { echo "no free X display found" >&2; exit 1; }
  Xvfb ":$display" -screen 0 "${XVFB_SCREEN:-1280x1024x24}" -nolisten tcp -noreset 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [[ -e /tmp/.X11-unix/X$display ]] && break
    sleep 0.1
  done
  [[ -e /tmp/.X11-unix/X$display ]] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  sleep 0.2
  export DISPLAY=":$display"
}
start_xvfb

mkdir -m 700 "$work/home" "$work/runtime"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=xcb
unset XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
