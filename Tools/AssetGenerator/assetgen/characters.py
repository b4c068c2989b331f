"""Character pictures: stylised standing figures, 600 x 1040 (the stage box's aspect), head in the top
fifth so the dialogue portrait window shows head and shoulders. Each figure is drawn on its own layer and
given a soft ink outline."""

import numpy as np
from PIL import Image, ImageFilter

from . import palette as P
from .canvas import Canvas

Width, Height = 600, 1040
CX = 300


class Look:
    def __init__(self, **kw):
        self.hair = (44, 48, 76)
        self.hairStyle = "long"
        self.skin = P.SKIN
        self.eyes = (70, 60, 110)
        self.jacket = (52, 62, 96)
        self.shirt = P.CREAM
        self.tie = P.ROSE
        self.lower = (70, 78, 106)
        self.lowerKind = "skirt"
        self.legs = (40, 40, 56)
        self.shoes = (36, 30, 34)
        self.expression = "neutral"
        self.glasses = False
        self.ribbon = None
        self.coat = None
        self.lantern = False
        self.stethoscope = False
        self.book = None
        self.tall = 1.0
        self.__dict__.update(kw)


def drawCharacter(look):
    c = Canvas(Width, Height)
    with c.layer() as fig:
        _figure(fig, look)
    _outline(c, fig)
    c.blendLayer(fig)
    if look.lantern:
        c.glow(CX + 150, 650, 150, P.AMBER + (255,), strength=0.35)
    return c


def _outline(c, fig):
    a = fig.img.split()[3]
    grown = a.filter(ImageFilter.MaxFilter(7)).filter(ImageFilter.GaussianBlur(1.2))
    ink = Image.new("RGBA", fig.img.size, P.INK + (0,))
    ink.putalpha(grown.point(lambda v: int(v * 0.85)))
    c.img = Image.alpha_composite(c.img, ink)


def _shade(color, t=0.22):
    return P.mix(color, (30, 28, 52), t)


def _light(color, t=0.18):
    return P.mix(color, P.WHITE, t)


def _figure(c, k):
    top = 40 if k.tall >= 1.0 else 70
    hx, hy = CX, top + 120
    # Long hair falls behind the body.
    if k.hairStyle == "long":
        c.blob([(hx - 92, hy - 40), (hx - 110, hy + 120), (hx - 118, hy + 300), (hx - 70, hy + 360), (hx, hy + 330),
                (hx + 70, hy + 360), (hx + 118, hy + 300), (hx + 110, hy + 120), (hx + 92, hy - 40), (hx, hy - 100)],
               fill=_shade(k.hair, 0.15))
    elif k.hairStyle == "ponytail":
        c.blob([(hx + 40, hy - 60), (hx + 110, hy - 20), (hx + 130, hy + 120), (hx + 96, hy + 240), (hx + 70, hy + 110)],
               fill=_shade(k.hair, 0.15))
    elif k.hairStyle == "hood":
        c.blob([(hx - 120, hy + 10), (hx - 100, hy - 80), (hx, hy - 120), (hx + 100, hy - 80), (hx + 120, hy + 10),
                (hx + 130, hy + 150), (hx - 130, hy + 150)], fill=_shade(k.coat or k.jacket, 0.35))
    _legs(c, k, hy)
    _torso(c, k, hy)
    _arms(c, k, hy)
    # Neck and head.
    c.polygon([(hx - 20, hy + 60), (hx + 20, hy + 60), (hx + 22, hy + 112), (hx - 22, hy + 112)], fill=_shade(k.skin, 0.12))
    c.blob([(hx - 64, hy - 20), (hx - 58, hy + 40), (hx - 30, hy + 82), (hx, hy + 92), (hx + 30, hy + 82),
            (hx + 58, hy + 40), (hx + 64, hy - 20), (hx + 40, hy - 78), (hx, hy - 88), (hx - 40, hy - 78)], fill=k.skin)
    _face(c, k, hx, hy)
    _hairFront(c, k, hx, hy)
    if k.glasses:
        for sx in (-1, 1):
            c.rrect((hx + sx * 30 - 22, hy + 4, hx + sx * 30 + 22, hy + 36), 9, outline=(70, 56, 60), width=3)
        c.line([(hx - 8, hy + 16), (hx + 8, hy + 16)], fill=(70, 56, 60), width=3)
    if k.ribbon:
        bx, by = hx + 62, hy - 58
        c.polygon([(bx, by), (bx + 38, by - 26), (bx + 44, by + 18)], fill=k.ribbon)
        c.polygon([(bx, by), (bx - 30, by - 30), (bx - 40, by + 12)], fill=k.ribbon)
        c.circle(bx, by, 9, fill=_shade(k.ribbon, 0.2))


