#!/usr/bin/env bash
# How well a speech recogniser understands each voice on the demo course's sentences: PocketSphinx's word
# error rate (substitutions, deletions and insertions over the words of the sentences), lower is clearer.
# Every voice goes the way the course's sound goes: spoken to WAV, encoded as 64 kbit/s mono MP3 at 16 kHz
# and decoded again.
#
#   voice_word_error_rate.sh [-e EVERY] [BUILD] [VOICE...]
#
# The sentences are those of the demo lesson files built in BUILD (default: build), every EVERYth of them
# (default: all). Voices: espeak-ng (as the demo once was made: en-us, 165 words a minute), the Flite voices
# rms, awb, slt and kal16 (through the flite program, the library `lexorin-course speak` uses), a ":slow"
# after a Flite voice for the pace of `speak --slow`, and "demo" for the recordings in the lesson files
# themselves. Default: espeak-ng rms awb slt demo.
set -euo pipefail

every=1
if [[ ${1:-} == -e ]]; then
    every=$2
    shift 2
fi
build=$(realpath "${1:-build}")
shift $(($# > 0 ? 1 : 0))
voices=("$@")
((${#voices[@]} > 0)) || voices=(espeak-ng rms awb slt demo)

model=/usr/share/pocketsphinx/model/en-us
for program in pocketsphinx_batch flite espeak-ng lame; do
    command -v $program >/dev/null || {
        echo "$program is missing: scripts/install-deps.sh installs it" >&2
        exit 1
    }
done
[[ -d $model ]] || {
    echo "the PocketSphinx model is missing (pocketsphinx-en-us)" >&2
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The sentences and their recordings, as the built lesson files hold them: "course<TAB>number<TAB>sentence".
for lesson_file in "$build"/demo/*/*.lsn; do
    course=$(basename "${lesson_file%.lsn}")
    "$build/bin/lexorin-course" export "$lesson_file" "$work/export-$course" >/dev/null 2>&1
    tail -n +2 "$work/export-$course/manifest.tsv" |
        awk -F'\t' -v course="$course" '{ sub(/\.mp3$/, "", $3); print course "\t" $3 "\t" $2 }'
done | awk -v every="$every" '(NR - 1) % every == 0' >"$work/sentences.tsv"
echo "$(wc -l <"$work/sentences.tsv") sentences of the demo course (every ${every}th), $(nproc) cores," \
    "load $(cut -d' ' -f1-3 /proc/loadavg)"

# speak VOICE SENTENCE WAV
speak() {
    case $1 in
    espeak-ng) espeak-ng -v en-us -s 165 -w "$3" "$2" ;;
    *:slow) flite -voice "${1%:slow}" --setf duration_stretch=1.4 -t "$2" -o "$3" ;;
    *) flite -voice "$1" -t "$2" -o "$3" ;;
    esac
}

# The recogniser's words for every sentence of the voice, "number words...", in the order of sentences.tsv.
recognise() {
    local voice=$1 folder=$work/$1
    mkdir -p "$folder"
    : >"$folder/control"
    while IFS=$'\t' read -r course number sentence; do
        local name=$course-$number
        if [[ $voice == demo ]]; then
            cp "$work/export-$course/$number.mp3" "$folder/$name.mp3"
        else
            speak "$voice" "$sentence" "$folder/$name.wav" >/dev/null
            lame --quiet -m m -b 64 -q 7 --resample 16 "$folder/$name.wav" "$folder/$name.mp3"
        fi
        lame --quiet --decode "$folder/$name.mp3" "$folder/$name.wav"
        echo "$name" >>"$folder/control"
    done <"$work/sentences.tsv"
    pocketsphinx_batch -adcin yes -adchdr 44 -samprate 16000 -cepdir "$folder" -cepext .wav \
        -ctl "$folder/control" -hyp "$folder/hypotheses" -hmm "$model/en-us" -lm "$model/en-us.lm.bin" \
        -dict "$model/cmudict-en-us.dict" -logfn /dev/null
}

# Word error rate of the hypotheses against the sentences: lower case, punctuation but inner apostrophes
# dropped, words aligned by edit distance sentence by sentence.
word_error_rate() {
    awk -F'\t' '
        function words(text, list,    n, i, count, all) {
            text = tolower(text)
            gsub(/[^a-z0-9'\'' ]/, " ", text)
            n = split(text, all, " ")
            count = 0
            for (i = 1; i <= n; i++) {
                gsub(/^'\''+|'\''+$/, "", all[i])
                if (all[i] != "") list[++count] = all[i]
            }
            return count
        }
        function distance(r, nr, h, nh,    i, j, d, cost) {
            for (i = 0; i <= nr; i++) d[i, 0] = i
            for (j = 0; j <= nh; j++) d[0, j] = j
            for (i = 1; i <= nr; i++)
                for (j = 1; j <= nh; j++) {
                    cost = d[i - 1, j - 1] + (r[i] != h[j])
                    if (d[i - 1, j] + 1 < cost) cost = d[i - 1, j] + 1
                    if (d[i, j - 1] + 1 < cost) cost = d[i, j - 1] + 1
                    d[i, j] = cost
                }
            return d[nr, nh]
        }
        FNR == NR { reference[$1 "-" $2] = $3; next }
        {
            line = $0
            name = line
            sub(/^.*\(/, "", name)
            sub(/ .*$/, "", name)
            sub(/ ?\([^(]*\)$/, "", line)
            delete r; delete h
            nr = words(reference[name], r)
            nh = words(line, h)
            errors += distance(r, nr, h, nh)
            total += nr
        }
        END { printf "%.1f%% (%d errors in %d words)\n", 100 * errors / total, errors, total }
    ' "$work/sentences.tsv" "$1"
}

for voice in "${voices[@]}"; do
    recognise "$voice"
    printf '%-10s %s\n' "$voice" "$(word_error_rate "$work/$voice/hypotheses")"
done
