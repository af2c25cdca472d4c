#!/usr/bin/env python3
"""tools/check-docs on a small tree made here: it passes as made, and names each fault on its own
line: a folder without its guide or left out of README.md's folder table, a flag README.md or
tools/README.md names that the program's --help does not list, a budget figure no --help gives, a script or program whose --help
fails or that is not built, a ctest entry a guide names that does not exist or one that a list
leaves out, a test that sleeps a fixed time, and a sample run of the client's table (yarv_client
--list-runs) whose flag the tools' guide does not name."""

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
    "tools/run": "--no-peer --update --survival --frames (3600 frames by default)",
    "tools/test": "--sanitize --targets",
    "tools/soak": "--minutes",
    "tools/fuzz": "--seconds --report",
}
# Where each program is built from: found through its folder's add_executable.
BUILT = {
    "app/CMakeLists.txt": "add_executable(yarv_client ${yarv_client_sources})\n",
    "tools/peer/CMakeLists.txt": "add_executable(yarv_peer main.cpp Soak.cpp)\n",
    "tools/packer/CMakeLists.txt": "add_executable(yarv_pack main.cpp)\n",
    "tools/luasign/CMakeLists.txt": "add_executable(yarv_luasign main.cpp)\n",
}
FOLDERS = ["engine", "core", "app", "tools", "data", "tests", "bench", "fuzz"]
TABLE = "".join(f"| [`{f}/`]({f}/README.md) | the {f} |\n" for f in FOLDERS)
README = """# Client

    tools/test
    tools/run

| command | what |
|---|---|
| `tools/run --update` | twice, with updating on |
| `YARV_JOBS=4 tools/test --sanitize` | sanitized |
| `yarv_client --peer HOST:PORT --frames N` | a run against a connector |
| `yarv_pack server-root SRC OUT --part-kb K` | a server root |
| `tools/fuzz --report` | the fuzz figures |
| `tools/run --frames N` | the run's budget (3600 frames unless given) |
| `--frames` alone, `core/Log.h` and `some_tool --anything` are not checked |

| folder | what |
|---|---|
""" + TABLE
CMAKE = """add_test(NAME check_docs COMMAND check_docs_test.py)
foreach(share 0 1 2)
  add_test(NAME client_run_${share} COMMAND client_run_test.py ${share}/3)
endforeach()
"""
FUZZ_CMAKE = """foreach(name IN LISTS targets)
  add_test(NAME fuzz_${name}_replay COMMAND fuzz_${name})
endforeach()
add_test(NAME fuzz_seeds_write COMMAND fuzz_seeds)
"""
ENTRIES = "ctest `check_docs`, ctest `client_run_0` to `client_run_2`"
# The client's sample runs as `yarv_client --list-runs` prints them: a run with a flag, and one
# that only the tour plays (no flag, nothing for a guide to name).
RUNS = ("--survival\t-\t7200\t6000\tsurvival\twalks the survival road\n"
        "-\t-\t0\t2400\tshop\tthe shop panel\n")
