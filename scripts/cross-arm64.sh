#!/usr/bin/env bash
# Compiles the engine (platform/, framework's core, raster/, document/) and its
# tests for 64-bit ARM with Debian's cross compiler, warnings as errors, links
# platform_tests, raster_tests and document_tests, and runs them under
# qemu-user; a failing test fails the script. Debian's multiarch Qt packages
# would upgrade the host's own libraries in step, so the arm64 libraries come
# from a private sysroot of unpacked packages instead (scripts/arm64-sysroot.sh,
# cached outside the tree). The host's Qt headers serve for compiling: they
# differ from the arm64 ones only in x86 feature macros that Qt reads on x86 only.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --test g++-aarch64-linux-gnu qemu-user
BUILD=${VEXLO_CROSS_DIR:-build-arm64}
# Only the compile commands of a host configuration are needed.
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
# Files that moc writes for the tests (its output does not depend on the processor).
cmake --build "$BUILD" --target platform_tests_autogen raster_tests_autogen document_tests_autogen \
  vexlo_platform_autogen vexlo_framework_core_autogen vexlo_raster_autogen vexlo_document_autogen >/dev/null
# The arm64 libraries, and the one header that differs by processor: libjpeg's
# jconfig.h, from the arm64 development package in the sysroot, alone in a
# folder of its own (the sysroot's other headers would shadow the compiler's).
SYSROOT=$(bash scripts/arm64-sysroot.sh)
ARCH_INCLUDE=$BUILD/arm64-include
mkdir -p "$ARCH_INCLUDE"
cp "$SYSROOT/usr/include/aarch64-linux-gnu/jconfig.h" "$ARCH_INCLUDE/"
python3 - "$BUILD" "$ARCH_INCLUDE" <<'PY'
import json, os, shlex, subprocess, sys
from concurrent.futures import ThreadPoolExecutor

build = sys.argv[1]
arch_include = os.path.abspath(sys.argv[2])
root = os.getcwd()
core = {"Errors", "IniFile", "RegistryUtils", "ShellUtils", "Utils", "Utils_Graphics"}

def wanted(path):
    rel = os.path.relpath(path, root)
    parts = rel.split(os.sep)
    if "_autogen" in rel or rel.startswith(build):
        # The engine's own moc output (its QObject classes), not the tests'.
        return rel.endswith("mocs_compilation.cpp") and any(
            f"vexlo_{lib}_autogen" in rel for lib in ("platform", "raster", "document", "framework_core"))
    if parts[0] in ("platform", "raster", "document"):
        return True
    if parts[0] == "framework":
        return os.path.splitext(parts[1])[0] in core
    if rel == os.path.join("tests", "TestMain.cpp"):
        return True
    # They run icotool, a program of the host: the host's test run has them.
    if rel == os.path.join("tests", "platform", "IcoInteropTest.cpp"):
        return False
    return parts[0] == "tests" and len(parts) > 2 and parts[1] in ("platform", "raster", "document")

# TestMain.cpp is in every test program, with the same flags: once is enough.
entries = list({e["file"]: e for e in json.load(open(os.path.join(build, "compile_commands.json")))
                if wanted(e["file"])}.values())
out = os.path.abspath(os.path.join(build, "arm64"))
os.makedirs(out, exist_ok=True)

def compile_one(e):
    args = shlex.split(e["command"])
    # Drop the compiler and its -o/-c; the rest (defines, includes, flags) stays.
    rest, skip = [], False
    for a in args[1:]:
        if skip:
            skip = False
            continue
        if a == "-o":
            skip = True
            continue
        if a == "-c":
            continue
        # x86 tuning of the host's build (raster/CMakeLists.txt).
        if a.startswith("-mtune-ctrl="):
            continue
        rest.append(a)
    rel = os.path.relpath(e["file"], root)
    if rel.endswith("mocs_compilation.cpp"):
        # Named by its layer, so that it joins that layer's objects in the library.
        layer = next(l for l in ("platform", "raster", "document", "framework") if f"vexlo_{l}" in rel)
        rel = layer + "_moc.cpp"
    obj = os.path.join(out, rel.replace(os.sep, "_") + ".o")
    cmd = ["aarch64-linux-gnu-g++", "-isystem", arch_include] + rest + ["-Werror", "-c", "-o", obj]
    r = subprocess.run(cmd, cwd=e["directory"], capture_output=True, text=True)
    return e["file"], r.returncode, r.stderr

