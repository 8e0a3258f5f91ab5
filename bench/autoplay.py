#!/usr/bin/env python3
"""The whole demo played by the autoplayer at a fixed frame time, run by hand:

    bench/autoplay.py [BUILD_FOLDER] [--fixed-dt SECONDS]

Starts BUILD_FOLDER/wanderlorn (default build/) with --autoplay --fixed-dt (default 0.02) and a fresh
storage folder, in a window of a real X server (under tests/run-with-xvfb.sh when no DISPLAY is set).
Prints the wall-clock time, the frames the autoplayer played, how the run ended (its exit status and
last line: 0 played to its end, 3 stuck) and the peak resident memory of the process.
"""
import argparse
import os
import resource
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default=os.path.join(ROOT, "build"))
    parser.add_argument("--fixed-dt", default="0.02")
    args = parser.parse_args()
    program = os.path.join(args.build, "wanderlorn")
    with tempfile.TemporaryDirectory(prefix="wanderlorn-autoplay-") as temp:
        command = [program, "--windowed", "--fixed-dt", args.fixed_dt, "--storage", os.path.join(temp, "storage"),
                   "--autoplay"]
        if not os.environ.get("DISPLAY"):
            command = [os.path.join(ROOT, "tests", "run-with-xvfb.sh")] + command
        env = dict(os.environ, ALSOFT_DRIVERS="null", XDG_DATA_HOME=temp)
        start = time.monotonic()
        run = subprocess.run(command, env=env, capture_output=True, text=True)
        wall = time.monotonic() - start
    peak_mb = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
    lines = [line for line in (run.stdout + run.stderr).splitlines() if line.startswith("Autoplay:")]
    frames = "?"
    for line in lines:
        if " frames" in line:
            frames = line.split(" in ")[-1].split()[0]
    print(f"autoplay: exit status {run.returncode}, wall {wall:.1f} s, frames {frames}, peak resident {peak_mb:.0f} MB")
    for line in lines:
        print("  " + line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
