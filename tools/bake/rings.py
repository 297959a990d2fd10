"""The colours of a sprite at given depths under its edge."""
from PIL import Image, ImageChops

from coverage import shrunk
from threats import PIXELS_PER_POINT, ReadabilityError

OUTLINE_POINTS = 1
BODY_POINTS = 2


def ring_colours(frames, outer_points, inner_points=None):
    """Colours of the opaque pixels between two depths (points) under the edge of every frame;
    without an inner depth, of every pixel deeper than the outer one."""
    found = []
    for frame in frames:
        padded = Image.new("RGBA", (frame.width + 4, frame.height + 4))
        padded.paste(frame, (2, 2))
        mask = padded.getchannel("A").point(lambda v: 255 if v >= 128 else 0)
        outside = shrunk(mask, int(outer_points * PIXELS_PER_POINT))
        ring = outside
        if inner_points is not None:
            depth = max(1, int((inner_points - outer_points) * PIXELS_PER_POINT))
            ring = ImageChops.subtract(outside, shrunk(outside, depth))
        rgb = padded.convert("RGB").getdata()
        found.extend(c for c, m in zip(rgb, ring.getdata()) if m)
    return found


def edge_colours(kind):
    """(outline pixels, body pixels) of a kind's living frames."""
    outline = ring_colours(kind.frames, 0, OUTLINE_POINTS)
    if not outline:
        raise ReadabilityError(f"{kind.where}: its frames have no opaque pixel")
    body = ring_colours(kind.frames, BODY_POINTS, BODY_POINTS + 0.5)
    return outline, body or outline


def inner_colours(frames):
    """The opaque pixels inside the edge: what the eye takes for the object's colour."""
    return ring_colours(frames, BODY_POINTS) or ring_colours(frames, 0)
