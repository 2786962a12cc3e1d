#!/usr/bin/env bash
# Measures flacreport against the least possible report (baseline.c) and the
# tools users would otherwise run, on the same files in one run:
#   instructions executed (callgrind), wall time (hyperfine, median) and peak
#   resident memory (/usr/bin/time -v),
#   on samples/example.flac, a 5 GiB sparse file with the same metadata, a
#   file with a 16 MiB PICTURE block, and two files of 20,000 comments (one
#   of ASCII and Cyrillic text, one full of typography), where the least
#   program that writes the same comment lines (comment_writer.c) stands in
#   for the baseline. flacreport as it was before its output layer
#   (the revision in before_layer below) is measured on the sample and the
#   comments, to show what the layer costs.
# On the two comment files it also times flacreport and the comment writer in
# pairs (paired_time.py) and compares the median of their ratios.
# Prints a Markdown table and checks the targets; exits 1 when one is missed.
# Needs: apt-get install valgrind hyperfine time flac mediainfo libimage-exiftool-perl
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build-bench
files=$out/files
mkdir -p "$files"

# The file under test stands at this path; the sample until the first is there.
ln -sfn "$root/samples/example.flac" "$out/input.flac"
(cd "$root" && cmake --preset bench >/dev/null && cmake --build --preset bench -j2 >/dev/null)
cc -O2 -D_FILE_OFFSET_BITS=64 -o "$out/baseline" "$root/bench/baseline.c"
cc -O2 -o "$out/writer" "$root/bench/comment_writer.c"
# The last revision that wrote the report straight to stdout.
before_layer=7167959
rm -rf "$out/before-layer"
mkdir -p "$out/before-layer"
git -C "$root" archive "$before_layer" | tar -x -C "$out/before-layer"
cmake -S "$out/before-layer" -B "$out/before-layer/build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
      -DFLACREPORT_INPUT_PATH="$out/input.flac" >/dev/null
cmake --build "$out/before-layer/build" --target flacreport -j2 >/dev/null

# The three files: the sample, the same metadata in front of 5 GiB (sparse),
# and the sample with a picture block of the largest length a block can have
# (16 MiB less one byte) in front of its comments.
cp "$root/samples/example.flac" "$files/sample.flac"
cp "$root/samples/example.flac" "$files/sparse-5gib.flac"
truncate -s 5G "$files/sparse-5gib.flac"
python3 - "$root/samples/example.flac" "$files/picture-16mib.flac" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
pos = 4
while data[pos] & 0x7F != 4:  # find the Vorbis comment block
    pos += 4 + int.from_bytes(data[pos + 1:pos + 4], "big")
length = 0xFFFFFF
mime, description = b"image/png", b"cover"
fixed = 4 + 4 + len(mime) + 4 + len(description) + 16 + 4
body = struct.pack(">I", 3) + struct.pack(">I", len(mime)) + mime + struct.pack(">I", len(description)) \
    + description + struct.pack(">IIII", 4096, 4096, 24, 0) + struct.pack(">I", length - fixed)
body += bytes(length - len(body))
block = bytes([6]) + length.to_bytes(3, "big") + body
open(sys.argv[2], "wb").write(data[:pos] + block + data[pos:])
PY
# The sample with its Vorbis comment block replaced by one of 20,000 comments
# of 10 to 300 bytes: in comments-20k every other one ASCII and the rest
# Cyrillic; in typography-20k every one Cyrillic and ASCII text with
# typography that Windows-1251 has (three bytes each in UTF-8) and letters
# that it lacks.
for kind in comments typography; do
python3 - "$root/samples/example.flac" "$files/$kind-20k.flac" "$kind" <<'PY'
import random, sys
data = open(sys.argv[1], "rb").read()
rng = random.Random(20000)
ascii_text = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789.,-"
cyrillic_text = "абвгдеёжзийклмнопрстуфхцчшщъыьэюя АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
typography = "’—№…«»é"
names = ["TITLE", "ARTIST", "ALBUM", "COMMENT", "LYRICS", "GENRE", "PERFORMER", "DESCRIPTION"]
comments = []
for n in range(20000):
    size = rng.randint(10, 300)
    if sys.argv[3] == "typography":
        alphabet = (ascii_text if n % 2 == 0 else cyrillic_text) + typography * 2
    else:
        alphabet = ascii_text if n % 2 == 0 else cyrillic_text
    text = rng.choice(names) + "="
    if sys.argv[3] == "typography":  # every line holds ’ (three bytes) and é (lacking)
        text += "’é"
    while len(text.encode()) < size:
        character = rng.choice(alphabet)
        # Two é side by side (no letter around them) read as the Latin-1
        # mojibake of Windows-1251 "йй": genuine text has none.
        if not (character == "é" and text.endswith("é")):
            text += character
    while len(text.encode()) > size:  # whole characters only
        text = text[:-1]
    comments.append(text.encode())
