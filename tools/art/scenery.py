"""Menus, intro, ribbons, first-open ceremony, buttons, panels and the win celebration.

Sections: button face, intro figures,
intro, menu, ribbons, ceremony, particles, buttons, panels, celebration.
Every function yields (resource path, Svg); sizes are pixels at 1920x1080.
"""

import math

import cast
import glyphs
from props import BALLOON_COLOURS, balloon, glow, padlock, rays
from svgkit import (Svg, circle, ellipse, filled, group, n, outline_of, path, polar, polygon, rect,
                    rounded_star_path, shade, smooth_closed, smooth_open, style)

SW = cast.SW
CREAM = "#fffaf0"
PLUM = cast.EYE

# --- buttons' common face ------------------------------------------------------


def round_button(col, glyph_items, size=180):
    """Round push button: darker lip below, face, top shine, white glyph in a 180 box."""
    s = Svg(180, 180, size, size)
    s.add(circle(90, 98, 78, **style(fill=outline_of(col))))
    s.add(circle(90, 88, 78, **filled(col, sw=SW, stroke=outline_of(col))))
    s.add(ellipse(68, 48, 36, 18, rot=-24, **style(fill="#ffffff", opacity=0.35)))
    s.add(glyph_items)
    return s


def white_glyph(d, col, w=18):
    return [path(d, **style(stroke=outline_of(col), sw=w + 14)), path(d, **style(stroke="#ffffff", sw=w))]


def white_shape(d, col, sw=10):
    return [path(d, **style(fill="#ffffff", stroke=outline_of(col), sw=sw))]


# --- intro figures -------------------------------------------------------------


def intro_figures(px):
    # the fox rises from below, waving with both paws
    yield "Art/Intro/vaved", cast.figure_svg("Vaved", "hello", px)

    # the monkey slides in from the right, hanging from a vine
    s = Svg(1100, 1900, px_h=px * 1900 / 1300, vb_x=-50, vb_y=-700)
    pose = cast.POSES["hang"]
    a = math.radians(pose["arms"][1])
    hand = (640 + math.sin(a) * 195, 770 + math.cos(a) * 195)
    s.add(group(cast.figure("Ridade", "hang")[1:], transform="rotate(-6 %s %s)" % (n(hand[0]), n(hand[1]))))
    vine = smooth_open([(860, -700), (900, -350), (850, 0), (880, 330), hand, (hand[0] + 14, hand[1] + 110)])
    leaf = "#6cc04a"
    s.add(path(vine, **style(stroke=outline_of("#7fb24a"), sw=44)), path(vine, **style(stroke="#9bcc5a", sw=24)))
    for (x, y, rot) in ((900, -450, -30), (880, -120, 30), (865, 150, -35)):
        s.add(ellipse(x + 40 * (1 if rot > 0 else -1), y, 56, 26, rot=rot, **filled(leaf)))
    # the gripping paw goes over the vine
    s.add(circle(hand[0], hand[1], 46, **filled(cast.PALETTES["Ridade"]["light"])))
    yield "Art/Intro/mono", s

    # the duckling floats down from the top under three balloons
    s = Svg(1000, 2000, px_h=px * 2000 / 1300, vb_x=0, vb_y=-800)
    hand = (500 + 140 + math.sin(math.radians(140)) * 195, 770 + math.cos(math.radians(140)) * 195)
    tops = [(480, -420), (700, -540), (850, -310)]
    for (bx, by) in tops:
        s.add(path(smooth_open([(bx, by + 150), ((bx + hand[0]) / 2 + 20, (by + hand[1]) / 2), hand]),
                   **style(stroke="#8a8fa8", sw=7)))
    for (bx, by), col, pk in zip(tops, ("#4dabf7", "#ff6b6b", "#69db7c"), ("star", None, "heart")):
        s.add(balloon(bx, by, 120, 150, col, pk))
    s.add(cast.figure("Direra", "float")[1:])
    yield "Art/Intro/direra", s


# --- intro -----------------------------------------------------------------------

INTRO_BG = "#ffcf4d"


