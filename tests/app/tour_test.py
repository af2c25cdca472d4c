#!/usr/bin/env python3
"""The tour: two runs side by side print the same lines once times, ports and folders are
masked, every step in the build reaches its outcome with no error logged, and a budget that ends
in the middle fails the tour naming the step it cut short.

    tour_test.py SOURCE_DIR BUILD_DIR
"""
import os
import re
import subprocess
import sys
import tempfile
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
        cls.out = {}
        for name, p in procs.items():
            out, _ = p.communicate(timeout=600)
            cls.out[name] = (p.returncode, out)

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


if __name__ == "__main__":
    if not BUILD:
        print("usage: tour_test.py SOURCE_DIR BUILD_DIR")
        sys.exit(SKIP)
    result = unittest.main(argv=sys.argv[:1], exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)
