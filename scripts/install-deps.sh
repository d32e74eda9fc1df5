#!/usr/bin/env bash
# Installs the Debian packages Vexlo needs. Safe to run again: it only calls
# apt-get when something is missing.
#   install-deps.sh            what building and running the program needs
#   install-deps.sh --test     that, and what the tests, benchmarks, checks and CI need
# Extra package names given as arguments are installed too (the fuzzing script
# asks for clang this way).
set -euo pipefail

# Building and running: the compiler and build tools, Qt, giflib, libpng and libjpeg, and the
# fonts and Qt translations the program's eight languages show in.
BUILD_RUN=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6opengl6-dev libgl-dev
  libgif-dev libpng-dev libjpeg62-turbo-dev zlib1g-dev
  fonts-dejavu-core fonts-droid-fallback qt6-translations-l10n
)
# Tests and CI: GoogleTest and Google Benchmark, the X server and window
# manager of the end-to-end tests, the tools the checks call (PDF reading, man
# page rendering, desktop file and AppStream validation, icotool for the icon
# files), clang (formatting and a second compiler), ccache, the Debian
# packaging tools, and what two benchmarks time the program against.
TEST_CI=(
  clang-format clang ccache
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth openbox xdotool x11-utils poppler-utils
  man-db groff-base desktop-file-utils appstream icoutils
  dpkg-dev file lintian
  imagemagick # bench/cli_Convert only: the batch tool is timed against it
  libopencv-imgproc-dev # bench/raster_effects only: the kernels are timed against it
)

PACKAGES=("${BUILD_RUN[@]}")
if [ "${1:-}" = "--test" ]; then
  PACKAGES+=("${TEST_CI[@]}")
  shift
fi
PACKAGES+=("$@")

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
