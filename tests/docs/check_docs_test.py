#!/usr/bin/env python3
"""tools/check-docs on a small tree made here: it passes as made, and names a folder without its
guide, a flag README.md or tools/README.md names that the program's --help does not list, and a
--help that fails."""

import os
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "..", "..", "tools", "check-docs")

PROGRAMS = {
    "build/app/yarv_client": "--data --frames --seconds --peer",
    "build/tools/peer/yarv_peer": "--port-file --soak",
    "build/tools/packer/yarv_pack": "bundles resources server-root",
    "build/tools/luasign/yarv_luasign": "sign pubkey genkey",
    "tools/run": "--no-peer --update",
    "tools/test": "--sanitize --targets",
    "tools/soak": "--minutes",
}
README = """# Client

    tools/test
    tools/run

| command | what |
|---|---|
| `tools/run --update` | twice, with updating on |
| `YARV_JOBS=4 tools/test --sanitize` | sanitized |
| `yarv_client --peer HOST:PORT --frames N` | a run against a connector |
| `yarv_pack server-root SRC OUT --part-kb K` | a server root |
| `--frames` alone, `core/Log.h` and `some_tool --anything` are not checked |
"""


def write(path, text, executable=False):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)
    if executable:
        os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)


def helper(flags, status=0):
    # Answers --help with its flags; `server-root --help` adds the subcommand's own.
    return (f"#!/bin/sh\nif [ \"$1\" = server-root ]; then echo '--version --part-kb'; exit 0; fi\n"
            f"echo 'usage: {flags}'\nexit {status}\n")


class CheckDocsTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.root = os.path.join(self.tmp, "tree")
        write(os.path.join(self.root, "layers.rules"), "engine:\ncore: engine   # logging\nlegacy: core\n")
        for folder in ["engine", "core", "app", "tools", "data", "tests", "bench", "fuzz"]:
            write(os.path.join(self.root, folder, "README.md"), f"# {folder}/\n")
        for path, flags in PROGRAMS.items():
            write(os.path.join(self.root, path), helper(flags), executable=True)
        write(os.path.join(self.root, "README.md"), README)

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def run_check(self):
        p = subprocess.run([sys.executable, CHECK, "--root", self.root, "--build", os.path.join(self.root, "build")],
                           capture_output=True, text=True, timeout=60)
        return p.returncode, p.stdout + p.stderr

    def test_the_tree_as_made_passes(self):
        # legacy/ has a rules line but no folder: nothing to guide.
        code, out = self.run_check()
        self.assertEqual((code, out), (0, ""))

    def test_each_fault_is_named(self):
        cases = [
            ("a folder without its guide", lambda: os.remove(os.path.join(self.root, "core", "README.md")),
             "check-docs: core/: no README.md"),
            ("a flag the client does not have",
             lambda: write(os.path.join(self.root, "README.md"), README + "| `yarv_client --drop-reply ID` | x |\n"),
             "`yarv_client --drop-reply ID`: yarv_client --help lists no --drop-reply"),
            ("a flag the tools' guide names that the script does not have",
             lambda: write(os.path.join(self.root, "tools", "README.md"), "# tools/\n\n| `tools/run --drop` | x |\n"),
             "tools/README.md: `tools/run --drop`: tools/run --help lists no --drop"),
            ("a subcommand's flag it does not have",
             lambda: write(os.path.join(self.root, "README.md"), README + "| `yarv_pack server-root --stages` | x |\n"),
             "yarv_pack server-root --help lists no --stages"),
            ("a --help that fails",
             lambda: write(os.path.join(self.root, "tools", "soak"), helper("--minutes", status=2), executable=True),
             "check-docs: tools/soak --help: exit status 2"),
            ("an executable not built", lambda: os.remove(os.path.join(self.root, "build/tools/peer/yarv_peer")),
             "check-docs: yarv_peer: not found at"),
        ]
        for what, plant, expected in cases:
            with self.subTest(what):
                self.tearDown()
                self.setUp()
                plant()
                code, out = self.run_check()
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)
                self.assertEqual(len(out.splitlines()), 1, out)


if __name__ == "__main__":
    unittest.main()
