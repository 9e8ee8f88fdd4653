#!/usr/bin/env python3
"""Checks SVG files the designer writes, element by element, as a maker
would before sending a sheet to a laser cutter (the DTD and a renderer are
run beside it by the journeys).

usage: svg_sheet_check.py [--material W H] [--screen CAPTURE X0 Y0 X1 Y1]
                          [--cut-colours C,C,...] [--box-face] FILE...

For every file:
  - every point of every element (path and polyline points, curves sampled
    along their length, ellipses round their rim, rectangles' corners, a
    text's box) lies inside the view box;
  - every fill and stroke is a colour: "none", "#rgb", "#rrggbb" or an SVG
    colour keyword (never "(null)" or an empty text), and every stroke has
    a width above 0;
  - no closed outline without area (a cutter would cut it as a line).
With --material (inches; the material is [0, 500 W] x [0, 500 H] units):
  - no copy on the material is cut twice: of two closed outlines in the cut
    colours (black, blue, magenta unless --cut-colours says otherwise)
    lying on the material and covering about the same place (areas within
    a factor of 0.6, centres within a fifth of the size), one must be the
    other grown or shrunk by a kerf (at most 0.06 inch apart everywhere) in
    another colour, which the cutter is told to skip or use.
With --screen (a PPM capture and the material's box in it, pixels):
  - every point of every cut on the material lies where the screen draws
    something on the material (within three pixels): the sheet cuts no
    line the screen does not show.  (The engraved caption and guides, in
    their own colours, are the sheet's labels.)
With --box-face (a box face sheet: the face's outline in black with its
kerf copy in "#ff6600"):
  - every cut in the cut colours that reaches the face's box (the patch's
    outline and its kerf copy) lies inside the face's outline or on it
    (within a tenth of a unit), all along its length: a cutter would cut
    what lies beyond it, in the notches of the finger joints, where the
    face has no material;
  - no such cut runs through the inside of a slot on the face (a closed
    outline in "#00ffff", more than a tenth of a unit in from its edge):
    the slot is cut out of the face, so there is no material there either.

Prints one line per fault and exits 1 when there is any.
"""

import math
import os
import re
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from pixels import read_ppm  # noqa: E402

UNITS_PER_INCH = 500.0
# Coordinates are written with two decimals.
ROUNDING = 0.006
KERF_APART = 0.06 * UNITS_PER_INCH
# How far a cut may stray past the box face's outline and still lie on it.
ON_FACE = 0.1
# Steps along a cut at which the box face check looks, units.
FACE_STEP = 2.0
FACE_OUTLINE_KERF = "#ff6600"
SLOT = "#00ffff"
SCREEN_REACH = 3
DEFAULT_CUT_COLOURS = "#000000,#0000ff,#ff00ff"

