"""The threats and coins of a shipped asset tree: their living frames and where they fly."""
import plistlib

from PIL import Image

HEIGHT = 320                 # the visible height in points at every screen size
PIXELS_PER_POINT = 2         # the hd sheets and the background pictures
SECTIONS = ("GFO_Obstacles", "GFO_Bosses", "GFO_Projectiles")


class ReadabilityError(Exception):
    pass


def read_plist(path):
    try:
        with open(path, "rb") as file:
            return plistlib.load(file)
    except (OSError, plistlib.InvalidFileException, ValueError) as err:
        raise ReadabilityError(f"{path}: {err}") from err


def numbers(text):
    return [float(v) for v in text.replace("{", "").replace("}", "").split(",")]


class Sheets:
    """Frames of the four hd sprite sheets, as RGBA images (orientation does not matter here)."""

    def __init__(self, folder):
        self.frames = {}
        for plist_path in sorted(folder.glob("animation*.plist")):
            plist = read_plist(plist_path)
            try:
                atlas = Image.open(plist_path.with_suffix(".png")).convert("RGBA")
            except OSError as err:
                raise ReadabilityError(f"{plist_path.with_suffix('.png')}: {err}") from err
            for name, entry in plist["frames"].items():
                rect = entry.get("frame") or entry.get("textureRect")
                rotated = entry.get("rotated", entry.get("textureRotated", False))
                x, y, w, h = numbers(rect)
                if rotated:
                    w, h = h, w
                size = entry.get("sourceSize") or entry.get("spriteSourceSize")
                self.frames[name] = (atlas.crop((int(x), int(y), int(x + w), int(y + h))),
                                     numbers(size))

    def image(self, name, where):
        if name not in self.frames:
            raise ReadabilityError(f"{where}: frame {name} is in no sprite sheet")
        return self.frames[name][0]

    def height_points(self, name, where):
        self.image(name, where)
        return self.frames[name][1][1] / PIXELS_PER_POINT


def text(entry, key, where):
    if key not in entry:
        raise ReadabilityError(f"GameInfo.plist: {where}: no {key}")
    return str(entry[key])


def number(entry, key, where):
    value = text(entry, key, where).strip()
    digits = ""
    for char in value:
        if not (char.isdigit() or char in "+-."):
            break
        digits += char
    try:
        return float(digits)
    except ValueError:
        return 0.0


class Kind:
    """One configured kind: its living frames, path and the band of centre heights it flies."""

    def __init__(self, section, index, entry, frames, sheets):
        self.where = f"{section}[{index}]"
        if not frames:
            raise ReadabilityError(f"ImagesInfo.plist: {section}-image[{index}]: no frames")
        self.label = frames[0].rsplit(".", 1)[0].rstrip("0123456789").rstrip("_")
        self.frames = [sheets.image(name, self.where) for name in frames]
        self.height = sheets.height_points(frames[0], self.where)
        self.band = None
        self.boss_type = 0
        if section == "GFO_Coins":
            return
        self.trajectory = int(number(entry, "OB_Trajectory", self.where))
        self.body = number(entry, "OB_DestroyCharacter", self.where) != 0
        if section == "GFO_Bosses":
            self.boss_type = int(number(entry, "OB_BossType", self.where))


def image_lists(images, key):
    if key not in images:
        raise ReadabilityError(f"ImagesInfo.plist: no {key}")
    return images[key]


def load_kinds(assets, sheets):
    info = read_plist(assets / "GameInfo.plist")
    images = read_plist(assets / "ImagesInfo.plist")
    sections = {}
    for section in ("GFO_Coins", "GFO_Obstacles", "GFO_Bosses", "GFO_Projectiles"):
        entries = info.get(section, [])
        lists = image_lists(images, section + "-image") if entries else []
        if len(lists) < len(entries):
            raise ReadabilityError(f"ImagesInfo.plist: {section}-image has {len(lists)} "
                                   f"lists for {len(entries)} kinds")
        sections[section] = [Kind(section, i, e, lists[i], sheets) for i, e in enumerate(entries)]
    return sections
