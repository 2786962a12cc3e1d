#!/usr/bin/env bash
# Makes samples/example.flac: two seconds of a synthesized stereo chord,
# encoded by the reference encoder, with Cyrillic tags, a seek table and padding.
# Needs the `flac` package (flac and metaflac) and python3. Run by hand.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 - "$work/audio.raw" <<'PY'
import math, struct, sys
rate, seconds = 22050, 2
with open(sys.argv[1], "wb") as out:
    for n in range(rate * seconds):
        t = n / rate
        fade = min(1.0, n / 2000, (rate * seconds - n) / 2000)
        left = 0.05 * math.sin(2 * math.pi * 440 * t) + 0.02 * math.sin(2 * math.pi * 660 * t)
        right = 0.05 * math.sin(2 * math.pi * 550 * t) + 0.02 * math.sin(2 * math.pi * 880 * t)
        out.write(struct.pack("<hh", int(32767 * fade * left), int(32767 * fade * right)))
PY

flac --silent --force --force-raw-format --endian=little --sign=signed --channels=2 \
     --bps=16 --sample-rate=22050 --seekpoint=1s --padding=1024 \
     -o "$work/example.flac" "$work/audio.raw"
metaflac --remove-all-tags \
         --set-tag="TITLE=Ёлочка" \
         --set-tag="ARTIST=Группа «Пример»" \
         --set-tag="ALBUM=Песни" \
         "$work/example.flac"
cp "$work/example.flac" "$here/example.flac"
metaflac --list "$here/example.flac" | grep -E "^METADATA|type:|is last|length:|vendor|comment\[" 
