#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, and only those that are missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools libpulse-dev libqt6opengl6-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n groff-base
  libsqlcipher-dev libmpg123-dev libsndfile1-dev libmp3lame-dev flite1-dev
  libpocketsphinx-dev pocketsphinx-en-us
  libavformat-dev libavcodec-dev libswresample-dev libavutil-dev ffmpeg
  fonts-arphic-ukai fonts-arphic-uming fonts-liberation2 fonts-dejavu-core
  lame
  xvfb xauth imagemagick xdotool pulseaudio pulseaudio-utils
  libbenchmark-dev hyperfine sqlite3
  flite espeak-ng pocketsphinx pocketsphinx-en-us
  desktop-file-utils appstream dpkg-dev file lintian
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg -s "$package" 2>/dev/null | grep -q '^Status: install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
