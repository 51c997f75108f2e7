"""The sticker album's art: for each of the eight characters its figure (the silhouette, which the
scene tints dark) and its sticker (the same figure on a white die-cut border), and four album pages.

Figure and sticker share one padded box (the cast's figure box plus room for the border), so a
sticker lies exactly over its silhouette. "Pata" is the duckling (Direra), "Mono" the monkey
(Ridade).
"""

import re

import cast
from svgkit import Svg, circle, filled, rect, rounded_star_path, path, shade, style, n

FOLDER = "Art/Zuza/Shapes"
NAMES = ["Vaved", "Pingu", "Pata", "Mono", "Mona", "Leon", "Dozi", "Cebra"]
CAST_OF = {"Pata": "Direra", "Mono": "Ridade"}
PAD = 40
VB = (cast.FIG_VB[0] - PAD, cast.FIG_VB[1] - PAD, cast.FIG_VB[2] + 2 * PAD, cast.FIG_VB[3] + 2 * PAD)
BORDER = 56  # stroke width of the die-cut border, in figure units
TAGS = re.compile(r"<(path|circle|ellipse|rect|polygon|polyline|line)\b([^>]*?)/>")


def _figure(cid):
    # the ground shadow stays off a sticker
    return [it for it in cast.figure(cid, "menu") if 'opacity="0.1' not in it[:120]]


def _whiten(item, colour, width):
    def one(m):
        tag, attrs = m.group(1), m.group(2)
        attrs = re.sub(r'\sopacity="[^"]*"', "", attrs)
        if 'fill="none"' not in attrs:
            attrs = re.sub(r'fill="[^"]*"', 'fill="%s"' % colour, attrs)
        if "stroke-width" in attrs:
            attrs = re.sub(r'stroke-width="([^"]*)"', lambda w: 'stroke-width="%s"' % n(float(w.group(1)) + width), attrs)
            attrs = re.sub(r'stroke="[^"]*"', 'stroke="%s"' % colour, attrs)
        else:
            attrs += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (colour, n(width))
        return "<%s%s/>" % (tag, attrs)
    return TAGS.sub(one, item)


def shape(name):
    s = Svg(VB[2], VB[3], px_h=690, vb_x=VB[0], vb_y=VB[1])
    s.add(_figure(CAST_OF.get(name, name)))
    return s


def sticker(name):
    items = _figure(CAST_OF.get(name, name))
    s = Svg(VB[2], VB[3], px_h=690, vb_x=VB[0], vb_y=VB[1])
    s.add([_whiten(it, "#d9dbe6", BORDER + 10) for it in items])   # the border's thin grey edge
    s.add([_whiten(it, "#ffffff", BORDER) for it in items])
    s.add(items)
    return s


PAGES = [("#fff4d6", "#ffa94d"), ("#e6f4ff", "#4dabf7"), ("#eafbe4", "#69db7c"), ("#fde8f1", "#f783ac")]


def album(k):
    paper, trim = PAGES[k]
    w, h = 860, 760
    s = Svg(w, h)
    s.add(rect(14, 24, w - 28, h - 28, 40, **style(fill="#5a3d2b", opacity=0.2)))
    s.add(rect(10, 10, w - 20, h - 28, 40, **filled(trim, sw=12)))
    s.add(rect(44, 40, w - 88, h - 90, 26, **filled(paper, sw=8, stroke=shade(trim, 0.1))))
    # a different little pattern on each page
    for i in range(7):
        x = 90 + i * 113
        if k == 0:
            s.add(circle(x, 70, 10, **style(fill=trim, opacity=0.5)))
        elif k == 1:
            s.add(path(rounded_star_path(x, 72, 16, 7), **style(fill=trim, opacity=0.5)))
        elif k == 2:
            s.add(path("M%s 80 q-14 -22 0 -30 q14 8 0 30 Z" % n(x), **style(fill=trim, opacity=0.55)))
        else:
            s.add(path("M%s 80 c-18 -14 -14 -30 0 -22 c14 -8 18 8 0 22 Z" % n(x), **style(fill=trim, opacity=0.55)))
    # the spiral binding on the left
    for i in range(9):
        s.add(circle(34, 90 + i * 70, 12, **filled("#ffffff", sw=6, stroke=shade(trim, -0.2))))
    return s


def all_art():
    for name in NAMES:
        yield "%s/%s_Shape" % (FOLDER, name), shape(name)
        yield "%s/%s_Shape_borde" % (FOLDER, name), sticker(name)
    for k in range(4):
        yield "%s/album_%d" % (FOLDER, k), album(k)
