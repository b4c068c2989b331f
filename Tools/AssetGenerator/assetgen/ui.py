"""Pictures of the story screen's UI: dialogue frame, name plate, choice button, save page, collection
panel and hotspot markers. Each is drawn at the size the game shows it, so nothing is stretched."""

import math
import random

from . import palette as P
from .canvas import Canvas

PanelInk = (26, 32, 52)


def dialogueFrame(c):
    """1680 x 300: a translucent night-blue plate with an amber inner line and a soft portrait niche."""
    w, h = c.width, c.height
    c.rrect((4, 4, w - 4, h - 4), 30, fill=PanelInk + (236,))
    c.vgradient([(0, P.SLATE + (60,)), (0.5, P.SLATE + (0,)), (1, P.NIGHT + (40,))], (4, 4, w - 4, h - 4))
    c.clipRounded((4, 4, w - 4, h - 4), 30)
    c.rrect((4, 4, w - 4, h - 4), 30, outline=P.ROSE_SOFT + (110,), width=2)
    c.rrect((14, 14, w - 14, h - 14), 22, outline=P.AMBER + (150,), width=2)
    # Portrait niche at the left: a faint glow where the speaker's portrait stands.
    c.glow(225, 200, 150, P.AMBER_SOFT + (255,), strength=0.10, ry=110)
    # Divider above the action row.
    c.hgradient([(0, P.AMBER + (0,)), (0.2, P.AMBER + (90,)), (0.8, P.AMBER + (90,)), (1, P.AMBER + (0,))],
                (240, 222, w - 90, 224))
    # Corner ornaments: small amber diamonds with rose centres.
    for x, y in ((14, 14), (w - 14, 14), (14, h - 14), (w - 14, h - 14)):
        c.polygon([(x, y - 9), (x + 9, y), (x, y + 9), (x - 9, y)], fill=P.AMBER)
        c.circle(x, y, 3, fill=P.ROSE)
    # A line of rain drops along the top right, the game's motif.
    for i in range(7):
        x = w - 260 + i * 30
        c.line([(x, 34 + (i % 2) * 6), (x - 3, 48 + (i % 2) * 6)], fill=P.FOG + (70,), width=2)


def namePlate(c):
    """190 x 54: a rose plate with an amber rim, readable under light or dark lettering."""
    w, h = c.width, c.height
    c.rrect((2, 2, w - 2, h - 2), 16, fill=P.mix(P.ROSE, P.ROSE_DEEP, 0.25))
    c.vgradient([(0, P.WHITE + (50,)), (0.5, P.WHITE + (0,)), (1, P.ROSE_DEEP + (60,))], (2, 2, w - 2, h - 2))
    c.clipRounded((2, 2, w - 2, h - 2), 16)
    c.rrect((2, 2, w - 2, h - 2), 16, outline=P.AMBER_SOFT, width=2)
    c.rrect((7, 7, w - 7, h - 7), 11, outline=P.CREAM + (90,), width=1)
    for x in (16, w - 16):
        c.polygon([(x, h / 2 - 5), (x + 5, h / 2), (x, h / 2 + 5), (x - 5, h / 2)], fill=P.AMBER_SOFT)


def choiceButton(c):
    """556 x 64 (also shown at 220 x 58): a cream paper tab with an amber rim and a rose marker."""
    w, h = c.width, c.height
    c.rrect((3, 5, w - 3, h - 1), 18, fill=(0, 0, 0, 50))
    c.rrect((3, 2, w - 3, h - 4), 18, fill=P.CREAM + (240,))
    c.vgradient([(0, P.WHITE + (40,)), (1, P.PAPER_SHADE + (90,))], (3, 2, w - 3, h - 4))
    c.clipRounded((3, 2, w - 3, h - 1), 18)
    c.rrect((3, 2, w - 3, h - 4), 18, outline=P.AMBER_DEEP + (200,), width=2)
    c.rrect((8, 7, w - 8, h - 9), 13, outline=P.AMBER_SOFT + (150,), width=1)
    for x in (26, w - 26):
        y = (h - 2) / 2
        c.polygon([(x, y - 7), (x + 7, y), (x, y + 7), (x - 7, y)], fill=P.ROSE)