def _legs(c, k, hy):
    waist = hy + 400
    if k.lowerKind == "skirt":
        for sx in (-1, 1):
            x = CX + sx * 38
            c.polygon([(x - 24, waist + 150), (x + 24, waist + 150), (x + 20, Height - 60), (x - 20, Height - 60)],
                      fill=k.legs)
            c.rrect((x - 30 + sx * 4, Height - 66, x + 28 + sx * 6, Height - 36), 12, fill=k.shoes)
    else:
        for sx in (-1, 1):
            x = CX + sx * 40
            c.polygon([(x - 40, waist), (x + 40, waist), (x + 30, Height - 60), (x - 30, Height - 60)], fill=k.lower)
            c.line([(x + sx * 12, waist + 40), (x + sx * 8, Height - 70)], fill=_shade(k.lower, 0.25), width=3)
            c.rrect((x - 34 + sx * 4, Height - 68, x + 32 + sx * 6, Height - 36), 12, fill=k.shoes)


def _torso(c, k, hy):
    sy = hy + 112
    waist = hy + 400
    if k.coat:
        # A long coat over everything, to the shins.
        c.polygon([(CX - 112, sy + 10), (CX + 112, sy + 10), (CX + 150, Height - 150), (CX - 150, Height - 150)],
                  fill=k.coat)
        c.polygon([(CX - 10, sy + 60), (CX + 10, sy + 60), (CX + 30, Height - 150), (CX - 30, Height - 150)],
                  fill=_shade(k.coat, 0.25))
        c.polygon([(CX - 112, sy + 10), (CX - 40, sy), (CX, sy + 120), (CX - 60, sy + 220)], fill=_light(k.coat, 0.08))
        c.polygon([(CX + 112, sy + 10), (CX + 40, sy), (CX, sy + 120), (CX + 60, sy + 220)], fill=_shade(k.coat, 0.1))
        c.rect((CX - 138, waist + 40, CX + 138, waist + 58), fill=_shade(k.coat, 0.35))
        return
    if k.lowerKind == "skirt":
        c.polygon([(CX - 78, waist - 10), (CX + 78, waist - 10), (CX + 128, waist + 170), (CX - 128, waist + 170)],
                  fill=k.lower)
        for i in range(-3, 4):
            c.line([(CX + i * 22, waist), (CX + i * 36, waist + 168)], fill=_shade(k.lower, 0.2), width=3)
        c.line([(CX - 128, waist + 150), (CX + 128, waist + 150)], fill=_light(k.lower, 0.15), width=4)
    # Shirt, then the jacket or cardigan opened over it.
    c.polygon([(CX - 104, sy + 12), (CX + 104, sy + 12), (CX + 78, waist), (CX - 78, waist)], fill=k.shirt)
    left = [(CX - 106, sy + 10), (CX - 22, sy), (CX - 8, sy + 150), (CX - 24, waist + 20), (CX - 86, waist + 20)]
    right = [(CX + 106, sy + 10), (CX + 22, sy), (CX + 8, sy + 150), (CX + 24, waist + 20), (CX + 86, waist + 20)]
    c.polygon(left, fill=k.jacket)
    c.polygon(right, fill=_shade(k.jacket, 0.12))
    # Lapels and collar.
    c.polygon([(CX - 24, sy), (CX - 56, sy + 8), (CX - 12, sy + 130)], fill=_light(k.jacket, 0.1))
    c.polygon([(CX + 24, sy), (CX + 56, sy + 8), (CX + 12, sy + 130)], fill=k.jacket)
    c.polygon([(CX - 26, sy - 6), (CX, sy + 34), (CX + 26, sy - 6), (CX + 18, sy + 10), (CX, sy + 22),
               (CX - 18, sy + 10)], fill=P.WHITE)
    if k.tie:
        c.polygon([(CX - 16, sy + 26), (CX + 16, sy + 26), (CX + 10, sy + 40), (CX - 10, sy + 40)], fill=_shade(k.tie, 0.1))
        c.polygon([(CX - 26, sy + 36), (CX, sy + 44), (CX - 14, sy + 96)], fill=k.tie)
        c.polygon([(CX + 26, sy + 36), (CX, sy + 44), (CX + 14, sy + 96)], fill=_shade(k.tie, 0.12))
    for by in (sy + 190, sy + 240):
        c.circle(CX - 30, by, 5, fill=_light(k.jacket, 0.3))
    if k.stethoscope:
        c.arc((CX - 60, sy + 4, CX + 60, sy + 150), 20, 160, fill=(70, 80, 100), width=5)
        c.circle(CX + 36, sy + 160, 12, fill=P.STEEL)


