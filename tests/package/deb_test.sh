#!/usr/bin/env bash
# Builds the .deb and checks it without installing it: the package is
# unpacked into a temporary root, its files are looked for there, and the
# unpacked game is started from another folder, where it must read the assets
# beside its binary (../share/vardelhold/assets), not the source tree's it
# falls back to. Nothing of the machine's own /usr is touched, so no root and
# no apt lock are needed. Skipped (77) only without cpack or dpkg-deb.
#
# Usage: deb_test.sh BUILD_DIR SOURCE_DIR
set -u
build="$1"
source_dir="$2"
for tool in cpack dpkg-deb; do
  command -v "$tool" >/dev/null || { echo "skipped: no $tool to make or unpack the package"; exit 77; }
done
work="$(mktemp -d "${TMPDIR:-/tmp}/vardelhold-deb.XXXXXX")" || exit 1
trap 'rm -rf "$work"' EXIT
cd "$build" || exit 1
if ! cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"; exit 1
fi
deb="$(ls "$work"/package/vardelhold_*.deb 2>/dev/null | head -1)"
[ -n "$deb" ] || { echo "no package made"; cat "$work/cpack.log"; exit 1; }
root="$work/root"
mkdir -p "$root"
dpkg-deb -x "$deb" "$root" || { echo "cannot unpack $deb"; exit 1; }

status=0
for f in /usr/bin/vardelhold /usr/share/vardelhold/assets/classes.json /usr/share/applications/vardelhold.desktop \
         /usr/share/icons/hicolor/scalable/apps/vardelhold.svg /usr/share/icons/hicolor/256x256/apps/vardelhold.png; do
  [ -e "$root$f" ] || { echo "not in the package: $f"; status=1; }
done
[ "$status" -eq 0 ] || exit 1

# From another folder, on SDL's dummy screen, with a home of its own: it
# shows its first picture and ends, having read the unpacked assets.
game="$root/usr/bin/vardelhold"
mkdir -p "$work/elsewhere" "$work/home"
(
  cd "$work/elsewhere" || exit 1
  unset DISPLAY WAYLAND_DISPLAY
  HOME="$work/home" XDG_DATA_HOME="$work/data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    timeout 120 "$game" --quit-after-first-frame >"$work/run.log" 2>&1
) || { echo "the unpacked game failed to start (status $?)"; sed 's/^/  | /' "$work/run.log"; exit 1; }
# SDL names the binary's folder with links resolved: so must the path looked for.
own_assets="$(cd "$root/usr/share/vardelhold/assets" && pwd -P)"
if ! grep -qxF "assets from $own_assets" "$work/run.log"; then
  echo "the unpacked game did not read its own assets ($own_assets):"
  sed 's/^/  | /' "$work/run.log"
  status=1
fi

# In a real window too where there is a private X server to be had: it must
# reach the main menu, write its database and close cleanly.
if [ "$status" -eq 0 ] && command -v Xvfb >/dev/null; then
  (cd "$work/elsewhere" && "$source_dir/tests/smoke/smoke_test.sh" "$game") || status=1
fi
exit $status
