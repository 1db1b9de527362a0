#!/usr/bin/env bash
# Times `lexorin-course import --text` on a spoken lesson: the demo course's sentences said by Flite's
# cmu_us_rms with 1 s between them and a 5 s jingle after every 20th, as a mono 64 kbit/s MP3 of about
# MINUTES minutes, with its script. Prints the summary's first lines and /usr/bin/time -v's wall time,
# processor time and peak memory.
#
# text_import.sh COURSE_TOOL [MINUTES] [WORK_DIR]
set -euo pipefail
tool=$(realpath "$1")
minutes=${2:-5}
work=${3:-$(mktemp -d)}
text=$(realpath "$(dirname "$0")/../../data/demo/newcon01.txt")
mkdir -p "$work"
cd "$work"

if [[ ! -f script-$minutes.mp3 ]]; then
    python3 - "$text" "$minutes" <<'PY'
import array, math, subprocess, sys, wave, re
text, minutes = sys.argv[1], float(sys.argv[2])
sentences = [re.split(r"[^\x00-\x7f]", line)[0].strip() for line in open(text, encoding="utf-8")
             if line.strip() and not line.startswith("#")]
sentences = [sentence for sentence in sentences if sentence]
rate = 16000
jingle = array.array("h", (int(3000 * math.sin(2 * math.pi * (220, 277, 330)[n // 4000 % 3] * n / rate))
                           for n in range(5 * rate)))
samples = array.array("h")
said = []
while len(samples) < minutes * 60 * rate:
    sentence = sentences[len(said) % len(sentences)]
    subprocess.run(["flite", "-voice", "rms", "-t", sentence, "-o", "said.wav"], check=True)
    with wave.open("said.wav") as spoken:
        samples.extend(array.array("h", spoken.readframes(spoken.getnframes())))
    samples.extend([0] * rate)
    said.append(sentence)
    if len(said) % 20 == 0:
        samples.extend(jingle)
with wave.open("lesson.wav", "wb") as out:
    out.setnchannels(1); out.setsampwidth(2); out.setframerate(rate)
    out.writeframes(samples.tobytes())
open("script.txt", "w", encoding="utf-8").write("\n".join(said) + "\n")
PY
    lame --quiet -m m -b 64 lesson.wav "script-$minutes.mp3"
    rm -f said.wav lesson.wav
fi
rm -f text.lsn
/usr/bin/time -v "$tool" import --series 4002 -o text.lsn --text script.txt "script-$minutes.mp3" \
    2> time.txt > summary.txt || true
grep -v '^check' summary.txt | head -3
grep -E 'Elapsed|Maximum resident|User time|System time' time.txt
