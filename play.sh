#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the game into build/ and runs it in a window.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
install_packages
build_tree build
exec build/wanderlorn "$@"