SaveSlots = [((-425, 185), (300, 150)), ((-40, 220), (310, 150)), ((360, 250), (320, 150)),
             ((-405, -75), (310, 150)), ((25, -25), (330, 150))]


def saveScreen(c):
    """1920 x 1080: a scrapbook page on a desk, with five paper cards where the save slots lie (tilted 5
    degrees like the slot buttons), a light strip for the title and hint, a clear corner for the close button."""
    c.vgradient([(0, P.mix(P.WOOD, P.DUSK_NAVY, 0.25)), (1, P.mix(P.WOOD_DARK, P.NIGHT, 0.3))])
    rng = random.Random(7)
    for _ in range(40):
        y = rng.uniform(0, 1080)
        c.line([(0, y), (1920, y + rng.uniform(-30, 30))], fill=P.WOOD_DARK + (int(rng.uniform(20, 60)),), width=2)
    # The scrapbook page.
    page = Canvas(1640, 920, ss=c.ss)
    page.rrect((0, 0, 1640, 920), 24, fill=P.PAPER)
    page.vgradient([(0, P.WHITE + (50,)), (1, P.PAPER_SHADE + (120,))], (0, 0, 1640, 920))
    page.clipRounded((0, 0, 1640, 920), 24)
    for y in range(180, 900, 46):
        page.line([(60, y), (1580, y)], fill=P.mix(P.PAPER_SHADE, P.SLATE, 0.2) + (70,), width=1.5)
    page.line([(140, 20), (140, 900)], fill=P.ROSE + (90,), width=2)
    c.glow(960, 560, 900, (0, 0, 0, 255), strength=0.35, ry=520)
    c.stamp(page, 960, 560, angle=-0.8)
    # Title strip and hint line area.
    c.rrect((620, 44, 1300, 184), 18, fill=P.CREAM + (230,), outline=P.AMBER_DEEP + (110,), width=2)
    for x in (640, 1280):
        c.polygon([(x, 114 - 8), (x + 8, 114), (x, 114 + 8), (x - 8, 114)], fill=P.ROSE)
    # Close button corner.
    c.rrect((1708, 48, 1872, 120), 16, fill=P.CREAM + (90,), outline=P.AMBER_DEEP + (90,), width=2)
    # The five cards.
    for i, ((x, y), (w, h)) in enumerate(SaveSlots):
        card = Canvas(w + 40, h + 40, ss=c.ss)
        ox, oy = 20, 20
        card.rrect((ox + 3, oy + 5, ox + w + 3, oy + h + 5), 8, fill=(0, 0, 0, 60))
        card.rrect((ox, oy, ox + w, oy + h), 8, fill=P.CREAM)
        thumbTop, thumbBottom = oy + 8, oy + h - (0.34 * h + 6)
        card.rrect((ox + 10, thumbTop, ox + w - 10, thumbBottom), 4, fill=P.mix(P.PAPER_SHADE, P.SLATE, 0.25))
        card.vgradient([(0, P.SLATE + (60,)), (1, P.DUSK_ROSE + (60,))], (ox + 10, thumbTop, ox + w - 10, thumbBottom))
        card.line([(ox + 14, oy + h - 0.34 * h + 2), (ox + w - 14, oy + h - 0.34 * h + 2)],
                  fill=P.AMBER_DEEP + (70,), width=1)
        # A strip of tape across the top.
        tape = [P.ROSE_SOFT, P.AMBER_SOFT, P.mix(P.FOG, P.ROSE_SOFT, 0.4)][i % 3]
        card.polygon([(ox + w / 2 - 46, oy - 10), (ox + w / 2 + 40, oy - 16), (ox + w / 2 + 46, oy + 12),
                      (ox + w / 2 - 40, oy + 18)], fill=tape + (200,))
        c.stamp(card, 960 + x, 540 - y, angle=5)
    # Small doodles in the page margins.
    _umbrellaDoodle(c, 250, 880, 0.9)
    _rainDoodle(c, 300, 300)
    _ticket(c, 1380, 720)
    _flower(c, 1560, 880)
    _rainDoodle(c, 900, 820)
    c.vignette(0.35)


