#!/usr/bin/env bash
# End-to-end check of the reading comforts on the demo's story screen: plays
# Tests/EndToEnd/reading_keyboard.events headless and checks each snapshot, the slots written on the way, and
# that nothing logged a warning or an error.
# Usage: reading_keyboard.sh PATH_TO_GALGAME
set -euo pipefail
galgame=$(realpath "$1")
events=$(realpath "$(dirname "$0")/reading_keyboard.events")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "reading_keyboard.sh: $*" >&2
    exit 1
}

cd "$work"
set +e
"$galgame" run --headless --data-dir data --scene LunveroDirectorCut --events "$events" >snapshots.jsonl 2>stderr.txt
status=$?
set -e
[ "$status" -eq 0 ] || fail "the run stopped (status $status): $(tail -n 2 stderr.txt)"
if grep -E '^(warning|error):' stderr.txt >problems.txt; then
    fail "the log is not clean: $(head -3 problems.txt)"
fi
jq -r '.log[] | select(test("^(warning|error):"))' snapshots.jsonl >problems.txt
[ ! -s problems.txt ] || fail "a snapshot logged: $(head -3 problems.txt)"

line1='醒来的时候，耳边还残留着一阵尖锐的鸣响，像是有什么东西在很近的地方碎掉了。'
line3='醒了？别急着坐起来。你在走廊上晕倒了，是同学把你扶过来的。'
# Each check is a jq condition on the snapshot of that number (1-based), in the order of the events file.
checks=(
    "body == \"$line1\" and .overlay == null and .mode == \"normal\""
    "body == \"$line3\""
    ".overlay == \"backlog\" and (backlog | length) == 3"
    "body == \"$line1\" and .overlay == null"
    ".mode == \"auto\" and choices >= 2"
    ".overlay == \"menu\""
    ".overlay == \"save\" and any(.nodes[]; .path | endswith(\"SaveSlot3/Label\"))"
    ".overlay == null and choices >= 2 and .mode == \"normal\""
    ".mode == \"skip\""
    ".mode == \"normal\""
    ".overlay == \"confirm\""
    ".scene == \"Cover\" and (has(\"overlay\") | not)"
)
prelude='
def body: ([.nodes[] | select(.path | endswith("DialoguePanel/Body"))] | first | .text) // "";
def backlog: [.nodes[] | select(.path | endswith("BacklogLine")) | .text];
def choices: [.nodes[] | select(.path | endswith("ChoiceButtonTemplate")) | select(.interactable)] | length;
'
count=$(wc -l <snapshots.jsonl)
[ "$count" -eq "${#checks[@]}" ] || fail "expected ${#checks[@]} snapshots, got $count"
for i in "${!checks[@]}"; do
    snapshot=$(sed -n "$((i + 1))p" snapshots.jsonl)
    [ "$(jq "$prelude ${checks[$i]}" <<<"$snapshot")" = true ] ||
        fail "snapshot $((i + 1)) fails: ${checks[$i]}"
done
[ -f data/galgame_save_slot_2.json ] || fail "saving at the choice wrote no slot file"
[ -f data/galgame_save_auto.json ] || fail "returning to the title wrote no auto slot"
[ -f data/galgame_read_lines.txt ] || fail "the read lines were not kept"
echo "reading keyboard: ok ($count snapshots)"
