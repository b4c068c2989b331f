#!/usr/bin/env python3
"""Draws and synthesises every picture and sound of the demo game into the resource store.

    generate.py                 write everything into Assets/Resources
    generate.py --only UI/      only the assets whose resource path contains "UI/"
    generate.py --list          print the asset list (resource path, file, size, what it shows)
    generate.py --out DIR       write under DIR instead
"""

import argparse
import os
import shutil
import subprocess
import sys
import time
from concurrent.futures import ProcessPoolExecutor

Here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, Here)

from assetgen import audio  # noqa: E402
from assetgen.manifest import assets  # noqa: E402

DefaultOut = os.path.normpath(os.path.join(Here, "..", "..", "Assets", "Resources"))
BudgetBytes = 8 * 1024 * 1024


def extension(asset):
    if asset.kind in ("picture", "opaque"):
        return ".png"
    if asset.kind == "effect":
        return ".wav"
    if asset.kind == "music":
        return ".ogg" if audio.oggAvailable() else ".wav"
    return ".asset"


def describe(asset):
    if asset.size:
        return "%d x %d" % asset.size
    if asset.kind in ("music", "effect"):
        return "mono %d Hz" % audio.Rate
    return "record JSON"


def produce(job):
    """Builds one asset and writes its file; returns (file, bytes, problem)."""
    asset, out = job
    target = os.path.join(out, *asset.path.split("/")) + extension(asset)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    result = asset.build()
    if asset.kind in ("picture", "opaque"):
        img = result.image()
        if img.size != tuple(asset.size):
            from PIL import Image
            img = img.resize(asset.size, Image.LANCZOS)
        if asset.kind == "opaque":
            img = img.convert("RGB")
        img.save(target, "PNG", optimize=True)
        shrinkPicture(target)
    elif asset.kind == "effect":
        audio.writeWav(target, result)
    elif asset.kind == "music":
        if target.endswith(".ogg"):
            audio.writeOgg(target, result)
        else:
            audio.writeWav(target, result)
    else:
        with open(target, "w", encoding="utf-8") as f:
            f.write(result)
    return target, os.path.getsize(target), check(asset, target)


def shrinkPicture(target):
    """With pngquant installed, a picture is re-encoded to a dithered palette when that keeps its quality
    (pngquant refuses below the quality floor) and makes the file smaller; otherwise it stays as drawn."""
    if shutil.which("pngquant") is None:
        return
    smaller = target + ".quant"
    done = subprocess.run(["pngquant", "--quality=80-95", "--speed", "1", "--strip", "--force", "--output", smaller,
                           "--", target], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if done.returncode == 0 and os.path.exists(smaller) and os.path.getsize(smaller) < os.path.getsize(target):
        os.replace(smaller, target)
    elif os.path.exists(smaller):
        os.remove(smaller)


def check(asset, target):
    """The written file reads back with the size the manifest promises."""
    if asset.kind in ("picture", "opaque"):
        from PIL import Image
        with Image.open(target) as img:
            if img.size != tuple(asset.size):
                return "%s is %s, expected %s" % (target, img.size, asset.size)
            transparent = img.mode in ("RGBA", "LA") or "transparency" in img.info
            if asset.kind == "opaque" and transparent:
                return "%s should be opaque" % target
    elif asset.kind in ("effect",) or target.endswith(".wav"):
        import wave
        with wave.open(target) as w:
            if w.getframerate() != audio.Rate or w.getnchannels() != 1 or w.getnframes() == 0:
                return "%s is not a mono %d Hz sound" % (target, audio.Rate)
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", default=DefaultOut)
    parser.add_argument("--only", default="")
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--jobs", type=int, default=min(4, os.cpu_count() or 1))
    args = parser.parse_args()

    chosen = [a for a in assets() if args.only in a.path]
    if args.list:
        for a in chosen:
            print("%-52s %-7s %-14s %s" % (a.path, extension(a), describe(a), a.note))
        return 0
    if not chosen:
        print("generate: nothing matches --only %r" % args.only, file=sys.stderr)
        return 1
    if not audio.oggAvailable():
        print("generate: oggenc not found, music loops are written as WAV", file=sys.stderr)

    started = time.time()
    total = 0
    problems = []
    with ProcessPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        for target, size, problem in pool.map(produce, [(a, args.out) for a in chosen]):
            total += size
            print("%8.1f KB  %s" % (size / 1024, os.path.relpath(target, args.out)))
            if problem:
                problems.append(problem)
    print("generate: %d files, %.2f MB, %.0f s" % (len(chosen), total / 1048576, time.time() - started))
    if not args.only and total > BudgetBytes:
        problems.append("the whole set is %.2f MB, above the %.0f MB budget" % (total / 1048576,
                                                                              BudgetBytes / 1048576))
    for problem in problems:
        print("generate: " + problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
