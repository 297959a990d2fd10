#!/usr/bin/env python3
"""Fails, naming file, line and rule, when a tracked C++ file includes what its layer must not.

The build keeps our own layers apart (each target sees only the headers of what it links), but
the system libraries' headers sit in /usr/include where every target can reach them, and the
game's folders are one target. This check closes both gaps: each library header may be included
only by the layers and backends meant to talk to that library, and a game folder includes only
from the folders below it, apart from the few calls upwards that the game's rules make
(docs/ARCHITECTURE.md draws them).
"""
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

# (what is included, the folders or files that may include it, why)
LIBRARY_RULES = [
    (r"plist/", [r"engine/files/"], "libplist is read only by the engine's files layer"),
    (r"png\.h$|pngconf\.h$",
     [r"engine/render/", r"engine/backends/gles2/", r"tests/render/"],
     "libpng decodes in the engine's render layer and writes in the GLES2 backend"),
    (r"SDL2?/|SDL[_.]",
     [r"engine/backends/sdl/", r"hosts/desktop/", r"tests/render/", r"tests/runner/"],
     "SDL2 is the desktop runner's and its backend's"),
    (r"EGL/|GLES2/|GLES3/|GL/|KHR/",
     [r"engine/backends/gles2/", r"jni/", r"bench/", r"tests/render/"],
     "GL and EGL are the GLES2 backend's (and the natives that install it)"),
    (r"zlib\.h$", [r"hosts/desktop/"], "zlib packs the runner's replays"),
    (r"emscripten/", [r"hosts/web/", r"engine/backends/web/"],
     "the browser's interfaces are its host's and its backend's"),
    (r"jni\.h$",
     [r"Classes/services/QXGameCenter\.(h|cpp)$", r"jni/", r"hosts/desktop/", r"tests/jvm/"],
     "the game reaches the host only through its bridge, QX::GameCenter"),
    (r"box2d/", [r"Classes/", r"hosts/", r"tests/", r"bench/", r"fuzz/"],
     "Box2D is the game's, not the engine's"),
]


# The game's folders, top to bottom: each may include from those below it.
GAME_FOLDERS = ["startup", "screens", "field", "actors", "checker", "services", "config", "common"]
# The calls upwards, each asked for by a rule of the game: (including file, included header).
GAME_CALLS_UP = {
    # A dead boss is reported to its field, homing shots aim at the character, bosses fire
    # through the field.
    ("Classes/actors/Enemy.cpp", "Classes/field/GameFieldScene.h"),
    ("Classes/actors/BossEnemy.cpp", "Classes/field/GameFieldScene.h"),
    # The collision rules reach the play scene through GameFieldBaseScene::shared(); so do the
    # field's pause key and focus loss, which open the play scene's pause overlay.
    ("Classes/field/ContactListener.cpp", "Classes/screens/GameFieldBaseScene.h"),
    ("Classes/field/GameFieldScene.cpp", "Classes/screens/GameFieldBaseScene.h"),
    # The host's rating answer goes to the game-over screen that asked for it.
    ("Classes/services/QXGameCenter.cpp", "Classes/screens/GameOverScene.h"),
}
GAME_FILE = re.compile(r"Classes/(?:(\w+)/)?[^/]+$")


def game_folder(path):
    match = GAME_FILE.match(path)
    return match.group(1) if match else None


def game_problem(name, header):
    """What is wrong with a game file including a game header, or None."""
    if not name.startswith("Classes/"):
        return None
    source = game_folder(name)
    if source not in GAME_FOLDERS:
        return "every game file belongs in one of the folders " + ", ".join(GAME_FOLDERS)
    if not header.startswith("Classes/"):
        return None
    target = game_folder(header)
    if target not in GAME_FOLDERS:
        return "no such game folder"
    if GAME_FOLDERS.index(target) >= GAME_FOLDERS.index(source):
        return None
    if (name, header) in GAME_CALLS_UP:
        return None
    return (f"{source}/ is below {target}/: move the code down, or hand {source}/ what it "
            "needs through a small interface")


def tracked_sources():
    listed = subprocess.run(["git", "ls-files", "--", "*.cpp", "*.h"], cwd=ROOT, check=True,
                            capture_output=True, text=True).stdout.split()
    return [name for name in listed if (ROOT / name).is_file()]


def includes(name):
    with open(ROOT / name, encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1), match.group(2)


def library_problem(name, header):
    for pattern, allowed, why in LIBRARY_RULES:
        if re.match(pattern, header) and not any(re.match(a, name) for a in allowed):
            return why
    return None


def main():
    problems = []
    for name in tracked_sources():
        for number, quote, header in includes(name):
            why = library_problem(name, header) or game_problem(name, header)
            if why:
                shown = f"<{header}>" if quote == "<" else f'"{header}"'
                problems.append(f"{name}:{number}: includes {shown}: {why}")
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
