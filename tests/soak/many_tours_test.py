#!/usr/bin/env python3
"""The soak's many-tours mode at small scale: three client slots play one tour each at once
against one set of peers (each login a player of its own) while the connector withholds the
homeland upgrade's answer from the second player only. That answer is the tours' last before
their logout, so the other players' copies of it are mostly still unsettled when their links
close: a sum over all tours would let them cover the lost one. tools/soak must report it lost
for that one tour and player, and nothing else lost, print its minute and summary figures, and
exit 1. About one tour of real time.

    many_tours_test.py BUILD_DIR   (the tree holding yarv_client, yarv_peer and the sample data)
"""
import os
import re
import subprocess
import sys

import soak_build

WITHHELD = 93  # S2C_UpgradeBuilding: the homeland step's last answer, just before the logout
PLAYER = "player-2"
CLIENTS = 3


def main():
    build = soak_build.build_dir()
    root = soak_build.ROOT
    if soak_build.not_built(build, tour=True):
        return soak_build.SKIP
    run = subprocess.run([os.path.join(root, "tools/soak"), "--build-dir", build, "--clients", str(CLIENTS), "--tour",
                          "--seconds", "20", "--withhold-reply", str(WITHHELD), "--withhold-player", PLAYER],
                         capture_output=True, text=True, timeout=1200, stdin=subprocess.DEVNULL)
    out = run.stdout + run.stderr
    print(out)
    failures = []
    if run.returncode != 1:
        failures.append(f"exit status {run.returncode}, expected 1")
    summary = [l for l in out.splitlines() if l.startswith(f"soak: {CLIENTS} clients, tour mode, ")]
    if len(summary) != 1 or not summary[0].endswith("FAILED"):
        failures.append("no single failed summary line")
    else:
        line = summary[0]
        # The player without its answer fails its homeland step; the others pass.
        if f"clients up {CLIENTS}/{CLIENTS}, tours {CLIENTS} completed {CLIENTS - 1} failed 1," not in line:
            failures.append("not every other slot played one passing tour")
        # Every figure is a number: the tours' cost lines, their threads and the peers' share were read.
        figure = r"median \d+\.\d+ p95 \d+\.\d+ ms"
        if not re.search(rf"processor per frame: hub {figure}, fights {figure}, race {figure}, survival floor {figure};"
                         r" private at the login state median \d+\.\d max \d+\.\d MB, peak median \d+\.\d max \d+\.\d MB;"
                         r" threads per client median \d+ max \d+ threads; peers \d+\.\d% of a core", line):
            failures.append("a figure of the summary is missing")
    if not re.search(r"^soak: minute 1: clients up 3/3, tours completed 0 failed 0, ", out, re.M):
        failures.append("no minute line while the tours ran")
    lost = re.findall(r"^soak: client (\d+) tour 1 \((player-\d+)\): id (\d+): (\d+) of (\d+) replies lost$", out, re.M)
    if [(p, int(i)) for _, p, i, _, _ in lost] != [(PLAYER, WITHHELD)]:
        failures.append(f"lost replies reported {lost}, expected those of id {WITHHELD} to {PLAYER} only")
    slot = lost[0][0] if lost else "?"
    others = [l for l in out.splitlines() if l.startswith("soak: ") and not l.startswith("soak: minute ")
              and l not in summary and not l.startswith(f"soak: client {slot} tour 1") and not l.startswith("soak: logs in")]
    if others:
        failures.append(f"other problems reported: {others}")
    # Another player's answer of that id was still unsettled when its link closed: a sum over the
    # tours would have covered the lost one.
    peer = open(os.path.join(build, "soak-tours", "connector.log"), errors="replace").read()
    players = re.findall(r"^soak-peer: player (player-\d+) confirmed(.*?) doubtful(.*)$", peer, re.M)
    if sorted(p for p, _, _ in players) != [f"player-{k}" for k in range(1, CLIENTS + 1)]:
        failures.append(f"the connector's players: {[p for p, _, _ in players]}")
    if not any(p != PLAYER and re.search(rf"\b{WITHHELD}=[1-9]", d) for p, _, d in players):
        failures.append(f"no other player had an unsettled reply of id {WITHHELD}")
    for f in failures:
        print("FAIL: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
