"""Collectible things: each is a drawing at a centre and a scale, used for the small icons (164 x 164,
shown at 82), for the map's collectibles and for the large detail cards with a caption."""

import math

from . import palette as P
from .canvas import Canvas


def libraryCard(c, x, y, s):
    c.rrect((x - 62 * s + 4 * s, y - 42 * s + 6 * s, x + 62 * s + 4 * s, y + 42 * s + 6 * s), 8 * s, fill=(0, 0, 0, 70))
    c.rrect((x - 62 * s, y - 42 * s, x + 62 * s, y + 42 * s), 8 * s, fill=P.CREAM, outline=P.BROWN, width=2 * s)
    c.rect((x - 62 * s, y - 42 * s + 2 * s, x + 62 * s, y - 26 * s), fill=P.ROSE)
    c.rrect((x - 52 * s, y - 18 * s, x - 20 * s, y + 26 * s), 3 * s, fill=P.mix(P.SLATE, P.FOG, 0.4))
    c.circle(x - 36 * s, y - 4 * s, 8 * s, fill=P.FOG)
    c.chord((x - 48 * s, y + 4 * s, x - 24 * s, y + 30 * s), 180, 360, fill=P.FOG)
    for k in range(4):
        c.rect((x - 12 * s, y - 14 * s + k * 11 * s, x + (48 - k * 8) * s, y - 10 * s + k * 11 * s), fill=P.BROWN + (150,))


def brassKey(c, x, y, s):
    gold, dark = P.AMBER, P.AMBER_DEEP
    c.circle(x - 34 * s, y, 26 * s, fill=gold, outline=dark, width=3 * s)
    c.circle(x - 34 * s, y, 10 * s, fill=(0, 0, 0, 0), outline=dark, width=3 * s)
    c.rrect((x - 12 * s, y - 7 * s, x + 58 * s, y + 7 * s), 4 * s, fill=gold, outline=dark, width=2 * s)
    c.rect((x + 34 * s, y + 5 * s, x + 42 * s, y + 24 * s), fill=gold)
    c.rect((x + 48 * s, y + 5 * s, x + 56 * s, y + 18 * s), fill=gold)
    c.circle(x - 42 * s, y - 8 * s, 5 * s, fill=P.AMBER_SOFT)


def hairpin(c, x, y, s):
    c.rrect((x - 60 * s, y + 12 * s, x + 60 * s, y + 22 * s), 5 * s, fill=P.STEEL)
    c.polygon([(x, y), (x - 54 * s, y - 34 * s), (x - 60 * s, y + 30 * s)], fill=P.ROSE, outline=P.ROSE_DEEP, width=3 * s)
    c.polygon([(x, y), (x + 54 * s, y - 34 * s), (x + 60 * s, y + 30 * s)], fill=P.ROSE, outline=P.ROSE_DEEP, width=3 * s)
    c.circle(x, y, 14 * s, fill=P.ROSE_DEEP)
    c.circle(x - 4 * s, y - 4 * s, 4 * s, fill=P.ROSE_SOFT)


def tornNote(c, x, y, s):
    pts = [(-50, -60), (40, -64), (52, -20), (44, 10), (56, 40), (38, 62), (-20, 58), (-30, 66), (-52, 50)]
    c.polygon([(x + (px + 5) * s, y + (py + 6) * s) for px, py in pts], fill=(0, 0, 0, 60))
    c.polygon([(x + px * s, y + py * s) for px, py in pts], fill=P.PAPER, outline=P.PAPER_SHADE, width=2 * s)
    for k in range(6):
        c.line([(x - 40 * s, y - 42 * s + k * 17 * s), (x + (36 - (k % 3) * 10) * s, y - 43 * s + k * 17 * s)],
               fill=P.INK_SOFT + (150,), width=2.5 * s)
    c.line([(x - 40 * s, y - 60 * s), (x - 40 * s, y + 60 * s)], fill=P.ROSE + (120,), width=2 * s)


