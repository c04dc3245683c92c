#!/usr/bin/env python3
"""A level's time limit from the player bot's run of it, and the curve of what the levels of a kind ask.

The rule for a level's countdown: 2.2 times the bot's finishing time plus 20 seconds, but never
less than the bot's time plus a minimum margin of 40 seconds and 4 more for each step of the task
beyond the first; rounded up to a whole ten, and never below 70. A person plays slower than the
bot, which knows the route and never hesitates; the factor gives a good player room and the 20
seconds cover the engine start and a wrong turn. The factor alone gives a quick level of many steps
(a painter's dozen marks, a roller's patches, a bulldozer's piles, the bot there in a quarter of a
minute) a margin of barely a minute, the same as a one-gate drive, though each step is one more
place a person has to find and line the machine up on. Played by keys from screenshots, as a new
player would (README, "A level's time", has the times): where the steps lie in a straight line (the
painters' marks, city 26's patches) a held throttle beats the bot and the steps cost nothing; where
a step asks a turn or a lift (city 9's last two piles behind the bulldozer, city 4's pallet) a miss
costs 10 to 20 seconds of backing up and lining up again, and three or four tries did not finish.
The least margin counts 40 seconds for the first step (two such misses) and 4 seconds for every
step after it (a miss on one step in three or four), so a careful person, not only the bot,
finishes in time. The bot's times come from its level tests (tests/bot_levels), which write
<build>/bot-results/<mode>-<index>.json with what the level asked beside the time: the steps of its
task (piles, marks, forms, pallets, hook moves, gates), its tightest zone in metres and the route
the bot drove.

What a level asks (its demand, in seconds of a careful player's work) weighs those together:

    demand = bot's time + 3 s a step beyond the first + 4 s a metre the tightest zone is under 4 m

The bot's time already holds the route and the work; the steps and the zone add what the bot does
not feel and a person does: each step is a new thing to find and line up, and a narrow zone is
slow to hit by hand.

    scripts/level_times.py                    # truck levels of both modes, from build/bot-results
    scripts/level_times.py --kind all         # every level
    scripts/level_times.py --results DIR      # bot results from elsewhere
    scripts/level_times.py --check            # exit 1 when a level's time is not the rule's, or a
                                              # level of the kind is missing from the results
    scripts/level_times.py --check --curve    # ... or the curve dips where no reason is given
    scripts/level_times.py --kind all --plot curve.svg  # draw the demand of each kind along each mode
    scripts/level_times.py --kind all --apply # give every level with a bot result the rule's time
                                              # (then the asset formatter restores the file's style)

For each mode it lists the levels of the kind in order: number, the bot's time, the time the
catalogue gives, the rule's time, the margin, the steps, the tightest zone, the route and the
demand, and "dip" where a level asks less than the one before it of its kind by more than the bot's
run-to-run jitter. Where the level's content is fixed by the prop tables (which kind, which props at
which index) and cannot ask more, EXPLAINED below gives the reason, printed in its place.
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
MIN_MARGIN = 40          # seconds over the bot's time, whatever the level
MARGIN_A_STEP = 4        # seconds more of it for each step of the task beyond the first
FLOOR = 70
STEP = 10
SECONDS_A_STEP = 3
EASY_ZONE = 4.0          # metres: a zone this wide or wider costs a person no extra care
SECONDS_A_METRE_UNDER = 4
JITTER = 2               # seconds: the bot's time varies this much between runs of the same level

# Levels that may ask a little less than the one before them of their kind, and why. Keyed by
# (mode label, level number).
EXPLAINED = {}


def rule(bot_seconds, steps=1):
    """The countdown for a level the bot finishes in bot_seconds, its task in the given steps."""
    least = bot_seconds + MIN_MARGIN + MARGIN_A_STEP * max(0, steps - 1)
    wanted = max(FACTOR * bot_seconds + SLACK, least)
    return max(FLOOR, int(math.ceil(wanted / STEP)) * STEP)


def demand(result):
    """What a level asks, in seconds of a careful player's work, from the bot's result of it."""
    steps = result.get("steps", 1)
    zone = result.get("tightestZone", 0) or EASY_ZONE
    return (result["botSeconds"] + SECONDS_A_STEP * max(0, steps - 1)
            + SECONDS_A_METRE_UNDER * max(0.0, EASY_ZONE - zone))


COLOURS = ["#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd", "#8c564b", "#e377c2", "#7f7f7f",
           "#bcbd22", "#17becf"]


def plot(curves, path):
    """An SVG of the demand along each mode, one line a kind: curves is [(mode label, level count,
    {kind: [(number, demand)]})]."""
    width, height, left, top, gap = 900, 260, 50, 30, 40
    peak = max([d for _, _, kinds in curves for pts in kinds.values() for _, d in pts] + [1])
    kinds = sorted({k for _, _, ks in curves for k in ks})
    colour = {k: COLOURS[i % len(COLOURS)] for i, k in enumerate(kinds)}
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width + left + 160}" '
           f'height="{len(curves) * (height + gap) + top}" font-family="sans-serif" font-size="11">',
           '<rect width="100%" height="100%" fill="white"/>']
    for row, (label, count, by_kind) in enumerate(curves):
        y0 = top + row * (height + gap)
        x = lambda n: left + (n - 1) * width / max(1, count - 1)
        y = lambda d: y0 + height - d * height / peak
        out.append(f'<text x="{left}" y="{y0 - 8}" font-size="13">{label}: demand (s) by level</text>')
        out.append(f'<rect x="{left}" y="{y0}" width="{width}" height="{height}" fill="none" stroke="#999"/>')
        for tick in range(0, int(peak) + 1, 50):
            out.append(f'<text x="{left - 30}" y="{y(tick) + 4:.1f}">{tick}</text>')
        for n in range(1, count + 1, 5):
            out.append(f'<text x="{x(n) - 4:.1f}" y="{y0 + height + 14}">{n}</text>')
        for kind, pts in sorted(by_kind.items()):
            line = " ".join(f"{x(n):.1f},{y(d):.1f}" for n, d in pts)
            out.append(f'<polyline points="{line}" fill="none" stroke="{colour[kind]}" stroke-width="2"/>')
            for n, d in pts:
                out.append(f'<circle cx="{x(n):.1f}" cy="{y(d):.1f}" r="3" fill="{colour[kind]}"/>')
    for i, kind in enumerate(kinds):
        out.append(f'<rect x="{left + width + 20}" y="{top + i * 16}" width="10" height="10" fill="{colour[kind]}"/>'
                   f'<text x="{left + width + 36}" y="{top + i * 16 + 9}">{kind}</text>')
    out.append("</svg>")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--results", default=os.path.join(ROOT, "build", "bot-results"))
    ap.add_argument("--kind", default="truck", help="a playerType, or 'all'")
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--curve", action="store_true", help="with --check: a dip without a reason fails too")
    ap.add_argument("--apply", action="store_true", help="write the rule's times into the catalogues")
    ap.add_argument("--plot", metavar="SVG", help="draw the demand of each kind along each mode")
    args = ap.parse_args()

    problems = 0
    curves = []
    for mode, label, path, key in CATALOGUES:
        with open(os.path.join(ROOT, path)) as f:
            catalogue = json.load(f)
        records = catalogue["components"][0][key]
        changed = False
        print(f"{label}:")
        print("  level  kind            bot  time  rule  margin  steps  zone  route  demand")
        previous = {}
        previous_number = {}
        margins = []
        by_kind = {}
        curves.append((label, len(records), by_kind))
        for index, record in enumerate(records):
            kind = record.get("playerType", "")
            if args.kind != "all" and kind != args.kind:
                continue
            number = index + 1
            result = os.path.join(args.results, f"{mode}-{index:02d}.json")
            if not os.path.exists(result):
                print(f"  {number:5d}  {kind:14s}    —  {record['levelTime']:4d}     —       —")
                if args.check:
                    problems += 1
                continue
            with open(result) as f:
                figures = json.load(f)
            bot = figures["botSeconds"]
            asks = demand(figures)
            time = record["levelTime"]
            wanted = rule(bot, figures.get("steps", 1))
            notes = []
            if time != wanted and args.apply:
                notes.append(f"was {time}")
                record["levelTime"] = time = wanted
                changed = True
            elif time != wanted:
                notes.append(f"time should be {wanted}")
                problems += 1
            if kind in previous and asks < previous[kind] - JITTER:
                reason = EXPLAINED.get((label, number))
                if reason:
                    notes.append(f"asks less than level {previous_number[kind]}: {reason}")
                else:
                    notes.append(f"dip (level {previous_number[kind]} asks {previous[kind]:g})")
                    if args.curve:
                        problems += 1
            previous[kind] = asks
            by_kind.setdefault(kind, []).append((number, asks))
            previous_number[kind] = number
            margins.append(time - bot)
            steps = figures.get("steps", "—")
            zone = figures.get("tightestZone")
            zone = f"{zone:4.1f}" if isinstance(zone, (int, float)) else "   —"
            route = figures.get("routeMetres", "—")
            print(f"  {number:5d}  {kind:14s} {bot:4d}  {time:4d}  {wanted:4d}  {time - bot:6d}  {steps:>5}  {zone}  "
                  f"{route:>5}  {asks:6.1f}  {', '.join(notes)}")
        if margins:
            print(f"  margins: shortest {min(margins)} s, median {statistics.median(margins):g} s")
        if changed:
            with open(os.path.join(ROOT, path), "w") as f:
                json.dump(catalogue, f, indent=2, ensure_ascii=False)
                f.write("\n")
            subprocess.run([os.path.join(ROOT, "scripts", "format-assets")], check=True)
    if args.plot:
        plot(curves, args.plot)
    if args.check and problems:
        print(f"{problems} level(s) off the rule, without a bot result"
              + (" or below the one before without a reason" if args.curve else ""), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
