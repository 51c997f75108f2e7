"""Props shared by icons and scenery: balloon, padlock, sunburst rays, soft glow."""

from svgkit import (circle, ellipse, filled, n, outline_of, path, polygon, rect, rounded_star_path,
                    shade, smooth_closed, style, wedge)

SW = 12
BALLOON_COLOURS = ["#ff6b6b", "#ffa94d", "#ffd43b", "#69db7c", "#38d9a9",
                   "#4dabf7", "#9775fa", "#f783ac", "#a9e34b"]


def balloon(cx, cy, rx, ry, col, print_kind=None):
    """A glossy balloon centred at cx, cy with its knot below; no string."""
    body = [(cx, cy - ry), (cx + rx * 0.78, cy - ry * 0.72), (cx + rx, cy - ry * 0.05),
            (cx + rx * 0.72, cy + ry * 0.62), (cx, cy + ry), (cx - rx * 0.72, cy + ry * 0.62),
            (cx - rx, cy - ry * 0.05), (cx - rx * 0.78, cy - ry * 0.72)]
    out = [polygon([(cx, cy + ry - 6), (cx - rx * 0.16, cy + ry + rx * 0.24), (cx + rx * 0.16, cy + ry + rx * 0.24)],
                   **filled(shade(col, -0.1), sw=SW * rx / 95))]
    out.append(path(smooth_closed(body), **filled(col, sw=SW * rx / 95)))
    out.append(ellipse(cx + rx * 0.28, cy + ry * 0.2, rx * 0.5, ry * 0.62, rot=-18,
                       **style(fill=shade(col, -0.08), opacity=0.6)))
    if print_kind == "star":
        out.append(path(rounded_star_path(cx + rx * 0.05, cy + ry * 0.05, rx * 0.42, rx * 0.2),
                        **filled("#ffffff", sw=SW * rx / 160)))
    elif print_kind == "heart":
        s = rx * 0.36
        hx, hy = cx + rx * 0.05, cy + ry * 0.02
        out.append(path("M%s %sC%s %s %s %s %s %sC%s %s %s %s %s %sZ" % (
            n(hx), n(hy + s), n(hx - s * 1.6), n(hy), n(hx - s * 0.8), n(hy - s * 1.3), n(hx), n(hy - s * 0.45),
            n(hx + s * 0.8), n(hy - s * 1.3), n(hx + s * 1.6), n(hy), n(hx), n(hy + s)),
            **filled("#ffffff", sw=SW * rx / 160)))
    elif print_kind == "dots":
        for dx, dy in ((-0.4, -0.3), (0.35, -0.4), (0.1, 0.15), (-0.35, 0.4), (0.45, 0.35)):
            out.append(circle(cx + dx * rx, cy + dy * ry, rx * 0.1, **style(fill="#ffffff", opacity=0.9)))
    out.append(ellipse(cx - rx * 0.4, cy - ry * 0.45, rx * 0.2, ry * 0.3, rot=25, **style(fill="#ffffff", opacity=0.75)))
    out.append(circle(cx - rx * 0.5, cy - ry * 0.02, rx * 0.07, **style(fill="#ffffff", opacity=0.75)))
    return out


