#!/usr/bin/env bash
# Prints the path of a folder holding Debian's arm64 runtime of the engine's
# tests (Qt Core/Gui/Widgets/Test with the offscreen platform, giflib, libpng,
# libjpeg-turbo with its arm64 jconfig.h, zlib, libc and everything they need),
# made ready first if needed. The packages are
# fetched by apt with a private state (the host's package database, sources and
# installed packages stay as they are; the signatures are checked as always)
# and unpacked with dpkg-deb, never installed. Everything lives under
# ${VEXLO_ARM64_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vexlo-arm64}, one folder
# per set of package versions, so later runs only check the package lists.
set -euo pipefail

PACKAGES=(libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6test6 libgif7 libpng16-16 libjpeg62-turbo
  libjpeg62-turbo-dev zlib1g)
CACHE=${VEXLO_ARM64_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vexlo-arm64}
APT_DIR=$CACHE/apt
mkdir -p "$APT_DIR/etc/parts" "$APT_DIR/lists/partial" "$APT_DIR/archives/partial"
# One run at a time changes the cache.
exec 9>"$CACHE/lock"
flock 9

# The host's Debian release from its own mirror, for arm64 only.
# shellcheck source=/dev/null
. /etc/os-release
KEYRING=/usr/share/keyrings/debian-archive-keyring.gpg
{
  for suite in "$VERSION_CODENAME" "$VERSION_CODENAME-updates"; do
    echo "deb [arch=arm64 signed-by=$KEYRING] http://deb.debian.org/debian $suite main"
  done
  echo "deb [arch=arm64 signed-by=$KEYRING] http://deb.debian.org/debian-security $VERSION_CODENAME-security main"
} >"$APT_DIR/etc/sources.list"
# An empty package database: every dependency counts as missing, so apt names
# the whole closure.
touch "$APT_DIR/status"
APT=(apt-get -q -o APT::Architecture=arm64 -o APT::Architectures::=arm64
  -o Dir::State="$APT_DIR" -o Dir::State::status="$APT_DIR/status" -o Dir::Cache="$APT_DIR"
  -o Dir::Etc::SourceList="$APT_DIR/etc/sources.list" -o Dir::Etc::SourceParts="$APT_DIR/etc/parts"
  -o Dir::Etc::Preferences="$APT_DIR/etc/preferences"
  -o Dir::Etc::PreferencesParts="$APT_DIR/etc/parts" -o Acquire::Languages=none)

if ! "${APT[@]}" update >"$CACHE/update.log" 2>&1; then
  if ! ls "$APT_DIR"/lists/*_Packages* >/dev/null 2>&1; then
    cat "$CACHE/update.log" >&2
    echo "arm64 sysroot: cannot fetch Debian's arm64 package lists (above)" >&2
    exit 1
  fi
  echo "arm64 sysroot: package lists not refreshed, using those of an earlier run" >&2
fi

# The closure with its versions (apt's simulation) names the sysroot.
CLOSURE=$("${APT[@]}" -qq install -s --no-install-recommends "${PACKAGES[@]}" |
  awk '/^Inst /{print $2 "_" substr($3, 2)}' | sort)
[ -n "$CLOSURE" ] || {
  echo "arm64 sysroot: apt named no packages" >&2
  exit 1
}
KEY=$(echo "v1 $CLOSURE" | sha256sum | cut -c1-16)
SYSROOT=$CACHE/sysroot-$KEY
if [ ! -e "$SYSROOT/.complete" ]; then
  echo "arm64 sysroot: fetching $(echo "$CLOSURE" | wc -l) packages" >&2
  # Packages that left the closure go first, so that the folder holds it exactly.
  for deb in "$APT_DIR"/archives/*.deb; do
    [ -e "$deb" ] || continue
    name=$(basename "$deb")
    grep -qxF "${name%_*.deb}" <<<"${CLOSURE//:/%3a}" || rm -f "$deb"
  done
  "${APT[@]}" -qq install --download-only --no-install-recommends -y "${PACKAGES[@]}" >&2
  rm -rf "$SYSROOT.tmp"
  mkdir -p "$SYSROOT.tmp"
  for deb in "$APT_DIR"/archives/*.deb; do
    dpkg-deb -x "$deb" "$SYSROOT.tmp"
  done
  touch "$SYSROOT.tmp/.complete"
  mv "$SYSROOT.tmp" "$SYSROOT"
fi
# Older sysroots go once no run has used them for an hour: a run that started
# before the packages changed may still be testing with one.
touch "$SYSROOT/.used"
for old in "$CACHE"/sysroot-*; do
  if [ "$old" != "$SYSROOT" ] && [ -z "$(find "$old/.used" -mmin -60 2>/dev/null)" ]; then
    rm -rf "$old"
  fi
done
echo "$SYSROOT"
