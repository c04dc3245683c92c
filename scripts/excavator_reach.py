#!/usr/bin/env python3
"""Where the excavator's bucket tool goes, for laying out a dig level's hand-over zones.

The rig is read from its sources: the pivots of Base, Boom, Arm and Bucket (the joints the
ExcavatorController of assets/prefabs/vehicles/excavator.json names), their travel pose, and the
tool the zones answer to (the bucket's child tagged "ExcavatorTrigger"), from the prefab; the
joints' limits and speeds from game/vehicles/excavator/ExcavatorController.h. Given a level's moves
(joint, the angle the zone is meant to be reached near), it prints for each zone a box in the work
site's frame (the level's excavatorStopPos) that the tool reaches wherever the earlier joints
stopped. It also checks that no zone is touched already when it becomes the current one.

A zone stops its joint at once: its callbacks switch the panel to the next slider, which zeroes
every slider's value. So a joint stops where the tool first touches the zone, give or take the
physics step that notices it (three frames are allowed for).

    scripts/excavator_reach.py                  # every level below
    scripts/excavator_reach.py city05           # one level
    scripts/excavator_reach.py --chain city05 [exLvl05]
        # the level's "Chain" as its chain file holds it: an instance of the chain part for the
        # level's joints, with the zones' own places, sizes, flags and props (exLvl05: the props
        # object holding DropPile and DropDust; found in the template when left out)
    scripts/excavator_reach.py --check          # exit 1 when a level's Chain (as it builds), its
                                                # chain file or a chain part is not what this writes,
                                                # or a zone is touched early or never
    scripts/excavator_reach.py --apply          # write the chain file of every level that differs,
                                                # point its template's Site/Chain at it, and write
                                                # the chain parts they use (then the asset formatter
                                                # restores the files' style)

The level's template is the one its catalogue record names; every excavator level of the
catalogues must be in LEVELS.

Levels whose moves turn the same joints in the same order share a chain part,
prefabs/vehicles/parts/excavator_chain_<joints>.json: the zones in order, each waking the next and
switching the panel to the next joint's slider, the last one ending the level. A level's Chain is its
own file, assets/levels/chains/<template's name>, written by this script alone and placed under the
template's Site: an instance of the chain part whose overrides hold what is the level's own (each
zone's place, size and push flags), so the template keeps only what a person edits.
"""
import argparse
import itertools
import json
import math
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PREFAB = "assets/prefabs/vehicles/excavator.json"
CONTROLLER = "game/vehicles/excavator/ExcavatorController.h"
CATALOGUES = {"city": ("assets/levels/city.json", "cityLevels"),
              "offroad": ("assets/levels/offroad.json", "offRoadLevels")}
KIND = "excavator"
TOOL_TAG = "ExcavatorTrigger"  # the tag ShiftExcavatorControls answers to
# The levels' props object, holding DropPile and DropDust: the dig site, or the city's fenced one.
DIG_SITES = ("asset:prefabs/props/dig_site.json", "asset:prefabs/props/city_dig_site.json")
# The name the levels keep for it: the zone parts name its pile and dust from the level's root ("~/").
DIG_SITE = "DigSite"

PAD = 0.3  # added around each zone's box, beyond the tool's own half size
# The bucket turns the tool about a short radius: a tighter box keeps its zones from being touched
# long before the bucket has curled or opened.
BUCKET_PAD = 0.08
FRAME = 1.0 / 60.0
NAMES = ["base", "boom", "arm", "bucket"]

