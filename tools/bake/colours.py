"""Colour science for the readability check: sRGB, simulated colour vision, contrast, CIEDE2000."""
import math
from functools import lru_cache

# Machado, Oliveira and Fernandes (2009), severity 1, applied to linear RGB.
SIMULATIONS = {
    "normal": None,
    "protanopia": ((0.152286, 1.052583, -0.204868),
                   (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968),
                     (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
}
VISIONS = tuple(SIMULATIONS)


def to_linear(channel8):
    c = channel8 / 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def to_srgb(linear):
    c = min(max(linear, 0.0), 1.0)
    return c * 12.92 if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055


@lru_cache(maxsize=None)
def seen(rgb8, vision):
    """Linear RGB of an 8-bit sRGB colour as the given vision perceives it."""
    linear = tuple(to_linear(c) for c in rgb8)
    matrix = SIMULATIONS[vision]
    if matrix is None:
        return linear
    return tuple(min(max(sum(m * c for m, c in zip(row, linear)), 0.0), 1.0) for row in matrix)


def luminance(rgb8, vision):
    r, g, b = seen(tuple(rgb8), vision)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(lum_a, lum_b):
    light, dark = max(lum_a, lum_b), min(lum_a, lum_b)
    return (light + 0.05) / (dark + 0.05)


def mean(pixels):
    """The average colour of 8-bit pixels, averaged as light (in linear RGB)."""
    sums = [0.0, 0.0, 0.0]
    for pixel in pixels:
        for i in range(3):
            sums[i] += to_linear(pixel[i])
    count = max(len(pixels), 1)
    return tuple(round(255 * to_srgb(s / count)) for s in sums)


def lab(rgb8, vision):
    r, g, b = seen(tuple(rgb8), vision)
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883

    def f(t):
        return t ** (1 / 3) if t > 216 / 24389 else (24389 / 27 * t + 16) / 116
    fx, fy, fz = f(x), f(y), f(z)
    return 116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)


def delta_e(rgb_a, rgb_b, vision):
    """CIEDE2000 difference of two sRGB colours as the given vision sees them."""
    return delta_e_lab(lab(rgb_a, vision), lab(rgb_b, vision))


def delta_e_lab(lab_a, lab_b):
    """CIEDE2000 difference of two CIELAB colours."""
    l1, a1, b1 = lab_a
    l2, a2, b2 = lab_b
    c_mean = (math.hypot(a1, b1) + math.hypot(a2, b2)) / 2
    g = 0.5 * (1 - math.sqrt(c_mean ** 7 / (c_mean ** 7 + 25 ** 7)))
    a1p, a2p = a1 * (1 + g), a2 * (1 + g)
    c1p, c2p = math.hypot(a1p, b1), math.hypot(a2p, b2)
    h1p = math.degrees(math.atan2(b1, a1p)) % 360
    h2p = math.degrees(math.atan2(b2, a2p)) % 360
    dl, dc = l2 - l1, c2p - c1p
    if c1p * c2p == 0:
        dh = 0.0
    elif abs(h2p - h1p) <= 180:
        dh = h2p - h1p
    else:
        dh = h2p - h1p - 360 if h2p > h1p else h2p - h1p + 360
    dh_big = 2 * math.sqrt(c1p * c2p) * math.sin(math.radians(dh / 2))
    l_mean, cp_mean = (l1 + l2) / 2, (c1p + c2p) / 2
    if c1p * c2p == 0:
        h_mean = h1p + h2p
    elif abs(h1p - h2p) <= 180:
        h_mean = (h1p + h2p) / 2
    else:
        h_mean = (h1p + h2p + 360) / 2 if h1p + h2p < 360 else (h1p + h2p - 360) / 2
    t = (1 - 0.17 * math.cos(math.radians(h_mean - 30)) + 0.24 * math.cos(math.radians(2 * h_mean))
         + 0.32 * math.cos(math.radians(3 * h_mean + 6))
         - 0.20 * math.cos(math.radians(4 * h_mean - 63)))
    sl = 1 + 0.015 * (l_mean - 50) ** 2 / math.sqrt(20 + (l_mean - 50) ** 2)
    sc = 1 + 0.045 * cp_mean
    sh = 1 + 0.015 * cp_mean * t
    rt = (-2 * math.sqrt(cp_mean ** 7 / (cp_mean ** 7 + 25 ** 7))
          * math.sin(math.radians(60 * math.exp(-(((h_mean - 275) / 25) ** 2)))))
    return math.sqrt((dl / sl) ** 2 + (dc / sc) ** 2 + (dh_big / sh) ** 2
                     + rt * (dc / sc) * (dh_big / sh))
