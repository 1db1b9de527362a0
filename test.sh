#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; exits non-zero when any test fails.
# LEXORIN_PRESET=debug runs the suite under AddressSanitizer and UndefinedBehaviorSanitizer instead;
# LEXORIN_WARNINGS_AS_ERRORS=ON fails the build on any compiler warning.
set -euo pipefail
cd "$(dirname "$0")"
preset=${LEXORIN_PRESET:-release}
scripts/install-deps.sh
cmake --preset "$preset" -DLEXORIN_WARNINGS_AS_ERRORS="${LEXORIN_WARNINGS_AS_ERRORS:-OFF}" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" "$@"
