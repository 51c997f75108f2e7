"""Letters and digits drawn as rounded strokes (the game cannot draw SVG text).

Each glyph is a list of path strings in a cell 100 units tall (baseline at
y = 100) and a width; circles are given as ("o", cx, cy, r).
"""

from svgkit import circle, n, path, style

LETTERS = {
    "t": (52, ["M24 8L24 78Q24 98 46 96", "M6 38L46 38"]),
    "i": (30, ["M15 42L15 98", ("dot", 15, 12, 13)]),
    "n": (68, ["M10 98L10 42", "M10 64Q10 38 35 38Q58 38 58 62L58 98"]),
    "y": (66, ["M8 40L33 94", "M58 40L30 112Q23 128 5 124"]),
    "z": (64, ["M8 42L56 42L8 96L58 96"]),
    "o": (70, [("o", 35, 68, 30)]),
}

DIGITS = {
    "0": (60, [("ring", 30, 50, 24, 40)]),
    "1": (60, ["M16 26L34 10L34 92"]),
    "2": (60, ["M8 30Q10 8 32 8Q54 8 54 30Q54 48 10 90L56 90"]),
    "3": (60, ["M10 16Q30 2 46 12Q58 24 46 40Q38 48 28 48Q56 50 54 70Q52 92 28 92Q14 92 6 84"]),
    "4": (60, ["M42 92L42 10L6 66L58 66"]),
    "5": (60, ["M52 10L16 10L12 46Q24 38 36 40Q56 44 54 66Q52 92 28 92Q14 92 6 84"]),
    "6": (60, ["M48 12Q36 6 26 12Q8 26 8 60Q8 92 32 92Q56 92 56 66Q56 42 32 42Q16 42 8 56"]),
    "7": (60, ["M6 10L56 10L24 92"]),
    "8": (60, [("ring", 30, 29, 19, 19), ("ring", 30, 68, 24, 24)]),
    "9": (60, ["M12 88Q24 94 34 88Q52 74 52 40Q52 8 28 8Q4 8 4 34Q4 58 28 58Q44 58 52 44"]),
}


def _strokes(parts, x, y, scale):
    """Translate a glyph's parts into path data and dots in target coordinates."""
    out = []
    for p in parts:
        if isinstance(p, str):
            out.append(("path", p))
        else:
            out.append(p)
    return out


def glyph(table, ch, x, y, scale, color, width, outline=None, border=None):
    """Elements of one glyph at (x, y) = top-left of its 100-unit cell."""
    w, parts = table[ch]
    tr = "translate(%s %s) scale(%s)" % (n(x), n(y), n(scale))
    layers = []
    for col, extra in ((border, 2.6), (outline, 1.6), (color, 1.0)):
        if not col:
            continue
        for p in parts:
            if isinstance(p, str):
                layers.append(path(p, transform=tr, **style(stroke=col, sw=width * extra)))
            elif p[0] == "dot":
                _, cx, cy, r = p
                layers.append(circle(x + cx * scale, y + cy * scale, (r + width * (extra - 1) / 2) * scale,
                                     **style(fill=col)))
            elif p[0] == "ring":
                _, cx, cy, rx, ry = p
                d = "M%s %sA%s %s 0 1 0 %s %sA%s %s 0 1 0 %s %sZ" % (
                    n(cx - rx), n(cy), n(rx), n(ry), n(cx + rx), n(cy), n(rx), n(ry), n(cx - rx), n(cy))
                layers.append(path(d, transform=tr, **style(stroke=col, sw=width * extra)))
    return layers, w * scale


def digit(ch, x, y, scale, color, width):
    return glyph(DIGITS, ch, x, y, scale, color, width)[0]
