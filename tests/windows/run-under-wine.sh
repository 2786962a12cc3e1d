#!/usr/bin/env bash
# Tests the Windows program, 64-bit (x86_64) or 32-bit (i686), under Wine on
# a Russian-language system (ANSI code page 1251, OEM code page 866):
# - builds the unit tests with GoogleTest built from Debian's source, every
#   translation unit compiled against a <windows.h> that defines min and max
#   as the Windows SDK's does (sdk-macros/), and runs them;
# - builds flacreport.exe to read a file in a folder named in Cyrillic and
#   runs the end-to-end tests against it through a pipe: every line must end
#   in CR LF, and the path line shows the Windows path in Windows-1251; then
#   checks its version resource against the version CMake configured, in
#   English and in Russian (version_check.py);
# - builds it for a path of more than 260 UTF-16 units in Cyrillic folders,
#   and for a folder whose name holds characters that Windows-1251 lacks
#   (the path line shows '?' for each), and runs the walk and comment cases;
# - runs the latter in a real console, wine cmd inside tmux, where the report
#   must read right in code pages 866 and 1251 (console_check.py);
# - builds it with its path in the ANSI code page's bytes, which aren't
#   UTF-8: it opens the file and shows the path as those bytes;
# - starts it as Explorer does, with devices at its input path, and on an
#   MSYS2 terminal's pipe (glue_check.py).
# Usage: tests/windows/run-under-wine.sh [native build dir, default build]
#                                        [x86_64 (default) | i686] [gtest options]
# Needs the native tests already built, the ru_RU.UTF-8 locale, googletest
# (its source), tmux, xvfb, python3, libimage-exiftool-perl, and for x86_64
# g++-mingw-w64-x86-64 and wine64, for i686 g++-mingw-w64-i686 and
# wine32:i386.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
native_build=$(cd "${1:-$root/build}" && pwd)
arch=${2:-x86_64}
case $arch in
    x86_64) preset=windows-cross; export WINEARCH=win64 ;;
    i686) preset=windows-cross-i686; export WINEARCH=win32 ;;
    *) echo "run-under-wine: unknown architecture '$arch'" >&2; exit 2 ;;
esac
windows_build=$root/build-wine-$arch
mkdir -p "$windows_build"

# Wine takes the Windows code pages from the Unix locale, and names files
# through it.
export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
export WINEDEBUG=-all
export WINEPREFIX=$windows_build/wine-prefix
wineboot --init >/dev/null 2>&1 || true
# One persistent server for every run: otherwise each run may race the
# shutdown of the previous run's server.
wineserver --wait
wineserver --persistent
trap 'wineserver --kill' EXIT
code_pages=$(wine reg query 'HKLM\System\CurrentControlSet\Control\Nls\CodePage' | tr -d '\r')
if ! grep -Eq ' ACP +REG_SZ +1251$' <<<"$code_pages" || ! grep -Eq ' OEMCP +REG_SZ +866$' <<<"$code_pages"; then
    echo "run-under-wine: Wine doesn't use the Russian code pages (is the ru_RU.UTF-8 locale generated?)" >&2
    exit 1
fi
echo "Wine ($WINEARCH): ANSI code page 1251, OEM code page 866"

# GoogleTest needs std::mutex, which only the posix thread model of mingw-w64
# has; so do the tests built with it.
gtest=$windows_build/googletest
if [ ! -f "$gtest/lib/cmake/GTest/GTestConfig.cmake" ]; then
    cmake -S /usr/src/googletest -B "$windows_build/googletest-build" -DCMAKE_BUILD_TYPE=Release \
          -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-$arch.cmake" -DMINGW_W64_THREADS=posix \
          -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$gtest" >/dev/null
    cmake --build "$windows_build/googletest-build" -j2 >/dev/null
    cmake --install "$windows_build/googletest-build" >/dev/null
fi
unit_build=$windows_build/unit
sample_path="Z:${root//\//\\}\\samples\\example.flac"
(cd "$root" && cmake --preset "$preset" -B "$unit_build" -DFLACREPORT_INPUT_PATH="$sample_path" \
                     -DMINGW_W64_THREADS=posix -DBUILD_TESTING=ON -DGTest_DIR="$gtest/lib/cmake/GTest" >/dev/null)
echo "== $arch: every translation unit against the Windows SDK's min/max macros; unit tests"
# Searched before the compiler's own headers: any error here fails the tier.
CPLUS_INCLUDE_PATH=$root/tests/windows/sdk-macros cmake --build "$unit_build" -j2 >/dev/null
wine "$unit_build/tests/unit_tests.exe" --gtest_brief=1
wine "$unit_build/tests/windows_tests.exe" --gtest_brief=1

