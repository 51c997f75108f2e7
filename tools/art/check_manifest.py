#!/usr/bin/env python3
"""Checks the art listed in assets/Art/MANIFEST; exits 1 with one line per fault.

    python3 tools/art/check_manifest.py [--assets DIR] [--render]

For every listed resource path: the file exists as .svg or .png; an SVG parses
as XML, has a viewBox and a pixel width and height of the same shape, uses no
element or attribute the game's rasteriser ignores (use, clipPath, text,
filters, masks, images, patterns...), and its gradients are in user space or
percentages. Idle animations (assets/Art/*/idle.anim.json) are checked too:
their format, key times, easing names and the sprites they name.
--render also rasterises every SVG with SDL2_image, the game's own rasteriser,
and fails on any that does not load or comes out fully transparent.
"""

import argparse
import json
import os
import re
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))

SVG_NS = "{http://www.w3.org/2000/svg}"
UNSUPPORTED = {"use", "clipPath", "text", "tspan", "textPath", "filter", "mask", "foreignObject",
               "image", "pattern", "symbol", "marker", "switch"}
UNSUPPORTED_ATTRS = {"clip-path", "mask", "filter"}
EASES = {"Linear", "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad", "InOutQuad", "InCubic", "OutCubic",
         "InOutCubic", "InQuart", "OutQuart", "InOutQuart", "InQuint", "OutQuint", "InOutQuint", "InExpo",
         "OutExpo", "InOutExpo", "InCirc", "OutCirc", "InOutCirc", "InBack", "OutBack", "InOutBack",
         "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce", "InOutBounce"}
ANIM_FORMAT = "tinyzoo-anim 1"
NUM = re.compile(r"^\s*(\d+(\.\d+)?)(px)?\s*$")


def _local(tag):
    return tag.split("}", 1)[1] if tag.startswith("{") else tag


def check_svg(path):
    """Faults of one SVG file, as strings."""
    faults = []
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        return ["not well-formed XML (%s)" % e]
    if _local(root.tag) != "svg":
        return ["root element is <%s>, not <svg>" % _local(root.tag)]
    vb = root.get("viewBox")
    w, h = root.get("width"), root.get("height")
    vbn = None
    if not vb:
        faults.append("no viewBox")
    else:
        try:
            vbn = [float(v) for v in vb.replace(",", " ").split()]
            if len(vbn) != 4 or vbn[2] <= 0 or vbn[3] <= 0:
                raise ValueError
        except ValueError:
            faults.append("bad viewBox %r" % vb)
            vbn = None
    if not w or not h:
        faults.append("no width/height")
    elif not NUM.match(w) or not NUM.match(h):
        faults.append("width/height not in pixels (%r x %r)" % (w, h))
    elif vbn:
        pw, ph = float(NUM.match(w).group(1)), float(NUM.match(h).group(1))
        if pw <= 0 or ph <= 0:
            faults.append("zero width/height")
        elif abs((pw / ph) / (vbn[2] / vbn[3]) - 1) > 0.02:
            faults.append("width/height %sx%s do not have the viewBox's shape %s" % (w, h, vb))
    for el in root.iter():
        name = _local(el.tag)
        if name in UNSUPPORTED or name.startswith("fe"):
            faults.append("uses <%s>" % name)
        for a in el.attrib:
            la = _local(a)
            if la in UNSUPPORTED_ATTRS:
                faults.append("uses the %s attribute" % la)
            if la == "href" and name not in ("linearGradient", "radialGradient"):
                faults.append("refers to another resource with href on <%s>" % name)
        if name in ("linearGradient", "radialGradient") and el.get("gradientUnits") != "userSpaceOnUse":
            coords = [el.get(k) for k in ("x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy") if el.get(k) is not None]
            if any(not c.strip().endswith("%") for c in coords) or not coords:
                faults.append("gradient %r needs userSpaceOnUse or percentage coordinates" % el.get("id"))
    return faults


