"""The opening animation's eleven layers, 1280 x 720, each stretched over the screen and faded in over the
ones before it: the rainy crossing, the girl with the umbrella, headlights, the car, the push, the impact.
The four dialogue layers are comic-style inset panels, always drawn above the others; the bottom fifth is
kept free for the subtitle."""

import math
import random

from PIL import Image

from . import backgrounds
from . import characters
from . import palette as P
from .canvas import Canvas

W, H = 1280, 720


def _panel(c, box, angle=0.0, background=P.NIGHT, draw=None):
    """A comic panel: white border, ink frame, contents clipped to it; stamped turned by `angle`."""
    x0, y0, x1, y1 = box
    w, h = int(x1 - x0), int(y1 - y0)
    p = Canvas(w + 40, h + 40, ss=c.ss)
    p.rect((26, 28, w + 26, h + 28), fill=(0, 0, 0, 110))
    p.rect((20, 20, w + 20, h + 20), fill=P.WHITE)
    inner = Canvas(w + 40, h + 40, ss=c.ss)
    inner.rect((30, 30, w + 10, h + 10), fill=background)
    if draw:
        draw(inner, 30, 30, w - 20, h - 20)
    inner.clipRounded((30, 30, w + 10, h + 10), 1)
    p.blendLayer(inner)
    p.rect((30, 30, w + 10, h + 10), outline=P.INK, width=4)
    c.stamp(p, (x0 + x1) / 2, (y0 + y1) / 2, angle=angle)


def _speedLines(c, cx, cy, r0, r1, count, color, seed, width=3):
    rng = random.Random(seed)
    for _ in range(count):
        a = rng.uniform(0, 2 * math.pi)
        ra, rb = rng.uniform(r0, r0 * 1.4), rng.uniform(r1 * 0.8, r1)
        c.line([(cx + math.cos(a) * ra, cy + math.sin(a) * ra), (cx + math.cos(a) * rb, cy + math.sin(a) * rb)],
               fill=color, width=rng.uniform(width * 0.5, width * 1.5))


def layer1():
    """The rainy crossing at night, opaque: the first picture over the white."""
    big = Canvas(1920, 1080)
    backgrounds.streetCrossingNight(big)
    c = Canvas(W, H)
    c.img = big.image().resize((W * c.ss, H * c.ss), Image.LANCZOS)
    return c


def _umbrellaGirl(c, x, y, s, back=True):
    body = (24, 26, 44)
    c.polygon([(x - 26 * s, y), (x + 26 * s, y), (x + 18 * s, y - 120 * s), (x - 18 * s, y - 120 * s)], fill=body)
    c.polygon([(x - 34 * s, y - 40 * s), (x + 34 * s, y - 40 * s), (x + 22 * s, y - 110 * s), (x - 22 * s, y - 110 * s)],
              fill=(52, 62, 96))
    c.circle(x, y - 138 * s, 20 * s, fill=(36, 40, 66))
    c.polygon([(x - 20 * s, y - 140 * s), (x + 20 * s, y - 140 * s), (x + 18 * s, y - 80 * s), (x - 18 * s, y - 80 * s)],
              fill=(36, 40, 66))
    c.line([(x + 4 * s, y - 90 * s), (x + 10 * s, y - 200 * s)], fill=P.INK, width=3 * s)
    c.chord((x - 100 * s + 10 * s, y - 260 * s, x + 100 * s + 10 * s, y - 150 * s), 180, 360, fill=P.ROSE)
    for a in (180, 225, 270, 315):
        c.pieslice((x - 90 * s, y - 260 * s, x + 110 * s, y - 150 * s), a, a + 22.5, fill=P.ROSE_DEEP + (90,))


def layer2():
    """The girl with the rose umbrella, crossing."""
    c = Canvas(W, H)
    c.glow(700, 560, 120, P.AMBER_SOFT + (255,), strength=0.18)
    _umbrellaGirl(c, 700, 600, 1.25)
    c.ellipse((640, 592, 770, 612), fill=(0, 0, 0, 90))
    return c


