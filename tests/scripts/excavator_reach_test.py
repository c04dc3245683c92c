#!/usr/bin/env python3
"""scripts/excavator_reach.py reads the rig from its sources and its --check names what drifted.

Each case edits a scratch copy of the files the script reads (the catalogues, the excavator
templates, the excavator prefab and its controller's header) and runs the check there.
"""
import contextlib
import glob
import importlib.util
import io
import json
import os
import shutil
import sys
import tempfile
import unittest

SOURCE = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
SOURCE = os.path.abspath(SOURCE)
spec = importlib.util.spec_from_file_location("excavator_reach", os.path.join(SOURCE, "scripts", "excavator_reach.py"))
reach = importlib.util.module_from_spec(spec)
spec.loader.exec_module(reach)


def find(node, name):
    if node.get("name") == name:
        return node
    # A level is an instance of its kind's base: its own objects are those its overrides add.
    added = [c for entry in node.get("overrides", {}).values() for c in entry.get("children", [])]
    for c in node.get("children", []) + added:
        found = find(c, name)
        if found:
            return found
    return None


def read_json(path):
    with open(path) as f:
        return json.load(f)


def without_comment(node):
    return {k: v for k, v in node.items() if k != "comment"}


def edit_json(path, change):
    with open(path) as f:
        data = json.load(f)
    change(data)
    with open(path, "w") as f:
        json.dump(data, f)


def zone_entry(chain, number):
    """A zone's own fields in a level: its entry in the overrides of the level's chain file (an
    instance of the chain part for the level's joints)."""
    return chain["overrides"][f"Zone{number}"]


def zone(number, component):
    def change(template):
        return zone_entry(template, number)[component]
    return change