def _arms(c, k, hy):
    sy = hy + 122
    sleeve = k.coat or k.jacket
    for sx in (-1, 1):
        shoulder = (CX + sx * 94, sy + 26)
        elbow = (CX + sx * 124, sy + 170)
        if k.book and sx == -1:
            wrist = (CX - 40, sy + 270)
        elif k.lantern and sx == 1:
            wrist = (CX + 150, sy + 290)
        else:
            wrist = (CX + sx * 118, sy + 320)
        shade = sleeve if sx < 0 else _shade(sleeve, 0.12)
        c.line([shoulder, elbow, wrist], fill=shade, width=52)
        c.circle(wrist[0], wrist[1] + 14, 20, fill=k.skin)
    if k.book:
        bx, by = CX - 40, sy + 262
        c.polygon([(bx - 70, by - 40), (bx + 40, by - 56), (bx + 52, by + 34), (bx - 58, by + 50)], fill=k.book)
        c.polygon([(bx - 58, by + 50), (bx + 52, by + 34), (bx + 52, by + 44), (bx - 58, by + 60)], fill=P.PAPER)
        c.circle(bx - 20, by + 30, 19, fill=k.skin)
    if k.lantern:
        lx, ly = CX + 150, sy + 330
        c.line([(lx, ly - 20), (lx, ly + 10)], fill=P.NIGHT, width=4)
        c.rrect((lx - 30, ly + 10, lx + 30, ly + 90), 10, fill=P.mix(P.LAMP, P.AMBER, 0.4), outline=P.NIGHT, width=5)
        c.rect((lx - 36, ly + 4, lx + 36, ly + 14), fill=P.NIGHT)
        c.rect((lx - 36, ly + 86, lx + 36, ly + 96), fill=P.NIGHT)
        c.glow(lx, ly + 50, 40, P.LAMP + (255,), strength=0.9)


