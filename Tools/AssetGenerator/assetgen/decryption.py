"""The map scene's pictures: the campus map, its popup pictures (1920 x 1080, content inside the map
scene's fixed rectangles, the rest a dark veil), the three collectibles with their detail popups, and the
round icons for the map's buttons."""

import math
import random

from . import items
from . import palette as P
from .canvas import Canvas

Veil = (8, 10, 22, 150)

CluesRect = (392, 80, 1492, 906)
CollectionRect = (575, 176, 1379, 878)
PlusRect = (658, 660, 772, 779)
DetailRect = (575, 160, 1405, 845)
MemoryRect = (280, 158, 1640, 923)
PhoneRect = (612, 79, 1210, 1008)
SlotRects = [(658, 300, 773, 421), (841, 300, 957, 422), (1016, 300, 1132, 422)]
MemoryTextRect = (480, 270, 1420, 760)


def _veil(c):
    c.fill(Veil)


def _paperPanel(c, box, radius=26, color=P.PAPER):
    x0, y0, x1, y1 = box
    c.rrect((x0 + 8, y0 + 12, x1 + 8, y1 + 12), radius, fill=(0, 0, 0, 100))
    c.rrect(box, radius, fill=color)
    c.rrect((x0 + 14, y0 + 14, x1 - 14, y1 - 14), max(4, radius - 8), outline=P.AMBER_DEEP + (130,), width=3)


def _header(c, x, y, text):
    c.text((x, y), text, 44, P.BROWN_DEEP, kind="bold")
    w = c.textWidth(text, 44, kind="bold")
    c.rect((x - w / 2 - 40, y + 34, x + w / 2 + 40, y + 37), fill=P.ROSE + (170,))
    for sx in (-1, 1):
        px = x + sx * (w / 2 + 30)
        c.polygon([(px, y - 8), (px + 8, y), (px, y + 8), (px - 8, y)], fill=P.ROSE)


def cluesPopup(c):
    _veil(c)
    x0, y0, x1, y1 = CluesRect
    c.rrect((x0 + 8, y0 + 12, x1 + 8, y1 + 12), 22, fill=(0, 0, 0, 100))
    c.rrect(CluesRect, 22, fill=P.mix(P.WOOD, P.AMBER_SOFT, 0.35))
    rng = random.Random(3)
    for _ in range(320):
        x, y = rng.uniform(x0 + 10, x1 - 10), rng.uniform(y0 + 10, y1 - 10)
        c.circle(x, y, rng.uniform(1, 2.5), fill=P.WOOD_DARK + (int(rng.uniform(30, 80)),))
    c.rrect((x0 + 10, y0 + 10, x1 - 10, y1 - 10), 16, outline=P.WOOD_DARK, width=10)
    c.rrect((x0 + 380, y0 + 36, x1 - 380, y0 + 118), 12, fill=P.CREAM)
    c.text(((x0 + x1) / 2, y0 + 77), "线索", 44, P.BROWN_DEEP, kind="bold")
    notes = [
        ((590, 400), -4, P.CREAM, "雨夜的十字路口", ["刹车声之后，", "什么都记不清了。"]),
        ((950, 370), 3, P.mix(P.ROSE_SOFT, P.CREAM, 0.4), "图书馆的借书记录", ["最后一次借阅：", "下雨的星期五。"]),
        ((1300, 420), -2, P.mix(P.AMBER_SOFT, P.CREAM, 0.5), "地下室的门", ["需要四位数字", "才能打开。"]),
        ((730, 720), 4, P.mix(P.FOG, P.CREAM, 0.5), "记忆守夜人", ["他说：别回头看。"]),
        ((1150, 730), -5, P.CREAM, "一把粉色的伞", ["它去了哪里？"]),
    ]
    pins = []
    for (x, y), angle, color, title, lines in notes:
        card = Canvas(330, 230, ss=c.ss)
        card.rect((14, 18, 324, 226), fill=(0, 0, 0, 70))
        card.rect((8, 10, 318, 218), fill=color)
        card.text((163, 52), title, 30, P.INK, kind="bold")
        card.rect((40, 78, 286, 80), fill=P.ROSE + (150,))
        for i, line in enumerate(lines):
            card.text((163, 114 + i * 40), line, 26, P.INK_SOFT)
        c.stamp(card, x, y, angle=angle)
        pins.append((x, y - 95))
    # Red thread between the notes, then the pins over it.
    order = [0, 1, 2, 4, 3, 0]
    for a, b in zip(order, order[1:]):
        (ax, ay), (bx, by) = pins[a], pins[b]
        c.line([(ax, ay), ((ax + bx) / 2, (ay + by) / 2 + 30), (bx, by)], fill=(196, 64, 76, 210), width=3)
    for x, y in pins:
        c.circle(x + 2, y + 3, 11, fill=(0, 0, 0, 90))
        c.circle(x, y, 11, fill=P.ROSE_DEEP)
        c.circle(x - 3, y - 3, 4, fill=P.ROSE_SOFT)


