#!/usr/bin/python3
"""Fills DIR with N palette files p000000.tnp ..., copies of the SOURCE files
in turn, for the benchmarks' directories of many files.
    bench/palette_dirs.py DIR N SOURCE...
"""
import os
import sys

directory, count, sources = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
contents = [open(path, "rb").read() for path in sources]
os.makedirs(directory, exist_ok=True)
for i in range(count):
    with open(os.path.join(directory, "p%06d.tnp" % i), "wb") as out:
        out.write(contents[i % len(contents)])
