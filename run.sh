#!/usr/bin/env bash
# Installs what is missing, builds, and starts Lexorin with its demo course.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/bin/lexorin "$@"
