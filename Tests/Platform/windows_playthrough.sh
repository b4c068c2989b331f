#!/usr/bin/env bash
# The demo's playthrough on the Windows build under wine: the end-to-end checks pass on it, and its snapshot
# lines are the Linux build's (save times, line ends and the separator in the saved file's path aside).
# Usage: windows_playthrough.sh PATH_TO_GALGAME PATH_TO_GALGAME_EXE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
linux=$(realpath "$1")
exe=$(realpath "$2")
events="$here/../EndToEnd/demo_playthrough.events"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "windows_playthrough.sh: $*" >&2
    exit 1
}

cat >"$work/galgame" <<WRAPPER
#!/usr/bin/env bash
exec "$here/wine-galgame" "$exe" "\$@"
WRAPPER
chmod +x "$work/galgame"
bash "$here/../EndToEnd/demo_playthrough.sh" "$work/galgame" || fail "the end-to-end playthrough failed under wine"

# Same events, both builds, then the lines side by side.
normalise() { sed -E 's/\r$//; s/[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}/<time>/g; s/data\\\\/data\//g' "$1"; }
for build in linux windows; do
    mkdir -p "$work/$build/screenshots"
    program="$linux"
    [ "$build" = windows ] && program="$work/galgame"
    (cd "$work/$build" && "$program" run --headless --data-dir data --events "$events" >snapshots.jsonl 2>stderr.txt) ||
        fail "the $build build stopped: $(tail -n 2 "$work/$build/stderr.txt")"
done
[ -s "$work/linux/snapshots.jsonl" ] || fail "the Linux build wrote no snapshot"
if ! diff <(normalise "$work/linux/snapshots.jsonl") <(normalise "$work/windows/snapshots.jsonl") >"$work/diff.txt"; then
    fail "the snapshots differ from the Linux build's: $(head -c 600 "$work/diff.txt")"
fi
echo "windows_playthrough.sh: $(wc -l <"$work/linux/snapshots.jsonl") snapshot lines as on Linux"
