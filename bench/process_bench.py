#!/usr/bin/python3
"""The runner measured as a process, each figure against its floor in the same invocation:
headless play speed (simulated seconds per wall second) of a bot run with and without
screenshots, against a replay of the same run without the bot (the game alone), and peak
resident memory (the kernel's high-water mark, VmHWM) of a drawing run at the main menu and
of a full bot run, against a process holding a bare EGL context, with the JVM host and
without; start-up to the main menu as a whole process, against a process that only reads and
decodes the same files; and the game thread's processor time per frame over an hour of bot
play with the JVM host (its distribution after the main menu first shows, against the 8.3 ms
of a 120 Hz frame).

Usage: process_bench.py BUILD_DIR [--repeat N] [--parts speed,memory,startup,frames]
       (medians of N runs, default 5; every part unless some are named)
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FRAME = 1.0 / 60.0
# Five simulated minutes of the play bot: menus, runs, bosses, game overs and restarts.
BOT_SEED, BOT_FRAMES = "7", 18000
# Without the bot: the whole-run test's touches (a run to the first boss, the boss down, game
# over, restart).
SCRIPT = os.path.join(ROOT, "docs", "screenshots", "whole-run-touches.txt")
SCRIPT_SEED, SCRIPT_FRAMES = "1000", 4400
MENU_FRAMES = 300
# An hour of play at 60 frames a second.
HOUR_FRAMES = 60 * 60 * 60
FRAME_CPU_LIMIT_US = 8300
# What the start-up opens on a 1280 x 720 surface (bench/startup_bench lists them as it
# learns them: the configuration check reads every file the configuration names), fonts first
# so that their pages decode through them, as in the game.
STARTUP_FILES = ["Font/font_audiomat-hd.fnt", "Font/font_berlin_sans_fb_demi-hd.fnt",
                 "GameInfo.plist", "ImagesInfo.plist", "SoundsInfo.plist",
                 "Images/background_back.png", "Images/background_mid.png", "Images/splash.png",
                 "Images/tutorial.png"] + [
    f"Images/hd/animation{n}.{kind}" for n in range(1, 5) for kind in ("plist", "png")] + [
    f"Sounds/{name}.ogg" for name in ("coin", "game_over", "gunfire", "menu_theme", "run_theme",
                                      "tap")]


def measure(command):
    """Wall seconds and peak resident KiB of one run; stops on a failed run."""
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen")
    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
    errors = child.stderr.read()
    _, status, usage = os.wait4(child.pid, 0)
    wall = time.perf_counter() - start
    child.returncode = os.waitstatus_to_exitcode(status)
    if child.returncode != 0:
        sys.exit(f"failed ({child.returncode}): {' '.join(command)}\n{errors.decode()[-2000:]}")
    return wall, usage.ru_maxrss


def median_of(repeat, command):
    runs = [measure(command) for _ in range(repeat)]
    return statistics.median(r[0] for r in runs), statistics.median(r[1] for r in runs)


class Runner:
    def __init__(self, build, shots):
        self.program = os.path.join(build, "hosts", "desktop", "brinefall")
        self.shots = shots
        usage = subprocess.run([self.program, "--help"], capture_output=True, text=True).stdout
        self.bot = "--bot" in usage
        self.frames = BOT_FRAMES if self.bot else SCRIPT_FRAMES
        self.kind = "bot run" if self.bot else "scripted whole run"

    def command(self, frames, seed="0", script=None, shot_every=0, jvm=False):
        line = [self.program, "--assets", os.path.join(ROOT, "assets"), "--headless",
                "--frames", str(frames), "--seed", seed]
        if script:
            line += ["--script", script]
        if not jvm:
            line.append("--no-jvm")
        if shot_every:
            for frame in range(shot_every - 1, frames, shot_every):
                line += ["--screenshot", f"{frame}:{self.shots}/{frame}.png"]
        return line

    def full_run(self, shot_every=0, jvm=False, record=None):
        if self.bot:
            line = self.command(BOT_FRAMES, BOT_SEED, None, shot_every, jvm) + ["--bot"]
            return line + (["--record", record] if record else [])
        return self.command(SCRIPT_FRAMES, SCRIPT_SEED, SCRIPT, shot_every, jvm)

    def replay(self, recorded, shot_every=0):
        line = self.command(self.frames, jvm=True, shot_every=shot_every)
        seed = line.index("--seed")
        del line[seed:seed + 2]
        return line + ["--replay", recorded]


def mib(kib):
    return kib / 1024.0


def play_speed(runner, repeat):
    """With the JVM host: without it nobody ends a game over's rating step and the bot waits."""
    start_wall, _ = median_of(repeat, runner.command(1, jvm=True))
    start_without_jvm, _ = median_of(repeat, runner.command(1))
    simulated = (runner.frames - 1) * FRAME
    print(f"play speed: {runner.kind}, {runner.frames} frames = {runner.frames * FRAME:.0f}"
          f" simulated s, JVM host; start-up ({start_wall:.3f} s wall, {start_without_jvm:.3f}"
          f" without JVM) subtracted")
    recorded = os.path.join(runner.shots, "run.replay")
    runs = [("bot", "no screenshots", runner.full_run(jvm=True, record=recorded)),
            ("bot", "a screenshot every 60 frames", runner.full_run(60, jvm=True))]
    if runner.bot:
        runs += [("replay", "no screenshots", runner.replay(recorded)),
                 ("replay", "a screenshot every 60 frames", runner.replay(recorded, 60)),
                 ("bot, no JVM", "no screenshots", runner.full_run())]
    speed = {}
    titles = {"bot": "bot run", "replay": "its replay, no bot", "bot, no JVM": "bot run, no JVM"}
    for who, label, command in runs:
        wall, _ = median_of(repeat, command)
        speed[who, label] = simulated / (wall - (start_without_jvm if "no JVM" in who else start_wall))
        title = titles[who]
        print(f"  {title:19} {label:29} {wall:7.3f} s wall {speed[who, label]:8.1f} simulated s/s")
    plain, shots = "no screenshots", "a screenshot every 60 frames"
    # From the replay when there is one: the bot's own work does not vary it.
    who = "replay" if runner.bot else "bot"
    per_shot = (simulated / speed[who, shots] - simulated / speed[who, plain]) / (runner.frames // 60)
    print(f"  each screenshot (draw, read back, PNG) costs {per_shot * 1000:.1f} ms wall")
    print(f"ratio bot run speed with a screenshot every 60 frames / without ="
          f" {speed['bot', shots] / speed['bot', plain]:.3f}")
    if runner.bot:
        print(f"ratio bot run speed / its replay without the bot ="
              f" {speed['bot', plain] / speed['replay', plain]:.3f}")
        print(f"ratio replay speed with a screenshot every 60 frames / without ="
              f" {speed['replay', shots] / speed['replay', plain]:.3f}")
        print(f"ratio bot run speed without JVM / with it ="
              f" {speed['bot, no JVM', plain] / speed['bot', plain]:.3f}")


def texture_bytes(build):
    """What the renderer holds of the pictures once the main menu has drawn."""
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="offscreen")
    listing = subprocess.run([os.path.join(build, "bench", "uploaded_textures")], env=env,
                             capture_output=True, text=True, check=True).stdout.split("\n")
    return int(next(line for line in listing if line.startswith("total ")).split()[1])


