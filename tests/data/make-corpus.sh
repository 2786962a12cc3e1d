#!/usr/bin/env bash
# Makes the conformance corpus: small FLAC files written by the reference
# encoder and tagged with metaflac, from audio synthesized here, and beside each
# NAME.flac the view of it that metaflac --list gives (NAME.list); for some, the
# comment lines as another reader of tags sees them (NAME.lines). The tests
# read only the committed results, so this is run by hand, after
# `apt-get install flac python3-mutagen`.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# synth RATE CHANNELS BITS SECONDS: quiet tones, a different pitch per channel.
synth() {
    python3 - "$@" <<'PY'
import math, struct, sys
rate, channels, bits, seconds = int(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3]), float(sys.argv[4])
peak = (1 << (bits - 1)) - 1
frames = int(rate * seconds)
out = bytearray()
for n in range(frames):
    for c in range(channels):
        value = int(peak * 0.02 * math.sin(2 * math.pi * (220 + 110 * c) * n / rate))
        out += value.to_bytes(bits // 8, "little", signed=True)
sys.stdout.buffer.write(out)
PY
}

# encode NAME RATE CHANNELS BITS SECONDS [flac options...]
encode() {
    local name=$1 rate=$2 channels=$3 bits=$4 seconds=$5
    shift 5
    synth "$rate" "$channels" "$bits" "$seconds" >"$name.raw"
    flac --silent --force --force-raw-format --endian=little --sign=signed --channels="$channels" \
         --bps="$bits" --sample-rate="$rate" "$@" -o "$name.flac" "$name.raw"
    metaflac --remove-all-tags "$name.flac"
}

tags() { local file=$1; shift; local tag; for tag in "$@"; do metaflac --set-tag="$tag" "$file"; done; }

encode cyrillic-8k-mono-8bit 8000 1 8 1.0 --padding=256
tags cyrillic-8k-mono-8bit.flac "TITLE=Ёжик и ёлка" "ARTIST=Дед Мороз" "ALBUM=ЁЁЁ ёёё" "GENRE=Детская"

encode hires-192k-stereo-24bit 192000 2 24 0.2 --padding=512
tags hires-192k-stereo-24bit.flac "TITLE=Hi-Res Test" "ARTIST=Synth" "DATE=2026"

encode surround-48k-6ch 48000 6 16 0.2 --padding=128
tags surround-48k-6ch.flac "TITLE=Шесть каналов" "CHANNELS=5.1"

encode latin1-accents 44100 2 16 0.3 --padding=64
tags latin1-accents.flac "TITLE=Café déjà vu" "ARTIST=Mötley Über" "COPYRIGHT=© 2026" "UNIT=5 µs"

encode unconvertible 22050 1 16 0.5 --padding=64
tags unconvertible.flac "TITLE=Песня — live" "TRACK=№ 5" "ARTIST=東京" "MOOD=ok 🎵 fine" "ALBUM=Альбом"

# Tags as real releases write them: typography that Windows-1251 has, and
# letters that it lacks.
encode typography 44100 2 16 0.3 --padding=64
tags typography.flac "TITLE=Don’t Stop Me Now" "ALBUM=Симфония № 5 до минор" "TITLE=Кино — Группа крови" \
    "ALBUM=Live… in Moscow" "ARTIST=“Аквариум”" "PRICE=€5" "ARTIST=Motörhead" "ARTIST=Beyoncé" \
    "ARTIST=Straße" "COMMENT=½" "ARTIST=Dvořák" "TITLE=„Вальс“" "DATE=1999–2001" "LABEL=Мелодия™" \
    "TITLE=«Ёж» © °" "ARTIST=Björk" "ARTIST=Sigur Rós" "TITLE=‘Single’ ‚low‘ † ‡ • ‰ ‹ ›" \
    "ARTIST=東京事変" "MOOD=ok 😀 fine" "TITLE=Ђорђе Балашевић" "COPYRIGHT=℗ 2001 Мелодия"
# The comment lines as mutagen reads the tags, in Python's cp1251 codec with
# '?' for each character the code page lacks: the characters that begin
# within the first 256 bytes, control characters shown as '?'.
/usr/bin/python3 - typography.flac >typography.lines <<'PY'
import sys
from mutagen.flac import FLAC
for key, value in FLAC(sys.argv[1]).tags:
    kept, size = "", 0
    for character in key + "=" + value:
        if size >= 256:
            break
        kept += character
        size += len(character.encode())
    line = bytes(b if (b >= 0x20 or b == 9) and b != 0x7F else 0x3F for b in kept.encode("cp1251", "replace"))
    sys.stdout.buffer.write(b"CommentLine: " + line + b"\n")
