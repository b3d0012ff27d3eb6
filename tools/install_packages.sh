# Installs the Debian packages the game needs that are not there yet.
# Sourced by play.sh and test.sh: ensure_packages build [test]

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
)

ensure_packages() {
  local wanted=() missing=() pkg
  for group in "$@"; do
    case "$group" in
      build) wanted+=("${BUILD_PACKAGES[@]}") ;;
      test) wanted+=("${TEST_PACKAGES[@]}") ;;
      bench) wanted+=("${BENCH_PACKAGES[@]}") ;;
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
