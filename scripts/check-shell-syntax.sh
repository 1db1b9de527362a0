#!/usr/bin/env bash
# Reads every shell script of the repository with `bash -n`, so that one mangled by an editor or a formatter
# fails the suite instead of its next user.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
while IFS= read -r -d '' script; do
    bash -n "$script" || status=1
done < <(find . \( -path './build*' -o -path './.git' \) -prune -o -type f \( -name '*.sh' -o -path './.ci/run' \) -print0)
exit $status