def text1():
    """Inset, top left: someone running, a hand reaching out."""
    c = Canvas(W, H)

    def draw(p, x, y, w, h):
        p.vgradient([(0, P.AMBER_SOFT), (1, P.ROSE_SOFT)], (x, y, x + w, y + h))
        _speedLines(p, x + w * 0.7, y + h * 0.5, 60, 420, 70, P.WHITE + (200,), 1, width=4)
        hx, hy = x + w * 0.62, y + h * 0.5
        p.line([(x - 20, y + h * 0.8), (hx - 40, hy + 10)], fill=(52, 62, 92), width=60)
        p.circle(hx - 10, hy, 34, fill=P.SKIN)
        for k in range(4):
            p.line([(hx + 10, hy - 24 + k * 14), (hx + 56, hy - 30 + k * 16)], fill=P.SKIN, width=13)
        p.line([(hx - 10, hy + 22), (hx + 30, hy + 36)], fill=P.SKIN, width=13)

    _panel(c, (50, 40, 600, 330), angle=3, draw=draw)
    return c


def layer3():
    """Headlights sweeping in from the right."""
    c = Canvas(W, H)
    with c.layer(blur=14) as L:
        L.polygon([(1280, 380), (1280, 520), (300, 720), (200, 560)], fill=P.LAMP + (90,))
    c.glow(1220, 450, 160, P.LAMP + (255,), strength=0.85)
    c.glow(1220, 450, 420, P.AMBER_SOFT + (255,), strength=0.35)
    c.glow(1080, 470, 90, P.WHITE + (255,), strength=0.7)
    return c


def text2():
    """Inset, top right: her eyes, wide, the light in them."""
    c = Canvas(W, H)

    def draw(p, x, y, w, h):
        p.vgradient([(0, (44, 48, 76)), (1, (30, 32, 52))], (x, y, x + w, y + h))
        p.rect((x, y + h * 0.2, x + w, y + h * 0.85), fill=P.SKIN)
        p.polygon([(x, y + h * 0.2), (x + w, y + h * 0.2), (x + w, y + h * 0.32), (x + w * 0.5, y + h * 0.36),
                   (x, y + h * 0.3)], fill=(44, 48, 76))
        for ex in (x + w * 0.28, x + w * 0.72):
            ey = y + h * 0.58
            p.ellipse((ex - 62, ey - 50, ex + 62, ey + 50), fill=P.WHITE)
            p.circle(ex, ey, 40, fill=(70, 60, 110))
            p.circle(ex, ey, 16, fill=P.NIGHT)
            p.circle(ex + 14, ey - 14, 10, fill=P.LAMP)
            p.arc((ex - 70, ey - 58, ex + 70, ey + 58), 195, 345, fill=P.INK, width=7)
            p.line([(ex - 50, ey - 86), (ex + 46, ey - 96)], fill=(44, 48, 76), width=8)
        p.glow(x + w, y + h * 0.5, 200, P.LAMP + (255,), strength=0.5)

    _panel(c, (690, 40, 1230, 320), angle=-2, draw=draw)
    return c


def layer4():
    """The car: a dark front rushing in, headlights on, the road streaked by the brakes."""
    c = Canvas(W, H)
    body = (18, 20, 32)
    c.polygon([(860, 720), (900, 470), (1000, 400), (1280, 390), (1280, 720)], fill=body)
    c.polygon([(930, 470), (1010, 418), (1280, 410), (1280, 470)], fill=(40, 48, 70))
    c.rect((880, 560, 1280, 580), fill=(60, 64, 80))
    for x in (960, 1180):
        c.ellipse((x - 70, 500, x + 70, 550), fill=P.LAMP)
        c.glow(x, 525, 140, P.LAMP + (255,), strength=0.7)
    for k in range(3):
        c.line([(900 - k * 40, 700 - k * 6), (380 - k * 60, 640 - k * 10)], fill=(10, 10, 16, 120), width=10)
    return c


def layer5():
    """The push: motion lines across the whole picture and a running shape."""
    c = Canvas(W, H)
    rng = random.Random(5)
    for _ in range(60):
        y = rng.uniform(40, 600)
        x = rng.uniform(-200, 1000)
        c.line([(x, y), (x + rng.uniform(200, 500), y - rng.uniform(20, 60))], fill=P.WHITE + (int(rng.uniform(60, 150)),),
               width=rng.uniform(2, 6))
    with c.layer(blur=4) as L:
        L.polygon([(470, 600), (540, 600), (640, 400), (600, 380)], fill=(40, 46, 72, 230))
        L.circle(640, 360, 26, fill=(56, 44, 40, 230))
        L.line([(600, 430), (720, 410)], fill=(52, 62, 92, 230), width=26)
    return c


