"""The one palette of the demo game: a rainy school town in the evening.

Deep blue-greys for sky, walls and night, warm lamp amber for light and accents, soft rose for the
heroines and the small touches of colour, cream paper for every surface the player reads from.
"""

NIGHT = (20, 25, 42)
DUSK_NAVY = (34, 42, 66)
BLUE_GREY = (56, 68, 92)
SLATE = (88, 102, 126)
STEEL = (120, 134, 156)
MIST = (160, 172, 190)
FOG = (204, 210, 220)

AMBER = (242, 174, 88)
AMBER_SOFT = (255, 214, 154)
AMBER_DEEP = (196, 122, 56)
LAMP = (255, 232, 186)

ROSE = (222, 134, 148)
ROSE_SOFT = (242, 192, 198)
ROSE_DEEP = (168, 82, 104)
DUSK_ROSE = (190, 130, 150)

PAPER = (248, 240, 226)
PAPER_SHADE = (230, 216, 194)
CREAM = (255, 248, 236)
INK = (46, 38, 44)
INK_SOFT = (92, 80, 86)
BROWN = (158, 100, 72)
BROWN_DEEP = (110, 66, 46)
WOOD = (126, 88, 64)
WOOD_DARK = (84, 58, 44)

SKIN = (246, 222, 204)
SKIN_SHADE = (226, 190, 172)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)


def mix(a, b, t):
    """The colour a fraction `t` of the way from `a` to `b` (alpha kept from `a` when present)."""
    out = tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))
    if len(a) == 4:
        out += (a[3],)
    return out


def alpha(color, a):
    """`color` with alpha `a` (0..255)."""
    return tuple(color[:3]) + (int(a),)
