#!/usr/bin/env python3
"""Checks that every relative link in the guides resolves: to a file that is
there, and, where the link names a heading (#...), to a heading of that file,
by the anchors a Markdown host makes of headings. Prints each broken link and
exits 1 when there is one."""
import os
import re
import subprocess
import sys

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
guides = subprocess.run(["git", "-C", root, "ls-files", "*.md"], capture_output=True, text=True,
                        check=True).stdout.split()
link = re.compile(r"\[[^\]]*\]\(([^)\s]+)\)")


def anchor(heading):
    text = re.sub(r"[`*_]", "", heading.strip().lower())
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def anchors(path):
    with open(path, encoding="utf-8") as guide:
        body = re.sub(r"^    .*$", "", guide.read(), flags=re.M)  # code blocks hold no headings
    return {anchor(line.lstrip("#")) for line in body.split("\n") if line.startswith("#")}


broken = 0
checked = 0
for guide in guides:
    with open(os.path.join(root, guide), encoding="utf-8") as source:
        text = source.read()
    for target in link.findall(text):
        if re.match(r"^[a-z]+:", target):
            continue
        checked += 1
        file_part, _, heading = target.partition("#")
        path = os.path.normpath(os.path.join(root, os.path.dirname(guide), file_part)) if file_part else \
            os.path.join(root, guide)
        if not os.path.exists(path):
            print("%s: %s: no such file" % (guide, target))
            broken += 1
        elif heading and (not path.endswith(".md") or heading not in anchors(path)):
            print("%s: %s: no such heading" % (guide, target))
            broken += 1
print("links: %d checked in %d guides, %d broken" % (checked, len(guides), broken))
sys.exit(1 if broken else 0)
