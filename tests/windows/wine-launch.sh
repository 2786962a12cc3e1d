#!/usr/bin/env bash
# Runs a Windows program under Wine, passing on its standard output and exit
# status. Wine itself now and then fails to start a program on a loaded
# machine ("wine client error"); flacreport always begins its output with the
# "Input file" line, so a run without it never reached the program and is
# tried again, up to three times.
set -u
output=$(mktemp)
trap 'rm -f "$output"' EXIT
for attempt in 1 2 3; do
    wine "$@" >"$output"
    status=$?
    if head -c 12 "$output" | grep -q "^Input file: "; then break; fi
    echo "wine-launch: attempt $attempt produced no program output (status $status)" >&2
done
cat "$output"
exit "$status"
