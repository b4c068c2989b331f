"""Backgrounds of the story stage, 1920 x 1080, drawn without text (the game writes its own)."""

import random

from . import palette as P
from .scenery import (Room, books, booksOnQuad, cityline, clouds, duskStops, lampPost, motes, rain, reflections,
                      subQuad, window)


def schoolGateRain(c):
    """The school gate at dusk in the rain: the building behind, gate pillars, lamps, a wet road."""
    c.vgradient(duskStops(), (0, 0, 1920, 640))
    clouds(c, 11, 200, 220, P.SLATE, count=18, alpha=110)
    clouds(c, 12, 470, 120, P.DUSK_ROSE, count=10, alpha=60)
    cityline(c, 3, 640, P.mix(P.BLUE_GREY, P.DUSK_ROSE, 0.2), count=30, minH=40, maxH=140, litChance=0.12)
    # The school building: a long block with a clock tower.
    body = P.mix(P.DUSK_NAVY, P.BLUE_GREY, 0.5)
    c.rect((260, 300, 1660, 660), fill=body)
    c.rect((840, 170, 1080, 300), fill=body)
    c.polygon([(820, 172), (960, 110), (1100, 172)], fill=P.mix(body, P.NIGHT, 0.3))
    c.circle(960, 230, 42, fill=P.mix(P.FOG, P.AMBER_SOFT, 0.3))
    c.circle(960, 230, 42, outline=P.NIGHT, width=5)
    c.line([(960, 230), (960, 200)], fill=P.NIGHT, width=4)
    c.line([(960, 230), (982, 238)], fill=P.NIGHT, width=4)
    rng = random.Random(5)
    for row in range(3):
        for col in range(22):
            x = 300 + col * 61
            y = 340 + row * 100
            if 830 < x < 1080 and row == 0:
                continue
            lit = rng.random() < 0.35
            color = P.AMBER_SOFT + (215,) if lit else P.mix(P.NIGHT, P.SLATE, 0.4) + (255,)
            c.rect((x, y, x + 38, y + 56), fill=color)
            c.rect((x + 17, y, x + 21, y + 56), fill=body)
    c.rect((220, 650, 1700, 672), fill=P.mix(P.NIGHT, body, 0.5))
    # Ground: wet asphalt.
    c.vgradient([(0, P.mix(P.BLUE_GREY, P.NIGHT, 0.4)), (1, P.NIGHT)], (0, 660, 1920, 1080))
    # Gate pillars and railings.
    pillar = P.mix(P.NIGHT, P.BLUE_GREY, 0.25)
    for x in (430, 1490):
        c.rect((x - 46, 420, x + 46, 880), fill=pillar)
        c.rect((x - 58, 404, x + 58, 432), fill=P.mix(pillar, P.SLATE, 0.3))
        c.glow(x, 470, 40, P.AMBER + (255,), strength=0.35)
        c.rect((x - 16, 460, x + 16, 482), fill=P.AMBER_SOFT)
    for x0, x1 in ((0, 384), (1536, 1920)):
        c.rect((x0, 600, x1, 612), fill=pillar)
        c.rect((x0, 760, x1, 772), fill=pillar)
        for x in range(int(x0) + 14, int(x1), 34):
            c.rect((x, 560, x + 7, 860), fill=pillar)
            c.polygon([(x - 4, 562), (x + 3.5, 544), (x + 11, 562)], fill=pillar)
    lamps = [lampPost(c, 250, 930, 470, arm=1), lampPost(c, 1670, 930, 470, arm=-1)]
    reflections(c, [((lamps[0][0], 0), 40), ((lamps[1][0], 0), 40), ((430, 0), 18), ((1490, 0), 18)], 880,
                length=200, alpha=90)
    # Road markings fading into the distance.
    for i in range(6):
        y = 905 + i * 30
        w = 30 + i * 16
        c.polygon([(960 - w, y), (960 + w, y), (960 + w * 1.1, y + 12), (960 - w * 1.1, y + 12)],
                  fill=P.FOG + (int(40 + 12 * i),))
    rain(c, 900, 21, alpha=60)
    rain(c, 260, 22, alpha=110, length=(50, 90), width=1.4)
    c.vignette(0.55)


