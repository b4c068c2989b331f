"""Pieces of scenery shared by the backgrounds, the CG and the opening layers: skies, rain, lamps, city
silhouettes and a one-point perspective room."""

import math
import random

from . import palette as P


class Room:
    """One-point perspective: the camera looks down +Z from the origin; X right, Y up (floor below 0)."""

    def __init__(self, vx=960, vy=470, focal=800):
        self.vx, self.vy, self.focal = vx, vy, focal

    def project(self, x, y, z):
        return (self.vx + x * self.focal / z, self.vy - y * self.focal / z)

    def quad(self, corners):
        return [self.project(*c) for c in corners]

    def wallX(self, x, y0, y1, z0, z1):
        """A side wall (constant X) between heights y0..y1 and depths z0..z1."""
        return self.quad([(x, y1, z0), (x, y1, z1), (x, y0, z1), (x, y0, z0)])

    def floorQuad(self, x0, x1, y, z0, z1):
        return self.quad([(x0, y, z0), (x1, y, z0), (x1, y, z1), (x0, y, z1)])

    def front(self, x0, x1, y0, y1, z):
        """A rectangle facing the camera at depth z, as a box (left, top, right, bottom)."""
        a = self.project(x0, y1, z)
        b = self.project(x1, y0, z)
        return (a[0], a[1], b[0], b[1])

    def box(self, c, x0, x1, y0, y1, z0, z1, top, front, side):
        """A solid box: its top, the face towards the camera and the inner side face."""
        if side is not None:
            sx = x1 if x1 < 0 else x0
            if x1 < 0 or x0 > 0:
                c.polygon(self.wallX(sx, y0, y1, z0, z1), fill=side)
        c.polygon(self.floorQuad(x0, x1, y1, z0, z1), fill=top)
        c.rect(self.front(x0, x1, y0, y1, z0), fill=front)


def sky(c, box, stops):
    c.vgradient(stops, box)


def duskStops():
    return [(0.0, P.NIGHT), (0.45, P.DUSK_NAVY), (0.78, P.mix(P.SLATE, P.DUSK_ROSE, 0.45)),
            (1.0, P.mix(P.DUSK_ROSE, P.AMBER_SOFT, 0.35))]


# Rain streaks cost most of the bytes of an outdoor picture; this share of the asked-for count keeps the look.
RainDensity = 0.4


def rain(c, count, seed, box=None, color=(210, 220, 240), alpha=70, length=(26, 60), slant=0.18, width=1.0):
    rng = random.Random(seed)
    x0, y0, x1, y1 = box or (0, 0, c.width, c.height)
    with c.layer() as L:
        for _ in range(int(count * RainDensity)):
            x = rng.uniform(x0 - 60, x1)
            y = rng.uniform(y0 - 60, y1)
            ln = rng.uniform(*length)
            a = int(alpha * rng.uniform(0.45, 1.0))
            L.line([(x, y), (x + ln * slant, y + ln)], fill=color + (a,), width=width, rounded=False)


def clouds(c, seed, y, height, color, count=14, alpha=90, blur=26):
    rng = random.Random(seed)
    with c.layer(blur=blur) as L:
        for _ in range(count):
            cx = rng.uniform(-100, c.width + 100)
            cy = y + rng.uniform(-height / 2, height / 2)
            rx = rng.uniform(160, 420)
            ry = rng.uniform(30, 70)
            L.ellipse((cx - rx, cy - ry, cx + rx, cy + ry), fill=color + (int(alpha * rng.uniform(0.5, 1)),))


def cityline(c, seed, baseY, color, count=22, minH=80, maxH=260, windowColor=P.AMBER_SOFT, litChance=0.28,
             x0=-40, x1=None):
    rng = random.Random(seed)
    x1 = c.width + 40 if x1 is None else x1
    x = x0
    while x < x1:
        w = rng.uniform(70, 190)
        h = rng.uniform(minH, maxH)
        top = baseY - h
        c.rect((x, top, x + w, baseY), fill=color)
        if rng.random() < 0.3:
            c.rect((x + w * 0.3, top - rng.uniform(14, 40), x + w * 0.36, top), fill=color)
        wy = top + 14
        while wy < baseY - 16:
            wx = x + 10
            while wx < x + w - 16:
                if rng.random() < litChance:
                    c.rect((wx, wy, wx + 9, wy + 12), fill=windowColor + (int(rng.uniform(120, 230)),))
                wx += 20
            wy += 24
        x += w + rng.uniform(-10, 12)