GUIDES = {
    "tests/README.md": f"# tests/\n\nPython tests: {ENTRIES}.\n",
    "tools/README.md": f"# tools/\n\nTests: {ENTRIES}.\n\n| `tools/run --survival` | the survival road |\n",
    "fuzz/README.md": "# fuzz/\n\nEach target replays its corpus (ctest `fuzz_<name>_replay`); ctest `fuzz_seeds_write`.\n",
}
# A test's waits: polls inside the loops on their conditions.
POLLS = """void Wait() {
  while (!done() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  for (int i = 0; i < 100 && !done(); ++i) {
    Step();
    if (!ready()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}
"""
# Split so that the check, which reads this file too, does not take it for a sleep of its own.
FIXED_SLEEP = "std::this_thread::sleep" "_for(std::chrono::milliseconds(50));"
PY_POLL = """def wait(pid):
    while not gone(pid):
        time.sleep(0.02)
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


def client(runs):
    # yarv_client: its --help, and its table of sample runs.
    return (f"#!/bin/sh\nif [ \"$1\" = --list-runs ]; then cat <<'EOF'\n{runs}EOF\nexit 0\nfi\n"
            f"echo 'usage: {PROGRAMS['build/app/yarv_client']}'\n")


class CheckDocsTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.root = os.path.join(self.tmp, "tree")
        write(os.path.join(self.root, "layers.rules"), "engine:\ncore: engine   # logging\nlegacy: core\n")
        for folder in FOLDERS:
            write(os.path.join(self.root, folder, "README.md"), f"# {folder}/\n")
        for path, flags in PROGRAMS.items():
            write(os.path.join(self.root, path), helper(flags), executable=True)
        write(os.path.join(self.root, "build/app/yarv_client"), client(RUNS), executable=True)
        for path, text in {**BUILT, **GUIDES, "CMakeLists.txt": CMAKE, "fuzz/CMakeLists.txt": FUZZ_CMAKE,
                           "tests/net/LinkTest.cpp": POLLS, "tests/app/tour_test.py": PY_POLL,
                           "README.md": README}.items():
            write(os.path.join(self.root, path), text)
        write(os.path.join(self.root, "tools", "deps.sh"), "# sourced, not run\n")

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def run_check(self):
        p = subprocess.run([sys.executable, CHECK, "--root", self.root, "--build", os.path.join(self.root, "build")],
                           capture_output=True, text=True, timeout=60)
        return p.returncode, p.stdout + p.stderr

    def test_the_tree_as_made_passes(self):
        # legacy/ has a rules line but no folder: nothing to guide; tools/deps.sh is no program.
        code, out = self.run_check()
        self.assertEqual((code, out), (0, ""))

    def add(self, path, text):
        with open(os.path.join(self.root, path), "a") as f:
            f.write(text)

    def test_each_fault_is_named(self):
        cases = [
            ("a folder without its guide", lambda: os.remove(os.path.join(self.root, "core", "README.md")),
             "check-docs: core/: no README.md"),
            ("a flag the client does not have",
             lambda: write(os.path.join(self.root, "README.md"), README + "| `yarv_client --drop-reply ID` | x |\n"),
             "`yarv_client --drop-reply ID`: yarv_client --help lists no --drop-reply"),
            ("a flag the tools' guide names that the script does not have",
             lambda: self.add("tools/README.md", "\n| `tools/run --drop` | x |\n"),
             "tools/README.md: `tools/run --drop`: tools/run --help lists no --drop"),
            ("a subcommand's flag it does not have",
             lambda: write(os.path.join(self.root, "README.md"), README + "| `yarv_pack server-root --stages` | x |\n"),
             "yarv_pack server-root --help lists no --stages"),
            ("a --help that fails",
             lambda: write(os.path.join(self.root, "tools", "soak"), helper("--minutes", status=2), executable=True),
             "check-docs: tools/soak --help: exit status 2"),
            ("an executable not built", lambda: os.remove(os.path.join(self.root, "build/tools/peer/yarv_peer")),
             "check-docs: yarv_peer: not found at"),
            # The stale forms of the docs, each named before it is mended.
            ("a script of tools/ outside any list whose --help fails",
             lambda: write(os.path.join(self.root, "tools", "bench"), helper("--repetitions", status=2), executable=True),
             "check-docs: tools/bench --help: exit status 2"),
            ("a flag the script of tools/ does not have",
             lambda: self.add("README.md", "| `tools/fuzz --merge` | x |\n"),
             "`tools/fuzz --merge`: tools/fuzz --help lists no --merge"),
            ("a program of a new folder of tools/ not built",
             lambda: write(os.path.join(self.root, "tools", "extra", "CMakeLists.txt"), "add_executable(yarv_extra main.cpp)\n"),
             "check-docs: yarv_extra: not found at"),
            ("a folder with its guide that the folder table leaves out",
             lambda: write(os.path.join(self.root, "legacy", "README.md"), "# legacy/\n"),
             "check-docs: README.md: the folder table leaves out legacy/"),
            ("a top folder outside layers.rules without its guide",
             lambda: write(os.path.join(self.root, "cmake", "Dependencies.cmake"), "find_package(ZLIB)\n"),
             "check-docs: cmake/: no README.md"),
            ("a folder the table names that is gone",
             lambda: self.add("README.md", "| [`gone/`](gone/README.md) | x |\n"),
             "check-docs: README.md: the folder table names gone/, which is no folder"),
            ("a ctest entry the tools' guide leaves out",
             lambda: (self.add("CMakeLists.txt", "add_test(NAME soak_many_tours COMMAND many_tours_test.py)\n"),
                      self.add("tests/README.md", "`soak_many_tours`\n")),
             "check-docs: tools/README.md: leaves out the ctest entry `soak_many_tours`"),
            ("a ctest entry of a folder that its guide leaves out",
             lambda: self.add("fuzz/CMakeLists.txt", "add_test(NAME fuzz_seeds_read COMMAND fuzz_seeds)\n"),
             "check-docs: fuzz/README.md: leaves out the ctest entry `fuzz_seeds_read`"),
            ("a share of the entries beyond the range named",
             lambda: (write(os.path.join(self.root, "CMakeLists.txt"), CMAKE.replace("0 1 2", "0 1 2 3")),
                      self.add("tests/README.md", "and `client_run_3`\n")),
             "check-docs: tools/README.md: leaves out the ctest entry `client_run_3`"),
            ("a budget in prose that no --help gives",
             lambda: self.add("tools/README.md", "| `tools/run --frames N` | the run's budget: N frames (600 by default) |\n"),
             "check-docs: tools/README.md:6: the budget 600 is in no --help of yarv_client or tools/run"),
            ("a guide naming a ctest entry that does not exist",
             lambda: self.add("tests/README.md", "and ctest `soak_planted_drop`.\n"),
             "check-docs: tests/README.md: ctest `soak_planted_drop`: no such ctest entry"),
            ("a sample run whose flag the tools' guide does not name",
             lambda: write(os.path.join(self.root, "build/app/yarv_client"),
                           client(RUNS + "--homeland\t-\t3600\t2400\thomeland\tthe homeland\n"), executable=True),
             "check-docs: tools/README.md: names no `tools/run --homeland`, a sample run of yarv_client --list-runs"),
            ("a fixed sleep in a test",
             lambda: self.add("tests/net/LinkTest.cpp", "void Late() {\n  Send();\n  " + FIXED_SLEEP + "\n}\n"),
             "check-docs: tests/net/LinkTest.cpp:11: a fixed sleep"),
            ("a fixed sleep in each case of a range-for",
             lambda: self.add("tests/net/LinkTest.cpp", "void Each() {\n  for (int r : {0, 1}) {\n    Send(r);\n    " + FIXED_SLEEP + "\n  }\n}\n"),
             "check-docs: tests/net/LinkTest.cpp:12: a fixed sleep"),
            ("a fixed sleep in a Python test",
             lambda: self.add("tests/app/tour_test.py", "\n\ndef late():\n    send()\n    time." "sleep(0.05)\n"),
             "check-docs: tests/app/tour_test.py:8: a fixed sleep"),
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
