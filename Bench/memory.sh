#!/usr/bin/env bash
# Memory of the whole player on a generated copy of the demo game:
#   - resident memory while the story shows 30 different 1280 x 720 backgrounds one after another in a
#     window (SDL's software renderer), sampled after the 5th, 10th, ... 30th background;
#   - resident memory with a 100,000-line script loaded, against the same game with an empty script;
#   - wall time and peak memory of `galgame dump` of the 100,000-line script.
# The window figures need an X display: the script uses $DISPLAY, or starts Xvfb (apt-get install xvfb).
# Usage: Bench/memory.sh [GALGAME]   (default: build/bin/galgame)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
galgame=$(realpath "${1:-$repo/build/bin/galgame}")
[ -x "$galgame" ] || { echo "memory.sh: build first (scripts/build): no $galgame" >&2; exit 1; }
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} SDL_RENDER_DRIVER=software

# shellcheck source=Bench/display.sh
source "$repo/Bench/display.sh"
use_display memory.sh

game="$work/game"
cp -r "$repo/Assets" "$game"
scripts="$game/Resources/Galgame/Scripts"
rm -rf "$scripts"/*
mkdir -p "$work/data"

# 30 backgrounds, each a different 1280 x 720 gradient (so that no two decode alike).
python3 - "$game/Resources/Galgame/Backgrounds" <<'PY'
import struct, sys, zlib
def png(path, width, height, seed):
    rows = bytearray()
    for y in range(height):
        shade = (y * 255 // height + seed * 37) % 256
        rows.append(0)  # no filter
        rows += bytes(b for x in range(width) for b in ((x + seed * 11) % 256, shade, seed * 8 % 256))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(bytes(rows), 1)) + chunk(b"IEND", b""))
for n in range(1, 31):
    png(f"{sys.argv[1]}/bench_{n:02d}.png", 1280, 720, n)
PY

rss_kib() { awk '/^VmRSS/ { print $2 }' "/proc/$1/status"; }

# --- 30 backgrounds in a window -------------------------------------------------------------------------
{
    echo "# start"
    for n in $(seq -w 1 30); do printf '@bg bench_%s\n@wait 0.6\n' "$n"; done
    echo "@wait 60"
} >"$scripts/demo.txt"
"$galgame" --game "$game" --scene LunveroDirectorCut --data-dir "$work/data" >/dev/null 2>"$work/window.err" &
game_pid=$!
sleep 1.5  # start-up, the first background shown
samples=""
for shown in 5 10 15 20 25 30; do
    sleep 3  # five more backgrounds at 0.6 s each
    samples="$samples $(( $(rss_kib "$game_pid") / 1024 ))"
done
kill "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true
game_pid=""
echo "resident MiB after 5, 10, 15, 20, 25, 30 backgrounds:$samples"
echo "$samples" | awk '{ printf "growth from the 5th to the 30th background: %.1f %%   (goal: within 10 %%)\n", ($NF - $1) * 100 / $1 }'

# --- a long script ---------------------------------------------------------------------------------------
resident_with_script() {  # resident MiB once the story scene has parsed demo.txt
    "$galgame" --game "$game" --scene LunveroDirectorCut --data-dir "$work/data" >/dev/null 2>&1 &
    game_pid=$!
    sleep 4
    echo $(( $(rss_kib "$game_pid") / 1024 ))
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
}
printf '# start\n@wait 600\n' >"$scripts/demo.txt"
empty=$(resident_with_script)
python3 - "$scripts/demo.txt" <<'PY'
import sys
block = [
    "# scene_{n}", "@bg classroom_evening", "林晓: \"早上好，今天的雨下得真大。\"",
    "窗外的雨打在玻璃上，教室里只剩下我们两个人。", "我: 嗯……你也没带伞吗？", "@set visited_{n} true",
    "// 分支从这里开始", "@choice \"去图书馆\" -> scene_{n}", "@choice \"回家\" -> scene_{n} if visited_{n} == true",
    "", "@if score >= 3 -> scene_{n}", "林晓: 那我们一起走吧。",
    "@hotspot \"门\" 0.1 0.2 0.3 0.4 -> scene_{n}", "@sfx rain", "@objective \"找到回家的路\"",
    "旁白的一行，写得稍微长一些，好让文字的分量接近真实的剧本。", "林晓: 走吧。", "我: 好。",
    "@wait 0.5", "@jump scene_{n}",
]
with open(sys.argv[1], "w", encoding="utf-8") as out:
    out.write("# start\n@wait 600\n")
    for n in range(5000):
        for line in block:
            out.write(line.replace("{n}", str(n)) + "\n")
PY
long=$(resident_with_script)
echo "resident MiB, story scene: $empty with an empty script, $long with 100,000 lines   (goal: at most 40 MiB more)"

/usr/bin/time -f "%e %M" -o "$work/dump.time" "$galgame" dump --game "$game" Galgame/Scripts/demo >"$work/dump.json"
read -r wall peak <"$work/dump.time"
echo "galgame dump of 100,000 lines: $wall s wall, $((peak / 1024)) MiB peak, $(($(wc -c <"$work/dump.json") / 1048576)) MiB of JSON   (goal: < 0.4 s, < 60 MiB)"