def intro():
    s = Svg(1920, 1080)
    s.add(rect(0, 0, 1920, 1080, **style(fill=INTRO_BG)))
    for (x, y, r, c) in ((160, 140, 60, "#ffe08a"), (1760, 200, 90, "#ffe08a"), (320, 900, 110, "#ffe08a"),
                         (1600, 880, 70, "#ffe08a"), (960, 120, 30, "#fff0b8"), (1300, 980, 40, "#fff0b8"),
                         (600, 260, 24, "#fff0b8"), (1500, 520, 34, "#fff0b8"), (250, 560, 40, "#fff0b8")):
        s.add(circle(x, y, r, **style(fill=c)))
    yield "Art/Intro/background", s

    # opening logo: a paw badge
    s = Svg(520, 520)
    s.add(circle(260, 268, 230, **style(fill=outline_of("#ff8f6b"))))
    s.add(circle(260, 258, 230, **filled("#ff8f6b", sw=14)))
    s.add(circle(260, 258, 188, **style(fill="#ffffff", opacity=0.92)))
    s.add(ellipse(260, 318, 92, 78, **filled("#ff8f6b", sw=12)))
    for (x, y) in ((160, 220), (220, 160), (300, 160), (360, 220)):
        s.add(ellipse(x, y, 38, 46, rot=(x - 260) / 5, **filled("#ff8f6b", sw=12)))
    for (x, y, r) in ((90, 120, 26), (430, 110, 20), (440, 400, 24)):
        s.add(path(rounded_star_path(x, y, r, r * 0.45, 4), **filled(cast.STAR, sw=6)))
    yield "Art/Intro/logo", s

    # the wipe: a long band that hangs under the intro panel with a wavy lower edge
    W, H, period = 8000, 300, 400
    top = [(0, 0), (W, 0)]
    edge = []
    for i in range(0, W + 1, 20):
        edge.append((i, 200 + 60 * math.sin(2 * math.pi * i / period)))
    s = Svg(W, H)
    s.add(polygon(top[:1] + edge + top[1:][::-1] + [(W, 0)], **style(fill=INTRO_BG)))
    s.add(path("M" + " L".join("%s %s" % (n(x), n(y)) for x, y in edge), **style(stroke=outline_of(INTRO_BG), sw=14)))
    inner = [(x, y - 70) for x, y in edge]
    s.add(path("M" + " L".join("%s %s" % (n(x), n(y)) for x, y in inner), **style(stroke="#ffe08a", sw=16, opacity=0.9)))
    yield "Art/Intro/wave", s

    # second wave: a soft band with a wavy top that glides in under the parents' pages
    W, H = 2400, 420
    edge = [(i, 110 + 45 * math.sin(2 * math.pi * i / 600) + 20 * math.sin(2 * math.pi * i / 240)) for i in range(0, W + 1, 20)]
    s = Svg(W, H)
    s.add(polygon(edge + [(W, H), (0, H)], **style(fill="#8fd8f0")))
    s.add(path("M" + " L".join("%s %s" % (n(x), n(y)) for x, y in edge), **style(stroke=outline_of("#8fd8f0"), sw=14)))
    edge2 = [(x, y + 90) for x, y in edge]
    s.add(polygon(edge2 + [(W, H), (0, H)], **style(fill="#6fc6e8")))
    yield "Art/Intro/wave2", s

    # backdrop of the parents' pages
    s = Svg(1920, 1080)
    s.add(rect(0, 0, 1920, 1080, **style(fill="#fff8ea")))
    for (x, y, r, c) in ((80, 980, 160, "#ffe3c2"), (1850, 120, 180, "#dff3fb"), (1820, 1000, 120, "#e9e1fb"),
                         (120, 120, 100, "#e3f6d6"), (960, 1060, 90, "#ffe3c2")):
        s.add(circle(x, y, r, **style(fill=c)))
    yield "Art/Intro/info_back", s

    # "triangle": a garland of pennants across the top of the parents' pages
    s = Svg(1920, 280)
    cols = ["#ff6b6b", "#ffa94d", "#ffd43b", "#69db7c", "#4dabf7", "#9775fa", "#f783ac"]
    rope = [(x, 40 + 60 * math.sin(math.pi * x / 1920)) for x in range(0, 1921, 40)]
    s.add(path(smooth_open(rope), **style(stroke="#b08a6a", sw=8)))
    for k in range(12):
        x = 80 + k * 160
        y = 40 + 60 * math.sin(math.pi * x / 1920)
        c = cols[k % len(cols)]
        s.add(path(smooth_closed([(x - 60, y - 2), (x + 60, y - 2), (x + 6, y + 150), (x - 6, y + 150)]), **filled(c, sw=10)))
        s.add(circle(x, y + 45, 14, **style(fill="#ffffff", opacity=0.6)))
    yield "Art/Intro/triangle", s

    for name, col, ring in (("dot_active", "#ff8f6b", None), ("dot_inactive", "#e6dccb", None)):
        s = Svg(48, 48)
        s.add(circle(24, 24, 18, **filled(col, sw=6)))
        yield "Art/Intro/" + name, s


