#!/usr/bin/env bash
# The Windows build under wine with Chinese names everywhere: a game folder, an events file and the game's
# own data folder under %APPDATA% named after its title. The arguments must reach the player as typed
# (not through the ANSI code page) and the saves must land in the folder of the game's name.
# Usage: windows_chinese_paths.sh PATH_TO_GALGAME_EXE
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe=$(realpath "$1")
work=$(mktemp -d)
own=
trap 'rm -rf "$work"; [ -n "$own" ] && rm -rf "$own"' EXIT
export WINEPREFIX="${WINEPREFIX:-$HOME/.cache/galgame-platform/wine}"

fail() {
    echo "windows_chinese_paths.sh: $*" >&2
    exit 1
}

game="$work/游戏/我的游戏"
mkdir -p "$game" "$work/screenshots"
cp -r "$here/../../Assets/Resources" "$here/../../Assets/Scenes" "$game/"
cp "$here/../EndToEnd/demo_playthrough.events" "$work/游戏/通关.events"
# A title of its own, with a character no Windows folder name may hold.
title="雨停之前:测试 $$"
sed -i -E "s/\"windowTitle\": \"[^\"]*\"/\"windowTitle\": \"$title\"/" "$game/Resources/Galgame/Config/DefaultGalgameConfig.asset"

cd "$work"
"$here/wine-galgame" "$exe" lint --game "$game" >lint.txt 2>&1 || fail "lint refused the Chinese game folder: $(tail -n 2 lint.txt)"
grep -q "我的游戏" lint.txt || fail "lint did not name the folder as given: $(tail -n 1 lint.txt)"

# Once the game's own folder exists, its saves go there (not to the shared folder of earlier builds).
own="$WINEPREFIX/drive_c/users/${USER:-$(id -un)}/AppData/Roaming/雨停之前_测试 $$"
mkdir -p "$own"
"$here/wine-galgame" "$exe" run --headless --game "$game" --events "$work/游戏/通关.events" >snapshots.jsonl 2>stderr.txt ||
    fail "the headless run stopped: $(tail -n 2 stderr.txt)"
[ -f "$own/galgame_save_slot_0.json" ] || fail "no save in the game's own data folder: $(grep -m1 'saved to slot' stderr.txt)"
echo "windows_chinese_paths.sh: lint and $(wc -l <snapshots.jsonl) snapshot lines from a Chinese game folder; saves in %APPDATA%\\雨停之前_测试 $$"
