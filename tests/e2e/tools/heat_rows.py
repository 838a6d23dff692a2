#!/usr/bin/env python3
"""heat_rows.py IMAGE GATES: the heat map picture IMAGE (any format ImageMagick reads) holds GATES
rows of gates, gate 0 at the bottom; prints, for each gate from 0, how many of its pixels are in
the hot scale (at least 0xC0 red, under 0x60 blue: an energy above the gate's threshold)."""
import subprocess
import sys

image, gates = sys.argv[1], int(sys.argv[2])
width, height = map(int, subprocess.run(["identify", "-format", "%w %h", image], check=True,
                                        capture_output=True, text=True).stdout.split())
raw = subprocess.run(["convert", image, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
hot = [0] * gates
for y in range(height):
    gate = (height - 1 - y) * gates // height
    for x in range(width):
        r, g, b = raw[3 * (y * width + x):3 * (y * width + x) + 3]
        if r >= 0xC0 and b < 0x60:
            hot[gate] += 1
print(" ".join(map(str, hot)))
