#!/usr/bin/env bash
# Checks a Vexlo package as a person installing it would meet it, and removes
# it again (CI runs it after scripts/package-deb.sh; it can be run by hand):
#   1. dpkg -c lists only what belongs to the program under /usr, and nothing
#      in it names the build tree;
#   2. apt-get install ./vexlo_VERSION_ARCH.deb;
#   3. the installed vexlo-cli prints the package's version and converts a
#      picture; the installed editor starts on an X server (Xvfb) with a
#      picture and its window appears, with no message box beside it;
#   4. apt-get remove leaves no file of the package under /usr.
# Usage: scripts/check-deb.sh [PACKAGE.deb]   (default: the one in build-deb/)
# Needs root or sudo. Refuses to run when vexlo is installed already, so that
# it never removes a copy someone installed on purpose.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
DEB=${1:-$(compgen -G "build-deb/vexlo_*.deb" | tail -n 1 || true)}
if [ -z "$DEB" ] || [ ! -f "$DEB" ]; then
  echo "check-deb: no package ${DEB:+\"$DEB\" }found (scripts/package-deb.sh makes build-deb/vexlo_*.deb)" >&2
  exit 2
fi
DEB=$(realpath "$DEB")
ID=$(sed -n 's/^set(VEXLO_APP_ID \(.*\))$/\1/p' CMakeLists.txt)
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
fail() {
  echo "check-deb: FAIL: $*" >&2
  exit 1
}
if dpkg-query -W -f='${Status}' vexlo 2>/dev/null | grep -q "ok installed"; then
  echo "check-deb: vexlo is installed already; remove it first (apt-get remove vexlo)" >&2
  exit 2
