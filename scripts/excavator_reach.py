#!/usr/bin/env python3
"""Where the excavator's bucket tool goes, for laying out a dig level's hand-over zones by hand.

The rig below mirrors assets/prefabs/vehicles/excavator.json (pivot offsets of Base, Boom, Arm,
Bucket and the BucketTool collider); keep the two in step. Given a level's moves (joint, the angle
the zone is meant to be reached near), it prints for each zone a box in the work site's frame (the
level's excavatorStopPos) that the tool reaches wherever the earlier joints stopped. It also checks
that no zone
is touched already when it becomes the current one.

A zone stops its joint at once: its callbacks switch the panel to the next slider, which zeroes
every slider's value. So a joint stops where the tool first touches the zone, give or take the
physics step that notices it (three frames are allowed for).

    scripts/excavator_reach.py                  # every level below
    scripts/excavator_reach.py city05           # one level
    scripts/excavator_reach.py --chain city05 exLvl05
        # the level template's "Chain" object: the zones with their flags and callbacks, for
        # pasting under the template's Site (exLvl05: the props object holding DropPile, DropDust)
"""
import json
import itertools
import math
import sys

BASE = (0.0, 1.05, 0.0)
BOOM = (0.35, 0.9, 1.3)
ARM = (0.0, 1.2, 5.0)
BUCKET = (0.0, -3.0, 0.0)
TOOL = (0.0, -0.95, -0.25)
TOOL_HALF = 0.2
PAD = 0.3  # added around each zone's box, beyond the tool's own half size
# The bucket turns the tool about a short radius: a tighter box keeps its zones from being touched
# long before the bucket has curled or opened.
BUCKET_PAD = 0.08
START = (0.0, -20.0, -22.0, 20.0)  # the prefab's travel pose: base, boom, arm, bucket
LIMITS = [(-90.0, 90.0), (-35.0, 2.5), (-70.0, -20.0), (-40.0, 89.0)]
SPEEDS = [12.0, 8.0, 8.0, 25.0]
FRAME = 1.0 / 60.0
NAMES = ["base", "boom", "arm", "bucket"]

# Level moves: (joint, angle the zone is centred on), within the joint's limits.
LEVELS = {
    "city05": [(1, 1.5), (3, 86.0), (1, -33.0), (0, -86.0), (3, -36.0)],
    "city19": [(2, -67.0), (1, 1.5), (3, 86.0), (1, -33.0), (0, 86.0), (3, -36.0)],
    "city39": [(0, 86.0), (1, 1.5), (2, -66.0), (3, 86.0), (1, -33.0), (0, -86.0), (3, -36.0)],
    "city44": [(1, 1.5), (3, 86.0), (1, -33.0), (0, 86.0), (3, -36.0)],
    # Off-road: the west hill's foot (dig ahead, tip on the spoil heap to the right), the quarry
    # bank (reach out into it, tip to the left), the quarry rim (a shallow scrape, tip beside the
    # pad) and the wet mud at the track's north end (dig on the left, swing all the way to the right).
    "offroad07": [(1, 1.5), (3, 86.0), (1, -30.0), (0, 70.0), (3, -36.0)],
    "offroad09": [(2, -60.0), (1, 1.5), (3, 86.0), (1, -30.0), (0, -60.0), (3, -36.0)],
    "offroad12": [(1, 1.5), (2, -50.0), (3, 86.0), (1, -30.0), (0, 80.0), (3, -36.0)],
    "offroad27": [(0, -70.0), (1, 1.5), (2, -60.0), (3, 86.0), (1, -30.0), (0, 70.0), (3, -36.0)],
}


def mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def apply(m, v):
    return [sum(m[i][k] * v[k] for k in range(3)) for i in range(3)]


