#!/usr/bin/env python3
"""The tour: two runs side by side print the same lines once times, ports and folders are
masked, every step in the build reaches its outcome with no error logged, a budget that ends in
the middle fails the tour naming the step it cut short, and a stop signal, to the client or to
the tour itself, ends it within seconds in order, leaving no process and no temporary folder.

    tour_test.py SOURCE_DIR BUILD_DIR
"""
import os
import re
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest

SKIP = 77
SOURCE = os.path.abspath(sys.argv[1]) if len(sys.argv) > 2 else ""
BUILD = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else ""
TOUR = os.path.join(SOURCE, "tools/tour")

# What differs between two runs by right: folders, ports, times and sizes of the moment.
MASKS = [
    (re.compile(r"/[^\s\"']*/"), "DIR/"),
    (re.compile(r"127\.0\.0\.1:\d+"), "127.0.0.1:PORT"),
    (re.compile(r"\b\d+(\.\d+)? ?(ms|s|MB|kB)\b"), "N \\2"),
]


def client_pid(tour, timeout):
    """The pid of yarv_client, the child that tools/tour starts after its peers, or None."""
    end = time.monotonic() + timeout
    while time.monotonic() < end and tour.poll() is None:
        try:
            with open(f"/proc/{tour.pid}/task/{tour.pid}/children") as f:
                children = f.read().split()
        except OSError:
            return None
        for child in children:
            try:
                with open(f"/proc/{child}/comm") as f:
                    if f.read().strip() == "yarv_client":
                        return int(child)
            except OSError:
                pass
        time.sleep(0.02)
    return None


