#!/usr/bin/env bash
# Compiles the engine (platform/, framework's core, raster/, document/) and its
# tests for 64-bit ARM with Debian's cross compiler, warnings as errors, to
# keep the build portable. Objects only: linking and running would need Qt's
# arm64 libraries, which Debian's multiarch packages install only by upgrading
# the host's own libraries in step. The host's Qt headers serve: they differ
# from the arm64 ones only in x86 feature macros that Qt reads on x86 only.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh g++-aarch64-linux-gnu
BUILD=${VEXLO_CROSS_DIR:-build-arm64}
# Only the compile commands of a host configuration are needed.
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
# Files that moc writes for the tests (its output does not depend on the processor).
cmake --build "$BUILD" --target platform_tests_autogen raster_tests_autogen document_tests_autogen \
  vexlo_platform_autogen vexlo_framework_core_autogen vexlo_raster_autogen vexlo_document_autogen >/dev/null
python3 - "$BUILD" <<'PY'
import json, os, shlex, subprocess, sys
from concurrent.futures import ThreadPoolExecutor

build = sys.argv[1]
root = os.getcwd()
core = {"Errors", "IniFile", "RegistryUtils", "ShellUtils", "Utils", "Utils_Graphics"}

def wanted(path):
    rel = os.path.relpath(path, root)
    parts = rel.split(os.sep)
    if "_autogen" in rel or rel.startswith(build):
        return False
    if parts[0] in ("platform", "raster", "document"):
        return True
    if parts[0] == "framework":
        return os.path.splitext(parts[1])[0] in core
    return parts[0] == "tests" and len(parts) > 2 and parts[1] in ("platform", "raster", "document")

entries = [e for e in json.load(open(os.path.join(build, "compile_commands.json"))) if wanted(e["file"])]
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
        rest.append(a)
    obj = os.path.join(out, os.path.relpath(e["file"], root).replace(os.sep, "_") + ".o")
    cmd = ["aarch64-linux-gnu-g++"] + rest + ["-Werror", "-c", "-o", obj]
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
