"""The recycling game's art: twelve pieces of rubbish, the four bins and the playroom.

The pieces are drawn in whites and light greys with grey outlines, so the colour material of the
bin they belong to tints them (white takes the colour, the outlines a darker shade of it); each
has its own outline so no two look alike. A bin is only its front, from the rim down: a piece
resting in it is drawn under the bin and shows its top half above the rim.
"""

from svgkit import Svg, circle, ellipse, filled, path, polygon, rect, shade, style, n

FOLDER = "Art/Vaved/Recycle"
BOX = 300
INK = "#9aa0b4"      # outlines, tinted darker by the material
PALE = "#e9ebf2"     # second tone
COLOURS = {"blue": "#4dabf7", "green": "#69db7c", "red": "#ff6b6b", "yellow": "#ffd43b"}


def _f(fill="#ffffff", sw=12):
    return filled(fill, sw=sw, stroke=INK)


def bottle():
    return [rect(120, 30, 60, 34, 10, **_f(PALE)), path("M128 64 L172 64 L176 104 Q226 126 226 176 L226 250 Q226 274 202 274 "
            "L98 274 Q74 274 74 250 L74 176 Q74 126 124 104 Z", **_f()),
            rect(90, 170, 120, 60, 12, **_f(PALE, 8))]


def can():
    return [rect(86, 60, 128, 200, 24, **_f()), ellipse(150, 62, 64, 18, **_f(PALE, 10)),
            rect(86, 120, 128, 70, 0, **style(fill=PALE)), path("M86 120 L214 120 M86 190 L214 190", **style(stroke=INK, sw=8)),
            circle(150, 58, 9, **style(fill=INK))]


def box():
    return [polygon([(60, 110), (150, 80), (240, 110), (240, 240), (150, 270), (60, 240)], **_f()),
            path("M60 110 L150 140 L240 110 M150 140 L150 270", **style(stroke=INK, sw=10, fill="none")),
            polygon([(60, 110), (30, 70), (120, 44), (150, 80)], **_f(PALE, 10)),
            polygon([(240, 110), (270, 70), (180, 44), (150, 80)], **_f(PALE, 10))]


def newspaper():
    items = [path("M50 80 L230 60 L250 230 L70 250 Z", **_f()),
             path("M50 80 Q40 170 70 250", **style(stroke=INK, sw=10, fill="none"))]
    for k in range(4):
        y = 120 + k * 30
        items.append(path("M%s %s L%s %s" % (n(90), n(y - k * 2), n(215), n(y - 14 - k * 2)), **style(stroke=INK, sw=8)))
    items.append(rect(88, 84, 60, 26, 4, **style(fill=PALE)))
    return items


def jar():
    return [rect(96, 50, 108, 38, 10, **_f(PALE)), path("M92 88 L208 88 Q236 110 236 150 L236 240 Q236 270 206 270 "
            "L94 270 Q64 270 64 240 L64 150 Q64 110 92 88 Z", **_f()),
            path("M90 140 Q96 120 112 114", **style(stroke="#ffffff", sw=12, fill="none"))]


def cup():
    return [polygon([(70, 70), (230, 70), (206, 270), (94, 270)], **_f()),
            rect(60, 52, 180, 30, 12, **_f(PALE, 10)),
            path("M84 150 L216 150", **style(stroke=INK, sw=8)), path("M150 20 L170 52", **style(stroke=INK, sw=12))]


def carton():
    return [rect(84, 110, 132, 164, 10, **_f()), polygon([(84, 110), (116, 52), (184, 52), (216, 110)], **_f(PALE, 10)),
            rect(118, 36, 64, 18, 6, **_f(PALE, 8)), circle(150, 190, 30, **style(fill=PALE)),
            path("M116 52 L150 110 L184 52", **style(stroke=INK, sw=8, fill="none"))]


def yogurt():
    return [polygon([(70, 100), (230, 100), (210, 262), (90, 262)], **_f()),
            ellipse(150, 100, 82, 22, **_f(PALE, 10)),
            path("M78 150 L222 150 M82 200 L218 200", **style(stroke=INK, sw=8)),
            path("M200 92 Q240 60 250 84", **style(stroke=INK, sw=10, fill="none"))]


def paper_ball():
    pts = [(150, 48), (204, 70), (246, 128), (236, 196), (196, 246), (132, 256), (76, 222), (52, 160), (70, 96)]
    return [polygon(pts, **_f()),
            path("M96 112 L150 140 L206 108 M150 140 L140 210 L86 190 M140 210 L204 200", **style(stroke=INK, sw=8, fill="none"))]