def lampPost(c, x, baseY, height, color=P.NIGHT, light=P.LAMP, glowRadius=120, arm=1):
    top = baseY - height
    c.rect((x - 4, top, x + 4, baseY), fill=color)
    c.rect((x - 10, baseY - 14, x + 10, baseY), fill=color)
    hx = x + arm * 34
    c.line([(x, top + 10), (x + arm * 10, top - 6), (hx, top - 6)], fill=color, width=5)
    c.polygon([(hx - 18, top - 10), (hx + 18, top - 10), (hx + 11, top + 6), (hx - 11, top + 6)], fill=color)
    c.ellipse((hx - 10, top + 2, hx + 10, top + 12), fill=light)
    c.glow(hx, top + 8, glowRadius, light + (255,), strength=0.55)
    c.glow(hx, top + 8, glowRadius * 0.25, light + (255,), strength=0.8)
    return (hx, top + 8)


def reflections(c, points, floorY, color=P.AMBER_SOFT, length=220, alpha=120, blur=10):
    """Blurred vertical streaks under light sources, for wet ground."""
    with c.layer(blur=blur) as L:
        for (x, _y), w in points:
            L.polygon([(x - w, floorY), (x + w, floorY), (x + w * 0.4, floorY + length),
                       (x - w * 0.4, floorY + length)], fill=color + (alpha,))


def window(c, box, skyStopsList, frame=P.BLUE_GREY, mullions=(2, 2), seed=0, rainy=True, frameWidth=8):
    x0, y0, x1, y1 = box
    c.vgradient(skyStopsList, box)
    if rainy:
        rng = random.Random(seed)
        with c.layer() as L:
            for _ in range(int((x1 - x0) * (y1 - y0) / 2600)):
                x = rng.uniform(x0, x1)
                y = rng.uniform(y0, y1)
                L.line([(x, y), (x + 2, y + rng.uniform(8, 22))], fill=(230, 235, 250, int(rng.uniform(40, 110))),
                       width=1.2)
    c.rect(box, outline=frame, width=frameWidth)
    cols, rows = mullions
    for i in range(1, cols):
        x = x0 + (x1 - x0) * i / cols
        c.rect((x - frameWidth / 2, y0, x + frameWidth / 2, y1), fill=frame)
    for j in range(1, rows):
        y = y0 + (y1 - y0) * j / rows
        c.rect((x0, y - frameWidth / 2, x1, y + frameWidth / 2), fill=frame)


def quadLerp(q, u, v):
    """A point inside the quad q = [tl, tr, br, bl] at fractions u (across) and v (down)."""
    tl, tr, br, bl = q
    top = (tl[0] + (tr[0] - tl[0]) * u, tl[1] + (tr[1] - tl[1]) * u)
    bot = (bl[0] + (br[0] - bl[0]) * u, bl[1] + (br[1] - bl[1]) * u)
    return (top[0] + (bot[0] - top[0]) * v, top[1] + (bot[1] - top[1]) * v)


def subQuad(q, u0, u1, v0, v1):
    return [quadLerp(q, u0, v0), quadLerp(q, u1, v0), quadLerp(q, u1, v1), quadLerp(q, u0, v1)]


def books(c, box, seed, colors, gap=3):
    """A shelf row of book spines filling `box` (frontal)."""
    rng = random.Random(seed)
    x0, y0, x1, y1 = box
    x = x0
    while x < x1 - 6:
        w = rng.uniform(10, 26)
        h = (y1 - y0) * rng.uniform(0.62, 0.97)
        col = rng.choice(colors)
        if rng.random() < 0.08:
            c.polygon([(x, y1), (x + w, y1), (x + w + h * 0.25, y1 - h), (x + h * 0.25, y1 - h)], fill=col)
            x += w + h * 0.25 + gap
            continue
        c.rect((min(x + w, x1), y1 - h, x, y1), fill=col)
        c.rect((x + 2, y1 - h + h * 0.12, min(x + w, x1) - 2, y1 - h + h * 0.16), fill=P.mix(col, P.AMBER_SOFT, 0.4))
        x += w + gap * rng.uniform(0.2, 1)


def booksOnQuad(c, q, seed, colors, count=40):
    """Book spines on a side-wall shelf quad (vertical strips in perspective)."""
    rng = random.Random(seed)
    u = 0.0
    while u < 1.0:
        du = rng.uniform(0.012, 0.03)
        top = rng.uniform(0.0, 0.35)
        c.polygon(subQuad(q, u, min(1.0, u + du * 0.85), top, 1.0), fill=rng.choice(colors))
        u += du


def motes(c, seed, count, box, color=P.AMBER_SOFT, size=(1.5, 4.5), alpha=(60, 200)):
    rng = random.Random(seed)
    x0, y0, x1, y1 = box
    for _ in range(count):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        r = rng.uniform(*size)
        c.circle(x, y, r, fill=color + (int(rng.uniform(*alpha)),))


def angleVector(deg):
    return math.cos(math.radians(deg)), math.sin(math.radians(deg))