def classroomEvening(c):
    """A classroom after school: windows on the left glowing with the rainy dusk, desks in rows."""
    room = Room(vx=1000, vy=470, focal=800)
    W, F, C, Z = 2.0, -1.3, 1.5, 3.2
    wall = P.mix(P.SLATE, P.PAPER_SHADE, 0.35)
    wallDark = P.mix(wall, P.DUSK_NAVY, 0.35)
    c.fill(wallDark)
    # Ceiling, floor, walls.
    c.polygon(room.quad([(-W, C, 0.2), (W, C, 0.2), (W, C, Z), (-W, C, Z)]), fill=P.mix(wall, P.WHITE, 0.15))
    c.polygon(room.quad([(-W, F, 0.2), (W, F, 0.2), (W, F, Z), (-W, F, Z)]), fill=P.mix(P.WOOD, P.DUSK_NAVY, 0.35))
    c.polygon(room.wallX(-W, F, C, 0.2, Z), fill=P.mix(wall, P.DUSK_ROSE, 0.12))
    c.polygon(room.wallX(W, F, C, 0.2, Z), fill=wallDark)
    back = room.front(-W, W, F, C, Z)
    c.rect(back, fill=wall)
    # Floor boards.
    for i in range(1, 14):
        x = -W + 2 * W * i / 14
        c.line([room.project(x, F, 0.3), room.project(x, F, Z)], fill=P.WOOD_DARK + (90,), width=2)
    # Blackboard and its ledge.
    bx0, by0, bx1, by1 = room.front(-1.3, 1.3, -0.2, 0.95, Z)
    c.rect((bx0 - 10, by0 - 10, bx1 + 10, by1 + 10), fill=P.WOOD)
    c.vgradient([(0, (46, 72, 70)), (1, (34, 56, 56))], (bx0, by0, bx1, by1))
    with c.layer(blur=6, opacity=0.5) as L:
        L.line([(bx0 + 80, by0 + 90), (bx0 + 260, by0 + 70), (bx0 + 390, by0 + 110)], fill=P.FOG + (120,), width=4)
        L.line([(bx0 + 110, by0 + 170), (bx0 + 420, by0 + 160)], fill=P.FOG + (100,), width=4)
        L.line([(bx1 - 300, by0 + 120), (bx1 - 90, by0 + 140)], fill=P.FOG + (90,), width=4)
    c.rect((bx0 - 14, by1 + 6, bx1 + 14, by1 + 18), fill=P.WOOD_DARK)
    # Clock above the board.
    cx, cy = (bx0 + bx1) / 2, by0 - 52
    c.circle(cx, cy, 30, fill=P.CREAM, outline=P.INK_SOFT, width=4)
    c.line([(cx, cy), (cx, cy - 20)], fill=P.INK, width=3)
    c.line([(cx, cy), (cx + 14, cy + 8)], fill=P.INK, width=3)
    # Windows along the left wall, the dusk outside.
    stops = [(0, P.mix(P.DUSK_NAVY, P.SLATE, 0.3)), (0.6, P.mix(P.SLATE, P.DUSK_ROSE, 0.5)),
             (1, P.mix(P.DUSK_ROSE, P.AMBER_SOFT, 0.5))]
    for z0, z1 in ((0.45, 0.95), (1.2, 1.75), (2.0, 2.55)):
        q = room.wallX(-W, -0.35, 1.15, z0, z1)
        c.polygon(q, fill=P.mix(P.DUSK_ROSE, P.AMBER_SOFT, 0.45))
        with c.layer() as L:
            L.polygon(q, fill=(0, 0, 0, 255))
            glass = _glassLayer(c, q, stops)
            glass.maskAlpha(L)
        c.blendLayer(glass)
        c.polygon(subQuad(q, 0.47, 0.53, 0, 1), fill=P.BLUE_GREY)
        c.polygon(subQuad(q, 0, 1, 0.48, 0.53), fill=P.BLUE_GREY)
        c.polygon(q, outline=P.BLUE_GREY, width=6)
        # Light falling on the floor.
        fl = room.floorQuad(-W, -W + 1.6, F, z0 + 0.25, z1 + 0.35)
        with c.layer(blur=20, opacity=0.35) as L:
            L.polygon(fl, fill=P.AMBER_SOFT + (200,))
    # Ceiling lights, switched off but catching the light.
    for z in (0.9, 1.7, 2.5):
        c.polygon(room.floorQuad(-0.9, 0.9, C - 0.02, z, z + 0.12), fill=P.mix(P.FOG, P.WHITE, 0.4))
    # Desks in rows.
    top = P.mix(P.WOOD, P.AMBER_SOFT, 0.25)
    front = P.mix(P.WOOD, P.NIGHT, 0.25)
    side = P.mix(P.WOOD, P.NIGHT, 0.45)
    rows = [2.8, 2.35, 1.9, 1.45, 1.0]
    for z in rows:
        for x in (-1.55, -0.8, 0.05, 0.8):
            room.box(c, x, x + 0.55, F + 0.55, F + 0.6, z, z + 0.32, top, front, side)
            for lx in (x + 0.04, x + 0.49):
                c.rect(room.front(lx, lx + 0.03, F, F + 0.55, z + 0.02), fill=P.mix(P.STEEL, P.NIGHT, 0.3))
            # Chair back behind the desk.
            c.rect(room.front(x + 0.1, x + 0.45, F + 0.45, F + 0.75, z + 0.38), fill=P.mix(P.WOOD, P.NIGHT, 0.1))
    c.glow(300, 420, 420, P.AMBER_SOFT + (255,), strength=0.22)
    c.vignette(0.5, color=P.NIGHT)


def _glassLayer(c, q, stops):
    from .canvas import Canvas
    g = Canvas(c.width, c.height, ss=c.ss)
    xs = [p[0] for p in q]
    ys = [p[1] for p in q]
    g.vgradient(stops, (min(xs), min(ys), max(xs), max(ys)))
    rain(g, 120, int(min(xs)), box=(min(xs), min(ys), max(xs), max(ys)), alpha=90, length=(10, 26), slant=0.05)
    return g


