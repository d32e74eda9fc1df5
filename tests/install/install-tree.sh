#!/usr/bin/env bash
# cmake --install into a temporary prefix: every file lands where it belongs,
# bin/ holds only the programs people run, the desktop files validate, and the
# installed programs run from there, with the editor taking its language
# library and help pages from the prefix (not from the build tree, not from the
# working folder), also after the whole tree has been moved.
#   install-tree.sh BUILD_DIR APP_ID
set -euo pipefail
BUILD=$(cd "$1" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
PREFIX=$WORK/prefix
ID=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null

for f in bin/vexlo bin/vexlo-cli lib/vexlo/vexlo-cli-full lib/vexlo/lgeng.so lib/vexlo/lgger.so lib/vexlo/lgchi.so \
         share/man/man1/vexlo.1.gz share/man/man1/vexlo-cli.1.gz \
         share/vexlo/help/en/index.html share/vexlo/help/de/index.html \
         share/applications/$ID.desktop share/metainfo/$ID.metainfo.xml \
         share/icons/hicolor/scalable/apps/$ID.svg \
         share/icons/hicolor/48x48/apps/$ID.png share/icons/hicolor/256x256/apps/$ID.png; do
  [ -e "$PREFIX/$f" ] || fail "$f was not installed"
done
bin=$(cd "$PREFIX/bin" && echo *)
[ "$bin" = "vexlo vexlo-cli" ] || fail "bin/ holds more than the programs: $bin"
grep -qx "Icon=$ID" "$PREFIX/share/applications/$ID.desktop" || fail "the desktop entry's icon is not $ID"
# The PNG header's width and height (big-endian words at bytes 16 and 20).
for size in 48 256; do
  dims=$(od -An -tu1 -j16 -N8 "$PREFIX/share/icons/hicolor/${size}x${size}/apps/$ID.png" |
         awk '{ printf "%dx%d", (($1*256+$2)*256+$3)*256+$4, (($5*256+$6)*256+$7)*256+$8 }')
  [ "$dims" = "${size}x${size}" ] || fail "the ${size}px icon is $dims"
done
desktop-file-validate "$PREFIX/share/applications/$ID.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$PREFIX/share/metainfo/$ID.metainfo.xml" >/dev/null ||
  fail "metainfo: $(appstreamcli validate --no-net "$PREFIX/share/metainfo/$ID.metainfo.xml")"

# Run from an unrelated folder with a fresh home, from a moved copy of the tree.
mkdir -p "$WORK/home" "$WORK/elsewhere" "$WORK/moved"
mv "$PREFIX" "$WORK/moved/"
PREFIX=$WORK/moved/prefix
cd "$WORK/elsewhere"
export HOME=$WORK/home XDG_CONFIG_HOME=$WORK/home/config XDG_DATA_HOME=$WORK/home/data
"$PREFIX/bin/vexlo-cli" --help >"$WORK/cli.txt" || fail "vexlo-cli --help exited with $?"
grep -q vexlo-cli "$WORK/cli.txt" || fail "vexlo-cli --help printed: $(cat "$WORK/cli.txt")"
# draw is handed over to the full program in the moved tree's library folder
# (a 4 x 4 black 24-bit BMP made here).
python3 -c 'import struct,sys; r=bytes(48); sys.stdout.buffer.write(struct.pack("<2sIHHI",b"BM",54+len(r),0,0,54)+struct.pack("<IiiHHIIiiII",40,4,4,1,24,0,len(r),0,0,0,0)+r)' >in.bmp
"$PREFIX/bin/vexlo-cli" draw line 0 0 3 3 in.bmp drawn.bmp 2>"$WORK/draw.txt" ||
  fail "vexlo-cli draw exited with $?: $(cat "$WORK/draw.txt")"
[ -s drawn.bmp ] || fail "vexlo-cli draw wrote no picture"

report=$(QT_QPA_PLATFORM=offscreen VEXLO_QUIT_AFTER_FIRST_PAINT=report \
         timeout 60 "$PREFIX/bin/vexlo" 2>"$WORK/err.txt") ||
  fail "vexlo exited with $?: $(cat "$WORK/err.txt")"
expected="texts: $PREFIX/lib/vexlo/lgeng.so
help: $PREFIX/share/vexlo/help/en/index.html
menu: &File"
[ "$report" = "$expected" ] || fail "vexlo reported:
$report
expected:
$expected"
echo "installed tree in $PREFIX runs"