# run_suite NAME FOLDER ENCODING [gtest options]: builds the program to read
# FOLDER/песня.flac, its path given to configure in ENCODING (UTF-8, as CMake
# hands paths over, or CP1251, the ANSI code page's bytes), and runs the
# end-to-end tests against it.
run_suite() {
    local build=$windows_build/$1 folder=$2 encoding=$3
    shift 3
    local input=$folder/песня.flac
    local windows_input="Z:${input//\//\\}"
    local configured_path
    configured_path=$(printf '%s' "$windows_input" | iconv -f UTF-8 -t "$encoding")
    mkdir -p "$folder"
    (cd "$root" && cmake --preset "$preset" -B "$build" -DFLACREPORT_INPUT_PATH="$configured_path" >/dev/null)
    cmake --build "$build" >/dev/null

    export FLACREPORT_TEST_COMMAND="'$root/tests/windows/wine-launch.sh' '$build/flacreport.exe'"
    export FLACREPORT_TEST_INPUT=$input
    # What the path line must hold: the Windows path in Windows-1251, with
    # '?' for the characters that Windows-1251 lacks.
    FLACREPORT_TEST_SHOWN_PATH=$(printf '%s' "${windows_input//日本/??}" | iconv -f UTF-8 -t CP1251)
    export FLACREPORT_TEST_SHOWN_PATH
    export FLACREPORT_TEST_CRLF=1
    # A Russian Windows: the program's notes are Russian.
    export FLACREPORT_TEST_LANGUAGE=ru
    echo "== $arch: $windows_input, configured in $encoding"
    "$native_build/tests/end_to_end_tests" --gtest_brief=1 "$@"
}

run_suite cyrillic "$windows_build/work/Музыка" UTF-8 "${@:3}"

# What Explorer shows under Properties, Details: the version that CMake
# configured, and the program's names.
echo "== $arch: version resource"
exe=$windows_build/cyrillic/flacreport.exe
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$windows_build/cyrillic/CMakeCache.txt")
for tag_and_value in "FileVersion=$version" "ProductVersion=$version" "FileVersionNumber=$version.0" \
                     "ProductVersionNumber=$version.0" "ProductName=flacreport" "OriginalFileName=flacreport.exe"; do
    tag=${tag_and_value%%=*}
    value=$(exiftool -s3 "-$tag" "$exe")
    if [ "$value" != "${tag_and_value#*=}" ]; then
        echo "run-under-wine: $tag is '$value', expected '${tag_and_value#*=}'" >&2
        exit 1
    fi
    echo "  $tag: $value"
done
# Explorer shows the block of the system's language: English and Russian.
python3 "$root/tests/windows/version_check.py" "$exe" "$version"

# The Windows glue as only Windows starts the program: from Explorer in a
# console of its own (under xvfb-run: Wine needs a display for it), with a
# device at its input path, and on an MSYS2 terminal's pipe.
echo "== $arch: started as Explorer starts it; devices at the input path; an MSYS2 terminal"
glue=$windows_build/glue
mkdir -p "$glue/explorer" "$glue/other"
"$arch-w64-mingw32-g++" -municode -O2 -Wall -Wextra -static -o "$glue/other/launcher.exe" \
    "$root/tests/windows/launcher.cpp"
cp "$glue/other/launcher.exe" "$glue/explorer/explorer.exe"
for device in 'nul=\\.\NUL' "nul-ext=Z:${windows_build//\//\\}\\work\\Музыка\\nul.flac" \
              'pipe=\\.\pipe\flacreport-test' 'volume=\\.\Z:'; do
    (cd "$root" && cmake --preset "$preset" -B "$glue/devices/${device%%=*}" \
                         -DFLACREPORT_INPUT_PATH="${device#*=}" >/dev/null)
    cmake --build "$glue/devices/${device%%=*}" >/dev/null
done
python3 "$root/tests/windows/glue_check.py" "$glue" "$windows_build/cyrillic/flacreport.exe" \
        "$windows_build/work/Музыка/песня.flac" "Z:${windows_build//\//\\}\\work\\Музыка\\песня.flac" \
        "$glue/devices"

# A path of more than 260 UTF-16 units, in Cyrillic folders, as deep
# discographies reach: the plain file calls would refuse it on Windows.
segment=$(printf 'Дискография%.0s' 1 2 3 4 5 6 7 8)
long_folder="$windows_build/work/Музыка/$segment/$segment/$segment"
long_input="Z:${long_folder//\//\\}\\песня.flac"
echo "== $arch: a path of ${#long_input} UTF-16 units"
[ ${#long_input} -gt 260 ]
run_suite long-path "$long_folder" UTF-8 --gtest_filter='Walk*:VorbisCommentReport.*'
run_suite beyond-1251 "$windows_build/work/Музыка 日本" UTF-8 --gtest_filter='Walk*:VorbisCommentReport.*'
# The same program in a console, as a user runs it: it shows the path and the
# tags in full Unicode in any code page.
echo "== $arch: in a console (wine cmd in tmux), code pages 866 and 1251"
console_input="$windows_build/work/Музыка 日本/песня.flac"
python3 "$root/tests/windows/console_check.py" "$windows_build/beyond-1251/flacreport.exe" "$console_input" \
        "Z:${console_input//\//\\}"
# A path that isn't UTF-8 is opened, and shown, as the bytes it is.
run_suite ansi-path "$windows_build/work/Музыка" CP1251 --gtest_filter='Walk*:VorbisCommentReport.*'
