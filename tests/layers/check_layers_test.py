#!/usr/bin/env python3
"""tools/check-layers on a small fixture tree: it passes as the tree stands, names a planted
upward include, and refuses rules that form a circle."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "..", "..", "tools", "check-layers")
FIXTURE = os.path.join(HERE, "fixture")


def run(root, rules=None):
    args = [sys.executable, CHECK, "--root", root]
    if rules:
        args += ["--rules", rules]
    p = subprocess.run(args, capture_output=True, text=True, timeout=30)
    return p.returncode, p.stdout + p.stderr


class CheckLayersTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.root = os.path.join(self.tmp, "tree")
        shutil.copytree(FIXTURE, self.root)

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def test_allowed_includes_pass(self):
        # frame/ reaches engine/ through core/; ui/widgets/ counts as ui/; tests/ is not checked.
        code, out = run(self.root)
        self.assertEqual(code, 0, out)
        self.assertEqual(out, "")

    def test_planted_upward_include_is_named(self):
        with open(os.path.join(self.root, "frame", "Loop.cpp"), "a") as f:
            f.write('#include "ui/widgets/List.h"\n')
        with open(os.path.join(self.root, "core", "Log.h"), "a") as f:
            f.write('  #  include "frame/Loop.h"\n')
        code, out = run(self.root)
        self.assertEqual(code, 1, out)
        self.assertIn('frame/Loop.cpp:4: #include "ui/widgets/List.h": frame/ may not include ui/', out)
        self.assertIn('core/Log.h:5: #include "frame/Loop.h": core/ may not include frame/', out)
        self.assertIn("2 include(s) break the layer rules", out)

    def test_subfolder_line_is_refused(self):
        # A folder is one layer: a subfolder that needs a layer of its own becomes a top folder.
        for text in ("ui/widgets: frame\n", "widgets: ui/widgets\n"):
            with self.subTest(line=text):
                rules = os.path.join(self.tmp, "sub.rules")
                shutil.copy(os.path.join(self.root, "layers.rules"), rules)
                with open(rules, "a") as f:
                    f.write(text)
                code, out = run(self.root, rules)
                self.assertEqual(code, 1, out)
                self.assertIn("subfolder", out)

    def test_bad_rules_are_refused(self):
        cases = [
            ("engine:\ncore: engine frame\nframe: core\n", "'core' names 'frame', which has no line above it"),
            ("engine:\ncore: engine\nengine: core\n", "'engine' has a line already"),
            ("engine:\ncore: core\n", "'core' names itself"),
            ("engine\n", "expected 'folder: lower folders'"),
        ]
        for text, message in cases:
            with self.subTest(rules=text):
                rules = os.path.join(self.tmp, "bad.rules")
                with open(rules, "w") as f:
                    f.write(text)
                code, out = run(self.root, rules)
                self.assertEqual(code, 1, out)
                self.assertIn(message, out)

if __name__ == "__main__":
    unittest.main()