vendor = b"reference libFLAC 1.4.2 20221022"
body = len(vendor).to_bytes(4, "little") + vendor + len(comments).to_bytes(4, "little")
body += b"".join(len(c).to_bytes(4, "little") + c for c in comments)
pos = 4
while data[pos] & 0x7F != 4:
    pos += 4 + int.from_bytes(data[pos + 1:pos + 4], "big")
old = int.from_bytes(data[pos + 1:pos + 4], "big")
header = bytes([data[pos] & 0x80 | 4]) + len(body).to_bytes(3, "big")
open(sys.argv[2], "wb").write(data[:pos] + header + body + data[pos + 4 + old:])
PY
done

# Every measured command runs with the same small environment, so that the
# loader's start-up work is the same for all.
clean_env=(env -i PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8)

tool_command() {  # tool file -> command line
    case $1 in
        flacreport) echo "$out/flacreport" ;;
        baseline) echo "$out/baseline $2" ;;
        writer) echo "$out/writer $2" ;;
        before-layer) echo "$out/before-layer/build/flacreport" ;;
        metaflac) echo "metaflac --list $2" ;;
        mediainfo) echo "mediainfo $2" ;;
        exiftool) echo "exiftool $2" ;;
    esac
}

instructions() {
    local log=$out/callgrind.log
    # shellcheck disable=SC2086
    "${clean_env[@]}" valgrind --tool=callgrind --callgrind-out-file=/dev/null $1 >/dev/null 2>"$log"
    sed -n 's/.*Collected : \([0-9]*\).*/\1/p' "$log" | tail -n 1
}

median_ms() {
    hyperfine --shell=none --warmup 3 --runs "$2" --export-json "$out/hyperfine.json" \
              "${clean_env[*]} $1" >/dev/null 2>&1
    python3 -c 'import json,sys; print("%.2f" % (json.load(open(sys.argv[1]))["results"][0]["median"] * 1000))' \
            "$out/hyperfine.json"
}

peak_kib() {
    # shellcheck disable=SC2086
    "${clean_env[@]}" /usr/bin/time -v $1 2>&1 >/dev/null | sed -n 's/.*Maximum resident set size (kbytes): //p'
}

declare -A count rss
table="| File | Tool | Instructions | Median wall time (ms) | Peak RSS (KiB) |
|---|---|---:|---:|---:|"
for file in sample sparse-5gib picture-16mib comments-20k typography-20k; do
    path=$files/$file.flac
    ln -sfn "$path" "$out/input.flac"
    others="baseline before-layer"
    case $file in
        comments-20k) others="writer before-layer" ;;
        typography-20k) others=writer ;;
        sparse-5gib|picture-16mib) others=baseline ;;
    esac
    for tool in flacreport $others metaflac mediainfo exiftool; do
        command=$(tool_command "$tool" "$path")
        runs=30
        case $tool in exiftool|mediainfo) runs=10 ;; esac
        [ "$tool/$file" = metaflac/picture-16mib ] && runs=5
        count[$tool/$file]=$(instructions "$command")
        rss[$tool/$file]=$(peak_kib "$command")
        table+="
| $file | $tool | ${count[$tool/$file]} | $(median_ms "$command" "$runs") | ${rss[$tool/$file]} |"
        echo "measured $tool on $file" >&2
    done
done

