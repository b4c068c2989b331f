#!/usr/bin/env bash
# End-to-end check of the demo game: plays Tests/EndToEnd/demo_playthrough.events headless and checks the
# snapshots step by step (texts shown, scenes, pictures, sounds), the slot written on the way, the
# screenshots, and that nothing logged a warning or an error.
# Usage: demo_playthrough.sh PATH_TO_GALGAME
set -euo pipefail
galgame=$(realpath "$1")
events=$(realpath "$(dirname "$0")/demo_playthrough.events")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "demo_playthrough.sh: $*" >&2
    exit 1
}

cd "$work"
mkdir screenshots
set +e
"$galgame" run --headless --data-dir data --events "$events" >snapshots.jsonl 2>stderr.txt
status=$?
set -e
[ "$status" -eq 0 ] || fail "the playthrough stopped (status $status): $(tail -n 2 stderr.txt)"

# Nothing along the way may warn or fail: neither on standard error nor in any snapshot's log.
if grep -E '^(warning|error):' stderr.txt >problems.txt; then
    fail "the log is not clean ($(wc -l <problems.txt) lines), first: $(head -3 problems.txt)"
fi
jq -r '.log[] | select(test("^(warning|error):"))' snapshots.jsonl >problems.txt
[ ! -s problems.txt ] || fail "a snapshot logged: $(head -3 problems.txt)"

