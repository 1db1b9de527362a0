#!/usr/bin/env bash
# Times `lexorin-course import` on one hour of synthesised lesson audio: a stereo 128 kbit/s MP3 of 2.5 s
# tones (the sentences) between 1 s pauses, with an LRC stamp at every tone. Prints /usr/bin/time -v's
# wall time and peak memory.
#
# one_hour_import.sh COURSE_TOOL [WORK_DIR]
set -euo pipefail
tool=$(realpath "$1")
work=${2:-$(mktemp -d)}
mkdir -p "$work"
cd "$work"

if [[ ! -f hour.mp3 ]]; then
    python3 - <<'PY' | lame --quiet -r -s 44.1 --bitwidth 16 --signed --little-endian -m j -b 128 - hour.mp3
import array, math, sys
rate, period = 44100, 3.5
frames = int(rate * period)
one = array.array('h')
for i in range(frames):
    t = i / rate
    v = int(12000 * math.sin(2 * math.pi * 220 * t) * math.sin(math.pi * t / 2.5)) if t < 2.5 else 0
    one.extend((v, v))
block = one.tobytes()
for _ in range(int(3600 / period) + 1):
    sys.stdout.buffer.write(block)
PY
    python3 - <<'PY' > hour.lrc
period = 3.5
for n in range(int(3600 / period) + 1):
    t = n * period
    print(f"[{int(t // 60):02d}:{t % 60:05.2f}]Sentence number {n + 1} of the long lesson.")
PY
fi
rm -f hour.lsn
# Tones are no speech: listening confirms none of them, which this measure of the cutting accepts.
/usr/bin/time -v "$tool" import --series 4002 -o hour.lsn --accept-mismatch hour.mp3 2> time.txt >summary.txt
cat summary.txt
grep -E 'Elapsed|Maximum resident|User time|System time' time.txt
