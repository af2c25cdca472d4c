#!/usr/bin/env python3
"""The real client's stored data against faults of the machine beneath it: one client per
persistent folder, a folder it cannot use, a damaged downloaded bundle fetched again at the next
start (against the bundled web center and connector), tools/run ending with its reader, its
peers living longer than its budget, and what tools/run prints: its landmark lines, or with
--verbose every line.

    storage_test.py SOURCE_DIR BUILD_DIR
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest

SKIP = 77
SOURCE = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else ""
BUILD = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else ""
CLIENT = os.path.join(BUILD, "app/yarv_client")
PEER = os.path.join(BUILD, "tools/peer/yarv_peer")
DATA = os.path.join(BUILD, "data")
KEY = os.path.join(DATA, "sample_key/public_key.txt")
PREFERENCES = os.path.join(SOURCE, "data/preferences.json")


def client_args(persistent, *extra):
    return [CLIENT, "--data", DATA, "--lua-public-key", KEY, "--persistent", persistent] + list(extra)


def run(args, timeout=120):
    p = subprocess.run(args, capture_output=True, text=True, timeout=timeout, stdin=subprocess.DEVNULL)
    return p.returncode, p.stdout, p.stderr


def landmarks():
    """The console's landmark lines (app/ConsoleLines.cpp) as one regular expression: a line that
    begins with a landmark, or with a sample run's name (the run table's prefixes,
    app/SampleRuns.cpp) and one of its outcomes; '#' is digits."""
    with open(os.path.join(SOURCE, "app/ConsoleLines.cpp")) as f:
        source = f.read()

    def table(name):
        body = re.search(r"\b" + name + r"\[\] = \{(.*?)\};", source, re.S).group(1)
        return [re.escape(t).replace("\\#", r"\d+").replace("\#", r"\d+") for t in re.findall(r'"([^"]*)"', body)]

    with open(os.path.join(SOURCE, "app/SampleRuns.cpp")) as f:
        names = [re.escape(n) for n in re.findall(r'\.prefix = "([^"]+)"', f.read())]
    runs = "(?:" + "|".join(names) + "): (?:" + "|".join(table("kRunOutcomes")) + ")"
    return re.compile("(?:" + "|".join(table("kLandmarks") + [runs]) + ")")


def readme_sample():
    """The run's lines that README.md shows: the indented block after "a run that worked"."""
    with open(os.path.join(SOURCE, "README.md")) as f:
        text = f.read()
    block = re.search(r"run\s+that\s+worked[^\n]*\n\n((?:    [^\n]*\n)+)", text).group(1)
    return [line[4:] for line in block.splitlines()]


def masked(lines):
    """The lines without what differs between runs: figures, ports, the sample fight's result."""
    lines = [re.sub(r"\d+(\.\d+)?", "N", line) for line in lines]
    return [re.sub(r"\b(Fight_Result_\w+|True|False)\b", "R", line) for line in lines]


def can_mount():
    """A user and mount namespace of our own, for a read-only file system (not everywhere)."""
    try:
        return subprocess.run(["unshare", "-rm", "true"], capture_output=True, timeout=10).returncode == 0
    except (OSError, subprocess.TimeoutExpired):
        return False