fi
WORK=$(mktemp -d)
XVFB_PID=""
EDITOR_PID=""
cleanup() {
  [ -n "$EDITOR_PID" ] && kill "$EDITOR_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

echo "== dpkg -c $(basename "$DEB")"
dpkg-deb -c "$DEB" | tee "$WORK/listing"
# Paths as dpkg lists them, without the leading "." and a folder's trailing "/";
# "owned" holds the files and the folders of the program's own name.
awk '{ print $NF }' "$WORK/listing" | sed -e 's|^\.||' -e 's|/$||' | grep -v '^$' >"$WORK/paths"
awk '$1 !~ /^d/ { print $NF } $1 ~ /^d/ && $NF ~ /\/vexlo\/$/ { print $NF }' "$WORK/listing" |
  sed -e 's|^\.||' -e 's|/$||' >"$WORK/owned"
ALLOWED="^/usr(/bin(/vexlo|/vexlo-cli)?|/lib(/vexlo(/lg[a-z]{3}\.so|/vexlo-cli-full)?)?\
|/share(/applications(/$ID\.desktop)?|/metainfo(/$ID\.metainfo\.xml)?\
|/icons(/hicolor(/(scalable|[0-9]+x[0-9]+)(/apps(/$ID\.(svg|png))?)?)?)?\
|/man(/man1(/vexlo(-cli)?\.1\.gz)?)?|/bash-completion(/completions(/vexlo-cli)?)?\
|/vexlo(/help(/(en|de)(/[a-z0-9_-]+\.(html|png))?)?)?|/doc(/vexlo(/copyright|/changelog\.gz)?)?)?)?$"
if grep -Ev "$ALLOWED" "$WORK/paths" >"$WORK/stray"; then
  fail "the package holds what does not belong to the program:
$(cat "$WORK/stray")"
fi
for f in /usr/bin/vexlo /usr/bin/vexlo-cli /usr/lib/vexlo/vexlo-cli-full /usr/lib/vexlo/lgeng.so \
  /usr/lib/vexlo/lgger.so \
  /usr/share/applications/$ID.desktop /usr/share/metainfo/$ID.metainfo.xml \
  /usr/share/icons/hicolor/scalable/apps/$ID.svg /usr/share/man/man1/vexlo.1.gz \
  /usr/share/man/man1/vexlo-cli.1.gz /usr/share/bash-completion/completions/vexlo-cli \
  /usr/share/vexlo/help/en/index.html /usr/share/vexlo/help/de/index.html \
  /usr/share/doc/vexlo/copyright /usr/share/doc/vexlo/changelog.gz; do
  grep -qxF "$f" "$WORK/paths" || fail "the package lacks $f"
done
mkdir "$WORK/unpacked"
dpkg-deb -x "$DEB" "$WORK/unpacked"
if grep -rlF "$ROOT" "$WORK/unpacked" >"$WORK/buildpaths"; then
  fail "files name the build tree ($ROOT):
$(sed "s|^$WORK/unpacked||" "$WORK/buildpaths")"
fi

echo "== apt-get install ./$(basename "$DEB")"
(cd "$(dirname "$DEB")" && DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q -o DPkg::Lock::Timeout=300 \
  --no-install-recommends "./$(basename "$DEB")")
REMOVED=0
remove() {
  [ $REMOVED -eq 1 ] && return 0
  REMOVED=1
  echo "== apt-get remove vexlo"
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get remove -y -q -o DPkg::Lock::Timeout=300 vexlo
}
# A failing check below still removes the package.
trap 'remove; cleanup' EXIT

# A fresh home, so that no settings of the person running this are read or written.
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/config XDG_DATA_HOME=$WORK/home/data
mkdir -p "$HOME" "$WORK/runtime"
chmod 700 "$WORK/runtime"
export XDG_RUNTIME_DIR=$WORK/runtime
cd "$WORK"

echo "== vexlo-cli"
VERSION=$(dpkg-deb -f "$DEB" Version)
[ "$(command -v vexlo-cli)" = /usr/bin/vexlo-cli ] || fail "vexlo-cli is not /usr/bin/vexlo-cli"
out=$(vexlo-cli --version) || fail "vexlo-cli --version exited with $?"
echo "$out"
grep -qF "$VERSION" <<<"$out" || fail "vexlo-cli --version printed \"$out\", the package is $VERSION"
# A 16 x 16 picture, 24 bits a pixel, a blue to red gradient.
python3 - picture.bmp <<'PY'
import struct, sys
w = h = 16
rows = b"".join(bytes(b for x in range(w) for b in (255 - 16 * x, 0, 16 * y)) for y in range(h))
head = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
open(sys.argv[1], "wb").write(head + info + rows)
PY
vexlo-cli depth 32 picture.bmp converted.bmp || fail "vexlo-cli depth 32 exited with $?"
after=$(vexlo-cli info converted.bmp)
echo "picture.bmp: $(vexlo-cli info picture.bmp) -> converted.bmp: $after"
[ "$after" = "16x16 32bpp" ] || fail "the converted picture is \"$after\", not 16x16 32bpp"
# draw goes through the full program in the library folder.
vexlo-cli draw line 0 0 15 15 picture.bmp drawn.bmp || fail "vexlo-cli draw exited with $?"

echo "== vexlo on Xvfb"
# Xvfb picks a free display number and writes it to standard output.
Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp >"$WORK/display" 2>"$WORK/xvfb.log" &
XVFB_PID=$!
for _ in $(seq 40); do
  [ -s "$WORK/display" ] && break
  sleep 0.5
done
[ -s "$WORK/display" ] || fail "Xvfb did not start: $(cat "$WORK/xvfb.log")"
DISPLAY=:$(head -n 1 "$WORK/display")
export DISPLAY
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
vexlo picture.bmp >"$WORK/vexlo.log" 2>&1 &
EDITOR_PID=$!
window=""
for _ in $(seq 60); do
  window=$(xdotool search --onlyvisible --pid "$EDITOR_PID" 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  kill -0 "$EDITOR_PID" 2>/dev/null || fail "vexlo ended: $(cat "$WORK/vexlo.log")"
  sleep 0.5
done
[ -n "$window" ] || fail "no window of vexlo appeared in 30 s: $(cat "$WORK/vexlo.log")"
xwininfo -id "$window" | tee "$WORK/xwininfo" | grep -E "xwininfo|Width|Height|Map State"
grep -q "IsViewable" "$WORK/xwininfo" || fail "the window is not shown"
# A picture that failed to open would show a message box as a second window.
sleep 2
count=$(xdotool search --onlyvisible --pid "$EDITOR_PID" 2>/dev/null | wc -l)
[ "$count" -eq 1 ] || fail "vexlo shows $count windows after opening picture.bmp"
kill "$EDITOR_PID"
wait "$EDITOR_PID" 2>/dev/null || true
EDITOR_PID=""
[ -s "$WORK/vexlo.log" ] && { echo "vexlo printed:"; cat "$WORK/vexlo.log"; }

remove
echo "== nothing of the package left under /usr"
left=()
while read -r path; do
  if [ -e "$path" ] || [ -L "$path" ]; then left+=("$path"); fi
done <"$WORK/owned"
[ ${#left[@]} -eq 0 ] || fail "left after removing: ${left[*]}"
echo "check-deb: $(basename "$DEB") installs, runs and removes cleanly"
