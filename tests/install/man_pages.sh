#!/usr/bin/env bash
# Renders the manual pages, English and Chinese, as man does for a UTF-8 terminal: no troff warning, every
# option the programs' --help shows described under OPTIONS, lexorin's operand and every command of
# lexorin-course in the synopsis and described, and the compressed pages the package installs holding the
# same text.
#   man_pages.sh BUILD_DIR
set -euo pipefail
build=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

# The options a program's help names ("-o", "--series", …), one a line.
options_of_help() { grep -oE -- '(^|[[:space:],[])--?[a-z][a-z-]*' <<<"$1" | sed 's/^[^-]*//' | sort -u; }

lexorin_help=$("$build/bin/lexorin" --help)
course_help=$(LC_ALL=C.UTF-8 LANGUAGE= "$build/bin/lexorin-course" --help)
# lexorin-course's commands: the words that open a line under "Commands:".
commands=$(sed -n '/^Commands:/,/^Options:/p' <<<"$course_help" | grep -oE '^  [a-z]+ ' | tr -d ' ')
[[ $(wc -w <<<"$commands") -ge 7 ]] || fail "lexorin-course --help lists no commands: $commands"
# lexorin's operand, from its usage line "用法：lexorin [选项] [文件…]".
[[ $lexorin_help == *"[文件…]"* ]] || fail "lexorin --help no longer shows the operand [文件…]"

for page in lexorin.1 lexorin-course.1 zh_CN/lexorin.1 zh_CN/lexorin-course.1; do
    file=$build/packaging/man/$page
    [[ -f $file ]] || fail "$file was not made"
    cmp -s "$file" <(gzip -dc "$file.gz") || fail "$page.gz does not hold $page"
    warnings=$(preconv -e UTF-8 "$file" | groff -man -Tutf8 -ww -z 2>&1)
    [[ -z $warnings ]] || fail "$page: $warnings"
    # One long line per paragraph, unhyphenated, so that options are found whole.
    text=$(preconv -e UTF-8 "$file" | groff -man -Tutf8 -rLL=2000n -rHY=0 -P-cbou 2>/dev/null)
    synopsis=$(sed -n '/^\(SYNOPSIS\|概要\)$/,/^[^ ]/p' <<<"$text")
    options=$(sed -n '/^\(OPTIONS\|选项\)$/,/^[^ ]/p' <<<"$text")
    case $page in
    *lexorin.1)
        expected=$(options_of_help "$lexorin_help")
        operand=$([[ $page == zh_CN/* ]] && echo "[文件…]" || echo "[FILE...]")
        [[ $synopsis == *"lexorin $operand"* ]] || fail "$page does not show the operand $operand"
        for topic in 导入课程 LRC SRT VTT /usr/share/lexorin history.sqlite Lexorin.ini; do
            grep -qF -- "$topic" <<<"$text" || fail "$page says nothing of $topic"
        done
        ;;
    *)
        expected=$(options_of_help "$course_help")
        for command in $commands; do
            grep -qE "^ *lexorin-course $command( |$)" <<<"$synopsis" || fail "$page's synopsis lacks $command"
            grep -qE "^ {7}$command( |$)" <<<"$text" || fail "$page does not describe the command $command"
        done
        ;;
    esac
    [[ $(wc -l <<<"$expected") -ge 3 ]] || fail "no options found in the help for $page"
    for option in $expected; do
        grep -qE -- "(^|[^a-z-])$option([^a-z-]|$)" <<<"$options" || fail "$page does not describe $option"
    done
done
echo "man pages: 4 rendered without warnings; every option, operand and command of --help described"