KEYWORDS = set("""aliceblue antiquewhite aqua aquamarine azure beige bisque black blanchedalmond blue
blueviolet brown burlywood cadetblue chartreuse chocolate coral cornflowerblue cornsilk crimson cyan
darkblue darkcyan darkgoldenrod darkgray darkgreen darkgrey darkkhaki darkmagenta darkolivegreen
darkorange darkorchid darkred darksalmon darkseagreen darkslateblue darkslategray darkslategrey
darkturquoise darkviolet deeppink deepskyblue dimgray dimgrey dodgerblue firebrick floralwhite
forestgreen fuchsia gainsboro ghostwhite gold goldenrod gray grey green greenyellow honeydew hotpink
indianred indigo ivory khaki lavender lavenderblush lawngreen lemonchiffon lightblue lightcoral
lightcyan lightgoldenrodyellow lightgray lightgreen lightgrey lightpink lightsalmon lightseagreen
lightskyblue lightslategray lightslategrey lightsteelblue lightyellow lime limegreen linen magenta
maroon mediumaquamarine mediumblue mediumorchid mediumpurple mediumseagreen mediumslateblue
mediumspringgreen mediumturquoise mediumvioletred midnightblue mintcream mistyrose moccasin
navajowhite navy oldlace olive olivedrab orange orangered orchid palegoldenrod palegreen
paleturquoise palevioletred papayawhip peachpuff peru pink plum powderblue purple red rosybrown
royalblue saddlebrown salmon seagreen seashell sienna silver skyblue slateblue slategray slategrey
snow springgreen steelblue tan teal thistle tomato turquoise violet wheat white whitesmoke yellow
yellowgreen""".split())
HEX = re.compile(r"#([0-9a-fA-F]{3}|[0-9a-fA-F]{6})$")
NUMBER = re.compile(r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")
TOKEN = re.compile(r"[MmLlHhVvCcSsQqTtAaZz]|[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")


def local(tag):
    return tag.rsplit("}", 1)[-1]


def is_colour(value):
    if value is None:
        return True
    v = value.strip()
    return v == "none" or bool(HEX.match(v)) or v.lower() in KEYWORDS or v.startswith("url(#")


def norm_colour(value):
    v = (value or "").strip().lower()
    if HEX.match(v) and len(v) == 4:
        v = "#" + "".join(c * 2 for c in v[1:])
    return v


def bezier(points, steps=8):
    """Points along a Bezier curve given by its control points."""
    out = []
    n = len(points) - 1
    for s in range(1, steps + 1):
        t = s / steps
        row = list(points)
        for level in range(n):
            row = [(row[i][0] * (1 - t) + row[i + 1][0] * t, row[i][1] * (1 - t) + row[i + 1][1] * t)
                   for i in range(len(row) - 1)]
        out.append(row[0])
    return out


def path_subpaths(d):
    """The subpaths of path data: [(points, closed)], curves sampled."""
    tokens = TOKEN.findall(d)
    subpaths = []
    points = []
    closed = False
    cmd = None
    x = y = 0.0
    start = (0.0, 0.0)
    i = 0

    def flush():
        nonlocal points, closed
        if points:
            subpaths.append((points, closed))
        points, closed = [], False

    def numbers(count):
        nonlocal i
        vals = []
        while len(vals) < count:
            if i >= len(tokens) or tokens[i].isalpha():
                raise ValueError("path data ends inside a command")
            vals.append(float(tokens[i]))
            i += 1
        return vals

    while i < len(tokens):
        if tokens[i].isalpha():
            cmd = tokens[i]
            i += 1
            if cmd in "Zz":
                closed = True
                x, y = start
                flush()
                continue
        elif cmd is None:
            raise ValueError("path data starts with a number")
        rel = cmd.islower()
        c = cmd.upper()
        if c == "M":
            a, b = numbers(2)
            flush()
            x, y = (x + a, y + b) if rel else (a, b)
            start = (x, y)
            points = [(x, y)]
            cmd = "l" if rel else "L"  # further pairs are line-tos
        elif c == "L":
            a, b = numbers(2)
            x, y = (x + a, y + b) if rel else (a, b)
            points.append((x, y))
        elif c == "H":
            (a,) = numbers(1)
            x = x + a if rel else a
            points.append((x, y))
        elif c == "V":
            (b,) = numbers(1)
            y = y + b if rel else b
            points.append((x, y))
        elif c in "CSQT":
            count = {"C": 6, "S": 4, "Q": 4, "T": 2}[c]
            v = numbers(count)
            ctrl = [(x, y)]
            for k in range(0, count, 2):
                ctrl.append((x + v[k], y + v[k + 1]) if rel else (v[k], v[k + 1]))
            points.extend(bezier(ctrl))
            x, y = ctrl[-1]
        elif c == "A":
            v = numbers(7)
            x, y = (x + v[5], y + v[6]) if rel else (v[5], v[6])
            points.append((x, y))
        else:
            raise ValueError("unknown path command %s" % cmd)
    flush()
    # A subpath that ends where it started is closed too.
    return [(p, c or (len(p) > 2 and p[0] == p[-1])) for p, c in subpaths]


def points_attr(text):
    nums = [float(v) for v in NUMBER.findall(text or "")]
    if len(nums) % 2:
        raise ValueError("an odd count of coordinates")
    return list(zip(nums[0::2], nums[1::2]))


def ellipse_points(cx, cy, rx, ry, steps=24):
    return [(cx + rx * math.cos(2 * math.pi * k / steps), cy + ry * math.sin(2 * math.pi * k / steps))
            for k in range(steps)]


def area_and_centre(points):
    a = cx = cy = 0.0
    n = len(points)
    for k in range(n):
        x0, y0 = points[k]
        x1, y1 = points[(k + 1) % n]
        cross = x0 * y1 - x1 * y0
        a += cross
        cx += (x0 + x1) * cross
        cy += (y0 + y1) * cross
    a /= 2
    if abs(a) < 1e-9:
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        return 0.0, (sum(xs) / n, sum(ys) / n)
    return abs(a), (cx / (6 * a), cy / (6 * a))


def distance_to_polyline(p, poly):
    best = math.inf
    for k in range(len(poly)):
        (ax, ay), (bx, by) = poly[k], poly[(k + 1) % len(poly)]
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy
        t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - ay) * dy) / length2))
        best = min(best, math.hypot(p[0] - ax - t * dx, p[1] - ay - t * dy))
    return best


