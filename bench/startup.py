#!/usr/bin/env python3
"""Whole-process start-up of the game, run by hand:

    bench/startup.py [BUILD_FOLDER] [--runs N]

Starts BUILD_FOLDER/wanderlorn (default build/) N times (default 5) with the shipped content, a fresh
storage folder each time and a one-frame script ("quit" before the first frame), in a window of a real
X server (under tests/run-with-xvfb.sh when no DISPLAY is set). Prints the median time from the start
of the process to its first presented frame and to its exit, and the peak resident memory.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def run_once(build):
    with tempfile.TemporaryDirectory(prefix="wanderlorn-bench-") as temp:
        script = os.path.join(temp, "one-frame.txt")
        with open(script, "w") as f:
            f.write("quit\n")
        probe = os.path.join(temp, "first-present")
        env = dict(os.environ,
                   LD_PRELOAD=os.path.join(build, "bench", "libfirst_present_probe.so"),
                   WANDERLORN_PROBE_FILE=probe,
                   ALSOFT_DRIVERS=os.environ.get("ALSOFT_DRIVERS", "null"))
        command = [os.path.join(build, "wanderlorn"), "--storage", os.path.join(temp, "storage"),
                   "--windowed", "--script", script]
        start = time.monotonic_ns()
        child = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        _, status, usage = os.wait4(child.pid, 0)
        end = time.monotonic_ns()
        child.returncode = os.waitstatus_to_exitcode(status)
        errors = child.stderr.read().decode(errors="replace")
        if child.returncode != 0:
            sys.exit(f"wanderlorn exited with {child.returncode}: {errors}")
        if not os.path.exists(probe):
            sys.exit("no frame was presented (is the probe built? cmake --build build --target first_present_probe)")
        with open(probe) as f:
            first = int(f.read())
        return (first - start) / 1e9, (end - start) / 1e9, usage.ru_maxrss / 1024.0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", nargs="?", default=os.path.join(ROOT, "build"))
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    build = os.path.abspath(args.build)

    if not os.environ.get("DISPLAY"):
        runner = os.path.join(ROOT, "tests", "run-with-xvfb.sh")
        os.execv(runner, [runner, sys.executable] + sys.argv)

    runs = [run_once(build) for _ in range(args.runs)]
    first = statistics.median(r[0] for r in runs)
    total = statistics.median(r[1] for r in runs)
    peak = max(r[2] for r in runs)
    print("runs:", ", ".join(f"{a:.3f}/{b:.3f} s {c:.1f} MB" for a, b, c in runs))
    print(f"startup runs={args.runs} first_frame_s={first:.3f} exit_s={total:.3f} peak_rss_mb={peak:.1f}")


if __name__ == "__main__":
    main()