def peak_memory(build, runner, repeat):
    holder = os.path.join(build, "bench", "bare_egl_holder")
    textures = texture_bytes(build) / 1024.0
    print(f"peak memory (VmHWM), MiB; the main menu's textures: {mib(textures):.1f}")
    for jvm in (False, True):
        extra = ["--jvm"] if jvm else []
        _, floor = median_of(repeat, [holder] + extra)
        _, drawn = median_of(repeat, [holder, "--draw"] + extra)
        _, menu = median_of(repeat, runner.command(MENU_FRAMES, shot_every=60, jvm=jvm))
        _, run = median_of(repeat, runner.full_run(shot_every=600, jvm=jvm))
        host = "with the JVM host" if jvm else "without JVM"
        print(f"  {host}: bare EGL context {mib(floor):.1f} ({mib(drawn):.1f} once it has drawn"
              f" and read back a frame), main menu drawing {mib(menu):.1f},"
              f" full {runner.kind} {mib(run):.1f}")
        print(f"ratio main menu / (drawn bare EGL + textures + 10 MiB) ({host}) ="
              f" {menu / (drawn + textures + 10 * 1024):.3f}"
              f"  (+{mib(menu - drawn - textures):.1f} MiB above the context and the textures)")
        for label, peak in (("main menu", menu), ("full run", run)):
            print(f"ratio {label} / bare EGL ({host}) = {peak / floor:.3f}"
                  f"  (+{mib(peak - floor):.1f} MiB; against the context that has drawn"
                  f" {peak / drawn:.3f}, +{mib(peak - drawn):.1f} MiB)")


