"""Packs frames into sprite sheets and writes their property lists."""
import json
import os
import plistlib
import subprocess
import tempfile
from pathlib import Path

import pngio

HERE = Path(__file__).resolve().parent
MAX_TEXTURE = 2048
PADDING = 2


class PackError(Exception):
    pass


def point(x, y):
    return "{%s,%s}" % (_num(x), _num(y))


def rect(x, y, w, h):
    return "{%s,%s}" % (point(x, y), point(w, h))


def _num(value):
    return str(int(value)) if float(value).is_integer() else repr(float(value))


def run_packer(name, frames, node_modules):
    """frames: {frame name: RGBA image}; returns (atlas image, rectangles)."""
    with tempfile.TemporaryDirectory(prefix="bake-pack-") as tmp:
        tmp = Path(tmp)
        images = []
        for index, frame in enumerate(sorted(frames)):
            path = tmp / f"{index:04d}.png"
            pngio.write(path, frames[frame])
            images.append({"name": frame, "path": str(path)})
        job = {"name": name, "maxSize": MAX_TEXTURE, "padding": PADDING,
               "images": images, "out": str(tmp)}
        (tmp / "job.json").write_text(json.dumps(job))
        env = dict(os.environ, NODE_PATH=str(node_modules))
        result = subprocess.run(["node", str(HERE / "pack.js"), str(tmp / "job.json")],
                                capture_output=True, text=True, env=env, check=False)
        if result.returncode != 0:
            raise PackError(f"packing {name}: {result.stderr.strip() or result.stdout.strip()}")
        layout = json.loads((tmp / f"{name}.json").read_text())
        atlas = pngio.decode((tmp / f"{name}.png").read_bytes())
    placed = {r["name"] for r in layout["frames"]}
    if placed != set(frames):
        raise PackError(f"packing {name}: frames missing from the sheet: "
                        f"{sorted(set(frames) - placed)}")
    return atlas, sorted(layout["frames"], key=lambda r: r["name"])


def offset(r):
    """Centre of the trimmed rectangle relative to the untrimmed centre, y up."""
    return (r["sx"] + r["sw"] / 2 - r["ow"] / 2, r["oh"] / 2 - (r["sy"] + r["sh"] / 2))


def frame_entry(r, version):
    if version == 2:
        return {
            "frame": rect(r["x"], r["y"], r["w"], r["h"]),
            "offset": point(*offset(r)),
            "rotated": bool(r["rotated"]),
            "sourceColorRect": rect(r["sx"], r["sy"], r["sw"], r["sh"]),
            "sourceSize": point(r["ow"], r["oh"]),
        }
    return {
        "aliases": [],
        "spriteOffset": point(*offset(r)),
        "spriteSize": point(r["w"], r["h"]),
        "spriteSourceSize": point(r["ow"], r["oh"]),
        "textureRect": rect(r["x"], r["y"], r["w"], r["h"]),
        "textureRotated": bool(r["rotated"]),
    }


# How the game may store a sheet's texture: 16 bits a pixel where the flat colours of the
# art show no difference from 32 (a sheet's "pixelFormat" in art/sheets.json).
PIXEL_FORMATS = ("RGBA8888", "RGBA4444", "RGB565")


def sheet_plist(texture_name, size, rects, version, pixel_format):
    if pixel_format not in PIXEL_FORMATS:
        raise PackError(f"{texture_name}: pixelFormat {pixel_format!r} is none of "
                        f"{', '.join(PIXEL_FORMATS)}")
    return plistlib.dumps({
        "frames": {r["name"]: frame_entry(r, version) for r in rects},
        "metadata": {
            "format": version,
            "pixelFormat": pixel_format,
            "premultiplyAlpha": False,
            "realTextureFileName": texture_name,
            "size": point(*size),
            "textureFileName": texture_name,
        },
    }, sort_keys=False)


def bake_sheet(name, frames, version, folder, node_modules, pixel_format="RGBA8888"):
    """Writes FOLDER/NAME.plist and FOLDER/NAME.png; returns the rectangles."""
    atlas, rects = run_packer(name, frames, node_modules)
    folder.mkdir(parents=True, exist_ok=True)
    pngio.write(folder / f"{name}.png", pngio.palette(atlas))
    (folder / f"{name}.plist").write_bytes(
        sheet_plist(f"{name}.png", atlas.size, rects, version, pixel_format))
    return rects
