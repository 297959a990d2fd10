#!/usr/bin/python3
"""Checks that every threat of the shipped content stands out, in three kinds of colour vision.

    readability.py [--assets DIR]

For each kind that can end a run (obstacles with a body, bosses, projectiles) it measures the
sprite's outline (its outermost point) and its body (2 points inside) against the background
it crosses: the back layer with the middle layer over it at every scroll phase, blurred over
8 x 8 points so thin strokes do not count, over the band of heights its path flies. A kind
passes when the better of outline and body reaches 3:1 (WCAG 2 contrast) against every patch
of its band, in normal vision and in simulated protanopia and deuteranopia, both in the open
and behind the first run's tutorial panels. Threats must not look like coins (every
threat/coin pair keeps a CIEDE2000 difference of at least 10), and the tutorial's text must
keep 4.5:1 against its outline. Prints the tables; exit status 1 when anything fails.
"""
import argparse
import sys
from pathlib import Path

import colours
import flight_bands
import rings
import scenery
import threats

ROOT = Path(__file__).resolve().parents[2]
MIN_CONTRAST = 3.0
MIN_TEXT_CONTRAST = 4.5
MIN_DELTA_E = 10.0


def median(values):
    ordered = sorted(values)
    return ordered[len(ordered) // 2]


def measure_contrast(edges, patches, vision, panel):
    """(worst ratio, % of patches under the minimum) of the better of outline and body."""
    outline, body = (median(colours.luminance(scenery.seen_through(c, panel), vision)
                            for c in pixels) for pixels in edges)
    worst, under, total = None, 0, 0
    for background, count in patches.items():
        ratio = max(colours.contrast(outline, background), colours.contrast(body, background))
        worst = ratio if worst is None else min(worst, ratio)
        total += count
        if ratio < MIN_CONTRAST:
            under += count
    return worst or 0.0, 100.0 * under / max(total, 1)


def living_threats(sections):
    """Every kind that can end a run; scenery without a body has nothing to dodge."""
    return [kind for section in threats.SECTIONS for kind in sections[section] if kind.body]


def contrast_table(kinds, rows, panel=None):
    results = []
    for kind in kinds:
        edges = rings.edge_colours(kind)
        results.append((kind, [measure_contrast(edges, scenery.band_patches(rows[v], kind.band),
                                                v, panel)
                               for v in colours.VISIONS]))
    return results


def nearest_coins(kinds, coins):
    """{threat: (nearest coin, CIEDE2000 per vision)}, nearest by the smallest difference."""
    coin_colours = [(coin, colours.mean(rings.inner_colours(coin.frames))) for coin in coins]
    nearest = {}
    for kind in kinds:
        threat = colours.mean(rings.inner_colours(kind.frames))
        for coin, coin_colour in coin_colours:
            gaps = [colours.delta_e(threat, coin_colour, v) for v in colours.VISIONS]
            if kind not in nearest or min(gaps) < min(nearest[kind][1]):
                nearest[kind] = (coin, gaps)
    return nearest


def write_contrasts(title, contrasts, out):
    out.write(f"{title}: worst ratio of the better of outline and body over the band "
              f"(needs {MIN_CONTRAST}:1), % of the band under it\n")
    out.write(f"{'kind':<22}{'band (pt)':>12}" + "".join(f"{v:>17}" for v in colours.VISIONS)
              + "\n")
    failures = 0
    for kind, measures in contrasts:
        bad = any(worst < MIN_CONTRAST for worst, _ in measures)
        failures += bad
        cells = "".join(f"{worst:>8.2f} ({share:5.1f}%)" for worst, share in measures)
        band = f"{kind.band[0]:.0f}-{kind.band[1]:.0f}"
        out.write(f"{kind.label:<22}{band:>12}{cells}{'  FAIL' if bad else ''}\n")
    return failures


def write_coin_pairs(nearest, out):
    out.write(f"\nthreat/coin colour difference: smallest CIEDE2000 per threat "
              f"(needs {MIN_DELTA_E})\n")
    out.write(f"{'kind':<22}{'nearest coin':>14}" + "".join(f"{v:>14}" for v in colours.VISIONS)
              + "\n")
    failures = 0
    for kind, (coin, gaps) in nearest.items():
        bad = min(gaps) < MIN_DELTA_E
        failures += bad
        cells = "".join(f"{g:>14.1f}" for g in gaps)
        out.write(f"{kind.label:<22}{coin.label:>14}{cells}{'  FAIL' if bad else ''}\n")
    return failures


def write_tutorial(panel, kinds, rows, out):
    out.write(f"\ntutorial panel: colour #{bytes(panel.colour).hex()} at "
              f"{panel.opacity * 100:.0f} % opacity\n")
    worst_text, faintest = min((colours.contrast(colours.luminance(light, v),
                                                 colours.luminance(panel.outline, v)), light)
                               for light in panel.lights for v in colours.VISIONS)
    bad_text = worst_text < MIN_TEXT_CONTRAST
    out.write(f"hints on their outline #{bytes(panel.outline).hex()}: worst #{bytes(faintest).hex()}"
              f" {worst_text:.2f}:1 (needs {MIN_TEXT_CONTRAST}:1){'  FAIL' if bad_text else ''}\n")
    behind = scenery.luminance_rows(rows, panel)
    return bad_text + write_contrasts("behind the tutorial panel",
                                      contrast_table(kinds, behind, panel), out)


def check(assets, out):
    """Writes every table; returns the number of failures."""
    sheets = threats.Sheets(assets / "Images" / "hd")
    sections = threats.load_kinds(assets, sheets)
    flight_bands.assign_bands(sections)
    kinds = living_threats(sections)
    rows = scenery.background_rows(assets)
    failures = write_contrasts("contrast", contrast_table(kinds, scenery.luminance_rows(rows)),
                               out)
    failures += write_coin_pairs(nearest_coins(kinds, sections["GFO_Coins"]), out)
    panel = scenery.tutorial_panel(assets)
    if panel:
        failures += write_tutorial(panel, kinds, rows, out)
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--assets", type=Path, default=ROOT / "assets")
    args = parser.parse_args()
    try:
        failures = check(args.assets, sys.stdout)
    except threats.ReadabilityError as err:
        sys.exit(f"readability: {err}")
    sys.stdout.flush()
    if failures:
        sys.exit(f"readability: {failures} checks fail")
    print("readability: every threat passes")


if __name__ == "__main__":
    main()
