#!/usr/bin/python3
"""Puts the pictures of two take.sh runs side by side: compose.py BEFORE_DIR AFTER_DIR OUT_DIR

Each output is "before | after", each side at most 640 pixels wide, with 256 colours to
stay small.
"""
import sys
from pathlib import Path

from PIL import Image

GAP = 8
MAX_WIDTH = 640


def side_by_side(before, after):
    scale = min(1.0, MAX_WIDTH / before.width)
    half = (round(before.width * scale), round(before.height * scale))
    left = before.resize(half, Image.Resampling.LANCZOS)
    right = after.resize(half, Image.Resampling.LANCZOS)
    out = Image.new("RGB", (half[0] * 2 + GAP, half[1]), "white")
    out.paste(left, (0, 0))
    out.paste(right, (half[0] + GAP, 0))
    return out.convert("RGBA").quantize(colors=256, method=Image.Quantize.LIBIMAGEQUANT)


def main():
    before, after, out = (Path(a) for a in sys.argv[1:4])
    out.mkdir(parents=True, exist_ok=True)
    for picture in sorted(before.glob("*.png")):
        pair = side_by_side(Image.open(picture).convert("RGB"),
                            Image.open(after / picture.name).convert("RGB"))
        pair.save(out / picture.name, optimize=True)


if __name__ == "__main__":
    main()