def gone(pid):
    """The process has ended (an unreaped one counts as ended)."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            return f.read().rsplit(")", 1)[1].split()[0] == "Z"
    except OSError:
        return True


def children(pid):
    try:
        with open(f"/proc/{pid}/task/{pid}/children") as f:
            return [int(c) for c in f.read().split()]
    except OSError:
        return []


def stop_when(tour, log, ready, result, whole):
    """Sends SIGTERM once `ready(seconds since the client's start, its log so far)` holds: to the
    tour's client, or with `whole` to the tour's own process. Records in `result` how long the one
    signalled took to end after it, and the processes the tour ran then (its peers and client)."""
    pid = client_pid(tour, 60)
    if pid is None:
        return
    start = time.monotonic()
    while not gone(pid):
        text = ""
        if os.path.exists(log):
            with open(log) as f:
                text = f.read()
        if ready(time.monotonic() - start, text):
            result["run"] = children(tour.pid)
            target = tour.pid if whole else pid
            os.kill(target, signal.SIGTERM)
            sent = time.monotonic()
            while not gone(target) and time.monotonic() - sent < 60:
                time.sleep(0.02)
            result["after"] = time.monotonic() - sent
            return
        time.sleep(0.05)


# Where a stop signal lands: 5 s into the client's run, while the connector login is awaited (Play
# pressed on the login panel), in the first sample run after the link drop (its step line
# printed, the next run under way), and in the team battle's first round, there sent to the
# tour's own process (which tools/run --tour becomes), which passes it on to its client.
STOPS = {
    "stop at 5 s": (lambda seconds, log: seconds >= 5, False),
    "stop at the connector login": (lambda seconds, log: "LoginUI: Play pressed" in log, False),
    "stop after the drop": (lambda seconds, log: re.search(r"^tour: \d\d link drop: ", log, re.M) is not None, False),
    "stop to the tour in the team battle": (lambda seconds, log: "team battle: frame" in log and
                                            "battle round 1: the turn of" in log, True),
}


def masked(text):
    for pattern, repl in MASKS:
        text = pattern.sub(repl, text)
    return text.splitlines()


class TourTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not os.path.exists(os.path.join(BUILD, "app/yarv_client")):
            raise unittest.SkipTest("no client built")
        cls.work = tempfile.TemporaryDirectory()
        runs = {"first": [], "second": [], "short": ["--frames", "900"]}
        procs = {
            name: subprocess.Popen([TOUR, BUILD, os.path.join(cls.work.name, name)] + extra, stdout=subprocess.PIPE,
                                   stderr=subprocess.STDOUT, text=True, stdin=subprocess.DEVNULL)
            for name, extra in runs.items()
        }
        cls.stops = {name: {} for name in STOPS}
        for name, (ready, whole) in STOPS.items():
            # A temporary folder of its own, which the stopped tour leaves empty.
            tmp = os.path.join(cls.work.name, name + ".tmp")
            os.mkdir(tmp)
            procs[name] = subprocess.Popen([TOUR, BUILD, os.path.join(cls.work.name, name)], stdout=subprocess.PIPE,
                                           stderr=subprocess.STDOUT, text=True, stdin=subprocess.DEVNULL,
                                           env=dict(os.environ, TMPDIR=tmp))
            log = os.path.join(cls.work.name, name, "client.log")
            threading.Thread(target=stop_when, args=(procs[name], log, ready, cls.stops[name], whole),
                             daemon=True).start()
        cls.out = {}
        for name, p in procs.items():
            out, _ = p.communicate(timeout=900)
            cls.out[name] = (p.returncode, out)
            if name in STOPS:
                with open(os.path.join(cls.work.name, name, "client.log")) as f:
                    cls.out[name] = (p.returncode, f.read())

    @classmethod
    def tearDownClass(cls):
        cls.work.cleanup()

    def test_every_step_in_the_build_reaches_its_outcome(self):
        code, out = self.out["first"]
        self.assertEqual(code, 0, out)
        self.assertRegex(out, r"tour: passed: \d+ steps reached, \d+ not in this build")
        self.assertNotIn("[error]", out)
        self.assertNotIn("[exception]", out)
        steps = re.findall(r"^tour: (\d\d) ([^:]+):", out, re.M)
        self.assertEqual([int(n) for n, _ in steps], list(range(1, len(steps) + 1)))
        names = [s for _, s in steps]
        # The drop is ridden out between the modes of the first half and those of the second.
        self.assertLess(names.index("search map"), names.index("link drop"))
        self.assertLess(names.index("link drop"), names.index("race"))
        self.assertEqual(names[0], "update")
        self.assertEqual(names[-1], "logout")

    def test_two_tours_print_the_same_masked_lines(self):
        (a_code, a), (b_code, b) = self.out["first"], self.out["second"]
        self.assertEqual((a_code, b_code), (0, 0), a + b)
        self.assertEqual(masked(a), masked(b))
        # The step lines hold no time or port that the masks would hide.
        self.assertEqual([l for l in a.splitlines() if l.startswith("tour: 0") or l.startswith("tour: 1")],
                         [l for l in masked(a) if l.startswith("tour: 0") or l.startswith("tour: 1")])

    def test_a_budget_ending_mid_tour_fails_it_naming_the_step(self):
        code, out = self.out["short"]
        self.assertEqual(code, 1, out)
        failed = re.search(r"^tour: \d\d ([^:]+): FAILED: the budget of 900 frames ran out first$", out, re.M)
        self.assertIsNotNone(failed, out)
        self.assertIn(f"tour: FAILED at {failed.group(1)}", out)
        self.assertRegex(out, r"tour: \d\d logout: not reached")

    def test_a_stop_signal_ends_the_tour_in_order_within_seconds(self):
        for name in STOPS:
            with self.subTest(name):
                code, out = self.out[name]
                self.assertIn("after", self.stops[name], out)
                self.assertEqual(code, 143, out)
                # The next frame of whatever wait is under way, the logout and the shutdown.
                self.assertLess(self.stops[name]["after"], 3, out)
                # The client and the peers are gone, and so are the tour's folder and the client's root.
                self.assertTrue(self.stops[name]["run"], out)
                self.assertEqual([p for p in self.stops[name]["run"] if not gone(p)], [], out)
                self.assertEqual(os.listdir(os.path.join(self.work.name, name + ".tmp")), [], out)
                self.assertRegex(out, r"run: ended early: SIGTERM while waiting for ")
                self.assertIn("shutdown: every module shut down", out)
                self.assertNotIn("[error]", out)
                self.assertNotIn("[exception]", out)
                if "tour: FAILED at " in out:  # the signal came once the login exchange was under way
                    self.assertRegex(out, r"tour: \d\d [^:]+: FAILED: SIGTERM first")
                    self.assertRegex(out, r"tour: \d\d logout: not reached")
        # After the drop the signal comes during a sample run, which it ends; the session logs out
        # before the shutdown.
        out = self.out["stop after the drop"][1]
        self.assertRegex(out, r"tour: \d\d (?!link drop)[^:]+: FAILED: SIGTERM first")
        self.assertLess(out.index("pump: logout"), out.index("shutdown: in ascending shutdown priority"))


if __name__ == "__main__":
    if not BUILD:
        print("usage: tour_test.py SOURCE_DIR BUILD_DIR")
        sys.exit(SKIP)
    result = unittest.main(argv=sys.argv[:1], exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)
