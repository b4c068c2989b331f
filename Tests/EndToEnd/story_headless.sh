#!/usr/bin/env bash
# End-to-end check of the story screen: the shipped story scene and the demo's resources, a story script of
# the check's own, driven by `galgame run --headless` from an events file: advance clicks, a choice, a typed
# answer, a save through the save screen, a load, and what each snapshot shows.
# Usage: story_headless.sh PATH_TO_GALGAME
set -euo pipefail
galgame=$(realpath "$1")
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "story_headless.sh: $*" >&2
    exit 1
}

mkdir -p "$work/game" "$work/data"
cp -r "$repo/Assets/Scenes" "$repo/Assets/Resources" "$work/game/"
cat >"$work/game/Resources/Galgame/Scripts/demo.txt" <<'SCRIPT'
# start
@bg library
@objective 找到出口
林晓: 你也没带伞吗？
@choice "去图书馆" -> library
@choice "回家" -> home
# library
@bg library_basement
@inputinline "密码" 0420 open locked
# open
林晓: 门开了。
林晓: 我们走吧。
@end
# locked
林晓: 不对。
@end
# home
旁白: 回家了。
@end
SCRIPT
cat >"$work/events.txt" <<'EVENTS'
wait 2
snapshot
click AdvanceButton
snapshot
click-text 去图书馆
wait 0.1
type 0420
key Return
wait 2
snapshot
click-text 【存档】
click SaveSlot1
snapshot
click Close
click AdvanceButton
wait 2
snapshot
click-text 【读取】
click SaveSlot1
wait 2
snapshot
EVENTS

out=$("$galgame" run --headless --game "$work/game" --scene LunveroDirectorCut --data-dir "$work/data" --events "$work/events.txt" 2>"$work/err.txt") ||
    fail "the run failed: $(cat "$work/err.txt")"
[ "$(printf '%s\n' "$out" | wc -l)" -eq 6 ] || fail "expected six snapshot lines, got: $out"
snapshot() { printf '%s\n' "$out" | sed -n "$1p"; }
expect() {
    local line=$1 what=$2 text=$3
    case "$(snapshot "$line")" in
        *"$text"*) ;;
        *) fail "snapshot $line should show $what ($text): $(snapshot "$line")" ;;
    esac
}
body() { printf '"path":"Canvas/DialoguePanel/Body","text":"%s"' "$1"; }

expect 1 "the first line, typed out" "$(body 你也没带伞吗？)"
expect 1 "the objective" '"text":"目标：找到出口"'
expect 2 "the choice buttons" '"text":"去图书馆"'
expect 2 "the blocker under the choices" '"path":"Canvas/ModalInputBlocker"'
expect 3 "the line after the right answer" "$(body 门开了。)"
expect 4 "the saved slot's card" '存档 1\n20'
expect 4 "the saved slot's card" '\n点击覆盖'
expect 5 "the next line" "$(body 我们走吧。)"
expect 6 "the saved line again after the load" "$(body 门开了。)"
case "$(snapshot 6)" in *'"path":"Canvas/SaveLoadPanel"'*) fail "the save screen should be closed after a load" ;; esac
[ -f "$work/data/galgame_save_slot_0.json" ] || fail "no slot file was written"
grep -q '"commandIndex": 9' "$work/data/galgame_save_slot_0.json" || fail "the save does not stand at the shown line"
echo "story_headless.sh: ok"
