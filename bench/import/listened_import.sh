#!/usr/bin/env bash
# Times `lexorin-course import` with its listening check on spoken lessons: the demo course's sentences
# said by Flite's cmu_us_rms, 1 s apart, as a mono 64 kbit/s MP3 of about MINUTES minutes with an LRC stamp
# at each sentence; then the same LRC with every stamp 6 s late, which the import finds and moves. Prints
# the summary and /usr/bin/time -v's wall time, processor time and peak memory of each.
#
# listened_import.sh COURSE_TOOL [MINUTES] [WORK_DIR]
set -euo pipefail
tool=$(realpath "$1")
minutes=${2:-5}
work=${3:-$(mktemp -d)}
text=$(realpath "$(dirname "$0")/../../data/demo/newcon01.txt")
mkdir -p "$work"
cd "$work"

if [[ ! -f lesson-$minutes.mp3 ]]; then
    python3 - "$text" "$minutes" <<'PY'
import array, subprocess, sys, wave, re
text, minutes = sys.argv[1], float(sys.argv[2])
# The English of each line: the Chinese after it is a translation.
sentences = [re.split(r"[^\x00-\x7f]", line)[0].strip() for line in open(text, encoding="utf-8")
             if line.strip() and not line.startswith("#")]
sentences = [sentence for sentence in sentences if sentence]
rate, pause = 16000, 1.0
samples = array.array("h")
lrc = []
n = 0
while len(samples) < minutes * 60 * rate:
    sentence = sentences[n % len(sentences)]
    n += 1
    subprocess.run(["flite", "-voice", "rms", "-t", sentence, "-o", "said.wav"], check=True)
    with wave.open("said.wav") as said:
        assert said.getframerate() == rate
        spoken = array.array("h", said.readframes(said.getnframes()))
    t = len(samples) / rate
    lrc.append(f"[{int(t // 60):02d}:{t % 60:05.2f}]{sentence}")
    samples.extend(spoken)
    samples.extend([0] * int(pause * rate))
with wave.open("lesson.wav", "wb") as out:
    out.setnchannels(1); out.setsampwidth(2); out.setframerate(rate)
    out.writeframes(samples.tobytes())
open("exact.lrc", "w", encoding="utf-8").write("\n".join(lrc) + "\n")
def late(match):
    t = int(match.group(1)) * 60 + float(match.group(2)) + 6
    return f"[{int(t // 60):02d}:{t % 60:05.2f}]"
open("late.lrc", "w", encoding="utf-8").write(
    "\n".join(re.sub(r"\[(\d+):([\d.]+)\]", late, line) for line in lrc) + "\n")
PY
    lame --quiet -m m -b 64 lesson.wav "lesson-$minutes.mp3"
    rm -f said.wav lesson.wav
fi
for timing in exact late; do
    rm -f "$timing.lsn"
    echo "== $timing.lrc"
    /usr/bin/time -v "$tool" import --series 4002 -o "$timing.lsn" --timing "$timing.lrc" \
        "lesson-$minutes.mp3" 2> time.txt > summary.txt || true
    grep -v '^check' summary.txt | head -5
    grep -E 'moved by' summary.txt || true
    grep -E 'Elapsed|Maximum resident|User time|System time' time.txt
done