def corridor(c):
    """A long school corridor at dusk: windows on the left, classroom doors on the right, lamps above."""
    room = Room(vx=960, vy=500, focal=760)
    W, F, C, Z = 1.3, -1.35, 1.25, 14.0
    wall = P.mix(P.SLATE, P.PAPER_SHADE, 0.3)
    c.fill(P.mix(wall, P.NIGHT, 0.3))
    c.polygon(room.quad([(-W, C, 0.3), (W, C, 0.3), (W, C, Z), (-W, C, Z)]), fill=P.mix(wall, P.WHITE, 0.1))
    c.polygon(room.quad([(-W, F, 0.3), (W, F, 0.3), (W, F, Z), (-W, F, Z)]), fill=P.mix(P.STEEL, P.NIGHT, 0.35))
    c.polygon(room.wallX(-W, F, C, 0.3, Z), fill=P.mix(wall, P.DUSK_ROSE, 0.15))
    c.polygon(room.wallX(W, F, C, 0.3, Z), fill=P.mix(wall, P.NIGHT, 0.22))
    end = room.front(-W, W, F, C, Z)
    c.rect(end, fill=wall)
    window(c, room.front(-0.7, 0.7, -0.4, 0.9, Z), [(0, P.SLATE), (1, P.DUSK_ROSE)], mullions=(2, 1), seed=3,
           frameWidth=3)
    # Floor tiles and their shine.
    for i in range(1, 8):
        x = -W + 2 * W * i / 8
        c.line([room.project(x, F, 0.4), room.project(x, F, Z)], fill=P.NIGHT + (60,), width=2)
    z = 0.6
    while z < Z:
        c.line([room.project(-W, F, z), room.project(W, F, z)], fill=P.NIGHT + (50,), width=2)
        z *= 1.35
    # Windows on the left wall.
    stops = [(0, P.mix(P.DUSK_NAVY, P.SLATE, 0.4)), (1, P.mix(P.DUSK_ROSE, P.AMBER_SOFT, 0.4))]
    for k in range(7):
        z0 = 0.8 + k * 1.8
        z1 = z0 + 1.2
        q = room.wallX(-W, -0.2, 1.0, z0, min(z1, Z - 0.1))
        c.polygon(q, fill=stops[1][1])
        c.polygon(subQuad(q, 0, 1, 0, 0.55), fill=P.mix(stops[0][1], stops[1][1], 0.4))
        c.polygon(subQuad(q, 0.48, 0.52, 0, 1), fill=P.BLUE_GREY)
        c.polygon(q, outline=P.BLUE_GREY, width=5)
        with c.layer(blur=16, opacity=0.3) as L:
            L.polygon(room.floorQuad(-W, -W + 1.2, F, z0 + 0.3, z1 + 0.5), fill=P.AMBER_SOFT + (220,))
    # Classroom doors on the right wall.
    for k in range(5):
        z0 = 1.2 + k * 2.6
        q = room.wallX(W, F, 0.75, z0, z0 + 0.9)
        c.polygon(q, fill=P.mix(P.WOOD, P.SLATE, 0.3))
        c.polygon(subQuad(q, 0.15, 0.85, 0.08, 0.38), fill=P.mix(P.AMBER_SOFT, P.SLATE, 0.5))
        c.polygon(q, outline=P.mix(P.WOOD_DARK, P.NIGHT, 0.3), width=4)
        sign = room.wallX(W, 0.85, 1.02, z0 + 0.25, z0 + 0.65)
        c.polygon(sign, fill=P.CREAM)
    # Lamps down the ceiling.
    for k in range(8):
        z = 1.0 + k * 1.7
        q = room.floorQuad(-0.25, 0.25, C - 0.01, z, z + 0.3)
        c.polygon(q, fill=P.LAMP)
        p = room.project(0, C - 0.1, z + 0.15)
        c.glow(p[0], p[1], 160 / (1 + z * 0.5), P.LAMP + (255,), strength=0.45)
        fp = room.project(0, F, z + 0.2)
        with c.layer(blur=14, opacity=0.35) as L:
            r = 200 / (1 + z * 0.6)
            L.ellipse((fp[0] - r * 1.4, fp[1] - r * 0.22, fp[0] + r * 1.4, fp[1] + r * 0.22), fill=P.LAMP + (255,))
    c.vignette(0.55, color=P.NIGHT)


def library(c):
    """The school library: tall shelves on three sides, warm hanging lamps, a long reading table."""
    room = Room(vx=960, vy=450, focal=820)
    W, F, C, Z = 2.1, -1.3, 1.9, 3.6
    woodWall = P.mix(P.WOOD_DARK, P.DUSK_NAVY, 0.3)
    c.fill(woodWall)
    c.polygon(room.quad([(-W, C, 0.2), (W, C, 0.2), (W, C, Z), (-W, C, Z)]), fill=P.mix(P.WOOD_DARK, P.NIGHT, 0.4))
    c.polygon(room.quad([(-W, F, 0.2), (W, F, 0.2), (W, F, Z), (-W, F, Z)]), fill=P.mix(P.ROSE_DEEP, P.WOOD_DARK, 0.6))
    c.polygon(room.wallX(-W, F, C, 0.2, Z), fill=woodWall)
    c.polygon(room.wallX(W, F, C, 0.2, Z), fill=woodWall)
    spines = [P.ROSE_DEEP, P.mix(P.ROSE_DEEP, P.NIGHT, 0.3), P.BROWN, P.BROWN_DEEP, P.AMBER_DEEP,
              P.mix(P.SLATE, P.NIGHT, 0.2), P.BLUE_GREY, (74, 92, 78), P.mix(P.PAPER_SHADE, P.BROWN, 0.3),
              P.DUSK_NAVY]
    # Back wall: a frontal shelf with an arched window in the middle.
    bx0, by0, bx1, by1 = room.front(-W, W, F, C, Z)
    c.rect((bx0, by0, bx1, by1), fill=P.mix(P.WOOD, P.NIGHT, 0.3))
    wx0, wy0, wx1, wy1 = room.front(-0.45, 0.45, 0.0, 1.45, Z)
    window(c, (wx0, wy0, wx1, wy1), [(0, P.DUSK_NAVY), (1, P.mix(P.SLATE, P.DUSK_ROSE, 0.5))], mullions=(2, 3),
           seed=8, frameWidth=5, frame=P.WOOD_DARK)
    shelfRows = 6
    for side in (-1, 1):
        sx0 = bx0 if side < 0 else wx1 + 20
        sx1 = wx0 - 20 if side < 0 else bx1
        for r in range(shelfRows):
            y0 = by0 + 20 + r * (by1 - by0 - 40) / shelfRows
            y1 = y0 + (by1 - by0 - 40) / shelfRows
            books(c, (sx0 + 8, y0 + 6, sx1 - 8, y1 - 6), seed=r * 7 + side, colors=spines)
            c.rect((sx0, y1 - 6, sx1, y1), fill=P.WOOD)
    # Side walls: shelves in perspective.
    for side in (-1, 1):
        x = side * W
        for r in range(7):
            y1 = F + 0.1 + r * (C - F - 0.2) / 7
            y0 = y1 + (C - F - 0.2) / 7 - 0.05
            q = room.wallX(x, y1, y0, 0.25, Z)
            q = [q[0], q[1], q[2], q[3]] if side < 0 else [q[1], q[0], q[3], q[2]]
            booksOnQuad(c, q, seed=40 + r * 3 + side, colors=spines)
            c.polygon(room.wallX(x, y1 - 0.04, y1, 0.25, Z), fill=P.WOOD)
    # Reading table down the middle.
    top = P.mix(P.WOOD, P.AMBER_SOFT, 0.2)
    room.box(c, -0.7, 0.7, F + 0.68, F + 0.76, 1.1, 3.0, top, P.WOOD_DARK, P.WOOD_DARK)
    for lx in (-0.65, 0.6):
        c.rect(room.front(lx, lx + 0.06, F, F + 0.68, 1.12), fill=P.WOOD_DARK)
    # Books and a lamp on the table.
    p = room.project(-0.3, F + 0.76, 2.2)
    c.rect((p[0] - 30, p[1] - 16, p[0] + 30, p[1]), fill=P.ROSE_DEEP)
    c.rect((p[0] - 24, p[1] - 26, p[0] + 26, p[1] - 16), fill=P.PAPER)
    q = room.project(0.35, F + 0.76, 1.8)
    c.rect((q[0] - 3, q[1] - 70, q[0] + 3, q[1]), fill=P.BROWN_DEEP)
    c.polygon([(q[0] - 34, q[1] - 66), (q[0] + 34, q[1] - 66), (q[0] + 20, q[1] - 96), (q[0] - 20, q[1] - 96)],
              fill=(60, 96, 82))
    c.glow(q[0], q[1] - 50, 140, P.AMBER_SOFT + (255,), strength=0.45)
    # Hanging lamps.
    for x, z in ((-1.0, 1.4), (1.0, 1.4), (-1.0, 2.6), (1.0, 2.6), (0, 2.0)):
        top3 = room.project(x, C, z)
        bulb = room.project(x, C - 0.55, z)
        c.line([top3, bulb], fill=P.NIGHT, width=2)
        r = 40 / z
        c.pieslice((bulb[0] - r, bulb[1] - r * 0.7, bulb[0] + r, bulb[1] + r * 0.7), 180, 360, fill=P.AMBER_DEEP)
        c.glow(bulb[0], bulb[1] + 6, 200 / z, P.LAMP + (255,), strength=0.55)
    motes(c, 4, 90, (300, 200, 1620, 900), alpha=(30, 110))
    c.vignette(0.55, color=P.NIGHT)


