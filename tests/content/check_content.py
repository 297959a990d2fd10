#!/usr/bin/python3
"""Checks the run-time asset tree against what the game reads from it.

    check_content.py [ASSETS]      (default: the assets/ folder of this checkout)

Each test gathers every problem it finds and reports them together.
"""
import plistlib
import re
import struct
import sys
import unittest
from pathlib import Path

ASSETS = Path(sys.argv.pop(1)) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "assets"
DENSITIES = {"sd": 1, "hd": 2}
SHEETS = [f"animation{n}.plist" for n in range(1, 5)]
MAX_FRAMES, MAX_KINDS, MAX_NAME = 32, 16, 63
FIXED_FRAMES = ["health_bar.png", "android_leaderboard.png", "android_achievements.png",
                "achievement_ui_base.png", "achievement_ui_button_ok.png",
                "achievement_ui_button_go.png", "achievement_ui_button_dont.png"]
FIXED_FILES = ["Images/splash.png", "Images/tutorial.png"]
FONTS = ["Font/font_audiomat", "Font/font_berlin_sans_fb_demi"]
MORE_GAMES = ("QX_moregames", "GUI_MoreAppsButton-image")

GAME_ROOT_KEYS = ["QX_Orientation", "QX_autoshooting", "QX_gamecenter", "GFB_BackGround_speed",
                  "GFB_MidGround_speed", "GUI_Items", "GFO_Characters", "GFO_Coins",
                  "GFO_Obstacles", "GFO_Bosses", "GFO_Projectiles", "Achievements_android",
                  MORE_GAMES[0]]
LAYOUT_NAMES = ["GUI_StartButton-image", "GUI_Logo-image", "GUI_GameCenterButton-image",
                "GUI_GameLogo-image", "GUI_ContinueButton-image", "GUI_BackButton-image",
                "GUI_LeftArrowButton-image", "GUI_RightArrowButton-image",
                "GUI_UnlockButton-image", "GUI_CoinIcon-image", "GUI_PauseButton-image",
                MORE_GAMES[1]]
CHARACTER_KEYS = ["CH_MainCharacter-AnimBouncing", "CH_MainCharacter-AnimRotating",
                  "CH_MainCharacter-XSpeed", "CH_MainCharacter-YSpeed",
                  "CH_MainCharacter-DescSpriteName", "CH_ShowDescription", "CH_Price"]
ENEMY_KEYS = ["OB_Trajectory", "OB_DestroyCharacter", "OB_BaseSpeed", "OB_ComingRatio",
              "OB_RandomizeRotation", "OB_AnimateRotation", "OB_Animated",
              "OB_RandomizeScale", "OB_Health"]
SECTIONS = {  # section: (required keys, living frames key, death frames key)
    "GFO_Coins": (["OC_Reward", "OC_ComingRatio"], "GFO_Coins-image", None),
    "GFO_Obstacles": (ENEMY_KEYS, "GFO_Obstacles-image", "GFO_Obstacles_Death-image"),
    "GFO_Bosses": (ENEMY_KEYS + ["OB_BossType", "OB_MainAttackPercent", "OB_TextImageName"],
                   "GFO_Bosses-image", "GFO_Bosses_Death-image"),
    "GFO_Projectiles": (ENEMY_KEYS + ["OB_LifeSeconds"], "GFO_Projectiles-image",
                        "GFO_Projectiles_Death-image"),
}
CHARACTER_LISTS = ["GFO_Characters-image", "GFO_Character_Bullets-image", "GFO_Character_Fires-image"]
IMAGE_FRAME_KEYS = ["GUI_StartButton-image", "GUI_MoreAppsButton-image", "GUI_Logo-image",
                    "GUI_GameLogo-image", "GUI_ContinueButton-image", "GUI_BackButton-image",
                    "GUI_RestartButton-image", "GUI_LeftArrowButton-image",
                    "GUI_RightArrowButton-image", "GUI_UnlockButton-image", "GUI_CoinIcon-image",
                    "GUI_PauseButton-image", "GUI_GameOverLabel-image"]
PICTURE_KEYS = ["QX_BackGround-image", "QX_MidGround-image"]
SOUND_KEYS = ["GUI_MainMenu-music", "GUI_TapSound-sound", "GUI_GameField-music",
              "GUI_GameOver-sound", "GUI_CoinPickup-sound", "GUI_GunFire-sound"]
ACHIEVEMENT_COUNT = 15

