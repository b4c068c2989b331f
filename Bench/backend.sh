#!/usr/bin/env bash
# Whole-process figures of the SDL backend on this machine, for the sample scene (a 40-character Chinese line
# typing out at 45 letters a second, then a still screen):
#   - time from start to the first presented frame (accelerated renderer where there is one, and software),
#   - peak memory (maximum resident set size),
#   - CPU per frame while the line types on a 1920 x 1080 window with SDL's software renderer,
#   - CPU share while the screen stands still.
# The window figures need an X display: the script uses $DISPLAY, or starts Xvfb when it is installed
# (apt-get install xvfb). Then it runs the in-process benchmark of a typing frame.
# Usage: Bench/backend.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
window="$build/bin/sample-window"  # the window command on the sample scene
[ -x "$window" ] || { echo "backend.sh: build first (scripts/build): no $window" >&2; exit 1; }
runs=5
work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/game/Resources" "$work/data"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# shellcheck source=Bench/display.sh
. Bench/display.sh
use_display backend.sh

median() { sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

sample=("$window" --game "$work/game" --data-dir "$work/data")  # the sample scene in a window

# CPU milliseconds (user + system) of one run.
cpu_ms() {
    /usr/bin/time -f "%U %S" -o "$work/time" "$@" >/dev/null 2>&1
    awk '{ printf "%d\n", ($1 + $2) * 1000 }' "$work/time"
}

first_frame_ms() {  # first_frame_ms [ENV=VALUE...]
    for _ in $(seq $runs); do
        start=$(date +%s%N)
        env GALGAME_REPORT_FIRST_FRAME=1 "$@" "${sample[@]}" --frames 1 2>"$work/first" >/dev/null
        shown=$(sed -n 's/^first frame presented at \([0-9]*\) ns.*$/\1/p' "$work/first")
        echo $(((shown - start) / 1000000))
    done | median
}
renderer_of() {  # renderer_of [ENV=VALUE...]: the renderer the window picks
    env GALGAME_REPORT_FIRST_FRAME=1 "$@" "${sample[@]}" --frames 1 2>&1 >/dev/null | sed -n 's/.* by the \(.*\) renderer$/\1/p'
}

echo "machine: $(nproc) cores, $(awk '/MemTotal/ { printf "%d MB", $2 / 1024 }' /proc/meminfo), load average $(cut -d" " -f1 /proc/loadavg), display $DISPLAY"
echo "renderer chosen here:           $(renderer_of)"
echo "first frame (median of $runs):  $(first_frame_ms) ms as chosen, $(first_frame_ms SDL_RENDER_DRIVER=software) ms software renderer   (goal < 250 ms)"

/usr/bin/time -f "%M" -o "$work/peak" "${sample[@]}" --frames 50 >/dev/null 2>&1
peak_default=$(cat "$work/peak")
SDL_RENDER_DRIVER=software /usr/bin/time -f "%M" -o "$work/peak" "${sample[@]}" --window 1920x1080 --frames 50 \
    >/dev/null 2>&1
peak_software=$(cat "$work/peak")
echo "peak memory:                    $((peak_default / 1024)) MB as chosen, $((peak_software / 1024)) MB software renderer at 1920 x 1080"

# Frames 2 to 50 all fall while the line types (it takes 40 / 45 s, about 53 frames).
typing=$(for _ in $(seq $runs); do
    one=$(SDL_RENDER_DRIVER=software cpu_ms "${sample[@]}" --window 1920x1080 --frames 1)
    fifty=$(SDL_RENDER_DRIVER=software cpu_ms "${sample[@]}" --window 1920x1080 --frames 50)
    awk -v a="$one" -v b="$fifty" 'BEGIN { printf "%.2f\n", (b - a) / 49 }'
done | median)
echo "typing frame, software renderer, 1920 x 1080: $typing ms CPU   (goal < 4 ms; whole process, present included)"

"${sample[@]}" >/dev/null 2>&1 &
pid=$!
sleep 3  # the line has typed out; the screen stands still
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
before=$(ticks)
sleep 10
after=$(ticks)
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
hz=$(getconf CLK_TCK)
echo "idle on a still screen:         $(awk -v t=$((after - before)) -v hz="$hz" 'BEGIN { printf "%.2f", t / hz / 10 * 100 }') % of a core over 10 s   (goal < 1 %)"

if [ -x "$build/bench/TypingFrameBench" ]; then
    echo "in-process frame, software renderer into memory (Google Benchmark):"
    "$build/bench/TypingFrameBench" --benchmark_min_time=1 2>/dev/null | grep -E '^BM_'
fi
