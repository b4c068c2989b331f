#!/usr/bin/env bash
# Packages the demo for the web and measures its page in headless Chromium (Bench/web_page.js): first frame,
# payload and the resting title screen's CPU.
# Usage: web_page.sh LINUX_GALGAME [RUNS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root="$here/.."
linux=$(realpath "$1")
out=$(mktemp -d)
server=""
trap 'if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi; rm -rf "$out"' EXIT
"$linux" package --target web --out "$out" >/dev/null
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out/web/Galgame" >/dev/null 2>&1 &
server=$!
sleep 1
du -b "$out"/web/Galgame/* | sed 's|'"$out"'/web/Galgame/||'
NODE_PATH="$("$root/scripts/platform/node-modules")" node "$here/web_page.js" \
    "http://127.0.0.1:$port/index.html" "$(command -v chromium)" "${2:-3}"