def rot_x(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return [[1, 0, 0], [0, c, -s], [0, s, c]]


def rot_y(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return [[c, 0, s], [0, 1, 0], [-s, 0, c]]


def tool(pose):
    base, boom, arm, bucket = pose
    r = rot_y(base)
    p = list(BASE)
    for offset, turn in ((BOOM, rot_x(boom)), (ARM, rot_x(arm)), (BUCKET, rot_x(bucket)), (TOOL, None)):
        p = [p[i] + apply(r, offset)[i] for i in range(3)]
        if turn:
            r = mul(r, turn)
    return p


def overlaps(p, box):
    centre, half = box
    return all(abs(p[i] - centre[i]) < half[i] + TOOL_HALF for i in range(3))


def lay_out(moves):
    # Every joint holds a range of angles it may have stopped at; it starts at the travel pose.
    ranges = [(a, a) for a in START]
    zones = []
    for n, (joint, centre_angle) in enumerate(moves):
        lo, hi = LIMITS[joint]
        start = ranges[joint]
        toward_high = centre_angle > start[0]
        # The box of tool positions at the centre angle, over every way the earlier joints stopped.
        corners = []
        for combo in itertools.product(*[sorted(set(r)) for r in ranges]):
            pose = list(combo)
            pose[joint] = centre_angle
            corners.append(tool(pose))
        mins = [min(c[i] for c in corners) for i in range(3)]
        maxs = [max(c[i] for c in corners) for i in range(3)]
        pad = BUCKET_PAD if joint == 3 else PAD
        box = ([(mins[i] + maxs[i]) / 2 for i in range(3)], [(maxs[i] - mins[i]) / 2 + pad for i in range(3)])
        # Must not be touched before the push starts.
        for combo in itertools.product(*[sorted(set(r)) for r in ranges]):
            if overlaps(tool(list(combo)), box):
                print(f"  zone {n + 1}: already touched at {combo}", file=sys.stderr)
        # Earliest touch on the way from the nominal start, one frame step at a time.
        pose = [r[0] for r in ranges]
        step = SPEEDS[joint] * FRAME * (1 if toward_high else -1)
        angle = start[0]
        while overlaps(tool(pose), box) is False and lo - 1 <= angle <= hi + 1:
            angle += step
            pose[joint] = angle
        if not (lo - 1 <= angle <= hi + 1):
            print(f"  zone {n + 1}: never reached", file=sys.stderr)
        stop = (angle, angle + 3 * step)
        ranges[joint] = (min(stop), max(stop))
        push = ("right" if toward_high else "left") if joint == 0 else ("down" if toward_high else "up")
        zones.append((n + 1, NAMES[joint], push, box, ranges[joint]))
    return zones


PANEL = "/GameManager/Canvas/vehiclePanels/excavatorUIPanel"
LOAD = "/vehicles/excavator/Base/Boom/Arm/Bucket/Load"


def chain_json(level, props):
    zones = lay_out(LEVELS[level])
    moves = LEVELS[level]
    children = []
    picked = False
    for n, (number, joint, push, (centre, half), _stop) in enumerate(zones):
        controls = {"type": "ShiftExcavatorControls"}
        if push in ("up", "left"):
            controls["isLeft" if joint == "base" else "isUp"] = True
        if joint == "bucket" and push == "down" and not picked:
            controls["pickNow"] = True
            picked = True
        controls["pickableObject"] = LOAD
        controls["dropObject"] = f"#{props}/DropPile"
        controls["objectParticle"] = f"#{props}/DropDust"
        last = n + 1 == len(zones)
        if not last:
            controls["nextTrigger"] = f"#Site/Chain/Zone{number + 1}"
        switch = {"target": PANEL, "component": "Excavator_UI", "op": "ActiveExcavatorSlider",
                  "arg": -1 if last else moves[n + 1][0]}
        controls["onComplete"] = [switch]
        if last:
            controls["onComplete"].append(
                {"target": "/GameManager", "component": "GameManager", "op": "ShowLevelStatus", "arg": True})
        children.append({
            "name": f"Zone{number}",
            "active": False,
            "transform": {"position": [round(v, 2) for v in centre]},
            "components": [
                {"type": "BoxCollider", "isTrigger": True, "size": [round(2 * v, 2) for v in half]},
                controls,
            ],
        })
    return {"name": "Chain", "children": children}


def main():
    if len(sys.argv) == 4 and sys.argv[1] == "--chain":
        print(json.dumps(chain_json(sys.argv[2], sys.argv[3]), indent=2))
        return
    wanted = sys.argv[1:] or list(LEVELS)
    for name in wanted:
        print(name)
        for n, joint, push, (centre, half), stop in lay_out(LEVELS[name]):
            c = ", ".join(f"{v:.2f}" for v in centre)
            s = ", ".join(f"{2 * v:.2f}" for v in half)
            print(f"  zone {n}: {joint} {push:5}  position [{c}]  size [{s}]  stops in [{stop[0]:.1f}, {stop[1]:.1f}]")


if __name__ == "__main__":
    main()