def libraryBasement(c):
    """Under the library: a low concrete store room, dusty shelves, one bare bulb, a door left ajar."""
    room = Room(vx=1040, vy=520, focal=780)
    W, F, C, Z = 1.7, -1.25, 1.05, 5.0
    concrete = P.mix(P.BLUE_GREY, P.NIGHT, 0.45)
    c.fill(P.mix(concrete, P.NIGHT, 0.4))
    c.polygon(room.quad([(-W, C, 0.2), (W, C, 0.2), (W, C, Z), (-W, C, Z)]), fill=P.mix(concrete, P.NIGHT, 0.5))
    c.polygon(room.quad([(-W, F, 0.2), (W, F, 0.2), (W, F, Z), (-W, F, Z)]), fill=P.mix(concrete, P.WOOD_DARK, 0.3))
    c.polygon(room.wallX(-W, F, C, 0.2, Z), fill=concrete)
    c.polygon(room.wallX(W, F, C, 0.2, Z), fill=P.mix(concrete, P.NIGHT, 0.25))
    c.rect(room.front(-W, W, F, C, Z), fill=P.mix(concrete, P.SLATE, 0.15))
    # Pipes along the ceiling.
    for y, wdt in ((C - 0.12, 10), (C - 0.25, 6)):
        c.line([room.project(-W + 0.05, y, 0.5), room.project(-W + 0.05, y, Z)], fill=P.mix(P.STEEL, P.NIGHT, 0.5),
               width=wdt)
    # The door at the back, light leaking through.
    dx0, dy0, dx1, dy1 = room.front(0.2, 0.85, F, 0.55, Z)
    c.rect((dx0 - 10, dy0 - 10, dx1 + 10, dy1), fill=P.mix(P.WOOD_DARK, P.NIGHT, 0.5))
    c.rect((dx0, dy0, dx1, dy1), fill=P.mix(P.LAMP, P.AMBER, 0.3))
    c.polygon([(dx0, dy0), (dx0 + (dx1 - dx0) * 0.78, dy0 + 10), (dx0 + (dx1 - dx0) * 0.78, dy1 - 6), (dx0, dy1)],
              fill=P.mix(P.WOOD, P.NIGHT, 0.4))
    c.glow(dx1 - 14, (dy0 + dy1) / 2, 120, P.AMBER + (255,), strength=0.5, ry=200)
    with c.layer(blur=18, opacity=0.45) as L:
        L.polygon([(dx1 - 22, dy1), (dx1, dy1), (dx1 + 260, 1080), (dx1 - 60, 1080)], fill=P.AMBER_SOFT + (200,))
    # Old shelves on both sides with boxes and books.
    dusty = [P.mix(P.BROWN, P.SLATE, 0.4), P.mix(P.ROSE_DEEP, P.SLATE, 0.5), P.mix(P.PAPER_SHADE, P.SLATE, 0.5),
             P.mix(P.WOOD, P.NIGHT, 0.3), P.mix(P.BLUE_GREY, P.NIGHT, 0.1)]
    for side in (-1, 1):
        x = side * (W - 0.02)
        for r in range(4):
            y1 = F + 0.15 + r * 0.55
            q = room.wallX(x, y1, y1 + 0.42, 0.5, Z - 0.3)
            q = q if side < 0 else [q[1], q[0], q[3], q[2]]
            booksOnQuad(c, q, seed=90 + r + side * 10, colors=dusty)
            c.polygon(room.wallX(x, y1 - 0.05, y1, 0.5, Z - 0.3), fill=P.mix(P.WOOD_DARK, P.NIGHT, 0.3))
    # Stacked boxes on the floor.
    for x, z, h in ((-1.1, 2.4, 0.5), (-0.9, 3.2, 0.35), (1.0, 2.0, 0.6), (0.9, 3.5, 0.3)):
        room.box(c, x, x + 0.45, F, F + h, z, z + 0.4, P.mix(P.PAPER_SHADE, P.BROWN, 0.5), P.mix(P.BROWN, P.NIGHT, 0.3),
                 P.mix(P.BROWN, P.NIGHT, 0.5))
    # The bulb.
    b = room.project(-0.2, C - 0.45, 2.2)
    c.line([room.project(-0.2, C, 2.2), b], fill=P.NIGHT, width=2)
    c.glow(b[0], b[1], 460, P.AMBER + (255,), strength=0.32)
    c.glow(b[0], b[1], 60, P.LAMP + (255,), strength=0.9)
    c.circle(b[0], b[1] + 6, 9, fill=P.LAMP)
    motes(c, 9, 160, (400, 150, 1700, 900), color=P.AMBER_SOFT, alpha=(25, 90), size=(1, 3))
    c.vignette(0.8, color=P.NIGHT)


