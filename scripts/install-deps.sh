#!/usr/bin/env bash
# Installs every Debian package Vexlo needs to build, run and test. Safe to run again:
# it only calls apt-get when something is missing. Extra package names given as
# arguments are installed too (the fuzzing script asks for clang this way).
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang-format
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6opengl6-dev libgl-dev
  libgif-dev zlib1g-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
  fonts-dejavu-core fonts-droid-fallback qt6-translations-l10n xvfb xauth ccache poppler-utils
  man-db groff-base icoutils
  desktop-file-utils appstream openbox xdotool x11-utils
)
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
