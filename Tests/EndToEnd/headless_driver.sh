#!/usr/bin/env bash
# End-to-end check of `galgame run --headless`: a tiny game folder of its own, events from a file and
# streamed through standard input one at a time, and the failure of an event naming its line.
# Usage: headless_driver.sh PATH_TO_GALGAME
set -euo pipefail
galgame=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "headless_driver.sh: $*" >&2
    exit 1
}

mkdir -p "$work/game/Scenes" "$work/game/Resources" "$work/data"
cat >"$work/game/Scenes/scenes.json" <<'JSON'
{"scenes": ["Title.json"]}
JSON
cat >"$work/game/Scenes/Title.json" <<'JSON'
{"nodes": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "Start", "rect": {"sizeDelta": [200, 80]},
   "components": [{"type": "Image"}, {"type": "Button"}],
   "children": [{"name": "Label", "components": [{"type": "Text", "text": "开始", "raycastTarget": false}]}]},
  {"name": "Answer", "rect": {"sizeDelta": [400, 60], "anchoredPosition": [0, -200]},
   "components": [{"type": "Image"}, {"type": "InputField", "textComponent": "Canvas/Answer/Typed"}],
   "children": [{"name": "Typed", "components": [{"type": "Text", "raycastTarget": false}]}]}
]}]}
JSON

run() {
    "$galgame" run --headless --game "$work/game" --data-dir "$work/data" "$@"
}

# Events from a file.
printf 'click-text 开始\nclick Answer\ntype 你好\nwait 0.5\nsnapshot\n' >"$work/events.txt"
out=$(run --events "$work/events.txt")
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "expected one snapshot line, got: $out"
case "$out" in
    *'"scene":"Title"'*'"path":"Canvas/Answer/Typed","text":"你好"'*) ;;
    *) fail "the snapshot does not show the typed answer: $out" ;;
esac
case "$out" in
    '{"time":0.516667,'*) ;;
    *) fail "the snapshot should come 31 frames in: $out" ;;
esac

# Streamed events: each snapshot line arrives before the next event is written.
coproc GAME { run --events - 2>/dev/null; }
# Bash unsets GAME_PID once the coprocess has ended, which may be before the wait below.
game_pid=$GAME_PID
printf 'snapshot\n' >&"${GAME[1]}"
IFS= read -r -t 10 first <&"${GAME[0]}" || fail "no snapshot while the input stayed open"
case "$first" in *'"time":0.016667'*) ;; *) fail "unexpected first streamed snapshot: $first" ;; esac
printf 'wait 1\nsnapshot\n' >&"${GAME[1]}"
IFS= read -r -t 10 second <&"${GAME[0]}" || fail "no second snapshot"
case "$second" in *'"time":1.016667'*) ;; *) fail "unexpected second streamed snapshot: $second" ;; esac
exec {GAME[1]}>&-
wait "$game_pid" || fail "the streamed run did not end well once its input closed"

# An event that cannot run: exit status 1 and a message naming the line.
printf 'snapshot\nclick Nobody\nsnapshot\n' >"$work/bad.txt"
set +e
out=$(run --events "$work/bad.txt" 2>"$work/err.txt")
status=$?
set -e
[ "$status" -eq 1 ] || fail "a failing event should exit with 1, not $status"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 1 ] || fail "events after the failing line ran: $out"
grep -q "bad.txt:2: click Nobody: no active node named \"Nobody\"" "$work/err.txt" ||
    fail "the error does not name the line: $(cat "$work/err.txt")"

# Bad arguments: the usage line and exit status 2.
set +e
"$galgame" run --events "$work/events.txt" 2>"$work/usage.txt"
status=$?
set -e
[ "$status" -eq 2 ] || fail "run without --headless should exit with 2, not $status"
grep -q "usage: galgame run --headless" "$work/usage.txt" || fail "no usage line"

echo "headless driver: ok"
