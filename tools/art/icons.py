"""Game icons (one per game, on a tile in its owner's colour) and notification icons.

Every icon is a 300 x 300 tile: a rounded square in a light tint of the
owning character's first win colour, with one clear picture of the game.
"""

import cast
import glyphs
import props
from svgkit import (Svg, circle, ellipse, filled, group, mix, n, outline_of, path, polar, polygon, rect,
                    rounded_star_path, shade, smooth_closed, smooth_open, star_points, style, wedge)

SW = 10
OWNER = {
    "balloons": "Blas", "piano": "Blas", "puzzle": "Vaved", "skate": "Vaved", "vine": "Ridade",
    "penalty": "Ridade", "board": "Mona", "volleyball": "Mona", "rope": "Direra", "swimming": "Direra",
    "cake": "Razuza", "deliver_fruits": "Razuza", "whack": "Dozi", "fruit_basket": "Dozi",
    "ice_cream": "Zuza", "spinner": "Zuza", "memotest": "Zedezize", "find_animals": "Zedezize",
    "silhouette": "Cebra", "constellation": "Cebra", "geometric_shapes": "Leon", "recycle": "Leon",
    "stack": "Jirafa", "order_size": "Jirafa", "pieces_animal": "Pingu", "clean": "Pingu",
}

RED, ORANGE, YELLOW, GREEN, BLUE, PURPLE, PINK = "#ff6b6b", "#ffa94d", "#ffd43b", "#69db7c", "#4dabf7", "#9775fa", "#f783ac"
WOOD = "#c58a55"


def tile(gid):
    base = mix(cast.PALETTES[OWNER[gid]]["win"][0], "#ffffff", 0.55)
    if gid == "constellation":
        base = "#3d4a8a"
    s = Svg(300, 300)
    s.add(rect(14, 22, 272, 272, 64, **style(fill=outline_of(base))))
    s.add(rect(14, 12, 272, 272, 64, **filled(base, sw=SW)))
    s.add(rect(44, 30, 120, 20, 10, **style(fill="#ffffff", opacity=0.45)))
    return s


def f(col, sw=SW):
    return filled(col, sw=sw)


def fruit_apple(x, y, r, col=RED):
    return [circle(x - r * 0.3, y, r * 0.75, **f(col)), circle(x + r * 0.3, y, r * 0.75, **f(col)),
            circle(x - r * 0.3, y, r * 0.75 - 5, **style(fill=col)), circle(x + r * 0.3, y, r * 0.75 - 5, **style(fill=col)),
            path("M%s %sQ%s %s %s %s" % (n(x), n(y - r * 0.6), n(x + 2), n(y - r), n(x + r * 0.2), n(y - r * 1.1)),
                 **style(stroke="#8a5a3a", sw=7)),
            ellipse(x + r * 0.45, y - r * 0.95, r * 0.32, r * 0.16, rot=-25, **f(GREEN, 6)),
            ellipse(x - r * 0.45, y - r * 0.25, r * 0.14, r * 0.22, rot=20, **style(fill="#ffffff", opacity=0.6))]


def banana(x, y, s):
    return [path("M%s %sQ%s %s %s %sQ%s %s %s %sZ" % (n(x - 60 * s), n(y - 30 * s), n(x - 40 * s), n(y + 50 * s),
                                                     n(x + 60 * s), n(y + 20 * s), n(x - 20 * s), n(y + 20 * s), n(x - 60 * s), n(y - 30 * s)),
                 **f(YELLOW))]