def collectionPopup(c):
    _veil(c)
    _paperPanel(c, CollectionRect)
    x0, y0, x1, y1 = CollectionRect
    _header(c, (x0 + x1) / 2, y0 + 64, "收集物")
    for i, (sx0, sy0, sx1, sy1) in enumerate(SlotRects):
        c.rrect((sx0 - 10, sy0 - 10, sx1 + 10, sy1 + 10), 18, fill=P.mix(P.PAPER_SHADE, P.ROSE_SOFT, 0.25))
        c.rrect((sx0 - 10, sy0 - 10, sx1 + 10, sy1 + 10), 18, outline=P.AMBER_DEEP + (160,), width=3)
        c.rrect((sx0, sy0, sx1, sy1), 12, outline=P.CREAM, width=2)
        c.text(((sx0 + sx1) / 2, sy1 + 36), "第%d格" % (i + 1), 22, P.INK_SOFT)
    c.text(((x0 + x1) / 2 + 10, 540), "点击 ＋ 回到地图，选择要收集的物品", 26, P.INK_SOFT)
    # The plus button.
    px0, py0, px1, py1 = PlusRect
    cx, cy = (px0 + px1) / 2, (py0 + py1) / 2
    c.circle(cx + 3, cy + 5, 52, fill=(0, 0, 0, 60))
    c.circle(cx, cy, 52, fill=P.mix(P.ROSE, P.ROSE_DEEP, 0.2), outline=P.AMBER_SOFT, width=4)
    c.rrect((cx - 30, cy - 7, cx + 30, cy + 7), 5, fill=P.CREAM)
    c.rrect((cx - 7, cy - 30, cx + 7, cy + 30), 5, fill=P.CREAM)
    c.text((px1 + 30, cy), "添加收集物", 30, P.BROWN_DEEP, kind="bold", anchor="lm")
    for k in range(4):
        x = 1060 + k * 70
        c.line([(x, 700), (x - 6, 730)], fill=P.SLATE + (120,), width=3)


def memoryPopup(c):
    """An open journal; the right-hand block where the game writes the chapters is a lighter page turned
    8 degrees like the text block laid over it."""
    _veil(c)
    x0, y0, x1, y1 = MemoryRect
    c.rrect((x0 + 10, y0 + 14, x1 + 10, y1 + 14), 30, fill=(0, 0, 0, 110))
    c.rrect(MemoryRect, 30, fill=P.mix(P.ROSE_DEEP, P.WOOD_DARK, 0.45))
    # One large notebook page with a spiral binding along its top, so no fold runs through the text.
    book = Canvas(1100, 600, ss=c.ss)
    book.rrect((0, 20, 1100, 600), 14, fill=P.PAPER)
    book.vgradient([(0, P.WHITE + (40,)), (1, P.PAPER_SHADE + (150,))], (0, 20, 1100, 600))
    book.clipRounded((0, 20, 1100, 600), 14)
    for y in range(110, 580, 40):
        book.line([(50, y), (1050, y)], fill=P.mix(P.SLATE, P.PAPER, 0.6) + (90,), width=1.5)
    book.line([(120, 40), (120, 590)], fill=P.ROSE + (110,), width=2)
    for x in range(60, 1060, 46):
        book.circle(x, 44, 9, fill=P.mix(P.NIGHT, P.SLATE, 0.4))
        book.arc((x - 12, 8, x + 12, 48), 180, 360, fill=P.STEEL, width=4)
    c.stamp(book, (x0 + x1) / 2, (y0 + y1) / 2, angle=8)
    tx0, ty0, tx1, ty1 = MemoryTextRect
    block = Canvas(int(tx1 - tx0) + 40, int(ty1 - ty0) + 40, ss=c.ss)
    block.rrect((20, 20, tx1 - tx0 + 20, ty1 - ty0 + 20), 12, fill=P.CREAM + (150,))
    c.stamp(block, (tx0 + tx1) / 2, (ty0 + ty1) / 2, angle=8)
    # Ribbon bookmark, in the gap between the first school section and the family section (the journal's
    # texts must stay clear of it), and a pressed petal.
    c.polygon([(1100, 187), (1132, 183), (1160, 397), (1140, 377), (1126, 403)], fill=P.ROSE)
    c.ellipse((420, 780, 470, 806), fill=P.ROSE_SOFT + (200,))
    c.ellipse((450, 770, 490, 796), fill=P.ROSE_SOFT + (170,))