def _umbrellaDoodle(c, x, y, s):
    ink = P.ROSE_DEEP + (150,)
    c.arc((x - 60 * s, y - 50 * s, x + 60 * s, y + 50 * s), 180, 360, fill=ink, width=3)
    for k in range(4):
        x0 = x - 60 * s + k * 30 * s
        c.arc((x0, y - 10 * s, x0 + 30 * s, y + 10 * s), 180, 360, fill=ink, width=3)
    c.line([(x, y - 50 * s), (x, y + 50 * s)], fill=ink, width=3)
    c.arc((x, y + 38 * s, x + 20 * s, y + 58 * s), 0, 180, fill=ink, width=3)


def _ticket(c, x, y):
    t = Canvas(320, 150, ss=c.ss)
    t.rrect((10, 10, 310, 140), 10, fill=P.mix(P.AMBER_SOFT, P.CREAM, 0.5))
    t.rect((230, 10, 232, 140), fill=P.AMBER_DEEP + (120,))
    for k in range(4):
        t.rect((30, 36 + k * 24, 190 - k * 30, 44 + k * 24), fill=P.BROWN + (110,))
    t.circle(270, 75, 22, outline=P.ROSE_DEEP + (160,), width=3)
    t.circle(10, 75, 12, fill=(0, 0, 0, 0))
    c.stamp(t, x, y, angle=-7)


def _flower(c, x, y):
    for k in range(5):
        a = k * 2 * math.pi / 5
        c.ellipse((x + math.cos(a) * 26 - 20, y + math.sin(a) * 26 - 14, x + math.cos(a) * 26 + 20,
                   y + math.sin(a) * 26 + 14), fill=P.ROSE_SOFT + (200,))
    c.circle(x, y, 12, fill=P.AMBER)
    c.line([(x - 6, y + 30), (x - 40, y + 130)], fill=(96, 130, 96, 200), width=4)
    c.ellipse((x - 50, y + 70, x - 20, y + 86), fill=(110, 146, 104, 200))


def _rainDoodle(c, x, y):
    for dx, dy in ((0, 0), (34, 24), (-28, 40), (10, 66)):
        cx, cy = x + dx, y + dy
        c.polygon([(cx, cy - 12), (cx + 7, cy + 3), (cx, cy + 9), (cx - 7, cy + 3)], fill=P.SLATE + (110,))


def collectionClosed(c):
    """71 x 1056: the closed collection tab at the right edge."""
    _collectionTab(c, opening=True)


def collectionOpen(c):
    """223 x 1056: the tab and a shelf of seven icon slots (icons centred 136 from the left edge, every 142
    units from 142 below the top)."""
    w, h = c.width, c.height
    c.rrect((60, 0, w + 20, h), 26, fill=PanelInk + (225,))
    c.hgradient([(0, P.SLATE + (70,)), (1, P.NIGHT + (0,))], (60, 0, w, h))
    c.clipRounded((60, 0, w + 20, h), 26)
    c.rrect((62, 2, w + 20, h - 2), 24, outline=P.AMBER + (140,), width=2)
    c.text((141, 60), "收集品", 24, P.AMBER_SOFT, kind="bold")
    c.hgradient([(0, P.AMBER + (0,)), (0.5, P.AMBER + (140,)), (1, P.AMBER + (0,))], (86, 84, 206, 86))
    for i in range(7):
        y = 142 + 142 * i
        c.circle(136, y, 52, fill=P.NIGHT + (120,))
        c.circle(136, y, 52, outline=P.AMBER_SOFT + (110,), width=2)
        c.circle(136, y, 44, outline=P.ROSE_SOFT + (50,), width=1)
    _collectionTab(c, opening=False)


