#!/usr/bin/env bash
# Peak memory of `lexorin-course import` on a long recording whose lyrics time only its first seconds: a
# silent 44.1 kHz stereo FLAC (3 hours by default) with a 7-line LRC, the case where a last sentence without
# an end time used to take the rest of the recording. Prints /usr/bin/time -v's wall time and peak memory,
# and fails above the goal of 200 MiB.
#
# long_recording_memory.sh COURSE_TOOL [HOURS] [WORK_DIR]
set -euo pipefail
tool=$(realpath "$1")
hours=${2:-3}
work=${3:-$(mktemp -d)}
mkdir -p "$work"
cd "$work"

if [[ ! -f long.flac ]]; then
    # libsndfile through ctypes: the machine needs no FLAC encoder program.
    python3 - "$hours" <<'PY'
import ctypes, ctypes.util, sys
rate, channels, seconds = 44100, 2, int(float(sys.argv[1]) * 3600)
lib = ctypes.CDLL(ctypes.util.find_library('sndfile') or 'libsndfile.so.1')
class Info(ctypes.Structure):
    _fields_ = [('frames', ctypes.c_int64), ('samplerate', ctypes.c_int), ('channels', ctypes.c_int),
                ('format', ctypes.c_int), ('sections', ctypes.c_int), ('seekable', ctypes.c_int)]
lib.sf_open.restype = ctypes.c_void_p
lib.sf_open.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.POINTER(Info)]
lib.sf_writef_short.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int64]
lib.sf_close.argtypes = [ctypes.c_void_p]
SFM_WRITE, FLAC_PCM_16 = 0x20, 0x170000 | 0x0002
handle = lib.sf_open(b'long.flac', SFM_WRITE, ctypes.byref(Info(0, rate, channels, FLAC_PCM_16, 0, 0)))
if not handle:
    sys.exit('libsndfile cannot write FLAC')
second = (ctypes.c_short * (rate * channels))()
for _ in range(seconds):
    lib.sf_writef_short(handle, second, rate)
lib.sf_close(handle)
PY
    for n in 1 2 3 4 5 6 7; do
        printf '[00:%02d.00]Sentence number %d.\n' $((n * 2 - 1)) "$n"
    done >long.lrc
fi
rm -f long.lsn
mkdir -p -m 700 runtime
# A runtime folder of its own: a running Lexorin does not stop the measurement.
XDG_RUNTIME_DIR=$work/runtime /usr/bin/time -v "$tool" import --series 4002 -o long.lsn long.flac \
    2>time.txt >summary.txt || {
    cat time.txt >&2
    exit 1
}
cat summary.txt
grep -E 'Elapsed|Maximum resident' time.txt
peak_kib=$(awk '/Maximum resident/ { print $NF }' time.txt)
((peak_kib < 200 * 1024)) || {
    echo "peak memory $((peak_kib / 1024)) MiB, above the goal of 200 MiB" >&2
    exit 1
}