# Level moves: (joint, angle the zone is centred on), within the joint's limits.
LEVELS = {
    "city05": [(1, 1.5), (3, 86.0), (1, -33.0), (0, -86.0), (3, -36.0)],
    # City 19: the heap lies off to the right, so the dig starts with a swing to it and ends with
    # the long swing back past the front to the pile on the left.
    "city19": [(0, 45.0), (1, 1.5), (3, 86.0), (1, -33.0), (0, -86.0), (3, -36.0)],
    "city39": [(0, 86.0), (1, 1.5), (2, -66.0), (3, 86.0), (1, -33.0), (0, -86.0), (3, -36.0)],
    "city44": [(1, 1.5), (3, 86.0), (1, -33.0), (0, 86.0), (3, -36.0)],
    # Off-road: the west hill's foot (dig ahead, tip on the spoil heap to the right), the quarry
    # bank (reach out into it, tip to the left), the track's east bank (reach out, dig, swing right
    # and draw the arm in over a skip, tipping into it) and the wet mud at the track's north end (dig
    # on the left and drag the mud in with the arm, swing all the way to the right).
    "offroad07": [(1, 1.5), (3, 86.0), (1, -30.0), (0, 70.0), (3, -36.0)],
    "offroad09": [(2, -60.0), (1, 1.5), (3, 86.0), (1, -30.0), (0, -60.0), (3, -36.0)],
    "offroad12": [(1, 1.5), (2, -50.0), (3, 86.0), (1, -30.0), (0, 80.0), (2, -20.0), (3, -36.0)],
    "offroad27": [(0, -70.0), (1, 1.5), (2, -60.0), (3, 86.0), (2, -20.0), (1, -30.0), (0, 86.0), (3, -36.0)],
}

# A level whose bucket carries loose stones ends in a drop spot: the last hand-over names the pile of
# fake stones the bucket shows as the stones leave it (the props' FakeStones), hides the stones lying
# on the site (these props) and starts the drop spot's unloading; the drop spot, in the last zone's
# box, lets the stones that leave the bucket there land on the pile.
FAKE_STONES = "FakeStones"
BUCKET = "/vehicles/excavator/Base/Boom/Arm/Bucket"
DROP_SPOTS = {
    "city44": ["LooseStones/Stone1", "LooseStones/Stone2", "LooseStones/Stone3"],
}

CHAIN_PARTS = "prefabs/vehicles/parts/excavator_chain_"  # + the joints' names, ".json"

PANEL = "/GameManager/Canvas/vehiclePanels/excavatorUIPanel"
LOAD = "/vehicles/excavator/Base/Boom/Arm/Bucket/Load"


class RigError(Exception):
    pass


class Rig:
    """The geometry, travel pose, limits and speeds of the excavator, read from its sources."""

    def __init__(self, prefab_path, controller_path):
        with open(prefab_path) as f:
            root = json.load(f)
        where = os.path.relpath(prefab_path, ROOT)
        controller = next((c for c in root.get("components", []) if c.get("type") == "ExcavatorController"), None)
        if controller is None:
            raise RigError(f"{where}: the root object has no ExcavatorController")
        joints = []
        parent = root
        for n, field in enumerate(("excavatorBase", "excavatorBoom", "excavatorArm", "excavatorBucket")):
            ref = controller.get(field, "")
            names = ref[1:].split("/") if ref.startswith("#") else []
            # Each joint turns in the one before it: the chain below assumes that nesting.
            if len(names) != n + 1 or names[:-1] != [j["name"] for j in joints]:
                raise RigError(f"{where}: ExcavatorController.{field} is {ref!r}; expected a child of "
                               f"{'the root' if n == 0 else joints[-1]['name']}")
            parent = child(parent, names[-1], where)
            joints.append(parent)
        tools = [c for c in parent.get("children", []) if c.get("tag") == TOOL_TAG]
        if len(tools) != 1:
            raise RigError(f"{where}: the bucket {names[-1]!r} has {len(tools)} children tagged "
                           f"{TOOL_TAG!r}; expected one (the bucket tool)")
        tool = tools[0]
        box = next((c for c in tool.get("components", []) if c.get("type") == "BoxCollider"), None)
        if box is None or "center" in box:
            raise RigError(f"{where}: the bucket tool {tool['name']!r} needs a BoxCollider about its own origin")

        # The base turns about its up axis, the others about their x axis, from their travel pose.
        axes = [1, 0, 0, 0]
        self.offsets = []
        self.start = []
        for joint, axis in zip(joints, axes):
            position, rotation = pose_of(joint, where)
            if any(v != 0 for i, v in enumerate(rotation) if i != axis):
                raise RigError(f"{where}: joint {joint['name']!r} is turned {rotation}; only its "
                               f"{'xyz'[axis]} angle may be set")
            self.offsets.append(position)
            self.start.append(float(rotation[axis]))
        position, rotation = pose_of(tool, where)
        if any(v != 0 for v in rotation):
            raise RigError(f"{where}: the bucket tool {tool['name']!r} is turned {rotation}; expected none")
        self.offsets.append(position)
        self.start = tuple(self.start)
        self.tool_half = [float(v) / 2 for v in box.get("size", [1, 1, 1])]

        constants = read_constants(controller_path)
        where = os.path.relpath(controller_path, ROOT)
        self.limits, self.speeds = [], []
        for name in NAMES:
            try:
                self.limits.append((constants[name + "MinLimit"], constants[name + "MaxLimit"]))
                self.speeds.append(constants[name + "Speed"])
            except KeyError as missing:
                raise RigError(f"{where}: no 'static constexpr float {missing.args[0]}'") from None


