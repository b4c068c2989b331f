#!/usr/bin/env bash
# End-to-end check of the demo's map scene, played headless: the shipped scene file and pictures in a game
# folder of the test's own (with a stand-in title scene to go back to), each popup opened and closed, the key
# chain added to the collection through the yes/no dialog, its detail popup, the memory journal with an
# unlocked and a locked chapter, and the back button to the title. The log must stay free of warnings.
# Usage: map_scene.sh PATH_TO_GALGAME
set -euo pipefail
galgame=$(realpath "$1")
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "map_scene.sh: $*" >&2
    exit 1
}

game="$work/game"
mkdir -p "$game/Scenes" "$game/Resources/Galgame/UI" "$game/Resources/Galgame/Fonts" "$work/data"
cp "$repo/Assets/Scenes/Map.json" "$game/Scenes/Map.json"
# A copy, not a link: a link that leads out of Resources/ is refused.
cp -r "$repo/Assets/Resources/Galgame/UI/Decryption" "$game/Resources/Galgame/UI/Decryption"
# The headless run measures text without opening font files; the three role fonts need only be there.
for role in regular bold heavy; do printf 'font' >"$game/Resources/Galgame/Fonts/dialogue_$role.ttf"; done
cat >"$game/Scenes/scenes.json" <<'JSON'
{"scenes": ["Cover.json", "Map.json"]}
JSON
cat >"$game/Scenes/Cover.json" <<'JSON'
{"nodes": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
  {"name": "Title", "components": [{"type": "Text", "text": "封面"}]}]}]}
JSON

# Canvas points (from the bottom-left): (100, 980) lies beside every popup's content, (300, 580) is the
# reference pixel (300, 500), left of the clues content, and (800, 580) is inside it.
cat >"$work/events.txt" <<'EVENTS'
snapshot
click CluesButton
click-at 800 580
snapshot
click-at 300 580
snapshot
click CollectionButton
snapshot
click CollectionPlusButton
snapshot
click KeyChain
snapshot
click-at 1850 200
click-text 是
snapshot
click CollectionSlot_1
snapshot
click-at 100 980
click MemoryButton
click SchoolChapter_1
click SchoolChapter_3
snapshot
click-at 100 980
click PhoneButton
snapshot
click-at 100 980
snapshot
click BackButton
wait 0.1
snapshot
EVENTS

out=$("$galgame" run --headless --game "$game" --data-dir "$work/data" --scene Map --events "$work/events.txt" \
    2>"$work/log.txt") || fail "the run failed: $(cat "$work/log.txt")"
mapfile -t shots <<<"$out"
[ "${#shots[@]}" -eq 12 ] || fail "expected 12 snapshots, got ${#shots[@]}: $out"

# node SNAPSHOT PATH: the node's entry in a snapshot, empty when it is not on screen.
node() {
    printf '%s\n' "${shots[$1]}" | grep -o "\"path\":\"$2\",[^}]*}" || true
}
expect_node() {  # SNAPSHOT PATH PATTERN WHAT
    local entry
    entry=$(node "$1" "$2")
    [ -n "$entry" ] || fail "snapshot $(($1 + 1)), $4: $2 is not on screen"
    case "$entry" in
        *"$3"*) ;;
        *) fail "snapshot $(($1 + 1)), $4: $2 should hold $3, not: $entry" ;;
    esac
}
expect_hidden() {  # SNAPSHOT PATH WHAT
    [ -z "$(node "$1" "$2")" ] || fail "snapshot $(($1 + 1)), $3: $2 should not be on screen"
}

popup="Canvas/PopupOverlay"
pictures='"sprite":"Galgame/UI/Decryption/'
expect_hidden 0 "$popup" "the map at the start"
expect_node 0 "Canvas/MapBackground" "${pictures}map_background\"" "the map at the start"

expect_node 1 "$popup" "${pictures}clues_popup\"" "a click inside the clues content"
expect_hidden 2 "$popup" "a click left of the clues content"

expect_node 3 "$popup" "${pictures}collection_popup\"" "the collection popup"
expect_node 3 "$popup/CollectionPlusButton" '"interactable":true' "the collection popup"
expect_hidden 3 "$popup/CollectionSlot_1" "the empty collection"

expect_hidden 4 "$popup" "add mode, back on the map"

expect_node 5 "$popup" '"sprite":null,"color":[0,0,0,0.55]' "the question's veil"
expect_node 5 "$popup/CollectionConfirmDialog/ConfirmMessage" '"text":"是否将钥匙扣加入收集物？"' "the question"
expect_hidden 5 "$popup/DismissLeft" "the question"

expect_node 6 "$popup" "${pictures}collection_popup\"" "after 是"
expect_node 6 "$popup/CollectionSlot_1" "${pictures}collection_keychain\"" "after 是"
expect_hidden 6 "$popup/CollectionSlot_2" "after 是"
expect_hidden 6 "$popup/CollectionConfirmDialog" "after 是"

expect_node 7 "$popup" "${pictures}detail_keychain_popup\"" "the key chain's slot"

expect_node 8 "$popup" "${pictures}memory_popup\"" "the memory popup"
expect_node 8 "$popup/MemoryChapterOverlay/MemoryTextRoot/SchoolChapter_2" '"interactable":true' "the journal"
expect_node 8 "$popup/MemoryChapterOverlay/MemoryTextRoot/SchoolChapter_3" '"interactable":false' "the journal"
expect_node 8 "$popup/MemoryChapterOverlay/MemoryTextRoot/FamilyChapter_4" '"text":"第四章 阳台"' "the journal"
case "${shots[8]}" in
    *'"log":["info: TODO: 进入剧情关卡 -> 第一章 教室"]'*) ;;
    *) fail "snapshot 9: the unlocked chapter alone should write its line: ${shots[8]}" ;;
esac

expect_node 9 "$popup" "${pictures}phone_popup\"" "the phone popup"
expect_hidden 9 "$popup/MemoryChapterOverlay" "the phone popup"
expect_hidden 10 "$popup" "a click beside the phone"

case "${shots[11]}" in
    *'"scene":"Cover"'*'"path":"Canvas/Title","text":"封面"'*) ;;
    *) fail "the back button should load the title scene: ${shots[11]}" ;;
esac

for shot in "${shots[@]}"; do
    case "$shot" in
        *'"warning: '* | *'"error: '*) fail "the log should hold no warning or error: $shot" ;;
    esac
done

echo "map scene: ok"
