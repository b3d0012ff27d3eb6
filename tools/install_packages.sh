# Installs the Debian packages the game needs that are not there yet.
# Sourced by play.sh, test.sh and web.sh: ensure_packages build [test] [web]

BUILD_PACKAGES=(
  g++ cmake make pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev nlohmann-json3-dev
  fonts-dejavu-core fonts-quicksand
)
BENCH_PACKAGES=(
  libbenchmark-dev
  xvfb xdotool
)
TEST_PACKAGES=(
  libgtest-dev
  libebur128-dev
  xvfb python3 xdotool
  libgl1-mesa-dri
)
# The browser build (web.sh): the compiler, a browser for its tests, node for
# the link and the test runner, python3 to serve the site, the game's font,
# rsvg-convert for the installed app's PNG icons, fonttools and brotli to cut
# the fonts to WOFF2, and fonts of other scripts for the browser to fall back
# to, as a phone's own fonts do (names typed in Chinese, Arabic, emoji).
WEB_PACKAGES=(
  cmake make
  emscripten
  chromium
  nodejs
  python3
  fonts-dejavu-core fonts-quicksand
  librsvg2-bin
  fonttools python3-brotli
  fonts-noto-cjk fonts-noto-core fonts-noto-color-emoji
)

ensure_packages() {
  local wanted=() missing=() pkg
  for group in "$@"; do
    case "$group" in
      build) wanted+=("${BUILD_PACKAGES[@]}") ;;
      test) wanted+=("${TEST_PACKAGES[@]}") ;;
      bench) wanted+=("${BENCH_PACKAGES[@]}") ;;
      web)
        wanted+=("${WEB_PACKAGES[@]}")
        # Some node packages bring npm along (and conflict with Debian's).
        command -v npm >/dev/null 2>&1 || wanted+=(npm)
        ;;
    esac
  done
  for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  if [ "${#missing[@]}" -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}
