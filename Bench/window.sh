#!/usr/bin/env bash
# Whole-window figures of the game player on a generated game (the demo's pictures, a generated script),
# with SDL's renderer as the window picks it (software on a machine without a GPU):
#   - start -> first line on screen -> quit (first presented frame of a 1,000-line script, whole run),
#   - CPU share while a line types at 1 and at 45 letters a second (the story scene with its background,
#     portrait and dialogue box; at 45 letters a second a click moves on to the next line every second),
#   - CPU share during background cross-fades,
#   - resident memory after 30 different backgrounds, and with a 100,000-line script beside an empty one.
# Needs an X display: $DISPLAY, or Xvfb (apt-get install xvfb); the clicks need xdotool.
# Usage: Bench/window.sh [BUILD_DIR] [WIDTHxHEIGHT]   (defaults: build, 1920x1080)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
size=${2:-1920x1080}
player="$build/bin/galgame"
[ -x "$player" ] || { echo "window.sh: build first (scripts/build): no $player" >&2; exit 1; }
command -v xdotool >/dev/null || { echo "window.sh: needs xdotool (apt-get install xdotool)" >&2; exit 1; }
work=$(mktemp -d)
xvfb_pid=""
pid=""
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# shellcheck source=Bench/display.sh
. Bench/display.sh
use_display window.sh
hz=$(getconf CLK_TCK)
# The dialogue box, where a click moves the story on.
click_x=$((${size%x*} / 2))
click_y=$((${size#*x} * 85 / 100))

# make_game NAME LETTERS_PER_SECOND: a copy of the demo's scenes and pictures whose script is
# $work/NAME.txt (written by the caller), typing at the given speed, without the opening animation.
make_game() {
    local game="$work/$1"
    mkdir -p "$game/Resources/Galgame"
    cp -r Assets/Scenes "$game/"
    for folder in Assets/Resources/Galgame/*; do
        [ "$(basename "$folder")" = Scripts ] || ln -s "$PWD/$folder" "$game/Resources/Galgame/"
    done
    rm -f "$game/Resources/Galgame/Config" "$game/Resources/Galgame/Backgrounds"
    cp -r Assets/Resources/Galgame/Config Assets/Resources/Galgame/Backgrounds "$game/Resources/Galgame/"
    mkdir -p "$game/Resources/Galgame/Scripts"
    cp "$work/$1.txt" "$game/Resources/Galgame/Scripts/demo.txt"
    sed -i "s/\"defaultLettersPerSecond\": [0-9.]*/\"defaultLettersPerSecond\": $2/" \
        "$game/Resources/Galgame/Config/DefaultGalgameConfig.asset"
}

line() {  # a 40-letter narration line, numbered
    echo "第$1句。清晨的雾气还没有散去，她站在车站的月台上，望着远处渐渐驶来的列车，心里默默数着。"
}
story_head() {
    echo "# start"
    echo "@bg classroom_evening"
    echo "@char ruoxi ruoxi_neutral center"
    echo "@wait 0.2"
}

run_story() {  # run_story GAME: starts the story scene in a window; sets $pid
    "$player" --game "$work/$1" --data-dir "$work/data-$1" --window "$size" --scene LunveroDirectorCut \
        >/dev/null 2>&1 &
    pid=$!
}
stop() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=""
}
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
cpu_share() {  # cpu_share SECONDS [CLICK_EVERY]: % of a core over that time (clicking the window meanwhile)
    local before after end
    before=$(ticks)
    if [ -n "${2:-}" ]; then
        window=$(xdotool search --pid "$pid" | head -1)
        end=$(($(date +%s) + $1))
        while [ "$(date +%s)" -lt "$end" ]; do
            xdotool mousemove --window "$window" "$click_x" "$click_y" click 1 2>/dev/null || true
            sleep "$2"
        done
    else
        sleep "$1"
    fi
    after=$(ticks)
    awk -v t=$((after - before)) -v hz="$hz" -v s="$1" 'BEGIN { printf "%.1f", t / hz / s * 100 }'
}
rss_mib() { awk '/VmRSS/ { printf "%.0f", $2 / 1024 }' "/proc/$pid/status"; }

echo "machine: $(nproc) cores, load average $(cut -d" " -f1 /proc/loadavg), display $DISPLAY, window $size"

# Start-up: 1,000 lines.
{ story_head; for i in $(seq 1000); do line "$i"; done; } >"$work/thousand.txt"
make_game thousand 45
first=$(for _ in 1 2 3 4 5; do
    start=$(date +%s%N)
    env GALGAME_REPORT_FIRST_FRAME=1 "$player" --game "$work/thousand" --data-dir "$work/data-t" \
        --window "$size" --scene LunveroDirectorCut --frames 30 2>"$work/first" >/dev/null
    done_at=$(date +%s%N)
    shown=$(sed -n 's/^first frame presented at \([0-9]*\) ns.*$/\1/p' "$work/first")
    echo "$(((shown - start) / 1000000)) $(((done_at - start) / 1000000))"
done | sort -n | sed -n 3p)
echo "first frame, 1,000-line script (median of 5): ${first% *} ms; start -> 30 frames -> quit: ${first#* } ms"
echo "renderer: $(sed -n 's/.* by the \(.*\) renderer$/\1/p' "$work/first")"

# Typing at 1 letter a second: one line, 40 s long; measured over 10 s once it has begun.
{ story_head; line 1; } >"$work/slow.txt"
make_game slow 1
run_story slow
sleep 3
echo "CPU typing at 1 letter/s:  $(cpu_share 10) % of a core over 10 s"
stop

# Typing at 45 letters a second, a click every second moving on to the next line.
{ story_head; for i in $(seq 200); do line "$i"; done; } >"$work/fast.txt"
make_game fast 45
run_story fast
sleep 3
echo "CPU typing at 45 letters/s: $(cpu_share 10 1) % of a core over 10 s (a click every second)"
stop

# Still screen once the line has typed.
{ story_head; echo "雨停了。"; } >"$work/still.txt"
make_game still 45
run_story still
sleep 3
echo "CPU idle on a still screen: $(cpu_share 10) % of a core over 10 s"
stop

# Background cross-fades, one after another, and the memory after 30 different backgrounds.
backgrounds="$work/fades/Resources/Galgame/Backgrounds"
{
    echo "# start"
    for round in 1 2 3; do
        for i in $(seq -w 1 30); do
            echo "@bg gen_$i"
            echo "@wait 0.3"
        done
        [ "$round" = 1 ] && echo "@wait 0.1"
    done
    echo "三十张背景之后。"
} >"$work/fades.txt"
make_game fades 45
for i in $(seq -w 1 30); do
    convert -size 1280x720 "gradient:$(printf '#%02x4060-#20%02x80' $((10#$i * 8)) $((255 - 10#$i * 8)))" \
        "$backgrounds/gen_$i.png"
done
run_story fades
sleep 2
echo "CPU during background fades: $(cpu_share 8) % of a core over 8 s"
rss_first=$(rss_mib)
sleep 20
echo "memory while fading through 30 backgrounds: $rss_first MiB after ~10, $(rss_mib) MiB after 90 shown"
stop

# A 100,000-line script against an empty one.
{ story_head; echo "空。"; } >"$work/empty.txt"
make_game empty 45
run_story empty
sleep 3
empty=$(rss_mib)
stop
{ story_head; for i in $(seq 100000); do line "$i"; done; } >"$work/huge.txt"
make_game huge 45
run_story huge
sleep 8
echo "memory: $empty MiB with an empty script, $(rss_mib) MiB with 100,000 lines"
stop

if [ -x "$build/bench/StoryFrameBench" ]; then
    echo "in-process story scene typing frame, 1920 x 1080, software renderer into memory (Google Benchmark):"
    "$build/bench/StoryFrameBench" --benchmark_min_time=1 2>/dev/null | grep -E '^BM_'
fi