def _face(c, k, hx, hy):
    ey = hy + 18
    expr = k.expression
    # Blush.
    if expr in ("smile", "talk", "worried"):
        for sx in (-1, 1):
            c.ellipse((hx + sx * 40 - 16, ey + 30, hx + sx * 40 + 16, ey + 42), fill=P.ROSE + (90,))
    for sx in (-1, 1):
        x = hx + sx * 28
        if expr == "smile":
            c.arc((x - 16, ey - 8, x + 16, ey + 16), 200, 340, fill=P.INK, width=4)
        else:
            h = 15 if expr == "cold" else 19
            c.ellipse((x - 12, ey - h, x + 12, ey + h), fill=P.WHITE)
            c.ellipse((x - 10, ey - h + 4, x + 10, ey + h), fill=k.eyes)
            c.ellipse((x - 5, ey - 2, x + 5, ey + 10), fill=_shade(k.eyes, 0.5))
            c.circle(x + 4, ey - 6, 4, fill=P.WHITE)
            if expr == "cold":
                c.glow(x, ey, 20, k.eyes + (255,), strength=0.35)
            lash = (x - 16, ey - h - 2, x + 16, ey + h)
            c.arc(lash, 200, 340, fill=P.INK, width=5)
        # Brows.
        if expr == "worried":
            c.line([(x - 14, hy - 10 - (0 if sx < 0 else 8)), (x + 14, hy - 10 - (8 if sx < 0 else 0))],
                   fill=_shade(k.hair, 0.2), width=4)
        elif expr == "cold":
            c.line([(x - 14, hy - 8 - (6 if sx < 0 else 0)), (x + 14, hy - 8 - (0 if sx < 0 else 6))],
                   fill=_shade(k.hair, 0.2), width=4)
        else:
            c.arc((x - 16, hy - 20, x + 16, hy), 210, 330, fill=_shade(k.hair, 0.2), width=4)
    my = hy + 64
    if expr == "smile":
        c.chord((hx - 14, my - 10, hx + 14, my + 10), 0, 180, fill=P.ROSE_DEEP)
    elif expr == "talk":
        c.ellipse((hx - 8, my - 4, hx + 8, my + 8), fill=P.ROSE_DEEP)
    elif expr == "worried":
        c.arc((hx - 10, my, hx + 10, my + 12), 200, 340, fill=P.ROSE_DEEP, width=3)
    else:
        c.line([(hx - 8, my + 2), (hx + 8, my + 2)], fill=P.ROSE_DEEP, width=3)
    c.line([(hx - 2, ey + 26), (hx + 2, ey + 30)], fill=_shade(k.skin, 0.25), width=2)


