#!/usr/bin/env bash
# Builds the .deb, installs it with apt, starts the installed game under Xvfb
# (it must reach the main menu and write its database), then removes it.
# Needs root and apt; otherwise it is skipped.
set -u
build="$1"
source_dir="$2"
if [ "$(id -u)" -ne 0 ] || ! command -v apt-get >/dev/null; then
  echo "skipped: installing a package needs root and apt"
  exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$build" || exit 1
if ! cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"; exit 1
fi
deb="$(ls "$work"/vardelhold_*.deb | head -1)"
[ -n "$deb" ] || { echo "no package made"; exit 1; }
if ! DEBIAN_FRONTEND=noninteractive apt-get install -y "$deb" >"$work/apt.log" 2>&1; then
  cat "$work/apt.log"; exit 1
fi
status=0
for f in /usr/bin/vardelhold /usr/share/vardelhold/assets/classes.json /usr/share/applications/vardelhold.desktop \
         /usr/share/icons/hicolor/scalable/apps/vardelhold.svg /usr/share/icons/hicolor/256x256/apps/vardelhold.png; do
  [ -e "$f" ] || { echo "not installed: $f"; status=1; }
done
# From another folder: the installed game finds its own assets.
cd / && "$source_dir/tests/smoke/smoke_test.sh" /usr/bin/vardelhold || status=1
DEBIAN_FRONTEND=noninteractive apt-get remove -y vardelhold >/dev/null 2>&1
exit $status
