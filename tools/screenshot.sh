#!/usr/bin/env bash
# Regenerates the pictures under docs/ from scripted runs of the built game (tools/screenshot.script)
# under a private Xvfb server, with a fixed frame time so that the same build draws the same pictures:
# the name prompt, the menu, the options and the high scores, in every language the shipped app.ini
# lists (docs/<screen>-en.png, docs/<screen>-de.png), and docs/menu.png for the README. Nothing is
# drawn by hand.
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
mkdir -p docs
# Language number of app.ini's [LANGUAGES] and the suffix of its pictures.
for language in 0:en 1:de; do
    number="${language%%:*}"
    suffix="${language##*:}"
    storage="$work/storage-$suffix"
    mkdir -p "$storage"
    # The game copies app.ini into a new storage folder; one already there is used as it is.
    sed "s/^Language=.*/Language=$number/" "$build/app.ini" >"$storage/app.ini"
    sed "s|@OUT@|$work/$suffix-|" tools/screenshot.script >"$work/run-$suffix.txt"
    tests/run-with-xvfb.sh "$build/wanderlorn" --windowed --storage "$storage" \
        --script "$work/run-$suffix.txt" --fixed-dt 0.0166667
    for screen in name menu options scores; do
        if [ ! -s "$work/$suffix-$screen.png" ]; then
            echo "The run took no snapshot of $screen; see $storage/app.log." >&2
            trap - EXIT
            exit 1
        fi
        cp "$work/$suffix-$screen.png" "docs/$screen-$suffix.png"
    done
done
cp docs/menu-en.png docs/menu.png
echo "docs/: name, menu, options and scores in en and de, and menu.png, written."
