#!/usr/bin/env bash
# How sharp the main menu is at a display scale: bench/display/edge_sharpness.sh [SCALE…] [-b BUILD]
# For each scale (default 2 1.5) it starts the program under a private Xvfb with QT_SCALE_FACTOR, takes the
# window and measures the button row (the band of the five captions): the standard deviation of its
# Laplacian, higher is sharper. Beside it, the same of the 1× window enlarged bilinearly to that scale: a
# screen drawn for its scale is sharper than the enlargement, a stretched one is not.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build
scales=()
while [[ $# -gt 0 ]]; do
  case $1 in
    -b) build=$(cd "$2" && pwd); shift 2 ;;
    *) scales+=("$1"); shift ;;
  esac
done
[[ ${#scales[@]} -gt 0 ]] || scales=(2 1.5)
XVFB_SCREEN=2048x1600x24 source "$root/bench/startup/private_session.sh"

# window SCALE OUT.png: the menu's window at that scale.
window() {
  rm -rf "$HOME/.config" "$HOME/.local"
  QT_SCALE_FACTOR=$1 "$build/bin/lexorin" >/dev/null 2>&1 &
  local program=$!
  local id
  id=$(timeout 20 xdotool search --sync --onlyvisible --name '^Lexorin$' | head -1)
  sleep 1
  import -window "$id" "$2"
  kill "$program"
  wait "$program" 2>/dev/null || true
}

# sharpness PNG SCALE: the Laplacian's standard deviation over the button row (y 396 to 442 at 1×).
sharpness() {
  local top height
  top=$(awk -v s="$2" 'BEGIN { printf "%d", 396 * s }')
  height=$(awk -v s="$2" 'BEGIN { printf "%d", 46 * s }')
  convert "$1" -crop "x${height}+0+${top}" +repage -colorspace Gray -morphology Convolve Laplacian:0 \
    -format '%[fx:standard_deviation]' info:
}

window 1 "$work/1.png"
printf '%-6s %-22s %s\n' scale "the program" "its 1× window enlarged"
for scale in "${scales[@]}"; do
  window "$scale" "$work/$scale.png"
  convert "$work/1.png" -filter Triangle -resize "$(awk -v s="$scale" 'BEGIN { print s * 100 }')%" \
    "$work/enlarged-$scale.png"
  printf '%-6s %-22s %s\n' "$scale" "$(sharpness "$work/$scale.png" "$scale")" \
    "$(sharpness "$work/enlarged-$scale.png" "$scale")"
  [[ -z ${KEEP_SCREENSHOTS:-} ]] || cp "$work/$scale.png" "$work/1.png" "$KEEP_SCREENSHOTS/"
done
