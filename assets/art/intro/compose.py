#!/usr/bin/env python3
"""Writes the SVG sources of the intro and outro pictures (this folder's *.svg) and their lines of
../art.manifest's intro section. The build rasterises the SVGs; this script is only run by an author
after changing it:  python3 assets/art/intro/compose.py

One story in pictures, in the harbour town's dusk palette (ART.md): the letter, the journey, the
seaplane over the sea at sunset, the town coming into view, the way to the hotel, the room, the notes,
the diary; the outro closes the case with the statue home again and the town's lights at night.
Pictures shown full screen keep their subject in rows 132-377 (the window between the borders)."""

import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))

INK = "#2B1E16"
NIGHT = "#1F2A38"
WOOD = ("#6B4226", "#8C5A33", "#B07A45")
PAPER = ("#F4EAD2", "#E9D8B4", "#D8C08E")
LAMP = ("#F2B35B", "#FFD98A", "#FFF3D1")
SKY = ("#34507A", "#4F76A8", "#8FB3D9")
RED, GREEN, BRASS = "#A8322D", "#3F7A4A", "#C9A227"


# ---- building blocks ---------------------------------------------------------------------------------

def defs():
    return f"""<defs>
  <filter id="paper" x="0" y="0" width="100%" height="100%">
    <feTurbulence type="fractalNoise" baseFrequency="0.9" numOctaves="2" seed="3"/>
    <feColorMatrix values="0 0 0 0 0.17  0 0 0 0 0.12  0 0 0 0 0.08  0 0 0 0.10 0"/>
    <feComposite in2="SourceGraphic" operator="in"/>
  </filter>
  <filter id="shadow" x="-20%" y="-20%" width="150%" height="150%">
    <feGaussianBlur in="SourceAlpha" stdDeviation="3"/>
    <feOffset dx="4" dy="4"/>
    <feColorMatrix values="0 0 0 0 0.17  0 0 0 0 0.12  0 0 0 0 0.08  0 0 0 0.35 0"/>
    <feMerge><feMergeNode/><feMergeNode in="SourceGraphic"/></feMerge>
  </filter>
  <filter id="soft" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="6"/></filter>
  <filter id="blur2" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="2"/></filter>
  <filter id="glow" x="-100%" y="-100%" width="300%" height="300%"><feGaussianBlur stdDeviation="10"/></filter>
  <radialGradient id="lampglow"><stop offset="0" stop-color="{LAMP[2]}" stop-opacity="0.95"/>
    <stop offset="0.35" stop-color="{LAMP[1]}" stop-opacity="0.5"/><stop offset="1" stop-color="{LAMP[0]}" stop-opacity="0"/></radialGradient>
  <linearGradient id="paperfill" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="{PAPER[0]}"/>
    <stop offset="0.6" stop-color="{PAPER[1]}"/><stop offset="1" stop-color="{PAPER[2]}"/></linearGradient>
  <linearGradient id="woodfill" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{WOOD[1]}"/>
    <stop offset="1" stop-color="{WOOD[0]}"/></linearGradient>
  <linearGradient id="brassfill" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#E8CB6A"/>
    <stop offset="0.5" stop-color="{BRASS}"/><stop offset="1" stop-color="#8A6A12"/></linearGradient>
</defs>"""


def svg(w, h, body, comment):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'<!-- {comment} ({w} x {h}) -->\n{defs()}\n{body}\n</svg>\n')


def grad(gid, stops, vertical=True, x1=0, y1=0, x2=None, y2=None):
    if x2 is None:
        x2, y2 = (0, 1) if vertical else (1, 0)
    s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>'


