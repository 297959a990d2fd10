#!/usr/bin/env bash
# Checks the installable game: check-package.sh BRINEFALL.deb. The package holds the runner,
# assets, jar, menu entry, icons, metainfo and manual page where Debian looks for them; the
# menu entry and the metainfo pass Debian's validators; and the runner unpacked into a
# temporary root reaches the main menu headless, finding its assets and jar by itself.
set -euo pipefail
deb=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check-package: $*" >&2; exit 1; }

dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's#^\./#/#' > "$work/contents"
for path in /usr/games/brinefall \
            /usr/share/games/brinefall/brinefall-host.jar \
            /usr/share/games/brinefall/assets/GameInfo.plist \
            /usr/share/games/brinefall/assets/Images/hd/animation1.plist \
            /usr/share/games/brinefall/assets/Images/sd/animation4.plist \
            /usr/share/applications/com.tarnwick.Brinefall.desktop \
            /usr/share/metainfo/com.tarnwick.Brinefall.metainfo.xml \
            /usr/share/man/man6/brinefall.6.gz \
            /usr/share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/brinefall.png; do
  grep -qx "$path" "$work/contents" || fail "$path is not in the package"
done
if grep -q '/assets/Icons' "$work/contents"; then fail "the icons are installed twice"; fi

root="$work/root"
dpkg -x "$deb" "$root"
desktop-file-validate "$root/usr/share/applications/com.tarnwick.Brinefall.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/com.tarnwick.Brinefall.metainfo.xml"
zcat "$root/usr/share/man/man6/brinefall.6.gz" > "$work/brinefall.6"
grep -q 'practice\\-boss' "$work/brinefall.6" || fail "the manual page does not hold the options"

# From a folder without assets/, so that only the installed ones can be found.
mkdir "$work/elsewhere"
(cd "$work/elsewhere" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  "$root/usr/games/brinefall" --headless --frames 120 --events events.jsonl > run.log 2>&1) \
  || { cat "$work/elsewhere/run.log"; fail "the unpacked runner failed"; }
grep -q '"event":"scene_push","layer":"MainMenu"' "$work/elsewhere/events.jsonl" \
  || { cat "$work/elsewhere/run.log"; fail "the unpacked runner did not reach the main menu"; }
grep -q 'JVM started' "$work/elsewhere/run.log" || fail "the unpacked runner started no JVM"
echo "check-package: $(basename "$deb") passed"
