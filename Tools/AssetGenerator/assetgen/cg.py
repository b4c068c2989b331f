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

