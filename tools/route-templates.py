#!/usr/bin/env python3
"""Writes the scene templates of the city route (content/route/segments_<scene>.json)
and each scene's route order (scene_<scene>.json).

The templates are data like any other: this script only saves typing them. Each
template is a few rows of barriers along its length, every row leaving a way through
(a free lane, a fence to jump or a bar to roll under), with coin lines that show the
move: over a fence in an arc, under a bar, up a ramp onto a train, along the free lane
past blocks. Run it again after changing it, and commit what it writes.

    tools/route-templates.py
"""
import json
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "route")

# Per scene: the code prefix, its own look, and how often each kind of row comes.
SCENES = {
    "station": {"prefix": "ST", "look": "station", "count": 33,
                "rows": {"fence": 3, "bar": 3, "blocks": 2, "trainRamp": 3, "trains": 2, "oncomingTrain": 2,
                         "wall": 1, "barrels": 1, "cars": 1}},
    "market": {"prefix": "MK", "look": "market", "count": 33,
               "rows": {"fence": 2, "bar": 2, "blocks": 3, "buses": 3, "oncomingBus": 2, "cars": 3, "barrels": 2,
                        "busRamp": 2}},
    "docks": {"prefix": "DK", "look": "docks", "count": 36,
              "rows": {"fence": 2, "bar": 2, "blocks": 2, "trainRamp": 2, "trains": 3, "oncomingTrain": 2,
                       "barrels": 3, "wall": 1, "fall": 1, "buses": 1}},
}

# The shared templates of the first catalogue each scene's route takes in too.
# None of them has an alternative on its own scene's route: an alternative is an
# instance borrowed from elsewhere on the route, and would come round again within
# the minute.
SHARED = {
    "station": ["S00", "S01", "S02", "S03", "A01", "A04", "A07", "A06", "A08", "T01", "D02"],
    "market": ["S00", "M01", "M03", "M05", "M04", "A07", "M07", "A08", "T01", "A06", "A02", "A05", "D04"],
    "docks": ["S00", "D01", "A03", "D03", "D05", "T02", "A07", "A09", "A06", "M02", "M06"],
}

LENGTHS = [30, 45, 60, 60, 90, 90]
# A row needs this much room along the route: a jump lands and the next move starts,
# even at the top speed (about twice the start speed).
ROW_ROOM = 25


def lanes():
    return [-1, 0, 1]


def row(kind, z, rng):
    """Barriers, coin rows and items of one row centred at z."""
    b, c = [], []
    free = rng.choice(lanes())
    others = [l for l in lanes() if l != free]
    if kind == "fence":
        # Jump: a coin arc over the fence in its lane, another lane left open.
        for l in others:
            b.append({"kind": "fence", "lane": l, "z": z})
        c.append({"lane": others[0], "z": z - 4, "count": 4, "spacing": 2.5, "height": 2.6})
    elif kind == "bar":
        # Roll: coins low under the bar.
        for l in others:
            b.append({"kind": "bar", "lane": l, "z": z})
        c.append({"lane": others[-1], "z": z - 3, "count": 3, "spacing": 2.5, "height": 0.6})
    elif kind == "blocks":
        # Change lanes: blocks in two lanes, coins along the free one.
        for l in others:
            b.append({"kind": "block", "lane": l, "z": z, "percentShow": 85})
        c.append({"lane": free, "z": z - 6, "count": 5})
    elif kind == "fall":
        # A barrier that always throws him, whichever side he meets it on.
        b.append({"kind": "block", "lane": others[0], "z": z, "typeBarrier": "alwaysFall"})
        b.append({"kind": "fence", "lane": others[1], "z": z, "typeBarrier": "alwaysFall"})
        c.append({"lane": free, "z": z - 5, "count": 5})
    elif kind == "barrels":
        b.append({"kind": "barrels", "lane": others[0], "z": z})
        b.append({"kind": "fence", "lane": others[1], "z": z + 2})
        c.append({"lane": free, "z": z - 5, "count": 5})
    elif kind == "cars":
        for l in others:
            b.append({"kind": "parkedCar", "lane": l, "z": z, "percentShow": 80})
        c.append({"lane": free, "z": z - 5, "count": 5})
    elif kind in ("trainRamp", "busRamp"):
        # Onto the roof: a ramp's foot, then the vehicle; coins up the ramp and along the roof.
        vehicle, vlen = ("train", 20) if kind == "trainRamp" else ("bus", 11)
        lane = rng.choice(lanes())
        # The ramp's top stops short of the nose, as on the first catalogue's ramps: the
        # launch carries him over the gap onto the roof.
        b.append({"kind": "ramp", "lane": lane, "z": z - vlen / 2 - 6})
        b.append({"kind": vehicle, "lane": lane, "z": z})
        c.append({"lane": lane, "z": z - vlen / 2 - 8, "count": 3, "spacing": 2.5, "height": 2.0})
        c.append({"lane": lane, "z": z - vlen / 2 + 2, "count": int(vlen / 3), "spacing": 2.5, "height": 4.7})
    elif kind in ("trains", "buses"):
        vehicle = "train" if kind == "trains" else "bus"
        for l in others:
            b.append({"kind": vehicle, "lane": l, "z": z, "percentShow": 90})
        c.append({"lane": free, "z": z - 6, "count": 5})
    elif kind in ("oncomingTrain", "oncomingBus"):
        b.append({"kind": kind, "lane": others[0], "z": z + 10, "percentPlay": 80})
        c.append({"lane": free, "z": z - 6, "count": 5})
    elif kind == "wall":
        # Walls on both sides of the middle lane: run the corridor, or ride a wall on the board.
        b.append({"kind": "wall", "lane": -1, "z": z, "isWallRight": True})
        b.append({"kind": "wall", "lane": 1, "z": z, "isWallLeft": True})
        c.append({"lane": 0, "z": z - 6, "count": 5})
    return b, c


