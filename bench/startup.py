#!/usr/bin/env python3
"""Whole-process start-up of the game and the frame rate of its main menu, run by hand:

    bench/startup.py [BUILD_FOLDER] [--runs N]

Starts BUILD_FOLDER/wanderlorn (default build/) with the shipped content, in a window of a real X server
(under tests/run-with-xvfb.sh when no DISPLAY is set), each time with a fresh storage folder that holds
one active player (so the menu does not ask for a name first).

Start-up, N runs (default 5): the script presses Escape and Enter in turn, one key a frame. They skip
both logos, open the menu as soon as the loading bar is full, then ask the menu to exit and answer the
question with yes. Prints the medians of the time from the start of the process to its first presented
frame, to its last presented frame (the menu has taken input and its exit question was answered: a
few frames, of about 3 ms each, after the menu's first frame) and to its exit, and the peak resident
memory.

Menu frame rate: one run reaches the menu, stays on it for 4,000 frames and leaves; the rate is taken
over the last 3,000 of them. Once as played (the engine's frame limit holds) and once with a fixed frame
time (no limit: what the menu costs to update and draw).
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

SKIP_TO_MENU_AND_EXIT = "key Escape\nkey Enter\n" * 400
STAY_ON_MENU = "key Space\n" * 400 + "wait 4000\n" + SKIP_TO_MENU_AND_EXIT
MENU_FRAMES = 3000


def run_once(build, script_text, extra_args=()):
    """Runs the game once; returns (first frame s, last frame s, exit s, peak MB, frame times in ns)."""
    with tempfile.TemporaryDirectory(prefix="wanderlorn-bench-") as temp:
        storage = os.path.join(temp, "storage")
        os.makedirs(os.path.join(storage, "data", "Map"))
        with open(os.path.join(storage, "data", "users.xml"), "w") as f:
            f.write(f'<Players><Player Name="BENCH" SaveFile="{storage}/data/Map/1.xml" IsActive="1"/></Players>\n')
        script = os.path.join(temp, "run.txt")
        with open(script, "w") as f:
            f.write(script_text)
        probe = os.path.join(temp, "first-present")
        frames_file = os.path.join(temp, "frames")
        env = dict(os.environ,
                   LD_PRELOAD=os.path.join(build, "bench", "libfirst_present_probe.so"),
                   WANDERLORN_PROBE_FILE=probe,
                   WANDERLORN_PROBE_FRAMES=frames_file,
                   ALSOFT_DRIVERS=os.environ.get("ALSOFT_DRIVERS", "null"))
        command = [os.path.join(build, "wanderlorn"), "--storage", storage, "--windowed", "--script", script,
                   *extra_args]
        start = time.monotonic_ns()
        child = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        # A run that misses its way out would wait for input for ever.
        watchdog = threading.Timer(120, child.kill)
        watchdog.start()
        _, status, usage = os.wait4(child.pid, 0)
        end = time.monotonic_ns()
        watchdog.cancel()
        child.returncode = os.waitstatus_to_exitcode(status)
        errors = child.stderr.read().decode(errors="replace")
        if child.returncode != 0:
            sys.exit(f"wanderlorn exited with {child.returncode} (killed after two minutes?): {errors}")
        if not os.path.exists(probe):
            sys.exit("no frame was presented (is the probe built? cmake --build build --target first_present_probe)")
        with open(probe) as f:
            first = int(f.read())
        with open(frames_file) as f:
            frames = [int(line) for line in f if line.strip()]
        return (first - start) / 1e9, (frames[-1] - start) / 1e9, (end - start) / 1e9, usage.ru_maxrss / 1024.0, frames


def menu_rate(build, extra_args=()):
    frames = run_once(build, STAY_ON_MENU, extra_args)[4]
    window = frames[-(MENU_FRAMES + 100):-100]
    return (len(window) - 1) / ((window[-1] - window[0]) / 1e9)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", nargs="?", default=os.path.join(ROOT, "build"))
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    build = os.path.abspath(args.build)

    if not os.environ.get("DISPLAY"):
        runner = os.path.join(ROOT, "tests", "run-with-xvfb.sh")
        os.execv(runner, [runner, sys.executable] + sys.argv)

    runs = [run_once(build, SKIP_TO_MENU_AND_EXIT) for _ in range(args.runs)]
    first = statistics.median(r[0] for r in runs)
    menu = statistics.median(r[1] for r in runs)
    total = statistics.median(r[2] for r in runs)
    peak = max(r[3] for r in runs)
    print("runs (first frame / menu / exit):", ", ".join(f"{a:.3f}/{b:.3f}/{c:.3f} s" for a, b, c, _, _ in runs))
    print(f"startup runs={args.runs} first_frame_s={first:.3f} menu_s={menu:.3f} exit_s={total:.3f} "
          f"peak_rss_mb={peak:.1f}")
    limited = menu_rate(build)
    unlimited = menu_rate(build, ("--fixed-dt", "0.003"))
    print(f"menu fps={limited:.0f} (frame limit) fps_unlimited={unlimited:.0f} (fixed frame time)")


if __name__ == "__main__":
    main()