def apart(a, b):
    """The largest distance from a point of either outline to the other."""
    return max(max(distance_to_polyline(p, b) for p in a), max(distance_to_polyline(p, a) for p in b))


class Element:
    def __init__(self, tag, stroke, subpaths, text_box=None):
        self.tag = tag
        self.stroke = stroke
        self.subpaths = subpaths  # [(points, closed)]
        self.text_box = text_box


def read_elements(root, faults, name):
    elements = []
    inherited = [{}]

    def walk(node, style):
        tag = local(node.tag)
        style = dict(style)
        for key in ("fill", "stroke", "stroke-width"):
            if key in node.attrib:
                style[key] = node.attrib[key]
        for key in ("fill", "stroke"):
            if key in node.attrib and not is_colour(node.attrib[key]):
                faults.append("%s: a <%s> has %s=\"%s\", which is no colour" % (name, tag, key, node.attrib[key]))
        stroke = style.get("stroke", "none")
        if tag in ("path", "polyline", "polygon", "line", "ellipse", "circle", "rect") and stroke != "none":
            try:
                width = float(style.get("stroke-width", "1"))
            except ValueError:
                width = float("nan")
            if not width > 0 or math.isinf(width):
                faults.append("%s: a <%s> in %s is stroked %s wide" % (name, tag, stroke, style.get("stroke-width")))
        try:
            subpaths = None
            box = None
            if tag == "path":
                subpaths = path_subpaths(node.attrib.get("d", ""))
            elif tag in ("polyline", "polygon"):
                pts = points_attr(node.attrib.get("points", ""))
                subpaths = [(pts, tag == "polygon" or (len(pts) > 2 and pts[0] == pts[-1]))]
            elif tag == "line":
                a = [float(node.attrib.get(k, "0")) for k in ("x1", "y1", "x2", "y2")]
                subpaths = [([(a[0], a[1]), (a[2], a[3])], False)]
            elif tag in ("ellipse", "circle"):
                cx, cy = float(node.attrib.get("cx", "0")), float(node.attrib.get("cy", "0"))
                if tag == "circle":
                    rx = ry = float(node.attrib.get("r", "0"))
                else:
                    rx, ry = float(node.attrib.get("rx", "0")), float(node.attrib.get("ry", "0"))
                if not (rx > 0 and ry > 0):
                    faults.append("%s: an ellipse at (%g, %g) has radii %g, %g" % (name, cx, cy, rx, ry))
                subpaths = [(ellipse_points(cx, cy, rx, ry), True)]
            elif tag == "rect":
                x, y = float(node.attrib.get("x", "0")), float(node.attrib.get("y", "0"))
                w, h = float(node.attrib.get("width", "0")), float(node.attrib.get("height", "0"))
                subpaths = [([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], True)]
            elif tag == "text":
                x, y = float(node.attrib.get("x", "0")), float(node.attrib.get("y", "0"))
                size = float(node.attrib.get("font-size", "16"))
                text = "".join(node.itertext()).strip()
                # Generous for proportional figures: 0.6 of the size a character.
                w = 0.6 * size * len(text)
                anchor = node.attrib.get("text-anchor", "start")
                left = x - (w / 2 if anchor == "middle" else w if anchor == "end" else 0)
                box = (left, y - 0.8 * size, left + w, y + 0.2 * size)
                subpaths = [([(box[0], box[1]), (box[2], box[1]), (box[2], box[3]), (box[0], box[3])], True)]
            if subpaths is not None:
                elements.append(Element(tag, norm_colour(stroke), subpaths, box))
        except ValueError as e:
            faults.append("%s: a <%s> cannot be read: %s" % (name, tag, e))
        for child in node:
            if local(child.tag) in ("defs", "clipPath", "title", "desc"):
                continue
            walk(child, style)

    walk(root, inherited[0])
    return elements


