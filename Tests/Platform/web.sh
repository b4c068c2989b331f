#!/usr/bin/env bash
# The browser player: builds it (scripts/build-web), packages the demo for the web, serves the package on
# 127.0.0.1 and plays it in headless Chromium (web_browser.js, through puppeteer-core).
# Usage: web.sh PATH_TO_LINUX_GALGAME
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root="$here/../.."
linux=$(realpath "$1")
"$root/scripts/build-web"
out=$(mktemp -d)
server=""
trap 'if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; fi; rm -rf "$out"' EXIT
"$linux" package --target web --no-build --out "$out" >/dev/null
mkdir -p "$out/screenshots"
# A free port on the loopback address, then a static server there.
port=$(/usr/bin/python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
/usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory "$out/web/Galgame" >"$out/server.log" 2>&1 &
server=$!
for _ in $(seq 50); do
    /usr/bin/python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/index.html')" \
        2>/dev/null && break
    sleep 0.1
done
NODE_PATH="$("$root/scripts/platform/node-modules")" node "$here/web_browser.js" \
    "http://127.0.0.1:$port/index.html" "$(command -v chromium)" "$out/screenshots" ||
    { echo "web: the screenshots are kept in ${GALGAME_WEB_SHOTS:=/tmp/galgame-web-screenshots}" >&2;
      rm -rf "$GALGAME_WEB_SHOTS"; cp -r "$out/screenshots" "$GALGAME_WEB_SHOTS"; exit 1; }
