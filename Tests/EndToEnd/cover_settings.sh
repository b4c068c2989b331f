#!/usr/bin/env bash
# End-to-end check of the demo's title screen, played headless: the menu, the settings card, a volume moved
# by a press on its slider and stored in the data folder, and the stored volume shown again on the next run.
# Usage: cover_settings.sh PATH_TO_GALGAME
set -euo pipefail
galgame=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "cover_settings.sh: $*" >&2
    exit 1
}

# The line of snapshot number $2 (from 1) of the output $1.
line() { printf '%s\n' "$1" | sed -n "${2}p"; }
# Whether a snapshot line shows the node at path $2 with text $3.
shows() { [[ "$1" == *"\"path\":\"$2\",\"text\":\"$3\""* ]]; }

run() {
    "$galgame" run --headless --scene Cover --data-dir "$work/data" --events "$1"
}

# The sound slider's handle area runs from x 816 to 1178 at height 568 on the canvas, so a press at 906.5 sits
# a quarter of the way along.
cat >"$work/first.txt" <<'EVENTS'
snapshot
click-text 游戏设置
snapshot
click-at 906.5 568
snapshot
click-text 关闭
snapshot
EVENTS
out=$(run "$work/first.txt")
[ "$(printf '%s\n' "$out" | wc -l)" -eq 4 ] || fail "expected four snapshots, got: $out"

title=$(line "$out" 1)
[[ "$title" == *'"scene":"Cover"'* ]] || fail "the game did not open the title scene: $title"
for label in 开始游戏 继续游戏 游戏设置 退出游戏; do
    [[ "$title" == *"\"text\":\"$label\""* ]] || fail "the title shows no button \"$label\": $title"
done
[[ "$title" == *'"sprite":"Galgame/UI/cover_background"'* ]] || fail "the title has no background: $title"
[[ "$title" != *SettingsPanel* ]] || fail "the settings card shows before it is opened: $title"
[[ "$title" != *'"error: '* ]] || fail "the title logged an error: $title"

card=$(line "$out" 2)
shows "$card" "Canvas/SettingsPanel/SettingsCard/Title" "游戏设置" || fail "no settings card: $card"
shows "$card" "Canvas/SettingsPanel/SettingsCard/SoundVolume/SoundVolumeValue" "80%" ||
    fail "the music volume does not start at 80%: $card"
shows "$card" "Canvas/SettingsPanel/SettingsCard/SfxVolume/SfxVolumeValue" "80%" ||
    fail "the effects volume does not start at 80%: $card"

moved=$(line "$out" 3)
shows "$moved" "Canvas/SettingsPanel/SettingsCard/SoundVolume/SoundVolumeValue" "25%" ||
    fail "the press on the slider did not set 25%: $moved"
shows "$moved" "Canvas/SettingsPanel/SettingsCard/SfxVolume/SfxVolumeValue" "80%" ||
    fail "the effects volume moved with the music volume: $moved"
grep -q '"Settings.SoundVolume": *0.25' "$work/data/settings.json" ||
    fail "the volume was not stored at once: $(cat "$work/data/settings.json")"

closed=$(line "$out" 4)
[[ "$closed" != *SettingsPanel* ]] || fail "the close button left the card open: $closed"

# A new run reads the stored volume.
printf 'click-text 游戏设置\nsnapshot\n' >"$work/second.txt"
again=$(run "$work/second.txt")
shows "$again" "Canvas/SettingsPanel/SettingsCard/SoundVolume/SoundVolumeValue" "25%" ||
    fail "the next run does not show the stored volume: $again"

echo "cover settings: ok"
