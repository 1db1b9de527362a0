#!/usr/bin/env bash
# Makes one demo lesson file from a course text: speaks every sentence with espeak-ng, encodes it to mono MP3
# with lame, writes the manifest and assembles the file with lexorin-course.
#
#   make_course.sh COURSE.tsv WORK_DIR COURSE_TOOL PROGRAM_DIR
#
# COURSE.tsv has a header line, then one row per sentence: lesson, sentence, voice (male/female), speed
# (normal/slow). The lesson file is built as WORK_DIR/<course name>.lsn and then put into PROGRAM_DIR.
# ESPEAK_NG and LAME name the programs when they are not on the PATH.
set -euo pipefail
export LC_ALL=C # the text checks below work on bytes

if [[ $# -ne 4 ]]; then
    echo "usage: $0 COURSE.tsv WORK_DIR COURSE_TOOL PROGRAM_DIR" >&2
    exit 2
fi
text=$1 work=$2 course_tool=$3 program_dir=$4
espeak=${ESPEAK_NG:-espeak-ng}
lame=${LAME:-lame}
lesson_file=$(basename "${text%.tsv}").lsn

fail() {
    echo "$text:$1: $2" >&2
    exit 1
}

# speak LINE SENTENCE VOICE SPEED MP3: fixed voices, rates and encoder options keep the build reproducible.
speak() {
    local voice=en-us rate=165 wav=${5%.mp3}.wav
    [[ $3 == female ]] && voice=en-us+f3
    [[ $4 == slow ]] && rate=120
    printf '%s\n' "$2" | "$espeak" --stdin -v "$voice" -s "$rate" -w "$wav" || fail "$1" "espeak-ng failed"
    "$lame" --silent -m m -b 64 "$wav" "$5" || fail "$1" "lame failed"
    rm -f "$wav"
}

rm -rf "$work"
mkdir -p "$work"

{
    IFS= read -r header || true
    [[ $header == $'lesson\tsentence\tvoice\tspeed' ]] || fail 1 "the header must be: lesson, sentence, voice, speed"

    jobs_max=$(nproc)
    running=0
    line=1
    count=0
    while IFS=$'\t' read -r lesson sentence voice speed || [[ -n $lesson ]]; do
        line=$((line + 1))
        [[ $lesson =~ ^[1-9][0-9]*$ ]] || fail $line "lesson \"$lesson\" is not a number from 1"
        [[ $sentence =~ ^[!-~]([\ -~]*[!-~])?$ && $sentence != *"  "* ]] ||
            fail $line "the sentence must be printable ASCII without tabs, doubled or outer blanks"
        [[ $voice == male || $voice == female ]] || fail $line "voice \"$voice\" is neither male nor female"
        [[ $speed == normal || $speed == slow ]] || fail $line "speed \"$speed\" is neither normal nor slow"

        count=$((count + 1))
        audio=$(printf 's%03d.mp3' $count)
        normal=0 male=0
        [[ $speed == normal ]] && normal=1
        [[ $voice == male ]] && male=1
        printf '%s\t%s\t%s\t%d\t%d\n' "$lesson" "$sentence" "$audio" $normal $male >>"$work/manifest.tsv"

        speak $line "$sentence" "$voice" "$speed" "$work/$audio" &
        running=$((running + 1))
        if ((running >= jobs_max)); then
            wait -n || exit 1
            running=$((running - 1))
        fi
    done
    while ((running > 0)); do
        wait -n || exit 1
        running=$((running - 1))
    done
    ((count > 0)) || fail 2 "no sentences"
} <"$text"

# The file is built in the work folder, not in a lesson folder, so a running Lexorin must not stop the build:
# the tool gets a runtime folder of its own, where it finds no program's lock.
mkdir -p -m 700 "$work/runtime"
XDG_RUNTIME_DIR=$work/runtime "$course_tool" build --force "$work/manifest.tsv" "$work/$lesson_file"
# info fails when the lessons break the order rules or miss the catalogue's counts for this file name.
"$course_tool" info "$work/$lesson_file" >"$work/info.txt" || {
    cat "$work/info.txt" >&2
    exit 1
}

# The program renames its active lesson file to myaway.lsn. When that is where this course went, a second
# copy under the library name would block renaming it back, so the program folder is left as it is.
destination=$program_dir/$lesson_file
if [[ -e $destination || ! -e $program_dir/myaway.lsn ]]; then
    mkdir -p "$program_dir"
    cp "$work/$lesson_file" "$destination.part"
    mv -f "$destination.part" "$destination"
else
    echo "$lesson_file: not put into $program_dir, where the program holds it as myaway.lsn" >&2
fi
