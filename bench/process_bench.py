#!/usr/bin/python3
"""The runner measured as a process, each figure against its floor in the same invocation:
headless play speed (simulated seconds per wall second) of a bot run with and without
screenshots, against a replay of the same run without the bot (the game alone), and peak
resident memory (the kernel's high-water mark, VmHWM) of a drawing run at the main menu and
of a full bot run, against a process holding a bare EGL context, with the JVM host and
without.

Usage: process_bench.py BUILD_DIR [--repeat N]   (medians of N runs, default 5)
"""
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
    simulated = (runner.frames - 1) * FRAME
    print(f"play speed: {runner.kind}, {runner.frames} frames = {runner.frames * FRAME:.0f}"
          f" simulated s, JVM host; start-up ({start_wall:.3f} s wall) subtracted")
    recorded = os.path.join(runner.shots, "run.replay")
    runs = [("bot", "no screenshots", runner.full_run(jvm=True, record=recorded)),
            ("bot", "a screenshot every 60 frames", runner.full_run(60, jvm=True))]
    if runner.bot:
        runs += [("replay", "no screenshots", runner.replay(recorded)),
                 ("replay", "a screenshot every 60 frames", runner.replay(recorded, 60))]
    speed = {}
    for who, label, command in runs:
        wall, _ = median_of(repeat, command)
        speed[who, label] = simulated / (wall - start_wall)
        title = "bot run" if who == "bot" else "its replay, no bot"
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


def peak_memory(build, runner, repeat):
    holder = os.path.join(build, "bench", "bare_egl_holder")
    print("peak memory (VmHWM), MiB:")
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
        for label, peak in (("main menu", menu), ("full run", run)):
            print(f"ratio {label} / bare EGL ({host}) = {peak / floor:.3f}"
                  f"  (+{mib(peak - floor):.1f} MiB; against the context that has drawn"
                  f" {peak / drawn:.3f}, +{mib(peak - drawn):.1f} MiB)")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    repeat = int(sys.argv[sys.argv.index("--repeat") + 1]) if "--repeat" in sys.argv else 5
    with tempfile.TemporaryDirectory(prefix="brinefall-shots-") as shots:
        runner = Runner(build, shots)
        play_speed(runner, repeat)
        peak_memory(build, runner, repeat)


if __name__ == "__main__":
    main()
