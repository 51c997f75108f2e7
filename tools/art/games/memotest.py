"""The memory game's cards: one back and the ten animal faces, square and the same size.

Face names are the game's animal names; "Mono" is the monkey (Ridade's head).
"""

import cast
from svgkit import Svg, circle, filled, group, n, path, rect, rounded_star_path, shade, style

CARD = 600
ANIMALS = ["Vaved", "Cebra", "Zedezize", "Mona", "Leon", "Dozi", "Direra", "Jirafa", "Mono", "Pingu"]
CAST_OF = {"Mono": "Ridade"}
# each face a different tint, so a pair is found by colour as well as by animal
TINTS = ["#ffe3c7", "#e7e0f5", "#d6f2f3", "#ffe0ee", "#fff1c2", "#e0f5d3", "#fff7c9", "#ffeccc", "#efe1d2", "#dceaf9"]
HEAD_SCALE = {"Jirafa": 0.62, "Direra": 0.6, "Dozi": 0.62, "Blas": 0.5}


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