def bag():
    return [path("M70 110 L230 110 L246 262 Q246 276 232 276 L68 276 Q54 276 54 262 Z", **_f()),
            path("M110 110 Q110 40 150 40 Q190 40 190 110", **style(stroke=INK, sw=14, fill="none")),
            path("M90 170 L210 170", **style(stroke=PALE, sw=16))]


def egg_box():
    items = [path("M40 150 L260 150 L244 240 L56 240 Z", **_f()),
             path("M40 150 L60 104 L240 104 L260 150", **_f(PALE, 10))]
    for x in (90, 150, 210):
        items.append(ellipse(x, 196, 22, 26, **_f(PALE, 8)))
    return items


def tube():
    return [path("M70 110 L200 70 Q222 64 228 86 L244 140 Q250 162 228 168 L98 208 Z", **_f()),
            rect(52, 110, 46, 96, 14, **_f(PALE, 10)),
            path("M120 150 L206 124", **style(stroke=INK, sw=8)), path("M236 110 L270 100", **style(stroke=INK, sw=12))]


RUBBISH = [bottle, can, box, newspaper, jar, cup, carton, yogurt, paper_ball, bag, egg_box, tube]


def piece(k):
    s = Svg(BOX, BOX)
    s.add(RUBBISH[k]())
    return s


def bin_front(colour):
    col = COLOURS[colour]
    w, h = 400, 360
    s = Svg(w, h)
    s.add(path("M10 0 L390 0 L352 338 Q348 356 330 356 L70 356 Q52 356 48 338 Z", **filled(col, sw=12)))
    s.add(rect(0, 0, w, 44, 18, **filled(shade(col, -0.15), sw=10)))
    # a ring of three arrows on the front
    cx, cy, r = 200, 200, 78
    for k in range(3):
        rot = k * 120
        s.add(path("M%s %s A%s %s 0 0 1 %s %s" % (n(cx), n(cy - r), n(r), n(r), n(cx + r * 0.78), n(cy - r * 0.62)),
                   transform="rotate(%d %s %s)" % (rot, n(cx), n(cy)),
                   **style(stroke="#ffffff", sw=22, fill="none")))
        s.add(polygon([(cx + r * 0.58, cy - r * 0.98), (cx + r * 1.06, cy - r * 0.66), (cx + r * 0.52, cy - r * 0.36)],
                      transform="rotate(%d %s %s)" % (rot, n(cx), n(cy)), **style(fill="#ffffff")))
    s.add(path("M60 70 L70 300", **style(stroke="#ffffff", sw=14, opacity=0.3)))
    return s


def background(part):
    """One quarter (0 top-left .. 3 bottom-right) of a 2160 x 1215 yard: sky, fence, grass."""
    w, h = 2160, 1215
    s = Svg(w / 2, h / 2, vb_x=(part % 2) * w / 2, vb_y=(part // 2) * h / 2)
    s.add(rect(0, 0, w, h * 0.62, **style(fill="#bfe6fa")))
    for x in (300, 1500, 1900):
        s.add(ellipse(x, 140, 120, 44, **style(fill="#ffffff", opacity=0.85)))
        s.add(ellipse(x + 70, 116, 80, 40, **style(fill="#ffffff", opacity=0.85)))
    s.add(circle(1820, 300, 70, **style(fill="#ffe066")))
    for x in range(0, w + 1, 90):
        s.add(rect(x + 10, h * 0.40, 60, h * 0.24, 20, **filled("#f6e3c4", sw=8, stroke="#d9bd92")))
    s.add(rect(0, h * 0.47, w, 24, **style(fill="#e6cda4")))
    s.add(rect(0, h * 0.62, w, h * 0.38, **style(fill="#9ad77a")))
    s.add(rect(0, h * 0.62, w, 14, **style(fill="#84c866")))
    for k, x in enumerate(range(60, w, 170)):
        y = h * 0.72 + (k % 3) * 90
        s.add(path("M%s %s l10 -26 l10 26 l10 -20 l6 20" % (n(x), n(y)), **style(stroke="#7bbd5c", sw=6, fill="none")))
    return s


def all_art():
    for k in range(len(RUBBISH)):
        yield "%s/%d" % (FOLDER, k), piece(k)
    for colour in COLOURS:
        yield "%s/btn_recycle_%s" % (FOLDER, colour), bin_front(colour)
    for part in range(4):
        yield "%s/background_%d" % (FOLDER, part), background(part)
