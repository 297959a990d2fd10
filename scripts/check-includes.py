#!/usr/bin/env python3
"""Fails, naming file, line and rule, when a tracked C++ file includes what its layer must not.

The build keeps our own layers apart (each target sees only the headers of what it links), but
the system libraries' headers sit in /usr/include where every target can reach them. This check
closes that gap: each library header may be included only by the layers and backends that are
meant to talk to that library.
"""
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]')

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
     [r"Classes/(services/)?QXGameCenter\.(h|cpp)$", r"jni/", r"hosts/desktop/", r"tests/jvm/"],
     "the game reaches the host only through its bridge, QX::GameCenter"),
    (r"box2d/", [r"Classes/", r"hosts/", r"tests/", r"bench/", r"fuzz/"],
     "Box2D is the game's, not the engine's"),
]


def tracked_sources():
    listed = subprocess.run(["git", "ls-files", "--", "*.cpp", "*.h"], cwd=ROOT, check=True,
                            capture_output=True, text=True).stdout.split()
    return [name for name in listed if (ROOT / name).is_file()]


def includes(name):
    with open(ROOT / name, encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1)


def library_problem(name, header):
    for pattern, allowed, why in LIBRARY_RULES:
        if re.match(pattern, header) and not any(re.match(a, name) for a in allowed):
            return why
    return None


def main():
    problems = []
    for name in tracked_sources():
        for number, header in includes(name):
            why = library_problem(name, header)
            if why:
                problems.append(f"{name}:{number}: includes <{header}>: {why}")
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
