#!/usr/bin/env python3
"""A level's time limit from the player bot's run of it, and the rise of the bot's times in a mode.

The rule for a level's countdown: 2.2 times the bot's finishing time plus 20 seconds, rounded up to
a whole ten, and never below 70. A person plays slower than the bot, which knows the route and never
hesitates; the factor gives a good player room and the 20 seconds cover the engine start and a
wrong turn. The bot's times come from its level tests (tests/bot_levels), which write
<build>/bot-results/<mode>-<index>.json.

    scripts/level_times.py                    # truck levels of both modes, from build/bot-results
    scripts/level_times.py --kind all         # every level
    scripts/level_times.py --results DIR      # bot results from elsewhere
    scripts/level_times.py --check            # exit 1 when a level's time is not the rule's, or a
                                              # level of the kind is missing from the results
    scripts/level_times.py --kind all --apply # give every level with a bot result the rule's time
                                              # (then the asset formatter restores the file's style)

For each mode it lists the levels of the kind in order: number, the bot's time, the time the
catalogue gives, the rule's time, and "dip" where the bot's time is below the one before it (the
route is quicker than the previous level's of the same kind), which a steady rise of difficulty
should not have.
"""
import argparse
import json
import math
import os
import statistics
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CATALOGUES = [(0, "city", "assets/levels/city.json", "cityLevels"),
              (1, "off-road", "assets/levels/offroad.json", "offRoadLevels")]
FACTOR = 2.2
SLACK = 20
FLOOR = 70
STEP = 10


def rule(bot_seconds):
    """The countdown for a level the bot finishes in bot_seconds."""
    return max(FLOOR, int(math.ceil((FACTOR * bot_seconds + SLACK) / STEP)) * STEP)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--results", default=os.path.join(ROOT, "build", "bot-results"))
    ap.add_argument("--kind", default="truck", help="a playerType, or 'all'")
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--apply", action="store_true", help="write the rule's times into the catalogues")
    args = ap.parse_args()

    problems = 0
    for mode, label, path, key in CATALOGUES:
        with open(os.path.join(ROOT, path)) as f:
            catalogue = json.load(f)
        records = catalogue["components"][0][key]
        changed = False
        print(f"{label}:")
        print("  level  kind         bot  time  rule  margin")
        previous = {}
        margins = []
        for index, record in enumerate(records):
            kind = record.get("playerType", "")
            if args.kind != "all" and kind != args.kind:
                continue
            number = index + 1
            result = os.path.join(args.results, f"{mode}-{index:02d}.json")
            if not os.path.exists(result):
                print(f"  {number:5d}  {kind:11s}    —  {record['levelTime']:4d}     —       —")
                if args.check:
                    problems += 1
                continue
            with open(result) as f:
                bot = json.load(f)["botSeconds"]
            time = record["levelTime"]
            wanted = rule(bot)
            notes = []
            if time != wanted and args.apply:
                notes.append(f"was {time}")
                record["levelTime"] = time = wanted
                changed = True
            elif time != wanted:
                notes.append(f"time should be {wanted}")
                problems += 1
            if kind in previous and bot < previous[kind]:
                notes.append("dip")
            previous[kind] = bot
            margins.append(time - bot)
            print(f"  {number:5d}  {kind:11s} {bot:4d}  {time:4d}  {wanted:4d}  {time - bot:6d}  {', '.join(notes)}")
        if margins:
            print(f"  margins: shortest {min(margins)} s, median {statistics.median(margins):g} s")
        if changed:
            with open(os.path.join(ROOT, path), "w") as f:
                json.dump(catalogue, f, indent=2, ensure_ascii=False)
                f.write("\n")
            subprocess.run([os.path.join(ROOT, "scripts", "format-assets")], check=True)
    if args.check and problems:
        print(f"{problems} level(s) off the rule or without a bot result", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