def main_menu_frame(runner):
    """The frame at which the main menu first shows, from a short run's event log."""
    with tempfile.NamedTemporaryFile(suffix=".jsonl") as events:
        measure(runner.command(120) + ["--events", events.name])
        for line in open(events.name, encoding="utf-8"):
            if '"scene_push"' in line and '"MainMenu"' in line:
                return json.loads(line)["frame"]
    sys.exit("the main menu never showed")


def startup(build, runner, repeat):
    """Whole processes, from exec to exit, with the frame that shows the main menu last."""
    frames = main_menu_frame(runner) + 1
    files = [os.path.join(ROOT, "assets", name) for name in STARTUP_FILES]
    bare, _ = median_of(repeat, [os.path.join(build, "bench", "bare_startup")] + files)
    print(f"start-up to the main menu as a process ({frames} frames), ms wall:"
          f" bare read-and-decode process {bare * 1000:.1f}")
    for jvm in (False, True):
        wall, _ = median_of(repeat, runner.command(frames, jvm=jvm))
        host = "with the JVM host" if jvm else "without JVM"
        print(f"  {host}: {wall * 1000:.1f}")
        print(f"ratio start-up process ({host}) / bare read-and-decode process = {wall / bare:.3f}")


def percentile(sorted_values, share):
    return sorted_values[min(len(sorted_values) - 1, int(share * len(sorted_values)))]


def frame_cpu(runner):
    """One hour of bot play with the JVM host; frames before the main menu are start-up."""
    first = main_menu_frame(runner)
    with tempfile.NamedTemporaryFile(suffix=".txt") as log:
        line = runner.command(HOUR_FRAMES, BOT_SEED, jvm=True) + ["--bot", "--frame-cpu", log.name]
        wall, _ = measure(line)
        spent = [int(value) for value in open(log.name, encoding="utf-8")]
    after = sorted(spent[first + 1:])
    worst = sorted(range(first + 1, len(spent)), key=lambda frame: -spent[frame])[:5]
    over = sum(1 for value in after if value > FRAME_CPU_LIMIT_US)
    print(f"game thread CPU per frame, bot with the JVM host, {len(spent)} frames"
          f" ({wall:.1f} s wall), after the frame that first shows the main menu ({first}), us:"
          f" p50 {percentile(after, 0.5)}, p99 {percentile(after, 0.99)},"
          f" p99.9 {percentile(after, 0.999)}, max {after[-1]};"
          f" frames above {FRAME_CPU_LIMIT_US}: {over}; worst frames "
          + ", ".join(f"{frame}: {spent[frame]}" for frame in worst))
    print(f"ratio worst frame CPU / {FRAME_CPU_LIMIT_US} us = {after[-1] / FRAME_CPU_LIMIT_US:.3f}")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    repeat = int(sys.argv[sys.argv.index("--repeat") + 1]) if "--repeat" in sys.argv else 5
    with tempfile.TemporaryDirectory(prefix="brinefall-shots-") as shots:
        runner = Runner(build, shots)
        parts = sys.argv[sys.argv.index("--parts") + 1].split(",") if "--parts" in sys.argv \
            else ["speed", "memory", "startup", "frames"]
        if "speed" in parts:
            play_speed(runner, repeat)
        if "memory" in parts:
            peak_memory(build, runner, repeat)
        if "startup" in parts:
            startup(build, runner, repeat)
        if "frames" in parts:
            frame_cpu(runner)


if __name__ == "__main__":
    main()