def phonePopup(c):
    _veil(c)
    x0, y0, x1, y1 = PhoneRect
    c.rrect((x0 + 10, y0 + 14, x1 + 10, y1 + 14), 64, fill=(0, 0, 0, 110))
    c.rrect(PhoneRect, 64, fill=(30, 32, 44))
    c.rrect((x0 + 6, y0 + 6, x1 - 6, y1 - 6), 58, outline=P.STEEL + (120,), width=3)
    sx0, sy0, sx1, sy1 = x0 + 28, y0 + 70, x1 - 28, y1 - 70
    c.vgradient([(0, (236, 232, 240)), (1, (222, 226, 236))], (sx0, sy0, sx1, sy1))
    c.rrect((x0 + 230, y0 + 28, x1 - 230, y0 + 46), 9, fill=(16, 16, 22))
    c.text((sx0 + 30, sy0 + 28), "18:42", 22, P.INK, kind="bold", anchor="lm")
    c.text((sx1 - 30, sy0 + 28), "小雨  76%", 20, P.INK_SOFT, anchor="rm")
    c.rect((sx0, sy0 + 56, sx1, sy0 + 140), fill=P.mix(P.ROSE_SOFT, P.CREAM, 0.3))
    c.circle(sx0 + 70, sy0 + 98, 30, fill=P.ROSE)
    c.text((sx0 + 70, sy0 + 98), "若", 28, P.CREAM, kind="bold")
    c.text((sx0 + 118, sy0 + 84), "方若溪", 30, P.INK, kind="bold", anchor="lm")
    c.text((sx0 + 118, sy0 + 118), "在线", 20, P.INK_SOFT, anchor="lm")
    messages = [
        (False, "今天也在下雨呢。"),
        (False, "放学后，图书馆见？"),
        (True, "好。我会带那把粉色的伞。"),
        (False, "路口那边车很多，\n过马路要小心哦。"),
    ]
    y = sy0 + 190
    for mine, text in messages:
        lines = text.split("\n")
        w = max(c.textWidth(line, 28) for line in lines) + 48
        h = 36 * len(lines) + 28
        if mine:
            bx1 = sx1 - 30
            bx0 = bx1 - w
            fill, ink = P.mix(P.AMBER_SOFT, P.CREAM, 0.2), P.INK
        else:
            bx0 = sx0 + 30
            bx1 = bx0 + w
            fill, ink = P.WHITE, P.INK
        c.rrect((bx0 + 2, y + 3, bx1 + 2, y + h + 3), 20, fill=(0, 0, 0, 30))
        c.rrect((bx0, y, bx1, y + h), 20, fill=fill)
        for i, line in enumerate(lines):
            c.text((bx0 + 24, y + 32 + i * 36), line, 28, ink, anchor="lm")
        y += h + 26
    c.rrect((sx0 + 20, sy1 - 90, sx1 - 20, sy1 - 30), 30, fill=P.WHITE, outline=P.FOG, width=2)
    c.text((sx0 + 50, sy1 - 60), "输入消息……", 24, P.MIST, anchor="lm")
    c.rrect(((x0 + x1) / 2 - 80, y1 - 40, (x0 + x1) / 2 + 80, y1 - 32), 4, fill=P.STEEL)


CollectibleDetails = {
    "rabbit1": ("兔子1", ["白色的兔子玩偶，", "耳朵里是粉色的。", "在图书馆窗台上找到，", "背后缝着一个“溪”字。"]),
    "rabbit2": ("兔子2", ["灰蓝色的兔子玩偶，", "围着琥珀色的围巾。", "它和白兔子像是一对，", "在操场看台下找到。"]),
    "keychain": ("钥匙扣", ["挂着一把小伞的钥匙扣。", "伞面是熟悉的粉色。", "金属环上有一道新的划痕。"]),
}


def collectibleDetailPopup(key):
    c = Canvas(1920, 1080)
    _veil(c)
    title, lines = CollectibleDetails[key]
    items.detailCard(c, key, title, lines, DetailRect)
    return c