def inside_polygon(p, poly):
    """Even-odd test; a point on the boundary may go either way."""
    x, y = p
    inside = False
    for k in range(len(poly)):
        (ax, ay), (bx, by) = poly[k], poly[(k + 1) % len(poly)]
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return inside


def along(pts, closed):
    """The points of a cut and points between them, FACE_STEP apart."""
    out = []
    n = len(pts)
    for k in range(n if closed else n - 1):
        (ax, ay), (bx, by) = pts[k], pts[(k + 1) % n]
        steps = max(1, int(math.ceil(math.hypot(bx - ax, by - ay) / FACE_STEP)))
        out.extend((ax + (bx - ax) * s / steps, ay + (by - ay) * s / steps) for s in range(steps))
    if not closed or n == 1:
        out.append(pts[-1])
    return out


def run_inside(a, b, box):
    """The part of segment a-b inside the open box (x0, y0, x1, y1), as
    its two ends, or None (Liang-Barsky)."""
    t0, t1 = 0.0, 1.0
    dx, dy = b[0] - a[0], b[1] - a[1]
    for p, q in ((-dx, a[0] - box[0]), (dx, box[2] - a[0]), (-dy, a[1] - box[1]), (dy, box[3] - a[1])):
        if p == 0:
            if q <= 0:
                return None
            continue
        t = q / p
        if p < 0:
            t0 = max(t0, t)
        else:
            t1 = min(t1, t)
    if t1 - t0 <= 1e-9:
        return None
    return (a[0] + t0 * dx, a[1] + t0 * dy), (a[0] + t1 * dx, a[1] + t1 * dy)


