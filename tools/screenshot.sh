#!/usr/bin/env bash
# Regenerates docs/menu.png, the README's picture of the main menu, from a scripted run of the built game
# (tools/screenshot.script) under a private Xvfb server, with a fixed frame time so that the same build
# draws the same picture. Nothing is drawn by hand.
# Usage: tools/screenshot.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
if [ ! -x "$build/wanderlorn" ]; then
    echo "No game in $build/: build it first (./play.sh, or cmake --build $build)." >&2
    exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
sed "s|@SNAPSHOT@|$work/menu.png|" tools/screenshot.script >"$work/run.txt"
tests/run-with-xvfb.sh "$build/wanderlorn" --windowed --storage "$work/storage" \
    --script "$work/run.txt" --fixed-dt 0.0166667
if [ ! -s "$work/menu.png" ]; then
    echo "The run took no snapshot; see $work/storage/app.log." >&2
    trap - EXIT
    exit 1
fi
mkdir -p docs
cp "$work/menu.png" docs/menu.png
echo "docs/menu.png written."
