#!/usr/bin/env bash
# Makes one demo lesson file from a course text with `lexorin-course speak` (Flite), checks it and puts it into
# the program folder.
#
#   make_course.sh COURSE.txt SERIES WORK_DIR COURSE_TOOL PROGRAM_DIR [SPEAK OPTION...]
#
# COURSE.txt is a text as `speak` reads it, one sentence per line; SERIES is the series code the file fills,
# and the speak options choose the voice and the speed. The lesson file is built as WORK_DIR/<course name>.lsn
# and then put into PROGRAM_DIR.
set -euo pipefail
# The checks below read the tool's English report.
export LC_ALL=C.UTF-8

if [[ $# -lt 5 ]]; then
    echo "usage: $0 COURSE.txt SERIES WORK_DIR COURSE_TOOL PROGRAM_DIR [SPEAK OPTION...]" >&2
    exit 2
fi
text=$1 series=$2 work=$3 course_tool=$4 program_dir=$5
shift 5
lesson_file=$(basename "${text%.txt}").lsn

rm -rf "$work"
mkdir -p "$work"
# The file is made in the work folder, not in a lesson folder, so a running Lexorin must not stop the build:
# the tool gets a runtime folder of its own, where it finds no program's lock.
mkdir -p -m 700 "$work/runtime"
XDG_RUNTIME_DIR=$work/runtime "$course_tool" speak --series "$series" -o "$work/$lesson_file" "$@" "$text" \
    >"$work/speak.txt" 2>"$work/progress.txt" || {
    cat "$work/speak.txt" "$work/progress.txt" >&2
    exit 1
}

# The text holds one sentence per line: a sentence split or a line left out is a mistake in the text.
expected=$(grep -cv -e '^#' -e '^[[:space:]]*$' "$text")
"$course_tool" info "$work/$lesson_file" >"$work/info.txt" || {
    cat "$work/info.txt" >&2
    exit 1
}
made=$(sed -n 's/^sentences: //p' "$work/info.txt")
if [[ $made != "$expected" ]] || grep -q -e '^check ' -e '^left out ' "$work/speak.txt"; then
    echo "$text: $expected lines of text became $made sentences" >&2
    cat "$work/speak.txt" >&2
    exit 1
fi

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
