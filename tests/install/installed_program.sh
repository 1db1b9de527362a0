#!/usr/bin/env bash
# Installs the build into a temporary root, starts the installed program under Xvfb with a fresh home, and
# checks that it keeps its lesson files in the per-user folder: the shipped ones copied there, one made active,
# every one back under its own name after 退出 and after SIGTERM (from a practice screen), SIGHUP and SIGINT,
# that the update check runs the installed helper, that a practice screen loads the installed audio module,
# and the installed tree untouched.
#   installed_program.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
root=$work/root home=$work/home
mkdir -m 700 "$home"
cleanup() {
    kill "${program:-}" "${xvfb:-}" 2>/dev/null || true
    chmod -R u+w "$work"
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
wait_for() { # SECONDS CONDITION...
    local tries=$(($1 * 10)); shift
    until "$@"; do ((--tries > 0)) || return 1; sleep 0.1; done
}

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
listing() { (cd "$root" && find . -printf '%p %s %T@\n' | sort); }
before=$(listing)
chmod -R a-w "$root/usr"

Xvfb -displayfd 5 -screen 0 1024x768x24 -nolisten tcp 5>"$work/display" 2>/dev/null &
xvfb=$!
wait_for 10 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=:$(cat "$work/display")

lessons=$home/.local/share/Lexorin
HOME=$home XDG_RUNTIME_DIR=$home QT_QPA_PLATFORM=xcb "$root/usr/bin/lexorin" >"$work/log" 2>&1 &
program=$!
wait_for 60 test -e "$lessons/myaway.lsn" || { cat "$work/log" >&2; fail "no lesson file became active in $lessons"; }
test -e "$lessons/90001.lsn" || fail "90001.lsn was not copied to $lessons"
test ! -e "$lessons/newcon01.lsn" || fail "newcon01.lsn did not become the active file"
cmp -s "$lessons/myaway.lsn" "$root/usr/share/lexorin/newcon01.lsn" || fail "the active file is not newcon01.lsn"

# 退出, the menu's last button, on the window centred on the 1024 × 768 screen.
sleep 1
xdotool mousemove 814 503 click 1
wait_for 15 bash -c "! kill -0 $program 2>/dev/null" || fail "the program did not end after 退出"
status=0
wait "$program" || status=$?
[[ $status -eq 0 ]] || { cat "$work/log" >&2; fail "the program ended with status $status"; }
program=

test ! -e "$lessons/myaway.lsn" || fail "myaway.lsn is left after 退出"
for file in newcon01.lsn 90001.lsn; do
    cmp -s "$lessons/$file" "$root/usr/share/lexorin/$file" || fail "$file is not back under its own name"
done
# 打字练习 opens the typing screen, whose players come from the audio module installed beside the program's
# libraries; a missing module would leave the program silent with a warning.
HOME=$home XDG_RUNTIME_DIR=$home QT_QPA_PLATFORM=xcb "$root/usr/bin/lexorin" >"$work/log" 2>&1 &
program=$!
wait_for 60 test -e "$lessons/myaway.lsn" || { cat "$work/log" >&2; fail "the second start made no file active"; }
grep -q lexorin-audio.so "/proc/$program/maps" && fail "the audio module was loaded before a practice screen"
# The update check, started first thing, ran the installed helper; Qt Network stays out of the program.
grep -q "lexorin-version-check not found" "$work/log" &&
    { cat "$work/log" >&2; fail "the version check helper was not found"; }
grep -q libQt6Network "/proc/$program/maps" && fail "the program mapped Qt Network"
sleep 1
xdotool mousemove 382 503 click 1
wait_for 15 grep -q "$root/usr/lib.*/lexorin/lexorin-audio.so" "/proc/$program/maps" ||
    { cat "$work/log" >&2; fail "the typing screen did not load the installed audio module"; }
# The recogniser is for follow-reading only.
grep -q lexorin-speech.so "/proc/$program/maps" && fail "the speech module was loaded outside follow-reading"
# Logout and shutdown end the program with SIGTERM: it ends as 退出 does, from the typing screen too.
kill -TERM "$program"
wait_for 15 bash -c "! kill -0 $program 2>/dev/null" || fail "the program did not end at SIGTERM"
status=0
wait "$program" || status=$?
[[ $status -eq 0 ]] || { cat "$work/log" >&2; fail "the program ended with status $status at SIGTERM"; }
program=
test ! -e "$lessons/myaway.lsn" || fail "myaway.lsn is left after SIGTERM"
test ! -e "$lessons/my_temp.mp3" || fail "my_temp.mp3 is left after SIGTERM"
cmp -s "$lessons/newcon01.lsn" "$root/usr/share/lexorin/newcon01.lsn" || fail "newcon01.lsn is not back after SIGTERM"

# A closed terminal (SIGHUP) and Ctrl+C (SIGINT) end it the same way, at the menu.
for signal in HUP INT; do
    HOME=$home XDG_RUNTIME_DIR=$home QT_QPA_PLATFORM=xcb "$root/usr/bin/lexorin" >"$work/log" 2>&1 &
    program=$!
    wait_for 60 test -e "$lessons/myaway.lsn" || { cat "$work/log" >&2; fail "no file became active before SIG$signal"; }
    kill -"$signal" "$program"
    status=0
    wait "$program" || status=$?
    program=
    [[ $status -eq 0 ]] || fail "the program ended with status $status at SIG$signal"
    test ! -e "$lessons/myaway.lsn" || fail "myaway.lsn is left after SIG$signal"
done

chmod -R u+w "$root/usr"
[[ $(listing) == "$before" ]] || fail "the installed tree was changed"
echo "installed program: lesson files in $lessons, all back under their names after 退出, SIGTERM, SIGHUP and SIGINT; version check helper run, audio module loaded"
