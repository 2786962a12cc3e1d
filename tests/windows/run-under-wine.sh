#!/usr/bin/env bash
# Cross-builds flacreport.exe to read a Z:\ path onto a folder of this build,
# then runs the end-to-end tests against it under Wine: every line must end in
# CR LF, and the printed path is the Windows one.
# Usage: tests/windows/run-under-wine.sh [native build dir, default build] [gtest options]
# Needs g++-mingw-w64-x86-64 and wine64, and the native tests already built.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
native_build=$(cd "${1:-$root/build}" && pwd)
windows_build=$root/build-windows

input=$windows_build/work/input.flac
windows_input="Z:${input//\//\\}"
mkdir -p "$windows_build/work"

cmake --preset windows-cross -DFLACREPORT_INPUT_PATH="$windows_input"
cmake --build --preset windows-cross

export WINEDEBUG=-all
export WINEPREFIX=$windows_build/wine-prefix
wineboot --init >/dev/null 2>&1 || true
# One persistent server for every run: otherwise each run may race the
# shutdown of the previous run's server.
wineserver --wait
wineserver --persistent
trap 'wineserver --kill' EXIT

export FLACREPORT_TEST_COMMAND="'$root/tests/windows/wine-launch.sh' '$windows_build/flacreport.exe'"
export FLACREPORT_TEST_INPUT=$input
export FLACREPORT_TEST_SHOWN_PATH=$windows_input
export FLACREPORT_TEST_CRLF=1
"$native_build/tests/end_to_end_tests" --gtest_brief=1 "${@:2}"
