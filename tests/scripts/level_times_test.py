#!/usr/bin/env python3
"""scripts/level_times.py weighs what a level asks into its demand and reports where a kind's curve
dips; --check --curve fails on a dip without a reason. Each case runs the script on small catalogues
and bot results in a scratch folder."""
import contextlib
import importlib.util
import io
import json
import os
import sys
import tempfile
import unittest

SOURCE = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
SOURCE = os.path.abspath(SOURCE)
spec = importlib.util.spec_from_file_location("level_times", os.path.join(SOURCE, "scripts", "level_times.py"))
lt = importlib.util.module_from_spec(spec)
spec.loader.exec_module(lt)


class LevelTimes(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        self.results = os.path.join(self.root, "results")
        os.makedirs(os.path.join(self.root, "levels"))
        os.makedirs(self.results)
        self.saved = (lt.ROOT, lt.CATALOGUES, dict(lt.EXPLAINED))
        lt.ROOT = self.root
        lt.CATALOGUES = [(0, "city", "levels/city.json", "cityLevels"),
                         (1, "off-road", "levels/offroad.json", "offRoadLevels")]

    def tearDown(self):
        lt.ROOT, lt.CATALOGUES, explained = self.saved
        lt.EXPLAINED.clear()
        lt.EXPLAINED.update(explained)
        self.dir.cleanup()

    def levels(self, mode, rows):
        """rows: (kind, bot seconds, steps, tightest zone); each level gets the rule's time."""
        name, key = ("city", "cityLevels") if mode == 0 else ("offroad", "offRoadLevels")
        records = []
        for index, (kind, bot, steps, zone) in enumerate(rows):
            records.append({"playerType": kind, "levelTime": lt.rule(bot, steps)})
            with open(os.path.join(self.results, f"{mode}-{index:02d}.json"), "w") as f:
                json.dump({"botSeconds": bot, "steps": steps, "tightestZone": zone, "routeMetres": 100}, f)
        with open(os.path.join(self.root, "levels", f"{name}.json"), "w") as f:
            json.dump({"components": [{key: records}]}, f)

    def run_script(self, *args):
        out = io.StringIO()
        sys.argv = ["level_times.py", "--kind", "all", "--results", self.results, *args]
        with contextlib.redirect_stdout(out), contextlib.redirect_stderr(io.StringIO()):
            status = lt.main()
        return status, out.getvalue()

    def line(self, text, mode_label, number):
        section = text.split(f"{mode_label}:\n", 1)[1]
        for l in section.splitlines():
            if l.split()[:1] == [str(number)]:
                return l
        self.fail(f"no line for {mode_label} {number}:\n{text}")

    def test_the_rule_gives_at_least_a_margin_rising_with_the_steps(self):
        cases = [
            (12, 1, 70),     # a short drive: the floor
            (30, 1, 90),     # 2.2 x 30 + 20 = 86, up to the ten; margin 60 over the 40 s least
            (30, 12, 120),   # twelve marks: 30 + 40 + 44 = 114 over the factor's 86
            (20, 8, 90),     # 20 + 40 + 28 = 88 over 64
            (60, 5, 160),    # a long level: the factor's 152 beats the least margin's 116
            (25, 0, 80),     # no steps counted: taken as one, the factor's 75
            (40, 7, 110),    # the least margin's 104 under the factor's 108, up to the ten
        ]
        for bot, steps, expected in cases:
            with self.subTest(bot=bot, steps=steps):
                self.assertEqual(lt.rule(bot, steps), expected)
                self.assertGreaterEqual(lt.rule(bot, steps) - bot, lt.MIN_MARGIN + lt.MARGIN_A_STEP * max(0, steps - 1))

    def test_apply_gives_a_many_step_level_the_least_margin_and_check_then_passes(self):
        self.levels(0, [("pathPainter", 30, 12, 3.0), ("truck", 30, 1, 8.0)])
        self.levels(1, [("truck", 20, 1, 8.0)])
        path = os.path.join(self.root, "levels", "city.json")
        with open(path) as f:
            catalogue = json.load(f)
        catalogue["components"][0]["cityLevels"][0]["levelTime"] = 90   # the factor's time alone
        with open(path, "w") as f:
            json.dump(catalogue, f)
        status, text = self.run_script("--check")
        self.assertEqual(status, 1)
        self.assertIn("time should be 120", self.line(text, "city", 1))
        saved = lt.subprocess.run
        lt.subprocess.run = lambda *a, **k: None   # the asset formatter is not in the scratch folder
        try:
            status, text = self.run_script("--apply")
        finally:
            lt.subprocess.run = saved
        self.assertIn("was 90", self.line(text, "city", 1))
        with open(path) as f:
            self.assertEqual(json.load(f)["components"][0]["cityLevels"][0]["levelTime"], 120)
        status, _ = self.run_script("--check")
        self.assertEqual(status, 0)

    def test_demand_weighs_steps_and_narrow_zones(self):
        cases = [
            ({"botSeconds": 30}, 30),                                          # an old result: the time
            ({"botSeconds": 30, "steps": 1, "tightestZone": 8.0}, 30),        # a wide gate asks nothing more
            ({"botSeconds": 30, "steps": 5, "tightestZone": 4.0}, 42),        # 3 s a step beyond the first
            ({"botSeconds": 30, "steps": 1, "tightestZone": 1.5}, 40),        # 4 s a metre under 4 m
            ({"botSeconds": 30, "steps": 1, "tightestZone": 0}, 30),          # no zone at all
        ]
        for result, expected in cases:
            with self.subTest(result=result):
                self.assertAlmostEqual(lt.demand(result), expected)

    def test_a_level_asking_less_than_the_one_before_of_its_kind_is_a_dip(self):
        self.levels(0, [("truck", 30, 1, 8.0), ("crane", 50, 2, 2.4), ("truck", 27, 1, 8.0),
                        ("truck", 29, 1, 8.0), ("crane", 40, 2, 2.4)])
        self.levels(1, [("truck", 20, 1, 8.0)])
        status, text = self.run_script("--check")
        self.assertEqual(status, 0, "without --curve a dip is reported, not failed")
        self.assertIn("dip (level 1 asks 30)", self.line(text, "city", 3))
        self.assertNotIn("dip", self.line(text, "city", 4), "within the bot's jitter of the one before")
        self.assertIn("dip (level 2 asks", self.line(text, "city", 5), "compared with its own kind only")
        status, _ = self.run_script("--check", "--curve")
        self.assertEqual(status, 1)

    def test_a_reason_takes_the_place_of_the_dip_and_the_curve_check_passes(self):
        self.levels(0, [("truck", 30, 1, 8.0), ("truck", 20, 1, 8.0)])
        self.levels(1, [("truck", 20, 1, 8.0)])
        lt.EXPLAINED[("city", 2)] = "its props fix a short haul"
        status, text = self.run_script("--check", "--curve")
        self.assertEqual(status, 0, text)
        l = self.line(text, "city", 2)
        self.assertNotRegex(l, r"\bdip\b")
        self.assertIn("asks less than level 1: its props fix a short haul", l)

    def test_narrow_zones_and_more_steps_lift_a_quicker_level_over_the_one_before(self):
        self.levels(0, [("crane", 40, 2, 2.4), ("crane", 34, 4, 2.4), ("crane", 34, 2, 0.8)])
        self.levels(1, [("truck", 20, 1, 8.0)])
        status, text = self.run_script("--check", "--curve")
        self.assertEqual(status, 0, text)
        self.assertIn("  49.4", self.line(text, "city", 1))

    def test_the_plot_draws_a_line_a_kind_and_mode(self):
        self.levels(0, [("truck", 30, 1, 8.0), ("crane", 50, 2, 2.4), ("truck", 35, 1, 8.0)])
        self.levels(1, [("truck", 20, 1, 8.0), ("fork", 40, 2, 1.2)])
        svg = os.path.join(self.root, "curve.svg")
        status, _ = self.run_script("--plot", svg)
        self.assertEqual(status, 0)
        with open(svg) as f:
            text = f.read()
        self.assertTrue(text.startswith("<svg"))
        self.assertEqual(text.count("<polyline"), 4)
        for kind in ("truck", "crane", "fork"):
            self.assertIn(f">{kind}</text>", text)


if __name__ == "__main__":
    unittest.main()
