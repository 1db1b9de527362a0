#!/usr/bin/env bash
# Builds the Debian package and checks it with lintian, Debian's own package checker: no error and no warning
# but the tags of packaging/debian/lintian-suppressions, each with its reason on the comment line above it.
#   lintian_package.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1 build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

suppressions=$source_dir/packaging/debian/lintian-suppressions
previous=
while IFS= read -r line; do
    if [[ -n $line && $line != \#* && $previous != \#* ]]; then
        fail "the lintian suppression '$line' has no reason on the line above it"
    fi
    [[ -z $line ]] || previous=$line
done <"$suppressions"

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log") || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
package=$(ls "$work"/lexorin_*.deb)
status=0
lintian --display-info --tag-display-limit 0 --suppress-tags-from-file "$suppressions" --fail-on error,warning \
    "$package" >"$work/lintian.txt" 2>&1 || status=$?
cat "$work/lintian.txt"
[[ $status -eq 0 ]] || fail "lintian found errors or warnings (status $status)"
echo "lintian: $(basename "$package") ($(stat -c %s "$package") bytes) has no error and no warning"
