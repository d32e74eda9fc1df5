#!/usr/bin/env bash
# Builds a release of Vexlo with Debian's build flags (hardening, no build
# paths in the binaries) and makes the package build-deb/vexlo_VERSION_ARCH.deb
# with cpack, then checks it with lintian: an error fails the script, the
# warnings are printed (README.md, "Debian package", says why each is accepted).
# scripts/check-deb.sh installs, runs and removes the package.
# The build folder is $VEXLO_DEB_DIR (default build-deb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh dpkg-dev file lintian
BUILD=${VEXLO_DEB_DIR:-build-deb}
# Files and folders as Debian wants them, whatever the caller's umask.
umask 022
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS=$(dpkg-buildflags --get LDFLAGS)
# The flags name this checkout's folder (-ffile-prefix-map=FOLDER=.), which maps
# every path to one inside the tree; ccache may leave it out of its key, so a
# clone in another folder reuses the cache.
export CCACHE_IGNOREOPTIONS='-ffile-prefix-map=*'
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXLO_BUILD_TESTS=OFF \
  -DVEXLO_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="$CXXFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" \
  -DCMAKE_MODULE_LINKER_FLAGS="$LDFLAGS" -DCMAKE_SHARED_LINKER_FLAGS="$LDFLAGS" >/dev/null
cmake --build "$BUILD"
rm -f "$BUILD"/vexlo_*.deb
(cd "$BUILD" && cpack -G DEB >cpack.log) || {
  cat "$BUILD/cpack.log" >&2
  exit 1
}
DEB=$(compgen -G "$BUILD/vexlo_*.deb")
echo "== $DEB"
dpkg-deb -f "$DEB"
echo "== lintian"
# --fail-on error: warnings are shown, errors fail.
if lintian --fail-on error --tag-display-limit 0 "$DEB" >"$BUILD/lintian.log" 2>&1; then
  status=0
else
  status=$?
fi
cat "$BUILD/lintian.log"
echo "lintian: $(grep -c '^E:' "$BUILD/lintian.log" || true) errors, $(grep -c '^W:' "$BUILD/lintian.log" || true) warnings"
exit $status
