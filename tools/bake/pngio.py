"""PNG helpers: byte-stable output and colour bleeding under transparent pixels."""
import io

from PIL import Image, ImageFilter, ImageMath


def encode(image):
    """PNG bytes with no ancillary chunks, so equal pixels give equal files."""
    out = io.BytesIO()
    image.save(out, format="PNG", optimize=True)
    return out.getvalue()


def decode(data):
    return Image.open(io.BytesIO(data)).convert("RGBA")


def write(path, image):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(encode(image))


def palette(image):
    """256 colours with alpha; our flat, outlined art loses nothing visible.

    Atlases shrink to about a quarter. Any PNG decoder expands the palette
    and its transparency back to RGBA.
    """
    return image.quantize(colors=256, method=Image.Quantize.LIBIMAGEQUANT,
                          dither=Image.Dither.FLOYDSTEINBERG)


def bleed(image, passes=3):
    """Give fully transparent pixels the colour of their opaque neighbours.

    Textures are drawn with straight alpha and linear filtering; without this
    the black under transparent pixels leaks in as a dark fringe.
    """
    rgba = image.convert("RGBA")
    alpha = rgba.getchannel("A")
    rgb = rgba.convert("RGB")
    known = alpha.point(lambda v: 255 if v else 0)
    for _ in range(passes):
        coverage = known.filter(ImageFilter.BoxBlur(1))
        spread = []
        for channel in rgb.split():
            masked = ImageMath.eval("convert(c*k/255, 'L')", c=channel, k=known)
            blurred = masked.filter(ImageFilter.BoxBlur(1))
            spread.append(ImageMath.eval(
                "convert(min(b*255/max(k,1), 255), 'L')", b=blurred, k=coverage))
        rgb = Image.composite(rgb, Image.merge("RGB", spread), known)
        known = coverage.point(lambda v: 255 if v else 0)
    return Image.merge("RGBA", (*rgb.split(), alpha))
