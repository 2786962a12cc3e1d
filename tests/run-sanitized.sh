#!/usr/bin/env bash
# Builds everything with clang under the address and undefined-behaviour
# sanitizers and runs the whole test suite (the `sanitize` preset). A
# sanitizer report in the program ends it with status 86, which no test accepts.
# Needs clang and libclang-rt-14-dev.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset sanitize
cmake --build --preset sanitize -j2
ctest --preset sanitize