echo "$table"
echo
missed=0
check() {  # description value limit
    local verdict=met
    python3 -c "import sys; sys.exit(0 if $2 <= $3 else 1)" || { verdict=MISSED; missed=1; }
    printf -- '- %s: %.4f (target at most %s): %s\n' "$1" "$2" "$3" "$verdict"
}
for file in sample sparse-5gib picture-16mib; do
    check "$file: flacreport / baseline instructions" \
        "$(python3 -c "print(${count[flacreport/$file]} / ${count[baseline/$file]})")" 1.25
    check "$file: flacreport / metaflac --list instructions" \
        "$(python3 -c "print(${count[flacreport/$file]} / ${count[metaflac/$file]})")" 0.25
    check "$file: flacreport peak RSS above the baseline's, MiB" \
        "$(python3 -c "print((${rss[flacreport/$file]} - ${rss[baseline/$file]}) / 1024)")" 1
done
for file in sparse-5gib picture-16mib; do
    check "$file: flacreport instructions off the sample's, relative" \
        "$(python3 -c "print(abs(${count[flacreport/$file]} / ${count[flacreport/sample]} - 1))")" 0.02
done
# On the sample, the few thousand instructions of plain code's first calls
# (each libc function a run calls costs a symbol lookup) weigh as they do
# against the baseline. Comments are read in one plain pass each, decided
# and shown alike for every destination: they may cost half as much again
# as the least program that converts them.
check "sample: instructions the output layer adds, relative" \
    "$(python3 -c "print(${count[flacreport/sample]} / ${count[before-layer/sample]} - 1)")" 0.05
for file in comments-20k typography-20k; do
    check "$file: flacreport / comment writer instructions" \
        "$(python3 -c "print(${count[flacreport/$file]} / ${count[writer/$file]})")" 1.5
    check "$file: flacreport / metaflac --list instructions" \
        "$(python3 -c "print(${count[flacreport/$file]} / ${count[metaflac/$file]})")" 0.25
done

# Wall time against the comment writer, in pairs: each round runs both, so
# that a slow moment of the machine weighs on both alike.
for file in comments-20k typography-20k; do
    ln -sfn "$files/$file.flac" "$out/input.flac"
    read -r own_ms writer_ms ratio < <(python3 "$root/bench/paired_time.py" 60 "$out/flacreport" \
                                      "$out/writer $files/$file.flac")
    echo "- $file: median wall time of 60 paired runs, flacreport $own_ms ms, comment writer $writer_ms ms"
    check "$file: flacreport / comment writer wall time, median of the paired ratios" "$ratio" 1.5
done

# The comment lines, worked out here from the tags as metaflac lists them:
# the characters that begin within the first 256 bytes, in Windows-1251 with
# '?' for what it lacks.
for file in comments-20k typography-20k; do
    ln -sfn "$files/$file.flac" "$out/input.flac"
    "$out/flacreport" | grep -a "^CommentLine: " >"$out/$file-lines.txt"
    metaflac --export-tags-to=- "$files/$file.flac" | python3 -c '
import sys
for line in sys.stdin.buffer.read().decode().split("\n")[:-1]:
    kept, size = "", 0
    for character in line:
        if size >= 256:
            break
        kept += character
        size += len(character.encode())
    sys.stdout.buffer.write(b"CommentLine: " + kept.encode("cp1251", "replace") + b"\n")
' >"$out/$file-lines.expected"
    "$out/writer" "$files/$file.flac" >"$out/$file-writer-lines.txt"
    if cmp -s "$out/$file-lines.txt" "$out/$file-lines.expected"; then
        echo "- $file: all $(wc -l <"$out/$file-lines.txt") comment lines as worked out from metaflac's tags: met"
    else
        echo "- $file: comment lines differ from those worked out from metaflac's tags: MISSED"
        missed=1
    fi
    if cmp -s "$out/$file-writer-lines.txt" "$out/$file-lines.txt"; then
        echo "- $file: the comment writer writes the same lines: met"
    else
        echo "- $file: the comment writer's lines differ from flacreport's: MISSED"
        missed=1
    fi
done
exit $missed
