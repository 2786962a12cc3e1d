#!/usr/bin/env python3
"""Runs flacreport.exe in a real Windows console, `wine cmd` inside tmux, and
reads the screen back with `tmux capture-pane`: once in the console's default
code page (866 on a Russian-language system) and once after `chcp 1251`. Every
line on the screen must read as the report means it, whatever the code page.
Then `flacreport.exe > out.txt` in the same console must write the report's
exact bytes. Last, the files with legacy tags that ffmpeg made show their
comments as Python's codecs give them, on the screen and in a file.

The expected report is worked out here from the tags themselves, with
Python's codecs: on the screen every comment shows the characters it holds
(Dvořák, Björk, 東京 among them), control characters as '?'; in a file its
bytes are the same text in Windows-1251, '?' for what the code page lacks,
the vendor string as stored and the path in Windows-1251. A file that can't
be opened puts the system's reason on the screen, from standard error.

Usage: console_check.py EXE UNIX_INPUT WINDOWS_INPUT
  EXE            the flacreport.exe to run, built to read WINDOWS_INPUT
  UNIX_INPUT     where this machine writes the input file
  WINDOWS_INPUT  the same file as the program names it (Z:\\...)
Needs tmux, Wine with WINEPREFIX set, and a UTF-8 locale.
"""
import os
import subprocess
import sys
import time

import checks
from checks import check
from report_lines import SEPARATOR, block, file_line, shown_comment, stream_info, vorbis_comment

exe, unix_input, windows_input = sys.argv[1:4]
folder, program = os.path.split(exe)
socket = "flacreport-console-%d" % os.getpid()


def tmux(*args):
    return subprocess.run(["tmux", "-u", "-L", socket, *args], check=True, capture_output=True).stdout


# Each case: the file (None: no file), the size it is extended to, and the
# report after the "Input file" line as (kind, bytes) lines, where kind says
# how the bytes read: "ascii", "comment" (the comment as stored, after the
# label) or "utf-8" (the vendor string as stored); a ("reason", None) line
# stands for the one line of standard error, which only a screen shows.
def overview_example():
    vorbis = vorbis_comment(b"example encoder", ["TITLE=Песня".encode(), "ARTIST=Группа".encode()])
    data = b"fLaC" + block(False, 0, stream_info(44100, 2, 10584000)) + block(False, 3, bytes(36)) \
        + block(False, 4, vorbis) + block(True, 1, bytes(8192))
    lines = [("ascii", b"Sample rate: 44100"), ("ascii", b"Channels: 2"),
             ("ascii", b"Playtime: 240.000000 sec = 04:00"), ("ascii", b"Bitrate: 833333 bps"),
             ("ascii", SEPARATOR), ("ascii", b"VORBIS_COMMENT found."), ("ascii", b"BlockLength = 66 bytes"),
             ("utf-8", b"Vendor string: example encoder"), ("ascii", b"CommentsCount: 2"),
             ("comment", "TITLE=Песня".encode()), ("comment", "ARTIST=Группа".encode()), ("ascii", SEPARATOR)]
    assert [file_line(*line) for line in lines[9:11]] == [b"CommentLine: TITLE=\xCF\xE5\xF1\xED\xFF",
                                                          b"CommentLine: ARTIST=\xC3\xF0\xF3\xEF\xEF\xE0"]
    return data, 25000000, lines, 0


def tag_text():
    vendor = "кодер 日本 ".encode() + b"\xFF v1 \xC2\x9B"
    # Wine's console shows a character beyond U+FFFF as two U+FFFD: the
    # units such a character becomes are checked in the unit tests.
    tags = ["TITLE=Ёлка «Новый год»", "ARTIST=Antonín Dvořák", "ALBUM=Björk — Homogenic",
            "COMPOSER=Camille Saint-Saëns", "COMMENT=東京 ½ ℗", "NUMBER=№5 и дальше", "NAME=Ђорђе",
            "ESCAPE=a\x1b[31mred\x07\x9b", "TYPO=Don’t — № 5… „Вальс“ €5 é"]
    comments = [tag.encode() for tag in tags]
    vorbis = vorbis_comment(vendor, comments)
    data = b"fLaC" + block(False, 0, stream_info(44100, 2, 44100)) + block(True, 4, vorbis)
    # The vendor string as stored, but for the C1 control U+009B (CSI), which
    # shows as '?'; the byte that isn't UTF-8 reads as U+FFFD.
    shown_vendor = "кодер 日本 ".encode() + b"\xFF v1 ?"
    # On the screen every character shows as itself, control characters as
    # '?'; in a file what Windows-1251 lacks (í ř ö ë 東京 é) shows as '?'.
    lines = [("ascii", b"Sample rate: 44100"), ("ascii", b"Channels: 2"),
             ("ascii", b"Playtime: 1.000000 sec = 00:01"), ("ascii", b"Bitrate: %d bps" % (len(data) * 8)),
             ("ascii", SEPARATOR), ("ascii", b"VORBIS_COMMENT found."),
             ("ascii", b"BlockLength = %d bytes" % len(vorbis)), ("utf-8", b"Vendor string: " + shown_vendor),
             ("ascii", b"CommentsCount: %d" % len(tags))]
    lines += [("comment", tag) for tag in comments]
    assert file_line(*lines[-1]) == b"CommentLine: TYPO=Don\x92t \x97 \xB9 5\x85 \x84\xC2\xE0\xEB\xFC\xF1\x93 \x885 ?"
    assert shown_comment(comments[7]) == "ESCAPE=a?[31mred??"
    return data, 0, lines + [("ascii", SEPARATOR)], 0


