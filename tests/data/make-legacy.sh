#!/usr/bin/env bash
# Makes FLAC files whose tags aren't UTF-8, the way they come about in the
# wild: ffmpeg converting MP3s tagged on an old Windows; and files whose
# UTF-8 a tool read as a single-byte code page and wrote out as UTF-8 again
# (legacy-utf8-*): flac -T and metaflac --import-tags-from in a shell whose
# locale is ru_RU.CP1251, id3lib's id3tag in a UTF-8 shell (frames marked
# Latin-1 that hold UTF-8) and that file after mid3iconv -e CP1251, each MP3
# through ffmpeg. Beside each
# legacy-NAME.flac, the comment lines that each destination must get, worked
# out here with Python's codecs from the texts the tags were written from:
#   NAME.pipe    a file or a pipe: Windows-1251 bytes
#   NAME.utf8    a terminal that shows UTF-8: the characters
#   NAME.koi8r   a KOI8-R terminal: the characters in KOI8-R, '?' for what it
#                lacks and for bytes 0x80..0x9F
# The tests read only the committed results, so this is run by hand, after
# `apt-get install ffmpeg python3-mutagen flac libid3-tools locales`, as
# root (it makes the ru_RU.CP1251 locale with localedef).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

ffmpeg -hide_banner -loglevel error -f lavfi -i "sine=frequency=440:duration=0.5" -ac 1 -ar 22050 \
       -c:a libmp3lame -b:a 32k -id3v2_version 0 -write_id3v1 0 plain.mp3
ffmpeg -hide_banner -loglevel error -f lavfi -i "sine=frequency=440:duration=0.5" -ac 1 -ar 22050 plain.wav

# UTF-8 read as Windows-1251: flac and metaflac take their arguments and
# files in the locale's character set.
localedef -i ru_RU -f CP1251 ru_RU.CP1251
title="Звезда по имени Солнце" artist="Кино" album="Группа крови"
LC_ALL=ru_RU.CP1251 flac -s -T "TITLE=$title" -T "ARTIST=$artist" -T "ALBUM=$album" \
    -o legacy-utf8-flac-tags.flac plain.wav 2>/dev/null
LC_ALL=ru_RU.CP1251 flac -s -o legacy-utf8-metaflac-import.flac plain.wav 2>/dev/null
printf 'TITLE=%s\nARTIST=%s\nALBUM=%s\n' "$title" "$artist" "$album" >tags.txt
LC_ALL=ru_RU.CP1251 metaflac --import-tags-from=tags.txt legacy-utf8-metaflac-import.flac
# UTF-8 read as Latin-1: id3tag writes the shell's UTF-8 bytes into frames
# marked Latin-1; mid3iconv -e CP1251 then reads them as Windows-1251.
cp plain.mp3 legacy-utf8-id3tag.mp3
LC_ALL=C.UTF-8 id3tag -2 -s "$title" -a "$artist" -A "$album" legacy-utf8-id3tag.mp3 >/dev/null
cp legacy-utf8-id3tag.mp3 legacy-utf8-mid3iconv.mp3
mid3iconv -q -e CP1251 legacy-utf8-mid3iconv.mp3

/usr/bin/python3 - <<'PY'
import shutil
from mutagen.id3 import ID3, TALB, TIT2, TPE1

def id3v1(title, artist, album, year):
    field = lambda data, size: data[:size].ljust(size, b"\0")
    return b"TAG" + field(title, 30) + field(artist, 30) + field(album, 30) + field(year, 4) + bytes(30) + b"\xff"

audio = open("plain.mp3", "rb").read()
# An ID3v1 tag holds the ANSI bytes of the Windows that wrote it.
russian = ("Звезда по имени Солнце", "Кино", "Группа крови")
open("legacy-id3v1-cp1251.mp3", "wb").write(audio + id3v1(*(t.encode("cp1251") for t in russian), b"1989"))
western = ("Jóga", "Björk", "Homogenic")
open("legacy-id3v1-latin1.mp3", "wb").write(audio + id3v1(*(t.encode("latin-1") for t in western), b"1997"))
# Winamp-era taggers wrote those bytes into ID3v2.3 frames marked Latin-1.
shutil.copy("plain.mp3", "legacy-id3v2-latin1-cp1251.mp3")
tags = ID3()
for frame, text in zip((TIT2, TPE1, TALB), ("Пачка сигарет", "Кино", "Последний герой")):
    tags.add(frame(encoding=0, text=text.encode("cp1251").decode("latin-1")))
tags.save("legacy-id3v2-latin1-cp1251.mp3", v2_version=3)

# What each file's comments are meant to read as, in ffmpeg's order and names.
encoder = "encoder=Lavf59.27.100"
meant = {
    "legacy-id3v1-cp1251": ["title=" + russian[0], "artist=" + russian[1], "album=" + russian[2], "date=1989",
                            encoder],
    # Western code pages aren't guessed: each Latin-1 letter's byte is '?'.
    "legacy-id3v1-latin1": ["title=J?ga", "artist=Bj?rk", "album=Homogenic", "date=1997", encoder],
    "legacy-id3v2-latin1-cp1251": ["title=Пачка сигарет", "artist=Кино", "album=Последний герой", encoder],
}
for name, lines in meant.items():
    def write(suffix, encode):
        with open(name + "." + suffix, "wb") as out:
            for line in lines:
                out.write(b"CommentLine: " + encode(line) + b"\n")
    write("pipe", lambda text: text.encode("cp1251"))
    write("utf8", lambda text: text.encode("utf-8"))
    write("koi8r", lambda text: bytes(0x3F if 0x80 <= b <= 0x9F else b for b in text.encode("koi8_r", "replace")))
PY

for mp3 in legacy-*.mp3; do
    ffmpeg -hide_banner -loglevel error -i "$mp3" -c:a flac "${mp3%.mp3}.flac"
done

/usr/bin/python3 - <<'PY'
from mutagen.flac import FLAC
# UTF-8 stored twice reads as the text it was, in the file's own order and
# names of the comments, as mutagen lists them.
meant = {"title": "Звезда по имени Солнце", "artist": "Кино", "album": "Группа крови"}
for name in ("legacy-utf8-flac-tags", "legacy-utf8-metaflac-import", "legacy-utf8-id3tag", "legacy-utf8-mid3iconv"):
    lines = [key + "=" + meant.get(key.lower(), value) for key, value in FLAC(name + ".flac").tags]
    for suffix, encode in (("pipe", lambda text: text.encode("cp1251")), ("utf8", lambda text: text.encode("utf-8")),
                           ("koi8r", lambda text: bytes(0x3F if 0x80 <= b <= 0x9F else b
                                                        for b in text.encode("koi8_r", "replace")))):
        with open(name + "." + suffix, "wb") as out:
            for line in lines:
                out.write(b"CommentLine: " + encode(line) + b"\n")
PY
rm -f "$here"/legacy-*
cp legacy-*.flac legacy-*.pipe legacy-*.utf8 legacy-*.koi8r "$here"
ls -l "$here"/legacy-*
