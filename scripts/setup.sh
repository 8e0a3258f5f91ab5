#!/usr/bin/env bash
# Installs the Debian packages the build needs (only what is missing) and configures + builds
# into the given folder. Sourced by play.sh and test.sh.
set -euo pipefail

WANDERLORN_PACKAGES=(
    g++ cmake ninja-build pkg-config
    libsdl2-dev libx11-dev libopenal-dev libvorbis-dev libtinyxml-dev libminizip-dev zlib1g-dev libstb-dev
    libpng-dev libfreetype-dev libgl-dev libepoxy-dev libgtest-dev libbenchmark-dev
    xvfb xauth zip librsvg2-bin fonts-dejavu-core fonts-dejavu-extra fonts-ebgaramond python3
)
# What only the tests need: the fuzzers' compiler and runtime, and the layout check.
WANDERLORN_TEST_PACKAGES=(clang-14 libclang-rt-14-dev clang-format-14)

# install_packages [extra package...]
install_packages() {
    local missing=()
    for p in "${WANDERLORN_PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        if [ "$(id -u)" -ne 0 ]; then
            echo "Missing packages; run as root or install them first." >&2
            exit 1
        fi
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
    fi
}

# build_tree <folder> [extra cmake args...]
build_tree() {
    local dir="$1"; shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" -j2
}
