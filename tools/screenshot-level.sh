#!/usr/bin/env bash
# Draws the first demo level's pictures under docs/ from scripted runs of the built game under a private
# Xvfb server: a --scene run tells where a click picks each object, then a --level run snapshots the level
# once its title is gone (docs/level-start.png) and again after the cigar, the three roses and the key are
# found, with the key in the bag under the pointer (docs/level-bag.png), and with the key taken out of the
# bag over the door's lock (docs/level-tool.png). A third run plays the level to its end: the door opened with the
# key, both minigames skipped (docs/level-end.png, as the last one closes). A last one opens the third level, whose
# torn photograph comes up over the square with its help page (docs/level-jigsaw.png).
# Usage: tools/screenshot-level.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
level=data/Scenes/01_Reception_No_way_out.xml
if [ ! -x "$build/wanderlorn" ]; then
    echo "No game in $build/: build it first (./play.sh, or cmake --build $build)." >&2
    exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p docs "$work/scene" "$work/level"
printf 'wait 3\nquit\n' >"$work/scene.txt"
tests/run-with-xvfb.sh "$build/wanderlorn" --windowed --storage "$work/scene" --fixed-dt 0.02 \
    --script "$work/scene.txt" --scene "$level" >/dev/null
{
    printf 'wait 300\nmove 610 450\nwait 2\nsnapshot %s\n' "$work/start.png"
    for object in cigar_01 rose_a_01 rose_b_01 rose_magic_01 key_01; do
        point=$(sed -n "s/.*Pick point of $object: \([0-9]* [0-9]*\).*/\1/p" "$work/scene/app.log" | head -n1)
        if [ -z "$point" ]; then
            echo "The scene run gave no pick point of $object; see $work/scene/app.log." >&2
            trap - EXIT
            exit 1
        fi
        printf 'move %s\nwait 5\nclick %s\nwait 60\n' "$point" "$point"
    done
    # The key lands in the bag; taken out, it is the cursor over the door's lock.
    printf 'move 100 538\nwait 90\nsnapshot %s\n' "$work/bag.png"
    printf 'click 100 538\nwait 5\nmove 680 300\nwait 40\nsnapshot %s\nwait 2\nquit\n' "$work/tool.png"
} >"$work/level.txt"
tests/run-with-xvfb.sh "$build/wanderlorn" --windowed --storage "$work/level" --fixed-dt 0.02 \
    --script "$work/level.txt" --level "$level" >/dev/null
# The whole level at 20 frames a second: every clue, the key onto the lock, each minigame's help page closed and
# the minigame skipped once the skip button has woken (a minute), and its OK.
skip='wait 100\nclick 450 430\nwait 1210\nclick 73 438\nwait 100\nclick 470 560\n'
{
    printf 'wait 150\n'
    for object in cigar_01 rose_a_01 rose_b_01 rose_magic_01 book_red_01 register_book_01 book_green_01 \
        magnifier_a_01 magnifier_b_01 key_01; do
        point=$(sed -n "s/.*Pick point of $object: \([0-9]* [0-9]*\).*/\1/p" "$work/scene/app.log" | head -n1)
        printf 'move %s\nwait 2\nclick %s\nwait 30\n' "$point" "$point"
    done
    door=$(sed -n "s/.*Pick point of door_lock_01: \([0-9]* [0-9]*\).*/\1/p" "$work/scene/app.log" | head -n1)
    suitcase=$(sed -n "s/.*Pick point of suitcase_01: \([0-9]* [0-9]*\).*/\1/p" "$work/scene/app.log" | head -n1)
    printf 'wait 60\nclick 100 538\nwait 5\nmove %s\nwait 5\nclick %s\n' "$door" "$door"
    printf "$skip"
    printf 'wait 60\nmove %s\nwait 2\nclick %s\n' "$suitcase" "$suitcase"
    printf "$skip"
    printf 'wait 10\nsnapshot %s\nwait 2\nquit\n' "$work/end.png"
} >"$work/win.txt"
mkdir -p "$work/win" "$work/jigsaw"
tests/run-with-xvfb.sh "$build/wanderlorn" --windowed --storage "$work/win" --fixed-dt 0.05 \
    --script "$work/win.txt" --level "$level" >/dev/null
printf 'wait 350\nsnapshot %s\nwait 2\nquit\n' "$work/jigsaw.png" >"$work/jigsaw.txt"
tests/run-with-xvfb.sh "$build/wanderlorn" --windowed --storage "$work/jigsaw" --fixed-dt 0.02 \
    --script "$work/jigsaw.txt" --level data/Scenes/03_Crime_place_measure.xml >/dev/null
for picture in start bag tool end jigsaw; do
    if [ ! -s "$work/$picture.png" ]; then
        echo "The level run took no snapshot ($picture); see $work/level/app.log." >&2
        trap - EXIT
        exit 1
    fi
    cp "$work/$picture.png" "docs/level-$picture.png"
done
echo "docs/level-start.png, docs/level-bag.png, docs/level-tool.png, docs/level-end.png and docs/level-jigsaw.png written."