def padlock(cx, cy, s, body_col, shackle_col, open_=False, half=None):
    """Padlock with its body centred at cx, cy; half = 'left' / 'right' draws one half."""
    out = []
    bw, bh = 200 * s, 160 * s
    top = cy - bh / 2
    sx0 = cx - 62 * s
    sx1 = cx + 62 * s
    rise = 60 * s if open_ else 0
    legs = []
    if half in (None, "left"):
        legs.append("M%s %sL%s %s" % (n(sx0), n(top + 10 * s), n(sx0), n(top - 50 * s)))
    if half in (None, "right"):
        legs.append("M%s %sL%s %s" % (n(sx1), n(top + 10 * s - rise), n(sx1), n(top - 50 * s - rise)))
    arc_l = "M%s %sA%s %s 0 0 1 %s %s" % (n(sx0), n(top - 50 * s - rise * 0.5), n(62 * s), n(62 * s), n(cx), n(top - 112 * s - rise * 0.5))
    arc_r = "M%s %sA%s %s 0 0 1 %s %s" % (n(cx), n(top - 112 * s - rise * 0.5), n(62 * s), n(62 * s), n(sx1), n(top - 50 * s - rise))
    arcs = {"left": [arc_l], "right": [arc_r], None: [arc_l, arc_r]}[half]
    if half is None:
        # whole padlock: one shackle stroke; open = lifted, its right leg out of the body
        lift = 46 * s if open_ else 0
        end = top - 30 * s - lift if open_ else top + 10 * s
        legs = ["M%s %sL%s %sA%s %s 0 0 1 %s %sL%s %s" % (
            n(sx0), n(top + 10 * s), n(sx0), n(top - 50 * s - lift), n(62 * s), n(62 * s),
            n(sx1), n(top - 50 * s - lift), n(sx1), n(end))]
        arcs = []
    for d in legs + arcs:
        out.append(path(d, **style(stroke=outline_of(shackle_col), sw=44 * s, cap="butt" if half else "round")))
    for d in legs + arcs:
        out.append(path(d, **style(stroke=shackle_col, sw=24 * s, cap="butt" if half else "round")))
    x0 = cx - bw / 2 if half != "right" else cx
    w = bw if half is None else bw / 2
    if half is None:
        out.append(rect(x0, top, w, bh, 34 * s, **filled(body_col, sw=SW * s * 1.2)))
    else:
        r = 34 * s
        if half == "left":
            d = "M%s %sL%s %sL%s %sL%s %sQ%s %s %s %sL%s %sQ%s %s %s %sZ" % (
                n(cx), n(top), n(cx), n(top + bh), n(x0 + r), n(top + bh), n(x0 + r), n(top + bh),
                n(x0), n(top + bh), n(x0), n(top + bh - r), n(x0), n(top + r), n(x0), n(top), n(x0 + r), n(top))
        else:
            x1 = cx + bw / 2
            d = "M%s %sL%s %sL%s %sL%s %sQ%s %s %s %sL%s %sQ%s %s %s %sZ" % (
                n(cx), n(top + bh), n(cx), n(top), n(x1 - r), n(top), n(x1 - r), n(top),
                n(x1), n(top), n(x1), n(top + r), n(x1), n(top + bh - r), n(x1), n(top + bh), n(x1 - r), n(top + bh))
        out.append(path(d, **filled(body_col, sw=SW * s * 1.2)))
    out.append(rect(cx - bw / 2 + 18 * s if half != "right" else cx, top + 14 * s, (bw - 36 * s) / (1 if half is None else 2), 26 * s, 13 * s,
                    **style(fill="#ffffff", opacity=0.35)))
    if half is None:
        out.append(circle(cx, cy - 8 * s, 22 * s, **style(fill=outline_of(body_col))))
        out.append(path("M%s %sL%s %s" % (n(cx), n(cy), n(cx), n(cy + 42 * s)), **style(stroke=outline_of(body_col), sw=18 * s)))
    else:
        side = -1 if half == "left" else 1
        out.append(path("M%s %sA%s %s 0 0 %d %s %s" % (n(cx), n(cy - 30 * s), n(22 * s), n(22 * s), 0 if side < 0 else 1, n(cx), n(cy + 14 * s)),
                        **style(fill=outline_of(body_col))))
    return out


def rays(cx, cy, r, count, width_deg, col, opacity=1.0, start=0):
    """Pairs of opposite wedges through the centre; several rotated copies make a sunburst."""
    out = []
    for k in range(count):
        a = start + 360.0 * k / count
        out.append(path(wedge(cx, cy, r, a - width_deg / 2, a + width_deg / 2), **style(fill=col, opacity=opacity)))
    return out


def glow(cx, cy, r, col, steps=7, peak=0.5):
    """Soft glow from concentric discs; gradients are not needed."""
    return [circle(cx, cy, r * (1 - i / steps), **style(fill=col, opacity=peak / steps * 1.6))
            for i in range(steps)]