def many_comments():
    # More text than the console is handed at once, so that it goes over in
    # several pieces.
    words = ["Ёлка", "Песня", "Группа", "Дискография", "альбом"]
    comments = [("C%03d=" % n + " ".join(words[(n + k) % 5] for k in range(12))).encode() for n in range(400)]
    vendor = "кодер 日本語".encode()
    vorbis = vorbis_comment(vendor, comments)
    data = b"fLaC" + block(False, 0, stream_info(44100, 2, 44100)) + block(True, 4, vorbis)
    lines = [("ascii", b"Sample rate: 44100"), ("ascii", b"Channels: 2"),
             ("ascii", b"Playtime: 1.000000 sec = 00:01"), ("ascii", b"Bitrate: %d bps" % (len(data) * 8)),
             ("ascii", SEPARATOR), ("ascii", b"VORBIS_COMMENT found."),
             ("ascii", b"BlockLength = %d bytes" % len(vorbis)), ("utf-8", b"Vendor string: " + vendor),
             ("ascii", b"CommentsCount: 400")]
    lines += [("comment", c) for c in comments]
    return data, 0, lines + [("ascii", SEPARATOR)], 0


def legacy_tags():
    # Tags that aren't UTF-8: Windows-1251 bytes, as an ID3v1 tag holds
    # them; their Latin-1 reading in UTF-8, as ffmpeg writes an ID3v2 frame
    # marked Latin-1; and Latin-1, which isn't guessed. A screen shows the
    # letters, a file gets the Windows-1251 bytes. Each line is given as
    # ("given", (what the screen shows, what a file gets)).
    title, album = "Звезда по имени Солнце", "Группа крови"
    # A comment longer than a line shows, cut with '…' on the screen only.
    lyrics = "LYRICS=" + "Ёлка " * 60
    comments = [b"TITLE=" + title.encode("cp1251"), b"ALBUM=" + album.encode("cp1251").decode("latin-1").encode(),
                b"ARTIST=Bj\xF6rk", lyrics.encode()]
    vorbis = vorbis_comment(b"Lavf59.27.100", comments)
    data = b"fLaC" + block(False, 0, stream_info(44100, 2, 44100)) + block(True, 4, vorbis)
    lines = [("ascii", b"Sample rate: 44100"), ("ascii", b"Channels: 2"),
             ("ascii", b"Playtime: 1.000000 sec = 00:01"), ("ascii", b"Bitrate: %d bps" % (len(data) * 8)),
             ("ascii", SEPARATOR), ("ascii", b"VORBIS_COMMENT found."),
             ("ascii", b"BlockLength = %d bytes" % len(vorbis)), ("utf-8", b"Vendor string: Lavf59.27.100"),
             ("ascii", b"CommentsCount: 4"),
             ("given", ("TITLE=" + title, b"TITLE=" + title.encode("cp1251"))),
             ("given", ("ALBUM=" + album, b"ALBUM=" + album.encode("cp1251"))),
             ("given", ("ARTIST=Bj?rk", b"ARTIST=Bj?rk"))]
    # The characters that begin within the first 256 bytes of the UTF-8.
    kept = lyrics.encode()[:256].decode("utf-8", "ignore")
    lines += [("given", (kept + "…", kept.encode("cp1251"))), ("ascii", SEPARATOR)]
    return data, 0, lines, 0


def missing_file():
    return None, 0, [("ascii", b"ERROR: Can't open file"), ("reason", None)], 1


# A Russian Windows: the program's own words are Russian too.
REASON = "flacreport: Не удаётся открыть файл: "


def screen_text(kind, line):
    if kind == "comment":
        return "CommentLine: " + shown_comment(line)
    if kind == "given":
        return "CommentLine: " + line[0]
    if kind == "reason":
        return REASON + "<the system's message>"
    return line.decode("utf-8", errors="replace") if kind == "utf-8" else line.decode("ascii")


def expected_screen(lines):
    return ["Input file: " + windows_input] + [screen_text(kind, line) for kind, line in lines]


def with_reason_read(actual, expected):
    """The system's message is in its own words and language: any one line
    of text after the lead stands for it."""
    return [a if e == REASON + "<the system's message>" and a.startswith(REASON) and len(a) > len(REASON) else e
            for a, e in zip(actual, expected)] + expected[len(actual):]