def rgrad(gid, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">{s}</radialGradient>'


def rect(x, y, w, h, fill, extra=""):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{fill}" {extra}/>'


def sunset_sky(w, horizon, gid="sky", night=False):
    stops = ([(0, "#141C2A"), (0.55, NIGHT), (1, SKY[0])] if night else
             [(0, SKY[0]), (0.35, SKY[1]), (0.62, "#C98A7A"), (0.85, LAMP[0]), (1, LAMP[1])])
    return (f'<defs>{grad(gid, stops, y2=1)}</defs>'
            f'<rect x="0" y="0" width="{w}" height="{horizon}" fill="url(#{gid})"/>')


def sun(x, y, r=26):
    return (f'<circle cx="{x}" cy="{y}" r="{r * 3}" fill="url(#lampglow)"/>'
            f'<circle cx="{x}" cy="{y}" r="{r}" fill="{LAMP[2]}" opacity="0.95"/>')


def moon(x, y, r=18):
    return (f'<circle cx="{x}" cy="{y}" r="{r * 3}" fill="#8FB3D9" opacity="0.18" filter="url(#soft)"/>'
            f'<circle cx="{x}" cy="{y}" r="{r}" fill="#F4EAD2"/>'
            f'<circle cx="{x + r * 0.45}" cy="{y - r * 0.2}" r="{r * 0.9}" fill="#E9D8B4" opacity="0.5"/>')


def stars(w, h, n, seed):
    rnd = random.Random(seed)
    return "".join(f'<circle cx="{rnd.uniform(0, w):.1f}" cy="{rnd.uniform(0, h):.1f}" '
                   f'r="{rnd.uniform(0.6, 1.6):.1f}" fill="#FFF3D1" opacity="{rnd.uniform(0.4, 0.9):.2f}"/>'
                   for _ in range(n))


def sea(w, top, bottom, gid="sea", night=False, glitter_x=None, seed=1):
    stops = [(0, "#2C3E58"), (1, NIGHT)] if night else [(0, "#6F88A8"), (0.4, SKY[0]), (1, NIGHT)]
    out = f'<defs>{grad(gid, stops)}</defs>' + rect(0, top, w, bottom - top, f"url(#{gid})")
    rnd = random.Random(seed)
    # wave lines
    for i in range(int((bottom - top) / 7)):
        y = top + 4 + i * 7 + rnd.uniform(-2, 2)
        x = rnd.uniform(-40, w)
        ln = rnd.uniform(30, 120) * (1 + (y - top) / (bottom - top + 1))
        out += (f'<path d="M{x:.0f},{y:.1f} q{ln / 2:.0f},-2 {ln:.0f},0" stroke="#8FB3D9" '
                f'stroke-opacity="{0.15 + 0.2 * rnd.random():.2f}" stroke-width="1.2" fill="none"/>')
    if glitter_x is not None:
        for i in range(60):
            y = top + 2 + (bottom - top) * (i / 60) ** 1.6
            spread = 6 + (y - top) * 0.35
            x = glitter_x + rnd.uniform(-spread, spread)
            c = "#FFD98A" if not night else "#FFF3D1"
            out += (f'<rect x="{x:.0f}" y="{y:.0f}" width="{rnd.uniform(6, 22):.0f}" height="1.6" fill="{c}" '
                    f'opacity="{rnd.uniform(0.4, 0.95):.2f}"/>')
    return out


def cloud(x, y, s, fill="#E9D8B4", opacity=0.9, shade="#C98A7A"):
    parts = [(0, 0, 40), (35, -18, 34), (70, -6, 38), (100, 8, 26), (-30, 10, 26), (50, 14, 30)]
    out = f'<g transform="translate({x},{y}) scale({s})" opacity="{opacity}">'
    out += "".join(f'<circle cx="{cx}" cy="{cy + 8}" r="{r}" fill="{shade}"/>' for cx, cy, r in parts)
    out += "".join(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"/>' for cx, cy, r in parts)
    return out + "</g>"


def house(x, base, w, h, wall, roof, lit, seed, roof_h=None):
    rnd = random.Random(seed)
    rh = roof_h if roof_h is not None else w * 0.45
    out = (f'<rect x="{x}" y="{base - h}" width="{w}" height="{h}" fill="{wall}" stroke="{INK}" stroke-width="1.5"/>'
           f'<path d="M{x - 4},{base - h} L{x + w / 2},{base - h - rh} L{x + w + 4},{base - h} Z" fill="{roof}" '
           f'stroke="{INK}" stroke-width="1.5"/>')
    cols = max(1, int(w / 22))
    rows = max(1, int(h / 30))
    for r in range(rows):
        for c in range(cols):
            wx = x + (c + 0.5) * w / cols - 5
            wy = base - h + 10 + r * (h - 10) / rows
            on = rnd.random() < lit
            out += (f'<rect x="{wx:.1f}" y="{wy:.1f}" width="10" height="13" '
                    f'fill="{LAMP[1] if on else NIGHT}" stroke="{INK}" stroke-width="1"/>')
            if on:
                out += f'<circle cx="{wx + 5:.1f}" cy="{wy + 6:.1f}" r="14" fill="url(#lampglow)" opacity="0.35"/>'
    return out


def town(x0, x1, base, scale, lit, seed, walls=("#B07A45", "#8C5A33", "#D8C08E", "#C98A7A", "#6B4226")):
    rnd = random.Random(seed)
    out = ""
    x = x0
    while x < x1:
        w = rnd.uniform(34, 60) * scale
        h = rnd.uniform(40, 90) * scale
        out += house(x, base, w, h, rnd.choice(walls), rnd.choice([RED, WOOD[0], "#5A3A2A", "#7A4A3A"]), lit,
                     rnd.randint(0, 999))
        x += w + rnd.uniform(-4, 6) * scale
    return out


def lighthouse(x, base, s, lit=True):
    out = (f'<g transform="translate({x},{base}) scale({s})">'
           f'<path d="M-14,0 L-9,-90 L9,-90 L14,0 Z" fill="{PAPER[0]}" stroke="{INK}" stroke-width="2"/>'
           f'<path d="M-12,-30 L-10,-50 L10,-50 L12,-30 Z" fill="{RED}"/>'
           f'<path d="M-9.5,-70 L-9,-82 L9,-82 L9.5,-70 Z" fill="{RED}"/>'
           f'<rect x="-11" y="-104" width="22" height="14" fill="{LAMP[1] if lit else NIGHT}" stroke="{INK}" stroke-width="2"/>'
           f'<path d="M-13,-104 L0,-116 L13,-104 Z" fill="{INK}"/>')
    if lit:
        out += ('<circle cx="0" cy="-97" r="34" fill="url(#lampglow)"/>'
                f'<path d="M6,-100 L190,-130 L190,-64 Z" fill="{LAMP[2]}" opacity="0.18"/>')
    return out + "</g>"


def hills(w, base, color, seed, amp=40):
    rnd = random.Random(seed)
    pts = [(0, base)]
    x = 0
    while x < w:
        x += rnd.uniform(60, 140)
        pts.append((x, base - rnd.uniform(amp * 0.3, amp)))
    d = "M0," + str(base + 200) + " " + " ".join(f"L{px:.0f},{py:.0f}" for px, py in pts) + f" L{w},{base + 200} Z"
    return f'<path d="{d}" fill="{color}"/>'


def seaplane(x, y, s, color="#D8C08E", flip=False):
    sx = -s if flip else s
    return (f'<g transform="translate({x},{y}) scale({sx},{s})">'
            f'<path d="M-95,2 C-80,-10 40,-12 70,-6 C88,-3 96,2 96,6 C80,12 -60,14 -95,8 Z" fill="{color}" '
            f'stroke="{INK}" stroke-width="2.2"/>'
            f'<path d="M-95,2 L-104,-22 L-84,-20 L-70,2 Z" fill="{RED}" stroke="{INK}" stroke-width="2"/>'
            f'<rect x="-30" y="-14" width="56" height="6" rx="3" fill="{WOOD[1]}" stroke="{INK}" stroke-width="1.5"/>'
            f'<path d="M20,-6 L40,-6 L36,-1 L20,-1 Z" fill="{SKY[2]}" stroke="{INK}" stroke-width="1.2"/>'
            f'<path d="M-20,10 L-28,22 M20,10 L26,22" stroke="{INK}" stroke-width="2"/>'
            f'<path d="M-50,22 C-30,26 40,26 58,20 L50,24 C30,30 -40,30 -50,22 Z" fill="{color}" stroke="{INK}" stroke-width="1.8"/>'
            f'<ellipse cx="98" cy="4" rx="3" ry="16" fill="{INK}" opacity="0.35"/>'
            '</g>')


def steamer(x, y, s):
    return (f'<g transform="translate({x},{y}) scale({s})">'
            f'<path d="M-120,0 L120,0 L100,28 L-105,28 Z" fill="{NIGHT}" stroke="{INK}" stroke-width="2"/>'
            f'<rect x="-110" y="-2" width="225" height="6" fill="{RED}"/>'
            f'<rect x="-70" y="-26" width="140" height="24" fill="{PAPER[0]}" stroke="{INK}" stroke-width="2"/>'
            + "".join(f'<circle cx="{-60 + i * 14}" cy="-14" r="3" fill="{LAMP[1]}"/>' for i in range(10)) +
            f'<rect x="-40" y="-62" width="22" height="36" fill="{RED}" stroke="{INK}" stroke-width="2"/>'
            f'<rect x="10" y="-62" width="22" height="36" fill="{RED}" stroke="{INK}" stroke-width="2"/>'
            f'<rect x="-40" y="-62" width="22" height="8" fill="{INK}"/><rect x="10" y="-62" width="22" height="8" fill="{INK}"/>'
            f'<path d="M-30,-66 C-20,-90 10,-96 40,-110" stroke="#C9C3B8" stroke-width="14" fill="none" opacity="0.5" filter="url(#blur2)"/>'
            '</g>')


def boat(x, y, s, sail=True, lantern=False):
    out = (f'<g transform="translate({x},{y}) scale({s})">'
           f'<path d="M-40,0 L40,0 L30,16 L-32,16 Z" fill="{WOOD[1]}" stroke="{INK}" stroke-width="2"/>')
    if sail:
        out += (f'<path d="M0,0 L0,-70" stroke="{INK}" stroke-width="2.5"/>'
                f'<path d="M3,-66 L36,-6 L3,-6 Z" fill="{PAPER[1]}" stroke="{INK}" stroke-width="1.5"/>')
    if lantern:
        out += f'<circle cx="-20" cy="-8" r="4" fill="{LAMP[1]}"/><circle cx="-20" cy="-8" r="20" fill="url(#lampglow)"/>'
    return out + "</g>"


def statue(x, base, s, present=True, tint=None):
    """The Navigator: a bronze sailor with a spyglass on a stone plinth."""
    bronze = tint or "#5E7A5A"
    out = (f'<g transform="translate({x},{base}) scale({s})">'
           f'<rect x="-46" y="-20" width="92" height="20" fill="#9A8F80" stroke="{INK}" stroke-width="2"/>'
           f'<rect x="-36" y="-90" width="72" height="70" fill="#B5AA98" stroke="{INK}" stroke-width="2"/>'
           f'<rect x="-42" y="-100" width="84" height="12" fill="#9A8F80" stroke="{INK}" stroke-width="2"/>'
           f'<rect x="-18" y="-66" width="36" height="22" fill="#8C8272" stroke="{INK}" stroke-width="1.2"/>')
    if present:
        out += (f'<path d="M-14,-100 L-10,-150 L-20,-190 C-18,-205 18,-205 20,-190 L12,-150 L16,-100 Z" '
                f'fill="{bronze}" stroke="{INK}" stroke-width="2"/>'
                f'<circle cx="0" cy="-212" r="13" fill="{bronze}" stroke="{INK}" stroke-width="2"/>'
                f'<path d="M-16,-220 L16,-220 L12,-230 L-12,-230 Z" fill="{bronze}" stroke="{INK}" stroke-width="2"/>'
                f'<path d="M14,-190 L48,-214" stroke="{INK}" stroke-width="9" stroke-linecap="round"/>'
                f'<path d="M14,-190 L48,-214" stroke="{BRASS}" stroke-width="6" stroke-linecap="round"/>'
                f'<path d="M-18,-185 L-30,-140" stroke="{bronze}" stroke-width="9" stroke-linecap="round"/>')
    return out + "</g>"


def lamp_post(x, base, s, lit=True):
    out = (f'<g transform="translate({x},{base}) scale({s})">'
           f'<rect x="-4" y="-150" width="8" height="150" fill="{NIGHT}" stroke="{INK}" stroke-width="1.5"/>'
           f'<rect x="-10" y="-8" width="20" height="8" fill="{NIGHT}"/>'
           f'<path d="M-14,-150 L14,-150 L10,-180 L-10,-180 Z" fill="{LAMP[1] if lit else "#5A6A7A"}" stroke="{INK}" stroke-width="2"/>'
           f'<path d="M-16,-180 L0,-192 L16,-180 Z" fill="{NIGHT}" stroke="{INK}" stroke-width="1.5"/>')
    if lit:
        out += '<circle cx="0" cy="-165" r="60" fill="url(#lampglow)"/>'
    return out + "</g>"


def person(x, base, s, coat="#6B4226", hat=True, badge=False):
    out = (f'<g transform="translate({x},{base}) scale({s})">'
           f'<path d="M-22,0 L-18,-70 C-16,-86 16,-86 18,-70 L22,0 Z" fill="{coat}" stroke="{INK}" stroke-width="2"/>'
           f'<circle cx="0" cy="-96" r="13" fill="#E0B48A" stroke="{INK}" stroke-width="2"/>')
    if hat:
        out += (f'<path d="M-20,-104 L20,-104 L14,-108 L12,-122 L-12,-122 L-14,-108 Z" fill="{INK}"/>')
    if badge:
        out += f'<path d="M8,-62 l4,6 l7,0 l-5,5 l2,7 l-8,-4 l-8,4 l2,-7 l-5,-5 l7,0 Z" fill="{BRASS}" stroke="{INK}" stroke-width="0.8"/>'
    return out + "</g>"


def paper_sheet(x, y, w, h, rot=0, lines=6, fill="url(#paperfill)"):
    out = (f'<g transform="translate({x},{y}) rotate({rot})" filter="url(#shadow)">'
           f'<rect x="0" y="0" width="{w}" height="{h}" fill="{fill}" stroke="{INK}" stroke-width="1.5"/>'
           f'<rect x="0" y="0" width="{w}" height="{h}" fill="{PAPER[0]}" filter="url(#paper)"/>')
    for i in range(lines):
        lw = w * (0.55 + 0.3 * ((i * 37) % 10) / 10)
        out += (f'<path d="M{w * 0.1:.0f},{h * 0.2 + i * h * 0.65 / max(lines, 1):.0f} q{lw / 4:.0f},-3 {lw / 2:.0f},0 '
                f't{lw / 2:.0f},0" stroke="{INK}" stroke-opacity="0.55" stroke-width="1.4" fill="none"/>')
    return out + "</g>"


def desk(w, h, top):
    return (f'<defs>{grad("desk", [(0, WOOD[1]), (1, "#3A2416")])}</defs>'
            f'<rect x="0" y="{top}" width="{w}" height="{h - top}" fill="url(#desk)"/>'
            + "".join(f'<path d="M0,{top + 12 + i * 22} q{w / 3},{6 if i % 2 else -6} {w},0" stroke="{INK}" '
                      f'stroke-opacity="0.25" stroke-width="2" fill="none"/>' for i in range(int((h - top) / 22))))


def frame_photo(x, y, w, h, rot, inner, sepia=True):
    tint = ('<rect x="6" y="6" width="{w}" height="{h}" fill="#8C5A33" opacity="0.25"/>'.format(w=w - 12, h=h - 12)
            if sepia else "")
    return (f'<g transform="translate({x},{y}) rotate({rot})" filter="url(#shadow)">'
            f'<rect x="0" y="0" width="{w}" height="{h}" fill="{PAPER[0]}" stroke="{INK}" stroke-width="1.5"/>'
            f'<svg x="6" y="6" width="{w - 12}" height="{h - 12}" viewBox="0 0 640 480" preserveAspectRatio="xMidYMid slice">'
            f'{inner}</svg>{tint}</g>')


# ---- scenes (640 x 480 unless said) -----------------------------------------------------------------

def harbour_view(near, night=False, seed=7):
    """The town across the bay, nearer with `near` 0..1: coast, hills, lighthouse, houses, boats."""
    horizon = 250 - near * 40
    s = 0.5 + near * 1.6
    out = sunset_sky(640, horizon, "hv%d" % seed, night)
    out += sun(470, horizon - 30) if not night else moon(120, 90) + stars(640, horizon, 60, seed)
    out += cloud(90, 90, 0.8, opacity=0.5) + cloud(360, 60, 0.6, opacity=0.4)
    out += hills(640, horizon + 10, "#3E4E6A" if not night else "#1A2230", seed, 30 + near * 30)
    out += sea(640, horizon, 480, "hs%d" % seed, night, 470 if not night else 120, seed)
    land = horizon + 6 + near * 40
    out += f'<path d="M{120 - near * 260},{land + 20} L{640 + near * 200},{land + 20} L{640 + near * 200},{land - 6} L{120 - near * 260},{land - 6} Z" fill="#4A3427"/>'
    out += town(150 - near * 300, 620 + near * 200, land, s * 0.55, 0.35 if not night else 0.8, seed)
    out += lighthouse(120 - near * 120, land, 0.4 + near * 0.9, True)
    for i in range(2 + int(near * 3)):
        out += boat(220 + i * 110 - near * 60, land + 40 + i * 12 * (1 + near), 0.4 + near * 0.8, True, night)
    return out


def pier(x_vanish, y_vanish, night=False):
    out = f'<path d="M{x_vanish - 10},{y_vanish} L{x_vanish + 10},{y_vanish} L560,480 L80,480 Z" fill="{WOOD[1]}" stroke="{INK}" stroke-width="2"/>'
    for i in range(14):
        t = (i / 14) ** 2
        y = y_vanish + (480 - y_vanish) * t
        half = 10 + 230 * t
        out += f'<path d="M{x_vanish - half:.0f},{y:.0f} L{x_vanish + half:.0f},{y:.0f}" stroke="{INK}" stroke-opacity="0.5" stroke-width="{1 + 2 * t:.1f}"/>'
    for side in (-1, 1):
        for i in range(6):
            t = (i / 6) ** 2 + 0.05
            y = y_vanish + (480 - y_vanish) * t
            x = x_vanish + side * (12 + 240 * t)
            out += f'<rect x="{x - 3 - 6 * t:.0f}" y="{y - 40 * t - 6:.0f}" width="{6 + 12 * t:.0f}" height="{40 * t + 12:.0f}" fill="{WOOD[0]}" stroke="{INK}" stroke-width="1.2"/>'
            if i % 2 == 1:
                out += lamp_post(x, y - 30 * t, 0.15 + 0.5 * t, night or i > 2)
    return out


def street(depth, night, seed, sign=False, stairs=False, awnings=False, plinth=False):
    """A lane between houses, seen along it: walls left and right, cobbles, a lamp, the sky above."""
    rnd = random.Random(seed)
    out = sunset_sky(640, 300, "st%d" % seed, night) + (stars(640, 200, 30, seed) if night else sun(330, 250, 18))
    vx, vy = 320 + rnd.uniform(-60, 60), 250
    out += f'<path d="M0,480 L{vx - 40},{vy} L{vx + 40},{vy} L640,480 Z" fill="#6E6258"/>'
    for i in range(16):
        t = (i / 16) ** 1.7
        y = vy + (480 - vy) * t
        out += f'<path d="M{vx - 40 - (vx - 40) * t:.0f},{y:.0f} L{vx + 40 + (600 - vx) * t:.0f},{y:.0f}" stroke="{INK}" stroke-opacity="0.25" stroke-width="{1 + t * 2:.1f}"/>'
    for side in (-1, 1):
        xs = 0 if side < 0 else 640
        for k in range(4):
            near_x = xs + side * (-k * 60)
            far = 0.8 ** k
            top = 60 + k * 30
            wall = rnd.choice(["#B07A45", "#8C5A33", "#D8C08E", "#C98A7A"])
            x_in = vx + side * (40 + 200 * far) if k else vx + side * 300
            pts = f"{xs},{480} {xs},{top - 40 * far} {vx + side * (60 + 260 * far * 0.5)},{vy - 60 * far} {vx + side * (60 + 260 * far * 0.5)},{vy + 40}"
            if k == 0:
                out += f'<polygon points="{xs},480 {xs},40 {vx + side * 70},{vy - 80} {vx + side * 70},{vy + 20}" fill="{wall}" stroke="{INK}" stroke-width="2"/>'
                for j in range(4):
                    wy = 120 + j * 70
                    wx = xs + side * (-60 - j * 0) if side > 0 else 40
                    lit = night or rnd.random() < 0.4
                    out += (f'<rect x="{(xs - 90) if side > 0 else 50}" y="{wy}" width="40" height="46" '
                            f'fill="{LAMP[1] if lit else NIGHT}" stroke="{INK}" stroke-width="2"/>')
                    if lit:
                        out += f'<circle cx="{(xs - 70) if side > 0 else 70}" cy="{wy + 23}" r="40" fill="url(#lampglow)" opacity="0.4"/>'
    if awnings:
        for i, c in enumerate([RED, GREEN, "#C9A227", RED]):
            out += f'<path d="M{110 + i * 40},{300 - i * 12} l60,0 l-8,22 l-44,0 Z" fill="{c}" stroke="{INK}" stroke-width="1.5"/>'
            out += f'<rect x="{118 + i * 40}" y="{322 - i * 12}" width="36" height="14" fill="{WOOD[1]}"/>'
    if stairs:
        for i in range(9):
            y = 470 - i * 24
            half = 200 - i * 16
            out += f'<rect x="{vx - half:.0f}" y="{y - 24}" width="{2 * half:.0f}" height="24" fill="#9A8F80" stroke="{INK}" stroke-width="1.5"/>'
    if plinth:
        out += statue(vx, 380, 0.9, present=False)
        out += '<path d="M220,380 Q320,360 420,380" stroke="#C9A227" stroke-width="3" fill="none"/>'
    if sign:
        k = 0.4 + depth * 1.2  # nearer the door, the larger the hotel
        out += house(vx - 90 * k, vy + 40 * k, 180 * k, 140 * k, "#D8C08E", RED, 0.9, seed, 40 * k)
        out += f'<rect x="{vx - 22 * k}" y="{vy + 40 * k - 38 * k}" width="{44 * k}" height="{38 * k}" fill="{LAMP[1]}" stroke="{INK}" stroke-width="2"/>'
    out += lamp_post(vx + 150, 470, 1.2, True)
    return out


def room(zoom_hint=False):
    """The hotel room: wallpaper, the window onto the bay, the bed, the desk with its lamp (right)."""
    out = (f'<defs>{grad("wall", [(0, "#6B4A3A"), (1, "#3E2A20")])}</defs>'
           + rect(0, 0, 640, 480, "url(#wall)"))
    for i in range(0, 640, 32):
        out += f'<path d="M{i},0 L{i},480" stroke="#F2B35B" stroke-opacity="0.08" stroke-width="10"/>'
    out += rect(60, 100, 170, 190, NIGHT, f'stroke="{INK}" stroke-width="5"')
    out += f'<svg x="60" y="100" width="170" height="190" viewBox="0 0 640 480" preserveAspectRatio="xMidYMid slice">{harbour_view(0.3, True, 41)}</svg>'
    out += f'<path d="M145,100 L145,290 M60,195 L230,195" stroke="{WOOD[0]}" stroke-width="6"/>'
    out += f'<path d="M40,90 C70,150 60,260 80,300 L40,300 Z" fill="{RED}" opacity="0.85"/>'
    out += f'<path d="M250,90 C220,150 230,260 210,300 L250,300 Z" fill="{RED}" opacity="0.85"/>'
    out += rect(0, 330, 640, 150, "#4A3427")
    out += f'<rect x="20" y="280" width="230" height="90" rx="10" fill="{PAPER[1]}" stroke="{INK}" stroke-width="2"/>'
    out += f'<rect x="20" y="255" width="40" height="120" fill="{WOOD[0]}" stroke="{INK}" stroke-width="2"/>'
    # the desk, the lamp, the papers: where the eye goes
    out += f'<rect x="360" y="270" width="240" height="20" fill="{WOOD[1]}" stroke="{INK}" stroke-width="2"/>'
    out += f'<rect x="375" y="290" width="12" height="110" fill="{WOOD[0]}"/><rect x="575" y="290" width="12" height="110" fill="{WOOD[0]}"/>'
    out += f'<circle cx="420" cy="210" r="110" fill="url(#lampglow)"/>'
    out += f'<path d="M400,200 L440,200 L452,232 L388,232 Z" fill="{GREEN}" stroke="{INK}" stroke-width="2"/>'
    out += f'<rect x="417" y="232" width="6" height="34" fill="{BRASS}"/><rect x="405" y="264" width="30" height="6" fill="{BRASS}"/>'
    out += paper_sheet(455, 248, 60, 24, -6, 3) + paper_sheet(500, 252, 50, 20, 8, 2)
    out += f'<rect x="520" y="236" width="46" height="32" fill="{WOOD[0]}" stroke="{INK}" stroke-width="1.5"/>'
    return out


def desk_close():
    out = desk(640, 480, 0)
    out += '<circle cx="120" cy="60" r="220" fill="url(#lampglow)"/>'
    out += f'<path d="M60,0 L180,0 L200,60 L40,60 Z" fill="{GREEN}" stroke="{INK}" stroke-width="3"/>'
    out += paper_sheet(150, 150, 230, 170, -8, 8)
    out += frame_photo(380, 120, 170, 130, 7, street(0.5, False, 5, plinth=False) + statue(320, 430, 1.3, True))
    out += (f'<g transform="translate(420,330) rotate(-20)"><rect x="0" y="0" width="160" height="10" rx="4" fill="{INK}"/>'
            f'<path d="M160,0 L180,5 L160,10 Z" fill="{BRASS}"/></g>')
    out += f'<circle cx="260" cy="380" r="46" fill="none" stroke="{BRASS}" stroke-width="8" filter="url(#shadow)"/>'
    out += f'<rect x="296" y="414" width="60" height="14" rx="6" fill="{WOOD[0]}" transform="rotate(40 300 420)"/>'
    return out


def notes_close():
    """The first clue: the detective's sketch of the plinth, a brass button found by it, the magnifier."""
    out = desk(640, 480, 0) + f'<rect x="0" y="0" width="640" height="480" fill="{NIGHT}" opacity="0.35"/>'
    out += paper_sheet(170, 110, 330, 250, 3, 0)
    out += (f'<g transform="translate(250,180) rotate(3)" fill="none" stroke="{INK}" stroke-width="2.5">'
            f'<rect x="40" y="40" width="100" height="90"/><rect x="30" y="130" width="120" height="20"/>'
            f'<path d="M60,40 l10,-30 l20,0 l10,30" stroke-dasharray="6 5"/>'
            f'<circle cx="185" cy="120" r="22" stroke="{RED}" stroke-width="3"/></g>')
    out += f'<circle cx="438" cy="300" r="15" fill="url(#brassfill)" stroke="{INK}" stroke-width="2" filter="url(#shadow)"/>'
    out += ''.join(f'<circle cx="{438 + dx}" cy="{300 + dy}" r="2" fill="{INK}"/>' for dx, dy in ((-4, -4), (4, -4), (-4, 4), (4, 4)))
    out += (f'<g filter="url(#shadow)"><circle cx="470" cy="270" r="58" fill="#8FB3D9" fill-opacity="0.18" '
            f'stroke="{BRASS}" stroke-width="10"/><rect x="508" y="316" width="90" height="20" rx="8" '
            f'fill="{WOOD[0]}" stroke="{INK}" stroke-width="2" transform="rotate(45 512 320)"/></g>')
    out += '<circle cx="560" cy="60" r="200" fill="url(#lampglow)" opacity="0.6"/>'
    return out


def diary():
    out = desk(640, 480, 0)
    out += (f'<g filter="url(#shadow)"><path d="M40,40 L318,52 L318,452 L40,440 Z" fill="url(#paperfill)" stroke="{INK}" stroke-width="2"/>'
            f'<path d="M600,40 L322,52 L322,452 L600,440 Z" fill="url(#paperfill)" stroke="{INK}" stroke-width="2"/></g>'
            f'<path d="M40,40 L318,52 L318,452 L40,440 Z" fill="{PAPER[0]}" filter="url(#paper)"/>'
            f'<path d="M600,40 L322,52 L322,452 L600,440 Z" fill="{PAPER[0]}" filter="url(#paper)"/>'
            f'<rect x="314" y="50" width="12" height="404" fill="#B09068" opacity="0.5"/>')
    for i in range(16):
        y = 86 + i * 22
        out += f'<path d="M62,{y} L300,{y + 8}" stroke="{SKY[1]}" stroke-opacity="0.35" stroke-width="1"/>'
        out += f'<path d="M340,{y + 8} L580,{y}" stroke="{SKY[1]}" stroke-opacity="0.35" stroke-width="1"/>'
    out += f'<path d="M70,60 L70,436 M570,60 L570,436" stroke="{RED}" stroke-opacity="0.35" stroke-width="1"/>'
    out += f'<path d="M470,20 L490,20 L490,90 L480,80 L470,90 Z" fill="{RED}" stroke="{INK}" stroke-width="1"/>'
    # a small compass rose doodle at the foot of each page
    for cx in (180, 460):
        out += (f'<g transform="translate({cx},420)" stroke="{INK}" stroke-opacity="0.5" fill="none" stroke-width="1.2">'
                '<circle r="9"/><path d="M0,-14 L3,0 L0,14 L-3,0 Z M-14,0 L0,3 L14,0 L0,-3 Z"/></g>')
    return out


def letter_desk():
    out = desk(640, 480, 0)
    out += '<circle cx="520" cy="90" r="260" fill="url(#lampglow)" opacity="0.9"/>'
    out += paper_sheet(150, 120, 260, 200, -5, 9)
    out += (f'<g transform="translate(360,250) rotate(10)" filter="url(#shadow)"><rect width="200" height="120" fill="{PAPER[1]}" '
            f'stroke="{INK}" stroke-width="2"/><path d="M0,0 L100,60 L200,0" fill="none" stroke="{INK}" stroke-width="1.5"/>'
            f'<rect x="150" y="12" width="36" height="42" fill="{SKY[1]}" stroke="{INK}" stroke-width="1"/>'
            f'{lighthouse(168, 50, 0.3, False)}'
            f'<circle cx="100" cy="64" r="16" fill="{RED}" stroke="{INK}" stroke-width="1.5"/></g>')
    out += (f'<g transform="translate(140,330) rotate(-25)"><rect width="170" height="9" rx="4" fill="{INK}"/>'
            f'<path d="M170,0 L188,4.5 L170,9 Z" fill="{BRASS}"/></g>')
    return out


def chart():
    out = rect(0, 0, 640, 480, "url(#paperfill)") + rect(0, 0, 640, 480, PAPER[0], 'filter="url(#paper)"')
    out += f'<path d="M0,0 L250,0 C230,80 260,160 200,240 C160,300 180,380 120,480 L0,480 Z" fill="#C9B48A" stroke="{INK}" stroke-width="2"/>'
    out += f'<path d="M640,0 L520,0 C540,100 480,160 500,260 C520,330 470,400 520,480 L640,480 Z" fill="#C9B48A" stroke="{INK}" stroke-width="2"/>'
    for i in range(10):
        out += f'<path d="M{260 + i * 24},0 L{260 + i * 24},480" stroke="{SKY[1]}" stroke-opacity="0.25" stroke-width="1"/>'
    out += f'<path d="M170,460 C230,380 330,360 360,280 C390,200 420,150 470,120" stroke="{RED}" stroke-width="4" stroke-dasharray="12 8" fill="none"/>'
    out += f'<circle cx="480" cy="112" r="20" fill="none" stroke="{RED}" stroke-width="4"/>'
    out += lighthouse(480, 110, 0.25, False)
    out += (f'<g transform="translate(380,380)" stroke="{INK}" fill="none" stroke-width="1.5"><circle r="40"/>'
            f'<path d="M0,-56 L8,0 L0,56 L-8,0 Z M-56,0 L0,8 L56,0 L0,-8 Z" fill="{BRASS}" fill-opacity="0.6"/></g>')
    return out


def paris():
    out = sunset_sky(640, 480, "pa")
    out += sun(180, 300, 22)
    out += (f'<path d="M420,400 L446,150 L454,150 L480,400 L466,400 L450,260 L434,400 Z" fill="{INK}"/>'
            f'<path d="M432,300 L468,300" stroke="{INK}" stroke-width="5"/><path d="M440,210 L460,210" stroke="{INK}" stroke-width="4"/>'
            f'<path d="M449,120 L451,120 L452,152 L448,152 Z" fill="{INK}"/>')
    rnd = random.Random(11)
    x = -10
    while x < 660:
        w = rnd.uniform(40, 80)
        h = rnd.uniform(70, 130)
        out += (f'<rect x="{x:.0f}" y="{480 - h:.0f}" width="{w:.0f}" height="{h:.0f}" fill="#3A3040" stroke="{INK}" stroke-width="1.5"/>'
                f'<path d="M{x:.0f},{480 - h:.0f} L{x + w * 0.15:.0f},{470 - h:.0f} L{x + w * 0.85:.0f},{470 - h:.0f} L{x + w:.0f},{480 - h:.0f} Z" fill="#4F5F7A"/>')
        for j in range(int(w / 18)):
            if rnd.random() < 0.5:
                out += f'<rect x="{x + 6 + j * 18:.0f}" y="{490 - h + 20:.0f}" width="8" height="11" fill="{LAMP[1]}"/>'
        out += f'<rect x="{x + w * 0.6:.0f}" y="{462 - h:.0f}" width="8" height="14" fill="#6B4226"/>'
        x += w + 2
    return out


def docks():
    out = sunset_sky(640, 300, "dk") + sun(520, 240, 20)
    out += sea(640, 300, 480, "dks", False, 520, 3)
    out += steamer(330, 300, 1.6)
    out += f'<rect x="0" y="370" width="640" height="110" fill="{WOOD[0]}" stroke="{INK}" stroke-width="2"/>'
    for i in range(8):
        out += f'<rect x="{i * 84}" y="370" width="6" height="110" fill="{INK}" opacity="0.4"/>'
    out += (f'<g filter="url(#shadow)"><rect x="60" y="330" width="60" height="40" fill="{WOOD[1]}" stroke="{INK}" stroke-width="2"/>'
            f'<rect x="110" y="340" width="40" height="30" fill="{WOOD[2]}" stroke="{INK}" stroke-width="2"/></g>')
    out += f'<path d="M560,370 L560,180 L620,200" stroke="{INK}" stroke-width="6" fill="none"/>'
    out += person(200, 380, 0.7, "#6B4226") + person(240, 380, 0.65, NIGHT)
    return out


def north_sea():
    out = sunset_sky(640, 250, "ns") + cloud(100, 120, 1.2, opacity=0.7) + cloud(420, 80, 1.0, opacity=0.6)
    out += sea(640, 250, 480, "nss", False, 320, 9)
    out += steamer(380, 262, 0.8)
    for i in range(6):
        x, y = 100 + i * 70, 150 + (i % 3) * 20
        out += f'<path d="M{x},{y} q8,-8 16,0 q8,-8 16,0" stroke="{INK}" stroke-width="2" fill="none"/>'
    return out


def seaplane_takeoff():
    out = sunset_sky(640, 260, "st") + sun(140, 220)
    out += sea(640, 260, 480, "sts", False, 140, 4)
    out += steamer(500, 268, 0.5)
    out += seaplane(300, 320, 1.4)
    out += ''.join(f'<path d="M{120 + i * 30},{352 + i % 2 * 4} q40,-6 80,0" stroke="{PAPER[0]}" stroke-width="3" opacity="0.6" fill="none"/>' for i in range(5))
    return out


def cabin_reading():
    out = (f'<defs>{grad("cab", [(0, "#5A3A2A"), (1, "#2B1E16")])}</defs>' + rect(0, 0, 640, 480, "url(#cab)"))
    out += f'<circle cx="430" cy="200" r="120" fill="{BRASS}" stroke="{INK}" stroke-width="4"/>'
    out += f'<clipPath id="port"><circle cx="430" cy="200" r="100"/></clipPath>'
    out += f'<g clip-path="url(#port)"><svg x="330" y="100" width="200" height="200" viewBox="0 0 640 480" preserveAspectRatio="xMidYMid slice">{north_sea()}</svg></g>'
    out += ''.join(f'<circle cx="{430 + 110 * math.cos(a * math.pi / 4):.0f}" cy="{200 + 110 * math.sin(a * math.pi / 4):.0f}" r="5" fill="{INK}"/>' for a in range(8))
    out += paper_sheet(90, 230, 230, 170, -10, 8)
    out += f'<path d="M60,480 C70,420 110,390 150,380 L190,400 C160,420 140,450 140,480 Z" fill="#E0B48A" stroke="{INK}" stroke-width="2"/>'
    out += f'<path d="M0,480 L0,430 C30,420 60,440 70,480 Z" fill="#6B4226" stroke="{INK}" stroke-width="2"/>'
    out += '<circle cx="200" cy="80" r="150" fill="url(#lampglow)" opacity="0.5"/>'
    return out


def sepia(inner):
    return (f'<defs><filter id="sepia"><feColorMatrix type="matrix" values="0.39 0.77 0.19 0 0  0.35 0.69 0.17 0 0  '
            f'0.27 0.53 0.13 0 0  0 0 0 1 0"/></filter></defs><g filter="url(#sepia)">{inner}</g>')


def photo_card(inner):
    """An old photograph on the card: a white border, sepia, a corner mount."""
    return (rect(0, 0, 640, 480, PAPER[0]) + f'<svg x="24" y="24" width="592" height="432" viewBox="0 0 640 480" '
            f'preserveAspectRatio="xMidYMid slice">{sepia(inner)}</svg>'
            + rect(0, 0, 640, 480, PAPER[0], 'filter="url(#paper)" opacity="0.6"')
            + "".join(f'<path d="M{x},{y} l{dx},0 l{-dx},{dy} Z" fill="{INK}" opacity="0.8"/>'
                      for x, y, dx, dy in ((12, 12, 50, 50), (628, 12, -50, 50), (12, 468, 50, -50), (628, 468, -50, -50))))


def statue_square(present, night):
    out = street(0.3, night, 21)
    out += statue(320, 420, 1.3, present)
    if present and not night:
        out += ''.join(f'<path d="M{i * 80},60 q40,30 80,0" stroke="{INK}" stroke-width="1.5" fill="none"/>'
                       + ''.join(f'<path d="M{i * 80 + k * 16 + 4},{66 + (8 if 1 <= k <= 3 else 0)} l6,14 l6,-14 Z" fill="{[RED, LAMP[0], GREEN, SKY[1]][k % 4]}"/>' for k in range(5))
                       for i in range(8))
    return out


def sheriff_portrait():
    out = sunset_sky(640, 480, "sh") + house(40, 480, 300, 330, "#D8C08E", RED, 0.4, 3, 60)
    out += person(430, 480, 3.2, "#6B4226", True, True)
    return out


def lighthouse_market():
    out = sunset_sky(640, 300, "lm") + sun(560, 250, 18) + sea(640, 300, 480, "lms", False, 560, 12)
    out += lighthouse(140, 330, 2.2, True)
    out += f'<rect x="230" y="350" width="410" height="130" fill="#9A8F80"/>'
    for i, c in enumerate([RED, GREEN, PAPER[1], RED, GREEN]):
        x = 250 + i * 78
        out += (f'<path d="M{x},330 l70,0 l-6,24 l-58,0 Z" fill="{c}" stroke="{INK}" stroke-width="2"/>'
                f'<rect x="{x + 6}" y="354" width="58" height="40" fill="{WOOD[1]}" stroke="{INK}" stroke-width="1.5"/>'
                + ''.join(f'<ellipse cx="{x + 16 + k * 14}" cy="360" rx="7" ry="3" fill="#8FB3D9" stroke="{INK}" stroke-width="0.8"/>' for k in range(3)))
    out += person(300, 470, 0.9, SKY[0]) + person(520, 470, 0.95, WOOD[0], False)
    return out


def sheriff_letter():
    out = desk(640, 480, 0)
    out += paper_sheet(120, 60, 400, 340, 2, 11)
    out += f'<path d="M330,350 c20,-30 40,10 60,-10 s30,20 60,-5" stroke="{INK}" stroke-width="3" fill="none" transform="rotate(2 320 230)"/>'
    out += (f'<g transform="translate(470,360)" filter="url(#shadow)"><path d="M0,-40 l12,26 l28,2 l-22,18 l8,28 l-26,-16 '
            f'l-26,16 l8,-28 l-22,-18 l28,-2 Z" fill="url(#brassfill)" stroke="{INK}" stroke-width="2"/></g>')
    return out


def empty_plinth(night=True):
    out = street(0.3, night, 33)
    out += statue(320, 420, 1.4, False)
    out += f'<path d="M150,380 L230,300 M490,380 L410,300" stroke="{WOOD[0]}" stroke-width="6"/>'
    out += f'<path d="M160,340 Q320,330 480,340" stroke="{LAMP[1]}" stroke-width="4" stroke-dasharray="18 10" fill="none"/>'
    return out


def square_night():
    out = street(0.4, True, 44)
    out += ''.join(f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{rx / 5}" fill="{LAMP[1]}" opacity="0.25"/>' for x, y, rx in ((200, 440, 60), (420, 420, 40), (300, 460, 70)))
    out += statue(320, 400, 0.8, False)
    return out


# ---- frames, overlays and cut-outs ------------------------------------------------------------------

def border(w, h, top):
    """A walnut band with a brass filigree along its inner edge (the bottom one is the top turned over)."""
    inner = h - 14 if top else 14
    out = (f'<defs>{grad("band", [(0, "#1F1712"), (0.6, "#3A2A1E"), (1, "#4A3427")] if top else [(0, "#4A3427"), (0.4, "#3A2A1E"), (1, "#1F1712")])}</defs>'
           + rect(0, 0, w, h, "url(#band)") + rect(0, 0, w, h, WOOD[1], 'filter="url(#paper)" opacity="0.8"'))
    out += rect(0, inner - 5, w, 10, "url(#brassfill)", f'stroke="{INK}" stroke-width="1.5"')
    for i in range(20):
        x = 20 + i * 40
        out += (f'<path d="M{x - 14},{inner} q7,{-12 if top else 12} 14,0 t14,0" stroke="{BRASS}" stroke-width="2" fill="none"/>'
                f'<circle cx="{x}" cy="{inner}" r="3" fill="{LAMP[1]}"/>')
    for cx in (26, w - 26):
        cy = inner - 30 if top else inner + 30
        out += (f'<g transform="translate({cx},{cy})"><circle r="16" fill="url(#brassfill)" stroke="{INK}" stroke-width="2"/>'
                f'<path d="M0,-12 L3,0 L0,12 L-3,0 Z M-12,0 L0,3 L12,0 L0,-3 Z" fill="{INK}"/></g>')
    return out


def vignette():
    return (f'<defs>{rgrad("vig", [(0, NIGHT, 0), (0.62, NIGHT, 0), (0.85, NIGHT, 0.55), (1, "#0E131C", 0.92)], r=0.72)}</defs>'
            + rect(0, 0, 640, 480, "url(#vig)"))


def clouds_layer(seed, n, ymin, ymax, scale, fill, shade, opacity):
    rnd = random.Random(seed)
    return "".join(cloud(rnd.uniform(-40, 640), rnd.uniform(ymin, ymax), rnd.uniform(*scale), fill, opacity, shade)
                   for _ in range(n))


def tag(w, h):
    """The luggage tag that carries captions: paper with a brass eyelet and a red string on the left."""
    return (f'<g filter="url(#shadow)"><path d="M{22},4 L{w - 10},4 L{w - 10},{h - 12} L22,{h - 12} L6,{(h - 8) / 2 + 8} '
            f'L6,{(h - 8) / 2 - 8} Z" fill="url(#paperfill)" stroke="{INK}" stroke-width="2"/></g>'
            f'<path d="M{22},4 L{w - 10},4 L{w - 10},{h - 12} L22,{h - 12} L6,{(h - 8) / 2 + 8} L6,{(h - 8) / 2 - 8} Z" '
            f'fill="{PAPER[0]}" filter="url(#paper)"/>'
            f'<circle cx="20" cy="{(h - 8) / 2}" r="6" fill="url(#brassfill)" stroke="{INK}" stroke-width="1.5"/>'
            f'<circle cx="20" cy="{(h - 8) / 2}" r="2.5" fill="{INK}"/>'
            f'<path d="M32,10 L{w - 16},10" stroke="{RED}" stroke-opacity="0.6" stroke-width="1.5"/>')


def strip(w, h):
    """A strip of typing paper with torn ends."""
    rnd = random.Random(w * h)
    top = " ".join(f"L{x},{4 + rnd.uniform(0, 3):.1f}" for x in range(8, w - 7, 8))
    bot = " ".join(f"L{x},{h - 9 - rnd.uniform(0, 3):.1f}" for x in range(w - 8, 7, -8))
    d = f"M4,6 {top} L{w - 6},8 L{w - 8},{h - 10} {bot} L6,{h - 12} Z"
    return (f'<g filter="url(#shadow)"><path d="{d}" fill="url(#paperfill)" stroke="{INK}" stroke-width="1.5"/></g>'
            f'<path d="{d}" fill="{PAPER[0]}" filter="url(#paper)"/>')


def card(w, h, pin=True):
    out = (f'<g filter="url(#shadow)"><rect x="4" y="4" width="{w - 12}" height="{h - 12}" fill="url(#paperfill)" '
           f'stroke="{INK}" stroke-width="1.5"/></g><rect x="4" y="4" width="{w - 12}" height="{h - 12}" fill="{PAPER[0]}" filter="url(#paper)"/>'
           f'<path d="M12,20 L{w - 16},20" stroke="{RED}" stroke-opacity="0.5" stroke-width="1.2"/>')
    if pin:
        out += f'<circle cx="{w / 2}" cy="12" r="6" fill="{RED}" stroke="{INK}" stroke-width="1.5"/>'
    return out


def bubble(w, h, tail=True):
    out = (f'<g filter="url(#shadow)"><ellipse cx="{w / 2 - 3}" cy="{h / 2 - 6}" rx="{w / 2 - 8}" ry="{h / 2 - 12}" '
           f'fill="{PAPER[0]}" stroke="{INK}" stroke-width="2.2"/>')
    if tail:
        out += f'<path d="M{w * 0.25},{h - 24} L{w * 0.14},{h - 8} L{w * 0.36},{h - 20}" fill="{PAPER[0]}" stroke="{INK}" stroke-width="2.2"/>'
    return out + "</g>"


def breath(w, h):
    return (f'<defs>{rgrad("mist", [(0, "#F4EAD2", 0.92), (0.7, "#E9D8B4", 0.75), (1, "#E9D8B4", 0)], r=0.5)}</defs>'
            f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w / 2 - 2}" ry="{h / 2 - 2}" fill="url(#mist)"/>')


def stamp(w, h):
    out = (f'<g filter="url(#shadow)"><rect x="6" y="6" width="{w - 16}" height="{h - 16}" fill="{PAPER[0]}"/></g>'
           + "".join(f'<circle cx="{x}" cy="6" r="3" fill="#000" fill-opacity="0"/>' for x in range(10, w - 10, 10)))
    out += f'<rect x="16" y="16" width="{w - 36}" height="{h - 36}" fill="{SKY[1]}" stroke="{INK}" stroke-width="1.5"/>'
    out += f'<svg x="16" y="16" width="{w - 36}" height="{h - 36}" viewBox="0 0 640 480" preserveAspectRatio="xMidYMid slice">{harbour_view(0.6, False, 5)}</svg>'
    for x in range(10, w - 8, 10):
        out += f'<circle cx="{x}" cy="6" r="3.2" fill="#FFF" fill-opacity="0" stroke="{INK}" stroke-opacity="0.3"/>'
    return out


def postmark(w, h):
    cx, cy = w / 2, h / 2
    return (f'<g opacity="0.8" fill="none" stroke="{RED}" stroke-width="3"><circle cx="{cx}" cy="{cy}" r="{min(w, h) / 2 - 8}"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{min(w, h) / 2 - 22}" stroke-width="2"/>'
            f'<path d="M{cx},{cy - 30} L{cx + 7},{cy} L{cx},{cy + 30} L{cx - 7},{cy} Z M{cx - 30},{cy} L{cx},{cy + 7} '
            f'L{cx + 30},{cy} L{cx},{cy - 7} Z" fill="{RED}" fill-opacity="0.6"/></g>')


def signboard(w, h):
    return (f'<g filter="url(#shadow)"><rect x="6" y="18" width="{w - 14}" height="{h - 30}" rx="8" fill="url(#woodfill)" '
            f'stroke="{INK}" stroke-width="2.5"/></g><path d="M40,4 L40,18 M{w - 48},4 L{w - 48},18" stroke="{INK}" stroke-width="3"/>'
            f'<rect x="16" y="28" width="{w - 34}" height="{h - 50}" rx="5" fill="none" stroke="{BRASS}" stroke-width="3"/>'
            f'<g transform="translate({w / 2 - 60},{h / 2 - 8})"><circle r="14" fill="none" stroke="url(#brassfill)" stroke-width="6"/>'
            f'<rect x="12" y="-4" width="56" height="8" fill="url(#brassfill)"/><rect x="56" y="4" width="8" height="12" fill="url(#brassfill)"/>'
            f'<rect x="44" y="4" width="6" height="9" fill="url(#brassfill)"/></g>'
            f'<g transform="translate({w / 2 + 44},{h / 2 + 10})"><rect x="-34" y="-8" width="68" height="14" fill="{PAPER[0]}" stroke="{INK}" stroke-width="1.5"/>'
            f'<rect x="-34" y="-22" width="16" height="14" rx="4" fill="{PAPER[1]}" stroke="{INK}" stroke-width="1.5"/>'
            f'<path d="M-34,6 L-34,16 M34,6 L34,16" stroke="{INK}" stroke-width="3"/></g>')


def hanging_sign(w, h):
    out = (f'<path d="M{w / 2},0 L{w / 2},60" stroke="{INK}" stroke-width="6"/>'
           f'<g filter="url(#shadow)"><rect x="14" y="60" width="{w - 34}" height="{h - 80}" rx="14" fill="url(#woodfill)" stroke="{INK}" stroke-width="3"/></g>'
           f'<rect x="28" y="74" width="{w - 62}" height="{h - 108}" rx="8" fill="{RED}" stroke="{BRASS}" stroke-width="4"/>')
    for i in range(12):
        y = 100 + i * 48
        out += (f'<circle cx="{w / 2 - 3}" cy="{y}" r="9" fill="{LAMP[2]}" stroke="{INK}" stroke-width="1.5"/>'
                f'<circle cx="{w / 2 - 3}" cy="{y}" r="20" fill="url(#lampglow)"/>')
    out += f'<path d="M40,{h - 40} L{w - 46},{h - 40}" stroke="{BRASS}" stroke-width="4"/>'
    return out


def luggage(w, h):
    return (f'<g filter="url(#shadow)"><rect x="8" y="28" width="150" height="{h - 40}" rx="8" fill="{WOOD[1]}" stroke="{INK}" stroke-width="2.5"/>'
            f'<rect x="60" y="14" width="46" height="16" rx="6" fill="none" stroke="{INK}" stroke-width="4"/>'
            f'<path d="M30,28 L30,{h - 12} M136,28 L136,{h - 12}" stroke="{WOOD[0]}" stroke-width="7"/>'
            f'<ellipse cx="205" cy="{h - 40}" rx="46" ry="30" fill="{RED}" stroke="{INK}" stroke-width="2.5"/>'
            f'<rect x="160" y="{h - 40}" width="90" height="28" fill="{RED}" stroke="{INK}" stroke-width="2.5"/>'
            f'<ellipse cx="205" cy="{h - 12}" rx="45" ry="6" fill="#7A2420"/></g>'
            f'<rect x="70" y="50" width="26" height="18" fill="{PAPER[0]}" stroke="{INK}" stroke-width="1"/>')


def motor_car(w, h):
    return (f'<g filter="url(#shadow)"><path d="M14,{h - 36} C14,{h - 62} 40,{h - 64} 70,{h - 66} L96,{h - 104} L190,{h - 104} '
            f'L214,{h - 66} C244,{h - 64} {w - 16},{h - 58} {w - 16},{h - 36} Z" fill="{NIGHT}" stroke="{INK}" stroke-width="2.5"/>'
            f'<path d="M104,{h - 98} L140,{h - 98} L140,{h - 70} L90,{h - 70} Z M148,{h - 98} L184,{h - 98} L204,{h - 70} L148,{h - 70} Z" fill="{LAMP[1]}" opacity="0.85"/>'
            f'<circle cx="64" cy="{h - 24}" r="20" fill="{INK}"/><circle cx="64" cy="{h - 24}" r="8" fill="{BRASS}"/>'
            f'<circle cx="{w - 64}" cy="{h - 24}" r="20" fill="{INK}"/><circle cx="{w - 64}" cy="{h - 24}" r="8" fill="{BRASS}"/>'
            f'<circle cx="{w - 18}" cy="{h - 48}" r="7" fill="{LAMP[2]}"/></g>'
            f'<path d="M{w - 12},{h - 48} L{w},{h - 60} L{w},{h - 36} Z" fill="{LAMP[2]}" opacity="0.5"/>')


def lace_curtain(w, h):
    out = f'<defs>{grad("lace", [(0, PAPER[0]), (1, PAPER[1])], vertical=False)}</defs>'
    out += f'<path d="M0,0 L{w},0 C{w - 60},{h * 0.3} {w - 10},{h * 0.6} {w - 70},{h} L0,{h} Z" fill="url(#lace)" opacity="0.55"/>'
    for i in range(10):
        x = 20 + i * 34
        out += f'<path d="M{x},0 C{x + 20},{h * 0.3} {x - 10},{h * 0.6} {x + 10 - i * 4},{h}" stroke="#FFF3D1" stroke-opacity="0.5" stroke-width="6" fill="none"/>'
    for j in range(40):
        y = 20 + j * 32
        out += f'<path d="M10,{y} q20,-10 40,0 t40,0 t40,0 t40,0 t40,0 t40,0" stroke="{PAPER[2]}" stroke-opacity="0.35" stroke-width="2" fill="none"/>'
    out += rect(0, 0, w, 24, "url(#woodfill)", f'stroke="{INK}" stroke-width="2"')
    return out


def street_lamp_glow(w, h):
    return (f'<circle cx="{w / 2}" cy="60" r="80" fill="url(#lampglow)"/>'
            f'<rect x="{w / 2 - 4}" y="90" width="8" height="{h - 90}" fill="{NIGHT}" stroke="{INK}" stroke-width="1.5"/>'
            f'<rect x="{w / 2 - 12}" y="{h - 10}" width="24" height="10" fill="{NIGHT}"/>'
            f'<path d="M{w / 2 - 18},88 L{w / 2 + 18},88 L{w / 2 + 12},48 L{w / 2 - 12},48 Z" fill="{LAMP[2]}" stroke="{INK}" stroke-width="2"/>'
            f'<path d="M{w / 2 - 20},48 L{w / 2},32 L{w / 2 + 20},48 Z" fill="{NIGHT}" stroke="{INK}" stroke-width="1.5"/>'
            f'<path d="M{w / 2 - 30},88 L{w / 2 + 30},88" stroke="{NIGHT}" stroke-width="5"/>')


def postcard_lighthouse(w, h):
    return (card(w, h, False) + f'<svg x="16" y="16" width="{w - 40}" height="{h - 120}" viewBox="0 0 640 480" '
            f'preserveAspectRatio="xMidYMid slice">{harbour_view(0.8, False, 24)}</svg>'
            + "".join(f'<path d="M24,{h - 88 + i * 18} L{w - 30},{h - 88 + i * 18}" stroke="{INK}" stroke-opacity="0.4"/>' for i in range(4)))


# ---- the plane over the sea: layers of one picture (horizon at row 270) -----------------------------

def plane_sky():
    out = sunset_sky(640, 480, "pb") + sun(430, 250, 30)
    out += sea(640, 270, 480, "pbs", False, 430, 2)
    return out


def far_clouds():
    return clouds_layer(31, 9, 60, 210, (0.6, 1.1), "#F2C9A0", "#C98A7A", 0.75)


def sea_layer():
    return sea(640, 270, 480, "sl", False, 430, 5) + f'<rect x="0" y="268" width="640" height="4" fill="{LAMP[1]}" opacity="0.5"/>'


def islands():
    rnd = random.Random(8)
    out = ""
    for cx, wd, ht in ((80, 160, 30), (300, 90, 16), (560, 200, 40)):
        out += f'<path d="M{cx - wd / 2},112 C{cx - wd / 4},{112 - ht} {cx + wd / 4},{112 - ht * 1.2} {cx + wd / 2},112 Z" fill="#3E4E6A" opacity="0.9"/>'
    out += lighthouse(600, 100, 0.3, True)
    return out


def mist():
    return clouds_layer(17, 10, 230, 320, (0.8, 1.4), "#E9D8B4", "#B08A8A", 0.55)


def plane_cutout():
    return seaplane(104, 18, 0.95, "#E9D8B4")


# ---- the table: key, output (below data/), width, height, source name, what it is, drawing ----------

I = "Texture/Intro/"
PICTURES = [
    (0, I + "00_sc_frame_full_FIN+ Layers/DECORTOP.jpg", 800, 165, "DecorTop", "the top border", lambda: border(800, 165, True)),
    (1, I + "00_sc_frame_full_FIN+ Layers/DECORBOTTOM.jpg", 800, 199, "DecorBottom", "the bottom border", lambda: border(800, 199, False)),
    (2, I + "mask.png", 640, 480, "Mask", "the vignette over the carousel", vignette),
    (3, I + "Samolet01.dds", 640, 480, "Samolet01", "far clouds at sunset (layer)", far_clouds),
    (4, I + "Samolet02.dds", 640, 480, "Samolet02", "the sea below the horizon (layer)", sea_layer),
    (5, I + "Samolet03.png", 640, 285, "Samolet03", "islands on the horizon (layer)", islands),
    (6, I + "Samolet04.png", 640, 332, "Samolet04", "mist over the water (layer)", mist),
    (7, I + "Samolet05.png", 208, 42, "Samolet05", "the seaplane", plane_cutout),
    (8, I + "Back.jpg", 640, 480, "Back", "the evening sky over the sea", plane_sky),
    (9, I + "16.jpg", 640, 465, "Sky16", "clouds parting over the sea",
     lambda: sunset_sky(640, 465, "c16") + sea(640, 200, 465, "c16s", False, 330, 16) + clouds_layer(16, 26, -30, 480, (0.9, 1.8), "#F2C9A0", "#C98A7A", 0.95)),
    (10, I + "e.jpg", 640, 480, "ApproachE", "the coast on the horizon", lambda: harbour_view(0.0, seed=10)),
    (11, I + "d.jpg", 640, 480, "ApproachD", "the bay and its lighthouse", lambda: harbour_view(0.25, seed=11)),
    (12, I + "c.jpg", 640, 480, "ApproachC", "the town across the bay", lambda: harbour_view(0.5, seed=12)),
    (13, I + "b.jpg", 640, 480, "ApproachB", "the harbour front", lambda: harbour_view(0.75, seed=13)),
    (14, I + "a.jpg", 640, 480, "ApproachA", "landing by the pier",
     lambda: harbour_view(0.9, seed=14) + pier(330, 300) + person(330, 330, 0.5, WOOD[0], True, True)),
    (15, I + "h.jpg", 640, 480, "WayH", "the hotel's door", lambda: street(0.9, False, 15, sign=True)),
    (16, I + "g.jpg", 640, 480, "WayG", "the hotel at the end of the lane", lambda: street(0.7, False, 16, sign=True)),
    (17, I + "f.jpg", 640, 480, "WayF", "a lane up from the harbour", lambda: street(0.5, False, 17)),
    (18, I + "e_1.jpg", 640, 480, "WayE1", "the square with its empty plinth", lambda: street(0.4, False, 18, plinth=True)),
    (19, I + "d1.jpg", 640, 480, "WayD1", "a lamp-lit alley", lambda: street(0.4, True, 19)),
    (20, I + "d_1.jpg", 640, 480, "WayD_1", "steps between the houses", lambda: street(0.3, False, 20, stairs=True)),
    (21, I + "c_1.jpg", 640, 480, "WayC1", "the market lane", lambda: street(0.3, False, 21, awnings=True)),
    (22, I + "b_1.jpg", 640, 480, "WayB1", "the harbour street", lambda: docks()),
    (23, I + "a_1.jpg", 640, 480, "WayA1", "the seaplane moored at the pier",
     lambda: harbour_view(0.9, seed=23) + seaplane(420, 360, 1.1) + pier(200, 300)),
    (24, I + "Untitled-4.png", 341, 427, "Postcard", "a postcard of the harbour (loaded, not shown)", lambda: postcard_lighthouse(341, 427)),
    (25, I + "Untitled-3.png", 207, 75, "Strip25", "a paper strip for a caption", lambda: strip(207, 75)),
    (26, I + "Hotel_1.png", 257, 129, "HotelBoard", "the hotel's board: key and bed", lambda: signboard(257, 129)),
    (27, I + "Untitled-2.png", 261, 94, "Luggage", "the suitcase and the hat box", lambda: luggage(261, 94)),
    (28, I + "Untitled-1.png", 272, 126, "MotorCar", "a motor car", lambda: motor_car(272, 126)),
    (29, I + "15_3.png", 194, 695, "HangingSign", "the hotel's hanging sign with its bulbs", lambda: hanging_sign(194, 695)),
    (30, I + "Hotel_1_1.jpg", 640, 480, "Lobby", "the hotel's lobby (loaded, not shown)", lambda: room()),
    (31, I + "15_bubles Layers/15_bubles copy.png", 401, 132, "Breath", "breath on the window glass", lambda: breath(401, 132)),
    (32, I + "15_1.dds", 366, 1328, "Curtain", "the lace curtain", lambda: lace_curtain(366, 1328)),
    (33, I + "15_bubles Layers/14 copy.jpg", 640, 480, "BayNight", "the bay at night from the window", lambda: harbour_view(0.55, True, 33)),
    (34, I + "01 Layers/19.jpg", 640, 480, "Room", "the hotel room, the desk on the right", room),
    (35, I + "02a Layers/02a copy.png", 156, 121, "Tag", "the luggage tag that carries captions", lambda: tag(156, 121)),
    (36, I + "01 Layers/20.jpg", 640, 480, "Desk", "the desk: lamp, letter, photograph, pen, magnifier",
     lambda: raised(desk_close, 50)),
    (37, I + "01 Layers/21.jpg", 640, 480, "Notes", "the first clue: the sketch of the plinth and a brass button",
     lambda: raised(notes_close, 70)),
    (38, "Texture/Comics/Diary.jpg", 640, 480, "Diary", "the open diary", diary),
    (39, I + "16a_buble Layers/16a_buble copy.png", 600, 225, "Bubble39", "a large speech bubble (loaded, not shown)", lambda: bubble(600, 225)),
    (40, I + "16a_buble Layers/16a_buble copy.jpg", 640, 480, "Moon40", "the moon over the bay (loaded, not shown)", lambda: harbour_view(0.2, True, 40)),
    (41, I + "17_horisont Layers/17_horisont copy.jpg", 1024, 768, "Horizon", "the horizon at dusk (loaded, not shown)",
     lambda: f'<svg width="1024" height="768" viewBox="0 0 640 480" preserveAspectRatio="none">{plane_sky()}{islands_at(270)}</svg>'),
    (42, I + "10_bubles Layers/10_bubles copy.png", 170, 94, "Bubble42", "a speech bubble", lambda: bubble(170, 94)),
    (43, I + "10_bubles Layers/10_bubles copy.jpg", 640, 480, "SheriffLetter", "the sheriff's letter and his star", sheriff_letter),
    (44, I + "09 Layers/09 copy.jpg", 640, 480, "SquareNight", "the square at night, wet cobbles", square_night),
    (45, I + "08 Layers/08 copy.png", 200, 115, "IndexCard", "an index card", lambda: card(200, 115)),
    (46, I + "08 Layers/08 copy.jpg", 640, 480, "EmptyPlinth", "the empty plinth behind a rope", empty_plinth),
    (47, I + "07_toMediter Layers/07_toMediter copy.png", 170, 112, "Tag47", "a tag", lambda: tag(170, 112)),
    (48, I + "07_toMediter Layers/07_toMediter copy.jpg", 640, 480, "Sheriff", "Sheriff Hartley, a photograph", lambda: photo_card(sheriff_portrait())),
    (49, I + "06 Layers/06 copy.jpg", 640, 480, "LighthouseMarket", "the lighthouse and the fish market", lighthouse_market),
    (50, I + "05 Layers/05 copy.jpg", 640, 480, "Navigator", "the Navigator on its plinth, a photograph", lambda: photo_card(statue_square(True, False))),
    (51, I + "04 Layers/04 copy.jpg", 640, 480, "Reading", "reading the letter in the cabin", cabin_reading),
    (52, I + "03 Layers/03 copy.jpg", 640, 480, "Takeoff", "the seaplane leaving the steamer", seaplane_takeoff),
    (53, I + "02d Layers/02d copy.jpg", 640, 480, "Chart", "the chart: the way to the cove", chart),
    (54, I + "02c Layers/02c copy.jpg", 640, 480, "NorthSea", "the steamer on the northern sea", north_sea),
    (55, I + "02b Layers/02b copy.jpg", 640, 480, "Docks", "the docks and the steamer", docks),
    (56, I + "02a Layers/02a copy.jpg", 640, 480, "Paris", "Paris at dusk", paris),
    (57, I + "01 Layers/01 copy.jpg", 640, 480, "Letter", "the letter on the desk", letter_desk),
    (58, I + "01 Layers/01 copy.png", 172, 61, "Strip58", "a paper strip for a caption", lambda: strip(172, 61)),
    (59, I + "02b Layers/02b copy.png", 170, 135, "Stamp", "a postage stamp of the harbour", lambda: stamp(170, 135)),
    (60, I + "02c Layers/02c copy.png", 144, 141, "Postmark", "a postmark", lambda: postmark(144, 141)),
    (61, I + "03 Layers/03 copy.png", 170, 134, "Card61", "a pinned note", lambda: card(170, 134)),
    (62, I + "06 Layers/06 copy.png", 170, 87, "Ticket", "a ticket", lambda: tag(170, 87)),
    (63, I + "OutroLayers/1.jpg", 640, 480, "OutroSquare", "the Navigator home again, bunting over the square", lambda: statue_square(True, False)),
    (64, I + "OutroLayers/2.jpg", 640, 480, "OutroHarbour", "the harbour at night", lambda: harbour_view(0.8, True, 64)),
    (65, I + "OutroLayers/svet.png", 167, 260, "OutroLamp", "a street lamp lit", lambda: street_lamp_glow(167, 260)),
    (66, I + "OutroLayers/3.jpg", 640, 480, "OutroTown", "the town's lights from the square", lambda: street(0.5, True, 66, plinth=False) + statue(170, 470, 0.9, True)),
]


def raised(draw, dy):
    """A desk picture shown 90 pixels below the middle: its subject moved up into the window, the wood
    continued below."""
    return desk(640, 480, 0) + f'<g transform="translate(0,{-dy})">{draw()}</g>'


def islands_at(row):
    return f'<g transform="translate(0,{row - 112})">{islands()}</g>'


MARK = "# --- intro and outro pictures (written by intro/compose.py)"


def main():
    lines = [MARK]
    for key, out, w, h, name, what, draw in PICTURES:
        path = os.path.join(HERE, name + ".svg")
        with open(path, "w") as f:
            f.write(svg(w, h, draw(), f"intro picture {key}: {what}"))
        out_q = f'"{out}"' if " " in out else out
        lines.append(f"{out_q:<72} intro/{name}.svg {w:>5} {h:>5}")
    manifest = os.path.join(HERE, "..", "art.manifest")
    text = open(manifest).read()
    if MARK in text:
        text = text[:text.index(MARK)]
    text = text.rstrip("\n") + "\n\n" + "\n".join(lines) + "\n"
    with open(manifest, "w") as f:
        f.write(text)


if __name__ == "__main__":
    main()
