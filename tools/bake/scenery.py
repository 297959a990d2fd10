"""What the threats are seen against: the scrolling background, blurred into patches."""
from collections import Counter

from PIL import Image, ImageChops, ImageFilter

import colours
from threats import HEIGHT, PIXELS_PER_POINT, ReadabilityError, read_plist

BLUR_POINTS = 8
SAMPLE_POINTS = 4            # patch spacing, in points, along both axes and the scroll


def background_rows(assets):
    """Counter of blurred patch colours per row of points (row 0 at the top)."""
    images = read_plist(assets / "ImagesInfo.plist")
    layers = []
    for key in ("QX_BackGround-image", "QX_MidGround-image"):
        if key in images:
            path = assets / "Images" / images[key]
            try:
                picture = Image.open(path).convert("RGBA")
            except OSError as err:
                raise ReadabilityError(f"{path}: {err}") from err
            layers.append(picture.resize((picture.width // PIXELS_PER_POINT, HEIGHT),
                                         Image.Resampling.BOX))
    if "QX_BackGround-image" not in images:
        raise ReadabilityError("ImagesInfo.plist: no QX_BackGround-image")
    back, middles = layers[0], layers[1:]
    rows = [Counter() for _ in range(0, HEIGHT, SAMPLE_POINTS)]
    phases = range(0, middles[0].width if middles else 1, SAMPLE_POINTS)
    for phase in phases:
        scene = back.copy()
        for middle in middles:
            scene.alpha_composite(ImageChops.offset(middle, phase, 0))
        blurred = scene.convert("RGB").filter(ImageFilter.BoxBlur(BLUR_POINTS / 2))
        sampled = blurred.resize((blurred.width // SAMPLE_POINTS, len(rows)),
                                 Image.Resampling.NEAREST)
        pixels = sampled.load()
        for row, counter in enumerate(rows):
            counter.update(pixels[x, row] for x in range(sampled.width))
    return rows


def luminance_rows(rows, panel=None):
    """{vision: per row, a Counter of patch luminances} (rounded: far fewer distinct values),
    seen through `panel` when one is given."""
    return {vision: [Counter({round(colours.luminance(seen_through(c, panel), vision), 4): n
                              for c, n in row.items()})
                     for row in rows]
            for vision in colours.VISIONS}


def band_patches(rows, band):
    low, high = band
    patches = Counter()
    for row, counter in enumerate(rows):
        y = HEIGHT - (row + 0.5) * SAMPLE_POINTS
        if low <= y <= high:
            patches.update(counter)
    return patches


class Panel:
    """The tutorial's see-through panel, and the colours of the hints drawn on it: the light
    ones (text, borders, icons) and the dark outline that carries them."""

    def __init__(self, colour, opacity, lights, outline):
        self.colour, self.opacity, self.lights, self.outline = colour, opacity, lights, outline


def seen_through(colour, panel):
    """An 8-bit colour under the panel, blended the way the screen blends it."""
    if panel is None:
        return colour
    return tuple(round(panel.opacity * p + (1 - panel.opacity) * c)
                 for p, c in zip(panel.colour, colour))


def tutorial_panel(assets):
    """The panel of Images/tutorial.png (its most common see-through colour) and its hints
    (the main light opaque colours over the panel, the most common dark one), or None."""
    path = assets / "Images" / "tutorial.png"
    if not path.is_file():
        return None
    try:
        picture = Image.open(path).convert("RGBA")
    except OSError as err:
        raise ReadabilityError(f"{path}: {err}") from err
    see_through = Counter(p for p in picture.getdata() if 0 < p[3] < 250)
    if not see_through:
        return None
    (r, g, b, a), _ = see_through.most_common(1)[0]
    box = picture.getchannel("A").point(lambda v: 255 if 0 < v < 250 else 0).getbbox()
    opaque = Counter(p[:3] for p in picture.crop(box).getdata() if p[3] == 255)
    light = Counter({c: n for c, n in opaque.items() if colours.luminance(c, "normal") > 0.4})
    dark = [c for c, _ in opaque.most_common() if colours.luminance(c, "normal") < 0.05]
    if not light or not dark:
        raise ReadabilityError(f"{path}: no light hints with a dark outline on the panel")
    main_lights = [c for c, n in light.items() if n >= 0.05 * sum(light.values())]
    return Panel((r, g, b), a / 255, main_lights, dark[0])