def text3():
    """Inset, middle: the umbrella flying away in the rain."""
    c = Canvas(W, H)

    def draw(p, x, y, w, h):
        p.vgradient([(0, (30, 34, 58)), (1, (70, 60, 90))], (x, y, x + w, y + h))
        for k in range(60):
            rx = x + (k * 37) % w
            ry = y + (k * 53) % h
            p.line([(rx, ry), (rx + 5, ry + 24)], fill=P.FOG + (110,), width=2)
        ux, uy = x + w * 0.55, y + h * 0.48
        um = Canvas(260, 200, ss=p.ss)
        um.chord((10, 20, 250, 180), 180, 360, fill=P.ROSE)
        for a in (180, 225, 270, 315):
            um.pieslice((10, 20, 250, 180), a, a + 22.5, fill=P.ROSE_DEEP + (90,))
        um.line([(130, 30), (130, 180)], fill=P.INK, width=5)
        um.arc((130, 160, 160, 190), 0, 180, fill=P.INK, width=5)
        p.stamp(um, ux, uy, angle=-35)
        _speedLines(p, ux, uy, 150, 300, 30, P.WHITE + (160,), 3, width=3)

    _panel(c, (380, 140, 920, 480), angle=-4, draw=draw)
    return c


def layer6():
    """Cracks running out from the point of impact."""
    c = Canvas(W, H)
    rng = random.Random(6)
    cx, cy = 760, 380
    for _ in range(14):
        a = rng.uniform(0, 2 * math.pi)
        pts = [(cx, cy)]
        r = 0
        while r < 900:
            r += rng.uniform(60, 140)
            a += rng.uniform(-0.25, 0.25)
            pts.append((cx + math.cos(a) * r, cy + math.sin(a) * r))
        c.line(pts, fill=P.WHITE + (200,), width=3)
        c.line(pts, fill=P.INK + (120,), width=1)
    for k in range(1, 4):
        c.circle(cx, cy, 70 * k, outline=P.WHITE + (110,), width=2)
    c.vgradient([(0, P.ROSE_DEEP + (40,)), (1, P.ROSE_DEEP + (90,))])
    return c


def layer7():
    """The impact: the world goes white, a rose burst at its heart."""
    c = Canvas(W, H)
    c.fill(P.WHITE + (150,))
    _speedLines(c, 760, 380, 80, 900, 60, P.WHITE + (230,), 7, width=12)
    c.glow(760, 380, 300, P.ROSE + (255,), strength=0.55)
    c.glow(760, 380, 120, P.WHITE + (255,), strength=1.0)
    return c


def text4():
    """Inset, large: her face, crying out, looking down."""
    c = Canvas(W, H)
    face = characters.character("ruoxi_worried").image()
    crop = face.crop((120, 20, 480, 330)).resize((720, 620), Image.LANCZOS)

    def draw(p, x, y, w, h):
        p.vgradient([(0, (40, 44, 74)), (1, P.DUSK_ROSE)], (x, y, x + w, y + h))
        _speedLines(p, x + w / 2, y + h / 2, 200, 520, 80, P.WHITE + (90,), 4, width=3)
        sub = Canvas(720, 620, ss=p.ss)
        sub.img = crop.resize((720 * p.ss, 620 * p.ss), Image.LANCZOS)
        p.stamp(sub, x + w / 2, y + h / 2 + 60)
        for k in range(40):
            rx = x + (k * 41) % w
            ry = y + (k * 67) % h
            p.line([(rx, ry), (rx + 4, ry + 26)], fill=P.FOG + (120,), width=2)

    _panel(c, (260, 60, 1020, 540), angle=1.5, draw=draw)
    return c


# Layer names as the game plays them; the file of each is its name (".png").
Layers = [
    ("1", layer1), ("2", layer2), ("text1", text1), ("3", layer3), ("text2", text2), ("4)", layer4),
    ("5)", layer5), ("text3", text3), ("6)", layer6), ("7)", layer7), ("text4", text4),
]