# --- menu ------------------------------------------------------------------------

BG_W, BG_H = 3840, 1080


def _wrap(x, pad):
    """The x positions at which a shape must be drawn so the picture tiles left to right."""
    xs = [x]
    if x < pad:
        xs.append(x + BG_W)
    if x > BG_W - pad:
        xs.append(x - BG_W)
    return xs


def _hill(s, base, waves, col, step=16):
    pts_ = []
    for i in range(0, BG_W + 1, step):
        y = base + sum(a * math.sin(2 * math.pi * k * i / BG_W + ph) for a, k, ph in waves)
        pts_.append((i, y))
    s.add(polygon(pts_ + [(BG_W, BG_H), (0, BG_H)], **style(fill=col)))
    s.add(path("M" + " L".join("%s %s" % (n(x), n(y)) for x, y in pts_), **style(stroke=outline_of(col), sw=12, opacity=0.7)))
    return pts_


def _hill_y(pts_, x):
    i = int(x // 16)
    i = max(0, min(len(pts_) - 2, i))
    (x0, y0), (x1, y1) = pts_[i], pts_[i + 1]
    return y0 + (y1 - y0) * (x - x0) / (x1 - x0)


def cloud(cx, cy, w):
    parts = [(0, 0, 0.32), (-0.3, 0.08, 0.22), (0.32, 0.08, 0.24), (-0.12, -0.12, 0.26), (0.16, -0.1, 0.22)]
    out = [ellipse(cx, cy + w * 0.16, w * 0.55, w * 0.14, **style(fill="#ffffff"))]
    out += [circle(cx + dx * w, cy + dy * w, r * w, **style(fill="#ffffff", stroke="#c6def0", sw=10)) for dx, dy, r in parts]
    out += [circle(cx + dx * w, cy + dy * w, r * w - 5, **style(fill="#ffffff")) for dx, dy, r in parts]
    out.append(ellipse(cx, cy + w * 0.14, w * 0.5, w * 0.12, **style(fill="#ffffff")))
    return out


def tree(x, y, s, col):
    # scenery outlines are lighter than the cast's, so the characters stand out
    out = [rect(x - 16 * s, y - 90 * s, 32 * s, 100 * s, 14 * s, **filled("#c08d62", sw=10 * s, stroke=shade("#c08d62", -0.25)))]
    out += [circle(x + dx * s, y - 140 * s + dy * s, r * s, **filled(col, sw=10 * s, stroke=shade(col, -0.22)))
            for dx, dy, r in ((-44, 10, 60), (44, 10, 60), (0, -36, 72))]
    out += [circle(x + dx * s, y - 140 * s + dy * s, r * s - 6 * s, **style(fill=col)) for dx, dy, r in ((-44, 10, 60), (44, 10, 60), (0, -36, 72))]
    out.append(ellipse(x - 30 * s, y - 195 * s, 22 * s, 12 * s, rot=-30, **style(fill="#ffffff", opacity=0.35)))
    return out


def flower(x, y, col, s=1.0):
    out = [path("M%s %sL%s %s" % (n(x), n(y), n(x), n(y - 40 * s)), **style(stroke="#4f9e3a", sw=7 * s))]
    for k in range(5):
        px, py = polar(x, y - 46 * s, 14 * s, 72 * k - 90)
        out.append(circle(px, py, 11 * s, **style(fill=col)))
    out.append(circle(x, y - 46 * s, 8 * s, **style(fill="#fff2a0")))
    return out


def menu():
    s = Svg(BG_W, BG_H)
    sky = s.linear_gradient("sky", 0, 0, 0, 760, [(0, "#7fcbf0"), (100, "#d8f2ff")])
    s.add(rect(0, 0, BG_W, BG_H, **style(fill=sky)))
    s.add(glow(520, 190, 190, "#fff6c4", peak=0.6))
    s.add(circle(520, 190, 92, **filled("#ffe066", sw=12)))
    for (x, y, w) in ((300, 330, 300), (1200, 190, 360), (1900, 360, 260), (2700, 220, 380), (3500, 320, 300), (3820, 150, 240)):
        for xx in _wrap(x, w):
            s.add(cloud(xx, y, w))
    far = _hill(s, 640, [(40, 2, 0.3), (26, 5, 1.2), (14, 9, 2.0)], "#b6e38a")
    for x in range(140, BG_W, 420):
        y = _hill_y(far, x)
        for xx in _wrap(x, 140):
            s.add(tree(xx, y + 20, 0.7, "#a3da82"))
    near = _hill(s, 760, [(34, 3, 2.2), (20, 7, 0.4), (10, 11, 1.0)], "#8fd36b")
    for x in range(300, BG_W, 640):
        y = _hill_y(near, x)
        for xx in _wrap(x, 200):
            s.add(tree(xx, y + 30, 0.92, "#84cc60"))
    _hill(s, 880, [(10, 4, 0.7), (6, 13, 2.6)], "#7cc857")
    cols = ["#ff8fa3", "#ffd43b", "#ffffff", "#b197fc", "#ffa94d"]
    k = 0
    for x in range(60, BG_W, 137):
        y = 960 + 70 * math.sin(x * 0.37)
        for xx in _wrap(x, 40):
            s.add(flower(xx, y, cols[k % len(cols)], 1.0))
        k += 1
    for x in range(30, BG_W, 91):
        y = 915 + 130 * (0.5 + 0.5 * math.sin(x * 1.7))
        for xx in _wrap(x, 30):
            s.add(path("M%s %sQ%s %s %s %sM%s %sQ%s %s %s %s" % (
                n(xx - 10), n(y), n(xx - 14), n(y - 18), n(xx - 22), n(y - 26),
                n(xx + 2), n(y), n(xx + 4), n(y - 20), n(xx + 12), n(y - 30)),
                **style(stroke="#5fae44", sw=7)))
    yield "Art/Menu/background", s

    yield "Art/Menu/logo", title_logo()

    s = Svg(340, 340)
    s.add(rect(20, 30, 300, 300, 70, **style(fill="#2c3550", opacity=0.18)))
    s.add(rect(14, 14, 312, 312, 70, **filled("#ffffff", sw=14, stroke="#d8cbb8")))
    yield "Art/Menu/game_button", s


def title_logo():
    """The title, "tinyzoo", as rounded sticker letters; the two o's are animal faces."""
    s = Svg(1000, 380)
    word = "tinyzoo"
    colours = ["#ff6f61", "#ffa94d", "#69c34f", "#4dabf7", "#9775fa", "#ff8fb5", "#ffc93d"]
    width = 26
    gap = 12
    scale = 900 / (sum(glyphs.LETTERS[ch][0] + gap for ch in word) - gap)
    total = 900
    x = (1000 - total) / 2
    placed = []
    for ch, col in zip(word, colours):
        placed.append((ch, col, x))
        x += (glyphs.LETTERS[ch][0] + gap) * scale
    offset = 0
    bob = [0, -14, 6, -8, 4, -12, 2]
    border, under, over = [], [], []
    for (ch, col, gx), dy in zip(placed, bob):
        gx += offset
        gy = 70 + dy
        if ch == "o":
            cx, cy, r = gx + 35 * scale, gy + 68 * scale, 34 * scale
            border.append(circle(cx, cy, r + 30, **style(fill="#ffffff")))
            under.append(circle(cx, cy, r + 6, **style(fill=outline_of(col))))
            for sx in (-1, 1):
                border.append(circle(cx + sx * r * 0.72, cy - r * 0.78, r * 0.34 + 30, **style(fill="#ffffff")))
                under.append(circle(cx + sx * r * 0.72, cy - r * 0.78, r * 0.34 + 6, **style(fill=outline_of(col))))
                over.append(circle(cx + sx * r * 0.72, cy - r * 0.78, r * 0.34 - 6, **style(fill=col)))
            over.append(circle(cx, cy, r - 6, **style(fill=col)))
            over += cast.eye(cx - r * 0.36, cy - r * 0.08, r * 0.16, r * 0.2, "open")
            over += cast.eye(cx + r * 0.36, cy - r * 0.08, r * 0.16, r * 0.2, "open")
            over.append(path("M%s %sQ%s %s %s %s" % (n(cx - r * 0.3), n(cy + r * 0.3), n(cx), n(cy + r * 0.62),
                                                     n(cx + r * 0.3), n(cy + r * 0.3)), **style(stroke=PLUM, sw=9)))
            over += [
                ellipse(cx - r * 0.6, cy + r * 0.22, r * 0.14, r * 0.09, **style(fill=cast.BLUSH, opacity=0.7)),
                ellipse(cx + r * 0.6, cy + r * 0.22, r * 0.14, r * 0.09, **style(fill=cast.BLUSH, opacity=0.7))]
            continue
        b, _ = glyphs.glyph(glyphs.LETTERS, ch, gx, gy, scale, None, width, border="#ffffff")
        u, _ = glyphs.glyph(glyphs.LETTERS, ch, gx, gy, scale, None, width, outline=outline_of(col))
        o, _ = glyphs.glyph(glyphs.LETTERS, ch, gx, gy, scale, col, width)
        border += b
        under += u
        over += o
    s.add(border, under, over)
    for (x, y, r) in ((40, 60, 26), (960, 90, 22), (930, 330, 18)):
        s.add(path(rounded_star_path(x, y, r, r * 0.42, 4), **filled(cast.STAR, sw=6)))
    return s


# --- ribbons ---------------------------------------------------------------------


def ribbon_svg(col):
    s = Svg(460, 170)
    dark = shade(col, -0.22)
    for sx in (-1, 1):
        x0 = 230 + sx * 150
        tail = [(x0, 52), (x0 + sx * 80, 52), (x0 + sx * 50, 98), (x0 + sx * 80, 146), (x0, 146)]
        s.add(polygon(tail, **filled(dark, sw=10)))
        s.add(polygon([(230 + sx * 150, 124), (230 + sx * 150, 146), (230 + sx * 128, 124)], **style(fill=shade(col, -0.4))))
    s.add(path("M62 30Q230 6 398 30L398 124Q230 100 62 124Z", **filled(col, sw=12)))
    s.add(path("M84 44Q230 24 376 44", **style(stroke="#ffffff", sw=8, opacity=0.5)))
    return s


def ribbons():
    yield "Art/Menu/Riband/riband_0", ribbon_svg("#5cc85c")
    yield "Art/Menu/Riband/riband_2", ribbon_svg("#9c96b8")
    s = Svg(200, 220)
    s.add(padlock(100, 152, 0.56, "#ffc93d", "#d9dde8", open_=True))
    s.add(path(rounded_star_path(160, 60, 24, 10, 4), **filled("#ffffff", sw=5, stroke=outline_of(cast.STAR))))
    yield "Art/Menu/Riband/lock_0", s
    s = Svg(200, 220)
    s.add(padlock(100, 140, 0.62, "#aab0c6", "#d9dde8"))
    yield "Art/Menu/Riband/lock_2", s
    s = Svg(320, 320)
    s.add(rect(8, 8, 304, 304, 64, **style(fill="#ffffff", opacity=0.78)))
    yield "Art/Menu/Riband/white_back", s


# --- first-open ceremony -----------------------------------------------------------


def ceremony():
    s = Svg(1400, 1400)
    # 8 beams 45° apart: four copies turned 11° apart make an even 32-beam sunburst
    # white, so the ceremony tints the beams with the owning character's colours
    s.add(rays(700, 700, 700, 8, 5.5, "#ffffff", opacity=0.85))
    yield "Art/Unlock/ray", s
    s = Svg(1600, 1600)
    s.add(rays(800, 800, 800, 12, 14, "#fff7d6", opacity=0.35))
    s.add(glow(800, 800, 420, "#fff7d6", peak=0.5))
    yield "Art/Unlock/light_bg", s
    s = Svg(1920, 1080)
    # white too: tinted with a deep shade of the character's colour
    s.add(rect(0, 0, 1920, 1080, **style(fill="#ffffff", opacity=0.82)))
    yield "Art/Unlock/back", s
    for name, half in (("lock", None), ("lock_piece_left", "left"), ("lock_piece_right", "right")):
        s = Svg(300, 360)
        s.add(padlock(150, 250, 1.0, "#ffc93d", "#d9dde8", half=half))
        yield "Art/Unlock/" + name, s
    s = Svg(400, 400)
    s.add(glow(200, 200, 190, "#ffffff", peak=0.7))
    s.add(path(rounded_star_path(200, 200, 170, 34, 4), **style(fill="#ffffff")))
    s.add(path(rounded_star_path(200, 200, 110, 26, 4, rot=-45), **style(fill="#fffbe6")))
    yield "Art/Unlock/lock_shine", s


def particles():
    s = Svg(64, 64)
    s.add(path(rounded_star_path(32, 32, 28, 9, 4), **style(fill="#ffffff")))
    yield "Art/Particles/sparkle", s
    s = Svg(64, 64)
    s.add(path(rounded_star_path(32, 34, 26, 12), **filled(cast.STAR, sw=5)))
    yield "Art/Particles/star", s
    s = Svg(128, 128)
    s.add(glow(64, 64, 62, "#ffffff", peak=0.9))
    yield "Art/Particles/glow", s
    s = Svg(32, 32)
    s.add(circle(16, 16, 13, **style(fill="#ffffff")))
    yield "Art/Particles/dot", s


# --- buttons -----------------------------------------------------------------------


def gear(cx, cy, r_out, r_in, teeth):
    p = []
    for k in range(teeth * 4):
        a = 360.0 * k / (teeth * 4)
        r = r_out if (k % 4) in (0, 1) else r_in
        p.append(polar(cx, cy, r, a))
    return "M" + " L".join("%s %s" % (n(x), n(y)) for x, y in p) + "Z"


def speaker(col):
    d = "M40 72L62 72L92 46L92 130L62 104L40 104Z"
    return white_shape(d, col)


def buttons():
    c = "#7e8ce0"
    yield "Art/Buttons/settings", round_button(c, white_shape(gear(90, 88, 52, 38, 8), c) +
                                               [circle(90, 88, 17, **style(fill=c, stroke=outline_of(c), sw=8))])
    c = "#b58be8"
    yield "Art/Buttons/parents", round_button(c, white_shape(
        "M66 56a18 18 0 1 0 0.1 0ZM40 128Q40 86 66 86Q92 86 92 128Z", c, 8) + white_shape(
        "M118 82a13 13 0 1 0 0.1 0ZM98 130Q98 104 118 104Q138 104 138 130Z", c, 8))
    c = "#ff9f43"
    yield "Art/Buttons/back", round_button(c, white_glyph("M120 88L62 88M86 60L58 88L86 116", c, 20))
    c = "#4dabf7"
    yield "Art/Buttons/home", round_button(c, white_shape("M90 40L140 84L126 84L126 132L54 132L54 84L40 84Z", c) +
                                           [rect(80, 104, 20, 28, 6, **style(fill=c))])
    c = "#51cf66"
    yield "Art/Buttons/replay", round_button(c, white_glyph("M128 92A40 40 0 1 1 112 58", c, 18) +
                                             white_shape("M104 36L136 56L104 76Z", c, 8))
    c = "#51cf66"
    yield "Art/Buttons/play", round_button(c, white_shape(smooth_closed([(70, 50), (134, 88), (70, 126), (64, 88)]), c))
    c = "#ff6b6b"
    yield "Art/Buttons/close", round_button(c, white_glyph("M62 60L118 116M118 60L62 116", c, 20))
    c = "#51cf66"
    yield "Art/Buttons/confirm", round_button(c, white_glyph("M56 90L80 114L126 62", c, 20))
    c = "#4dabf7"
    yield "Art/Buttons/sound_on", round_button(c, speaker(c) + white_glyph("M108 70Q120 88 108 106", c, 10) +
                                               white_glyph("M122 58Q142 88 122 118", c, 10))
    c = "#a5abc0"
    yield "Art/Buttons/sound_off", round_button(c, speaker(c) + white_glyph("M108 70L138 106M138 70L108 106", c, 10))
    c = "#38c9b0"
    yield "Art/Buttons/language", round_button(c, white_shape("M90 40a48 48 0 1 0 0.1 0Z", c) + [
        path("M90 40Q60 88 90 136Q120 88 90 40M42 88L138 88M50 64Q90 76 130 64M50 112Q90 100 130 112",
             **style(stroke=outline_of(c), sw=7))])
    s = Svg(520, 170)
    c = "#51cf66"
    s.add(rect(10, 22, 500, 140, 70, **style(fill=outline_of(c))))
    s.add(rect(10, 10, 500, 140, 70, **filled(c, sw=SW)))
    s.add(rect(50, 24, 240, 28, 14, **style(fill="#ffffff", opacity=0.35)))
    yield "Art/Buttons/button_plain", s


# --- panels ------------------------------------------------------------------------


def panel(w, h, band_col):
    s = Svg(w, h)
    s.add(rect(16, 30, w - 32, h - 40, 70, **style(fill="#2c3550", opacity=0.2)))
    s.add(rect(12, 12, w - 24, h - 36, 70, **filled(CREAM, sw=14, stroke="#e3c99e")))
    s.add(path("M82 12L%s 12Q%s 12 %s 82L%s 150Q%s 196 12 150L12 82Q12 12 82 12Z" % (
        n(w - 82), n(w - 12), n(w - 12), n(w - 12), n(w / 2)),
        **filled(band_col, sw=14)))
    s.add(rect(60, 34, w * 0.34, 22, 11, **style(fill="#ffffff", opacity=0.35)))
    for x in range(60, int(w) - 40, 70):
        s.add(circle(x, h - 60, 7, **style(fill="#efe0c4")))
    return s


def panels():
    s = Svg(16, 16)
    s.add(rect(0, 0, 16, 16, **style(fill="#1d1a33")))
    yield "Art/Panels/dimmer", s
    yield "Art/Panels/panel_settings", panel(1100, 760, "#7ec8f0")
    yield "Art/Panels/panel_exit", panel(1000, 600, "#ff9b7a")
    yield "Art/Panels/panel_gate", panel(900, 1040, "#b197fc")
    s = Svg(720, 170)
    s.add(rect(10, 10, 700, 150, 40, **filled("#eaf6ff", sw=12, stroke="#9cb6d0")))
    s.add(rect(34, 26, 300, 18, 9, **style(fill="#ffffff", opacity=0.8)))
    yield "Art/Panels/Gate/display", s
    key_cols = ["#ffa94d", "#ff6b6b", "#ffd43b", "#69db7c", "#38d9a9", "#4dabf7", "#9775fa", "#f783ac", "#a9e34b", "#74c0fc"]
    for d in range(10):
        c = key_cols[d]
        s = Svg(160, 160)
        s.add(rect(10, 18, 140, 136, 36, **style(fill=outline_of(c))))
        s.add(rect(10, 8, 140, 136, 36, **filled(c, sw=SW)))
        s.add(rect(30, 20, 60, 14, 7, **style(fill="#ffffff", opacity=0.4)))
        s.add(glyphs.glyph(glyphs.DIGITS, str(d), 53, 34, 0.9, "#ffffff", 16, outline=outline_of(c))[0])
        yield "Art/Panels/Gate/key_%d" % d, s
    # the owl peeks up over the bottom edge with the gate
    s = Svg(700, 560)
    s.add(cast.head_only("Zedezize", 350, 300, 0.9))
    for sx in (-1, 1):
        s.add(ellipse(350 + sx * 250, 470, 90, 60, rot=sx * -30, **filled(cast.PALETTES["Zedezize"]["main"])))
    # round glasses: this one checks the sums
    for sx in (-1, 1):
        s.add(circle(350 + sx * 90, 295, 64, **style(stroke="#7a5a3a", sw=10)))
    s.add(path("M326 280Q350 266 374 280", **style(stroke="#7a5a3a", sw=10)))
    yield "Art/Panels/Gate/character", s


# --- win celebration -----------------------------------------------------------------


def celebration():
    prints = {2: "star", 5: "heart", 7: "dots"}
    for i, col in enumerate(BALLOON_COLOURS):
        s = Svg(220, 300)
        s.add(balloon(110, 128, 94, 116, col, prints.get(i)))
        yield "Art/YouWin/Balloon/globo_%d" % i, s
    s = Svg(40, 320)
    s.add(path(smooth_open([(20, 0), (30, 60), (12, 130), (28, 200), (14, 260), (22, 320)]), **style(stroke="#8a8fa8", sw=5)))
    yield "Art/YouWin/Balloon/string", s
    s = Svg(300, 300)
    for k in range(10):
        a = 36 * k
        x0, y0 = polar(150, 150, 62, a)
        x1, y1 = polar(150, 150, 128 if k % 2 == 0 else 100, a)
        s.add(path("M%s %sL%s %s" % (n(x0), n(y0), n(x1), n(y1)), **style(stroke=outline_of(cast.STAR), sw=22)))
        s.add(path("M%s %sL%s %s" % (n(x0), n(y0), n(x1), n(y1)), **style(stroke="#fff3bf", sw=10)))
    s.add(path(rounded_star_path(150, 150, 70, 36, 8), **filled("#ffffff", sw=8, stroke=outline_of(cast.STAR))))
    for k, col in enumerate(BALLOON_COLOURS[:6]):
        x, y = polar(150, 150, 112, 36 * k * 1.7 + 18)
        s.add(circle(x, y, 9, **style(fill=col)))
    yield "Art/YouWin/Balloon/burst", s

    conf = [
        ("#ff6b6b", lambda c: rect(8, 16, 32, 16, 4, transform="rotate(-20 24 24)", **filled(c, sw=4))),
        ("#4dabf7", lambda c: circle(24, 24, 14, **filled(c, sw=4))),
        ("#ffd43b", lambda c: polygon([(24, 6), (42, 38), (6, 38)], **filled(c, sw=4))),
        ("#69db7c", lambda c: path(rounded_star_path(24, 25, 19, 9), **filled(c, sw=4))),
        ("#9775fa", lambda c: path("M8 34Q14 8 24 24Q34 40 40 14", **style(stroke=c, sw=8))),
        ("#f783ac", lambda c: rect(12, 12, 24, 24, 5, transform="rotate(30 24 24)", **filled(c, sw=4))),
    ]
    for i, (col, mk) in enumerate(conf):
        s = Svg(48, 48)
        s.add(mk(col))
        yield "Art/YouWin/Confetti/confetti_%d" % i, s

    s = Svg(1400, 1400)
    s.add(rays(700, 700, 700, 8, 6, "#ffffff"))
    yield "Art/YouWin/ray", s
    s = Svg(800, 800)
    s.add(glow(400, 400, 390, "#fff6d0", peak=0.8))
    yield "Art/YouWin/glow", s


def all_scenery():
    yield from intro()
    yield from menu()
    yield from ribbons()
    yield from ceremony()
    yield from particles()
    yield from buttons()
    yield from panels()
    yield from celebration()