def oldPhoto(c, x, y, s):
    c.rect((x - 56 * s + 5 * s, y - 64 * s + 6 * s, x + 56 * s + 5 * s, y + 64 * s + 6 * s), fill=(0, 0, 0, 70))
    c.rect((x - 56 * s, y - 64 * s, x + 56 * s, y + 64 * s), fill=P.CREAM)
    box = (x - 46 * s, y - 54 * s, x + 46 * s, y + 34 * s)
    c.vgradient([(0, P.DUSK_NAVY), (1, P.DUSK_ROSE)], box)
    c.chord((x - 40 * s, y - 40 * s, x + 40 * s, y + 6 * s), 180, 360, fill=P.ROSE)
    for dx in (-14, 14):
        c.circle(x + dx * s, y - 2 * s, 8 * s, fill=P.NIGHT)
        c.rect((x + (dx - 9) * s, y + 6 * s, x + (dx + 9) * s, y + 34 * s), fill=P.NIGHT)
    c.line([(x, y - 16 * s), (x, y + 20 * s)], fill=P.NIGHT, width=2 * s)
    for k in range(5):
        c.line([(x + (-40 + k * 20) * s, y - 54 * s), (x + (-44 + k * 20) * s, y - 30 * s)], fill=P.FOG + (90,),
               width=1.5 * s)


def rabbit(c, x, y, s, fur, inner, scarf=None):
    # Ears included, the rabbit is taller than the other things: shrink it to the same box.
    s *= 0.82
    y += 8 * s
    ink = P.mix(fur, P.INK, 0.5)
    for dx, tilt in ((-18, -10), (18, 12)):
        c.polygon([(x + (dx - 13) * s, y - 30 * s), (x + (dx + tilt - 10) * s, y - 96 * s),
                   (x + (dx + tilt + 10) * s, y - 100 * s), (x + (dx + 13) * s, y - 30 * s)], fill=fur, outline=ink,
                  width=3 * s)
        c.polygon([(x + (dx - 5) * s, y - 36 * s), (x + (dx + tilt - 4) * s, y - 88 * s),
                   (x + (dx + tilt + 4) * s, y - 90 * s), (x + (dx + 5) * s, y - 36 * s)], fill=inner)
    c.ellipse((x - 46 * s, y + 6 * s, x + 46 * s, y + 86 * s), fill=fur, outline=ink, width=3 * s)
    c.ellipse((x - 44 * s, y - 44 * s, x + 44 * s, y + 30 * s), fill=fur, outline=ink, width=3 * s)
    for dx in (-16, 16):
        c.circle(x + dx * s, y - 8 * s, 5 * s, fill=P.INK)
        c.circle(x + dx * s + 2 * s, y - 10 * s, 1.6 * s, fill=P.WHITE)
        c.ellipse((x + dx * s * 1.5 - 8 * s, y + 4 * s, x + dx * s * 1.5 + 8 * s, y + 11 * s), fill=P.ROSE + (120,))
    c.polygon([(x - 4 * s, y + 4 * s), (x + 4 * s, y + 4 * s), (x, y + 9 * s)], fill=P.ROSE_DEEP)
    if scarf:
        c.rrect((x - 40 * s, y + 22 * s, x + 40 * s, y + 36 * s), 6 * s, fill=scarf)
        c.polygon([(x + 18 * s, y + 30 * s), (x + 34 * s, y + 62 * s), (x + 20 * s, y + 64 * s)], fill=scarf)
    for dx in (-24, 24):
        c.ellipse((x + (dx - 14) * s, y + 70 * s, x + (dx + 14) * s, y + 90 * s), fill=inner, outline=ink, width=2 * s)


def rabbit1(c, x, y, s):
    rabbit(c, x, y, s, P.CREAM, P.ROSE_SOFT)


def rabbit2(c, x, y, s):
    rabbit(c, x, y, s, P.mix(P.MIST, P.SLATE, 0.2), P.mix(P.ROSE_SOFT, P.MIST, 0.3), scarf=P.AMBER)


def keychain(c, x, y, s):
    c.circle(x, y - 56 * s, 22 * s, outline=P.STEEL, width=6 * s)
    c.line([(x, y - 34 * s), (x, y - 8 * s)], fill=P.STEEL, width=4 * s)
    # A little umbrella charm.
    c.chord((x - 46 * s, y - 10 * s, x + 46 * s, y + 50 * s), 180, 360, fill=P.ROSE, outline=P.ROSE_DEEP, width=3 * s)
    for k in range(4):
        x0 = x - 46 * s + k * 23 * s
        c.chord((x0, y + 12 * s, x0 + 23 * s, y + 28 * s), 0, 180, fill=P.ROSE)
    c.line([(x, y + 20 * s), (x, y + 66 * s)], fill=P.BROWN_DEEP, width=4 * s)
    c.arc((x, y + 56 * s, x + 20 * s, y + 76 * s), 0, 180, fill=P.BROWN_DEEP, width=4 * s)
    c.circle(x + 30 * s, y - 40 * s, 9 * s, fill=P.AMBER, outline=P.AMBER_DEEP, width=2 * s)