# Trajectory kinds: those that place the actor themselves, those that fly on
# from the point the firing boss gives, the standing kind, the grabber, and
# the kinds whose own frame rule replaces "expire when the parent dies".
SELF_PLACED = {1, 2, 3, 4, 5, 17, 18}
FLY_FROM_POINT = set(range(8, 17))
STANDING, GRABBER, HOMING = 7, 19, 15
OWN_FRAME_RULE = {15, 17, 18, 19}
BOSS_KINDS = {6, 20}
# What each boss attack needs from its projectile kind (type -> rule).
ATTACKS = {
    1: ("ShipShot, from the Ship's centre", lambda t, life: t in FLY_FROM_POINT),
    2: ("ShipMainShot, from the Ship's centre", lambda t, life: t in FLY_FROM_POINT),
    3: ("SerpentShot, from the Serpent's mouth", lambda t, life: t in FLY_FROM_POINT),
    4: ("TidalWave, five from Neptune's line", lambda t, life: t in FLY_FROM_POINT),
    5: ("NeptuneShot, standing beside Neptune", lambda t, life: t == STANDING and life > 0),
    6: ("NeptuneTwinShot, from Neptune's corners", lambda t, life: t in FLY_FROM_POINT),
    7: ("KrakenVolleyA, fired from (0,0), gone when the Kraken dies",
        lambda t, life: t in SELF_PLACED - OWN_FRAME_RULE and life > 0),
    8: ("SerpentSpread, aimed at a destination", lambda t, life: t in FLY_FROM_POINT - {HOMING}),
    9: ("KrakenShot, the grabber", lambda t, life: t == GRABBER),
    10: ("KrakenVolleyB, fired from (0,0), gone when the Kraken dies",
         lambda t, life: t in SELF_PLACED - OWN_FRAME_RULE and life > 0),
}


def leading_int(text):
    match = re.match(r"\s*([+-]?\d+)", str(text))
    return int(match.group(1)) if match else 0


def leading_real(text):
    match = re.match(r"\s*([+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)", str(text))
    return float(match.group(1)) if match else 0.0


def point(text):
    match = re.fullmatch(r"\{\s*(-?[\d.]+)\s*,\s*(-?[\d.]+)\s*\}", str(text))
    return (float(match.group(1)), float(match.group(2))) if match else None


def rect(text):
    match = re.fullmatch(r"\{\{(-?[\d.]+),(-?[\d.]+)\},\{(-?[\d.]+),(-?[\d.]+)\}\}", str(text))
    return tuple(float(g) for g in match.groups()) if match else None


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def resolve(name, density):
    """The engine's lookup: the density folder first, then the asset root."""
    for candidate in (ASSETS / "Images" / density / name, ASSETS / name):
        if candidate.is_file():
            return candidate
    return None


def load_plist(name, density="sd"):
    path = resolve(name, density)
    if path is None:
        raise AssertionError(f"{name} not found for {density}")
    with open(path, "rb") as f:
        return plistlib.load(f)


