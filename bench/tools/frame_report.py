#!/usr/bin/env python3
"""Start-up and frame times of the real game, from its trace ("frame" events of a windowed run).

Run it under a display, e.g.
  xvfb-run -a -s "-screen 0 1280x720x24" env LP_NUM_THREADS=2 ALSOFT_DRIVERS=null \
      bench/tools/frame_report.py build/app/groundwork startup
  ... bench/tools/frame_report.py build/app/groundwork level

startup: process start to the end of the first menu frame (--scene 1), several runs.
level:   every frame of the first 5 s of the first city level with the bot playing (--scene 2);
         "level 3" for the off-road level; anything after the scene number goes to the game as it is
         (e.g. "level 2 --quality 0").
idle:    the same with nobody playing, as a player reading the objective panel sees the level (the
         bot closes it at once).
Both also list the frames over 26 ms with their number and time since the level's first frame, and
the first four frames.
"""
import json
import os
import subprocess
import sys
import tempfile
import time


def run(binary, args):
    with tempfile.TemporaryDirectory() as tmp:
        trace = os.path.join(tmp, "t.jsonl")
        start = time.time() * 1000.0
        subprocess.run([binary, "--data-dir", os.path.join(tmp, "data"), "--trace", trace] + args,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        with open(trace) as f:
            events = [json.loads(line) for line in f if line.strip()]
    return start, events


def startup(binary, runs=7):
    times = []
    for _ in range(runs):
        start, events = run(binary, ["--scene", "1", "--quit-after", "0.5"])
        first = next(e for e in events if e.get("ev") == "frame")
        times.append(first["epoch_ms"] - start)
    times.sort()
    print("start-up to the first menu frame, ms: median %.1f, best %.1f, worst %.1f (%d runs)"
          % (times[len(times) // 2], times[0], times[-1], runs))


def level(binary, scene="2", *extra, seconds=5.0, bot=True):
    args = ["--scene", scene, "--quit-after", str(seconds + 1.0)] + (["--autoplay"] if bot else [])
    _, events = run(binary, args + list(extra))
    frames = [e for e in events if e.get("ev") == "frame"]
    first = frames[0]["rt"]
    timed = [(e["rt"] - first, e["ms"]) for e in frames if e["rt"] - first <= seconds]
    ms = [m for _, m in timed]
    ordered = sorted(ms)
    over = [m for m in ms if m > 33.0]
    print("first %.0f s of scene %s %s%s: %d frames, longest %.1f ms, p95 %.1f ms, median %.1f ms, over 33 ms: %d"
          % (seconds, scene, " ".join(extra), "" if bot else " (nobody playing)", len(ms), ordered[-1],
             ordered[int(0.95 * (len(ms) - 1))], ordered[len(ms) // 2], len(over)))
    print("first frames:", " ".join("%.1f" % m for m in ms[:4]))
    print("over 26 ms:", " ".join("#%d at %.2f s: %.1f" % (i + 1, t, m) for i, (t, m) in enumerate(timed) if m > 26.0)
          or "none")
    print("frame ms:", " ".join("%.1f" % m for m in ms))


def idle(binary, scene="2", *extra):
    level(binary, scene, *extra, bot=False)


if __name__ == "__main__":
    binary, what = sys.argv[1], sys.argv[2]
    {"startup": startup, "level": level, "idle": idle}[what](binary, *sys.argv[3:])
