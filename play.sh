#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds the game into build/ and runs it in a window.
set -euo pipefail
cd "$(dirname "$0")"
for arg in "$@"; do
    if [ "$arg" = "--help" ] || [ "$arg" = "-h" ]; then
        # Help needs no packages and no build: the game's own text is kept as plain text.
        cat <<'HELP'
usage: ./play.sh [game options]
Installs the Debian packages the build needs (only those missing; that needs root), builds the game
into build/ and starts build/wanderlorn with the options given. ./test.sh --help tells about the tests.

HELP
        cat src/app/usage.txt
        exit 0
    fi
done
source scripts/setup.sh
install_packages
build_tree build
exec build/wanderlorn "$@"
