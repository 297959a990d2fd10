#!/usr/bin/python3
"""Writes the demo scene's sprite sheet and bitmap font into assets/ (run once; the outputs
are kept in the tree). Needs python3-pil."""
import os

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "assets")

PLIST_HEAD = """<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>frames</key>
    <dict>
"""

FRAME = """        <key>{name}</key>
        <dict>
            <key>frame</key><string>{{{{{x},{y}}},{{{w},{h}}}}}</string>
            <key>offset</key><string>{{{ox},{oy}}}</string>
            <key>rotated</key><{rotated}/>
            <key>sourceSize</key><string>{{{sw},{sh}}}</string>
        </dict>
"""

PLIST_TAIL = """    </dict>
    <key>metadata</key>
    <dict>
        <key>format</key><integer>2</integer>
        <key>size</key><string>{{{w},{h}}}</string>
        <key>textureFileName</key><string>demo_sheet.png</string>
    </dict>
</dict>
</plist>
"""


def quadrants():
    """48 x 32: red top-left, green top-right, blue bottom-left, yellow bottom-right."""
    picture = Image.new("RGBA", (48, 32))
    draw = ImageDraw.Draw(picture)
    draw.rectangle((0, 0, 23, 15), fill=(255, 0, 0, 255))
    draw.rectangle((24, 0, 47, 15), fill=(0, 255, 0, 255))
    draw.rectangle((0, 16, 23, 31), fill=(0, 0, 255, 255))
    draw.rectangle((24, 16, 47, 31), fill=(255, 255, 0, 255))
    return picture


def solid(width, height, colour):
    return Image.new("RGBA", (width, height), colour + (255,))


def sheet():
    atlas = Image.new("RGBA", (128, 128))
    frames = []

    def place(name, picture, x, y, rotated=False, offset=(0, 0), source=None):
        stored = picture.transpose(Image.Transpose.ROTATE_270) if rotated else picture
        atlas.paste(stored, (x, y))
        w, h = picture.size
        sw, sh = source or picture.size
        frames.append(FRAME.format(name=name, x=x, y=y, w=w, h=h, ox=offset[0], oy=offset[1],
                                   rotated="true" if rotated else "false", sw=sw, sh=sh))

    # Stored turned a quarter clockwise, as packers do to save room.
    place("quadrants.png", quadrants(), 0, 0, rotated=True)
    # A 40 x 40 picture whose only ink is a 16 x 16 square in its upper right.
    place("trimmed.png", solid(16, 16, (255, 0, 255)), 40, 0, offset=(8, 8), source=(40, 40))
    place("white.png", solid(16, 16, (255, 255, 255)), 60, 0)
    place("grey.png", solid(24, 24, (100, 100, 100)), 80, 0)
    place("bar.png", solid(100, 12, (120, 220, 120)), 0, 52)
    place("button.png", solid(64, 24, (230, 150, 40)), 0, 68)
    place("button_pressed.png", solid(64, 24, (150, 90, 20)), 0, 96)

    atlas.save(os.path.join(HERE, "demo_sheet.png"))
    with open(os.path.join(HERE, "demo_sheet.plist"), "w") as plist:
        plist.write(PLIST_HEAD + "".join(frames) + PLIST_TAIL.format(w=128, h=128))


def font():
    """PIL's built-in 6 x 11 bitmap font, doubled: 12 x 22 glyphs on one page."""
    characters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-."
    cell_w, cell_h, zoom = 6, 11, 2
    glyph_w, glyph_h = cell_w * zoom, cell_h * zoom
    per_row = 256 // (glyph_w + 1)
    page = Image.new("RGBA", (256, 128))
    base = ImageFont.load_default()
    lines = []
    for index, character in enumerate(characters):
        cell = Image.new("L", (cell_w, cell_h))
        ImageDraw.Draw(cell).text((0, 0), character, fill=255, font=base)
        glyph = Image.new("RGBA", (cell_w, cell_h), (255, 255, 255, 0))
        glyph.putalpha(cell)
        glyph = glyph.resize((glyph_w, glyph_h), Image.Resampling.NEAREST)
        x = (index % per_row) * (glyph_w + 1)
        y = (index // per_row) * (glyph_h + 1)
        page.paste(glyph, (x, y))
        lines.append(f"char id={ord(character)} x={x} y={y} width={glyph_w} height={glyph_h} "
                     f"xoffset=0 yoffset=0 xadvance={glyph_w + 2} page=0 chnl=15")
    lines.append("char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=12 page=0 chnl=15")
    page.save(os.path.join(HERE, "demo_font.png"))
    header = [
        'info face="demo" size=22 bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=0 '
        'aa=1 padding=0,0,0,0 spacing=1,1',
        f"common lineHeight={glyph_h + 2} base={glyph_h} scaleW=256 scaleH=128 pages=1 packed=0",
        'page id=0 file="demo_font.png"',
        f"chars count={len(lines)}",
    ]
    with open(os.path.join(HERE, "demo_font.fnt"), "w") as fnt:
        fnt.write("\n".join(header + lines) + "\n")


if __name__ == "__main__":
    sheet()
    font()
