#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; exits non-zero when any test fails.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
ctest --preset release "$@"
