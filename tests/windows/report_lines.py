"""FLAC streams and the report lines that flacreport makes of them, worked
out from the tags with Python's codecs, for the checks of the Windows
program."""

SEPARATOR = b"-" * 23


def le32(value):
    return value.to_bytes(4, "little")


def block(last, kind, body):
    return bytes([(0x80 if last else 0) | kind]) + len(body).to_bytes(3, "big") + body


def stream_info(rate, channels, samples):
    packed = (rate << 44) | ((channels - 1) << 41) | (15 << 36) | samples
    return bytes(10) + packed.to_bytes(8, "big") + bytes(16)


def vorbis_comment(vendor, comments):
    body = le32(len(vendor)) + vendor + le32(len(comments))
    return body + b"".join(le32(len(c)) + c for c in comments)


def shown_comment(stored):
    """What a screen shows of a well-formed UTF-8 comment: its characters up
    to a zero byte, those that begin within the first 256 bytes, control
    characters (C0 but TAB, DEL, C1) as '?'."""
    text = stored.decode("utf-8")
    kept, size = "", 0
    for character in text.split("\0")[0]:
        if size >= 256:
            break
        kept += character
        size += len(character.encode())
    return "".join("?" if (ord(c) < 0x20 and c != "\t") or 0x7F <= ord(c) <= 0x9F else c for c in kept)


def file_line(kind, line):
    """A line's bytes in a file: a comment in Windows-1251, '?' for each
    character that the code page lacks."""
    if kind == "comment":
        return b"CommentLine: " + shown_comment(line).encode("cp1251", errors="replace")
    if kind == "given":
        return b"CommentLine: " + line[1]
    return line
