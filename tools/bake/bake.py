#!/usr/bin/python3
"""Bakes art/ into the run-time asset tree.

    bake.py                      rebuild assets/ and art/contact_sheet.png
    bake.py --verify             bake into a scratch folder and compare with assets/
    bake.py --out DIR            bake somewhere else
    --contact-sheet PATH         where the contact sheet goes (default art/contact_sheet.png)
    --node-modules DIR           where `npm ci` installed tools/bake/package-lock.json

Same sources give the same bytes: frames, sheets, pictures, fonts and sounds
are all made by fixed recipes, and PNGs carry no time stamps.
"""
import argparse
import filecmp
import json
import os
import shutil
import sys
import tempfile
from pathlib import Path

from PIL import features

import configs
import contact
import edges
import fonts
import pngio
import render
import sheets
import sounds
import svgframes

ROOT = Path(__file__).resolve().parents[2]
ART = ROOT / "art"
ASSETS = ROOT / "assets"
CONTACT_SHEET = ART / "contact_sheet.png"
DENSITIES = {"sd": 1, "hd": 2}


def load_json(path):
    try:
        return json.loads(path.read_text())
    except (OSError, ValueError) as err:
        raise svgframes.ArtError(f"{path}: {err}") from err


def load_tables():
    """[(sheet, format, table name, [entries])] in sheet order."""
    tables = []
    for sheet, layout in load_json(ART / "sheets.json").items():
        for table in layout["tables"]:
            entries = load_json(ART / "frames" / table)
            tables.append((sheet, layout["format"], table, entries))
    return tables


def render_frames(tables, drawings):
    """{(density, frame name): image} for every frame of every table, edged where asked."""
    styles = load_json(ART / "edges.json")
    jobs, seen, edged = [], set(), {}
    for _, _, table, entries in tables:
        for entry in entries:
            style = edges.style_of(styles, entry)
            for index, name in enumerate(svgframes.frame_names(entry)):
                if name in seen:
                    raise svgframes.ArtError(f"{table}: frame {name} defined twice")
                seen.add(name)
                for density, scale in DENSITIES.items():
                    svg = svgframes.frame_svg(drawings, entry, index, scale, edges.margin(style))
                    jobs.append(((density, name), svg, name))
                    if style:
                        edged[(density, name)] = (style, scale)
    images = render.rasterise_all(jobs)
    for key, (style, scale) in edged.items():
        images[key] = edges.add_edge(images[key], style, scale)
    return images


def bake_sheets(tables, images, out, node_modules):
    by_sheet = {}
    for sheet, version, _, entries in tables:
        names = [n for e in entries for n in svgframes.frame_names(e)]
        by_sheet.setdefault((sheet, version), []).extend(names)
    formats = {sheet: layout.get("pixelFormat", "RGBA8888")
               for sheet, layout in load_json(ART / "sheets.json").items()}
    for (sheet, version), names in by_sheet.items():
        for density in DENSITIES:
            frames = {name: images[(density, name)] for name in names}
            sheets.bake_sheet(sheet, frames, version, out / "Images" / density, node_modules,
                              formats[sheet])


def bake_pictures(drawings, out):
    """Pictures the game scales itself: one file, sized in pixels."""
    jobs = []
    for picture in load_json(ART / "pictures.json"):
        entry = {"name": picture["file"], "size": picture["size"],
                 "layers": [{"svg": picture["svg"]}]}
        jobs.append((picture["file"], svgframes.frame_svg(drawings, entry, 0, 1), picture["file"]))
    for name, image in render.rasterise_all(jobs).items():
        pngio.write(out / name, pngio.bleed(image))


def bake_icons(drawings, out):
    """The desktop icon in the hicolor theme's sizes, each drawn at its own size."""
    icon = load_json(ART / "icons.json")
    width = icon["size"][0]
    jobs = []
    for pixels in icon["pixels"]:
        path = f"Icons/hicolor/{pixels}x{pixels}/apps/{icon['name']}"
        jobs.append((path, svgframes.frame_svg(drawings, icon, 0, pixels / width), path))
    for name, image in render.rasterise_all(jobs).items():
        pngio.write(out / name, image)


def write_contact_sheet(tables, images, path):
    groups = []
    for _, _, _, entries in tables:
        for entry in entries:
            names = svgframes.frame_names(entry)
            groups.append((entry["name"], [(n, images[("hd", n)]) for n in names]))
    pngio.write(path, pngio.palette(contact.contact_sheet(groups)))


def bake(out, contact_path, node_modules):
    drawings = svgframes.Drawings(ART / "svg")
    tables = load_tables()
    images = render_frames(tables, drawings)
    bake_sheets(tables, images, out, node_modules)
    bake_pictures(drawings, out)
    bake_icons(drawings, out)
    fonts.bake_fonts(load_json(ART / "fonts.json"), out)
    sounds.bake_sounds(load_json(ART / "sounds.json"), out)
    animations = {entry["name"]: svgframes.frame_names(entry)
                  for _, _, _, entries in tables for entry in entries}
    configs.bake_configs(ART / "config", animations, out)
    write_contact_sheet(tables, images, contact_path)


def tree_differences(expected, actual):
    """Relative paths that differ between two folders, either way."""
    def files(root):
        return {p.relative_to(root) for p in root.rglob("*") if p.is_file()}
    mine, theirs = files(expected), files(actual)
    different = {str(p) + " (missing)" for p in mine - theirs}
    different |= {str(p) + " (not baked)" for p in theirs - mine}
    different |= {str(p) for p in mine & theirs
                  if not filecmp.cmp(expected / p, actual / p, shallow=False)}
    return sorted(different)


def verify(scratch, committed, contact_sheet):
    differences = tree_differences(committed, scratch / "assets")
    if not contact_sheet.is_file() or not filecmp.cmp(
            contact_sheet, scratch / "contact_sheet.png", shallow=False):
        differences.append(str(contact_sheet))
    if differences:
        sys.exit("baked files differ from the committed ones:\n  " + "\n  ".join(differences))
    print(f"baked tree matches {committed}")


def publish(scratch, out, contact_sheet):
    """Replaces the tree only once the whole bake has succeeded."""
    if out.exists():
        shutil.rmtree(out)
    shutil.copytree(scratch / "assets", out)
    shutil.copyfile(scratch / "contact_sheet.png", contact_sheet)


def default_node_modules():
    return Path(os.environ.get("BRINEFALL_NODE_MODULES", Path(__file__).parent / "node_modules"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=ASSETS)
    parser.add_argument("--verify", action="store_true",
                        help="bake into a scratch folder and compare with --out")
    parser.add_argument("--contact-sheet", type=Path, default=CONTACT_SHEET)
    parser.add_argument("--node-modules", type=Path, default=default_node_modules())
    args = parser.parse_args()
    if not (args.node_modules / "free-tex-packer-core").is_dir():
        sys.exit(f"free-tex-packer-core not found in {args.node_modules}: run npm ci in tools/bake")
    if not features.check_feature("libimagequant"):
        sys.exit("Pillow lacks libimagequant: sheets would not be reproducible")
    try:
        with tempfile.TemporaryDirectory(prefix="bake-") as scratch:
            scratch = Path(scratch)
            bake(scratch / "assets", scratch / "contact_sheet.png", args.node_modules)
            if args.verify:
                verify(scratch, args.out, args.contact_sheet)
            else:
                publish(scratch, args.out, args.contact_sheet)
    except (svgframes.ArtError, render.RenderError, sheets.PackError,
            fonts.FontError, sounds.SoundError, configs.ConfigError) as err:
        sys.exit(f"bake: {err}")


if __name__ == "__main__":
    main()
