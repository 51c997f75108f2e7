"""The stacking game's art: nine characters, each cut across in six pieces that stack from the feet
(piece 0) to the ears (piece 5), and the fox's tail on a canvas of its own.

A piece is the character's standing figure seen through a band of the figure box: its viewBox
frames the band, so the pieces put on top of one another give the whole figure back. Every piece is
BAND_W wide and starts at BAND_X; their heights follow the CUTS (figure box units, y down).
"""

import cast
from svgkit import Svg, group, rect, style

# deck name -> cast character
CHARACTERS = [
    ("cebra", "Cebra"), ("dozi", "Dozi"), ("elef", "Blas"), ("jiraf", "Jirafa"), ("leon", "Leon"),
    ("mona", "Mona"), ("direra", "Direra"), ("pingu", "Pingu"), ("vaved", "Vaved"),
]
BAND_X, BAND_W = 140, 720
# Band edges from the top of the figure box to the feet; piece k is the band (CUTS[6-k-1], CUTS[6-k]).
CUTS = [-100, 250, 480, 700, 860, 1030, 1200]
PX_PER_UNIT = 0.5  # file pixels per figure unit

TAIL_BOX = (560, 640, 400, 440)  # x, y, w, h around the fox's tail in figure units


def band(k):
    """(top, bottom) of piece k in figure units."""
    return CUTS[6 - k - 1], CUTS[6 - k]


def _figure(cid, with_tail=True):
    items = cast.figure(cid, "menu")
    if not with_tail:
        # figure() lays out the ground shadow first and the tail right after it
        tail = len(cast.tail(cid, 0))
        items = items[:1] + items[1 + tail:]
    return items


def piece(cid, k):
    top, bottom = band(k)
    h = bottom - top
    s = Svg(BAND_W, h, px_w=BAND_W * PX_PER_UNIT, vb_x=BAND_X, vb_y=top)
    s.add(group(_figure(cid, with_tail=cid != "Vaved")))
    return s


def fox_tail():
    x, y, w, h = TAIL_BOX
    s = Svg(w, h, px_w=w * PX_PER_UNIT, vb_x=x, vb_y=y)
    s.add(group(cast.tail("Vaved", 0)))
    return s


def room():
    """The full-screen backdrop: a sunny wall with a rail over a grass-green floor. Only bands across
    the screen: the picture is stretched to any screen shape."""
    w, h = 1920, 1080
    s = Svg(w, h)
    g = s.linear_gradient("wall", 0, 0, 0, h, [(0, "#ffe9b0"), (100, "#fffaf0")])
    s.add(rect(0, 0, w, h, **style(fill=g)))
    s.add(rect(0, 560, w, 26, **style(fill="#ffd98a", opacity=0.8)))
    s.add(rect(0, 598, w, 10, **style(fill="#ffd98a", opacity=0.6)))
    s.add(rect(0, 900, w, 180, **style(fill="#cfe3b0")))
    s.add(rect(0, 900, w, 14, **style(fill="#a9c98a")))
    s.add(rect(0, 1000, w, 8, **style(fill="#bcd89c")))
    return s


FOLDER = "Art/Vaved/Stack"


def all_art():
    for name, cid in CHARACTERS:
        for k in range(6):
            yield "%s/%s_%d" % (FOLDER, name, k), piece(cid, k)
    yield FOLDER + "/vaved_tail", fox_tail()
    yield FOLDER + "/background", room()
