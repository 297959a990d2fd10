#!/usr/bin/python3
"""The runner measured as a process, each figure against its floor in the same invocation:
headless play speed (simulated seconds per wall second) with and without screenshots, and
peak resident memory (the kernel's high-water mark, VmHWM) of a drawing run at the main menu
and of a full run, against a process holding a bare EGL context, with the JVM host and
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

    def full_run(self, shot_every=0, jvm=False):
        if self.bot:
            return self.command(BOT_FRAMES, BOT_SEED, None, shot_every, jvm) + ["--bot"]
        return self.command(SCRIPT_FRAMES, SCRIPT_SEED, SCRIPT, shot_every, jvm)


def mib(kib):
    return kib / 1024.0


def play_speed(runner, repeat):
    start_wall, _ = median_of(repeat, runner.command(1))
    simulated = (runner.frames - 1) * FRAME
    print(f"play speed: {runner.kind}, {runner.frames} frames = {runner.frames * FRAME:.0f}"
          f" simulated s, no JVM; start-up ({start_wall:.3f} s wall) subtracted")
    speeds = {}
    for label, every in (("no screenshots", 0), ("a screenshot every 60 frames", 60)):
        wall, _ = median_of(repeat, runner.full_run(shot_every=every))
        speeds[every] = simulated / (wall - start_wall)
        print(f"  {label:30} {wall:7.3f} s wall  {speeds[every]:8.1f} simulated s / wall s")
    shots = runner.frames // 60
    per_shot = (simulated / speeds[60] - simulated / speeds[0]) / shots
    print(f"  each screenshot (draw, read back, PNG) costs {per_shot * 1000:.1f} ms wall")
    print(f"ratio speed with a screenshot every 60 frames / without = {speeds[60] / speeds[0]:.3f}")


def peak_memory(build, runner, repeat):
    holder = os.path.join(build, "bench", "bare_egl_holder")
    print("peak memory (VmHWM), MiB:")
    for jvm in (False, True):
        _, floor = median_of(repeat, [holder] + (["--jvm"] if jvm else []))
        _, menu = median_of(repeat, runner.command(MENU_FRAMES, shot_every=60, jvm=jvm))
        _, run = median_of(repeat, runner.full_run(shot_every=600, jvm=jvm))
        host = "with the JVM host" if jvm else "without JVM"
        print(f"  {host}: bare EGL context {mib(floor):.1f}, main menu drawing {mib(menu):.1f},"
              f" full {runner.kind} {mib(run):.1f}")
        print(f"ratio main menu / bare EGL ({host}) = {menu / floor:.3f}"
              f"  (+{mib(menu - floor):.1f} MiB)")
        print(f"ratio full run / bare EGL ({host}) = {run / floor:.3f}"
              f"  (+{mib(run - floor):.1f} MiB)")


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
