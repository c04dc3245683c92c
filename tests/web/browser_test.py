#!/usr/bin/env python3
"""The browser build in a real browser: Debian's chromium, headless, drives the page scripts/web
wrote (build-web/site) through the DevTools protocol over a pipe (no driver package, no download).

It serves the folder with its own serve.py (the isolation headers threads need), loads the page and
reads the game's trace from the console:
  - the consent panel appears, a mouse click on AGREE opens the main menu, a screenshot of it shows
    a picture, not an empty canvas, and F3 shows the frame-rate readout;
  - a preference set on the first visit is in IndexedDB and read back after a reload;
  - the bot (?autoplay) finishes city level 1 and off-road level 1 (their analytics events).

Exits 77 (skipped) when there is no build-web/site or no chromium: the suite's CI does not build the
web version. GROUNDWORK_WEB_SITE names another folder; GROUNDWORK_WEB_SHOTS a folder for the
screenshots; GROUNDWORK_WEB_ONLY=menu runs the first two checks only.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import zlib

SKIP = 77
HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))


def skip(why):
    print(f"SKIP: {why}")
    sys.exit(SKIP)


class Browser:
    """Headless chromium over --remote-debugging-pipe: JSON messages ended by a NUL byte."""

    def __init__(self, binary, profile):
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()

        def fds():  # chromium reads commands on fd 3 and answers on fd 4
            import fcntl
            r, w = fcntl.fcntl(to_browser_r, fcntl.F_DUPFD, 10), fcntl.fcntl(from_browser_w, fcntl.F_DUPFD, 10)
            os.dup2(r, 3)
            os.dup2(w, 4)

        args = [binary, "--headless=new", "--remote-debugging-pipe", f"--user-data-dir={profile}",
                "--no-first-run", "--no-default-browser-check", "--window-size=1280,720",
                "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--autoplay-policy=no-user-gesture-required",
                "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # chromium refuses to start its sandbox as root
        # close_fds would close 3 and 4 again after fds() made them.
        self.proc = subprocess.Popen(args, preexec_fn=fds, close_fds=False, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._next = 0
        self._lock = threading.Lock()
        self._answers = {}
        self._events = []
        self._cv = threading.Condition(self._lock)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        buf = b""
        while True:
            chunk = os.read(self._from_browser, 1 << 16)
            if not chunk:
                with self._cv:
                    self._cv.notify_all()
                return
            buf += chunk
            while b"\0" in buf:
                raw, buf = buf.split(b"\0", 1)
                msg = json.loads(raw)
                with self._cv:
                    if "id" in msg:
                        self._answers[msg["id"]] = msg
                    else:
                        self._events.append(msg)
                    self._cv.notify_all()

    def call(self, method, session=None, timeout=60, **params):
        with self._lock:
            self._next += 1
            mid = self._next
        msg = {"id": mid, "method": method, "params": params}
        if session:
            msg["sessionId"] = session
        os.write(self._to_browser, json.dumps(msg).encode() + b"\0")
        end = time.time() + timeout
        with self._cv:
            while mid not in self._answers:
                left = end - time.time()
                if left <= 0 or self.proc.poll() is not None:
                    raise RuntimeError(f"chromium did not answer {method}")
                self._cv.wait(left)
            answer = self._answers.pop(mid)
        if "error" in answer:
            raise RuntimeError(f"{method}: {answer['error']}")
        return answer.get("result", {})

    def take_events(self):
        with self._lock:
            out, self._events = self._events, []
        return out

    def close(self):
        try:
            self.call("Browser.close", timeout=5)
        except Exception:
            pass
        try:
            self.proc.wait(5)
        except subprocess.TimeoutExpired:
            self.proc.kill()


class Page:
    """One tab, its console read as the game's trace (JSON lines) and its other messages."""

    def __init__(self, browser):
        self.b = browser
        target = browser.call("Target.createTarget", url="about:blank")["targetId"]
        self.session = browser.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        self.call("Runtime.enable")
        self.call("Page.enable")
        self.trace = []
        self.console = []
        self.context = None

    def call(self, method, **params):
        return self.b.call(method, session=self.session, **params)

    def goto(self, url):
        # What the page before said is still on its way: only the new page's console counts.
        self.pump()
        self.trace, self.console, self.context = [], [], None
        self.call("Page.navigate", url=url)

    def pump(self):
        for e in self.b.take_events():
            if e.get("sessionId") != self.session:
                continue
            if e["method"] == "Runtime.executionContextCreated":
                aux = e["params"]["context"].get("auxData", {})
                if aux.get("isDefault") and e["params"]["context"].get("origin", "").startswith("http"):
                    self.context = e["params"]["context"]["id"]
            elif e["method"] == "Runtime.consoleAPICalled":
                if e["params"].get("executionContextId") != self.context:
                    continue
                text = " ".join(str(a.get("value", a.get("description", ""))) for a in e["params"]["args"])
                self.console.append(text)
                if text.startswith("{"):
                    try:
                        self.trace.append(json.loads(text))
                    except ValueError:
                        pass
            elif e["method"] == "Runtime.exceptionThrown" and self.context is not None:
                self.console.append("exception: " + json.dumps(e["params"]["exceptionDetails"])[:400])

    def wait_for(self, what, predicate, timeout):
        end = time.time() + timeout
        while time.time() < end:
            self.pump()
            if predicate(self):
                return
            time.sleep(0.2)
        tail = "\n  ".join(self.console[-15:])
        raise AssertionError(f"{what}: not seen in {timeout:.0f} s; the console's last lines:\n  {tail}")

    def evaluate(self, expression):
        r = self.call("Runtime.evaluate", expression=expression, awaitPromise=True, returnByValue=True)
        if "exceptionDetails" in r:
            raise AssertionError(f"{expression}: {r['exceptionDetails']}")
        return r["result"].get("value")

    def screenshot(self):
        import base64
        return base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"])


