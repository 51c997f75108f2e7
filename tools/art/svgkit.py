"""Small SVG writing kit shared by every art module.

Sections: colours, number formatting, elements, shape geometry, the document.

Only the subset the game's rasteriser draws is produced: paths, circles,
ellipses, rects, polygons, lines, groups with transforms, opacity and
userSpaceOnUse gradients. No <use>, clipPath, <text>, filters or masks.
"""

import colorsys
import math

# --- colours -----------------------------------------------------------------


def _rgb(hexcol):
    h = hexcol.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def _hex(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(c * 255))) for c in rgb)


def shade(hexcol, amount):
    """Darker (amount < 0) or lighter (amount > 0) version of a colour, in HLS."""
    r, g, b = _rgb(hexcol)
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    if amount < 0:
        l = l * (1 + amount)
        s = min(1.0, s * 1.08)
    else:
        l = l + (1 - l) * amount
    return _hex(colorsys.hls_to_rgb(h, l, s))


def outline_of(hexcol):
    """The soft outline colour of a fill: the same hue, clearly darker, never black."""
    r, g, b = _rgb(hexcol)
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    if s < 0.12:  # greys and whites get a cool lilac-grey outline, not a dead grey
        return _hex(colorsys.hls_to_rgb(0.72, max(0.22, l * 0.62), 0.16))
    # pale tints keep less of their saturation, or pinks outline in a loud red
    return _hex(colorsys.hls_to_rgb(h, max(0.18, l * 0.58), s * (0.8 if l < 0.7 else 0.62)))


def mix(a, b, t):
    ra, rb = _rgb(a), _rgb(b)
    return _hex(tuple(x + (y - x) * t for x, y in zip(ra, rb)))


# --- numbers -----------------------------------------------------------------


def n(v):
    """Compact number: one decimal at most, no trailing zeros."""
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    if s == "-0":
        s = "0"
    return s


def pts(points):
    return " ".join("%s,%s" % (n(x), n(y)) for x, y in points)


# --- elements ------------------------------------------------------------------


def _attrs(kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = n(v)
        out.append('%s="%s"' % (k, v))
    return " ".join(out)


def el(tag, **kw):
    return "<%s %s/>" % (tag, _attrs(kw))


def style(fill=None, stroke=None, sw=None, opacity=None, join="round", cap="round"):
    kw = {"fill": fill if fill is not None else "none"}
    if stroke:
        kw.update({"stroke": stroke, "stroke_width": float(sw), "stroke_linejoin": join,
                   "stroke_linecap": cap})
    if opacity is not None and opacity < 1:
        kw["opacity"] = float(opacity)
    return kw


def circle(cx, cy, r, **st):
    return el("circle", cx=float(cx), cy=float(cy), r=float(r), **st)


def ellipse(cx, cy, rx, ry, rot=0, **st):
    tr = None
    if rot:
        tr = "rotate(%s %s %s)" % (n(rot), n(cx), n(cy))
    return el("ellipse", cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), transform=tr, **st)


def rect(x, y, w, h, r=0, **st):
    return el("rect", x=float(x), y=float(y), width=float(w), height=float(h),
              rx=float(r) if r else None, ry=float(r) if r else None, **st)


def path(d, **st):
    return el("path", d=d, **st)


def polygon(points, **st):
    return el("polygon", points=pts(points), **st)


def line(x1, y1, x2, y2, **st):
    return path("M%s %sL%s %s" % (n(x1), n(y1), n(x2), n(y2)), **st)


def group(children, transform=None, opacity=None):
    attrs = {}
    if transform:
        attrs["transform"] = transform
    if opacity is not None and opacity < 1:
        attrs["opacity"] = float(opacity)
    head = "<g %s>" % _attrs(attrs) if attrs else "<g>"
    return head + "".join(children) + "</g>"


def filled(fill, sw=12, stroke=None, opacity=None):
    """Fill with the house outline: a darker shade of the same fill."""
    return style(fill=fill, stroke=stroke or outline_of(fill), sw=sw, opacity=opacity)


# --- geometry ----------------------------------------------------------------


def smooth_closed(points):
    """Closed path through the points with Catmull-Rom curves: soft blobs."""
    k = len(points)
    d = ["M%s %s" % (n(points[0][0]), n(points[0][1]))]
    for i in range(k):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % k], points[(i + 2) % k]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d.append("C%s %s %s %s %s %s" % (n(c1[0]), n(c1[1]), n(c2[0]), n(c2[1]), n(p2[0]), n(p2[1])))
    return "".join(d) + "Z"


