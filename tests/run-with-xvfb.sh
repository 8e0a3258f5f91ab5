#!/usr/bin/env bash
# Runs one command under a private Xvfb server (display number chosen by Xvfb itself), with no audio
# device and a temporary XDG data folder; stops the server afterwards. Exit status: the command's.
set -uo pipefail
tmp=$(mktemp -d)
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
cleanup() {
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
for _ in $(seq 100); do
    [ -s "$tmp/display" ] && break
    if ! kill -0 "$xvfb" 2>/dev/null; then
        echo "Xvfb did not start:" >&2
        cat "$tmp/xvfb.log" >&2
        exit 1
    fi
    sleep 0.1
done
if [ ! -s "$tmp/display" ]; then
    echo "Xvfb did not report a display" >&2
    exit 1
fi
export DISPLAY=":$(head -n1 "$tmp/display")"
export ALSOFT_DRIVERS=null
export WANDERLORN_HEADLESS=0
export XDG_DATA_HOME="$tmp/xdg-data"
mkdir -p "$XDG_DATA_HOME"
"$@"