# Where the story screen's four-digit answer field lays out its digits and its confirm area: fractions
# (x, y, width, height) of a picture area of aspect 1.2615117 fitted into the screen, y from the bottom.
LockAspect = 1.2615117
LockDigitRects = [(0.112, 0.7, 0.108, 0.17), (0.29, 0.7, 0.108, 0.17), (0.452, 0.7, 0.108, 0.17),
                  (0.63, 0.7, 0.108, 0.17)]
LockSubmitRect = (0.75, 0.555, 0.2, 0.16)


def _lockBox(rect, width=1920, height=1080):
    """The screen box (left, top, right, bottom; y down) of a rectangle of the answer field's picture area."""
    areaW, areaH = (height * LockAspect, height) if width / height > LockAspect else (width, width / LockAspect)
    x0, y0 = (width - areaW) / 2, (height - areaH) / 2
    rx, ry, rw, rh = rect
    left, bottom = x0 + rx * areaW, height - (y0 + ry * areaH)
    return (left, bottom - rh * areaH, left + rw * areaW, bottom)


def libraryBasementLock(c):
    """The store room's iron door close up: a brass plate with four digit windows and a push button, placed
    where the four-digit answer field shows its digits and takes its confirm click."""
    c.vgradient([(0, P.mix(P.BLUE_GREY, P.NIGHT, 0.55)), (1, P.mix(P.WOOD_DARK, P.NIGHT, 0.55))])
    # Riveted iron door panels.
    iron = P.mix(P.SLATE, P.NIGHT, 0.45)
    for x0, x1 in ((120, 940), (980, 1800)):
        c.rrect((x0, -20, x1, 1120), 10, fill=iron, outline=P.mix(iron, P.NIGHT, 0.5), width=4)
        for y in range(40, 1080, 120):
            for x in (x0 + 26, x1 - 26):
                c.circle(x, y, 7, fill=P.mix(P.STEEL, P.NIGHT, 0.35))
                c.circle(x - 2, y - 2, 3, fill=P.mix(P.STEEL, P.FOG, 0.2))
    c.rect((940, -20, 980, 1120), fill=P.mix(iron, P.NIGHT, 0.7))
    # The handle and the paper sign of the store room.
    c.rrect((1010, 640, 1060, 900), 20, fill=P.mix(P.STEEL, P.NIGHT, 0.2), outline=P.NIGHT, width=3)
    c.rrect((520, 720, 860, 860), 8, fill=P.mix(P.PAPER_SHADE, P.SLATE, 0.35))
    c.rect((540, 740, 840, 840), outline=P.mix(P.INK_SOFT, P.SLATE, 0.4), width=2)
    c.text((690, 790), "旧 书 库", 58, P.mix(P.INK, P.SLATE, 0.25), kind="serifbold")
    # The brass plate behind the digit windows and the button.
    digits = [_lockBox(r) for r in LockDigitRects]
    button = _lockBox(LockSubmitRect)
    plate = (digits[0][0] - 70, digits[0][1] - 70, button[2] + 50, button[3] + 60)
    c.rrect((plate[0] + 10, plate[1] + 16, plate[2] + 10, plate[3] + 16), 36, fill=P.alpha(P.NIGHT, 150))
    c.rrect(plate, 36, fill=P.AMBER_DEEP, outline=P.BROWN_DEEP, width=6)
    c.rrect((plate[0] + 16, plate[1] + 16, plate[2] - 16, plate[3] - 16), 26, outline=P.mix(P.AMBER, P.LAMP, 0.3),
            width=3)
    for x, y in ((plate[0] + 40, plate[1] + 40), (plate[2] - 40, plate[1] + 40), (plate[0] + 40, plate[3] - 40),
                 (plate[2] - 40, plate[3] - 40)):
        c.circle(x, y, 10, fill=P.BROWN_DEEP)
        c.circle(x - 3, y - 3, 4, fill=P.AMBER_SOFT)
    # Digit windows: cream wheels behind glass, so the field's dark digits read on them.
    for left, top, right, bottom in digits:
        c.rrect((left - 10, top - 10, right + 10, bottom + 10), 16, fill=P.BROWN_DEEP)
        c.rrect((left, top, right, bottom), 12, fill=P.CREAM)
        c.vgradient([(0, P.alpha(P.PAPER_SHADE, 255)), (0.22, P.alpha(P.CREAM, 0)), (0.78, P.alpha(P.CREAM, 0)),
                     (1, P.alpha(P.PAPER_SHADE, 255))], box=(left, top, right, bottom))
        c.line([(left + 12, top + 18), (right - 30, top + 18)], fill=P.alpha(P.WHITE, 150), width=4)
    # The push button with its caption.
    cx, cy = (button[0] + button[2]) / 2, (button[1] + button[3]) / 2
    r = min(button[2] - button[0], button[3] - button[1]) / 2 - 6
    c.circle(cx, cy + 6, r, fill=P.BROWN_DEEP)
    c.circle(cx, cy, r, fill=P.ROSE_DEEP, outline=P.BROWN_DEEP, width=5)
    c.circle(cx - r * 0.25, cy - r * 0.3, r * 0.35, fill=P.alpha(P.ROSE_SOFT, 110))
    c.text((cx, cy), "确认", 44, P.CREAM, kind="bold")
    c.text(((digits[0][0] + digits[3][2]) / 2, digits[0][3] + 62), "输入正确的四位数字，然后按下按钮", 30,
           P.mix(P.BROWN_DEEP, P.NIGHT, 0.3))
    c.glow(960, 200, 900, P.AMBER + (255,), strength=0.18, ry=500)
    c.vignette(0.7, color=P.NIGHT)