def collectionIcon(key):
    return items.plainPicture(key, 256)


MapLabels = [
    ("教学楼", (520, 300)), ("图书馆", (1180, 250)), ("操场", (1230, 720)), ("小卖部", (420, 720)),
    ("校门口", (820, 990)), ("医务室", (260, 470)),
]


def mapBackground(c):
    """The campus seen from above, as a rain-washed paper map; the right edge is left clear for buttons."""
    c.vgradient([(0, P.mix(P.SLATE, P.MIST, 0.35)), (1, P.mix(P.BLUE_GREY, P.SLATE, 0.4))])
    rng = random.Random(17)
    # Lawns.
    for _ in range(14):
        x, y = rng.uniform(80, 1560), rng.uniform(80, 1000)
        c.blob([(x + rng.uniform(-160, -80), y + rng.uniform(-40, 40)), (x, y + rng.uniform(-120, -60)),
                (x + rng.uniform(80, 160), y + rng.uniform(-40, 40)), (x, y + rng.uniform(60, 120))],
               fill=(98, 124, 110, 110))
    # Paths.
    path = P.mix(P.PAPER_SHADE, P.MIST, 0.3)
    for pts in ([(820, 1100), (820, 860), (700, 600), (560, 420)], [(820, 860), (1000, 620), (1180, 380)],
                [(700, 600), (420, 640), (300, 520)], [(1000, 620), (1230, 700)], [(560, 420), (1180, 380)]):
        c.line(pts, fill=path, width=46)
        c.line(pts, fill=P.mix(path, P.WHITE, 0.3), width=30)
    # Buildings.
    roof = P.mix(P.ROSE_DEEP, P.SLATE, 0.45)
    _building(c, (360, 170, 700, 380), P.mix(P.CREAM, P.SLATE, 0.25), roof)
    _building(c, (1020, 130, 1340, 330), P.mix(P.AMBER_SOFT, P.CREAM, 0.5), P.mix(P.WOOD, P.ROSE_DEEP, 0.4))
    _building(c, (330, 640, 520, 780), P.mix(P.CREAM, P.AMBER_SOFT, 0.3), P.AMBER_DEEP)
    _building(c, (170, 400, 360, 520), P.mix(P.CREAM, P.FOG, 0.5), P.mix(P.ROSE, P.FOG, 0.3))
    # Playground: a running track.
    c.rrect((1010, 560, 1460, 860), 150, fill=(196, 112, 96))
    c.rrect((1050, 600, 1420, 820), 110, fill=(110, 146, 110))
    c.rrect((1010, 560, 1460, 860), 150, outline=P.CREAM + (160,), width=3)
    c.rrect((1030, 580, 1440, 840), 130, outline=P.CREAM + (120,), width=2)
    # School gate.
    c.rect((740, 940, 770, 1010), fill=P.WOOD_DARK)
    c.rect((870, 940, 900, 1010), fill=P.WOOD_DARK)
    c.rect((730, 930, 910, 948), fill=P.WOOD)
    # Trees.
    for _ in range(40):
        x, y = rng.uniform(60, 1580), rng.uniform(60, 1040)
        if any(bx0 - 30 < x < bx1 + 30 and by0 - 30 < y < by1 + 30 for bx0, by0, bx1, by1 in
               ((360, 170, 700, 380), (1020, 130, 1340, 330), (330, 640, 520, 780), (170, 400, 360, 520),
                (1010, 560, 1460, 860))):
            continue
        r = rng.uniform(18, 32)
        col = (86, 118, 100) if rng.random() < 0.7 else P.mix(P.ROSE_SOFT, P.ROSE, 0.3)
        c.circle(x + 4, y + 6, r, fill=(0, 0, 0, 50))
        c.circle(x, y, r, fill=col)
        c.circle(x - r * 0.3, y - r * 0.3, r * 0.35, fill=P.WHITE + (40,))
    for label, (x, y) in MapLabels:
        w = c.textWidth(label, 32, kind="bold") + 40
        c.rrect((x - w / 2, y - 26, x + w / 2, y + 26), 14, fill=P.CREAM + (235,), outline=P.BROWN + (180,), width=2)
        c.text((x, y), label, 32, P.BROWN_DEEP, kind="bold")
    # The right-hand strip where the scene puts its buttons.
    c.rect((1640, 0, 1920, 1080), fill=P.NIGHT + (120,))
    c.rect((1640, 0, 1644, 1080), fill=P.AMBER + (120,))
    # Compass rose.
    cx, cy = 140, 140
    c.circle(cx, cy, 60, fill=P.CREAM + (200,), outline=P.BROWN, width=3)
    c.polygon([(cx, cy - 50), (cx + 12, cy), (cx, cy + 50), (cx - 12, cy)], fill=P.ROSE_DEEP)
    c.polygon([(cx - 50, cy), (cx, cy - 12), (cx + 50, cy), (cx, cy + 12)], fill=P.BROWN + (160,))
    c.text((cx, cy - 76), "北", 24, P.BROWN_DEEP, kind="bold")
    with c.layer() as L:
        for _ in range(200):
            x, y = rng.uniform(0, 1640), rng.uniform(0, 1080)
            L.line([(x, y), (x + 3, y + 14)], fill=P.WHITE + (int(rng.uniform(30, 80)),), width=1.5)
    c.vignette(0.35)