class FolderTest(unittest.TestCase):
    """A folder the client cannot use, or one another client uses, stops it at once, named."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.tmp.cleanup()

    def test_a_second_client_on_a_locked_folder_is_refused(self):
        folder = os.path.join(self.tmp.name, "persistent")
        first = subprocess.Popen(client_args(folder, "--frames", "100000"), stdout=subprocess.PIPE,
                                 stderr=subprocess.STDOUT, text=True, stdin=subprocess.DEVNULL)
        try:
            seen = []
            for line in first.stdout:
                seen.append(line)
                if line.startswith("device: "):  # the folder is locked by then
                    break
            self.assertTrue(seen and seen[-1].startswith("device: "), "".join(seen))
            threading.Thread(target=first.stdout.read, daemon=True).start()
            code, out, err = run(client_args(folder, "--frames", "100"))
            self.assertNotEqual(code, 0, out + err)
            self.assertIn(os.path.abspath(folder), err)
            self.assertIn("in use by another process", err)
            self.assertNotIn("main state", out, "the second client never started")
        finally:
            first.send_signal(signal.SIGTERM)
            first.wait(timeout=60)
            first.stdout.close()
        # Once the first has gone, the folder is free again.
        code, out, err = run(client_args(folder, "--frames", "30"))
        self.assertNotIn("in use by another process", err, out + err)
        self.assertIn("main state", out, out + err)

    def test_a_persistent_folder_that_is_a_file_is_refused(self):
        path = os.path.join(self.tmp.name, "persistent")
        with open(path, "w") as f:
            f.write("a file")
        code, out, err = run(client_args(path, "--frames", "100"))
        self.assertNotEqual(code, 0, out + err)
        self.assertIn(path, err)
        self.assertNotIn("main state", out)

    @unittest.skipUnless(can_mount(), "no user and mount namespace for a read-only file system")
    def test_a_read_only_persistent_folder_is_refused(self):
        folder = os.path.join(self.tmp.name, "persistent")
        os.mkdir(folder)
        script = 'mount -t tmpfs -o ro,size=1m tmpfs "$1" && shift && exec "$@"'
        code, out, err = run(["unshare", "-rm", "sh", "-c", script, "sh", folder] +
                             client_args(folder, "--frames", "100"))
        self.assertNotEqual(code, 0, out + err)
        self.assertIn(folder, err)
        self.assertIn("Read-only file system", err)
        self.assertNotIn("main state", out)


class DamagedBundleTest(unittest.TestCase):
    """Against the bundled web center and connector: the full pack installed, then a bundle
    damaged on disk."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.procs = []
        self.web_port = self.start_peer("web", ["--web-center", "--root", os.path.join(DATA, "server-root"), "300"])
        self.port = self.start_peer("connector", ["connector", "300"])
        self.folder = os.path.join(self.tmp.name, "persistent")
        self.docs = os.path.join(self.folder, "Documents")
        os.makedirs(self.docs)
        shutil.copy(PREFERENCES, self.folder)
        with open(os.path.join(DATA, "streaming/LocalConfig.json")) as f:
            config = f.read()
        import re
        # The packaged configuration names no web center: the copy names this one.
        config = re.sub(r'^\{', f'{{\n  "WebCenterUrl": "http://127.0.0.1:{self.web_port}/",', config, count=1,
                        flags=re.M)
        with open(os.path.join(self.docs, "LocalConfig.json"), "w") as f:
            f.write(config)

    def start_peer(self, name, args):
        port_file = os.path.join(self.tmp.name, name + ".port")
        log = open(os.path.join(self.tmp.name, name + ".log"), "w")
        proc = subprocess.Popen([PEER] + args + ["--port-file", port_file], stdout=log, stderr=subprocess.STDOUT,
                                stdin=subprocess.DEVNULL)
        log.close()
        self.procs.append(proc)
        end = time.monotonic() + 30
        while not (os.path.exists(port_file) and os.path.getsize(port_file) > 0):
            self.assertLess(time.monotonic(), end, name + " did not start")
            self.assertIsNone(proc.poll(), name + " ended")
            time.sleep(0.05)
        with open(port_file) as f:
            return f.read().strip()

    def tearDown(self):
        for proc in self.procs:
            proc.kill()
            proc.wait()
        self.tmp.cleanup()

    def web_requests(self):
        with open(os.path.join(self.tmp.name, "web.log")) as f:
            return f.read()

    def client(self, update, frames=1200):
        extra = ["--peer", "127.0.0.1:" + self.port, "--frames", str(frames)] + (["--update"] if update else [])
        return run(client_args(self.folder, *extra), timeout=300)

    def assert_login_with_tables(self, code, out, err):
        self.assertIn("main state YarvInitState -> YarvLoginState", out, out + err)
        self.assertIn("login: done", out, out + err)
        self.assertNotIn("Start-up stopped", out)

    def test_a_damaged_bundle_shows_the_failure_box_once_and_is_fetched_at_the_next_start(self):
        code, out, err = self.client(True)
        self.assert_login_with_tables(code, out, err)
        cases = [
            # (bundle, how it is damaged, the start that finds it updates first)
            ("base", "zeroed in place", True),
            ("luascripts", "cut short", False),
        ]
        for bundle, how, update in cases:
            with self.subTest(bundle):
                path = os.path.join(self.docs, bundle)
                with open(path, "rb") as f:
                    whole = f.read()
                with open(path, "wb") as f:
                    f.write(bytes(len(whole)) if how == "zeroed in place" else whole[:len(whole) // 2])
                code, out, err = self.client(update, 600)
                self.assertNotEqual(code, 0, out + err)
                self.assertEqual(out.count("Start-up stopped: the downloaded " + bundle + " cannot be read"), 1, out)
                self.assertNotIn("main state YarvInitState -> YarvLoginState", out)
                self.assertFalse(os.path.exists(path), "the damaged file is deleted")
                with open(os.path.join(self.docs, "fileList.cfg")) as f:
                    self.assertNotIn('"' + bundle + '"', f.read(), "its record is deleted")
                before = self.web_requests().count("/" + bundle + " ")
                code, out, err = self.client(True)
                self.assert_login_with_tables(code, out, err)
                self.assertGreater(self.web_requests().count("/" + bundle + " "), before, "fetched again")
                with open(path, "rb") as f:
                    self.assertEqual(f.read(), whole)


class ToolsRunTest(unittest.TestCase):
    """tools/run ends the client through its shutdown when its own output closes; its peers outlive
    its budget and end with it."""

    def env(self):
        # The build's own settings, so that tools/run finds it up to date instead of configuring it.
        env = dict(os.environ)
        with open(os.path.join(BUILD, "presets.sha1")) as f:
            words = dict(w.split("=", 1) for w in f.read().split()[1:])
        for key, name in [("pch", "YARV_PCH"), ("unity", "YARV_UNITY")]:
            value = words.get(key, "")
            value = {"ON": "1", "OFF": "0"}.get(value, value)
            if value:
                env[name] = value
            else:
                env.pop(name, None)
        with open(os.path.join(BUILD, "CMakeCache.txt")) as f:
            cache = dict(l.split("=", 1) for l in f.read().splitlines() if "=" in l and not l.startswith(("#", "//")))
        env["YARV_TEST_SHARDS"] = cache.get("YARV_TEST_SHARDS:STRING", "0")
        env["YARV_DEBUG_LINES"] = "1" if cache.get("YARV_DEBUG_LINES:BOOL", "OFF") == "ON" else "0"
        return env

    @unittest.skipUnless(BUILD == os.path.join(SOURCE, "build/default"), "tools/run runs the default build only")
    def test_a_reader_that_stops_ends_the_run_within_2_s(self):
        proc = subprocess.Popen(["sh", "-c", "tools/run --frames 300 | head -n 1"], cwd=SOURCE, env=self.env(),
                                stdout=subprocess.PIPE, text=True, stdin=subprocess.DEVNULL)
        first = proc.stdout.readline()
        seen = time.monotonic()
        proc.wait(timeout=120)
        took = time.monotonic() - seen
        self.assertTrue(first.startswith("peer: connector peer listening on"), first)
        # The client starts right after that line; its 300 frames would take 12 s.
        self.assertLess(took, 2.0)
        proc.stdout.close()

    @unittest.skipUnless(BUILD == os.path.join(SOURCE, "build/default"), "tools/run runs the default build only")
    def test_the_default_run_prints_its_landmarks_and_verbose_every_line(self):
        results = {}

        def play(flags):
            results[flags] = subprocess.run(["tools/run"] + flags.split(), cwd=SOURCE, env=self.env(),
                                            capture_output=True, text=True, timeout=300, stdin=subprocess.DEVNULL)

        threads = [threading.Thread(target=play, args=(flags,)) for flags in ("", "--verbose")]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        quiet, verbose = results[""], results["--verbose"]
        self.assertEqual(quiet.returncode, 0, quiet.stdout + quiet.stderr)
        self.assertEqual(verbose.returncode, 0, verbose.stdout + verbose.stderr)
        lines = quiet.stdout.splitlines()
        self.assertLessEqual(len(lines), 80, quiet.stdout)
        landmark = landmarks()
        for line in lines:
            self.assertRegex(line, landmark)
        # Neither warning of a dead announcement address nor of the run's own plain-http web
        # center: the web center's line says it.
        self.assertNotRegex(quiet.stdout, r"\[(warning|error|exception)\]")
        self.assertRegex(quiet.stdout, r"login: web center: serving .* \(plain http, on this machine only\)")
        self.assertEqual(masked(readme_sample()), masked(lines), "README.md shows the whole quiet run")
        # --verbose: every line of the client, as a run without the filter printed them, then the
        # peer's log; the quiet lines among them, in their order; no label markup.
        every = verbose.stdout.splitlines()
        for detail in ("  login: peer: sent CC2S_Login", "modules: ", "shutdown: in ascending shutdown priority",
                       "  init: queue 0", "dungeon: frame ", "peer: its log", "  peer: conn "):
            self.assertTrue(any(line.startswith(detail) for line in every), detail)
        kept = masked([line for line in every if landmark.match(line)])
        self.assertEqual(masked(lines), kept[:len(lines)], verbose.stdout)
        self.assertNotIn("<color=", verbose.stdout)

    @unittest.skipUnless(BUILD == os.path.join(SOURCE, "build/default"), "tools/run runs the default build only")
    def test_the_peers_outlive_the_runs_budget_and_end_with_the_run(self):
        # Two runs of 7200 frames (300 s each at the client's rate): the connector and the web
        # center live at least twice that, for a loaded machine, and go when the run is stopped.
        proc = subprocess.Popen(["tools/run", "--update", "--frames", "7200"], cwd=SOURCE, env=self.env(),
                                stdout=subprocess.PIPE, text=True, stdin=subprocess.DEVNULL)
        lines = []
        reader = threading.Thread(target=lambda: lines.extend(proc.stdout), daemon=True)
        reader.start()
        deadline = time.monotonic() + 120
        while not any(l.startswith("web center: serving") for l in lines) and proc.poll() is None \
                and time.monotonic() < deadline:
            time.sleep(0.05)
        peers = {}
        try:
            for pid in descendants(proc.pid):
                args = cmdline(pid)
                if args and os.path.basename(args[0]) == "yarv_peer":
                    lives = [int(a) for a in args[1:] if a.isdigit()]
                    peers["web center" if "--web-center" in args else args[1]] = (pid, lives[0] if lives else 0)
        finally:
            proc.send_signal(signal.SIGTERM)  # passed on to the client; the run then stops the peers
            proc.wait(timeout=60)
            reader.join(timeout=10)
            proc.stdout.close()
        self.assertEqual(sorted(peers), ["connector", "web center"], "".join(lines))
        self.assertEqual(proc.returncode, 128 + signal.SIGTERM, "".join(lines))
        for name, (pid, life) in peers.items():
            self.assertGreaterEqual(life, 2 * 2 * 300, name)
            self.assertFalse(os.path.exists("/proc/%d" % pid) and not zombie(pid), name + " left running")


def cmdline(pid):
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            return [a.decode() for a in f.read().split(b"\0") if a]
    except OSError:
        return []


def zombie(pid):
    try:
        with open("/proc/%d/stat" % pid) as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "Z"
    except OSError:
        return True


def descendants(root):
    """The processes below root, children first."""
    parents = {}
    for name in os.listdir("/proc"):
        if name.isdigit():
            try:
                with open("/proc/%s/stat" % name) as f:
                    parents[int(name)] = int(f.read().rsplit(")", 1)[1].split()[1])
            except OSError:
                pass
    out, todo = [], [root]
    while todo:
        top = todo.pop()
        below = [p for p, parent in parents.items() if parent == top]
        out += below
        todo += below
    return out


if __name__ == "__main__":
    needed = [CLIENT, PEER, KEY, os.path.join(DATA, "server-root")]
    missing = [n for n in needed if not os.path.exists(n)]
    if not BUILD or missing:
        print("not built: " + ", ".join(missing or ["BUILD_DIR"]))
        sys.exit(SKIP)
    unittest.main(argv=sys.argv[:1])