def child(parent, name, where):
    for c in parent.get("children", []):
        if c.get("name") == name:
            return c
    raise RigError(f"{where}: no object {name!r} under {parent.get('name')!r}")


def pose_of(node, where):
    transform = node.get("transform", {})
    if any(v != 1 for v in transform.get("scale", [1, 1, 1])):
        raise RigError(f"{where}: {node['name']!r} is scaled; the rig's joints must not be")
    position = [float(v) for v in transform.get("position", [0, 0, 0])]
    return position, transform.get("rotation", [0, 0, 0])


def read_constants(path):
    """The `static constexpr float` constants of a header, by name."""
    constants = {}
    with open(path) as f:
        for line in f:
            line = line.split("//")[0]
            if re.match(r"\s*static\s+constexpr\s+float\b", line):
                for name, value in re.findall(r"(\w+)\s*=\s*([-+]?\d+(?:\.\d*)?)f?", line):
                    constants[name] = float(value)
    return constants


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


def tool(rig, pose):
    base, boom, arm, bucket = pose
    base_at, boom_at, arm_at, bucket_at, tool_at = rig.offsets
    r = rot_y(base)
    p = list(base_at)
    for offset, turn in ((boom_at, rot_x(boom)), (arm_at, rot_x(arm)), (bucket_at, rot_x(bucket)), (tool_at, None)):
        p = [p[i] + apply(r, offset)[i] for i in range(3)]
        if turn:
            r = mul(r, turn)
    return p


def overlaps(rig, p, box):
    centre, half = box
    return all(abs(p[i] - centre[i]) < half[i] + rig.tool_half[i] for i in range(3))


def lay_out(rig, moves, warnings):
    # Every joint holds a range of angles it may have stopped at; it starts at the travel pose.
    ranges = [(a, a) for a in rig.start]
    zones = []
    for n, (joint, centre_angle) in enumerate(moves):
        lo, hi = rig.limits[joint]
        start = ranges[joint]
        toward_high = centre_angle > start[0]
        # The box of tool positions at the centre angle, over every way the earlier joints stopped.
        corners = []
        for combo in itertools.product(*[sorted(set(r)) for r in ranges]):
            pose = list(combo)
            pose[joint] = centre_angle
            corners.append(tool(rig, pose))
        mins = [min(c[i] for c in corners) for i in range(3)]
        maxs = [max(c[i] for c in corners) for i in range(3)]
        pad = BUCKET_PAD if joint == 3 else PAD
        box = ([(mins[i] + maxs[i]) / 2 for i in range(3)], [(maxs[i] - mins[i]) / 2 + pad for i in range(3)])
        # Must not be touched before the push starts.
        for combo in itertools.product(*[sorted(set(r)) for r in ranges]):
            if overlaps(rig, tool(rig, list(combo)), box):
                warnings.append(f"zone {n + 1}: already touched at {combo}")
        # Earliest touch on the way from the nominal start, one frame step at a time.
        pose = [r[0] for r in ranges]
        step = rig.speeds[joint] * FRAME * (1 if toward_high else -1)
        angle = start[0]
        while overlaps(rig, tool(rig, pose), box) is False and lo - 1 <= angle <= hi + 1:
            angle += step
            pose[joint] = angle
        if not (lo - 1 <= angle <= hi + 1):
            warnings.append(f"zone {n + 1}: never reached")
        stop = (angle, angle + 3 * step)
        ranges[joint] = (min(stop), max(stop))
        push = ("right" if toward_high else "left") if joint == 0 else ("down" if toward_high else "up")
        zones.append((n + 1, NAMES[joint], push, box, ranges[joint]))
    return zones