def infirmary(c):
    """The school infirmary: pale walls, a bed behind a half-drawn curtain, rain on the window."""
    room = Room(vx=900, vy=480, focal=820)
    W, F, C, Z = 2.0, -1.3, 1.5, 3.4
    wall = P.mix(P.FOG, (200, 222, 222), 0.5)
    c.fill(P.mix(wall, P.SLATE, 0.3))
    c.polygon(room.quad([(-W, C, 0.2), (W, C, 0.2), (W, C, Z), (-W, C, Z)]), fill=P.mix(wall, P.WHITE, 0.3))
    c.polygon(room.quad([(-W, F, 0.2), (W, F, 0.2), (W, F, Z), (-W, F, Z)]), fill=P.mix(P.STEEL, P.FOG, 0.4))
    c.polygon(room.wallX(-W, F, C, 0.2, Z), fill=P.mix(wall, P.SLATE, 0.15))
    c.polygon(room.wallX(W, F, C, 0.2, Z), fill=P.mix(wall, P.SLATE, 0.25))
    c.rect(room.front(-W, W, F, C, Z), fill=wall)
    for i in range(1, 10):
        x = -W + 2 * W * i / 10
        c.line([room.project(x, F, 0.3), room.project(x, F, Z)], fill=P.SLATE + (50,), width=2)
    window(c, room.front(-1.2, 0.2, -0.1, 1.1, Z), [(0, P.SLATE), (0.7, P.mix(P.STEEL, P.DUSK_ROSE, 0.4)),
                                                    (1, P.mix(P.DUSK_ROSE, P.AMBER_SOFT, 0.4))],
           mullions=(2, 2), seed=14, frame=P.FOG, frameWidth=8)
    # Cabinet with a red cross on the right of the back wall.
    cx0, cy0, cx1, cy1 = room.front(0.6, 1.5, F, 0.6, Z)
    c.rect((cx0, cy0, cx1, cy1), fill=P.CREAM, outline=P.STEEL, width=3)
    c.rect((cx0 + 6, (cy0 + cy1) / 2 - 2, cx1 - 6, (cy0 + cy1) / 2 + 2), fill=P.STEEL)
    mx, my = (cx0 + cx1) / 2, cy0 + (cy1 - cy0) * 0.25
    c.rect((mx - 20, my - 6, mx + 20, my + 6), fill=P.ROSE)
    c.rect((mx - 6, my - 20, mx + 6, my + 20), fill=P.ROSE)
    # Bed along the left wall, its head against the back wall.
    frame = P.mix(P.STEEL, P.FOG, 0.3)
    for lz in (1.75, 3.05):
        for lx in (-1.9, -1.0):
            c.rect(room.front(lx, lx + 0.05, F, F + 0.45, lz), fill=frame)
    room.box(c, -1.95, -0.95, F + 0.42, F + 0.62, 1.7, 3.1, P.CREAM, P.mix(P.FOG, P.STEEL, 0.25),
             P.mix(P.FOG, P.STEEL, 0.15))
    room.box(c, -1.85, -1.05, F + 0.62, F + 0.72, 2.75, 3.05, P.WHITE, P.FOG, P.FOG)
    room.box(c, -1.95, -0.95, F + 0.62, F + 0.67, 1.7, 2.5, P.mix(P.ROSE_SOFT, P.FOG, 0.5),
             P.mix(P.ROSE_SOFT, P.STEEL, 0.4), P.mix(P.ROSE_SOFT, P.STEEL, 0.3))
    c.rect(room.front(-1.95, -0.95, F + 0.62, F + 1.0, 3.15), outline=frame, width=5)
    # Curtain rail, the curtain drawn back behind the bed.
    c.line([room.project(-0.8, C - 0.1, 1.4), room.project(-0.8, C - 0.1, Z)], fill=P.STEEL, width=4)
    for k in range(4):
        z0 = 2.95 + k * 0.1
        q = room.wallX(-0.8, F + 0.2, C - 0.12, z0, z0 + 0.12)
        shade = P.mix(P.CREAM, (196, 214, 214), 0.35 + 0.3 * (k % 2))
        c.polygon(q, fill=shade + (235,))
    # A desk and stool on the right.
    room.box(c, 1.1, 1.95, F + 0.7, F + 0.76, 1.6, 2.4, P.mix(P.WOOD, P.CREAM, 0.4), P.mix(P.WOOD, P.SLATE, 0.3),
             P.mix(P.WOOD, P.SLATE, 0.45))
    c.rect(room.front(1.15, 1.9, F, F + 0.7, 1.62), fill=P.mix(P.WOOD, P.SLATE, 0.4))
    p = room.project(1.5, F + 0.76, 2.0)
    c.rect((p[0] - 40, p[1] - 14, p[0] + 10, p[1]), fill=P.ROSE_SOFT)
    c.circle(p[0] + 40, p[1] - 18, 14, fill=P.mix(P.AMBER_SOFT, P.WHITE, 0.3))
    # Window light across the floor and the soft afternoon haze.
    with c.layer(blur=24, opacity=0.3) as L:
        L.polygon(room.floorQuad(-1.2, 0.3, F, 1.6, 3.3), fill=P.AMBER_SOFT + (230,))
    c.glow(600, 380, 500, P.WHITE + (255,), strength=0.18)
    c.vignette(0.42, color=P.SLATE)