def check_box_face(name, elements, cut_colours):
    """Every cut that reaches the face's box lies in the face's outline."""
    kerf = [pts for e in elements if e.stroke == FACE_OUTLINE_KERF for pts, closed in e.subpaths if closed]
    if len(kerf) != 1:
        return ["%s: %d face outlines in %s, not one" % (name, len(kerf), FACE_OUTLINE_KERF)]
    face = None
    for e in elements:
        for pts, closed in e.subpaths:
            if e.stroke == "#000000" and closed and len(pts) > 2 and apart(pts, kerf[0]) <= KERF_APART:
                face = pts
    if face is None:
        return ["%s: no black face outline beside its kerf copy in %s" % (name, FACE_OUTLINE_KERF)]
    fx0, fy0 = min(p[0] for p in face), min(p[1] for p in face)
    fx1, fy1 = max(p[0] for p in face), max(p[1] for p in face)

    def in_box(p):
        return fx0 - ON_FACE <= p[0] <= fx1 + ON_FACE and fy0 - ON_FACE <= p[1] <= fy1 + ON_FACE

    # The slots on the face, each as its box less the tolerance: the sheet
    # cuts them as rectangles.
    slots = []
    for e in elements:
        for pts, closed in e.subpaths:
            if e.stroke == SLOT and closed and len(pts) > 2 and all(in_box(p) for p in pts):
                slots.append((min(p[0] for p in pts) + ON_FACE, min(p[1] for p in pts) + ON_FACE,
                              max(p[0] for p in pts) - ON_FACE, max(p[1] for p in pts) - ON_FACE))

    faults = []
    cuts = 0
    for e in elements:
        if e.stroke not in cut_colours or e.text_box is not None:
            continue
        for pts, closed in e.subpaths:
            if pts is face or not any(in_box(p) for p in pts):
                continue
            cuts += 1
            off = [p for p in along(pts, closed)
                   if not inside_polygon(p, face) and distance_to_polyline(p, face) > ON_FACE]
            if off:
                faults.append("%s: a <%s> in %s of %d points runs outside the face's outline, e.g. at %s" % (
                    name, e.tag, e.stroke, len(pts), ", ".join("(%.1f, %.1f)" % p for p in off[:3])))
            segments = len(pts) if closed else len(pts) - 1
            for slot in slots:
                runs = [r for k in range(segments)
                        for r in [run_inside(pts[k], pts[(k + 1) % len(pts)], slot)] if r]
                if runs:
                    (ax, ay), (bx, by) = runs[0]
                    faults.append("%s: a <%s> in %s of %d points runs through the slot (%.1f, %.1f)-(%.1f, %.1f), "
                                  "where the face has no material, e.g. from (%.1f, %.1f) to (%.1f, %.1f)" % (
                                      name, e.tag, e.stroke, len(pts), slot[0] - ON_FACE, slot[1] - ON_FACE,
                                      slot[2] + ON_FACE, slot[3] + ON_FACE, ax, ay, bx, by))
    if cuts == 0:
        faults.append("%s: nothing is cut on the face" % name)
    return faults


