#!/usr/bin/env python3
"""Generates the monster roster, the icons and the maps under resources/.

Run from the repository root: python3 tools/make_content.py
The output is committed; the build never runs this tool.
"""
import json
import math
import os
import struct
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")

# ---------------------------------------------------------------------------------------------
# PNG writing and a tiny rasteriser (no third-party modules)


def write_png(path, width, height, pixels):
    """pixels: bytearray of RGBA rows, top row first."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        raw.extend(pixels[y * width * 4:(y + 1) * width * 4])

    def chunk(tag, data):
        body = tag + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


class Canvas:
    def __init__(self, size):
        self.size = size
        self.px = bytearray(size * size * 4)

    def blend(self, x, y, rgba, coverage):
        if not (0 <= x < self.size and 0 <= y < self.size) or coverage <= 0:
            return
        i = (y * self.size + x) * 4
        a = rgba[3] / 255.0 * min(1.0, coverage)
        for c in range(3):
            self.px[i + c] = int(self.px[i + c] * (1 - a) + rgba[c] * a)
        self.px[i + 3] = int(min(255, self.px[i + 3] + (255 - self.px[i + 3]) * a))

    def shape(self, inside, rgba, samples=3):
        """inside(u, v) in unit coordinates (0..1, v down) -> bool; antialiased by supersampling."""
        n = self.size
        for y in range(n):
            for x in range(n):
                hits = 0
                for sy in range(samples):
                    for sx in range(samples):
                        u = (x + (sx + 0.5) / samples) / n
                        v = (y + (sy + 0.5) / samples) / n
                        hits += inside(u, v)
                if hits:
                    self.blend(x, y, rgba, hits / (samples * samples))


def circle(cx, cy, r):
    return lambda u, v: (u - cx) ** 2 + (v - cy) ** 2 <= r * r


def ellipse(cx, cy, rx, ry):
    return lambda u, v: ((u - cx) / rx) ** 2 + ((v - cy) / ry) ** 2 <= 1


def polygon(points):
    def inside(u, v):
        odd = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > v) != (yj > v) and u < (xj - xi) * (v - yi) / (yj - yi) + xi:
                odd = not odd
            j = i
        return odd
    return inside


def regular(cx, cy, r, sides, turn=0.0, inner=None):
    pts = []
    count = sides * (2 if inner else 1)
    for k in range(count):
        a = turn + 2 * math.pi * k / count - math.pi / 2
        rr = inner if inner and k % 2 else r
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return polygon(pts)


def hsv(h, s, v, a=255):
    i = int(h * 6) % 6
    f = h * 6 - int(h * 6)
    p, q, t = v * (1 - s), v * (1 - f * s), v * (1 - (1 - f) * s)
    r, g, b = [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i]
    return (int(r * 255), int(g * 255), int(b * 255), a)


# Body shapes, one per base kind: the silhouette tells kinds apart even without colour.
BODIES = [
    lambda: circle(0.5, 0.55, 0.32),
    lambda: regular(0.5, 0.56, 0.36, 3),
    lambda: polygon([(0.2, 0.25), (0.8, 0.25), (0.8, 0.85), (0.2, 0.85)]),
    lambda: regular(0.5, 0.55, 0.36, 5, inner=0.2),
    lambda: regular(0.5, 0.55, 0.34, 6),
    lambda: ellipse(0.5, 0.58, 0.38, 0.26),
    lambda: regular(0.5, 0.55, 0.36, 4, turn=math.pi / 4),
    lambda: regular(0.5, 0.55, 0.36, 8, inner=0.26),
    lambda: ellipse(0.5, 0.52, 0.24, 0.36),
    lambda: regular(0.5, 0.56, 0.35, 5),
    lambda: regular(0.5, 0.58, 0.38, 3, turn=math.pi),
    lambda: regular(0.5, 0.55, 0.36, 12, inner=0.3),
]


def draw_icon(path, kind, grade):
    size = 128
    c = Canvas(size)
    hue = (kind * 0.618034) % 1.0
    # Background disc: grey-blue for base kinds, gold ring for evolved, purple for legendary.
    ring = {0: (70, 84, 110, 255), 1: (235, 190, 60, 255), 2: (170, 90, 230, 255)}[grade]
    c.shape(circle(0.5, 0.5, 0.48), ring)
    c.shape(circle(0.5, 0.5, 0.43), (245, 245, 250, 255))
    body = hsv(hue, 0.75 if grade == 0 else 0.9, 0.85 if grade == 0 else 0.75)
    c.shape(BODIES[kind % len(BODIES)](), body)
    if grade >= 1:  # horns mark an evolved form
        c.shape(regular(0.33, 0.25, 0.09, 3), body)
        c.shape(regular(0.67, 0.25, 0.09, 3), body)
    if grade == 2:  # a crown for legends
        c.shape(polygon([(0.32, 0.2), (0.38, 0.08), (0.44, 0.18), (0.5, 0.05), (0.56, 0.18),
                         (0.62, 0.08), (0.68, 0.2)]), (250, 210, 50, 255))
    for ex in (0.41, 0.59):  # eyes
        c.shape(circle(ex, 0.52, 0.065), (255, 255, 255, 255))
        c.shape(circle(ex + 0.01, 0.53, 0.032), (20, 20, 30, 255))
    c.shape(ellipse(0.5, 0.66, 0.06, 0.03), (60, 20, 30, 255))  # mouth
    write_png(path, size, size, c.px)


def draw_special(path, kind):
    size = 128
    c = Canvas(size)
    c.shape(circle(0.5, 0.5, 0.48), (40, 40, 55, 255))
    if kind == "Bomb":
        c.shape(circle(0.5, 0.56, 0.27), (30, 30, 30, 255))
        c.shape(polygon([(0.55, 0.32), (0.62, 0.22), (0.66, 0.25), (0.6, 0.35)]), (200, 160, 90, 255))
        c.shape(regular(0.68, 0.18, 0.09, 6, inner=0.04), (255, 140, 30, 255))
    else:
        horizontal = kind == "Horizontal"

        def arrow(u, v):
            if not horizontal:
                u, v = v, u
            shaft = 0.25 < u < 0.75 and 0.44 < v < 0.56
            left = u < 0.3 and abs(v - 0.5) < (0.3 - u) * 1.2 + 0.0 and u > 0.1
            right = u > 0.7 and abs(v - 0.5) < (u - 0.7) * -1.2 + 0.24 and u < 0.9
            return shaft or left or right
        c.shape(arrow, (90, 220, 255, 255))
    write_png(path, size, size, c.px)


# ---------------------------------------------------------------------------------------------
# The roster

BASE = 12
LEGENDS = [56, 57, 58, 97]


def stats(kind, grade):
    hp = [12, 10, 14, 11, 13, 16, 9, 12, 15, 10, 11, 17][kind]
    force = [3, 4, 2, 4, 3, 2, 5, 3, 2, 4, 4, 2][kind]
    speed = [0.06, 0.07, 0.05, 0.08, 0.06, 0.04, 0.09, 0.05, 0.05, 0.07, 0.08, 0.04][kind]
    cooldown = [1.0, 0.9, 1.2, 0.8, 1.0, 1.4, 0.7, 1.1, 1.3, 0.9, 0.8, 1.5][kind]
    reach = [1.4, 1.2, 2.5, 1.2, 2.0, 1.3, 1.2, 2.4, 1.5, 1.8, 1.2, 1.3][kind]
    if grade == 1:
        hp, force = hp * 2 + 4, int(force * 1.8 + 1)
    if grade == 2:
        hp, force = 60, 9
    return hp, force, speed, cooldown, reach


def monster_json(mid, kind, grade, evolution):
    hp, force, speed, cooldown, reach = stats(kind, grade)
    name = f"Monster{mid}"
    monster = {
        "type": "Monster",
        "monsterIcon": {"resource": f"Sprites/Monsters/Icon{mid}"},
        "evolution": {"resource": f"Monsters/Monster{evolution}"} if evolution else None,
        "id": mid,
        "monsterType": grade,
        "hp": hp,
        "force": force,
        "speed": speed,
        "cooldownAttack": cooldown,
        "range": reach,
        "targetPointer": {"path": f"{name}/TargetPointer"},
        "layerMask": 257,  # monsters (layer 0) and the slots' drop areas (layer 8)
        "fxNew": {"resource": "Effects/NewMonster"},
        "fxHit": {"resource": "Effects/Hit"},
        "fxDie": {"resource": "Effects/Die"},
    }
    clips = f"Animations/Kind{kind}"
    size = [1.0, 1.25, 1.6][grade]
    return {
        "kind": "template",
        "root": {
            "name": name,
            "components": [
                monster,
                {"type": "BoxCollider", "size": [0.8, 1.2, 0.8], "center": [0, 0.6, 0]},
                {"type": "LookAtConstraint", "constraintActive": False},
            ],
            "children": [
                {"name": "Model", "scale": [size, size, size], "components": [
                    {"type": "MeshRenderer", "mesh": f"Monster{kind}", "colors": [hex_colour(kind, grade)]},
                    {"type": "Animator", "idle": {"resource": f"{clips}/Idle"},
                     "walk": {"resource": f"{clips}/Walk"}, "attack": {"resource": f"{clips}/Attack"}},
                    {"type": "MonsterAnim"},
                ]},
                hp_bar(name),
                {"name": "TargetPointer", "components": [
                    {"type": "LineRenderer", "enabled": False, "color": [1, 1, 1, 0.5]}]},
            ],
        },
    }


def hp_bar(name):
    """Three bar styles above the monster; the one of its grade shows, facing the camera."""
    def bar(label, width, frame):
        path = f"{name}/HpBar/{label}"
        return {"name": label, "components": [
            {"type": "Canvas", "renderMode": 1, "referenceResolution": [width, 0.16]},
            {"type": "Image", "color": frame, "raycastTarget": False},
            {"type": "HpBarBar", "hpBarImage": {"path": f"{path}/Fill"},
             "barStepTransform": {"path": f"{path}/Steps"}}],
            "children": [
                {"name": "Fill", "components": [
                    {"type": "UiRect", "sizeDelta": [-0.03, -0.03]},
                    {"type": "Image", "color": [0, 1, 0, 1], "raycastTarget": False}]},
                {"name": "Steps", "components": [{"type": "UiRect"}]}]}
    return {"name": "HpBar", "position": [0, 1.7, 0], "components": [
        {"type": "HpBar", "nonEvolvedBar": {"path": f"{name}/HpBar/Normal"},
         "evolvedBar": {"path": f"{name}/HpBar/Evolved"},
         "legendaryBar": {"path": f"{name}/HpBar/Legendary"},
         "step": {"resource": "Ui/HpStep"}}],
        "children": [bar("Normal", 1.0, "#202028"), bar("Evolved", 1.3, "#B8902A"),
                     bar("Legendary", 1.6, "#8A4ACF")]}


def hex_colour(kind, grade):
    r, g, b, _ = hsv((kind * 0.618034) % 1.0, 0.75 if grade == 0 else 0.9, 0.85 if grade == 0 else 0.75)
    return "#%02X%02X%02X" % (r, g, b)


def clip(duration, loop, events=()):
    return {"kind": "asset", "type": "AnimationClip", "fields": {
        "duration": duration, "loop": loop,
        "eventTimes": [t for t, _ in events], "eventFunctions": [f for _, f in events]}}


def make_effects():
    def fx(name, colour, scale, seconds):
        return {"kind": "template", "root": {"name": name, "scale": [scale] * 3, "components": [
            {"type": "MeshRenderer", "mesh": "Sphere", "colors": [colour]},
            {"type": "Lifetime", "seconds": seconds}]}}
    write_json("Effects/NewMonster.json", fx("NewMonster", "#FFE066CC", 0.8, 2.5))
    write_json("Effects/Hit.json", fx("Hit", "#FFFFFFCC", 0.35, 0.25))
    write_json("Effects/Die.json", fx("Die", "#9A9AB0AA", 0.9, 0.6))


def make_clips():
    for kind in range(BASE):
        _, _, _, cooldown, _ = stats(kind, 0)
        attack = round(min(0.6, cooldown * 0.6), 3)
        write_json(f"Animations/Kind{kind}/Idle.json", clip(1.2, True))
        write_json(f"Animations/Kind{kind}/Walk.json", clip(0.6, True))
        # The blow lands a little past the middle of the swing.
        write_json(f"Animations/Kind{kind}/Attack.json",
                   clip(attack, False, [(round(attack * 0.55, 3), "HitTarget")]))


def write_json(relative, value):
    path = os.path.join(ROOT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(value, f, indent=1)
        f.write("\n")


def make_roster():
    for kind in range(BASE):
        base_id, evolved_id = kind + 1, kind + 1 + BASE
        draw_icon(os.path.join(ROOT, f"Sprites/Monsters/Icon{base_id}.png"), kind, 0)
        draw_icon(os.path.join(ROOT, f"Sprites/Monsters/Icon{evolved_id}.png"), kind, 1)
        write_json(f"Monsters/Monster{base_id}.json", monster_json(base_id, kind, 0, evolved_id))
        write_json(f"Monsters/Monster{evolved_id}.json", monster_json(evolved_id, kind, 1, None))
    for i, mid in enumerate(LEGENDS):
        draw_icon(os.path.join(ROOT, f"Sprites/Monsters/Icon{mid}.png"), 3 * i + 1, 2)
        write_json(f"Monsters/Monster{mid}.json", monster_json(mid, 3 * i + 1, 2, None))
    for kind in ("Bomb", "Horizontal", "Vertical"):
        draw_special(os.path.join(ROOT, f"Sprites/Tiles/{kind}.png"), kind)


# ---------------------------------------------------------------------------------------------
# Maps: stacked layers, each upper tile half a tile off the one below so that it covers up to
# four tiles; tiles are 1 × 1.4 apart on a layer and layers 0.75 apart.

TILE_DX, TILE_DZ, LAYER_DY = 1.0, 1.4, 0.75


def layers_for(index):
    """(columns, rows) per layer, growing with the map index."""
    cols = 3 + index // 5           # 3..6
    rows = 3 + (index + 2) // 6     # 3..6
    count = 1 + min(4, (index + 1) // 4)
    return [(cols - k, rows - k) for k in range(count) if cols - k > 0 and rows - k > 0]


def make_map(index):
    tiles = []
    for layer, (cols, rows) in enumerate(layers_for(index)):
        for j in range(rows):
            for i in range(cols):
                x = (i - (cols - 1) / 2.0) * TILE_DX
                z = (j - (rows - 1) / 2.0) * TILE_DZ
                tiles.append({"template": "Tiles/Tile", "name": f"Tile{layer}_{j}_{i}",
                              "position": [round(x, 3), round(layer * LAYER_DY, 3), round(z, 3)]})
    kinds = min(BASE, 3 + index // 3)
    monsters = [{"resource": f"Monsters/Monster{k + 1}"} for k in range(kinds)]
    # Difficulty grows with the count first, then with evolved enemies from Map12 on.
    enemy_count = 1 + min(3, index // 5)
    evolved = max(0, (index - 8) // 4)
    enemies = []
    for e in range(enemy_count):
        mid = ((index + e) % BASE) + 1 + (BASE if e < evolved else 0)
        if index == 19 and e == enemy_count - 1:
            mid = 97
        x = (e - (enemy_count - 1) / 2.0) * 1.6
        enemy = {"template": f"Monsters/Monster{mid}", "name": f"Enemy{e}",
                 "position": [round(x, 3), 0, 0], "rotation": [0, 180, 0]}
        # The first maps teach the game: their enemies are weakened.
        if index < 6 and mid != 97:
            kind = (mid - 1) % BASE
            grade = 1 if mid > BASE else 0
            enemy["components"] = [{"type": "Monster",
                                    "hp": max(4, round(stats(kind, grade)[0] * (0.5 if index < 3 else 0.75)))}]
        enemies.append(enemy)
    name = f"Map{index}"
    depth = max(rows for _, rows in layers_for(index)) * TILE_DZ
    return {
        "kind": "template",
        "root": {
            "name": name,
            "components": [{
                "type": "Map",
                "monsters": monsters,
                "strangeTiles": [{"resource": "SpecialTiles/Bomb"},
                                 {"resource": "SpecialTiles/Horizontal"},
                                 {"resource": "SpecialTiles/Vertical"}],
                "enemiesParent": {"path": f"{name}/Enemies"},
            }],
            "children": [
                {"name": "Tiles", "children": tiles},
                {"name": "Enemies", "position": [0, 0, round(depth / 2 + 2.5, 3)]},
            ],
        },
    }, enemies


def make_maps():
    for index in range(20):
        value, enemies = make_map(index)
        value["root"]["children"][1]["children"] = enemies
        write_json(f"Maps/Map{index}.json", value)


if __name__ == "__main__":
    make_effects()
    make_clips()
    make_roster()
    make_maps()