Drawings = {
    "library_card": libraryCard,
    "brass_key": brassKey,
    "hairpin": hairpin,
    "torn_note": tornNote,
    "old_photo": oldPhoto,
    "rabbit1": rabbit1,
    "rabbit2": rabbit2,
    "keychain": keychain,
}


def icon(key, size=164):
    """The item on a soft round badge, so it reads on the dark collection shelf."""
    c = Canvas(size, size)
    s = size / 164
    c.circle(size / 2, size / 2, 78 * s, fill=P.CREAM + (60,))
    c.glow(size / 2, size / 2, 60 * s, P.AMBER_SOFT + (255,), strength=0.25)
    Drawings[key](c, size / 2, size / 2 + 2 * s, 0.95 * s)
    return c


def plainPicture(key, size=256):
    """The item alone on a transparent ground (the map's collectibles and collection slots)."""
    c = Canvas(size, size)
    s = size / 200
    c.ellipse((size / 2 - 60 * s, size - 34 * s, size / 2 + 60 * s, size - 14 * s), fill=(0, 0, 0, 60))
    Drawings[key](c, size / 2, size / 2 + 8 * s, s)
    return c


def detailCard(c, key, title, lines, box):
    """A paper card inside `box`: the item large on the left, its name and a few lines on the right."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    c.rrect((x0 + 8, y0 + 12, x1 + 8, y1 + 12), 28, fill=(0, 0, 0, 90))
    c.rrect(box, 28, fill=P.PAPER)
    c.rrect((x0 + 14, y0 + 14, x1 - 14, y1 - 14), 20, outline=P.AMBER_DEEP + (140,), width=3)
    cx, cy = x0 + w * 0.3, y0 + h * 0.52
    r = min(w * 0.24, h * 0.38)
    c.circle(cx, cy, r, fill=P.mix(P.PAPER_SHADE, P.ROSE_SOFT, 0.3))
    c.circle(cx, cy, r, outline=P.ROSE + (120,), width=3)
    Drawings[key](c, cx, cy, r / 82)
    tx = x0 + w * 0.56
    c.text((tx, y0 + h * 0.22), title, h * 0.085, P.BROWN_DEEP, kind="bold", anchor="lm")
    c.rect((tx, y0 + h * 0.3, x1 - w * 0.08, y0 + h * 0.3 + 3), fill=P.ROSE + (160,))
    # The lines share one size: the default, or smaller when the longest would run past the card's margin.
    size = h * 0.05
    widest = max(c.textWidth(line, size) for line in lines)
    size *= min(1.0, (x1 - w * 0.06 - tx) / widest)
    for i, line in enumerate(lines):
        c.text((tx, y0 + h * (0.42 + i * 0.1)), line, size, P.INK_SOFT, kind="sans", anchor="lm")
    for k in range(3):
        px, py = x1 - w * 0.08 - k * 30, y1 - h * 0.12
        c.polygon([(px, py - 9), (px + 7, py + 4), (px, py + 10), (px - 7, py + 4)], fill=P.SLATE + (90,))


Details = {
    "old_photo": ("旧照片", ["雨天的车站，两个人挤在一把伞下。", "照片背面写着：", "“第一次一起回家的那天。”"]),
    "torn_note": ("残页", ["从旧书里掉出来的一角纸。", "字迹被雨水晕开了一半：", "“雨停之前，到地下室来。”"]),
    "library_card": ("借书证", ["方若溪的借书证。", "最后一次借阅的日期", "停在了那个下雨的星期五。"]),
}


def itemDetail(key):
    """1280 x 720, shown over the story screen when the item is selected."""
    c = Canvas(1280, 720)
    title, lines = Details[key]
    detailCard(c, key, title, lines, (40, 40, 1240, 680))
    return c