def stationPlatform(c):
    """A small station at night in the rain, seen from one platform across the tracks: the opposite
    platform under its lit canopy, the town behind."""
    c.vgradient([(0, P.NIGHT), (0.6, P.DUSK_NAVY), (1, P.mix(P.SLATE, P.DUSK_ROSE, 0.45))], (0, 0, 1920, 560))
    clouds(c, 31, 200, 240, P.BLUE_GREY, count=18, alpha=110)
    cityline(c, 32, 560, P.mix(P.DUSK_NAVY, P.BLUE_GREY, 0.5), count=34, minH=60, maxH=240, litChance=0.22)
    # Opposite platform: canopy, pillars, lamps, a bench and the station sign.
    roof = P.mix(P.NIGHT, P.BLUE_GREY, 0.25)
    c.polygon([(-20, 250), (1940, 250), (1940, 300), (-20, 318)], fill=roof)
    c.rect((-20, 300, 1940, 316), fill=P.mix(roof, P.STEEL, 0.35))
    c.rect((0, 316, 1920, 640), fill=P.mix(P.BLUE_GREY, P.NIGHT, 0.55))
    c.rect((0, 316, 1920, 360), fill=P.mix(P.BLUE_GREY, P.NIGHT, 0.35))
    for x in range(120, 1920, 360):
        c.rect((x - 10, 316, x + 10, 640), fill=P.mix(P.NIGHT, P.STEEL, 0.2))
    for x in range(300, 1920, 360):
        c.rect((x - 70, 318, x + 70, 330), fill=P.LAMP)
        c.glow(x, 330, 220, P.LAMP + (255,), strength=0.35, ry=140)
    # Station sign on the opposite platform.
    c.line([(860, 316), (860, 380)], fill=P.NIGHT, width=4)
    c.line([(1060, 316), (1060, 380)], fill=P.NIGHT, width=4)
    c.rrect((800, 380, 1120, 450), 8, fill=P.mix(P.CREAM, P.FOG, 0.3), outline=P.NIGHT, width=3)
    c.rect((816, 430, 1104, 438), fill=P.ROSE)
    # Bench and vending machine.
    c.rect((420, 560, 620, 576), fill=P.mix(P.WOOD, P.NIGHT, 0.2))
    c.rect((420, 520, 620, 532), fill=P.mix(P.WOOD, P.NIGHT, 0.2))
    for lx in (436, 596):
        c.rect((lx, 576, lx + 8, 620), fill=P.NIGHT)
    c.rect((1380, 470, 1480, 640), fill=P.mix(P.ROSE_DEEP, P.NIGHT, 0.2))
    c.rect((1392, 486, 1468, 560), fill=P.mix(P.LAMP, P.ROSE_SOFT, 0.3))
    c.glow(1430, 520, 90, P.LAMP + (255,), strength=0.35)
    # Platform edge, yellow line, and the track bed.
    c.rect((0, 640, 1920, 668), fill=P.mix(P.SLATE, P.NIGHT, 0.2))
    c.rect((0, 644, 1920, 652), fill=P.mix(P.AMBER, P.SLATE, 0.25))
    c.rect((0, 668, 1920, 700), fill=P.mix(P.NIGHT, P.SLATE, 0.15))
    c.vgradient([(0, P.mix(P.NIGHT, P.BLUE_GREY, 0.25)), (1, P.mix(P.NIGHT, P.WOOD_DARK, 0.2))], (0, 700, 1920, 850))
    for x in range(-20, 1940, 64):
        c.rect((x, 740, x + 34, 756), fill=P.mix(P.WOOD_DARK, P.NIGHT, 0.35))
        c.rect((x - 8, 800, x + 40, 818), fill=P.mix(P.WOOD_DARK, P.NIGHT, 0.35))
    for y in (736, 796):
        c.rect((0, y, 1920, y + 6), fill=P.mix(P.STEEL, P.AMBER_SOFT, 0.25))
    # Near platform, wet, with its own yellow line and lamp reflections.
    c.rect((0, 850, 1920, 880), fill=P.mix(P.SLATE, P.NIGHT, 0.1))
    c.vgradient([(0, P.mix(P.SLATE, P.NIGHT, 0.35)), (1, P.mix(P.NIGHT, P.BLUE_GREY, 0.15))], (0, 880, 1920, 1080))
    c.rect((0, 896, 1920, 910), fill=P.mix(P.AMBER, P.SLATE, 0.2))
    for x in range(0, 1920, 40):
        c.rect((x + 6, 898, x + 30, 908), fill=P.mix(P.AMBER_SOFT, P.SLATE, 0.2))
    reflections(c, [((x, 0), 40) for x in range(300, 1920, 360)], 910, length=160, alpha=70)
    # A signal light far down the line.
    c.circle(1820, 690, 8, fill=P.ROSE)
    c.glow(1820, 690, 40, P.ROSE + (255,), strength=0.7)
    rain(c, 700, 33, box=(0, 300, 1920, 1080), alpha=60, length=(24, 56))
    rain(c, 200, 34, box=(0, 0, 1920, 300), alpha=45, length=(20, 40))
    c.vignette(0.55)


def streetCrossingNight(c):
    """A rainy crossing at night: shop lights, a red pedestrian light, zebra stripes shining on wet asphalt."""
    c.vgradient([(0, P.NIGHT), (0.6, P.DUSK_NAVY), (1, P.mix(P.BLUE_GREY, P.DUSK_ROSE, 0.35))], (0, 0, 1920, 560))
    clouds(c, 41, 160, 220, P.BLUE_GREY, count=16, alpha=100)
    cityline(c, 42, 560, P.mix(P.NIGHT, P.BLUE_GREY, 0.45), count=30, minH=140, maxH=420, litChance=0.3)
    # Shop fronts along the far pavement.
    for i, x in enumerate(range(40, 1920, 300)):
        col = P.AMBER_SOFT if i % 2 == 0 else P.mix(P.ROSE_SOFT, P.LAMP, 0.4)
        c.rect((x, 440, x + 240, 560), fill=col + (230,))
        c.rect((x, 425, x + 240, 445), fill=P.mix(P.ROSE_DEEP if i % 3 == 0 else P.SLATE, P.NIGHT, 0.2))
        for k in range(3):
            c.rect((x + 12 + k * 76, 455, x + 72 + k * 76, 548), fill=P.mix(col, P.NIGHT, 0.45))
        c.glow(x + 120, 500, 160, col + (255,), strength=0.3)
    c.rect((0, 556, 1920, 580), fill=P.mix(P.SLATE, P.NIGHT, 0.3))
    # Road.
    c.vgradient([(0, P.mix(P.BLUE_GREY, P.NIGHT, 0.55)), (1, P.NIGHT)], (0, 580, 1920, 1080))
    room = Room(vx=960, vy=430, focal=700)
    F = -1.3
    for k in range(9):
        x = -4.0 + k * 1.0
        q = room.floorQuad(x, x + 0.55, F, 1.3, 3.2)
        c.polygon(q, fill=P.FOG + (170,))
    reflections(c, [((x + 120, 0), 70) for x in range(40, 1920, 300)], 580, color=P.AMBER_SOFT, length=420,
                alpha=60, blur=16)
    # The traffic light pole on the right, showing red.
    c.rect((1640, 260, 1654, 900), fill=P.NIGHT)
    c.rrect((1610, 250, 1684, 420), 10, fill=P.mix(P.NIGHT, P.SLATE, 0.2))
    c.circle(1647, 295, 22, fill=(236, 70, 80))
    c.glow(1647, 295, 70, (236, 70, 80, 255), strength=0.7)
    c.circle(1647, 375, 22, fill=P.mix(P.NIGHT, P.SLATE, 0.4))
    reflections(c, [((1647, 0), 26)], 900, color=(236, 90, 100), length=170, alpha=110)
    lampPost(c, 260, 920, 560, arm=1)
    rain(c, 1000, 43, alpha=70)
    rain(c, 260, 44, alpha=120, length=(50, 90), width=1.4)
    c.vignette(0.6)


