"""CG pictures, 1920 x 1080: scenes the story shows whole, over the background."""

from . import backgrounds
from . import palette as P


def _figureFromBehind(c, x, y, s, hair, coat, longHair):
    c.polygon([(x - 70 * s, y), (x + 70 * s, y), (x + 56 * s, y - 330 * s), (x - 56 * s, y - 330 * s)], fill=coat)
    c.polygon([(x - 60 * s, y - 300 * s), (x + 60 * s, y - 300 * s), (x + 40 * s, y - 360 * s), (x - 40 * s, y - 360 * s)],
              fill=coat)
    c.circle(x, y - 400 * s, 50 * s, fill=hair)
    if longHair:
        c.blob([(x - 52 * s, y - 420 * s), (x + 52 * s, y - 420 * s), (x + 62 * s, y - 250 * s), (x, y - 230 * s),
                (x - 62 * s, y - 250 * s)], fill=hair)
    c.rect((x - 40 * s, y, x - 12 * s, y + 120 * s), fill=P.mix(coat, P.NIGHT, 0.5))
    c.rect((x + 12 * s, y, x + 40 * s, y + 120 * s), fill=P.mix(coat, P.NIGHT, 0.5))


def rainUmbrella(c):
    """Two figures from behind under one rose umbrella at the station, the lamps warm above them."""
    backgrounds.stationPlatform(c)
    c.vgradient([(0, P.NIGHT + (40,)), (1, P.NIGHT + (120,))])
    c.glow(960, 420, 520, P.AMBER_SOFT + (255,), strength=0.3)
    # The two of them, standing close on the near platform.
    _figureFromBehind(c, 860, 900, 1.0, (34, 36, 60), (44, 52, 84), longHair=True)
    c.polygon([(880, 470), (904, 452), (908, 482)], fill=P.ROSE)
    c.polygon([(880, 470), (858, 454), (856, 484)], fill=P.ROSE)
    _figureFromBehind(c, 1060, 900, 1.04, (80, 58, 48), (52, 58, 84), longHair=False)
    # One hand holding the umbrella between them.
    c.line([(960, 640), (966, 330)], fill=P.INK, width=7)
    c.circle(960, 650, 16, fill=P.SKIN)
    c.chord((600, 120, 1330, 560), 180, 360, fill=P.ROSE)
    for a in range(180, 360, 45):
        c.pieslice((600, 120, 1330, 560), a, a + 22.5, fill=P.ROSE_DEEP + (70,))
    for k in range(8):
        x0 = 600 + k * 730 / 8
        c.chord((x0, 318, x0 + 730 / 8, 362), 0, 180, fill=P.ROSE)
    c.glow(960, 200, 300, P.ROSE_SOFT + (255,), strength=0.15)
    c.vignette(0.6)


# The inline four-digit answer lays its digit boxes, typing area and confirm area over a picture of this aspect,
# fitted into the screen and centred; the boxes below are at the same fractions (x from the left, y from the
# bottom of the picture area).
KeypadAspect = 1.2615117
KeypadDigits = [(0.112, 0.7, 0.108, 0.17), (0.29, 0.7, 0.108, 0.17), (0.452, 0.7, 0.108, 0.17),
                (0.63, 0.7, 0.108, 0.17)]
KeypadSubmit = (0.75, 0.555, 0.2, 0.16)


def _areaBox(rect, x0, width, height):
    """A fraction rectangle of the picture area as a pixel box (y down) on the full picture."""
    x, y, w, h = rect
    return (x0 + x * width, height * (1 - y - h), x0 + (x + w) * width, height * (1 - y))


def basementKeypad(c):
    """The basement door's code lock, seen close: four digit windows, a confirm key and a worn keypad."""
    height = 1080
    width = height * KeypadAspect
    x0 = (1920 - width) / 2
    backgrounds.libraryBasement(c)
    c.vgradient([(0, P.NIGHT + (170,)), (1, P.NIGHT + (220,))])
    # The lock plate fills the picture area.
    c.rrect((x0 + 20, 24, x0 + width - 20, height - 24), 36, fill=P.BLUE_GREY, outline=P.SLATE, width=6)
    c.rrect((x0 + 44, 48, x0 + width - 44, height - 48), 28, fill=P.DUSK_NAVY)
    c.glow(x0 + width * 0.4, 200, 600, P.AMBER_SOFT + (255,), strength=0.12)
    # The display strip holding the four digit windows.
    strip = _areaBox((0.085, 0.66, 0.66, 0.25), x0, width, height)
    c.rrect(strip, 20, fill=P.NIGHT, outline=P.STEEL, width=4)
    for rect in KeypadDigits:
        box = _areaBox(rect, x0, width, height)
        c.rrect(box, 14, fill=(236, 230, 214), outline=P.AMBER_DEEP, width=5)
    submit = _areaBox(KeypadSubmit, x0, width, height)
    c.rrect(submit, 18, fill=P.AMBER, outline=P.AMBER_DEEP, width=5)
    c.text(((submit[0] + submit[2]) / 2, (submit[1] + submit[3]) / 2), "确认", 46, P.INK, kind="bold")
    # The keypad below: twelve worn keys, decoration only (the player types with the keyboard).
    keys = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "*", "0", "#"]
    left = x0 + width * 0.2
    top = height * 0.5
    size = 92
    gap = 26
    for index, label in enumerate(keys):
        col, row = index % 3, index // 3
        kx = left + col * (size * 2.2 + gap)
        ky = top + row * (size + gap)
        c.rrect((kx, ky, kx + size * 2.2, ky + size), 16, fill=P.SLATE, outline=P.STEEL, width=3)
        c.text((kx + size * 1.1, ky + size / 2), label, 44, P.FOG, kind="bold")
    c.text((x0 + width * 0.82, height * 0.62), "地下室", 40, P.MIST)
    c.text((x0 + width * 0.82, height * 0.68), "密码门", 40, P.MIST)
    c.vignette(0.5)
