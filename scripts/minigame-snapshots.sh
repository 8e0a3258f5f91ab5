#!/usr/bin/env bash
# Draws docs/minigame-*.png again from runs of the built game under a private Xvfb server, with a fixed frame
# time so that the same build draws the same pictures: the jigsaw and the two-slot puzzle at their start and
# solved (the runs of the DisplayMinigame tests, which solve them by dragging their pieces), the shell game,
# the suitcase lock and the bottle pairs at their start and solved (DisplayMinigame2, by clicking), and the
# other minigames at their start. Nothing is drawn by hand.
# Usage: scripts/minigame-snapshots.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
if [ ! -x "$build/wanderlorn" ] || [ ! -x "$build/tests/app_tests" ]; then
    echo "No game or app tests in $build/: build them first." >&2
    exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p docs
WANDERLORN_MINIGAME_SNAPSHOTS="$PWD/docs" tests/run-with-xvfb.sh "$build/tests/app_tests" \
    --gtest_filter='DisplayMinigame*'
printf 'wait 40\nkey Enter\nwait 30\nsnapshot %s\nquit\n' "$work/start.png" >"$work/run.txt"
for name in Photo_diff Pairs Dial BabyBoom kolonna mask Pay_cache 5.2; do
    tests/run-with-xvfb.sh "$build/wanderlorn" --windowed --storage "$work/storage-$name" \
        --minigame "data/MiniGames/$name.xml" --fixed-dt 0.02 --script "$work/run.txt"
    if [ ! -s "$work/start.png" ]; then
        echo "The run took no snapshot of $name; see $work/storage-$name/app.log." >&2
        trap - EXIT
        exit 1
    fi
    mv "$work/start.png" "docs/minigame-$name-start.png"
done
echo "docs/: minigame-15.2-*, -2.2-*, -Shell-*, -chemodan-*, -6.2-* (start, solved) and the other minigames' starts written."
