"""A small drawing surface over Pillow: shapes drawn at twice the final size and scaled down, so every
edge is smooth; every shape is alpha-blended over what lies below; layers can be blurred and faded.

Coordinates are always in final pixels (floats are fine); the canvas scales them itself.
"""

import math
import os
from contextlib import contextmanager

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

FontDirectory = "/usr/share/fonts/opentype/noto"
# Face 2 of the Noto CJK collections is the Simplified Chinese one.
FontFiles = {
    "sans": ("NotoSansCJK-Regular.ttc", 2),
    "bold": ("NotoSansCJK-Bold.ttc", 2),
    "serif": ("NotoSerifCJK-Regular.ttc", 2),
    "serifbold": ("NotoSerifCJK-Bold.ttc", 2),
}
_fontCache = {}


def font(kind, pixelSize):
    key = (kind, int(pixelSize))
    if key not in _fontCache:
        name, index = FontFiles[kind]
        path = os.path.join(FontDirectory, name)
        if not os.path.exists(path):
            # The serif collection is optional; the sans one is what the game itself needs.
            name, index = FontFiles["bold" if "bold" in kind else "sans"]
            path = os.path.join(FontDirectory, name)
        _fontCache[key] = ImageFont.truetype(path, max(1, int(pixelSize)), index=index)
    return _fontCache[key]


def _rgba(color):
    if color is None:
        return None
    if len(color) == 3:
        return tuple(color) + (255,)
    return tuple(int(c) for c in color)