# Checkpoints, in the order the game must reach them: each is a jq condition on one snapshot, and the
# search for the next one starts after the snapshot that met the previous one.
prelude='
def node($p): [.nodes[] | select(.path == $p or (.path | endswith("/" + $p)))] | first;
def has($p): node($p) != null;
def shows($t): any(.nodes[]; .text == $t);
def line($speaker; $t): node("Canvas/DialoguePanel/Body").text == $t and
    ((node("SpeakerNamePlate/Speaker").text // "") == $speaker);
def sprite($s): any(.nodes[]; .sprite == $s);
def playing($c): any(.audio[]; .clip == $c);
def volume($c): [.audio[] | select(.clip == $c) | .volume] | first;
'
count=$(wc -l <snapshots.jsonl)
next=0
expect() {
    local what=$1 condition=$2 found
    found=$(jq -s --argjson from "$next" "$prelude"'
        [to_entries[] | select(.key >= $from) | select(.value | '"$condition"') | .key] | first // empty' \
        snapshots.jsonl)
    [ -n "$found" ] || fail "never reached: $what (searched snapshots $((next + 1)) to $count)"
    next=$((found + 1))
}

expect "the title screen" '.scene == "Cover" and shows("雨停之前") and shows("开始游戏") and shows("继续游戏")'
expect "the settings card with the volumes set" 'shows("游戏设置") and shows("31%") and shows("69%")'
expect "the opening's first subtitle" '.scene == "LunveroDirectorCut" and shows("若溪！")'
expect "the opening's impact" 'playing("Galgame/Audio/SFX/impact")'
expect "the first line, with the rain music at the set volume" \
    'line(""; "醒来的时候，耳边还残留着一阵尖锐的鸣响，像是有什么东西在很近的地方碎掉了。")
     and sprite("Galgame/Backgrounds/infirmary") and volume("Galgame/Audio/BGM/rainy_evening") > 0.3
     and volume("Galgame/Audio/BGM/rainy_evening") < 0.32'
expect "the doctor speaks, with portrait and on stage" \
    'line("校医"; "醒了？别急着坐起来。你在走廊上晕倒了，是同学把你扶过来的。")
     and node("SpeakerPortrait/PortraitImage").sprite == "Galgame/Characters/doctor"
     and node("Canvas/Stage/Characters/doctor") != null'
expect "the note in the collection panel and its detail picture" \
    'has("Item_残页") and sprite("Galgame/Items/Details/torn_note") and shows("线索 1/3")'
expect "the first choice" 'shows("回教室拿书包") and shows("不管了，直接冒雨回家")'
expect "the classmate in the classroom" \
    'line("女同学"; "一禾？你不是被送去医务室了吗？吓死人了。") and sprite("Galgame/Backgrounds/classroom_evening")
     and sprite("Galgame/Characters/classmate_girl")'
expect "the classroom's hotspots, the desk restyled by the hotspot config" \
    'node("Hotspot_课桌").sprite == "Galgame/UI/hotspot_ring" and has("Hotspot_窗外") and (has("Hotspot_去走廊") | not)
     and (has("DialoguePanel/Body") | not)'
expect "the window seen" 'line(""; "我眨了一下眼，人影不见了，只剩下灯光在雨里晃。")'
expect "the hairpin found" 'line("一禾"; "她来找我的时候落下的吗？……得还给她才行。") and shows("线索 2/3")'
expect "the arrow out of the classroom" \
    'node("Hotspot_去走廊/HotspotVisual").sprite == "Galgame/UI/hotspot_arrow" and (has("Hotspot_课桌") | not)'
expect "the corridor and the school bell" 'sprite("Galgame/Backgrounds/corridor") and playing("Galgame/Audio/SFX/school_bell")'
expect "the librarian's choices, the lantern question offered after the window" \
    'sprite("Galgame/Backgrounds/library") and shows("问她有没有看见提灯的人") and shows("问她有没有见过方若溪")
     and (shows("问她地下室怎么走") | not)'
expect "the lantern question gone once asked" \
    'shows("问她有没有见过方若溪") and (shows("问她有没有看见提灯的人") | not) and (shows("问她地下室怎么走") | not)'
expect "the panel answer" 'shows("借书证上写的是谁的名字？（请写全名）") and shows("确认")'
expect "a wrong name" 'line("管理员"; "不对哦。借书证上写的可是全名，姓和名都要。")'
expect "the right name" 'line("管理员"; "嗯，没错。喏，收好。")'
expect "four finds in the open panel" \
    'has("Item_残页") and has("Item_发夹") and has("Item_借书证") and has("Item_旧照片") and shows("线索 3/3")'
expect "the photo's detail picture" 'sprite("Galgame/Items/Details/old_photo")'
expect "the library card's detail picture" 'sprite("Galgame/Items/Details/library_card")'
expect "the basement question now offered" 'shows("问她地下室怎么走") and (shows("问她有没有见过方若溪") | not)'
expect "the basement and its music" 'sprite("Galgame/Backgrounds/library_basement") and playing("Galgame/Audio/BGM/tension_low")'
expect "a wrong code in the inline answer" \
    'sprite("Galgame/Backgrounds/library_basement_lock") and node("InlineDigit_1").text == "1"
     and node("InlineDigit_4").text == "6" and (has("DialoguePanel/Body") | not)'
expect "the lock holds" 'line(""; "锁纹丝不动。四个数字……她会用什么做密码呢？") and playing("Galgame/Audio/SFX/impact")'
expect "the right code typed" 'node("InlineDigit_3").text == "0" and node("InlineDigit_4").text == "7"'
expect "Ruoxi behind the door" 'line("方若溪"; "……你终于来了。") and sprite("Galgame/Characters/ruoxi_worried")'
expect "the station memory" 'sprite("Galgame/CG/rain_umbrella") and playing("Galgame/Audio/BGM/memory_pad")'
expect "the hairpin's yes/no question" 'shows("等见到若溪，就把发夹还给她吗？") and shows("还给她") and shows("先留着")'
expect "the hairpin handed back" '(has("Item_发夹") | not) and has("Item_旧照片")'
expect "the choice the hairpin opened" 'shows("替她把发夹别好") and shows("跟她走")'
expect "the crossing" 'sprite("Galgame/Backgrounds/street_crossing_night") and playing("Galgame/Audio/SFX/tinnitus")'
expect "the watchman" 'line("记忆守夜人"; "你想起来了。") and sprite("Galgame/Characters/watchman_cold")'
expect "the save page with the new slot and its thumbnail" \
    'shows("保存进度") and (node("SaveSlot1/Label").text | startswith("存档 1\n"))
     and node("SaveSlot1/Thumbnail").sprite == "Galgame/Backgrounds/memory_void"'
expect "the last choice" 'shows("醒过来") and shows("翻开回忆手记")'
expect "waking up, the hairpin in her hair" 'line(""; "她鬓边别着那枚粉色的发夹，和梦里我替她别上的位置一模一样。")'
expect "the ending card, the music stopped" \
    'node("EndingCardText").text == "雨停之前" and shows("感谢游玩") and (.audio | length == 0)'
expect "back on the title screen" '.scene == "Cover" and shows("开始游戏")'
expect "the load page with the saved slot" \
    'shows("读取进度") and node("SaveSlot1").interactable and (node("SaveSlot2").interactable | not)'
expect "the story resumed at the saved line" \
    '.scene == "LunveroDirectorCut" and line(""; "他递给我一把小小的铜钥匙，钥匙柄上刻着一行字：回忆手记。")
     and sprite("Galgame/Backgrounds/memory_void") and shows("线索 3/3")'
expect "the other ending" 'line("记忆守夜人"; "那就再看一会儿吧。手记会替你记住每一页。")'
expect "the map" '.scene == "Map" and sprite("Galgame/UI/Decryption/map_background")'
expect "the clues popup" 'sprite("Galgame/UI/Decryption/clues_popup")'
expect "the collection popup with its plus" 'sprite("Galgame/UI/Decryption/collection_popup") and has("CollectionPlusButton")'
expect "the question before collecting" 'shows("是否将兔子1加入收集物？")'
expect "the rabbit collected" 'node("CollectionSlot_1").sprite == "Galgame/UI/Decryption/collection_rabbit1"'
expect "the rabbit's detail" 'sprite("Galgame/UI/Decryption/detail_rabbit1_popup")'
expect "the memory journal, two chapters open" \
    'sprite("Galgame/UI/Decryption/memory_popup") and node("SchoolChapter_2").interactable
     and (node("SchoolChapter_3").interactable | not) and shows("第三章 图书馆地下室") and shows("第四章 阳台")'
expect "a chapter chosen" 'any(.log[]; . == "info: TODO: 进入剧情关卡 -> 第一章 教室")'
expect "the phone popup" 'sprite("Galgame/UI/Decryption/phone_popup")'
expect "back on the title screen from the map" '.scene == "Cover" and shows("开始游戏")'
[ "$next" -eq "$count" ] || fail "the run should end on the title screen, but $((count - next)) snapshots follow"

# What the run left behind: the slot file and one picture per screenshot event.
jq -e '.commandIndex > 0 and .backgroundKey == "memory_void" and .bgmKey == "memory_pad"' \
    data/galgame_save_slot_0.json >/dev/null || fail "the slot file does not hold the saved place"
shots=$(grep -c '^screenshot ' "$events")
for shot in $(sed -n 's/^screenshot //p' "$events"); do
    [ "$(head -c 8 "$shot" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "$shot is not a PNG picture"
done

echo "demo playthrough: ok ($count snapshots, $shots screenshots)"
