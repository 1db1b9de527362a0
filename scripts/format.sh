#!/usr/bin/env bash
# Formats the C++ sources (.cpp and .h under src, tools, tests and bench) with the repository's
# .clang-format; `--check` only reports what differs and fails then. No other file is given to clang-format:
# it would take a shell script or a CMake file for C++ and mangle it.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=(-i)
if [[ ${1:-} == --check ]]; then
    mode=(--dry-run -Werror)
fi
find src tools tests bench -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 "${CLANG_FORMAT:-clang-format}" "${mode[@]}"