def chain_json(rig, level, props, warnings, stones=None):
    """The level's Chain as it builds: every zone in full, with references from the level's root."""
    moves = LEVELS[level]
    zones = lay_out(rig, moves, warnings)
    stones = DROP_SPOTS.get(level) if stones is None else stones
    children = []
    picked = False

    def tool_objects():
        return {"pickableObject": LOAD, "dropObject": f"#{props}/DropPile", "objectParticle": f"#{props}/DropDust"}

    for n, (number, joint, push, (centre, half), _stop) in enumerate(zones):
        controls = {"type": "ShiftExcavatorControls"}
        if push in ("up", "left"):
            controls["isLeft" if joint == "base" else "isUp"] = True
        if joint == "bucket" and push == "down" and not picked:
            controls["pickNow"] = True
            picked = True
        controls.update(tool_objects())
        last = n + 1 == len(zones)
        if not last:
            controls["nextTrigger"] = f"#Site/Chain/Zone{number + 1}"
        switch = {"target": PANEL, "component": "Excavator_UI", "op": "ActiveExcavatorSlider",
                  "arg": -1 if last else moves[n + 1][0]}
        controls["onComplete"] = [switch]
        if last:
            if stones:
                drop = f"#Site/Chain/Zone{number + 1}"
                controls["onComplete"].append({"target": BUCKET, "component": "ExcavatorChildMaker",
                                               "op": "SetFakeStones", "arg": f"#{props}/{FAKE_STONES}"})
                controls["onComplete"] += [{"target": f"#{props}/{s}", "op": "SetActive", "arg": False} for s in stones]
                controls["onComplete"].append({"target": drop, "component": "ShiftExcavatorControls", "op": "ScaleObject"})
            controls["onComplete"].append(
                {"target": "/GameManager", "component": "GameManager", "op": "ShowLevelStatus", "arg": True})
            if stones:
                controls["nextTrigger"] = drop
        children.append(zone_json(number, centre, half, controls))
    if stones:
        number, _joint, _push, (centre, half), _stop = zones[-1]
        spot = zone_json(number + 1, centre, half, {"type": "ShiftExcavatorControls", **tool_objects(), "isDropNow": True})
        spot["comment"] = "The drop spot, current once the bucket is over the pile: stones leaving the bucket here land on the pile."
        children.append(spot)
    return {"name": "Chain", "children": children}


def zone_json(number, centre, half, controls):
    return {
        "name": f"Zone{number}",
        "active": False,
        "transform": {"position": [round(v, 2) for v in centre]},
        "components": [
            {"type": "BoxCollider", "isTrigger": True, "size": [round(2 * v, 2) for v in half]},
            controls,
        ],
    }


ZONE_PARTS = "prefabs/vehicles/parts/excavator_zone_"  # + "to_<joint>" or "last", ".json"
# What a zone part holds; the chain part adds each zone's next one, the level the rest.
ZONE_SHARED = {"BoxCollider": ("isTrigger",),
               "ShiftExcavatorControls": ("pickableObject", "dropObject", "objectParticle", "isDropNow", "onComplete")}


def chain_part_of(level):
    """The chain part (relative to assets/) a level's Chain is an instance of."""
    drop = "_drop" if level in DROP_SPOTS else ""
    return CHAIN_PARTS + "_".join(NAMES[joint] for joint, _angle in LEVELS[level]) + drop + ".json"


def to_root(ref):
    """A level-root reference ("#X") as a part written for any level names it ("~/X")."""
    return "~/" + ref[1:] if ref.startswith("#") else ref


