#!/usr/bin/env bash
# Start to first frame of the Linux player and of the Windows player under wine, on an Xvfb screen: the time
# from starting the process to the first presented frame it reports (GALGAME_REPORT_FIRST_FRAME), the best
# of RUNS runs each (wine's first start in a fresh prefix is slower still and is not counted).
# Usage: windows_first_frame.sh LINUX_GALGAME WINDOWS_EXE [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
linux=$(realpath "$1")
exe=$(realpath "$2")
runs="${3:-3}"
display=":$((90 + RANDOM % 100))"
work=$(mktemp -d)
Xvfb "$display" -screen 0 1920x1080x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
sleep 1

# first_frame_ms COMMAND...: milliseconds from start to the first frame.
first_frame_ms() {
    : >"$work/err"
    local start
    start=$(date +%s%N)
    DISPLAY="$display" GALGAME_REPORT_FIRST_FRAME=1 SDL_AUDIODRIVER=dummy "$@" --data-dir "$work/data" \
        2>"$work/err" &
    local pid=$!
    for _ in $(seq 600); do
        grep -q "first frame" "$work/err" && break
        sleep 0.02
    done
    local frame
    frame=$(grep -o "at [0-9]* ns" "$work/err" | grep -o "[0-9]*")
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
    echo $(((frame - start) / 1000000))
}

best() { sort -n | head -n1; }
first_frame_ms "$here/../Tests/Platform/wine-galgame" "$exe" >/dev/null # starts wine's prefix and server
linux_ms=$(for _ in $(seq "$runs"); do first_frame_ms "$linux"; done | best)
wine_ms=$(for _ in $(seq "$runs"); do first_frame_ms "$here/../Tests/Platform/wine-galgame" "$exe"; done | best)
echo "first frame: linux ${linux_ms} ms, windows under wine ${wine_ms} ms (best of $runs)"