class Scratch:
    """A scratch root holding copies of what the script reads."""

    def __init__(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        files = [reach.PREFAB, reach.CONTROLLER] + [path for path, _key in reach.CATALOGUES.values()]
        old = reach.ROOT
        reach.ROOT = SOURCE
        try:
            files += [reach.template_of(level) for level in reach.LEVELS]
            # The parts the levels' chains are instances of.
            files += sorted(os.path.relpath(f, SOURCE) for prefix in (reach.CHAIN_PARTS, reach.ZONE_PARTS)
                            for f in glob.glob(os.path.join(SOURCE, "assets", prefix + "*.json")))
            # Each level's own Chain, and the dig sites whose root names the parts' references start from.
            files += [reach.chain_file_of(level) for level in reach.LEVELS]
            files += ["assets/" + site.removeprefix("asset:") for site in reach.DIG_SITES]
        finally:
            reach.ROOT = old
        for f in files:
            os.makedirs(os.path.dirname(self.file(f)), exist_ok=True)
            shutil.copy(os.path.join(SOURCE, f), self.file(f))

    def file(self, relative):
        return os.path.join(self.root, relative)

    def check(self):
        """The check's exit status and what it wrote to stderr."""
        old = reach.ROOT
        reach.ROOT = self.root
        err = io.StringIO()
        try:
            with contextlib.redirect_stdout(io.StringIO()), contextlib.redirect_stderr(err):
                rig = reach.Rig(self.file(reach.PREFAB), self.file(reach.CONTROLLER))
                status = reach.check(rig, apply_changes=False)
        except reach.RigError as e:
            status, err = 1, io.StringIO(str(e))
        finally:
            reach.ROOT = old
        return status, err.getvalue()


def set_key(getter, key, value):
    return lambda data: getter(data).__setitem__(key, value)


CITY05 = "assets/levels/templates/city_05_excavator.json"
CITY05_CHAIN = "assets/levels/chains/city_05_excavator.json"
CITY44 = "assets/levels/templates/city_44_excavator.json"
CITY44_CHAIN = "assets/" + reach.chain_part_of("city44")
TO_BUCKET = "assets/" + reach.ZONE_PARTS + "to_bucket.json"
PREFAB = reach.PREFAB


def header_edit(old, new):
    def change(path):
        with open(path) as f:
            text = f.read()
        assert old in text, old
        with open(path, "w") as f:
            f.write(text.replace(old, new))
    return change


# (what drifted, the file edited, the edit, what the check must say)
CASES = [
    ("a zone moved in a level's chain", CITY05_CHAIN,
     set_key(lambda t: zone_entry(t, 3)["transform"], "position", [0.35, 3.0, 6.86]),
     [CITY05, CITY05_CHAIN, "Site/Chain/Zone3.transform.position[1]: 3.0 in the template; would write 3.08"]),
    ("a flag dropped from a zone", CITY05_CHAIN,
     lambda t: zone(3, "ShiftExcavatorControls")(t).pop("isUp"),
     [CITY05, CITY05_CHAIN, "Site/Chain/Zone3/ShiftExcavatorControls.isUp: nothing in the template; would write true"]),
    ("a trigger flag written as a number", CITY05_CHAIN,
     set_key(zone(1, "BoxCollider"), "isTrigger", 1),
     [CITY05, CITY05_CHAIN, "Site/Chain/Zone1/BoxCollider.isTrigger: 1 in the template; would write true"]),
    # The template places the level's own chain file; the same Chain written into it is refused.
    ("a chain written into its template", CITY05,
     lambda t: find(t, "Chain").update(without_comment(read_json(os.path.join(SOURCE, CITY05_CHAIN)))),
     [CITY05, "Site/Chain is not written as an instance of asset:levels/chains/city_05_excavator.json"]),
    ("the drop spot of city 44 removed", CITY44_CHAIN,
     lambda part: part["children"].pop(),
     [CITY44, "overrides 'Zone6', which", reach.chain_part_of("city44"), "has no object at"]),
    # The zone parts name the pile from the level's root ("~/DigSite/..."): a dig site under another
    # name leaves them pointing at nothing.
    ("the dig site of city 05 renamed", CITY05,
     set_key(lambda t: t["overrides"][""]["children"][0], "name", "Digs"),
     [CITY05, 'Site/Chain/Zone1/ShiftExcavatorControls.dropObject: "#DigSite/DropPile" in the template; '
              'would write "#Digs/DropPile"']),
    ("a zone part's slider switch changed", TO_BUCKET,
     set_key(lambda z: z["components"][1]["onComplete"][0], "arg", 2),
     [TO_BUCKET, "differs", "Zone/ShiftExcavatorControls.onComplete[0].arg: 2", "city05:"]),
    ("the arm's pivot moved in the prefab", PREFAB,
     set_key(lambda p: find(p, "Arm")["transform"], "position", [0, 1.2, 5.5]),
     ["city05:", "differs", "transform.position"]),
    ("the boom's travel pose turned about y", PREFAB,
     set_key(lambda p: find(p, "Boom")["transform"], "rotation", [-20, 5, 0]),
     [PREFAB, "'Boom'", "only its x angle"]),
    ("the controller names no bucket", PREFAB,
     lambda p: p["components"][-1].pop("excavatorBucket"),
     [PREFAB, "ExcavatorController.excavatorBucket"]),
    ("the bucket tool's tag changed", PREFAB,
     set_key(lambda p: find(p, "BucketTool"), "tag", "Untagged"),
     [PREFAB, "tagged 'ExcavatorTrigger'"]),
]
HEADER_CASES = [
    ("the boom's speed changed in the controller", header_edit("boomSpeed = 8.0f", "boomSpeed = 6.0f"),
     ["differs"]),
    ("a limit renamed in the controller", header_edit("armMinLimit", "armLowLimit"),
     [reach.CONTROLLER, "armMinLimit"]),
]


class ExcavatorReachCheck(unittest.TestCase):
    def scratch(self):
        scratch = Scratch()
        self.addCleanup(scratch.dir.cleanup)
        return scratch

    def test_copied_sources_pass(self):
        self.assertEqual(self.scratch().check(), (0, ""))

    def test_drift_is_named(self):
        for what, path, change, says in CASES:
            with self.subTest(what):
                scratch = self.scratch()
                edit_json(scratch.file(path), change)
                status, err = scratch.check()
                self.assertEqual(status, 1, err)
                for text in says:
                    self.assertIn(text, err)

    def test_controller_drift_is_named(self):
        for what, change, says in HEADER_CASES:
            with self.subTest(what):
                scratch = self.scratch()
                change(scratch.file(reach.CONTROLLER))
                status, err = scratch.check()
                self.assertEqual(status, 1, err)
                for text in says:
                    self.assertIn(text, err)

    def test_an_excavator_level_without_moves_fails(self):
        scratch = self.scratch()
        path, key = reach.CATALOGUES["city"]
        edit_json(scratch.file(path), lambda c: c["components"][0][key][0].__setitem__("playerType", "excavator"))
        status, err = scratch.check()
        self.assertEqual(status, 1)
        self.assertIn("city01: an excavator level of the catalogues with no moves in LEVELS", err)

    def test_rig_is_the_prefabs(self):
        rig = reach.Rig(os.path.join(SOURCE, reach.PREFAB), os.path.join(SOURCE, reach.CONTROLLER))
        with open(os.path.join(SOURCE, reach.PREFAB)) as f:
            prefab = json.load(f)
        self.assertEqual(rig.offsets[2], [float(v) for v in find(prefab, "Arm")["transform"]["position"]])
        self.assertEqual(rig.start, tuple(float(find(prefab, n)["transform"].get("rotation", [0, 0, 0])[a])
                                          for n, a in (("Base", 1), ("Boom", 0), ("Arm", 0), ("Bucket", 0))))
        self.assertEqual(rig.tool_half, [v / 2 for v in find(prefab, "BucketTool")["components"][0]["size"]])
        self.assertEqual(rig.limits[3], (-40.0, 89.0))
        self.assertEqual(rig.speeds, [12.0, 8.0, 8.0, 25.0])


if __name__ == "__main__":
    unittest.main()
