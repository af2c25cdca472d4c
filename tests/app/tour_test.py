#!/usr/bin/env python3
"""The tour: two runs side by side print the same lines once times, ports and folders are
masked, every step in the build reaches its outcome with no error logged, a budget that ends in
the middle fails the tour naming the step it cut short, and a stop signal ends it within seconds
in order.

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
    try:
        os.kill(pid, 0)
        return False
    except ProcessLookupError:
        return True


def stop_when(tour, log, ready, result):
    """Sends SIGTERM to the tour's client once `ready(seconds since its start, its log so far)`
    holds, then records in `result` how long the client took to end after it."""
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
            os.kill(pid, signal.SIGTERM)
            sent = time.monotonic()
            while not gone(pid) and time.monotonic() - sent < 60:
                time.sleep(0.02)
            result["after"] = time.monotonic() - sent
            return
        time.sleep(0.05)


# Where a stop signal lands: 5 s into the client's run, while the connector login is awaited (Play
# pressed on the login panel), and in the first sample run after the link drop (its step line
# printed, the next run under way).
STOPS = {
    "stop at 5 s": lambda seconds, log: seconds >= 5,
    "stop at the connector login": lambda seconds, log: "LoginUI: Play pressed" in log,
    "stop after the drop": lambda seconds, log: re.search(r"^tour: \d\d link drop: ", log, re.M) is not None,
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
        for name, ready in STOPS.items():
            procs[name] = subprocess.Popen([TOUR, BUILD, os.path.join(cls.work.name, name)], stdout=subprocess.PIPE,
                                           stderr=subprocess.STDOUT, text=True, stdin=subprocess.DEVNULL)
            log = os.path.join(cls.work.name, name, "client.log")
            threading.Thread(target=stop_when, args=(procs[name], log, ready, cls.stops[name]), daemon=True).start()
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
