#!/usr/bin/env bash
# The layers point down: engine <- content <- framework <- game <- app. A file of a layer (under src/,
# and the tests of that layer under tests/) includes only its own layer and the layers below it. Only
# src/engine/backend/ includes a platform library (SDL, X11, OpenGL, OpenAL, Vorbis) in the game's sources (tests
# may use them to make their fixtures), and only the engine (and its own tests) include the engine's private header engine/OrbImpl.h. Prints each breach at its file
# and line and answers 1; the build runs it before it compiles anything.
set -uo pipefail
cd "$(dirname "$0")/.."

declare -A rank=([engine]=0 [content]=1 [framework]=2 [game]=3 [app]=4)  # other folders: no layer

status=0
breach() {
    echo "$1: $2" >&2
    status=1
}

while IFS= read -r file; do
    top=${file#*/}        # src/app/x.cpp -> app/x.cpp ; tests/app/x.cpp -> app/x.cpp
    layer=${top%%/*}
    own=${rank[$layer]:--1}
    [ "$own" -ge 0 ] || continue
    while IFS=: read -r line text; do
        if [[ $text =~ \#include[[:space:]]*\"([a-z]+)/ ]]; then
            target=${BASH_REMATCH[1]}
            theirs=${rank[$target]:--1}
            if [ "$theirs" -gt "$own" ]; then
                breach "$file:$line" "the $layer layer includes the higher $target layer: ${text#*#include }"
            fi
            if [[ $text == *'"engine/OrbImpl.h"'* && $layer != engine ]]; then
                breach "$file:$line" "engine/OrbImpl.h is the engine's own; ask engine/EngineControl.h"
            fi
        fi
        if [[ $text =~ \#include[[:space:]]*\<(SDL|GL/|X11/|epoxy/|AL/|vorbis/|ogg/) && $file == src/* &&
              $file != src/engine/backend/* ]]; then
            breach "$file:$line" "only src/engine/backend/ includes a platform library: ${text#*#include }"
        fi
    done < <(grep -n '^[[:space:]]*#include' "$file")
done < <(git ls-files -- 'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 2>/dev/null || find src tests -name '*.h' -o -name '*.cpp')

exit $status