def expected_bytes(lines):
    # What Windows-1251 lacks shows as '?', a character each.
    path = windows_input.encode("cp1251", errors="replace")
    return b"".join(line + b"\r\n" for line in [b"Input file: " + path] +
                    [file_line(kind, line) for kind, line in lines if kind != "reason"])


def prepare(data, size):
    if data is None:
        if os.path.exists(unix_input):
            os.remove(unix_input)
        return
    with open(unix_input, "wb") as file:
        file.write(data)
        if size:
            file.truncate(size)


run_count = 0


def screen_lines():
    screen = tmux("capture-pane", "-p", "-J", "-t", "console", "-S", "-", "-E", "-").decode()
    return [line.rstrip() for line in screen.split("\n")]


def wait_for_prompt():
    """Keys typed before cmd reads them reach it mangled: wait for its prompt."""
    deadline = time.time() + 90
    while time.time() < deadline:
        if any(line.endswith(">") for line in screen_lines()):
            return
        time.sleep(0.2)
    sys.exit("console_check: cmd showed no prompt in 90 s:\n" + "\n".join(screen_lines()))


def run_in_console(command):
    """Types command into the console; returns the screen lines it printed."""
    global run_count
    run_count += 1
    begin, end = "==begin %d==" % run_count, "==end %d==" % run_count
    tmux("send-keys", "-t", "console", "-l",
         "echo %s & %s & (if errorlevel 1 (echo status 1) else (echo status 0)) & echo %s" % (begin, command, end))
    tmux("send-keys", "-t", "console", "Enter")
    deadline = time.time() + 90
    while time.time() < deadline:
        screen = screen_lines()
        if begin in screen and end in screen:
            return screen[screen.index(begin) + 1:screen.index(end)]
        time.sleep(0.2)
    sys.exit("console_check: no output from '%s' in 90 s; the screen reads:\n%s" % (command, "\n".join(screen)))


cases = [("the overview's example", overview_example), ("vendor and comment text", tag_text),
         ("many comments", many_comments), ("legacy tags", legacy_tags), ("a missing file", missing_file)]
# The history must hold every line of a run; it is set before the pane exists.
tmux("start-server", ";", "set-option", "-g", "history-limit", "100000", ";",
     "new-session", "-d", "-s", "console", "-x", "250", "-y", "50", "-c", folder, "wine cmd")
try:
    wait_for_prompt()
    for code_page in ("866", "1251"):
        if code_page != "866":
            run_in_console("chcp %s >NUL" % code_page)
        chcp = run_in_console("chcp")
        check("the console's code page is %s" % code_page, [code_page in " ".join(chcp)], [True])
        for name, make in cases:
            data, size, lines, status = make()
            prepare(data, size)
            screen = run_in_console(program)
            check("%s in code page %s" % (name, code_page), screen,
                  with_reason_read(screen, expected_screen(lines) + ["status %d" % status]))
    out = os.path.join(folder, "out.txt")
    for name, make in cases:
        data, size, lines, _ = make()
        prepare(data, size)
        run_in_console("%s > out.txt" % program)
        with open(out, "rb") as file:
            written = file.read()
        check("%s: '%s > out.txt' writes the report's bytes" % (name, program), [written], [expected_bytes(lines)])
    # Files that ffmpeg made from MP3s with legacy tags (tests/data/make-legacy.sh):
    # the screen shows the comment lines of NAME.utf8, a file gets those of
    # NAME.pipe, both worked out with Python's codecs.
    data_folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
    for name in ("legacy-id3v1-cp1251", "legacy-id3v2-latin1-cp1251", "legacy-id3v1-latin1", "legacy-utf8-flac-tags",
                 "legacy-utf8-metaflac-import", "legacy-utf8-id3tag", "legacy-utf8-mid3iconv"):
        with open(os.path.join(data_folder, name + ".flac"), "rb") as file:
            prepare(file.read(), 0)
        with open(os.path.join(data_folder, name + ".utf8"), "rb") as file:
            shown = file.read().decode("utf-8").split("\n")[:-1]
        with open(os.path.join(data_folder, name + ".pipe"), "rb") as file:
            stored = file.read().split(b"\n")[:-1]
        screen = run_in_console(program)
        check("%s.flac: the screen shows its comments" % name,
              [line for line in screen if line.startswith("CommentLine: ")], shown)
        run_in_console("%s > out.txt" % program)
        with open(out, "rb") as file:
            written = file.read().split(b"\r\n")
        check("%s.flac: a file gets their Windows-1251 bytes" % name,
              [line for line in written if line.startswith(b"CommentLine: ")], stored)
finally:
    subprocess.run(["tmux", "-L", socket, "kill-server"], capture_output=True)

sys.exit(1 if checks.failures else 0)
