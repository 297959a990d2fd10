"""The two-tone edge of threats and pickups: a dark line round the drawing and a pale rim
outside it, so that some part of every sprite stands out on the darkest and the palest
patches of the sky and sea alike (see art/README.md)."""
from PIL import Image

import svgframes
from coverage import grown


def style_of(styles, entry):
    """The edge style an animation entry asks for, or None."""
    name = entry.get("edge")
    if name is None:
        return None
    if name not in styles:
        raise svgframes.ArtError(f"{entry['name']}: no edge style '{name}' in edges.json")
    return styles[name]


def margin(style):
    """Points added on every side of the frame so that the edge is never cut off."""
    return 0 if style is None else style["line"] + style["rim"]


def solid(size, colour, coverage):
    layer = Image.new("RGBA", size, colour)
    layer.putalpha(coverage)
    return layer


def add_edge(image, style, scale):
    """`image` (RGBA, `scale` pixels per point) with the style's line and rim behind it."""
    alpha = image.getchannel("A")
    line = grown(alpha, style["line"] * scale)
    rim = grown(line, style["rim"] * scale)
    result = solid(image.size, style["rim_colour"], rim)
    result.alpha_composite(solid(image.size, style["line_colour"], line))
    result.alpha_composite(image)
    return result
