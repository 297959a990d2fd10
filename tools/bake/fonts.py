"""Bitmap fonts in the AngelCode text format, drawn from free TrueType fonts.

Glyphs are white with a dark outline so that labels can be tinted; the "-hd"
variant is drawn at twice the pixel size.
"""
from PIL import Image, ImageDraw, ImageFont, features

import pngio

GLYPH_GAP = 2


class FontError(Exception):
    pass


def hex_colour(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4)) + (255,)


def draw_glyph(font, char, recipe, scale):
    """(image or None, xoffset, yoffset) of one glyph; offsets from the line top."""
    stroke = round(recipe["outline"] * scale)
    shadow = round(recipe["shadow"] * scale)
    x0, y0, x1, y1 = font.getbbox(char, stroke_width=stroke)
    if char.isspace() or x1 <= x0 or y1 <= y0:
        return None, 0, 0
    image = Image.new("RGBA", (x1 - x0 + shadow + 2, y1 - y0 + shadow + 2), (0, 0, 0, 0))
    draw = ImageDraw.Draw(image)
    origin = (1 - x0, 1 - y0)
    edge = hex_colour(recipe["outline_colour"])
    draw.text((origin[0] + shadow, origin[1] + shadow), char, font=font, fill=edge,
              stroke_width=stroke, stroke_fill=edge)
    draw.text(origin, char, font=font, fill=hex_colour(recipe["fill"]),
              stroke_width=stroke, stroke_fill=edge)
    return image, x0 - 1, y0 - 1


def shelf_pack(images, width):
    """Places images left to right in rows, tallest first; returns positions and height."""
    order = sorted(images, key=lambda k: (-images[k].height, k))
    places, x, y, row = {}, GLYPH_GAP, GLYPH_GAP, 0
    for key in order:
        image = images[key]
        if x + image.width + GLYPH_GAP > width:
            x, y, row = GLYPH_GAP, y + row + GLYPH_GAP, 0
        places[key] = (x, y)
        x += image.width + GLYPH_GAP
        row = max(row, image.height)
    height = 64
    while height < y + row + GLYPH_GAP:
        height *= 2
    return places, height


NO_LIGATURES = ["-liga", "-clig", "-dlig"]


def kerning_pairs(font, chars):
    """Pairs whose laid-out width differs from the sum of their advances."""
    letters = [c for c in chars if c.isalnum()]
    width = {c: font.getlength(c, features=NO_LIGATURES) for c in letters}
    pairs = []
    for first in letters:
        for second in letters:
            amount = round(font.getlength(first + second, features=NO_LIGATURES)
                           - width[first] - width[second])
            if amount:
                pairs.append((ord(first), ord(second), amount))
    return pairs


def bake_font(name, recipe, scale, folder):
    size = round(recipe["size"] * scale)
    font = ImageFont.truetype(recipe["ttf"], size, layout_engine=ImageFont.Layout.RAQM)
    chars = sorted(set(recipe["chars"]))
    glyphs, offsets = {}, {}
    for char in chars:
        image, dx, dy = draw_glyph(font, char, recipe, scale)
        offsets[char] = (dx, dy)
        if image is not None:
            glyphs[char] = image
    width = recipe["page_width"] * scale
    places, height = shelf_pack(glyphs, width)
    page = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for char, (x, y) in places.items():
        page.alpha_composite(glyphs[char], (x, y))
    page_name = f"{name}.png"
    pngio.write(folder / page_name, pngio.bleed(page))

    stroke = round(recipe["outline"] * scale)
    ascent, descent = font.getmetrics()
    lines = [
        f'info face="{font.getname()[0]}" size={size} bold=1 italic=0 charset="" unicode=1 '
        f'stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing={GLYPH_GAP},{GLYPH_GAP} outline={stroke}',
        f"common lineHeight={ascent + descent + 2 * stroke} base={ascent + stroke} "
        f"scaleW={width} scaleH={height} pages=1 packed=0",
        f'page id=0 file="{page_name}"',
        f"chars count={len(chars)}",
    ]
    for char in chars:
        x, y = places.get(char, (0, 0))
        w, h = glyphs[char].size if char in glyphs else (0, 0)
        dx, dy = offsets[char]
        advance = round(font.getlength(char)) + stroke
        lines.append(f"char id={ord(char)} x={x} y={y} width={w} height={h} xoffset={dx} "
                     f"yoffset={dy} xadvance={advance} page=0 chnl=15")
    kerning = kerning_pairs(font, chars)
    lines.append(f"kernings count={len(kerning)}")
    lines += [f"kerning first={a} second={b} amount={k}" for a, b, k in kerning]
    (folder / f"{name}.fnt").write_text("\n".join(lines) + "\n")


def bake_fonts(recipes, out):
    if not features.check("raqm"):
        raise FontError("Pillow lacks text layout (libraqm): kerning would differ")
    folder = out / "Font"
    folder.mkdir(parents=True, exist_ok=True)
    for name, recipe in recipes.items():
        bake_font(name, recipe, 1, folder)
        bake_font(f"{name}-hd", recipe, 2, folder)
