#!/usr/bin/env bash
# Sets up, builds and runs every test; non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
install_packages
build_tree build
ctest --test-dir build --output-on-failure