def _hairFront(c, k, hx, hy):
    hair = k.hair
    if k.hairStyle == "hood":
        c.blob([(hx - 70, hy - 20), (hx - 50, hy - 74), (hx, hy - 92), (hx + 50, hy - 74), (hx + 70, hy - 20),
                (hx + 30, hy - 40), (hx, hy - 20), (hx - 30, hy - 40)], fill=hair)
        hood = k.coat
        c.polygon([(hx - 120, hy + 10), (hx - 98, hy - 84), (hx - 40, hy - 120), (hx + 40, hy - 120),
                   (hx + 98, hy - 84), (hx + 120, hy + 10), (hx + 76, hy + 120), (hx + 72, hy - 40),
                   (hx + 40, hy - 90), (hx - 40, hy - 90), (hx - 72, hy - 40), (hx - 76, hy + 120)], fill=hood)
        # Silver locks falling from under the hood, and a high collar.
        for sx in (-1, 1):
            c.polygon([(hx + sx * 70, hy - 30), (hx + sx * 58, hy + 20), (hx + sx * 60, hy + 150),
                       (hx + sx * 74, hy + 130), (hx + sx * 76, hy + 20)], fill=hair)
        c.polygon([(hx - 46, hy + 96), (hx + 46, hy + 96), (hx + 60, hy + 140), (hx - 60, hy + 140)],
                  fill=P.mix(hood, P.STEEL, 0.25))
        return
    # Crown.
    c.blob([(hx - 74, hy + 10), (hx - 76, hy - 50), (hx - 40, hy - 96), (hx, hy - 108), (hx + 40, hy - 96),
            (hx + 76, hy - 50), (hx + 74, hy + 10), (hx + 50, hy - 40), (hx, hy - 50), (hx - 50, hy - 40)], fill=hair)
    # Bangs: a fringe of pointed locks over the forehead.
    fringe = [(hx - 70, hy - 40)]
    n = 6
    for i in range(n):
        x0 = hx - 66 + i * 132 / n
        fringe += [(x0 + 132 / n * 0.5, hy - 8 + (6 if i % 2 else 0)), (x0 + 132 / n, hy - 44)]
    fringe += [(hx + 70, hy - 40), (hx + 40, hy - 90), (hx - 40, hy - 90)]
    c.polygon(fringe, fill=hair)
    c.arc((hx - 50, hy - 96, hx + 30, hy - 50), 200, 300, fill=_light(hair, 0.25), width=5)
    if k.hairStyle in ("long", "bob"):
        length = 190 if k.hairStyle == "long" else 90
        for sx in (-1, 1):
            c.polygon([(hx + sx * 76, hy - 40), (hx + sx * 60, hy + 10), (hx + sx * 64, hy + length),
                       (hx + sx * 88, hy + length - 20), (hx + sx * 84, hy + 20)], fill=hair)
    if k.hairStyle == "bob":
        c.blob([(hx - 86, hy - 30), (hx - 92, hy + 60), (hx - 70, hy + 96), (hx - 56, hy + 40), (hx - 60, hy - 20)],
               fill=hair)
        c.blob([(hx + 86, hy - 30), (hx + 92, hy + 60), (hx + 70, hy + 96), (hx + 56, hy + 40), (hx + 60, hy - 20)],
               fill=hair)
        c.rrect((hx + 40, hy - 56, hx + 70, hy - 44), 5, fill=P.AMBER)
    if k.hairStyle == "bun":
        c.circle(hx + 10, hy - 110, 36, fill=hair)
        c.arc((hx - 16, hy - 140, hx + 36, hy - 90), 200, 320, fill=_light(hair, 0.2), width=4)
    if k.hairStyle == "short":
        for sx in (-1, 1):
            c.polygon([(hx + sx * 76, hy - 40), (hx + sx * 64, hy + 6), (hx + sx * 66, hy + 50), (hx + sx * 80, hy + 30),
                       (hx + sx * 82, hy - 10)], fill=hair)
        c.polygon([(hx + 20, hy - 104), (hx + 36, hy - 134), (hx + 44, hy - 98)], fill=hair)


Looks = {
    "ruoxi_neutral": Look(ribbon=P.ROSE),
    "ruoxi_smile": Look(ribbon=P.ROSE, expression="smile"),
    "ruoxi_worried": Look(ribbon=P.ROSE, expression="worried"),
    "yihe_talk": Look(hair=(92, 66, 54), hairStyle="short", eyes=(120, 84, 50), jacket=(58, 66, 92), tie=P.AMBER,
                      lowerKind="trousers", lower=(62, 68, 90), expression="talk"),
    "classmate_girl": Look(hair=(140, 92, 64), hairStyle="bob", eyes=(120, 80, 56), jacket=(214, 196, 160),
                           tie=P.AMBER_DEEP, lower=(66, 74, 104), expression="smile"),
    "library_admin": Look(hair=(96, 84, 84), hairStyle="bun", eyes=(80, 70, 60), jacket=(112, 126, 106),
                          shirt=(238, 230, 214), tie=None, lower=(120, 90, 70), legs=(96, 78, 66), glasses=True,
                          book=P.ROSE_DEEP, expression="neutral"),
    "doctor": Look(hair=(56, 52, 60), hairStyle="short", eyes=(60, 70, 90), jacket=(244, 246, 248),
                   shirt=(170, 196, 220), tie=(90, 110, 150), lowerKind="trousers", lower=(96, 104, 122),
                   stethoscope=True, expression="neutral"),
    "watchman_cold": Look(hair=(214, 218, 232), hairStyle="hood", eyes=(130, 210, 230), coat=(30, 34, 58),
                          jacket=(30, 34, 58), lowerKind="trousers", lower=(26, 28, 44), shoes=(18, 18, 28),
                          lantern=True, expression="cold", skin=(232, 226, 230)),
}


def character(key):
    return drawCharacter(Looks[key])
