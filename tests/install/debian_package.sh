#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks what it holds and what it depends on.
#   debian_package.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log") || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
package=$(ls "$work"/lexorin_*.deb)
info=$(dpkg-deb --info "$package")
contents=$(dpkg-deb --contents "$package" | awk '{print $6}')

for file in ./usr/bin/lexorin ./usr/bin/lexorin-course \
            ./usr/share/lexorin/newcon01.lsn ./usr/share/lexorin/90001.lsn ./usr/share/lexorin/Type.wav \
            ./usr/share/applications/org.example.lexorin.desktop \
            ./usr/share/metainfo/org.example.lexorin.metainfo.xml \
            ./usr/share/icons/hicolor/48x48/apps/lexorin.png ./usr/share/icons/hicolor/128x128/apps/lexorin.png \
            ./usr/share/icons/hicolor/256x256/apps/lexorin.png ./usr/share/man/man1/lexorin-course.1.gz \
            ./usr/share/man/man1/lexorin.1.gz ./usr/share/man/zh_CN/man1/lexorin.1.gz \
            ./usr/share/man/zh_CN/man1/lexorin-course.1.gz ./usr/share/doc/lexorin/copyright \
            ./usr/share/doc/lexorin/changelog.gz; do
    grep -qxF "$file" <<<"$contents" || fail "the package lacks $file"
done
# The audio and speech modules and the version check helper, in the program's module folder.
for file in lexorin-audio.so lexorin-speech.so lexorin-course-maker.so lexorin-version-check; do
    grep -qE "^\./usr/lib/([^/]+/)?lexorin/$file\$" <<<"$contents" || fail "the package lacks the module folder's $file"
done
# Libraries found by dpkg-shlibdeps, and the fonts the screens name.
for dependency in libqt6widgets6 libpulse0 libsqlcipher0 libmpg123-0 libpocketsphinx3 pocketsphinx-en-us \
    fonts-arphic-ukai qt6-translations-l10n; do
    grep -q "Depends:.*$dependency" <<<"$info" || fail "the package does not depend on $dependency"
done
echo "package: $(basename "$package") holds every file and names its libraries"