def parts_json(rig, level):
    """The parts a level's Chain is built from, by file (relative to assets/): its chain part and the
    zone parts that holds. The same for every level turning the same joints in the same order."""
    full = chain_json(rig, level, DIG_SITE, [])
    parts = {}
    zones = []
    drop = level in DROP_SPOTS
    count = len(LEVELS[level])
    for n, zone in enumerate(full["children"]):
        kept = {"name": "Zone", "active": zone["active"], "components": []}
        for c in zone["components"]:
            fields = {k: map_refs(c[k], to_root) for k in ZONE_SHARED[c["type"]] if k in c}
            kept["components"].append({"type": c["type"], **fields})
        if n == count:
            kind, says = "drop_spot", ("The drop spot of a dig level whose bucket carries loose stones, current once "
                                       "the bucket is over the pile: stones leaving the bucket here land on the pile.")
        elif n + 1 == count and drop:
            kind, says = "last_drop", ("The last hand-over zone of a dig level whose bucket carries loose stones: it "
                                       "switches the panel's sliders off, readies the pile of fake stones, hides the "
                                       "stones on the site, wakes the drop spot and ends the level.")
        elif n + 1 == count:
            kind, says = "last", "The last hand-over zone of a dig level: it switches the panel's sliders off and ends the level."
        else:
            joint = NAMES[LEVELS[level][n + 1][0]]
            kind, says = f"to_{joint}", f"A hand-over zone of a dig level that switches the panel to the {joint}'s slider."
        zone_part = ZONE_PARTS + kind + ".json"
        parts[zone_part] = {"comment": says + " Written by scripts/excavator_reach.py.", **kept}
        entry = {"prefab": "asset:" + zone_part, "name": zone["name"]}
        controls = next(c for c in zone["components"] if c["type"] == "ShiftExcavatorControls")
        if "nextTrigger" in controls:
            following = controls["nextTrigger"].removeprefix("#Site/Chain/")
            entry["overrides"] = {"": {"ShiftExcavatorControls": {"nextTrigger": "##" + following}}}
        zones.append(entry)
    joints = ", ".join(NAMES[joint] for joint, _angle in LEVELS[level])
    ends = ", then the drop spot for the loose stones" if drop else ""
    parts[chain_part_of(level)] = {
        "comment": f"The hand-over zones of a dig level whose moves turn the {joints}, each waking the "
                   f"next{ends}. Written by scripts/excavator_reach.py; a level's Chain is an instance of it "
                   "with the zones' places, sizes, flags and props.",
        "name": "Chain", "children": zones}
    return parts


def map_refs(value, change):
    """A copy of a JSON value with every object reference ("#...") passed through change."""
    if isinstance(value, dict):
        return {k: map_refs(v, change) for k, v in value.items()}
    if isinstance(value, list):
        return [map_refs(v, change) for v in value]
    if isinstance(value, str) and (value.startswith("#") or value.startswith("~/")):
        return change(value)
    return value


def from_level(ref):
    """A level-root reference ("#X") as an override of the level's Chain writes it ("##X": the file
    around the instance); one from the outermost file ("~/X") stands as it is."""
    return ref if ref.startswith("~/") else "#" + ref


def load_part(reference, where):
    if not isinstance(reference, str) or not reference.startswith("asset:"):
        raise RigError(f"{where}: a prefab reference \"asset:...\", got {reference!r}")
    try:
        with open(os.path.join(ROOT, "assets", reference.removeprefix("asset:"))) as f:
            return json.load(f)
    except OSError as e:
        raise RigError(f"{where}: {reference}: {e.strerror}") from None


def built(node, parent, here, where, parts=None):
    """The object a template's node builds, as chain_json writes objects: instances expanded with
    their overrides, every reference from the level's root. `parent` is the path of the object it is
    built under, `here` maps a reference of the file the node is in. `parts` (file: JSON) stands in
    for part files. A reference from the outermost file ("~/X") is one from the level's root."""
    outer = here
    here = lambda ref: "#" + ref[2:] if ref.startswith("~/") else outer(ref)  # noqa: E731
    if "prefab" not in node:
        out = {k: v for k, v in node.items() if k != "children"}
        out["components"] = map_refs(node.get("components", []), here)
        if not out["components"]:
            del out["components"]
        path = f"{parent}/{node.get('name')}" if parent else node.get("name")
        if "children" in node:
            out["children"] = [built(c, path, here, where, parts) for c in node["children"]]
        return out
    reference = node["prefab"]
    rel = reference.removeprefix("asset:") if isinstance(reference, str) else ""
    part = parts[rel] if parts and rel in parts else load_part(reference, where)
    name = node.get("name", part.get("name"))
    path = f"{parent}/{name}" if parent else name

    def inner(ref):  # "#" of the part and of the overrides: from the instance's root
        rest = ref[1:].lstrip("/")
        return f"#{path}/{rest}" if rest else f"#{path}"

    def override(ref):  # "##": from the file around the instance
        return here(ref[1:]) if ref.startswith("##") else inner(ref)

    out = built(part, parent, inner, where, parts)
    out.pop("comment", None)
    out["name"] = name
    for key in ("tag", "active"):
        if key in node:
            out[key] = node[key]
    if "transform" in node:
        out.setdefault("transform", {}).update(node["transform"])
    for at, entry in node.get("overrides", {}).items():
        target = out
        for step in [s for s in at.split("/") if s]:
            target = next((c for c in target.get("children", []) if c.get("name") == step), None)
            if target is None:
                raise RigError(f"{where}: {path} overrides {at!r}, which {reference} has no object at")
        for key, value in entry.items():
            if key == "children":
                target_path = f"{path}/{at}" if at else path
                target.setdefault("children", []).extend(built(c, target_path, override, where, parts) for c in value)
            elif key == "transform":
                target.setdefault("transform", {}).update(value)
            elif key in ("name", "active", "tag"):
                target[key] = value
            else:
                comp = next((c for c in target.get("components", []) if c.get("type") == key), None)
                if comp is None:
                    raise RigError(f"{where}: {path} overrides {key} at {at!r}, which has none")
                comp.update(map_refs(value, override))
    return out


