#!/usr/bin/env bash
# Renders the manual pages, English and Chinese, as man does for a UTF-8 terminal: no troff warning, and every
# option of the programs' help is described.
#   man_pages.sh BUILD_DIR
set -euo pipefail
build=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

for page in lexorin.1 lexorin-course.1 zh_CN/lexorin.1 zh_CN/lexorin-course.1; do
    file=$build/packaging/man/$page
    [[ -f $file ]] || fail "$file was not made"
    warnings=$(preconv -e UTF-8 "$file" | groff -man -Tutf8 -ww -z 2>&1)
    [[ -z $warnings ]] || fail "$page: $warnings"
    # One long line per paragraph, unhyphenated, so that options are found whole.
    text=$(preconv -e UTF-8 "$file" | groff -man -Tutf8 -rLL=2000n -rHY=0 -P-cbou 2>/dev/null)
    case $page in
    *lexorin.1) options=(--export-history -h --help --version) ;;
    *) options=(import speak series build info export --series --timing --lessons-from-names --accept-mismatch
                --slow --female --male --force --folder) ;;
    esac
    for option in "${options[@]}"; do
        grep -qF -- "$option" <<<"$text" || fail "$page does not describe $option"
    done
done
echo "man pages: 4 rendered without warnings, every option described"
