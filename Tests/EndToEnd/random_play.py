#!/usr/bin/env python3
"""Plays the demo at random, the way a restless player would, from the title, the story scene and the map.

After each step it reads a snapshot and clicks one of the buttons on screen (never the quit button), waits,
presses Return, Escape or Backspace, or clicks an answer field and types into it. The seeds are fixed, so a
failure replays from the events file it leaves. The game must never crash, never refuse an event other than
typing after a click that did not reach a field, and never log an error.

Usage: random_play.py PATH_TO_GALGAME
"""
import json
import pathlib
import random
import re
import subprocess
import sys
import tempfile

STEPS = 2500
ANSWERS = ["1107", "方若溪", "若溪", "abc", "１２３４", "😀x", "9999999", ""]
KEYS = ["Return", "Escape", "Backspace"]
RUNS = [(1, None), (2, None), (3, "LunveroDirectorCut"), (4, "LunveroDirectorCut"), (5, "Map")]
REPO = pathlib.Path(__file__).resolve().parents[2]
REFUSED_TYPING = re.compile(r"^stdin:\d+: type .*: no input field has the focus$", re.MULTILINE)


def centre(node):
    x, y, width, height = node["rect"]
    return f"{x + width / 2:.1f} {y + height / 2:.1f}"


def next_events(rng, snapshot):
    """The events of one step, chosen from what the snapshot shows."""
    nodes = snapshot["nodes"]
    buttons = [n for n in nodes if n.get("interactable") and n.get("text") != "退出游戏" and "Quit" not in n["path"]]
    fields = [n for n in nodes if n["path"].endswith("Field")]
    roll = rng.random()
    if roll < 0.6 and buttons:
        return [f"click-at {centre(rng.choice(buttons))}"]
    if roll < 0.8:
        return [f"wait {rng.choice([0.2, 1, 2, 4])}"]
    if roll < 0.88:
        return [f"key {rng.choice(KEYS)}"]
    if fields:
        return [f"click-at {centre(rng.choice(fields))}", f"type {rng.choice(ANSWERS)}"]
    return ["wait 0.2"]


def play(galgame, seed, scene, work):
    """One run; returns the events sent, the exit status, standard error and the scenes seen."""
    rng = random.Random(seed)
    command = [galgame, "run", "--headless", "--events", "-", "--data-dir", str(work / f"data-{seed}")]
    if scene:
        command += ["--scene", scene]
    game = subprocess.Popen(command, cwd=REPO, text=True, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE)
    sent, scenes = [], []
    try:
        for _ in range(STEPS):
            game.stdin.write("snapshot\n")
            game.stdin.flush()
            line = game.stdout.readline()
            if not line:
                break
            snapshot = json.loads(line)
            if snapshot["scene"] not in scenes:
                scenes.append(snapshot["scene"])
            for event in next_events(rng, snapshot):
                sent.append(event)
                game.stdin.write(event + "\n")
            game.stdin.flush()
        game.stdin.close()
    except BrokenPipeError:
        pass
    errors = game.stderr.read()
    status = game.wait()
    return sent, status, errors, scenes


def main():
    galgame = str(pathlib.Path(sys.argv[1]).resolve())
    with tempfile.TemporaryDirectory() as folder:
        work = pathlib.Path(folder)
        for seed, scene in RUNS:
            sent, status, errors, scenes = play(galgame, seed, scene, work)
            refused_only = status == 1 and REFUSED_TYPING.search(errors)
            logged_error = re.search(r"^error:", errors, re.MULTILINE)
            if (status != 0 and not refused_only) or logged_error:
                replay = REPO / f"random_play-{seed}.events"
                replay.write_text("\n".join(sent) + "\n", encoding="utf-8")
                problems = [l for l in errors.splitlines() if not l.startswith("info:")]
                print("\n".join(problems[-20:]), file=sys.stderr)
                sys.exit(f"random_play.py: seed {seed} ({scene or 'first scene'}) failed with status {status}; "
                         f"events in {replay.name}")
            print(f"random play, seed {seed}: {len(sent)} events through {', '.join(scenes)}")
    print("random play: ok")


if __name__ == "__main__":
    main()