def check_file(path, material, screen, cut_colours, box_face=False):
    faults = []
    name = os.path.basename(path)
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        return ["%s: not XML: %s" % (name, e)]
    box = [float(v) for v in NUMBER.findall(root.attrib.get("viewBox", ""))]
    if len(box) != 4 or box[2] <= 0 or box[3] <= 0:
        return ["%s: no view box" % name]
    x0, y0, w, h = box
    elements = read_elements(root, faults, name)
    if not elements:
        faults.append("%s: nothing drawn" % name)

    # Every point inside the view box.
    outside = []
    for e in elements:
        for pts, _ in e.subpaths:
            for p in pts:
                if not (x0 - ROUNDING <= p[0] <= x0 + w + ROUNDING and y0 - ROUNDING <= p[1] <= y0 + h + ROUNDING):
                    outside.append((e.tag, e.stroke, p))
    if outside:
        faults.append("%s: %d points off the %g x %g page, e.g. %s" % (
            name, len(outside), w, h, ", ".join("<%s> %s (%.2f, %.2f)" % (t, s, p[0], p[1]) for t, s, p in outside[:3])))

    # No closed outline without area.
    for e in elements:
        for pts, closed in e.subpaths:
            if closed and e.text_box is None and len(pts) > 1:
                a, _ = area_and_centre(pts)
                if a < 1.0:
                    faults.append("%s: a closed <%s> in %s without area: %s" % (
                        name, e.tag, e.stroke, " ".join("(%.2f, %.2f)" % p for p in pts[:4])))

    if material:
        mw, mh = UNITS_PER_INCH * material[0], UNITS_PER_INCH * material[1]

        def on_material(pts):
            return all(-ROUNDING <= p[0] <= mw + ROUNDING and -ROUNDING <= p[1] <= mh + ROUNDING for p in pts)

        outlines = []
        for e in elements:
            if e.stroke not in cut_colours or e.text_box is not None:
                continue
            for pts, closed in e.subpaths:
                if closed and len(pts) > 2 and on_material(pts):
                    a, c = area_and_centre(pts)
                    if a >= 1.0:
                        outlines.append((e.stroke, pts, a, c))
        for i in range(len(outlines)):
            for j in range(i + 1, len(outlines)):
                si, pi, ai, ci = outlines[i]
                sj, pj, aj, cj = outlines[j]
                big = max(ai, aj)
                if min(ai, aj) < 0.6 * big or math.hypot(ci[0] - cj[0], ci[1] - cj[1]) > 0.2 * math.sqrt(big):
                    continue
                gap = apart(pi, pj)
                if si != sj and gap <= KERF_APART:
                    continue  # the same cut grown or shrunk by a kerf, in another colour
                faults.append("%s: a copy at (%.0f, %.0f) is cut twice on the material: in %s and in %s, %.1f units apart" % (
                    name, ci[0], ci[1], si, sj, gap))

        if screen:
            capture, sx0, sy0, sx1, sy1 = screen
            width, height, px = read_ppm(capture)
            scale_x = (sx1 - sx0) / mw
            scale_y = (sy1 - sy0) / mh
            bare = (255, 255, 204)

            def drawn_near(p):
                cx, cy = int(round(sx0 + p[0] * scale_x)), int(round(sy0 + p[1] * scale_y))
                for yy in range(max(sy0, cy - SCREEN_REACH), min(sy1, cy + SCREEN_REACH) + 1):
                    for xx in range(max(sx0, cx - SCREEN_REACH), min(sx1, cx + SCREEN_REACH) + 1):
                        k = 3 * (yy * width + xx)
                        if tuple(px[k:k + 3]) != bare:
                            return True
                # On the material's own edge the screen shows the edge.
                return cx - SCREEN_REACH <= sx0 or cx + SCREEN_REACH >= sx1 or cy - SCREEN_REACH <= sy0 or cy + SCREEN_REACH >= sy1

            unseen = []
            for e in elements:
                if e.stroke not in cut_colours or e.text_box is not None:
                    continue
                for pts, _ in e.subpaths:
                    if not on_material(pts):
                        continue
                    for p in pts:
                        if not drawn_near(p):
                            unseen.append((e.tag, e.stroke, p))
                            break
            if unseen:
                faults.append("%s: %d elements on the material where the screen shows bare material, e.g. %s" % (
                    name, len(unseen), ", ".join("<%s> %s at (%.0f, %.0f)" % (t, s, p[0], p[1]) for t, s, p in unseen[:3])))
    if box_face:
        faults += check_box_face(name, elements, cut_colours)
    if not faults:
        print("%s: %d elements, each on the page" % (name, len(elements)))
    return faults


def main(argv):
    material = screen = None
    box_face = False
    cut = DEFAULT_CUT_COLOURS
    files = []
    i = 0
    while i < len(argv):
        a = argv[i]
        if a == "--material":
            material = (float(argv[i + 1]), float(argv[i + 2]))
            i += 3
        elif a == "--screen":
            screen = (argv[i + 1],) + tuple(int(v) for v in argv[i + 2:i + 6])
            i += 6
        elif a == "--cut-colours":
            cut = argv[i + 1]
            i += 2
        elif a == "--box-face":
            box_face = True
            i += 1
        else:
            files.append(a)
            i += 1
    if not files:
        print(__doc__)
        return 2
    cut_colours = set(norm_colour(c) for c in cut.split(","))
    faults = []
    for f in files:
        faults += check_file(f, material, screen, cut_colours, box_face)
    for f in faults:
        print("FAULT " + f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
