"""Growing and shrinking a sprite's coverage (its alpha) by a distance in pixels."""
import math

from PIL import Image, ImageChops


def grown(alpha, radius, soft=True):
    """The coverage grown by `radius` pixels in every direction; soft, it fades out over one
    more pixel, for smooth borders."""
    reach = math.ceil(radius + 1)
    result = alpha.copy()
    for dy in range(-reach, reach + 1):
        for dx in range(-reach, reach + 1):
            distance = math.hypot(dx, dy)
            weight = min(1.0, radius + 1 - distance) if soft else float(distance <= radius)
            if (dx or dy) and weight > 0:
                shifted = Image.new("L", alpha.size)
                shifted.paste(alpha, (dx, dy))
                if weight < 1:
                    shifted = shifted.point(lambda v, w=weight: round(v * w))
                result = ImageChops.lighter(result, shifted)
    return result


def shrunk(mask, radius):
    """The pixels of a 0/255 mask farther than `radius` pixels from any pixel outside it."""
    reached = grown(ImageChops.invert(mask), radius, soft=False)
    return reached.point(lambda v: 255 if v == 0 else 0)