def png_pixels(data):
    """(width, height, rows of RGB(A) bytes) of an 8-bit, non-interlaced PNG (what chromium writes)."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height = int.from_bytes(body[0:4], "big"), int.from_bytes(body[4:8], "big")
            assert body[8] == 8 and body[12] == 0, "only 8-bit non-interlaced PNGs are read"
            channels = {2: 3, 6: 4}[body[9]]
        elif kind == b"IDAT":
            idat += body
    raw, stride, rows, prev = zlib.decompress(idat), width * channels, [], bytearray(width * channels)
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def distinct_colours(png):
    width, height, channels, rows = png_pixels(png)
    seen = set()
    for row in rows[::8]:
        for x in range(0, width * channels, channels * 8):
            seen.add(row[x:x + 3])
    return len(seen)


# The consent panel's AGREE button (its fill, as SwiftShader draws it).
AGREE_GREEN = (0x27, 0xAE, 0x60)


def find_colour(png, rgb, tolerance=24):
    """The centre of the pixels within `tolerance` of `rgb`, or None when there are few."""
    width, height, channels, rows = png_pixels(png)
    xs, ys = [], []
    for y in range(0, height, 2):
        row = rows[y]
        for x in range(0, width, 2):
            px = row[x * channels:x * channels + 3]
            if all(abs(px[i] - rgb[i]) <= tolerance for i in range(3)):
                xs.append(x)
                ys.append(y)
    if len(xs) < 50:
        return None
    return sorted(xs)[len(xs) // 2], sorted(ys)[len(ys) // 2]


def intervals(trace):
    """Milliseconds from one frame's end to the next's (on the wall clock): what the player sees."""
    ends = [e["epoch_ms"] for e in trace if e.get("ev") == "frame"]
    return [b - a for a, b in zip(ends, ends[1:])]


def scene_loaded(index):
    return lambda p: any(e.get("ev") == "scene" and e.get("index") == index for e in p.trace)


def analytics(name):
    return lambda p: any(e.get("ev") == "analytics" and e.get("name") == name for e in p.trace)


def main():
    site = os.environ.get("GROUNDWORK_WEB_SITE", os.path.join(SOURCE, "build-web", "site"))
    if not os.path.isfile(os.path.join(site, "index.html")):
        skip(f"no web build in {site} (scripts/web makes one)")
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    if not chromium:
        skip("no chromium (Debian's chromium package)")
    shots = os.environ.get("GROUNDWORK_WEB_SHOTS")

    def save(png, name):
        if shots:
            with open(os.path.join(shots, name), "wb") as f:
                f.write(png)
    only_menu = os.environ.get("GROUNDWORK_WEB_ONLY") == "menu"

    server = subprocess.Popen([sys.executable, os.path.join(site, "serve.py"), "0"], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True)
    line = server.stdout.readline()
    port = int(line.rsplit(":", 1)[1].strip("/\n "))
    base = f"http://localhost:{port}/index.html"
    profile = tempfile.mkdtemp(prefix="gw-chromium-")
    browser = Browser(chromium, profile)
    failures = []

    def check(name, body):
        started = time.time()
        try:
            body()
            print(f"[  OK  ] {name} ({time.time() - started:.1f} s)", flush=True)
        except AssertionError as e:
            failures.append(name)
            print(f"[ FAIL ] {name}: {e}", flush=True)

    page = Page(browser)
    try:
        def frames_after(n):
            seen = sum(e.get("ev") == "frame" for e in page.trace)
            return lambda p: sum(e.get("ev") == "frame" for e in p.trace) >= seen + n

        def menu():
            start = time.time()
            page.goto(base + "?trace")
            # A first visit asks for consent; a press on AGREE (a real mouse click) opens the menu.
            page.wait_for("the consent panel", lambda p: any(
                e.get("ev") == "active" and e.get("path", "").endswith("/privacyPanel") and e.get("active")
                for e in p.trace), 120)
            consent = time.time() - start
            page.wait_for("frames of the consent panel", frames_after(30), 60)
            png = page.screenshot()
            save(png, "web-consent.png")
            agree = find_colour(png, AGREE_GREEN)
            assert agree, "no AGREE button (its green) in the screenshot of the consent panel"
            for kind in ("mousePressed", "mouseReleased"):
                page.call("Input.dispatchMouseEvent", type=kind, x=agree[0], y=agree[1], button="left",
                          clickCount=1)
            page.wait_for("the main menu (scene 1) after AGREE", scene_loaded(1), 60)
            loaded = time.time() - start
            page.wait_for("frames of the menu", frames_after(60), 60)
            frames = intervals(page.trace)[-60:]
            png = page.screenshot()
            save(png, "web-menu.png")
            colours = distinct_colours(png)
            print(f"  consent panel after {consent:.1f} s, menu after {loaded:.1f} s; frame {sorted(frames)[30]:.1f} "
                  f"ms a frame (median of the last 60); {colours} colours in the screenshot")
            assert colours > 20, f"the screenshot is nearly uniform ({colours} colours): nothing drawn"
            assert page.evaluate("self.crossOriginIsolated"), "the page is not cross-origin isolated"
            # A key reaches the game too: F3 shows the frame-rate readout.
            for kind in ("rawKeyDown", "keyUp"):
                page.call("Input.dispatchKeyEvent", type=kind, key="F3", code="F3", windowsVirtualKeyCode=114,
                          nativeVirtualKeyCode=114)
            page.wait_for("the frame-rate readout after F3", lambda p: any(
                e.get("ev") == "active" and e.get("path", "").endswith("FrameRateOverlay/readout") and e.get("active")
                for e in p.trace), 30)

        def prefs_survive_reload():
            page.goto(base + "?trace&set-pref=WebCheck=4711")
            page.wait_for("the main menu", scene_loaded(1), 120)
            page.wait_for("the copy to IndexedDB", lambda p: "groundwork-web: saved" in p.console, 30)
            page.goto(base + "?trace")
            page.wait_for("the main menu after the reload", scene_loaded(1), 120)
            text = page.evaluate("FS.readFile('/data/prefs.json', {encoding: 'utf8'})")
            stored = json.loads(text)
            assert stored.get("WebCheck") == {"int": 4711}, f"prefs.json after the reload: {text[:300]}"

        def bot_level(mode, pref, event, seconds):
            def body():
                start = time.time()
                page.goto(f"{base}?trace&autoplay&scene={2 + mode}&set-pref=SelectedMode={mode}&set-pref={pref}=0")
                # A picture of the level in play, once the bot has started the engine and is driving.
                page.wait_for("the level's first 7 s", lambda p: any(
                    e.get("ev") == "frame" and e.get("rt", 0) > 7 for e in p.trace), seconds)
                save(page.screenshot(), f"web-{event}-play.png")
                page.wait_for(event, analytics(event), seconds)
                failed = [e["name"] for e in page.trace if e.get("ev") == "analytics" and "Fail" in e.get("name", "")]
                assert not failed, f"the level was failed first: {failed}"
                print(f"  {event} after {time.time() - start:.0f} s")
                save(page.screenshot(), f"web-{event}.png")
                frames = sorted(intervals(page.trace))
                if frames:
                    print(f"  {len(frames)} frames, median {frames[len(frames) // 2]:.1f} ms, "
                          f"95th {frames[len(frames) * 95 // 100]:.1f} ms")
            return body

        check("MenuAppears", menu)
        check("PreferencesSurviveReload", prefs_survive_reload)
        if not only_menu:
            check("BotFinishesCity1", bot_level(0, "SelectedLevel", "Level1Complete", 300))
            check("BotFinishesOffRoad1", bot_level(1, "SelectedOffRoadLevel", "OffRoadLevel1Complete", 300))
    finally:
        browser.close()
        server.terminate()
        shutil.rmtree(profile, ignore_errors=True)
    total = 2 if only_menu else 4
    print(f"{total - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