def _collectionTab(c, opening):
    """The toggle tab, centred on the left 71 units; its arrow points the way the panel will move."""
    h = c.height
    cy = h / 2
    right = 69 if opening else 84
    if opening:
        c.rrect((54, 40, 66, h - 40), 6, fill=PanelInk + (200,))
        c.rrect((56, 42, 64, h - 42), 4, outline=P.AMBER + (120,), width=1)
    c.rrect((2, cy - 96, right, cy + 96), 22, fill=P.mix(P.ROSE, P.ROSE_DEEP, 0.3))
    c.rrect((2, cy - 96, right, cy + 96), 22, outline=P.AMBER_SOFT, width=2)
    for i, ch in enumerate("收集"):
        c.text((35, cy - 14 + i * 40), ch, 26, P.CREAM, kind="bold")
    ax, ay = 35, cy - 62
    if opening:
        c.polygon([(ax + 8, ay - 10), (ax - 8, ay), (ax + 8, ay + 10)], fill=P.CREAM)
    else:
        c.polygon([(ax - 8, ay - 10), (ax + 8, ay), (ax - 8, ay + 10)], fill=P.CREAM)
    c.circle(35, cy + 78, 4, fill=P.AMBER_SOFT)


def hotspotArrow(c):
    """200 x 200: an amber arrow pointing right, glowing, for clickable places."""
    w, h = c.width, c.height
    c.glow(w / 2, h / 2, 70, P.AMBER + (255,), strength=0.45)
    pts = [(30, 78), (110, 78), (110, 40), (172, 100), (110, 160), (110, 122), (30, 122)]
    c.polygon([(x + 3, y + 4) for x, y in pts], fill=(0, 0, 0, 90))
    c.polygon(pts, fill=P.AMBER_SOFT, outline=P.CREAM, width=5)
    c.polygon([(40, 86), (118, 86), (118, 60), (156, 100), (118, 100), (40, 100)], fill=P.WHITE + (90,))


def hotspotRing(c):
    """200 x 200: a soft double ring marking a place to look at."""
    w, h = c.width, c.height
    c.glow(w / 2, h / 2, 60, P.AMBER_SOFT + (255,), strength=0.35)
    c.circle(w / 2, h / 2, 70, outline=P.CREAM + (230,), width=6)
    c.circle(w / 2, h / 2, 50, outline=P.AMBER + (200,), width=3)
    for k in range(4):
        a = math.pi / 4 + k * math.pi / 2
        x, y = w / 2 + math.cos(a) * 86, h / 2 + math.sin(a) * 86
        c.circle(x, y, 5, fill=P.ROSE_SOFT)


def windowIcon(c):
    """64 x 64: the window's icon, a rose umbrella under falling rain on a night-blue tile."""
    w, h = c.width, c.height
    c.rrect((2, 2, w - 2, h - 2), 12, fill=PanelInk + (255,))
    c.rrect((2, 2, w - 2, h - 2), 12, outline=P.AMBER + (200,), width=2)
    # The canopy: a half disc with three scallops cut from its rim.
    c.polygon([(10, 32), (16, 20), (26, 13), (38, 13), (48, 20), (54, 32)], fill=P.ROSE)
    for x in (18, 32, 46):
        c.circle(x, 33, 7, fill=PanelInk + (255,))
    c.polygon([(31, 30), (33, 30), (33, 50), (31, 50)], fill=P.CREAM)
    c.circle(29, 50, 3, outline=P.CREAM + (255,), width=2)
    for x, y in ((14, 44), (48, 42), (22, 54), (44, 54)):
        c.polygon([(x, y - 4), (x + 2, y), (x, y + 2), (x - 2, y)], fill=P.AMBER_SOFT)
