#!/usr/bin/env python3
"""The soak's tour mode catches a lost reply that the tour itself would not notice: a connector
that counts every reply of one message id as sent but never sends it must make `tools/soak --tour`
report that id's replies as lost, and only that id's, and exit non-zero, while the tour itself
still passes. About one tour of real time.

    tour_planted_drop_test.py BUILD_DIR   (the tree holding yarv_client, yarv_peer and the sample data)
"""
import os
import re
import subprocess
import sys

import soak_build

WITHHELD = 193  # the team invitation pushed after the friend list, which no step waits for


def main():
    build = soak_build.build_dir()
    root = soak_build.ROOT
    if soak_build.not_built(build, tour=True):
        return soak_build.SKIP
    run = subprocess.run([os.path.join(root, "tools/soak"), "--tour", "--build-dir", build, "--seconds", "20",
                          "--withhold-reply", str(WITHHELD)], capture_output=True, text=True, timeout=1200,
                         stdin=subprocess.DEVNULL)
    out = run.stdout + run.stderr
    print(out)
    failures = []
    if run.returncode != 1:
        failures.append(f"exit status {run.returncode}, expected 1")
    summary = [l for l in out.splitlines() if l.startswith("soak: tour mode, ")]
    if len(summary) != 1 or not summary[0].endswith("FAILED"):
        failures.append("no single failed summary line")
    elif not re.search(r"tours 1 passed 1,", summary[0]):
        failures.append("the tour itself did not pass")
    problems = [l for l in out.splitlines() if l.startswith("soak: tour 1: ")]
    lost = re.findall(r"^soak: tour 1: id (\d+): (\d+) of (\d+) replies lost$", out, re.M)
    if len(problems) != 1 or [int(i) for i, _, _ in lost] != [WITHHELD] or lost[0][1] != lost[0][2]:
        failures.append(f"problems reported {problems}, expected all replies of id {WITHHELD} lost and nothing else")
    for f in failures:
        print("FAIL: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