def icon_pictures():
    P = {}
    P["balloons"] = lambda: [path(smooth_open([(100, 180), (130, 230), (150, 260)]), **style(stroke="#8a8fa8", sw=5)),
                             path(smooth_open([(200, 170), (170, 230), (150, 260)]), **style(stroke="#8a8fa8", sw=5)),
                             path(smooth_open([(150, 150), (155, 210), (150, 260)]), **style(stroke="#8a8fa8", sw=5))] + \
        props.balloon(100, 125, 52, 64, RED) + props.balloon(200, 118, 52, 64, BLUE) + props.balloon(150, 95, 52, 64, YELLOW, "star")

    def piano():
        out = [rect(48, 70, 204, 170, 24, **f("#5b5f7a"))]
        for k in range(6):
            out.append(rect(62 + k * 30, 88, 28, 138, 8, **f("#ffffff", 6)))
        for k in (0, 1, 3, 4):
            out.append(rect(80 + k * 30, 88, 20, 82, 5, **style(fill="#3a3d52")))
        out.append(circle(232, 62, 22, **f(YELLOW, 6)))
        out.append(path("M232 62L232 24L256 34", **style(stroke=outline_of(YELLOW), sw=8)))
        return out
    P["piano"] = piano

    def puzzle():
        d = ("M70 90L125 90Q118 60 150 60Q182 60 175 90L230 90L230 145Q260 138 260 170Q260 202 230 195"
             "L230 250L70 250L70 195Q100 202 100 170Q100 138 70 145Z")
        return [path(d, **f(ORANGE)), circle(128, 150, 10, **style(fill=outline_of(ORANGE))),
                circle(172, 150, 10, **style(fill=outline_of(ORANGE))),
                path("M120 190Q150 215 180 190", **style(stroke=outline_of(ORANGE), sw=9))]
    P["puzzle"] = puzzle

    def skate():
        return [group([rect(50, 150, 200, 40, 20, **f(RED)),
                       rect(70, 160, 160, 10, 5, **style(fill="#ffffff", opacity=0.5)),
                       circle(90, 210, 22, **f("#5b5f7a")), circle(210, 210, 22, **f("#5b5f7a")),
                       circle(90, 210, 8, **style(fill="#d9dde8")), circle(210, 210, 8, **style(fill="#d9dde8"))],
                      transform="rotate(-12 150 180)"),
                path("M40 110L90 110M60 80L120 80", **style(stroke="#ffffff", sw=10))]
    P["skate"] = skate

    def vine():
        v = smooth_open([(120, 20), (140, 90), (128, 160), (150, 240)])
        out = [path(v, **style(stroke=outline_of("#7fb24a"), sw=30)), path(v, **style(stroke="#9bcc5a", sw=16))]
        for (x, y, r) in ((150, 70, 25), (115, 130, -25), (160, 190, 30)):
            out.append(ellipse(x + (30 if r > 0 else -30), y, 36, 18, rot=r, **f(GREEN, 7)))
        out += banana(200, 210, 0.9)
        return out
    P["vine"] = vine

    def penalty():
        out = [path("M50 240L50 80L250 80L250 240", **style(stroke="#ffffff", sw=14))]
        for x in range(70, 250, 30):
            out.append(path("M%d 86L%d 236" % (x, x), **style(stroke="#ffffff", sw=4, opacity=0.7)))
        for y in range(110, 240, 30):
            out.append(path("M56 %dL244 %d" % (y, y), **style(stroke="#ffffff", sw=4, opacity=0.7)))
        out.append(path("M50 240L50 80L250 80L250 240", **style(stroke=outline_of("#dfe6ee"), sw=20, opacity=0.4)))
        out.append(circle(150, 190, 54, **f("#ffffff")))
        out.append(polygon(star_points(150, 190, 22, 22, 5), **style(fill="#3a3d52")))
        for a in (-90, -18, 54, 126, 198):
            x, y = polar(150, 190, 50, a)
            out.append(circle(x, y, 10, **style(fill="#3a3d52")))
        return out
    P["penalty"] = penalty

    def board():
        out = []
        cols = [ORANGE, GREEN, BLUE, PINK]
        for k, d in enumerate("1234"):
            x, y = 60 + (k % 2) * 96, 60 + (k // 2) * 96
            out.append(rect(x, y, 84, 84, 20, **f(cols[k], 8)))
            out += glyphs.glyph(glyphs.DIGITS, d, x + 24, y + 14, 0.56, "#ffffff", 16, outline=outline_of(cols[k]))[0]
        out.append(path(rounded_star_path(232, 70, 34, 16), **f(cast.STAR, 7)))
        return out
    P["board"] = board

    def volleyball():
        out = [rect(40, 200, 220, 12, 6, **style(fill="#ffffff")), path("M60 205L60 270M240 205L240 270", **style(stroke="#ffffff", sw=10))]
        for x in range(60, 250, 22):
            out.append(path("M%d 212L%d 240" % (x, x), **style(stroke="#ffffff", sw=4, opacity=0.7)))
        out.append(path("M40 240L260 240", **style(stroke="#ffffff", sw=5, opacity=0.7)))
        out.append(circle(150, 120, 70, **f("#ffffff")))
        for d in ("M150 52Q120 120 160 188", "M84 104Q150 110 205 70", "M96 160Q150 130 212 150"):
            out.append(path(d, **style(stroke=outline_of(BLUE), sw=8)))
        out.append(path("M110 70Q150 100 150 120", **style(stroke=YELLOW, sw=10, opacity=0.9)))
        return out
    P["volleyball"] = volleyball

    def rope():
        arc = "M70 200Q150 10 230 200"
        out = [path(arc, **style(stroke=outline_of(PINK), sw=22)), path(arc, **style(stroke=PINK, sw=10))]
        for x, a in ((70, 20), (230, -20)):
            out.append(rect(x - 14, 190, 28, 70, 12, transform="rotate(%d %d 220)" % (a, x), **f(BLUE, 8)))
        out.append(ellipse(150, 262, 60, 10, **style(fill="#2c3550", opacity=0.15)))
        return out
    P["rope"] = rope

    def swimming():
        out = []
        out.append(circle(150, 140, 78, **f(RED)))
        out.append(circle(150, 140, 34, **f(mix("#4dabf7", "#ffffff", 0.3), 8)))
        for a in (0, 90, 180, 270):
            out.append(path(wedge(150, 140, 75, a + 25, a + 65), **style(fill="#ffffff")))
        out.append(circle(150, 140, 38, **style(fill=mix("#4dabf7", "#ffffff", 0.3))))
        for y in (210, 245):
            d = "M30 %dQ60 %d 90 %dT150 %dT210 %dT270 %d" % (y, y - 24, y, y, y, y)
            out.append(path(d, **style(stroke=outline_of(BLUE), sw=20)))
            out.append(path(d, **style(stroke=BLUE, sw=10)))
        return out
    P["swimming"] = swimming

    def cake():
        out = [ellipse(150, 240, 110, 20, **f("#ffffff")),
               rect(60, 150, 180, 90, 24, **f("#ffb3c8")),
               path("M60 170Q80 200 100 170Q120 200 140 170Q160 200 180 170Q200 200 220 170Q240 200 240 170L240 160L60 160Z",
                    **style(fill="#ffffff")),
               rect(85, 105, 130, 60, 20, **f("#fff3e3"))]
        for x, c in ((110, BLUE), (150, GREEN), (190, ORANGE)):
            out.append(rect(x - 8, 62, 16, 46, 6, **f(c, 6)))
            out.append(path(smooth_closed([(x, 30), (x + 12, 50), (x, 60), (x - 12, 50)]), **f(YELLOW, 5)))
        return out
    P["cake"] = cake

    def deliver():
        out = [rect(40, 120, 150, 100, 20, **f(BLUE)), path("M190 150L240 150L262 190L262 220L190 220Z", **f(ORANGE)),
               rect(204, 160, 34, 26, 6, **style(fill="#dff3fb"))]
        for x in (85, 220):
            out.append(circle(x, 228, 24, **f("#5b5f7a")))
            out.append(circle(x, 228, 9, **style(fill="#d9dde8")))
        out += fruit_apple(80, 100, 30) + fruit_apple(140, 98, 28, GREEN)
        out.append(circle(112, 78, 22, **f(ORANGE, 8)))
        return out
    P["deliver_fruits"] = deliver

    def whack():
        out = [ellipse(130, 230, 90, 28, **f("#8a5a3a"))]
        out.append(path("M70 230Q70 130 130 130Q190 130 190 230Z", **f("#b58860")))
        out += cast.eye(110, 175, 9, 12, "open") + cast.eye(150, 175, 9, 12, "open")
        out.append(ellipse(130, 198, 16, 11, **style(fill="#ff8fa3")))
        out.append(ellipse(130, 236, 96, 22, **f("#7a4c30")))
        out.append(group([rect(180, 80, 22, 130, 10, **f(WOOD, 8)), rect(150, 40, 90, 56, 22, **f(RED, 8))],
                         transform="rotate(30 190 120)"))
        return out
    P["whack"] = whack

    def basket():
        out = fruit_apple(110, 110, 40) + fruit_apple(190, 110, 38, GREEN)
        out.append(circle(150, 86, 36, **f(ORANGE)))
        out += banana(160, 140, 1.0)
        out.append(path("M40 150L260 150L232 250L68 250Z", **f(WOOD)))
        for y in (180, 215):
            out.append(path("M52 %dL248 %d" % (y, y), **style(stroke=outline_of(WOOD), sw=8)))
        out.append(path("M90 150Q150 40 210 150", **style(stroke=outline_of(WOOD), sw=12)))
        return out
    P["fruit_basket"] = basket

    def ice():
        out = [polygon([(100, 160), (200, 160), (150, 270)], **f("#e7b070"))]
        out.append(path("M115 190L170 240M140 170L190 210M185 180L130 235", **style(stroke=outline_of("#e7b070"), sw=6)))
        out.append(circle(150, 150, 56, **f("#ffb3c8")))
        out.append(circle(150, 92, 50, **f("#fff3c4")))
        out.append(circle(150, 52, 16, **f(RED, 7)))
        for (x, y, c) in ((130, 140, BLUE), (168, 152, GREEN), (150, 80, PINK), (126, 98, ORANGE)):
            out.append(rect(x - 4, y - 9, 8, 18, 4, transform="rotate(30 %d %d)" % (x, y), **style(fill=c)))
        return out
    P["ice_cream"] = ice

    def spinner():
        out = [rect(142, 150, 16, 120, 8, **f(WOOD, 7))]
        cols = [RED, YELLOW, GREEN, BLUE]
        for k in range(4):
            a = 90 * k
            p1 = polar(150, 140, 95, a - 10)
            p2 = polar(150, 140, 70, a + 40)
            out.append(path(smooth_closed([(150, 140), p1, polar(150, 140, 100, a + 15), p2]), **f(cols[k], 8)))
        out.append(circle(150, 140, 16, **f("#ffffff", 7)))
        return out
    P["spinner"] = spinner

    def memotest():
        out = [group([rect(50, 80, 110, 150, 20, **f(PURPLE)),
                      rect(66, 96, 78, 118, 14, **style(stroke="#ffffff", sw=6, opacity=0.7)),
                      circle(105, 155, 18, **style(fill="#ffffff", opacity=0.7))], transform="rotate(-10 105 155)"),
               group([rect(140, 70, 110, 150, 20, **f("#ffffff")),
                      path(rounded_star_path(195, 145, 40, 19), **f(cast.STAR, 7))], transform="rotate(8 195 145)")]
        return out
    P["memotest"] = memotest

    def find():
        out = [ellipse(120, 150, 28, 32, **style(fill=outline_of(mix(cast.PALETTES["Zedezize"]["win"][0], "#ffffff", 0.55)), opacity=0.5))]
        out.append(circle(130, 130, 70, **f("#e6f6ff")))
        out.append(ellipse(130, 148, 26, 22, **f(ORANGE, 7)))
        for (x, y) in ((100, 118), (120, 102), (142, 102), (162, 118)):
            out.append(ellipse(x, y, 10, 13, **f(ORANGE, 6)))
        out.append(path("M130 130m-70 0a70 70 0 1 0 140 0a70 70 0 1 0 -140 0", **style(stroke="#5b5f7a", sw=18)))
        out.append(path("M182 184L240 244", **style(stroke=outline_of(WOOD), sw=44)))
        out.append(path("M182 184L240 244", **style(stroke=WOOD, sw=28)))
        out.append(ellipse(100, 96, 22, 12, rot=-35, **style(fill="#ffffff", opacity=0.8)))
        return out
    P["find_animals"] = find

    def silhouette():
        dark = "#5b5f7a"
        out = [path(rounded_star_path(110, 160, 70, 32), **style(fill=dark, opacity=0.35))]
        out.append(path(rounded_star_path(110, 160, 70, 32), **style(stroke=dark, sw=6, opacity=0.6)))
        out.append(path(rounded_star_path(190, 130, 70, 32), transform="rotate(12 190 130)", **f(cast.STAR)))
        out.append(path("M200 250Q240 230 250 190", **style(stroke="#ffffff", sw=10)))
        out.append(polygon([(238, 190), (262, 180), (256, 206)], **style(fill="#ffffff")))
        return out
    P["silhouette"] = silhouette

    def constellation():
        stars = [(70, 200), (110, 110), (170, 150), (230, 80), (220, 220)]
        out = [path("M" + " L".join("%d %d" % p for p in stars[:4]) + " M170 150L220 220", **style(stroke="#ffe8a3", sw=6, opacity=0.8))]
        for (x, y) in stars:
            out.append(path(rounded_star_path(x, y, 24, 11), **f(cast.STAR, 6)))
        for (x, y) in ((60, 70), (140, 240), (260, 150), (190, 40)):
            out.append(circle(x, y, 5, **style(fill="#ffffff", opacity=0.8)))
        return out
    P["constellation"] = constellation

    def shapes():
        return [circle(95, 110, 48, **f(RED)), path(smooth_closed([(205, 55), (255, 150), (155, 150)]), **f(BLUE)),
                rect(60, 175, 90, 90, 16, **f(GREEN)), path(rounded_star_path(205, 215, 52, 26), **f(YELLOW))]
    P["geometric_shapes"] = shapes

    def recycle():
        g = "#51cf66"
        out = [path("M80 100L220 100L205 260L95 260Z", **f(g)), rect(66, 78, 168, 30, 14, **f(shade(g, -0.15)))]
        out.append(rect(125, 60, 50, 24, 10, **f(shade(g, -0.15), 8)))
        for a in (0, 120, 240):
            x0, y0 = polar(150, 180, 42, a - 80)
            x1, y1 = polar(150, 180, 42, a - 10)
            out.append(path("M%s %sA42 42 0 0 1 %s %s" % (n(x0), n(y0), n(x1), n(y1)), **style(stroke="#ffffff", sw=14)))
            tip = polar(150, 180, 42, a + 8)
            l = polar(150, 180, 58, a - 12)
            r = polar(150, 180, 26, a - 12)
            out.append(polygon([tip, l, r], **style(fill="#ffffff")))
        return out
    P["recycle"] = recycle

    def stack():
        out = []
        for k, (w, c) in enumerate(((190, RED), (160, ORANGE), (130, YELLOW), (100, GREEN), (70, BLUE))):
            y = 230 - k * 40
            out.append(rect(150 - w / 2, y, w, 40, 12, **f(c, 8)))
        return out
    P["stack"] = stack

    def order():
        out = []
        for k, (h, c) in enumerate(((70, PINK), (115, PURPLE), (165, BLUE))):
            x = 55 + k * 70 + k * k * 6
            w = 44 + k * 16
            out.append(rect(x, 250 - h, w, h, w / 2.2, **f(c)))
            out += cast.eye(x + w * 0.33, 250 - h + h * 0.3, 5 + k, 7 + k, "open")
            out += cast.eye(x + w * 0.67, 250 - h + h * 0.3, 5 + k, 7 + k, "open")
        out.append(path("M50 268L260 268", **style(stroke="#ffffff", sw=8, opacity=0.8)))
        return out
    P["order_size"] = order

    def pieces():
        out = [cast.head_only("Leon", 140, 160, 0.34)]
        out.append(path("M140 60L150 110L128 150L156 190L140 270", **style(stroke="#ffffff", sw=10)))
        d = "M200 60L250 60L250 80Q268 80 268 96Q268 112 250 112L250 130L200 130Z"
        out.append(path(d, transform="rotate(15 230 95)", **f(ORANGE, 8)))
        return out
    P["pieces_animal"] = pieces

    def clean():
        out = [rect(70, 150, 150, 90, 24, **f(YELLOW)), rect(70, 190, 150, 50, 20, **f(GREEN))]
        for (x, y) in ((100, 170), (140, 178), (180, 168)):
            out.append(circle(x, y, 6, **style(fill=outline_of(YELLOW), opacity=0.6)))
        for (x, y, r) in ((110, 110, 30), (170, 90, 40), (230, 130, 24), (220, 60, 16), (80, 70, 18)):
            out.append(circle(x, y, r, **style(fill="#ffffff", opacity=0.7, stroke="#9ad0ec", sw=6)))
            out.append(ellipse(x - r * 0.35, y - r * 0.35, r * 0.28, r * 0.16, rot=-35, **style(fill="#ffffff")))
        return out
    P["clean"] = clean
    return P


def all_icons():
    pics = icon_pictures()
    for gid in sorted(OWNER):
        s = tile(gid)
        s.add(pics[gid]())
        yield "Art/Icons/Games/" + gid, s

    # notification icons: a white paw for the status bar, Blas on a badge for the card
    s = Svg(96, 96)
    s.add(ellipse(48, 60, 22, 18, **style(fill="#ffffff")))
    for (x, y) in ((24, 40), (38, 24), (58, 24), (72, 40)):
        s.add(ellipse(x, y, 9, 11, **style(fill="#ffffff")))
    yield "Art/Icons/small_icon", s
    s = Svg(256, 256)
    s.add(circle(128, 132, 120, **style(fill=outline_of("#ffcf4d"))))
    s.add(circle(128, 124, 120, **filled("#ffcf4d", sw=10)))
    s.add(cast.head_only("Blas", 128, 136, 0.33))
    yield "Art/Icons/large_icon", s

    # the application's icon (menu entry, icon theme, window): Blas and Vaved on a rounded tile
    s = Svg(256, 256)
    s.add(rect(8, 16, 240, 232, 56, **style(fill=outline_of("#8fd3ff"))))
    s.add(rect(8, 8, 240, 232, 56, **filled("#8fd3ff", sw=8)))
    s.add(rect(34, 22, 96, 16, 8, **style(fill="#ffffff", opacity=0.45)))
    s.add(cast.head_only("Vaved", 170, 152, 0.19))
    s.add(cast.head_only("Blas", 96, 144, 0.215))
    yield "Art/Icons/app_icon", s
