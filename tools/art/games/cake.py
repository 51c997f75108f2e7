"""The birthday cake: the party room, the cake, four candles, the flame and Razuza's three moods.

Sizes are the scene's UI sizes (1920 x 1080 reference): the room 2400 x 1080 (wide enough for a
19.5:9 screen), the cake 720 x 540, a candle 70 x 190, the flame 420 x 560 (drawn at 0.2 to 0.4),
Razuza in the cast's 1000 x 1300 figure box at 500 x 650.
"""

import math

import cast
import props
from svgkit import (Svg, circle, ellipse, filled, group, n, outline_of, path, polygon, rect, shade,
                    smooth_closed, style)

FOLDER = "Art/Razuza/Cake"
ROOM_W, ROOM_H = 2400, 1080
CAKE_W, CAKE_H = 720, 540
CANDLE_W, CANDLE_H = 70, 190
FLAME_W, FLAME_H = 420, 560
# each candle its own colour, so a child can say "the green one"
CANDLE_COLOURS = ["#ff8fab", "#74c0fc", "#8ce99a", "#ffd43b"]
FLAG_COLOURS = ["#ff9ec0", "#b9a2e6", "#7fd3e0", "#ffd447", "#8ce99a"]


def background():
    s = Svg(ROOM_W, ROOM_H)
    wall = s.linear_gradient("wall", 0, 0, 0, 900, [(0, "#f6ecff"), (100, "#fff1f6")])
    s.add(rect(0, 0, ROOM_W, ROOM_H, **style(fill=wall)))
    # soft polka dots on the wallpaper
    for row in range(6):
        for col in range(26):
            x = col * 96 + (48 if row % 2 else 0)
            y = 70 + row * 140
            s.add(circle(x, y, 14, **style(fill="#ffffff", opacity=0.55)))
    # the floor and its planks
    s.add(rect(0, 880, ROOM_W, 200, **filled("#f2d3ad", sw=10, stroke="#d9b184")))
    for x in range(0, ROOM_W, 240):
        s.add(path("M%s 884L%s 1080" % (n(x + 60), n(x + 30)), **style(stroke="#e0bd93", sw=6)))
    s.add(rect(0, 862, ROOM_W, 28, 10, **filled("#ffffff", sw=8, stroke="#e6cfe8")))
    # bunting across the top in two swags
    for (x0, x1) in ((0, 1200), (1200, 2400)):
        sag = 90
        pts = [(x0 + (x1 - x0) * t / 20, 60 + sag * math.sin(math.pi * t / 20)) for t in range(21)]
        s.add(path("M" + " L".join("%s %s" % (n(x), n(y)) for x, y in pts), **style(stroke="#c9a7e0", sw=6)))
        for k in range(1, 20, 2):
            (ax, ay), (bx, by) = pts[k - 1], pts[k + 1]
            mx, my = (ax + bx) / 2, (ay + by) / 2 + 80
            col = FLAG_COLOURS[(k // 2 + (0 if x0 == 0 else 2)) % len(FLAG_COLOURS)]
            s.add(polygon([(ax, ay), (bx, by), (mx, my)], **filled(col, sw=7)))
    # balloons tied at the sides (the far ones show on wide screens only)
    for (x, y, col) in ((200, 430, "#ff9ec0"), (300, 390, "#7fd3e0"), (2080, 400, "#ffd447"),
                        (2180, 440, "#b9a2e6"), (1960, 460, "#8ce99a")):
        s.add(path("M%s %sQ%s %s %s %s" % (n(x), n(y + 92), n(x - 30), n(y + 260), n(x + 10), n(y + 470)),
                   **style(stroke="#b8a6c9", sw=5)))
        s.add(props.balloon(x, y, 72, 90, col))
    # a round rug under the birthday rabbit
    s.add(ellipse(1650, 990, 330, 62, **filled("#ffc9de", sw=10)))
    s.add(ellipse(1650, 990, 250, 42, **style(fill="none", stroke="#ffffff", sw=8, opacity=0.8)))
    return s


def cake():
    s = Svg(CAKE_W, CAKE_H)
    cx = CAKE_W / 2
    # the plate
    s.add(ellipse(cx, 500, 350, 34, **filled("#ffffff", sw=10, stroke="#c9c3e0")))
    # bottom tier: strawberry pink with white drips
    s.add(rect(40, 250, 640, 250, 40, **filled("#ff9ec0", sw=12)))
    s.add(rect(40, 250, 640, 70, 36, **style(fill="#ffffff")))
    drips = [(40, 300)]
    for k in range(9):
        x = 40 + (k + 0.5) * 640 / 9
        drips += [(x - 26, 318), (x, 352 + (k % 3) * 16), (x + 26, 318)]
    drips += [(680, 300), (680, 250), (40, 250)]
    s.add(path(smooth_closed(drips), **style(fill="#ffffff")))
    for k in range(7):
        s.add(circle(90 + k * 90, 440, 16, **filled(["#ffd447", "#7fd3e0", "#b9a2e6"][k % 3], sw=6)))
    # top tier: vanilla with a chocolate band and berries
    s.add(rect(100, 95, 520, 180, 36, **filled("#fff3d6", sw=12, stroke="#e0c48f")))
    s.add(rect(100, 200, 520, 34, 0, **style(fill="#c98a5e")))
    s.add(ellipse(cx, 100, 260, 40, **filled("#fffaf0", sw=10, stroke="#e0c48f")))
    for k in range(6):
        x = 140 + k * 88
        s.add(circle(x, 247, 15, **filled("#ff6b8b", sw=6)))
        s.add(circle(x + 4, 242, 4, **style(fill="#ffffff", opacity=0.8)))
    return s


def candle(k):
    s = Svg(CANDLE_W, CANDLE_H)
    col = CANDLE_COLOURS[k]
    s.add(path("M35 4Q44 12 36 24", **style(stroke="#5b4a5e", sw=6)))
    s.add(rect(12, 22, 46, 164, 16, **filled(col, sw=8)))
    for y in range(40, 180, 34):
        s.add(path("M14 %sL56 %s" % (n(y + 12), n(y)), **style(stroke="#ffffff", sw=9, opacity=0.85)))
    s.add(rect(20, 30, 8, 140, 4, **style(fill="#ffffff", opacity=0.35)))
    return s


def flame():
    s = Svg(FLAME_W, FLAME_H)
    cx, foot = FLAME_W / 2, FLAME_H * 0.93

    def drop(w, h, top):
        return smooth_closed([(cx, top), (cx + w * 0.35, top + h * 0.35), (cx + w * 0.5, foot - h * 0.28),
                              (cx + w * 0.3, foot - h * 0.04), (cx, foot), (cx - w * 0.3, foot - h * 0.04),
                              (cx - w * 0.5, foot - h * 0.28), (cx - w * 0.35, top + h * 0.35)])

    s.add(ellipse(cx, foot - 170, 190, 230, **style(fill="#ffe9a8", opacity=0.35)))
    s.add(path(drop(330, 500, 20), **filled("#ff9f43", sw=14, stroke="#f0803c")))
    s.add(path(drop(220, 360, 150), **style(fill="#ffd43b")))
    s.add(path(drop(110, 190, 300), **style(fill="#fff7d6")))
    return s


def _blow_overlay():
    """The 'o' mouth and the puffs of air towards the cake (Razuza stands right of it)."""
    hx, hy = cast.HEAD_C
    out = [ellipse(hx - 62, hy + 70, 46, 36, **style(fill=cast.BLUSH, opacity=0.45)),
           ellipse(hx + 62, hy + 70, 46, 36, **style(fill=cast.BLUSH, opacity=0.45)),
           circle(hx, hy + 140, 24, **filled(cast.MOUTH_IN, sw=9, stroke=outline_of("#f1eafc")))]
    for k, (dy, ln) in enumerate(((-30, 120), (20, 160), (70, 110))):
        x0 = hx - 240
        out.append(path("M%s %sQ%s %s %s %s" % (n(x0), n(hy + 130 + dy), n(x0 - ln / 2), n(hy + 110 + dy),
                                                 n(x0 - ln), n(hy + 130 + dy)),
                        **style(stroke="#9fd8f0", sw=14, opacity=0.9)))
    for (x, y, r) in ((hx - 390, hy + 100, 16), (hx - 420, hy + 170, 11), (hx - 300, hy + 215, 9)):
        out.append(circle(x, y, r, **filled("#e3f6fd", sw=6, stroke="#9fd8f0")))
    return out


def razuza(mood):
    cast.POSES.setdefault("cake_blow", dict(arms=(30, 18), legs=8, eyes="closed", mouth="smile", tilt=-5))
    cast.POSES.setdefault("cake_blow2", dict(arms=(34, 20), legs=8, eyes="closed", mouth="smile", tilt=-8))
    pose = {"rest": "menu", "blink": "blink", "blow": "cake_blow", "blow2": "cake_blow2",
            "celebrate": "win0"}[mood]
    s = cast.figure_svg("Razuza", pose, 650)
    if mood.startswith("blow"):
        tilt = cast.POSES[pose]["tilt"]
        hx, hy = cast.HEAD_C
        s.add(group(_blow_overlay(), transform="rotate(%s %s %s)" % (n(tilt), n(hx), n(hy))))
    return s


def all_art():
    yield FOLDER + "/background", background()
    yield FOLDER + "/cake", cake()
    for k in range(len(CANDLE_COLOURS)):
        yield "%s/candle_%d" % (FOLDER, k), candle(k)
    yield FOLDER + "/flame", flame()
    for mood in ("rest", "blink", "blow", "blow2", "celebrate"):
        yield "%s/razuza_%s" % (FOLDER, mood), razuza(mood)