def memoryVoid(c):
    """A dim, dreamlike place between memories: indigo depths, drifting lights and faint clock faces."""
    c.vgradient([(0, (14, 16, 34)), (0.55, (30, 32, 62)), (1, (54, 44, 76))])
    c.glow(960, 700, 700, P.DUSK_ROSE + (255,), strength=0.25, ry=300)
    rng = random.Random(51)
    with c.layer(blur=2, opacity=0.8) as L:
        for _ in range(6):
            x, y, r = rng.uniform(200, 1720), rng.uniform(150, 800), rng.uniform(60, 180)
            L.circle(x, y, r, outline=P.FOG + (110,), width=3)
            for k in range(12):
                import math
                a = k * math.pi / 6
                L.line([(x + math.cos(a) * r * 0.85, y + math.sin(a) * r * 0.85),
                        (x + math.cos(a) * r * 0.95, y + math.sin(a) * r * 0.95)], fill=P.FOG + (110,), width=3)
            a1, a2 = rng.uniform(0, 6.3), rng.uniform(0, 6.3)
            L.line([(x, y), (x + math.cos(a1) * r * 0.6, y + math.sin(a1) * r * 0.6)], fill=P.FOG + (120,), width=4)
            L.line([(x, y), (x + math.cos(a2) * r * 0.8, y + math.sin(a2) * r * 0.8)], fill=P.FOG + (120,), width=3)
    # A floor of faint light, like still water.
    c.vgradient([(0, (0, 0, 0, 0)), (1, P.mix(P.DUSK_ROSE, P.AMBER_SOFT, 0.3) + (70,))], (0, 760, 1920, 1080))
    for k in range(12):
        y = 790 + k * k * 2.2
        c.line([(0, y), (1920, y)], fill=P.FOG + (18 + k * 3,), width=1.5)
    for _ in range(70):
        x, y = rng.uniform(0, 1920), rng.uniform(80, 1000)
        r = rng.uniform(2, 7)
        c.glow(x, y, r * 4, P.AMBER_SOFT + (255,), strength=0.5)
        c.circle(x, y, r * 0.5, fill=P.LAMP + (220,))
    c.vignette(0.7, color=(6, 6, 16))


def coverBackground(c):
    """The title screen: the town from the hill at dusk, rain easing, the school's clock tower far off.
    The upper middle stays calm for the game's own title."""
    c.vgradient([(0, P.NIGHT), (0.35, P.DUSK_NAVY), (0.62, P.mix(P.SLATE, P.DUSK_ROSE, 0.55)),
                 (0.8, P.mix(P.DUSK_ROSE, P.AMBER_SOFT, 0.45))], (0, 0, 1920, 760))
    c.glow(1380, 640, 520, P.AMBER_SOFT + (255,), strength=0.35, ry=200)
    clouds(c, 61, 180, 200, P.BLUE_GREY, count=14, alpha=120, blur=30)
    clouds(c, 62, 560, 140, P.DUSK_ROSE, count=12, alpha=70, blur=30)
    cityline(c, 63, 760, P.mix(P.DUSK_NAVY, P.DUSK_ROSE, 0.25), count=40, minH=50, maxH=160, litChance=0.2)
    # The school with its clock tower on the far right.
    body = P.mix(P.DUSK_NAVY, P.BLUE_GREY, 0.35)
    c.rect((1300, 620, 1760, 770), fill=body)
    c.rect((1480, 520, 1580, 620), fill=body)
    c.polygon([(1470, 522), (1530, 480), (1590, 522)], fill=body)
    c.circle(1530, 568, 22, fill=P.mix(P.FOG, P.AMBER_SOFT, 0.5))
    rng = random.Random(64)
    for col in range(12):
        for row in range(2):
            if rng.random() < 0.5:
                c.rect((1320 + col * 36, 650 + row * 50, 1340 + col * 36, 680 + row * 50), fill=P.AMBER_SOFT + (200,))
    cityline(c, 65, 860, P.mix(P.NIGHT, P.DUSK_NAVY, 0.5), count=30, minH=80, maxH=240, litChance=0.35)
    # The hill in front, with a railing and a lamp.
    c.blob([(-100, 900), (500, 840), (1100, 880), (1700, 850), (2100, 900), (2100, 1200), (-100, 1200)], fill=P.NIGHT)
    for x in range(80, 1900, 70):
        c.rect((x, 830 + 20 * ((x // 70) % 2 == 0), x + 6, 930), fill=P.mix(P.NIGHT, P.BLUE_GREY, 0.3))
    c.line([(0, 852), (1920, 842)], fill=P.mix(P.NIGHT, P.BLUE_GREY, 0.35), width=6)
    lampPost(c, 1760, 1000, 520, arm=-1, glowRadius=160)
    # A lone figure with a rose umbrella at the railing.
    fx, fy = 560, 960
    c.polygon([(fx - 34, fy), (fx + 34, fy), (fx + 22, fy - 150), (fx - 22, fy - 150)], fill=(12, 14, 26))
    c.circle(fx, fy - 176, 26, fill=(12, 14, 26))
    c.line([(fx, fy - 230), (fx + 4, fy - 110)], fill=(12, 14, 26), width=4)
    c.chord((fx - 130, fy - 320, fx + 130, fy - 170), 180, 360, fill=P.ROSE)
    for a in (180, 225, 270, 315):
        c.pieslice((fx - 130, fy - 320, fx + 130, fy - 170), a, a + 22.5, fill=P.ROSE_DEEP + (90,))
    rain(c, 500, 66, alpha=50)
    c.vignette(0.5)
