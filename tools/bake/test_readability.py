#!/usr/bin/python3
"""Tests of the readability check's colour science, its flight bands and its edge measure."""
import types
import unittest
from collections import Counter

from PIL import Image, ImageDraw

import colours
import edges
import flight_bands
import readability
import rings
from threats import HEIGHT, ReadabilityError


class ColourScienceTest(unittest.TestCase):
    def test_ciede2000_matches_published_pairs(self):
        # Pairs and differences from Sharma, Wu and Dalal's CIEDE2000 test data.
        pairs = [
            ((50.0, 2.6772, -79.7751), (50.0, 0.0, -82.7485), 2.0425),
            ((50.0, 3.1571, -77.2803), (50.0, 0.0, -82.7485), 2.8615),
            ((50.0, -1.3802, -84.2814), (50.0, 0.0, -82.7485), 1.0),
            ((50.0, 2.5, 0.0), (73.0, 25.0, -18.0), 27.1492),
            ((50.0, 2.5, 0.0), (61.0, -5.0, 29.0), 22.8977),
            ((50.0, 2.5, 0.0), (56.0, -27.0, -3.0), 31.9030),
            ((60.2574, -34.0099, 36.2677), (60.4626, -34.1751, 39.4387), 1.2644),
        ]
        for lab_a, lab_b, expected in pairs:
            with self.subTest(lab_a=lab_a, lab_b=lab_b):
                self.assertAlmostEqual(colours.delta_e_lab(lab_a, lab_b), expected, places=3)
                self.assertAlmostEqual(colours.delta_e_lab(lab_b, lab_a), expected, places=3)

    def test_contrast_of_white_on_black_is_21_in_every_vision(self):
        for vision in colours.VISIONS:
            white = colours.luminance((255, 255, 255), vision)
            black = colours.luminance((0, 0, 0), vision)
            self.assertAlmostEqual(colours.contrast(white, black), 21.0, places=2)

    def test_the_red_green_axis_vanishes_without_red_or_green_cones(self):
        for rgb in [(255, 0, 0), (0, 160, 0), (200, 40, 40)]:
            with self.subTest(rgb=rgb):
                self.assertGreater(abs(colours.lab(rgb, "normal")[1]), 50)
                for vision in ("protanopia", "deuteranopia"):
                    self.assertLess(abs(colours.lab(rgb, vision)[1]), 10, vision)


class FlightBandTest(unittest.TestCase):
    def kind(self, trajectory, height=30, boss_type=0):
        return types.SimpleNamespace(trajectory=trajectory, height=height, boss_type=boss_type)

    def test_bands_follow_the_trajectory_kinds(self):
        ship = self.kind(6, height=60, boss_type=1)
        cases = [
            (self.kind(1), None, (0, HEIGHT)),                        # straight across
            (self.kind(17), None, (HEIGHT - 0.45 * 30, HEIGHT + 15)),  # dips from the top
            (self.kind(18), None, (-15, 0.45 * 30)),                  # dips from the bottom
            (ship, None, (0.1 * HEIGHT, 0.9 * HEIGHT)),               # the Ship's patrol
            (self.kind(11), 2, (0.1 * HEIGHT, 0.9 * HEIGHT)),         # its straight main shot
            (self.kind(8), 4, (0.1 * HEIGHT, 0.9 * HEIGHT)),          # the tidal wave's rows
        ]
        for kind, projectile, expected in cases:
            with self.subTest(trajectory=kind.trajectory, projectile=projectile):
                band = flight_bands.centre_band(kind, projectile, [ship], 480)
                self.assertAlmostEqual(band[0], expected[0])
                self.assertAlmostEqual(band[1], expected[1])

    def test_a_falling_shot_covers_everything_below_its_boss(self):
        ship = self.kind(6, height=60, boss_type=1)
        low, high = flight_bands.centre_band(self.kind(9), 1, [ship], 480)
        self.assertLessEqual(low, 0)
        self.assertAlmostEqual(high, 0.9 * HEIGHT)


class EdgeMeasureTest(unittest.TestCase):
    """A flat mid-tone sprite vanishes on a matching patch; the baked edge rescues it."""

    STYLE = {"line": 1.5, "line_colour": "#0b1724", "rim": 1.0, "rim_colour": "#f4f8fb"}

    def sprite(self):
        image = Image.new("RGBA", (48, 48))
        ImageDraw.Draw(image).ellipse((8, 8, 40, 40), fill=(110, 120, 130, 255))
        return image

    def worst(self, frame):
        greys = Counter(round(colours.luminance((g, g, g), "normal"), 4) for g in range(256))
        kind = types.SimpleNamespace(frames=[frame])
        worst, _ = readability.measure_contrast(rings.edge_colours(kind), greys, "normal", None)
        return worst

    def test_flat_sprite_fails_somewhere_on_a_grey_ramp(self):
        self.assertLess(self.worst(self.sprite()), 1.1)

    def test_edged_sprite_passes_everywhere_on_a_grey_ramp(self):
        edged = edges.add_edge(self.sprite(), self.STYLE, 2)
        self.assertGreaterEqual(self.worst(edged), readability.MIN_CONTRAST)

    def test_a_frame_with_nothing_opaque_is_named_not_a_crash(self):
        kind = types.SimpleNamespace(frames=[Image.new("RGBA", (8, 8))], where="GFO_Obstacles[3]")
        with self.assertRaisesRegex(ReadabilityError, r"GFO_Obstacles\[3\]"):
            rings.edge_colours(kind)


if __name__ == "__main__":
    unittest.main()
