"""The memory game's cards: one back and the ten animal faces, square and the same size.

Face names are the game's animal names. "Mono" shows the rabbit (Razuza's head): with Ridade's
monkey it stood beside Mona, another monkey, and the two differed only by a bow.
"""

import cast
from svgkit import Svg, circle, filled, group, n, path, rect, rounded_star_path, shade, style

CARD = 600
ANIMALS = ["Vaved", "Cebra", "Zedezize", "Mona", "Leon", "Dozi", "Direra", "Jirafa", "Mono", "Pingu"]
CAST_OF = {"Mono": "Razuza"}
# each face a different tint, so a pair is found by colour as well as by animal
TINTS = ["#ffe3c7", "#e7e0f5", "#d6f2f3", "#ffe0ee", "#fff1c2", "#e0f5d3", "#fff7c9", "#ffeccc", "#efe1d2", "#dceaf9"]
HEAD_SCALE = {"Jirafa": 0.62, "Direra": 0.6, "Dozi": 0.62, "Blas": 0.5, "Razuza": 0.5}


def _plate(s, fill, rim):
    s.add(rect(18, 26, CARD - 36, CARD - 36, 70, **style(fill="#2c3550", opacity=0.16)))
    s.add(rect(14, 14, CARD - 28, CARD - 28, 70, **filled(rim, sw=12)))
    s.add(rect(44, 44, CARD - 88, CARD - 88, 48, **filled(fill, sw=8, stroke=shade(rim, -0.1))))


def face(name, k):
    cid = CAST_OF.get(name, name)
    p = cast.PALETTES[cid]
    s = Svg(CARD, CARD)
    _plate(s, TINTS[k], "#ffffff")
    s.add(circle(CARD / 2, CARD / 2 + 10, 205, **style(fill="#ffffff", opacity=0.6)))
    sc = HEAD_SCALE.get(cid, 0.56)
    s.add(cast.head_only(cid, CARD / 2, CARD / 2 + 50, sc, "open", "grin"))
    return s


def back():
    s = Svg(CARD, CARD)
    _plate(s, "#5fbcc4", "#ffffff")
    for k, (x, y) in enumerate((x, y) for x in range(100, 520, 100) for y in range(100, 520, 100)):
        if (x, y) == (300, 300):
            continue
        s.add(circle(x, y, 14 if k % 2 else 9, **style(fill="#ffffff", opacity=0.35)))
    s.add(circle(CARD / 2, CARD / 2, 130, **filled("#ffd447", sw=12)))
    s.add(path(rounded_star_path(CARD / 2, CARD / 2 + 6, 96, 44), **filled("#ffffff", sw=10, stroke="#e8b22f")))
    return s


FOLDER = "Art/Zedezize/Memotest"


def all_art():
    yield FOLDER + "/card_back", back()
    for k, name in enumerate(ANIMALS):
        yield "%s/%s" % (FOLDER, name), face(name, k)
    yield from extra_art()


# Level buttons: a tile showing the level's grid as little card backs, so a child (and a parent)
# sees at a glance how many cards it holds. Sizes match the scene's six levels.
LEVEL_GRIDS = [(2, 2), (3, 2), (4, 2), (4, 3), (6, 3), (5, 4)]
LEVEL_COLOURS = ["#69db7c", "#38d9a9", "#4dabf7", "#9775fa", "#f783ac", "#ffa94d"]


def level_tile(k):
    cols, rows = LEVEL_GRIDS[k]
    s = Svg(200, 200)
    col = LEVEL_COLOURS[k]
    s.add(circle(100, 108, 88, **style(fill=shade(col, -0.25))))
    s.add(circle(100, 100, 88, **filled(col, sw=10)))
    s.add(circle(78, 62, 26, **style(fill="#ffffff", opacity=0.25)))
    cell = min(110 / cols, 90 / rows)
    w, h = cell * cols, cell * rows
    x0, y0 = 100 - w / 2, 100 - h / 2
    for i in range(cols):
        for j in range(rows):
            s.add(rect(x0 + i * cell + cell * 0.1, y0 + j * cell + cell * 0.1, cell * 0.8, cell * 0.8, cell * 0.18,
                       **style(fill="#ffffff")))
    return s


def backdrop():
    """The table the cards lie on: soft teal with faint dots, quiet behind busy faces."""
    w, h = 1920, 1080
    s = Svg(w, h)
    g = s.linear_gradient("bg", 0, 0, 0, h, [(0, "#c9eef0"), (100, "#eafaf6")])
    s.add(rect(0, 0, w, h, **style(fill=g)))
    for row, y in enumerate(range(50, h, 120)):
        for x in range(50 + (row % 2) * 80, w, 160):
            s.add(circle(x, y, 16, **style(fill="#ffffff", opacity=0.55)))
    return s


def extra_art():
    for k in range(len(LEVEL_GRIDS)):
        yield "%s/level_%d" % (FOLDER, k), level_tile(k)
    yield FOLDER + "/background", backdrop()
