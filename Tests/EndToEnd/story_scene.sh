#!/usr/bin/env bash
# End-to-end check of the shipped story scene playing the shipped demo story, as a player meets it: the game
# is started on the story scene with `galgame run --headless --events -` and driven one event at a time from
# what each snapshot shows (wait while nothing can be clicked, tap the dialogue box on a line, take the first
# option of a choice), until a few lines and a choice have been played. It checks the structure, not the
# story's wording: the line changes, a speaker's name plate shows, choice buttons appear and go away once one
# is taken, the story goes on after it, and nothing is logged as a warning or an error on the way.
# Usage: story_scene.sh PATH_TO_GALGAME
set -euo pipefail
galgame=$(realpath "$1")
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
game_pid=""
cleanup() {
    if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "story_scene.sh: $*" >&2
    if [ -s "$work/err.txt" ]; then sed 's/^/  galgame: /' "$work/err.txt" >&2; fi
    exit 1
}

mkdir -p "$work/data"

coproc GAME { "$galgame" run --headless --events - --game "$repo/Assets" --scene LunveroDirectorCut \
    --data-dir "$work/data" 2>"$work/err.txt"; }
game_pid=$GAME_PID
to_game=${GAME[1]}
from_game=${GAME[0]}

# Sends the given events, then a snapshot, and leaves its line in $snapshot.
snapshot=""
step() {
    local event
    for event in "$@" snapshot; do printf '%s\n' "$event" >&"$to_game"; done
    IFS= read -r -t 30 snapshot <&"$from_game" || fail "no snapshot after: $*"
    case "$snapshot" in
        *'"scene":"LunveroDirectorCut"'*) ;;
        *) fail "the story scene is not open: ${snapshot:0:300}" ;;
    esac
    case "$snapshot" in
        *'"log":[]'*) ;;
        *) fail "something was logged: $(printf '%s' "$snapshot" | grep -o '"log":\[.*\]')" ;;
    esac
}

# The text of the node at PATH in the snapshot, as written in its JSON (empty when it is not shown).
text_at() {
    printf '%s' "$snapshot" | grep -o "\"path\":\"$1\",\"text\":\"\\([^\"\\\\]\\|\\\\.\\)*\"" | head -n 1 |
        sed 's/.*"text":"\(.*\)"$/\1/' || true
}

# "click-at X Y" at the centre of the first clickable button whose path starts with PREFIX; empty when none.
click_first_button() {
    printf '%s' "$snapshot" | grep -o "\"path\":\"$1[^\"]*\"[^{}]*\"rect\":\[[^]]*\],\"interactable\":true" |
        head -n 1 | sed 's/.*"rect":\[\([^]]*\)\].*/\1/' |
        awk -F, 'NF == 4 { printf "click-at %g %g\n", $1 + $3 / 2, $2 + $4 / 2 }' || true
}

body="Canvas/DialoguePanel/Body"
advance='"path":"Canvas/DialoguePanel/AdvanceButton"[^{}]*"interactable":true'
lines_seen=0
lines_after_choice=0
speaker_seen=false
choice_taken=false
last_line=""
step "wait 0.5"
for ((steps = 0; steps < 400; ++steps)); do
    choice=$(click_first_button "Canvas/ChoicePanel/ChoiceButtons/")
    if [ -n "$choice" ]; then
        if $choice_taken; then break; fi  # a second choice: enough has been played
        [ -z "$(printf '%s' "$snapshot" | grep -o "$advance")" ] || fail "the dialogue advances while a choice is open"
        case "$snapshot" in
            *'"path":"Canvas/ModalInputBlocker"'*) ;;
            *) fail "no input blocker under the choice: ${snapshot:0:300}" ;;
        esac
        step "$choice" "wait 0.1"
        [ -z "$(click_first_button "Canvas/ChoicePanel/ChoiceButtons/")" ] || fail "the choice stays open after a click"
        choice_taken=true
        continue
    fi
    line=$(text_at "$body")
    if [ -n "$(printf '%s' "$snapshot" | grep -o "$advance")" ] && [ -n "$line" ]; then
        # A line: wait for it to be typed out, count it, tap the box.
        step "wait 3"
        line=$(text_at "$body")
        if [ "$line" != "$last_line" ]; then
            lines_seen=$((lines_seen + 1))
            if $choice_taken; then lines_after_choice=$((lines_after_choice + 1)); fi
            last_line=$line
        fi
        [ -z "$(text_at "Canvas/DialoguePanel/SpeakerNamePlate/Speaker")" ] || speaker_seen=true
        if $choice_taken && [ "$lines_after_choice" -ge 3 ]; then break; fi
        step "click AdvanceButton" "wait 0.1"
        continue
    fi
    # Nothing to click (the opening animation, a wait, a cross-fade): let time pass.
    step "wait 1"
done

eval "exec $to_game>&-"  # the end of the events ends the game
[ "$lines_seen" -ge 4 ] || fail "only $lines_seen different lines were shown"
$speaker_seen || fail "no line showed a speaker's name plate"
$choice_taken || fail "no choice was offered within the first $lines_seen lines"
[ "$lines_after_choice" -ge 1 ] || fail "the story did not go on after the choice"
wait "$game_pid" 2>/dev/null || true
game_pid=""
! grep -q -E '^(warning|error):' "$work/err.txt" || fail "the log has warnings or errors"
echo "story_scene.sh: ok ($lines_seen lines, a choice, $lines_after_choice lines after it)"