def without_comments(node):
    if isinstance(node, dict):
        return {k: without_comments(v) for k, v in node.items() if k != "comment"}
    if isinstance(node, list):
        return [without_comments(v) for v in node]
    return node


def zone_overrides(zone, shared, where):
    """What a zone of the level says beyond the chain part's zone, as an override entry."""
    entry = {}
    for key in ("name", "active", "tag"):
        if zone.get(key) != shared.get(key):
            raise RigError(f"{where}: {zone['name']}.{key} is not the chain part's")
    if "transform" in zone:
        entry["transform"] = zone["transform"]
    if [c["type"] for c in zone["components"]] != [c["type"] for c in shared.get("components", [])]:
        raise RigError(f"{where}: {zone['name']} has other components than the chain part's")
    for c, s in zip(zone["components"], shared["components"]):
        if any(k not in c for k in s):
            raise RigError(f"{where}: {zone['name']}/{c['type']} leaves out a field of the chain part")
        fields = {k: v for k, v in c.items() if k != "type" and s.get(k) != v}
        if fields:
            entry[c["type"]] = map_refs(fields, from_level)
    return entry


def chain_instance(full, parts, level):
    """The level's Chain as it stands in its template: an instance of the chain part, the overrides
    holding what is the level's own."""
    where = chain_part_of(level)
    shared = built({"prefab": "asset:" + where}, "Site", lambda ref: ref, where, parts)["children"]
    own = full["children"]
    overrides = {}
    added = [map_refs(z, from_level) for z in own[len(shared):]]
    if added:
        overrides[""] = {"children": added}
    for zone, s in zip(own, shared):
        entry = zone_overrides(zone, s, where)
        if entry:
            overrides[zone["name"]] = entry
    return {"prefab": "asset:" + where, "name": "Chain", "overrides": overrides}


CHAINS = "assets/levels/chains/"  # + the template's file name: each level's own Chain


def chain_file_of(level):
    """The file (relative to the repository) holding a level's Chain, which its template places
    under its Site: written by this script alone, so the template keeps what a person edits."""
    return CHAINS + os.path.basename(template_of(level))


def chain_file_json(full, parts, level):
    """A level's chain file: an instance of the chain part for its joints, whose overrides hold what
    is the level's own."""
    form = chain_instance(full, parts, level)
    return {"comment": f"The hand-over zones of {level}'s dig, placed under its Site. Written by "
                       "scripts/excavator_reach.py from the level's moves (do not edit by hand).", **form}


def template_of(level):
    """The template file (relative to the repository) of a level named like "city05"."""
    match = re.fullmatch(r"([a-z]+)(\d+)", level)
    if not match or match.group(1) not in CATALOGUES:
        raise RigError(f"level {level!r}: expected a mode ({', '.join(CATALOGUES)}) and a number")
    path, key = CATALOGUES[match.group(1)]
    with open(os.path.join(ROOT, path)) as f:
        records = json.load(f)["components"][0][key]
    index = int(match.group(2)) - 1
    if not 0 <= index < len(records):
        raise RigError(f"level {level!r}: {path} has {len(records)} levels")
    record = records[index]
    if record.get("playerType") != KIND:
        raise RigError(f"level {level!r}: {path} record {index + 1} is a {record.get('playerType')!r} level")
    return "assets/" + record["levelTemplate"].removeprefix("asset:")


