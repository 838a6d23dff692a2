#!/usr/bin/env python3
"""band_columns.py PNG X Y W H: how many columns of the distance chart (the rectangle X, Y, W, H
of the picture) show a presence band: columns of its plot whose mean colour, between the caption
and the time axis, is not the colour that covers most of it (no one there, as over most of the
span after a short run)."""
import subprocess
import sys


def column_means(png, x, y, w, h):
    # ImageMagick averages each column to one pixel and prints them as text.
    text = subprocess.run(
        ['convert', png, '-crop', f'{w}x{h}+{x}+{y}', '+repage', '-scale', f'{w}x1!', '-depth', '8', 'txt:-'],
        check=True, capture_output=True, text=True).stdout
    means = []
    for line in text.splitlines()[1:]:
        rgb = line.split('(', 1)[1].split(')', 1)[0].split(',')[:3]
        means.append(tuple(float(v) for v in rgb))
    return means


def main():
    png = sys.argv[1]
    x, y, w, h = (int(v) for v in sys.argv[2:6])
    # Right of the distance labels, below the caption, above the time axis.
    left, right = w * 8 // 100, w - 2
    top, bottom = h * 30 // 100, h * 85 // 100
    means = column_means(png, x + left, y + top, right - left, bottom - top)
    empty = max(set(means), key=means.count)
    banded = sum(1 for m in means if max(abs(a - b) for a, b in zip(m, empty)) > 8)
    print(banded)


if __name__ == '__main__':
    main()