def check_png(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return ["not a PNG file"]
    w, h = struct.unpack(">II", head[16:24])
    return [] if w > 0 and h > 0 else ["PNG of zero size"]


def check_anim(path, listed):
    """Faults of one idle animation file."""
    try:
        with open(path, encoding="utf-8") as f:
            a = json.load(f)
    except (OSError, ValueError) as e:
        return ["unreadable animation (%s)" % e]
    faults = []
    if a.get("format") != ANIM_FORMAT:
        faults.append("format is %r, expected %r" % (a.get("format"), ANIM_FORMAT))
    dur = a.get("duration")
    if not isinstance(dur, (int, float)) or dur <= 0:
        return faults + ["duration must be a positive number"]
    keys = a.get("keys") or []
    if len(keys) < 2:
        faults.append("needs at least two keys")
    times = [k.get("t") for k in keys]
    if any(not isinstance(t, (int, float)) for t in times):
        return faults + ["every key needs a time t"]
    if times and (times[0] != 0 or abs(times[-1] - dur) > 1e-6):
        faults.append("keys must run from t=0 to the duration")
    if any(b <= a_ for a_, b in zip(times, times[1:])):
        faults.append("key times must increase")
    for k in keys:
        if k.get("ease", "Linear") not in EASES:
            faults.append("unknown ease %r" % k.get("ease"))
        for field, size in (("offset", 2), ("scale", 2)):
            v = k.get(field, [0, 0] if field == "offset" else [1, 1])
            if not (isinstance(v, list) and len(v) == size and all(isinstance(x, (int, float)) for x in v)):
                faults.append("key %s must be two numbers" % field)
        if not isinstance(k.get("rotation", 0), (int, float)):
            faults.append("key rotation must be a number")
    if a.get("loop") and len(keys) >= 2:
        first = {f: keys[0].get(f) for f in ("offset", "scale", "rotation")}
        last = {f: keys[-1].get(f) for f in ("offset", "scale", "rotation")}
        if first != last:
            faults.append("a looping animation must end where it starts")
    piv = a.get("pivot", [0.5, 0.5])
    if not (isinstance(piv, list) and len(piv) == 2 and all(0 <= p <= 1 for p in piv)):
        faults.append("pivot must be two fractions")
    frames = a.get("frames") or []
    if not frames:
        faults.append("needs at least one frame")
    ft = [fr.get("t") for fr in frames]
    if ft and ft[0] != 0:
        faults.append("the first frame must start at t=0")
    if any(not isinstance(t, (int, float)) or t > dur for t in ft) or any(b <= a_ for a_, b in zip(ft, ft[1:])):
        faults.append("frame times must increase within the duration")
    for fr in frames:
        if fr.get("sprite") not in listed:
            faults.append("frame sprite %r is not in the manifest" % fr.get("sprite"))
    return faults


def render_check(assets, svgs):
    """Rasterise with SDL2_image's SVG loader; yields (path, fault)."""
    src = os.path.join(HERE, "nanosvg_render.c")
    with tempfile.TemporaryDirectory() as tmp:
        exe = os.path.join(tmp, "render")
        try:
            flags = subprocess.run(["pkg-config", "--cflags", "--libs", "sdl2", "SDL2_image"],
                                   check=True, capture_output=True, text=True).stdout.split()
            subprocess.run(["cc", "-O1", src, "-o", exe] + flags, check=True, capture_output=True, text=True)
        except (OSError, subprocess.CalledProcessError) as e:
            yield ("(render)", "cannot build the SDL2_image renderer: %s" % getattr(e, "stderr", e))
            return
        r = subprocess.run([exe] + svgs, capture_output=True, text=True)
        for line in r.stdout.splitlines():
            if line.startswith("FAIL "):
                p, _, why = line[5:].partition(": ")
                yield (os.path.relpath(p, assets), why)


def check(assets, render=False):
    """All faults as "where: what" lines."""
    faults = []
    man = os.path.join(assets, "Art", "MANIFEST")
    try:
        with open(man, encoding="utf-8") as f:
            lines = f.read().split("\n")
    except OSError:
        return ["Art/MANIFEST: missing"]
    if lines and lines[-1] == "":
        lines.pop()
    listed = set()
    svgs = []
    win_folders = {}
    for i, res in enumerate(lines, 1):
        where = "Art/MANIFEST:%d" % i
        if res != res.strip() or not res:
            faults.append("%s: blank or padded line" % where)
            continue
        if not res.startswith("Art/") or res.endswith((".svg", ".png")) or "\\" in res:
            faults.append("%s: %r is not a resource path like Art/Folder/name" % (where, res))
            continue
        if res in listed:
            faults.append("%s: %s listed twice" % (where, res))
        listed.add(res)
        m = re.match(r"^(Art/.+/Win)/pop_win_character_(\d+)$", res)
        if m:
            win_folders.setdefault(m.group(1), set()).add(int(m.group(2)))
        svg, png = os.path.join(assets, res + ".svg"), os.path.join(assets, res + ".png")
        if os.path.isfile(svg):
            faults += ["%s.svg: %s" % (res, f) for f in check_svg(svg)]
            svgs.append(svg)
        elif os.path.isfile(png):
            faults += ["%s.png: %s" % (res, f) for f in check_png(png)]
        else:
            faults.append("%s: no .svg or .png file" % res)
    for folder, got in sorted(win_folders.items()):
        if got != {0, 1, 2, 3}:
            faults.append("%s: win poses must be pop_win_character_0..3, found %s" % (folder, sorted(got)))
    art = os.path.join(assets, "Art")
    for d in sorted(os.listdir(art)) if os.path.isdir(art) else []:
        anim = os.path.join(art, d, "idle.anim.json")
        if os.path.isfile(anim):
            faults += ["Art/%s/idle.anim.json: %s" % (d, f) for f in check_anim(anim, listed)]
    if render and svgs:
        faults += ["%s: %s" % (p, why) for p, why in render_check(assets, svgs)]
    return faults


def main():
    ap = argparse.ArgumentParser(description="Check the art manifest.")
    ap.add_argument("--assets", default=DEFAULT_ASSETS, help="the assets folder (default: the project's)")
    ap.add_argument("--render", action="store_true", help="also rasterise every SVG with SDL2_image")
    args = ap.parse_args()
    faults = check(args.assets, args.render)
    for f in faults:
        print(f)
    print("check_manifest: %d faults" % len(faults))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