def catalogue_levels():
    """Every excavator level of the catalogues, named like "city05"."""
    out = []
    for mode, (path, key) in CATALOGUES.items():
        with open(os.path.join(ROOT, path)) as f:
            records = json.load(f)["components"][0][key]
        out += [f"{mode}{i + 1:02d}" for i, r in enumerate(records) if r.get("playerType") == KIND]
    return out


def level_children(node):
    """The children a level template's object has in its own file: its "children", or for an instance
    of a base template (a level's usual form) the objects its overrides add at that place."""
    if "prefab" in node:
        return node.get("overrides", {}).get("", {}).get("children", [])
    return node.get("children", [])


def site_chain(template, where):
    """The Site's Chain object of a template, and the name of its props object (the one holding
    DropPile and DropDust). A level built on a base adds its Chain to the base's Site."""
    if "prefab" in template:
        site_kids = template.get("overrides", {}).get("Site", {}).get("children", [])
    else:
        site = [c for c in template.get("children", []) if c.get("name") == "Site"]
        if len(site) != 1:
            raise RigError(f"{where}: expected one object 'Site' under the root, found {len(site)}")
        site_kids = site[0].get("children", [])
    chain = [c for c in site_kids if c.get("name") == "Chain"]
    if len(chain) != 1:
        raise RigError(f"{where}: expected one object 'Chain' under Site, found {len(chain)}")
    props = []

    def name_of(node):
        # An instance without a name of its own keeps its template's.
        if node.get("name") is not None or "prefab" not in node:
            return node.get("name", "")
        return name_of(load_part(node["prefab"], where))

    def walk(node, path):
        names = {c.get("name") for c in node.get("children", [])}
        if node.get("prefab") in DIG_SITES:
            names |= {"DropPile", "DropDust"}
        if {"DropPile", "DropDust"} <= names:
            props.append("/".join(path))
        for c in node.get("children", []):
            walk(c, path + [name_of(c)])

    for c in level_children(template):
        walk(c, [name_of(c)])
    if len(props) != 1:
        raise RigError(f"{where}: expected one object holding DropPile and DropDust, found {len(props)}")
    return chain[0], props[0]


def first_difference(want, have, path):
    """Where two JSON values first differ, as 'path: what', or None. Objects and components are
    named in the path by their name or type."""
    def say(value):
        return "nothing" if value is None else json.dumps(value)

    if isinstance(want, dict) and isinstance(have, dict):
        for key in list(want) + [k for k in have if k not in want]:
            if key not in have or key not in want:
                return f"{path}.{key}: {say(have.get(key))} in the template; would write {say(want.get(key))}"
            inner = path if key in ("children", "components") else f"{path}.{key}"
            d = first_difference(want[key], have[key], inner)
            if d:
                return d
        return None
    if isinstance(want, list) and isinstance(have, list):
        for i, (w, h) in enumerate(zip(want, have)):
            name = w.get("name") or w.get("type") if isinstance(w, dict) else None
            d = first_difference(w, h, f"{path}/{name}" if name else f"{path}[{i}]")
            if d:
                return d
        if len(want) != len(have):
            return f"{path}: {len(have)} entries in the template; would write {len(want)}"
        return None
    # JSON has one kind of number, but true is not 1.
    same_kind = type(want) is type(have) or (
        isinstance(want, (int, float)) and isinstance(have, (int, float))
        and not isinstance(want, bool) and not isinstance(have, bool))
    if not same_kind or want != have:
        return f"{path}: {say(have)} in the template; would write {say(want)}"
    return None


def write_json(relative, data):
    with open(os.path.join(ROOT, relative), "w") as f:
        json.dump(data, f, indent=2, ensure_ascii=False)
        f.write("\n")