class Canvas:
    def __init__(self, width, height, background=None, ss=2):
        self.width = width
        self.height = height
        self.ss = ss
        self.img = Image.new("RGBA", (width * ss, height * ss), _rgba(background) or (0, 0, 0, 0))

    # ----- coordinates
    def s(self, v):
        return v * self.ss

    def _box(self, box):
        x0, y0, x1, y1 = box
        return [self.s(min(x0, x1)), self.s(min(y0, y1)), self.s(max(x0, x1)), self.s(max(y0, y1))]

    def _composite(self, bounds, drawFunction, pad=4):
        """Draws into a transparent patch covering `bounds` (scaled pixels) and blends it in."""
        x0 = max(0, int(math.floor(bounds[0])) - pad)
        y0 = max(0, int(math.floor(bounds[1])) - pad)
        x1 = min(self.img.width, int(math.ceil(bounds[2])) + pad)
        y1 = min(self.img.height, int(math.ceil(bounds[3])) + pad)
        if x1 <= x0 or y1 <= y0:
            return
        patch = Image.new("RGBA", (x1 - x0, y1 - y0), (0, 0, 0, 0))
        drawFunction(ImageDraw.Draw(patch), x0, y0)
        region = self.img.crop((x0, y0, x1, y1))
        self.img.paste(Image.alpha_composite(region, patch), (x0, y0))

    # ----- fills
    def fill(self, color):
        self.rect((0, 0, self.width, self.height), fill=color)

    def vgradient(self, stops, box=None):
        """Vertical gradient; `stops` is a list of (t, colour) with t from 0 (top) to 1 (bottom)."""
        box = box or (0, 0, self.width, self.height)
        x0, y0, x1, y1 = [int(round(v)) for v in self._box(box)]
        h, w = y1 - y0, x1 - x0
        if h <= 0 or w <= 0:
            return
        t = (np.arange(h) + 0.5) / h
        column = np.zeros((h, 4), dtype=np.float32)
        ts = [p[0] for p in stops]
        for channel in range(4):
            values = [_rgba(p[1])[channel] for p in stops]
            column[:, channel] = np.interp(t, ts, values)
        array = np.repeat(column[:, None, :], w, axis=1)
        self._blendArray(array, x0, y0)

    def hgradient(self, stops, box=None):
        box = box or (0, 0, self.width, self.height)
        x0, y0, x1, y1 = [int(round(v)) for v in self._box(box)]
        h, w = y1 - y0, x1 - x0
        if h <= 0 or w <= 0:
            return
        t = (np.arange(w) + 0.5) / w
        row = np.zeros((w, 4), dtype=np.float32)
        ts = [p[0] for p in stops]
        for channel in range(4):
            values = [_rgba(p[1])[channel] for p in stops]
            row[:, channel] = np.interp(t, ts, values)
        array = np.repeat(row[None, :, :], h, axis=0)
        self._blendArray(array, x0, y0)

    def _blendArray(self, array, x0, y0):
        h, w = array.shape[:2]
        patch = Image.fromarray(np.clip(array + 0.5, 0, 255).astype(np.uint8), "RGBA")
        region = self.img.crop((x0, y0, x0 + w, y0 + h))
        self.img.paste(Image.alpha_composite(region, patch), (x0, y0))

    def glow(self, cx, cy, rx, color, strength=1.0, ry=None, falloff=2.0):
        """A soft light: alpha falls from `strength` at the centre like exp(-(d/r)^falloff)."""
        ry = ry or rx
        scx, scy, srx, sry = self.s(cx), self.s(cy), self.s(rx), self.s(ry)
        x0, x1 = int(max(0, scx - srx * 2.6)), int(min(self.img.width, scx + srx * 2.6))
        y0, y1 = int(max(0, scy - sry * 2.6)), int(min(self.img.height, scy + sry * 2.6))
        if x1 <= x0 or y1 <= y0:
            return
        ys, xs = np.mgrid[y0:y1, x0:x1].astype(np.float32)
        d = np.sqrt(((xs + 0.5 - scx) / srx) ** 2 + ((ys + 0.5 - scy) / sry) ** 2)
        a = np.exp(-(d ** falloff)) * strength * (_rgba(color)[3] / 255.0)
        array = np.zeros((y1 - y0, x1 - x0, 4), dtype=np.float32)
        array[..., :3] = _rgba(color)[:3]
        array[..., 3] = np.clip(a, 0, 1) * 255
        self._blendArray(array, x0, y0)

    def vignette(self, strength=0.5, color=(0, 0, 0)):
        w, h = self.img.size
        ys, xs = np.mgrid[0:h, 0:w].astype(np.float32)
        d = np.sqrt(((xs / w - 0.5) / 0.5) ** 2 + ((ys / h - 0.5) / 0.5) ** 2) / math.sqrt(2)
        a = np.clip((d - 0.45) / 0.55, 0, 1) ** 1.6 * strength
        array = np.zeros((h, w, 4), dtype=np.float32)
        array[..., :3] = color
        array[..., 3] = a * 255
        self._blendArray(array, 0, 0)

    # ----- shapes
    def rect(self, box, fill=None, outline=None, width=1):
        b = self._box(box)
        self._composite(b, lambda d, ox, oy: d.rectangle(
            [b[0] - ox, b[1] - oy, b[2] - ox - 1, b[3] - oy - 1], fill=_rgba(fill), outline=_rgba(outline),
            width=int(self.s(width))))

    def rrect(self, box, radius, fill=None, outline=None, width=1):
        b = self._box(box)
        r = self.s(radius)
        self._composite(b, lambda d, ox, oy: d.rounded_rectangle(
            [b[0] - ox, b[1] - oy, b[2] - ox - 1, b[3] - oy - 1], radius=r, fill=_rgba(fill),
            outline=_rgba(outline), width=int(self.s(width))))

    def ellipse(self, box, fill=None, outline=None, width=1):
        b = self._box(box)
        self._composite(b, lambda d, ox, oy: d.ellipse(
            [b[0] - ox, b[1] - oy, b[2] - ox, b[3] - oy], fill=_rgba(fill), outline=_rgba(outline),
            width=int(self.s(width))))

    def circle(self, cx, cy, r, fill=None, outline=None, width=1):
        self.ellipse((cx - r, cy - r, cx + r, cy + r), fill, outline, width)

    def polygon(self, points, fill=None, outline=None, width=1):
        pts = [(self.s(x), self.s(y)) for x, y in points]
        b = [min(p[0] for p in pts), min(p[1] for p in pts), max(p[0] for p in pts), max(p[1] for p in pts)]

        def draw(d, ox, oy):
            shifted = [(x - ox, y - oy) for x, y in pts]
            d.polygon(shifted, fill=_rgba(fill))
            if outline is not None:
                d.line(shifted + [shifted[0]], fill=_rgba(outline), width=int(self.s(width)), joint="curve")

        self._composite(b, draw, pad=int(self.s(width)) + 4)

    def line(self, points, fill, width=1, rounded=True):
        pts = [(self.s(x), self.s(y)) for x, y in points]
        w = max(1, int(round(self.s(width))))
        b = [min(p[0] for p in pts), min(p[1] for p in pts), max(p[0] for p in pts), max(p[1] for p in pts)]

        def draw(d, ox, oy):
            shifted = [(x - ox, y - oy) for x, y in pts]
            d.line(shifted, fill=_rgba(fill), width=w, joint="curve" if rounded else None)
            if rounded and w > 2:
                for x, y in (shifted[0], shifted[-1]):
                    d.ellipse([x - w / 2, y - w / 2, x + w / 2, y + w / 2], fill=_rgba(fill))

        self._composite(b, draw, pad=w + 4)

    def arc(self, box, start, end, fill, width=1):
        b = self._box(box)
        self._composite(b, lambda d, ox, oy: d.arc(
            [b[0] - ox, b[1] - oy, b[2] - ox, b[3] - oy], start, end, fill=_rgba(fill),
            width=max(1, int(self.s(width)))), pad=int(self.s(width)) + 4)

    def chord(self, box, start, end, fill, outline=None, width=1):
        b = self._box(box)
        self._composite(b, lambda d, ox, oy: d.chord(
            [b[0] - ox, b[1] - oy, b[2] - ox, b[3] - oy], start, end, fill=_rgba(fill), outline=_rgba(outline),
            width=max(1, int(self.s(width)))), pad=int(self.s(width)) + 4)

    def pieslice(self, box, start, end, fill):
        b = self._box(box)
        self._composite(b, lambda d, ox, oy: d.pieslice(
            [b[0] - ox, b[1] - oy, b[2] - ox, b[3] - oy], start, end, fill=_rgba(fill)))

    def curve(self, points, fill, width=1, steps=40):
        """A smooth line through control points (Catmull-Rom)."""
        self.line(smooth(points, steps), fill, width)

    def blob(self, points, fill, steps=24):
        """A closed smooth shape through `points`."""
        self.polygon(smoothClosed(points, steps), fill=fill)

    # ----- text
    def text(self, xy, content, size, fill, kind="sans", anchor="mm", stroke=0, strokeFill=None, spacing=0):
        f = font(kind, self.s(size))
        x, y = self.s(xy[0]), self.s(xy[1])
        strokeWidth = int(self.s(stroke))
        bbox = ImageDraw.Draw(self.img).multiline_textbbox(
            (x, y), content, font=f, anchor=anchor, stroke_width=strokeWidth, spacing=self.s(spacing)) \
            if "\n" in content else ImageDraw.Draw(self.img).textbbox(
                (x, y), content, font=f, anchor=anchor, stroke_width=strokeWidth)

        def draw(d, ox, oy):
            if "\n" in content:
                d.multiline_text((x - ox, y - oy), content, font=f, fill=_rgba(fill), anchor=anchor,
                                 stroke_width=strokeWidth, stroke_fill=_rgba(strokeFill),
                                 spacing=self.s(spacing))
            else:
                d.text((x - ox, y - oy), content, font=f, fill=_rgba(fill), anchor=anchor,
                       stroke_width=strokeWidth, stroke_fill=_rgba(strokeFill))

        self._composite(bbox, draw, pad=8)

    def textWidth(self, content, size, kind="sans"):
        f = font(kind, self.s(size))
        b = f.getbbox(content)
        return (b[2] - b[0]) / self.ss

    # ----- layers
    @contextmanager
    def layer(self, blur=0, opacity=1.0):
        """A transparent canvas of the same size; blurred, faded and blended in when the block ends."""
        sub = Canvas(self.width, self.height, ss=self.ss)
        yield sub
        self.blendLayer(sub, blur, opacity)

    def blendLayer(self, sub, blur=0, opacity=1.0):
        img = sub.img
        if blur > 0:
            img = img.filter(ImageFilter.GaussianBlur(self.s(blur)))
        if opacity < 1.0:
            a = np.asarray(img).astype(np.float32)
            a[..., 3] *= opacity
            img = Image.fromarray(np.clip(a, 0, 255).astype(np.uint8), "RGBA")
        self.img = Image.alpha_composite(self.img, img)

    def stamp(self, sub, cx, cy, angle=0.0, opacity=1.0):
        """Blends the canvas `sub` centred at (cx, cy), turned `angle` degrees counter-clockwise."""
        img = sub.img
        if angle:
            img = img.rotate(angle, resample=Image.BICUBIC, expand=True)
        if opacity < 1.0:
            a = np.asarray(img).astype(np.float32)
            a[..., 3] *= opacity
            img = Image.fromarray(np.clip(a, 0, 255).astype(np.uint8), "RGBA")
        x0 = int(round(self.s(cx) - img.width / 2))
        y0 = int(round(self.s(cy) - img.height / 2))
        full = Image.new("RGBA", self.img.size, (0, 0, 0, 0))
        full.paste(img, (x0, y0))
        self.img = Image.alpha_composite(self.img, full)

    def clipRounded(self, box, radius):
        """Keeps only what lies inside the rounded rectangle `box`."""
        mask = Canvas(self.width, self.height, ss=self.ss)
        mask.rrect(box, radius, fill=(0, 0, 0, 255))
        self.maskAlpha(mask)

    def maskAlpha(self, mask):
        """Multiplies the canvas alpha by the alpha of the canvas `mask` (same size)."""
        a = np.asarray(self.img).astype(np.float32)
        m = np.asarray(mask.img)[..., 3].astype(np.float32) / 255.0
        a[..., 3] *= m
        self.img = Image.fromarray(np.clip(a, 0, 255).astype(np.uint8), "RGBA")

    # ----- output
    def image(self):
        if self.ss == 1:
            return self.img.copy()
        return self.img.resize((self.width, self.height), Image.LANCZOS)

    def save(self, path, opaque=False):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        img = self.image()
        if opaque:
            img = img.convert("RGB")
        img.save(path, "PNG", optimize=True)
        return img


def smooth(points, steps=20):
    """Catmull-Rom spline through `points` (the end points are repeated)."""
    if len(points) < 3:
        return list(points)
    pts = [points[0]] + list(points) + [points[-1]]
    out = []
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        for k in range(steps):
            t = k / steps
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                                    + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in range(2)))
    out.append(tuple(points[-1]))
    return out


def smoothClosed(points, steps=20):
    """Closed Catmull-Rom spline through `points`."""
    n = len(points)
    out = []
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        for k in range(steps):
            t = k / steps
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2
                                    + (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in range(2)))
    return out