PY

long256=$(python3 -c 'print("COMMENT=" + "Привет, мир! " * 30)')
long2048=$(python3 -c 'print("LYRICS=" + "Ёлка " * 500)')
encode long-comments 16000 1 16 0.5 --padding=64
tags long-comments.flac "TITLE=Длинные" "$long256" "$long2048"

encode many-comments 11025 1 16 0.5 --padding=64
python3 -c '
for i in range(300):
    print("TAG%03d=Значение %d" % (i, i))' >many.tags
metaflac --import-tags-from=many.tags many-comments.flac

encode empty-values 32000 2 16 0.3 --padding=64
tags empty-values.flac "TITLE=" "ARTIST=" "COMMENT=" "ALBUM=Непустой"

encode no-vorbis-comment 24000 1 16 0.5 --padding=64
metaflac --remove --block-type=VORBIS_COMMENT no-vorbis-comment.flac

encode large-padding 44100 1 16 0.3 --padding=65536
tags large-padding.flac "TITLE=Большой отступ"

# A cue sheet needs CD audio: 44.1 kHz, 16 bits, stereo.
encode cuesheet-cd 44100 2 16 0.4 --padding=64
cat >disc.cue <<'CUE'
FILE "disc.wav" WAVE
  TRACK 01 AUDIO
    INDEX 01 00:00:00
  TRACK 02 AUDIO
    INDEX 01 00:00:15
CUE
metaflac --import-cuesheet-from=disc.cue cuesheet-cd.flac
tags cuesheet-cd.flac "TITLE=Трек с разметкой"

encode picture 44100 2 16 0.3 --padding=64
python3 - <<'PY'
import struct, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
rows = b"".join(b"\x00" + bytes(v for x in range(32) for v in (x * 8, y * 8, 128)) for y in range(32))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 32, 32, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
open("cover.png", "wb").write(png)
PY
metaflac --import-picture-from="3||Обложка||cover.png" picture.flac
tags picture.flac "TITLE=С картинкой" "ARTIST=Художник"

encode seektable-dense 44100 2 16 0.5 --padding=64 --seekpoint=10x
tags seektable-dense.flac "TITLE=Seek" "ARTIST=Ёлкин"

rm -f "$here"/*.flac "$here"/*.list "$here"/*.lines
cp *.lines "$here"
for file in *.flac; do
    cp "$file" "$here/$file"
    metaflac --list "$file" >"$here/${file%.flac}.list"
done

# Copies of one file with ID3v2 tags in front, as taggers write them: mutagen
# (versions 2.3 and 2.4, with its padding and without) and the id3v2 tool
# (which also appends an ID3v1 tag). Each is listed as metaflac lists the
# file without its tags: the report must be the same, but for the bit rate.
source=cyrillic-8k-mono-8bit.flac
for variant in v23-padded v23-unpadded v24-padded v24-unpadded; do
    cp "$source" "id3-mutagen-$variant.flac"
    /usr/bin/python3 - "id3-mutagen-$variant.flac" "$variant" <<'PY'
import sys
from mutagen.id3 import ID3, TIT2, TPE1, COMM
path, variant = sys.argv[1], sys.argv[2]
tags = ID3()
tags.add(TIT2(encoding=3, text="Ёжик и ёлка"))
tags.add(TPE1(encoding=3, text="Дед Мороз"))
tags.add(COMM(encoding=3, lang="rus", desc="", text="Тег ID3 перед потоком FLAC"))
padding = (lambda info: 0) if variant.endswith("unpadded") else None
tags.save(path, v2_version=3 if variant.startswith("v23") else 4, padding=padding)
PY
done
cp "$source" id3-tool.flac
id3v2 --song "Ezhik" --artist "Ded Moroz" --year 2026 id3-tool.flac
for file in id3-*.flac; do
    # The stream behind the tag is the source file, byte for byte.
    python3 - "$file" "$source" <<'PY'
import sys
tagged, source = open(sys.argv[1], "rb").read(), open(sys.argv[2], "rb").read()
start = tagged.index(b"fLaC")
assert tagged[:3] == b"ID3" and tagged[start:start + len(source)] == source, sys.argv[1]
PY
    cp "$file" "$here/$file"
    metaflac --list "$source" >"$here/${file%.flac}.list"
done
ls -l "$here"
