#!/usr/bin/env bash
# The packaged Windows player opens its window under wine on a virtual screen and shows the title screen:
# a screenshot of the screen, told apart from a blank or one-colour window by its pixel statistics.
# Usage: windows_window.sh PATH_TO_PACKAGED_EXE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe=$(realpath "$1")
work=$(mktemp -d)
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1920x1080x24 >/dev/null 2>&1 &
xvfb=$!
player=
trap '[ -n "$player" ] && kill "$player" 2>/dev/null; kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT

fail() {
    echo "windows_window.sh: $*" >&2
    exit 1
}

sleep 1
cd "$work"
DISPLAY="$display" GALGAME_REPORT_FIRST_FRAME=1 GALGAME_FONT_DIR=none "$here/wine-galgame" "$exe" 2>player.err &
player=$!
for _ in $(seq 300); do
    grep -q "first frame" player.err && break
    kill -0 "$player" 2>/dev/null || fail "the player stopped: $(tail -n 3 player.err)"
    sleep 0.1
done
grep -q "first frame" player.err || fail "no first frame within 30 s"
sleep 2 # the title fades in
DISPLAY="$display" import -window root screen.png
if grep -E '^(warning|error):' player.err; then fail "the player logged a problem"; fi
/usr/bin/python3 - screen.png <<'PYTHON' || fail "the screen does not show the title"
import sys
from PIL import Image, ImageStat
screen = Image.open(sys.argv[1]).convert("RGB")
window = screen.crop((480, 270, 1440, 810))  # the middle of the screen, inside the window
stats = ImageStat.Stat(window)
colours = len(window.getcolors(1 << 24))
bright = sum(1 for p in window.getdata() if min(p) > 200)  # the light title and button texts
print(f"windows_window.sh: title screen: {colours} colours, stddev {max(stats.stddev):.0f}, {bright} bright pixels")
sys.exit(0 if colours > 1000 and max(stats.stddev) > 20 and bright > 500 else 1)
PYTHON
