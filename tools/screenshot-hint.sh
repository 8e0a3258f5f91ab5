#!/usr/bin/env bash
# Draws the hint and score pictures under docs/ from scripted runs of the built game under a private Xvfb
# server: in the reception (after a --scene run tells where a click picks the cigar) the tips are closed, the
# vase fills and a hint bursts over the cigar (docs/hint.png); the crime place is won with the compass after its
# photo puzzle is put off, and the counted score screen (docs/score.png) and the medal ceremony after OK
# (docs/medal.png) are taken.
# Usage: tools/screenshot-hint.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
reception=data/Scenes/01_Reception_No_way_out.xml
crime=data/Scenes/03_Crime_place_measure.xml
if [ ! -x "$build/wanderlorn" ]; then
    echo "No game in $build/: build it first (./play.sh, or cmake --build $build)." >&2
    exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p docs "$work/scene" "$work/hint" "$work/score"
run() {  # storage, script, options...
    local storage="$1" script="$2"
    shift 2
    tests/run-with-xvfb.sh "$build/wanderlorn" --windowed --storage "$storage" --fixed-dt 0.02 --script "$script" \
        "$@" >/dev/null
}
printf 'wait 3\nquit\n' >"$work/scene.txt"
run "$work/scene" "$work/scene.txt" --scene "$reception"
cigar=$(sed -n "s/.*Pick point of cigar_01: \([0-9]* [0-9]*\).*/\1/p" "$work/scene/app.log" | head -n1)
if [ -z "$cigar" ]; then
    echo "The scene run gave no pick point of cigar_01; see $work/scene/app.log." >&2
    trap - EXIT
    exit 1
fi
# The title goes after six seconds, two tips follow; the vase is full 25 s after the scene started.
printf 'wait 300\nkey Enter\nwait 10\nkey Enter\nwait 10\nmove %s\nwait 1300\nclick 73 438\nwait 40\nmove %s\nwait 2\nsnapshot %s\nquit\n' \
    "$cigar" "$cigar" "$work/hint.png" >"$work/hint.txt"
run "$work/hint" "$work/hint.txt" --level "$reception"
{
    printf 'wait 300\nclick 660 546\nwait 400\nkey Enter\nwait 30\nclick 351 350\nwait 20\nmove 351 550\nwait 20\n'
    printf 'click 351 550\nwait 250\nsnapshot %s\nkey Enter\nwait 260\nsnapshot %s\nkey Space\nwait 30\nquit\n' \
        "$work/score.png" "$work/medal.png"
} >"$work/score.txt"
run "$work/score" "$work/score.txt" --level "$crime"
for picture in hint score medal; do
    if [ ! -s "$work/$picture.png" ]; then
        echo "A run took no snapshot ($picture); see $work/*/app.log." >&2
        trap - EXIT
        exit 1
    fi
    cp "$work/$picture.png" "docs/$picture.png"
done
echo "docs/hint.png, docs/score.png and docs/medal.png written."
