#!/usr/bin/env python3
"""The soak's own test: a peer that counts every reply of one message id as sent but never sends
it must make tools/soak report that id's replies as lost, and only that id's, and exit non-zero.

    planted_drop_test.py BUILD_DIR   (the tree holding yarv_client, yarv_peer and the sample data)
"""
import os
import re
import subprocess
import sys

import soak_build

WITHHELD = 14  # the day change: sent in every burst of the peer's soak cycle


def main():
    build = soak_build.build_dir()
    root = soak_build.ROOT
    if soak_build.not_built(build):
        return soak_build.SKIP
    run = subprocess.run([os.path.join(root, "tools/soak"), "--build-dir", build, "--seconds", "25",
                          "--withhold-reply", str(WITHHELD)], capture_output=True, text=True, timeout=180)
    out = run.stdout + run.stderr
    print(out)
    failures = []
    if run.returncode != 1:
        failures.append(f"exit status {run.returncode}, expected 1")
    summary = [l for l in out.splitlines() if l.startswith("soak: ") and " s, connections " in l]
    if len(summary) != 1 or not summary[0].endswith("FAILED"):
        failures.append("no single failed summary line")
    lost = re.findall(r"^soak: id (\d+): (\d+) of (\d+) replies lost$", out, re.M)
    if [int(i) for i, _, _ in lost] != [WITHHELD] or lost[0][1] != lost[0][2] or lost[0][1] == "0":
        failures.append(f"lost replies reported {lost}, expected all of id {WITHHELD} only")
    for f in failures:
        print("FAIL: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
