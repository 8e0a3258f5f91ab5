#!/usr/bin/env python3
"""The level screen in the real program, run by hand:

    bench/level.py [BUILD_FOLDER] [--runs N] [SCENE ...]

Starts BUILD_FOLDER/wanderlorn (default build/) with `--level` in a window of a real X server (under
tests/run-with-xvfb.sh when no DISPLAY is set), each run with a fresh storage folder, preloading
bench/libfirst_present_probe.so (cmake --build build --target first_present_probe).

Start-up, N runs (default 5) on the first demo level: the time from the moment the window exists to the
first and to the second presented frame (the level screen is built in the first frame's update; goal for
the level's first frame < 100 ms after the window is up), as medians.

Frame rate, on every demo level (or the SCENEs given): a --scene run first reads where a click picks each
task object and where one misses. Then the level runs with a fixed frame time (no frame limit: what the
level costs to update and draw), waits out its title and, for about 2,000 frames, clicks a task object
every 150 frames (its flight to the panel's list) with two misses between (their particle bursts) while
the pointer stays over the scene. The rate is taken over those frames; the goal is >= 300 on the busiest
level (the one with the most task objects). A help page still up is closed with Enter first: under a
software renderer its full-screen dimmer and window cost more than the level beneath. The same clicks on the play field alone (--scene) show what
the level screen adds. On a shared machine the load average printed first says how far to trust the
figures.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
DEMO = [
    "data/Scenes/01_Reception_No_way_out.xml",
    "data/Scenes/02_Spot_the_change.xml",
    "data/Scenes/03_Crime_place_measure.xml",
    "data/Scenes/04_Bottle_cellar.xml",
    "data/Scenes/05_Warehouse.xml",
    "data/Scenes/06_Pier_Final.xml",
]
FIXED_DT = 0.003
TITLE_FRAMES = 2000  # 6 s of play at the fixed frame time: every demo title is gone
CLICK_EVERY = 150


def run(build, options, script_text):
    """Runs the game once; returns (window time ns, frame times ns, app.log text)."""
    with tempfile.TemporaryDirectory(prefix="wanderlorn-bench-") as temp:
        storage = os.path.join(temp, "storage")
        os.makedirs(storage)
        script = os.path.join(temp, "run.txt")
        with open(script, "w") as f:
            f.write(script_text)
        window_file = os.path.join(temp, "window")
        frames_file = os.path.join(temp, "frames")
        env = dict(os.environ,
                   LD_PRELOAD=os.path.join(build, "bench", "libfirst_present_probe.so"),
                   WANDERLORN_PROBE_WINDOW=window_file,
                   WANDERLORN_PROBE_FRAMES=frames_file,
                   ALSOFT_DRIVERS=os.environ.get("ALSOFT_DRIVERS", "null"))
        command = [os.path.join(build, "wanderlorn"), "--storage", storage, "--windowed", "--script", script,
                   *options]
        child = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        watchdog = threading.Timer(300, child.kill)  # a run that misses its way out would wait for ever
        watchdog.start()
        errors = child.communicate()[1].decode(errors="replace")
        watchdog.cancel()
        if child.returncode != 0:
            sys.exit(f"wanderlorn {' '.join(options)} exited with {child.returncode}: {errors}")
        if not os.path.exists(window_file) or not os.path.exists(frames_file):
            sys.exit("the probe noted nothing (is it built? cmake --build build --target first_present_probe)")
        with open(window_file) as f:
            window = int(f.read())
        with open(frames_file) as f:
            frames = [int(line) for line in f if line.strip()]
        with open(os.path.join(storage, "app.log"), errors="replace") as f:
            log = f.read()
        return window, frames, log


def points(build, scene):
    """Where a click picks each task object (in file order of the log) and where one misses."""
    log = run(build, ["--scene", scene], "wait 3\nquit\n")[2]
    picks = [(m.group(1), m.group(2)) for m in re.finditer(r"Pick point of (\S+): (\d+ \d+)", log)]
    miss = re.search(r"Miss point: (\d+ \d+)", log)
    return picks, miss.group(1) if miss else "400 300"


def frame_rate(build, scene, mode="--level"):
    picks, miss = points(build, scene)
    # The cigar first where there is one: the first level locks its other objects until it is found.
    picks.sort(key=lambda p: not p[0].startswith("cigar"))
    # Enter closes the help page a whole-screen puzzle scene opens with (its OK button's key).
    lines = [f"wait {TITLE_FRAMES - 10}", "key Enter", "wait 10"]
    measured = 0
    for i in range(max(1, 2000 // CLICK_EVERY)):
        target = picks[i % len(picks)][1] if picks else miss
        third = CLICK_EVERY // 3
        lines += [f"move {target}", f"click {target}", f"wait {third}", f"click {miss}", f"wait {third}",
                  f"click {miss}", f"wait {CLICK_EVERY - 2 * third}"]
        measured += CLICK_EVERY
    lines += ["quit"]
    frames = run(build, [mode, scene, "--fixed-dt", str(FIXED_DT)], "\n".join(lines) + "\n")[1]
    window = frames[TITLE_FRAMES:TITLE_FRAMES + measured]
    return len(picks), (len(window) - 1) / ((window[-1] - window[0]) / 1e9)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("paths", nargs="*", metavar="BUILD_FOLDER or SCENE")
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    build = os.path.join(ROOT, "build")
    if args.paths and os.path.isdir(args.paths[0]):
        build = args.paths.pop(0)
    build = os.path.abspath(build)
    args.scenes = args.paths

    if not os.environ.get("DISPLAY"):
        runner = os.path.join(ROOT, "tests", "run-with-xvfb.sh")
        os.execv(runner, [runner, sys.executable] + sys.argv)

    with open("/proc/loadavg") as f:
        print("load average before:", " ".join(f.read().split()[:3]), f"on {os.cpu_count()} cores")
    for mode in ("--level", "--scene"):
        firsts, seconds = [], []
        for _ in range(args.runs):
            window, frames, _ = run(build, [mode, DEMO[0]], "wait 3\nquit\n")
            firsts.append((frames[0] - window) / 1e6)
            seconds.append((frames[1] - window) / 1e6)
        print(f"{mode} runs (window to first / second frame):",
              ", ".join(f"{a:.1f}/{b:.1f} ms" for a, b in zip(firsts, seconds)))
        print(f"{mode[2:]}_start runs={args.runs} first_frame_ms={statistics.median(firsts):.1f} "
              f"second_frame_ms={statistics.median(seconds):.1f}")

    scenes = args.scenes or [s for s in DEMO if os.path.exists(os.path.join(build, s))]
    results = []
    for scene in scenes:
        objects, fps = frame_rate(build, scene)
        results.append((objects, fps, scene))
        print(f"level {scene}: task_objects={objects} fps={fps:.0f} "
              f"(the play field alone, --scene, same clicks: fps={frame_rate(build, scene, '--scene')[1]:.0f})")
    objects, fps, scene = max(results)
    print(f"busiest level {scene} ({objects} task objects): fps={fps:.0f} (goal >= 300); "
          f"slowest level fps={min(r[1] for r in results):.0f}")


if __name__ == "__main__":
    main()