jobs = int(os.environ.get("VEXLO_CROSS_JOBS", "2"))
failed = 0
with ThreadPoolExecutor(jobs) as pool:
    for f, rc, err in pool.map(compile_one, entries):
        if rc != 0 or err.strip():
            failed += 1
            print(f"arm64: {os.path.relpath(f, root)}\n{err}", file=sys.stderr)
print(f"arm64: {len(entries) - failed} of {len(entries)} translation units compiled")
sys.exit(1 if failed else 0)
PY

# Link the three test programs against Debian's arm64 libraries and run them
# under qemu-user.
OBJ=$BUILD/arm64
BIN=$OBJ/bin
mkdir -p "$BIN"
GTEST=/usr/src/googletest/googletest
aarch64-linux-gnu-g++ -std=c++20 -O2 -pthread -I"$GTEST/include" -I"$GTEST" \
  -c "$GTEST/src/gtest-all.cc" -o "$OBJ/gtest-all.o"
rm -f "$OBJ/libengine.a"
aarch64-linux-gnu-ar rcs "$OBJ/libengine.a" "$OBJ"/platform_*.o "$OBJ"/framework_*.o \
  "$OBJ"/raster_*.o "$OBJ"/document_*.o
LIBDIRS=("$SYSROOT/usr/lib/aarch64-linux-gnu" "$SYSROOT/lib/aarch64-linux-gnu")
# The runtime packages hold only the versioned names (libQt6Core.so.6).
SHARED=()
for lib in Qt6Test Qt6Widgets Qt6Gui Qt6Core gif png16 jpeg z; do
  found=$(compgen -G "${LIBDIRS[0]}/lib$lib.so.[0-9]" || compgen -G "${LIBDIRS[0]}/lib$lib.so.[0-9][0-9]" ||
    compgen -G "${LIBDIRS[1]}/lib$lib.so.[0-9]" || compgen -G "${LIBDIRS[1]}/lib$lib.so.[0-9][0-9]") || {
    echo "arm64: lib$lib missing from $SYSROOT" >&2
    exit 1
  }
  SHARED+=("$found")
done
for layer in platform raster document; do
  tests=$(compgen -G "$OBJ/tests_${layer}_*.o" | grep -v "_testlib_")
  # shellcheck disable=SC2086 # one word a file
  aarch64-linux-gnu-g++ -pthread -o "$BIN/${layer}_tests" $tests "$OBJ/tests_TestMain.cpp.o" \
    "$OBJ/libengine.a" "$OBJ/gtest-all.o" "${SHARED[@]}" -ldl \
    -Wl,-rpath-link,"${LIBDIRS[0]}":"${LIBDIRS[1]}"
done
# The test library goes where the programs open libraries from (lib/vexlo beside bin/).
mkdir -p "$OBJ/lib/vexlo"
aarch64-linux-gnu-g++ -shared -o "$OBJ/lib/vexlo/vxtestlib.so" "$OBJ"/tests_platform_testlib_*.o

failed=0
for layer in platform raster document; do
  echo "arm64: running ${layer}_tests under qemu-user"
  if ! (cd "$BIN" && QT_QPA_PLATFORM=offscreen qemu-aarch64 -L "$SYSROOT" \
    -E QT_PLUGIN_PATH="$SYSROOT/usr/lib/aarch64-linux-gnu/qt6/plugins" \
    "./${layer}_tests" --gtest_brief=1); then
    failed=1
  fi
done
exit $failed
