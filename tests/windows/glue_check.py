#!/usr/bin/env python3
"""Checks the Windows glue of flacreport.exe under Wine, started the ways that
only a Windows program can start it (tests/windows/launcher.cpp):

- in a console of its own, from a launcher named explorer.exe, as Explorer
  starts a double-clicked program: it waits for a key, and only a key
  pressed ends the wait (not a key released, Shift, Ctrl, focus or mouse
  events, nor a key pressed while the report is still being written); a
  file dropped on its icon gets the note on arguments above the prompt;
  from a launcher of another name it ends at once. A console of its own needs a
  display under Wine: xvfb-run gives it one.
- with its standard output on a full disk (/dev/full): status 1 and the
  reason in Russian; on a pipe whose reader goes away: status 1, quietly.
- with a device at its input path (\\\\.\\NUL, NUL with an extension, the raw
  volume \\\\.\\Z:, a named pipe): "Can't open file", the reason on standard
  error, and no client connects to the pipe.
- with its standard output on a pipe named as an MSYS2 terminal's: the
  report in UTF-8, every comment showing the characters it holds; and the
  reason for a file that can't be opened, in the system's language, in
  UTF-8 too.

Usage: glue_check.py LAUNCHERS REPORT_EXE UNIX_INPUT WINDOWS_INPUT DEVICE_BUILDS
  LAUNCHERS      a folder with explorer/explorer.exe and other/launcher.exe
  REPORT_EXE     flacreport.exe built to read WINDOWS_INPUT
  UNIX_INPUT     where this machine writes that file
  DEVICE_BUILDS  a folder with nul/, nul-ext/, pipe/ and volume/, each
                 holding a flacreport.exe built for \\\\.\\NUL, a folder\\nul.flac,
                 \\\\.\\pipe\\flacreport-test and \\\\.\\Z:
Needs Wine with WINEPREFIX set, xvfb-run, and the Russian locale.
"""
import os
import subprocess
import sys

import checks
from checks import check
from report_lines import SEPARATOR, block, shown_comment, stream_info, vorbis_comment

launchers, exe, unix_input, windows_input, devices = sys.argv[1:6]
explorer = os.path.join(launchers, "explorer", "explorer.exe")
other = os.path.join(launchers, "other", "launcher.exe")
def run(command, display=False):
    """Runs a command under Wine; returns its standard output and error.
    Wine now and then fails to start a program on a loaded machine: a run
    with no output at all is tried again."""
    prefix = ["xvfb-run", "-a"] if display else []
    for _ in range(3):
        done = subprocess.run(prefix + ["wine"] + command, capture_output=True, timeout=120)
        if done.stdout:
            break
    return done.stdout, done.stderr


def lines(output):
    return output.decode("cp1251").replace("\r\n", "\n").split("\n")[:-1]


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


# The double-click wait, on a file that reports with status 0.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../samples/example.flac"), "rb") as sample:
    data = sample.read()
with open(unix_input, "wb") as file:
    file.write(data)
output, _ = run([other, "own-console", windows_path(exe)], display=True)
check("started in a console of its own by a launcher that isn't Explorer, it ends at once", lines(output),
      ["ended 0"])
output, _ = run([explorer, "own-console", windows_path(exe)], display=True)
check("started in a console of its own by Explorer, it waits, and only a key pressed ends the wait",
      lines(output), ["waiting", "still waiting after a key released", "still waiting after Shift pressed",
                      "still waiting after Ctrl pressed", "still waiting after a focus event",
                      "still waiting after a mouse event", "ended 0"])

# Explorer whose own parent has ended (a restarted shell): only Explorer's
# start counts against the program's, not that of the process that started it.
output, _ = run([other, "orphaned-own-console", explorer, windows_path(exe)], display=True)
check("started in a console of its own by Explorer whose parent has ended, it waits all the same",
      lines(output), ["waiting", "still waiting after a key released", "still waiting after Shift pressed",
                      "still waiting after Ctrl pressed", "still waiting after a focus event",
                      "still waiting after a mouse event", "ended 0"])