def _building(c, box, wall, roof):
    x0, y0, x1, y1 = box
    c.rect((x0 + 10, y0 + 14, x1 + 10, y1 + 14), fill=(0, 0, 0, 70))
    c.rect(box, fill=wall)
    c.rect((x0, y0, x1, y0 + (y1 - y0) * 0.35), fill=roof)
    c.rect(box, outline=P.mix(wall, P.INK, 0.4), width=3)
    for x in range(int(x0) + 24, int(x1) - 20, 44):
        c.rect((x, y0 + (y1 - y0) * 0.5, x + 22, y0 + (y1 - y0) * 0.5 + 24), fill=P.mix(P.AMBER_SOFT, wall, 0.3))


Icons = {
    "icon_clues": "线索",
    "icon_collection": "收集",
    "icon_memory": "回忆",
    "icon_phone": "手机",
    "icon_back": "返回",
}


def mapIcon(key):
    """180 x 180: a round badge with a pictogram and its caption."""
    c = Canvas(180, 180)
    c.circle(93, 95, 80, fill=(0, 0, 0, 90))
    c.circle(90, 90, 80, fill=P.mix(P.ROSE, P.ROSE_DEEP, 0.25) if key != "icon_back" else P.BLUE_GREY)
    c.circle(90, 90, 80, outline=P.AMBER_SOFT, width=4)
    c.circle(90, 90, 70, outline=P.CREAM + (80,), width=2)
    ink = P.CREAM
    x, y = 90, 70
    if key == "icon_clues":
        c.circle(x - 8, y - 6, 24, outline=ink, width=7)
        c.line([(x + 10, y + 12), (x + 30, y + 32)], fill=ink, width=10)
    elif key == "icon_collection":
        c.rrect((x - 34, y - 14, x + 34, y + 34), 6, fill=ink)
        c.polygon([(x - 40, y - 14), (x - 26, y - 34), (x + 26, y - 34), (x + 40, y - 14)], fill=P.AMBER_SOFT)
        c.rect((x - 8, y - 4, x + 8, y + 10), fill=P.ROSE_DEEP)
    elif key == "icon_memory":
        c.polygon([(x, y - 20), (x - 40, y - 30), (x - 40, y + 28), (x, y + 36)], fill=ink)
        c.polygon([(x, y - 20), (x + 40, y - 30), (x + 40, y + 28), (x, y + 36)], fill=P.mix(ink, P.PAPER_SHADE, 0.6))
        c.polygon([(x + 20, y - 26), (x + 30, y - 28), (x + 30, y + 4), (x + 25, y - 2), (x + 20, y + 4)], fill=P.AMBER)
    elif key == "icon_phone":
        c.rrect((x - 22, y - 36, x + 22, y + 36), 8, fill=ink)
        c.rect((x - 16, y - 26, x + 16, y + 22), fill=P.mix(P.ROSE_DEEP, P.NIGHT, 0.3))
        c.circle(x, y + 29, 3, fill=P.ROSE_DEEP)
        c.rrect((x - 10, y - 14, x + 12, y - 4), 4, fill=P.AMBER_SOFT)
    elif key == "icon_back":
        c.polygon([(x - 36, y), (x - 6, y - 28), (x - 6, y - 12), (x + 34, y - 12), (x + 34, y + 12), (x - 6, y + 12),
                   (x - 6, y + 28)], fill=ink)
    c.text((90, 136), Icons[key], 28, P.CREAM, kind="bold")
    return c
