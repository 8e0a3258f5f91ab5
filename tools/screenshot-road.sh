#!/usr/bin/env bash
# Draws the pictures of the game's end under docs/ from a scripted run of the built game under a private
# Xvfb server: a player saved inside the last level (tests/app/last-level.xml, the pier's pictures with
# one ring to find) continues, finds the ring, and the letters gather (docs/final-letters.png); the outro
# follows, Escape skips it, and the credits scroll over the main menu (docs/final-credits.png).
# Usage: tools/screenshot-road.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
if [ ! -x "$build/wanderlorn" ]; then
    echo "No game in $build/: build it first (./play.sh, or cmake --build $build)." >&2
    exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p docs "$work/scene" "$work/storage/data/Map"
level="$work/last-level.xml"
cp tests/app/last-level.xml "$level"

# Where a click picks the ring, as the play field tells it.
printf 'wait 3\nquit\n' >"$work/scene.txt"
tests/run-with-xvfb.sh "$build/wanderlorn" --windowed --storage "$work/scene" --fixed-dt 0.02 \
    --script "$work/scene.txt" --scene "$level" >/dev/null
ring=$(sed -n 's/.*Pick point of ring_left: \([0-9]* [0-9]*\).*/\1/p' "$work/scene/app.log" | head -n1)
if [ -z "$ring" ]; then
    echo "The scene run gave no pick point of the ring; see $work/scene/app.log." >&2
    trap - EXIT
    exit 1
fi

storage="$work/storage"
cp "$build/app.ini" "$storage/app.ini"
cat >"$storage/data/users.xml" <<XML
<Players><Player Name="ANN" SaveFile="$storage/data/Map/1.xml" IsActive="1" ScoreItems="0" ScoreSpeed="0"
 ScoreMiniGames="0" ScoreNode="9000" LastSolvedNode="" Save="1"/></Players>
XML
cat >"$storage/data/Map/1.xml" <<XML
<profile><play_field path="$level" node="NodeFinal"/><global_map><node name="NodeSheriffsHouse" score="5000"/>
<node name="NodeHarbour" score="4000"/><node name="NodeFinal" score="0"/></global_map><Data/>
<tutorials><tutorial name="TUTORIAL_GLOBALMAP"/></tutorials></profile>
XML
# The logos and the loading bar, Play, "continue?" yes; the level's title goes; the ring; the letters
# half-way; the outro, skipped; the credits some seconds on, with the first names up.
cat >"$work/run.txt" <<SCRIPT
wait 5
key Space
wait 5
key Space
wait 200
key Space
wait 150
click 118 516
wait 60
click 305 352
wait 400
move $ring
wait 5
click $ring
wait 130
snapshot $work/letters.png
wait 600
key Escape
wait 450
move 790 20
wait 2
snapshot $work/credits.png
quit
SCRIPT
tests/run-with-xvfb.sh "$build/wanderlorn" --windowed --storage "$storage" --fixed-dt 0.02 \
    --script "$work/run.txt" >/dev/null
for picture in letters credits; do
    if [ ! -s "$work/$picture.png" ]; then
        echo "The run took no snapshot ($picture); see $storage/app.log." >&2
        trap - EXIT
        exit 1
    fi
    cp "$work/$picture.png" "docs/final-$picture.png"
done
echo "docs/final-letters.png and docs/final-credits.png written."