def smooth_open(points):
    d = ["M%s %s" % (n(points[0][0]), n(points[0][1]))]
    k = len(points)
    for i in range(k - 1):
        p0 = points[i - 1] if i > 0 else points[0]
        p1, p2 = points[i], points[i + 1]
        p3 = points[i + 2] if i + 2 < k else points[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d.append("C%s %s %s %s %s %s" % (n(c1[0]), n(c1[1]), n(c2[0]), n(c2[1]), n(p2[0]), n(p2[1])))
    return "".join(d)


def ellipse_points(cx, cy, rx, ry, count=96, rot=0.0):
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    out = []
    for i in range(count):
        a = 2 * math.pi * i / count
        x, y = rx * math.cos(a), ry * math.sin(a)
        out.append((cx + x * c - y * s, cy + x * s + y * c))
    return out


def _inside(p, cx, cy, rx, ry):
    return ((p[0] - cx) / rx) ** 2 + ((p[1] - cy) / ry) ** 2 < 1.0


def crescent(cx, cy, rx, ry, dx, dy, inset=6):
    """Points of the part of an ellipse that an offset copy of it does not cover.

    Used for the one soft shade each big round part gets (offset towards the
    light, so the shade sits on the far side) without needing a clip path.
    """
    rx, ry = rx - inset, ry - inset
    ocx, ocy = cx + dx, cy + dy
    outer = ellipse_points(cx, cy, rx, ry, 160)
    keep = [not _inside(p, ocx, ocy, rx, ry) for p in outer]
    if all(keep) or not any(keep):
        return []
    start = next(i for i in range(len(outer)) if keep[i] and not keep[i - 1])
    arc = []
    i = start
    while keep[i % len(outer)]:
        arc.append(outer[i % len(outer)])
        i += 1
    inner = ellipse_points(ocx, ocy, rx, ry, 160)
    kin = [_inside(p, cx, cy, rx, ry) for p in inner]
    s2 = next(j for j in range(len(inner)) if kin[j] and not kin[j - 1])
    arc2 = []
    j = s2
    while kin[j % len(inner)]:
        arc2.append(inner[j % len(inner)])
        j += 1
    return arc + arc2[::-1]


def star_points(cx, cy, r_out, r_in, count=5, rot=-90):
    out = []
    for i in range(count * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180.0 * i / count)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def rounded_star_path(cx, cy, r_out, r_in, count=5, rot=-90):
    return smooth_closed(star_points(cx, cy, r_out, r_in, count, rot))


def polar(cx, cy, r, deg):
    a = math.radians(deg)
    return (cx + r * math.cos(a), cy + r * math.sin(a))


def arc_path(cx, cy, r, a0, a1):
    """Open circular arc from angle a0 to a1 (degrees, clockwise on screen)."""
    x0, y0 = polar(cx, cy, r, a0)
    x1, y1 = polar(cx, cy, r, a1)
    large = 1 if abs(a1 - a0) % 360 > 180 else 0
    sweep = 1 if a1 > a0 else 0
    return "M%s %sA%s %s 0 %d %d %s %s" % (n(x0), n(y0), n(r), n(r), large, sweep, n(x1), n(y1))


def wedge(cx, cy, r, a0, a1):
    x0, y0 = polar(cx, cy, r, a0)
    x1, y1 = polar(cx, cy, r, a1)
    large = 1 if (a1 - a0) > 180 else 0
    return "M%s %sL%s %sA%s %s 0 %d 1 %s %sZ" % (n(cx), n(cy), n(x0), n(y0), n(r), n(r), large, n(x1), n(y1))


# --- the document ------------------------------------------------------------


class Svg:
    """One SVG file: a viewBox in design units and a pixel size at 1920x1080."""

    def __init__(self, vb_w, vb_h, px_w=None, px_h=None, vb_x=0, vb_y=0):
        self.vb = (vb_x, vb_y, vb_w, vb_h)
        if px_w is None and px_h is None:
            px_w, px_h = vb_w, vb_h
        elif px_h is None:
            px_h = px_w * vb_h / vb_w
        elif px_w is None:
            px_w = px_h * vb_w / vb_h
        self.px = (round(px_w), round(px_h))
        self.defs = []
        self.body = []

    def add(self, *items):
        for it in items:
            if isinstance(it, (list, tuple)):
                self.add(*it)
            elif it:
                self.body.append(it)
        return self

    def linear_gradient(self, gid, x1, y1, x2, y2, stops):
        """Gradient in user space, the only kind the game draws faithfully."""
        s = "".join('<stop offset="%s%%" stop-color="%s"%s/>' % (
            n(off), col, (' stop-opacity="%s"' % n(op)) if op is not None and op < 1 else "")
            for off, col, op in [(t + (None,))[:3] for t in stops])
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s</linearGradient>'
                         % (gid, n(x1), n(y1), n(x2), n(y2), s))
        return "url(#%s)" % gid

    def text(self):
        vb = " ".join(n(v) for v in self.vb)
        head = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="%s" width="%d" height="%d">'
                % (vb, self.px[0], self.px[1]))
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return head + "\n" + defs + "\n".join(self.body) + "\n</svg>\n"