# A file dropped on the program's icon: Explorer passes it as an argument.
# The program still reports on its own file, and the note that says so
# stands above the prompt.
output, _ = run([explorer, "dropped-file", windows_path(exe), "C:\\Музыка\\Другая песня.flac"], display=True)
shown = output.replace(b"\r\n", b"\n").split(b"\n")
# A Russian Windows: the note is Russian, as is the prompt.
note = "flacreport: аргументы командной строки не учитываются: эта сборка всегда выводит отчёт о файле " + \
    windows_input + "; чтобы получить отчёт о другом файле, укажите его путь в -DFLACREPORT_INPUT_PATH " + \
    "при настройке сборки"
check("a file dropped on its icon: it waits, with the note on its argument above the prompt",
      [line.decode("utf-8", "replace") for line in shown[:3]],
      ["waiting", "above the prompt: " + note, "ended 0"])

# A key pressed while the report is still being written doesn't end the
# wait: a report of many comments keeps the console busy long enough.
many = [("COMMENT=Строка номер %d" % i).encode() for i in range(3000)]
with open(unix_input, "wb") as file:
    file.write(b"fLaC" + block(False, 0, stream_info(44100, 2, 44100)) + block(True, 4, vorbis_comment(b"x", many)))
for attempt in range(3):
    output, _ = run([explorer, "key-during-report", windows_path(exe)], display=True)
    if lines(output)[:1] != ["key pressed after the report"]:
        break
check("started by Explorer, a key pressed during the report doesn't end the wait", lines(output),
      ["key pressed during the report", "waiting", "ended 0"])

# A report that can't be written says why on standard error, in the
# system's language, unless its reader has gone: that one knows. The file of
# many comments is still in place, so that the report outlasts its reader.
for _ in range(3):
    with open("/dev/full", "wb") as full:
        done = subprocess.run(["wine", exe], stdout=full, stderr=subprocess.PIPE, timeout=120)
    if done.stderr:
        break
full_reason = done.stderr.decode("cp1251")
check("a full disk: status 1, and the reason in Russian on standard error",
      [done.returncode, full_reason.startswith("flacreport: Не удаётся записать отчёт: "), full_reason.endswith("\r\n"),
       full_reason.count("\n"), any("\u0400" <= c <= "\u04FF" for c in full_reason)],
      [1, True, True, 1, True])