class Content(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.game = load_plist("GameInfo.plist")
        cls.images = load_plist("ImagesInfo.plist")
        cls.sounds = load_plist("SoundsInfo.plist")
        cls.frames = {}
        for density in DENSITIES:
            cls.frames[density] = {}
            for sheet in SHEETS:
                path = resolve(sheet, density)
                if path:
                    with open(path, "rb") as f:
                        cls.frames[density][sheet] = plistlib.load(f)

    def report(self, problems):
        if problems:
            self.fail("\n  " + "\n  ".join(problems))

    def named_frames(self):
        """(where, frame name) for every frame the configuration or the game names."""
        named = [("fixed frame", n) for n in FIXED_FRAMES]
        named += [(key, self.images[key]) for key in IMAGE_FRAME_KEYS if key in self.images]
        for key in CHARACTER_LISTS + [s[1] for s in SECTIONS.values()] + \
                [s[2] for s in SECTIONS.values() if s[2]]:
            for index, entry in enumerate(self.images.get(key, [])):
                for name in entry if isinstance(entry, list) else [entry]:
                    named.append((f"{key}[{index}]", name))
        for index, character in enumerate(self.game.get("GFO_Characters", [])):
            named.append((f"GFO_Characters[{index}]", character.get("CH_MainCharacter-DescSpriteName")))
        for index, boss in enumerate(self.game.get("GFO_Bosses", [])):
            named.append((f"GFO_Bosses[{index}].OB_TextImageName", boss.get("OB_TextImageName")))
        for ident, entry in self.game.get("Achievements_android", {}).items():
            named.append((f"Achievements_android.{ident}.Image", entry.get("Image")))
        return named

    def test_files_the_game_opens_exist(self):
        files = ["GameInfo.plist", "ImagesInfo.plist", "SoundsInfo.plist"] + SHEETS + FIXED_FILES
        files += [f"Images/{self.images.get(k)}" for k in PICTURE_KEYS]
        files += [f"Sounds/{self.sounds.get(k)}" for k in SOUND_KEYS]
        files += [f"{font}{suffix}.fnt" for font in FONTS for suffix in ("", "-hd")]
        self.report([f"{name} not found for {density}" for name in files for density in DENSITIES
                     if resolve(name, density) is None])

    def test_sheets_are_well_formed(self):
        problems = []
        for density, sheets in self.frames.items():
            for sheet, plist in sheets.items():
                problems += self.sheet_problems(f"{density}/{sheet}", plist, density)
        self.report(problems)

    def sheet_problems(self, where, plist, density):
        meta = plist.get("metadata", {})
        version = meta.get("format")
        texture = resolve(meta.get("textureFileName", ""), density)
        if version not in (2, 3) or texture is None:
            return [f"{where}: needs format 2 or 3 and a texture file, has {meta}"]
        size = png_size(texture)
        problems = [] if point(meta.get("size")) == size else [f"{where}: size {meta.get('size')} is not {size}"]
        keys = (("frame", "rotated", "sourceSize") if version == 2 else
                ("textureRect", "textureRotated", "spriteSourceSize"))
        for name, frame in plist.get("frames", {}).items():
            if len(name.encode()) > MAX_NAME:
                problems.append(f"{where}: frame name {name} is {len(name.encode())} bytes")
            if any(k not in frame for k in keys):
                problems.append(f"{where}: {name} lacks one of {keys}")
                continue
            x, y, w, h = rect(frame[keys[0]])
            if frame[keys[1]]:
                w, h = h, w
            if x < 0 or y < 0 or x + w > size[0] or y + h > size[1]:
                problems.append(f"{where}: {name} lies outside the texture")
        return problems

    def test_both_densities_carry_the_same_frames(self):
        problems = []
        for sheet in SHEETS:
            sd = self.frames["sd"].get(sheet, {}).get("frames", {})
            hd = self.frames["hd"].get(sheet, {}).get("frames", {})
            if set(sd) != set(hd):
                problems.append(f"{sheet}: only sd {sorted(set(sd) - set(hd))}, only hd {sorted(set(hd) - set(sd))}")
            for name in set(sd) & set(hd):
                key = "sourceSize" if "sourceSize" in sd[name] else "spriteSourceSize"
                (sw, sh), (hw, hh) = point(sd[name][key]), point(hd[name][key])
                if (hw, hh) != (2 * sw, 2 * sh):
                    problems.append(f"{sheet}: {name} is {sw}x{sh} at sd but {hw}x{hh} at hd")
        self.report(problems)

    def test_every_named_frame_exists_at_both_densities(self):
        problems = []
        for density, sheets in self.frames.items():
            known = {n for plist in sheets.values() for n in plist.get("frames", {})}
            problems += [f"{where}: frame {name!r} missing at {density}"
                         for where, name in self.named_frames() if name not in known]
        self.report(problems)

    def test_root_keys_are_present(self):
        problems = [f"GameInfo.plist: no {k}" for k in GAME_ROOT_KEYS if k not in self.game]
        problems += [f"SoundsInfo.plist: no {k}" for k in SOUND_KEYS if k not in self.sounds]
        image_keys = PICTURE_KEYS + IMAGE_FRAME_KEYS + CHARACTER_LISTS + \
            [s[1] for s in SECTIONS.values()] + [s[2] for s in SECTIONS.values() if s[2]]
        problems += [f"ImagesInfo.plist: no {k}" for k in image_keys if k not in self.images]
        self.report(problems)

    def test_sections_have_their_keys_frames_and_sizes(self):
        problems = []
        for section, (keys, living, death) in SECTIONS.items():
            entries = self.game.get(section, [])
            if len(entries) > MAX_KINDS:
                problems.append(f"{section}: {len(entries)} kinds, at most {MAX_KINDS}")
            for frames_key in filter(None, (living, death)):
                lists = self.images.get(frames_key, [])
                if len(lists) != len(entries):
                    problems.append(f"{frames_key}: {len(lists)} lists for {len(entries)} kinds")
                for index, names in enumerate(lists):
                    if len(names) > MAX_FRAMES or (frames_key == living and not names):
                        problems.append(f"{frames_key}[{index}]: {len(names)} frames")
            for index, entry in enumerate(entries):
                problems += [f"{section}[{index}]: no {k}" for k in keys if k not in entry]
        self.report(problems)

    def test_characters(self):
        characters = self.game.get("GFO_Characters", [])
        problems = [f"GFO_Characters[{i}]: no {k}" for i, c in enumerate(characters)
                    for k in CHARACTER_KEYS if k not in c]
        for key in CHARACTER_LISTS:
            lists = self.images.get(key, [])
            if len(lists) != len(characters):
                problems.append(f"{key}: {len(lists)} entries for {len(characters)} characters")
        animations = self.images.get("GFO_Characters-image", [])
        problems += [f"GFO_Characters-image[{i}]: {len(a)} frames" for i, a in enumerate(animations)
                     if not 0 < len(a) <= MAX_FRAMES]
        prices = [leading_int(c.get("CH_Price")) for c in characters]
        if len(characters) < 3 or prices[0] != 0 or any(p <= 0 for p in prices[1:]):
            problems.append(f"want three or more characters, the first free, the rest priced: {prices}")
        self.report(problems)

    def test_layout_names_every_item(self):
        items = self.game.get("GUI_Items", [])
        problems = [f"GUI_Items[{i}]: needs GUI_Name, GUI_Position and GUI_AnimateBouncing"
                    for i, item in enumerate(items)
                    if not {"GUI_Name", "GUI_Position", "GUI_AnimateBouncing"} <= set(item)]
        problems += [f"GUI_Items[{i}]: bad position {item.get('GUI_Position')!r}"
                     for i, item in enumerate(items) if point(item.get("GUI_Position")) is None]
        names = [item.get("GUI_Name") for item in items]
        problems += [f"GUI_Items: no entry for {n}" for n in LAYOUT_NAMES if n not in names]
        self.report(problems)

    def test_switches(self):
        expected = {"QX_Orientation": "Landscape", "QX_autoshooting": 0, "QX_gamecenter": 1,
                    MORE_GAMES[0]: 1}
        actual = {k: self.game.get(k) if k == "QX_Orientation" else leading_int(self.game.get(k))
                  for k in expected}
        self.assertEqual(actual, expected)

    def test_obstacles_cover_the_paths_and_kinds(self):
        obstacles = self.game.get("GFO_Obstacles", [])
        kinds = {leading_int(o.get("OB_Trajectory")) for o in obstacles}
        problems = [] if SELF_PLACED <= kinds else [f"obstacle paths miss {sorted(SELF_PLACED - kinds)}"]
        problems += [f"GFO_Obstacles[{i}]: path {leading_int(o.get('OB_Trajectory'))} needs a start point"
                     for i, o in enumerate(obstacles)
                     if leading_int(o.get("OB_Trajectory")) not in SELF_PLACED]
        if not any(leading_int(o.get("OB_DestroyCharacter")) == 0 for o in obstacles):
            problems.append("no scenery obstacle (OB_DestroyCharacter 0)")
        if not any(leading_real(o.get("OB_Health")) >= 100000 for o in obstacles):
            problems.append("no indestructible obstacle (OB_Health 100000)")
        for flag in ("OB_AnimateRotation", "OB_RandomizeRotation", "OB_RandomizeScale"):
            if len({leading_int(o.get(flag)) != 0 for o in obstacles}) != 2:
                problems.append(f"{flag} is the same for every obstacle")
        self.report(problems)

    def test_four_bosses_with_warnings(self):
        bosses = self.game.get("GFO_Bosses", [])
        problems = [] if len(bosses) == 4 else [f"{len(bosses)} bosses, need exactly 4"]
        types = sorted(leading_int(b.get("OB_BossType")) for b in bosses)
        if types != [1, 2, 3, 4]:
            problems.append(f"boss types {types}, need 1 to 4 once each")
        problems += [f"GFO_Bosses[{i}]: path {leading_int(b.get('OB_Trajectory'))} is not a boss path"
                     for i, b in enumerate(bosses) if leading_int(b.get("OB_Trajectory")) not in BOSS_KINDS]
        problems += [f"GFO_Bosses[{i}]: cannot be shot" for i, b in enumerate(bosses)
                     if leading_int(b.get("OB_DestroyCharacter")) == 0]
        self.report(problems)

    def test_projectiles_serve_every_attack(self):
        projectiles = self.game.get("GFO_Projectiles", [])
        problems = [] if len(projectiles) >= 10 else [f"{len(projectiles)} projectile kinds, need 10"]
        for kind, (attack, fits) in ATTACKS.items():
            if kind <= len(projectiles):
                entry = projectiles[kind - 1]
                path = leading_int(entry.get("OB_Trajectory"))
                if not fits(path, leading_real(entry.get("OB_LifeSeconds"))):
                    problems.append(f"GFO_Projectiles[{kind - 1}] ({attack}): path {path} or "
                                    f"lifetime {entry.get('OB_LifeSeconds')} does not fit")
        self.report(problems)

    def test_achievements(self):
        table = self.game.get("Achievements_android", {})
        problems = [] if len(table) == ACHIEVEMENT_COUNT else [f"{len(table)} achievements, need 15"]
        problems += [f"achievement id {i!r} is not 18 characters" for i in table if len(i) != 18]
        problems += [f"achievement {i}: needs Name and Image" for i, e in table.items()
                     if not e.get("Name") or not e.get("Image")]
        self.report(problems)

    def test_fonts(self):
        needed = set("0123456789+ ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")
        names = {e.get("Name", "").upper() for e in self.game.get("Achievements_android", {}).values()}
        popup_needed = needed | {c for name in names for c in name}
        problems, heights = [], {}
        for font in FONTS:
            for suffix in ("", "-hd"):
                path = ASSETS / f"{font}{suffix}.fnt"
                if path.is_file():
                    want = popup_needed if "berlin" in font else needed
                    problems += self.font_problems(path, want, heights)
        for font in FONTS:
            sd, hd = heights.get(f"{font}.fnt"), heights.get(f"{font}-hd.fnt")
            if sd and hd and abs(hd - 2 * sd) > 2:
                problems.append(f"{font}: hd line height {hd} is not twice {sd}")
        self.report(problems)

    def font_problems(self, path, needed, heights):
        where = str(path.relative_to(ASSETS))
        records = [line.split(" ", 1) for line in path.read_text().splitlines() if line]
        fields = [(tag, dict(re.findall(r'(\w+)=("[^"]*"|\S+)', rest))) for tag, rest in records]
        common = next((f for t, f in fields if t == "common"), {})
        pages = [f for t, f in fields if t == "page"]
        chars = [f for t, f in fields if t == "char"]
        heights[where] = int(common.get("lineHeight", 0))
        problems = []
        for page in pages:
            page_path = path.parent / page["file"].strip('"')
            size = png_size(page_path) if page_path.is_file() else None
            if size != (int(common.get("scaleW", -1)), int(common.get("scaleH", -1))):
                problems.append(f"{where}: page {page_path.name} is {size}, common says "
                                f"{common.get('scaleW')}x{common.get('scaleH')}")
        count = next((int(f["count"]) for t, f in fields if t == "chars"), -1)
        if count != len(chars):
            problems.append(f"{where}: chars count {count} but {len(chars)} char lines")
        present = {chr(int(c["id"])) for c in chars}
        if not needed <= present:
            problems.append(f"{where}: no glyphs for {''.join(sorted(needed - present))!r}")
        return problems

    def test_sounds_are_ogg_or_wav(self):
        problems = []
        for key in SOUND_KEYS:
            path = ASSETS / "Sounds" / str(self.sounds.get(key))
            head = path.read_bytes()[:4] if path.is_file() else b""
            if head not in (b"OggS", b"RIFF"):
                problems.append(f"{key}: {path.name} is not an OGG or WAV file")
        self.report(problems)

    def test_scrolling_pictures_fit_and_tile(self):
        """2 pixels per point, 320 points high, wider than the widest screen plus the
        menu's 50-point shift, and with matching ends."""
        from_pil = _pixel_columns()
        problems = []
        for key in PICTURE_KEYS:
            path = ASSETS / "Images" / str(self.images.get(key))
            size = png_size(path) if path.is_file() else None
            if not size or size[1] != 640 or size[0] < 2 * (720 + 50):
                problems.append(f"{key}: {path.name} is {size}, want 640 high and 1540 or more wide")
            elif from_pil and not from_pil(path):
                problems.append(f"{key}: {path.name} has a seam: its first and last columns differ")
        self.report(problems)


def _pixel_columns():
    """A seam test when an image library is at hand; None otherwise."""
    try:
        from PIL import Image
    except ImportError:
        return None

    def ends_match(path):
        """Neighbouring columns differ a little along slanted edges; a cut shape
        or a mismatched gradient differs a lot."""
        image = Image.open(path).convert("RGBA")
        left = image.crop((0, 0, 1, image.height)).getdata()
        right = image.crop((image.width - 1, 0, image.width, image.height)).getdata()
        steps = [max(abs(a - b) for a, b in zip(p, q)) for p, q in zip(left, right)]
        return sum(steps) / len(steps) <= 6
    return ends_match


if __name__ == "__main__":
    unittest.main(verbosity=2)
