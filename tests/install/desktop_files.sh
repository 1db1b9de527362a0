#!/usr/bin/env bash
# The desktop entry and the AppStream metainfo pass Debian's validators.
#   desktop_files.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
desktop-file-validate "$1/packaging/org.example.lexorin.desktop"
appstreamcli validate --no-net --pedantic "$2/packaging/org.example.lexorin.metainfo.xml"
