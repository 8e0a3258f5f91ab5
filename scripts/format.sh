#!/usr/bin/env bash
# The tree in the house layout (.clang-format at the root).
#   scripts/format.sh          formats every C++ file in place
#   scripts/format.sh --check  changes nothing; lists the files that are not in the layout, non-zero if any
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$format" ]; then
    echo "clang-format is not installed" >&2
    exit 1
fi
mapfile -t files < <(git ls-files -- '*.h' '*.cpp' | grep -E '^(src|tests|bench|demo|fuzz|tools)/')
if [ "${1:-}" = "--check" ]; then
    # One run over every file; each file out of layout is named in a "warning:" line.
    bad=$("$format" --dry-run "${files[@]}" 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning:.*/\1/p' | sort -u)
    if [ -n "$bad" ]; then
        echo "Not in the house layout (scripts/format.sh fixes them):" >&2
        echo "$bad" | sed 's/^/    /' >&2
        exit 1
    fi
    echo "format: ${#files[@]} files in the house layout"
else
    "$format" -i "${files[@]}"
fi
