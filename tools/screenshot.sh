#!/usr/bin/env bash
# Regenerates the pictures under docs/ from scripted runs of the built game (tools/screenshot.script)
# under a private Xvfb server, with a fixed frame time so that the same build draws the same pictures:
# the name prompt, the menu, the options, the high scores and the first comic page, in every language the shipped app.ini
# lists (docs/<screen>-en.png, docs/<screen>-de.png), docs/menu.png for the README, a moment of the
# intro and of the outro (docs/intro.png, docs/outro.png), and the world map (tools/screenshot-map.script
# with --map: docs/map-overview.png, docs/map.png, docs/map-flag.png), and the first level
# (tools/screenshot-level.sh: docs/level-start.png, docs/level-bag.png). Nothing is drawn by hand.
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
    # The first comic page alone, clicked away once it is up (which ends the run).
    mkdir -p "$storage-comic"
    cp "$storage/app.ini" "$storage-comic/app.ini"
    printf 'wait 60\nsnapshot %s\nclick 400 560\nwait 200\n' "$work/$suffix-comic.png" >"$work/comic-$suffix.txt"
    tests/run-with-xvfb.sh "$build/wanderlorn" --windowed --storage "$storage-comic" \
        --comic data/Comics/00_MapStone.xml --script "$work/comic-$suffix.txt" --fixed-dt 0.0166667
    if [ ! -s "$work/$suffix-comic.png" ]; then
        echo "The comic run took no snapshot; see $storage-comic/app.log." >&2
        trap - EXIT
        exit 1
    fi
    cp "$work/$suffix-comic.png" "docs/comic-$suffix.png"
done
cp docs/menu-en.png docs/menu.png
# The intro (the aeroplane over the sea, 40 s in) and the outro (the harbour at night, 13 s in), each
# played alone; Escape then ends the show and the program.
for show in intro:800 outro:260; do
    name="${show%%:*}"
    printf 'move 790 20\nwait %s\nsnapshot %s\nkey Escape\nwait 5\n' "${show##*:}" "$work/$name.png" >"$work/$name.txt"
    tests/run-with-xvfb.sh "$build/wanderlorn" --windowed --storage "$work/storage-en" "--$name" \
        --script "$work/$name.txt" --fixed-dt 0.05
    if [ ! -s "$work/$name.png" ]; then
        echo "The run took no snapshot of the $name." >&2
        exit 1
    fi
    cp "$work/$name.png" "docs/$name.png"
done

# The world map with one place open (its first look too), and with the first completed and its flag.
for places in 1 2; do
    storage="$work/storage-map-$places"
    mkdir -p "$storage"
    cp "$build/app.ini" "$storage/app.ini"
    sed "s|@OUT@|$work/map$places-|" tools/screenshot-map.script >"$work/run-map-$places.txt"
    tests/run-with-xvfb.sh "$build/wanderlorn" --windowed --storage "$storage" --map "$places" \
        --script "$work/run-map-$places.txt" --fixed-dt 0.0166667
    if [ ! -s "$work/map$places-map.png" ]; then
        echo "The run took no snapshot of the map; see $storage/app.log." >&2
        trap - EXIT
        exit 1
    fi
done
cp "$work/map1-overview.png" docs/map-overview.png
cp "$work/map1-map.png" docs/map.png
cp "$work/map2-map.png" docs/map-flag.png
echo "docs/: name, menu, options, scores and comic in en and de, menu.png, intro.png, outro.png, and map-overview.png, map.png, map-flag.png, written."
tools/screenshot-level.sh "$build"