# How long a row's pieces reach along the route from its centre, ahead and behind.
REACH = {"trainRamp": (19, 10), "busRamp": (15, 6), "trains": (10, 10), "buses": (6, 6), "wall": (7, 7),
         "oncomingTrain": (6, 20), "oncomingBus": (6, 16)}

# Pickups that may stand on a template, with how likely each is to be there.
ITEMS = [("key", 35), ("hoverboard", 20), ("headStart", 15), ("scoreBooster", 15), ("mysteryBox", 12),
         ("balloon", 30), ("roadBonus", 25), ("balloon", 30), ("roadBonus", 25),
         # The timed power-ups come three times as often as the stock items: a player
         # meets each of them about once a minute.
         ] + 3 * [("magnet", 40), ("sneaker", 35), ("jetpack", 30), ("trampoline", 35), ("xpoint", 35)]


def template(code, look, weights, rng):
    length = rng.choice(LENGTHS)
    kinds = [k for k, w in weights.items() for _ in range(w)]
    barriers, coins, items = [], [], []
    z = -length / 2 + 6
    oncoming = False
    while True:
        kind = rng.choice(kinds)
        back, ahead = REACH.get(kind, (3, 3))
        centre = z + back
        if centre + ahead > length / 2 - 3:
            break
        b, c = row(kind, centre, rng)
        barriers += b
        coins += c
        oncoming |= kind.startswith("oncoming")
        z = centre + ahead + ROW_ROOM
    if not barriers:
        b, c = row("fence", 0, rng)
        barriers, coins = b, c
    # One pickup now and then, where no barrier stands in its lane.
    if rng.random() < 0.8:
        kind, percent = rng.choice(ITEMS)
        for _ in range(8):
            lane = rng.choice(lanes())
            iz = round(rng.uniform(-length / 2 + 2, length / 2 - 2), 1)
            clear = all(p["lane"] != lane or abs(p["z"] - iz) > 8 for p in barriers)
            clear &= all(r["lane"] != lane or not (r["z"] - 2 <= iz <= r["z"] + 2.5 * r["count"] + 2) for r in coins)
            if clear:
                items.append({"kind": kind, "lane": lane, "z": iz, "percentShow": percent})
                break
    # Keys on a coin line now and then, where the coins lead him.
    if coins and rng.random() < 0.4:
        r = rng.choice(coins)
        kz = r["z"] + 2.5 * r["count"] + 1
        if kz < length / 2 - 1:
            items.append({"kind": "key", "lane": r["lane"], "z": kz, "height": r.get("height", 0.9) + 0.2,
                          "percentShow": 60})
    seg = {"code": code, "length": length, "look": look}
    if oncoming:
        seg["supportMenu"] = False
    seg["barriers"] = barriers
    seg["coins"] = [r for r in coins if r["z"] + 2.5 * (r["count"] - 1) <= length / 2 and r["z"] >= -length / 2]
    if items:
        seg["items"] = items
    return seg


def add_task_items(seg, rng):
    """A mission item or a challenge letter on about a third of the templates: the route
    shows them only while the player holds a mission or a challenge. Drawn from their own
    random source, so adding them moved nothing else."""
    if rng.random() >= 0.35:
        return
    kind = rng.choice(["missions", "challenge"])
    taken = seg.get("barriers", []) + seg.get("items", [])
    for _ in range(8):
        lane = rng.choice(lanes())
        iz = round(rng.uniform(-seg["length"] / 2 + 2, seg["length"] / 2 - 2), 1)
        clear = all(p["lane"] != lane or abs(p["z"] - iz) > 8 for p in taken)
        clear &= all(r["lane"] != lane or not (r["z"] - 2 <= iz <= r["z"] + 2.5 * r["count"] + 2)
                     for r in seg.get("coins", []))
        if clear:
            seg.setdefault("items", []).append({"kind": kind, "lane": lane, "z": iz, "percentShow": 70})
            return


def main():
    rng = random.Random(1807)
    tasks = random.Random(2412)
    for name, scene in SCENES.items():
        segs = [template("%s%02d" % (scene["prefix"], i + 1), scene["look"], scene["rows"], rng)
                for i in range(scene["count"])]
        for seg in segs:
            add_task_items(seg, tasks)
        with open(os.path.join(ROOT, "segments_%s.json" % name), "w") as f:
            f.write('{\n  "segments": [\n')
            f.write(",\n".join("    " + json.dumps(s) for s in segs))
            f.write("\n  ]\n}\n")
        # The route order: the scene's own templates with the shared ones spread among them.
        own = [s["code"] for s in segs]
        shared = SHARED[name]
        # It opens on the scene's own templates, so a scene shows its look as soon as
        # he arrives in it.
        order = []
        step = max(1, len(own) // len(shared))
        k = 0
        for i, code in enumerate(own):
            order.append(code)
            if (i + 1) % step == 0 and k < len(shared):
                order.append(shared[k])
                k += 1
        order += shared[k:]
        with open(os.path.join(ROOT, "scene_%s.json" % name), "w") as f:
            json.dump({"name": name.capitalize(), "codes": order}, f)
            f.write("\n")


if __name__ == "__main__":
    main()