reader = subprocess.Popen(["wine", exe], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
first = reader.stdout.read(len("Input file: "))
reader.stdout.close()
errors = reader.stderr.read()
check("a reader that goes away: status 1, quietly", [first, reader.wait(timeout=120), errors],
      [b"Input file: ", 1, b""])

# Devices at the input path.
reason = "flacreport: Не удаётся открыть файл: это папка или устройство, а не файл\r\n".encode("cp1251")
for name, path in (("nul", "\\\\.\\NUL"), ("nul-ext", None), ("volume", "\\\\.\\Z:")):
    build = os.path.join(devices, name, "flacreport.exe")
    output, errors = run([build])
    shown = lines(output)[0][len("Input file: "):] if output else ""
    if path is not None:
        check("%s is shown as the input path" % path, shown, path)
    check("%s can't be opened" % (path or shown), lines(output)[1:], ["ERROR: Can't open file"])
    check("%s: the reason on standard error" % (path or shown), errors, reason)
output, errors = run([other, "pipe-server", "flacreport-test", windows_path(os.path.join(devices, "pipe",
                                                                                          "flacreport.exe"))])
check("a named pipe can't be opened, and no client connects to it", lines(output),
      ["Input file: \\\\.\\pipe\\flacreport-test", "ERROR: Can't open file", "status 1", "connected: no"])
check("a named pipe: the reason on standard error", errors, reason)

# An MSYS2 terminal: UTF-8, every character as itself.
vendor = "кодер 1.0".encode()
tags = ["ARTIST=Antonín Dvořák", "ALBUM=Björk — Homogenic", "COMPOSER=Camille Saint-Saëns", "COMMENT=東京 😀",
        "TITLE=Ёлка «Новый год»", "ESCAPE=a\x1b[31m\x9b"]
comments = [tag.encode() for tag in tags]
vorbis = vorbis_comment(vendor, comments)
data = b"fLaC" + block(False, 0, stream_info(44100, 2, 44100)) + block(True, 4, vorbis)
with open(unix_input, "wb") as file:
    file.write(data)
expected = ["Input file: " + windows_input, "Sample rate: 44100", "Channels: 2", "Playtime: 1.000000 sec = 00:01",
            "Bitrate: %d bps" % (len(data) * 8), SEPARATOR.decode(), "VORBIS_COMMENT found.",
            "BlockLength = %d bytes" % len(vorbis), "Vendor string: " + vendor.decode(),
            "CommentsCount: %d" % len(tags)] + ["CommentLine: " + shown_comment(c) for c in comments] + \
    [SEPARATOR.decode()]
assert expected[-2] == "CommentLine: ESCAPE=a?[31m?"
output, _ = run([other, "pty", windows_path(exe)])
check("an MSYS2 terminal gets the report in UTF-8", output, "".join(line + "\r\n" for line in expected).encode())
# Newer MSYS2 and Git Bash give a program pipes whose names end in "-nat".
output, _ = run([other, "pty", windows_path(exe), "msys-1888ae32e00d56aa-pty0-to-master-nat"])
check("a current Git Bash terminal (-nat) gets the report in UTF-8", output,
      "".join(line + "\r\n" for line in expected).encode())
# Tags as Windows' own decoders garble them, made by Windows itself: UTF-8
# read as Windows-1251 (each И's 0x98 becomes U+0098) or Windows-1252, and
# Windows-1251 read as Windows-1252. A file gets the text they were written
# from, in Windows-1251 (Python's codecs), '?' for what it lacks; and
# Windows makes the very texts that the native tests hold.
def python_decode(data, code_page):
    """Python's codecs, with a byte the code page leaves unassigned as its
    C1 code point, as the native tests take Windows to make it."""
    shown = ""
    for byte in data:
        try:
            shown += bytes([byte]).decode(code_page)
        except UnicodeDecodeError:
            shown += chr(byte)
    return shown


garbled = [("Игорь Николаев", "utf-8", 1251), ("Звезда по имени Солнце", "utf-8", 1252),
           ("Кино — Группа крови", "cp1251", 1252), ("Антонин Дворжак (Antonín Dvořák)", "utf-8", 1251)]
stored = []
for text, encoding, code_page in garbled:
    for _ in range(3):
        done = subprocess.run(["wine", other, "decode", str(code_page)], input=text.encode(encoding),
                              capture_output=True, timeout=120)
        if done.stdout:
            break
    stored.append(done.stdout)
check("Windows garbles the texts as the native tests hold them",
      [s.decode("utf-8", errors="replace") for s in stored],
      [python_decode(text.encode(encoding), "cp%d" % code_page) for text, encoding, code_page in garbled])
vorbis = vorbis_comment(b"v", [b"TITLE=" + s for s in stored])
with open(unix_input, "wb") as file:
    file.write(b"fLaC" + block(False, 0, stream_info(44100, 2, 44100)) + block(True, 4, vorbis))
output, _ = run([exe])
check("tags that Windows garbled read as the text they were written from",
      [line for line in output.split(b"\r\n") if line.startswith(b"CommentLine: ")],
      [b"CommentLine: TITLE=" + text.encode("cp1251", errors="replace") for text, _, _ in garbled])

os.remove(unix_input)
output, _ = run([other, "pty", windows_path(exe)])
try:
    shown = output.decode("utf-8").split("\r\n")
except UnicodeDecodeError:
    shown = ["not UTF-8: %r" % output]
reason = shown[2] if len(shown) > 2 else ""
check("an MSYS2 terminal: a missing file, with the reason in Russian, all in UTF-8",
      [shown[:2], reason.startswith("flacreport: Не удаётся открыть файл: "),
       any("\u0400" <= c <= "\u04FF" for c in reason)],
      [["Input file: " + windows_input, "ERROR: Can't open file"], True, True])

sys.exit(1 if checks.failures else 0)
