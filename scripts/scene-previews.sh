#!/usr/bin/env bash
# Copies the previews of the hidden-object scenes into docs/scenes/: each scene as the game shows it at
# 800 x 600 (every object over the background), drawn by the content build (wl_scene) from assets/scenes/.
# The scene "NN_Name" becomes docs/scenes/L<NN>.png.
#   scripts/scene-previews.sh [build folder]     (default: build; the folder must be configured)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
ninja -C "$build" wanderlorn_data
mkdir -p docs/scenes
for svg in assets/scenes/*.svg; do
    name=$(basename "$svg" .svg)
    number=${name%%_*}
    cp "$build/assets/scenes/$name.png" "docs/scenes/L$((10#$number)).png"
    echo "docs/scenes/L$((10#$number)).png <- $name"
done
