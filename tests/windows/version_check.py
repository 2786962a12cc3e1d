"""Reads the version resource of a Windows executable as Explorer's
Properties, Details does: the string block of each language listed under
VarFileInfo's Translation. Prints each block's FileDescription and checks
that English (0409) and Russian (0419) blocks are both there, listed, and
say the same version.

Usage: version_check.py EXE VERSION
"""
import struct
import sys

import checks
from checks import check


def node(data, at):
    """One node of the resource tree at `at`: its key, value and children."""
    length, value_length, kind = struct.unpack_from("<HHH", data, at)
    end = at + length
    key_end = data.index(b"\0\0", at + 6)
    while (key_end - at - 6) % 2:
        key_end = data.index(b"\0\0", key_end + 1)
    key = data[at + 6:key_end].decode("utf-16-le")
    cursor = (key_end + 2 + 3) & ~3
    # A text value counts UTF-16 units, a binary one bytes.
    value_size = value_length * 2 if kind == 1 else value_length
    value = data[cursor:cursor + value_size]
    cursor = (cursor + value_size + 3) & ~3
    children = []
    while cursor < end:
        child, child_end = node(data, cursor)
        children.append(child)
        cursor = (child_end + 3) & ~3
    return (key, value, children), end


def main():
    exe, version = sys.argv[1:3]
    data = open(exe, "rb").read()
    start = data.index("VS_VERSION_INFO".encode("utf-16-le")) - 6
    (_, _, children), _ = node(data, start)
    tables = {}
    translations = []
    for key, _, grandchildren in children:
        if key == "StringFileInfo":
            for table, _, strings in grandchildren:
                tables[table.upper()] = {name: value.decode("utf-16-le").rstrip("\0") for name, value, _ in strings}
        elif key == "VarFileInfo":
            for _, value, _ in grandchildren:
                translations = ["%04X%04X" % struct.unpack_from("<HH", value, i) for i in range(0, len(value), 4)]
    for table in sorted(tables):
        print("  %s: %s" % (table, tables[table].get("FileDescription")))
    check("the version resource lists English and Russian", sorted(translations), ["040904B0", "041904B0"])
    check("each listed language has its block", sorted(tables), sorted(translations))
    russian = tables.get("041904B0", {})
    check("the Russian block's version", [russian.get("FileVersion"), russian.get("ProductVersion")],
          [version, version])
    check("the Russian block describes the program in Russian", russian.get("FileDescription"),
          "Выводит метаданные FLAC-файла: сведения о потоке и комментарии Vorbis")
    sys.exit(1 if checks.failures else 0)


if __name__ == "__main__":
    main()
