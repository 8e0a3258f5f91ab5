#!/usr/bin/env bash
# Draws the README's pictures of the game as it is played again, from the autoplayer's snapshots:
# docs/played-level.png, played-map.png, played-minigame.png, played-comic.png and the contact sheet of
# the whole run, docs/played-sheet.png. Needs the built game (build/ by default) and Xvfb.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
shots=$(mktemp -d)
storage=$(mktemp -d)
trap 'rm -rf "$shots" "$storage"' EXIT
ALSOFT_DRIVERS=null XDG_DATA_HOME="$storage" tests/run-with-xvfb.sh "$build/wanderlorn" --windowed --fixed-dt 0.02 \
    --storage "$storage/st" --autoplay-shots "$shots"
echo "autoplay exit status $? (0: played to its end; 3: stuck, see its last line)"
first() { find "$shots" -name "[0-9]*_$1.png" | sort | head -1; }
copy() {
    if [ -n "$2" ]; then
        cp "$2" "docs/played-$1.png" && echo "docs/played-$1.png from $(basename "$2")"
    else
        echo "no snapshot for docs/played-$1.png" >&2
    fi
}
copy level "$(first LevelScreen)"
copy map "$(first GlobalMapScreen)"
copy minigame "$(first RepeatScreen)"
copy comic "$(first ComicScreen)"
copy sheet "$shots/contact-sheet.png"