def check(rig, apply_changes):
    problems = 0
    missing = [level for level in catalogue_levels() if level not in LEVELS]
    for level in missing:
        print(f"{level}: an excavator level of the catalogues with no moves in LEVELS", file=sys.stderr)
        problems += 1
    changed = False
    parts = {}
    for level in LEVELS:
        for where, part in parts_json(rig, level).items():
            if where in parts and first_difference(part, parts[where], "Chain"):
                raise RigError(f"{where}: two levels want different parts of this name")
            parts[where] = part
    for where, part in sorted(parts.items()):
        path = os.path.join(ROOT, "assets", where)
        have = None
        if os.path.exists(path):
            with open(path) as f:
                have = json.load(f)
        difference = "no such file" if have is None else first_difference(part, have, part["name"])
        if difference is None:
            continue
        if apply_changes:
            write_json(os.path.join("assets", where), part)
            changed = True
            print(f"assets/{where} written ({difference})")
        else:
            print(f"assets/{where} differs from what this writes: {difference}", file=sys.stderr)
            problems += 1
    for level in LEVELS:
        where = template_of(level)
        with open(os.path.join(ROOT, where)) as f:
            template = json.load(f)
        chain, props = site_chain(template, where)
        warnings = []
        want = chain_json(rig, level, props, warnings)
        for w in warnings:
            print(f"{level} ({where}): {w}", file=sys.stderr)
            problems += 1
        own = chain_file_of(level)
        says = f"{where} ({own})"
        try:
            have = without_comments(built(chain, "Site", lambda ref: ref, where))
            difference = first_difference(without_comments(want), have, "Site/Chain")
        except RigError as e:
            difference = str(e)
        form = chain_file_json(want, parts, level)
        entry = {"prefab": "asset:" + own.removeprefix("assets/"), "name": "Chain"}
        if difference is None and first_difference(entry, chain, "Site/Chain"):
            difference = f"Site/Chain is not written as an instance of {entry['prefab']}"
        if difference is None:
            with open(os.path.join(ROOT, own)) as f:
                if first_difference(form, json.load(f), "Chain"):
                    difference = f"{own} is not written as an instance of {form['prefab']} with the zones' own fields"
        if difference is None:
            print(f"{level}: {says} as written")
        elif apply_changes:
            os.makedirs(os.path.dirname(os.path.join(ROOT, own)), exist_ok=True)
            write_json(own, form)
            chain.clear()
            chain.update(entry)
            write_json(where, template)
            changed = True
            print(f"{level}: {says} written ({difference})")
        else:
            print(f"{level}: {says} differs from what this writes: {difference}", file=sys.stderr)
            problems += 1
    if changed:
        subprocess.run([os.path.join(ROOT, "scripts", "format-assets")], check=True)
    if problems:
        print(f"{problems} problem(s)", file=sys.stderr)
        return 1
    return 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("levels", nargs="*", metavar="LEVEL", help="levels to print (default: all)")
    ap.add_argument("--chain", nargs="+", metavar=("LEVEL", "PROPS"), help="print a level's Chain object")
    ap.add_argument("--check", action="store_true", help="fail when a level's Chain is not what this writes")
    ap.add_argument("--apply", action="store_true", help="write the chain file of every level that differs")
    ap.add_argument("--prefab", default=os.path.join(ROOT, PREFAB), help=argparse.SUPPRESS)
    ap.add_argument("--controller", default=os.path.join(ROOT, CONTROLLER), help=argparse.SUPPRESS)
    args = ap.parse_args()
    try:
        rig = Rig(args.prefab, args.controller)
        if args.check or args.apply:
            return check(rig, args.apply)
        if args.chain:
            if len(args.chain) > 2 or args.chain[0] not in LEVELS:
                ap.error(f"--chain takes a level of {', '.join(LEVELS)} and optionally its props object")
            level = args.chain[0]
            if len(args.chain) == 2:
                props = args.chain[1]
            else:
                where = template_of(level)
                with open(os.path.join(ROOT, where)) as f:
                    props = site_chain(json.load(f), where)[1]
            warnings = []
            full = chain_json(rig, level, props, warnings)
            print(json.dumps(chain_instance(full, parts_json(rig, level), level), indent=2))
            for w in warnings:
                print(f"  {w}", file=sys.stderr)
            return 0
        for name in args.levels or list(LEVELS):
            if name not in LEVELS:
                ap.error(f"no level {name!r}; known: {', '.join(LEVELS)}")
            print(name)
            warnings = []
            for n, joint, push, (centre, half), stop in lay_out(rig, LEVELS[name], warnings):
                c = ", ".join(f"{v:.2f}" for v in centre)
                s = ", ".join(f"{2 * v:.2f}" for v in half)
                print(f"  zone {n}: {joint} {push:5}  position [{c}]  size [{s}]  stops in [{stop[0]:.1f}, {stop[1]:.1f}]")
            for w in warnings:
                print(f"  {w}", file=sys.stderr)
        return 0
    except (RigError, OSError, json.JSONDecodeError) as e:
        print(f"excavator_reach: {e}", file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main())
