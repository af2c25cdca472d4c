#!/usr/bin/env python3
"""The soak's many-clients mode at small scale: three clients hold their sessions while the
connector counts every reply of one message id as sent but never sends it; tools/soak must report
those replies, and only those, as lost for each client and the player it logged in as, print its
minute and summary figures, and exit 1.

    many_clients_test.py BUILD_DIR   (the tree holding yarv_client, yarv_peer and the sample data)
"""
import os
import re
import subprocess
import sys

import soak_build

WITHHELD = 24  # the server parameters: pushed after each player record, waited for by nothing
CLIENTS = 3


def main():
    build = soak_build.build_dir()
    root = soak_build.ROOT
    if soak_build.not_built(build):
        return soak_build.SKIP
    run = subprocess.run([os.path.join(root, "tools/soak"), "--build-dir", build, "--clients", str(CLIENTS),
                          "--seconds", "40", "--withhold-reply", str(WITHHELD)],
                         capture_output=True, text=True, timeout=180)
    out = run.stdout + run.stderr
    print(out)
    failures = []
    if run.returncode != 1:
        failures.append(f"exit status {run.returncode}, expected 1")
    summary = [l for l in out.splitlines() if l.startswith(f"soak: {CLIENTS} clients, ")]
    if len(summary) != 1 or not summary[0].endswith("FAILED"):
        failures.append("no single failed summary line")
    else:
        line = summary[0]
        if f"up {CLIENTS}/{CLIENTS} to the end, logins {CLIENTS} relogins 0" not in line:
            failures.append("not every client held its session to the end")
        # Every figure is a number: the clients' frames, private memory and the peers' share were read.
        if not re.search(r"processor per frame median \d+\.\d+ ms p95 \d+\.\d+ ms, private median \d+\.\d MB at the "
                         r"login state, \d+\.\d MB held, peers \d+\.\d% of a core", line):
            failures.append("a figure of the summary is missing")
    if not re.search(r"^soak: minute 1: clients up \d+/3, .* lost [1-9]\d*,", out, re.M):
        failures.append("no minute line reporting the loss")
    # Each client's loss against the tallies of its own player.
    lost = re.findall(r"^soak: client (\d+) \((player-\d+)\): id (\d+): (\d+) of (\d+) replies lost$", out, re.M)
    if (sorted(int(c) for c, _, _, _, _ in lost) != list(range(1, CLIENTS + 1))
            or len({p for _, p, _, _, _ in lost}) != CLIENTS
            or any(int(i) != WITHHELD or n != of or int(n) < 1 for _, _, i, n, of in lost)):
        failures.append(f"lost replies reported {lost}, expected all of id {WITHHELD}, for each client's own player")
    for f in failures:
        print("FAIL: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
