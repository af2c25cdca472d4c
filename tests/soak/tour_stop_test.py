#!/usr/bin/env python3
"""A stop signal to the soak's many-tours mode: two tours are well under way (each has its
player's record) when tools/soak gets SIGTERM. Every client stops through its shutdown, which
still prints its dispatch counts; the soak sets them against what the connector had settled for
each player, reports nothing lost, leaves no process behind and exits 143.

    tour_stop_test.py BUILD_DIR   (the tree holding yarv_client, yarv_peer and the sample data)
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import time

import soak_build

CLIENTS = 2


def leftovers(out_dir):
    # Processes started for this soak: their command lines name its folder.
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            cmd = open(f"/proc/{pid}/cmdline", "rb").read().replace(b"\0", b" ").decode(errors="replace")
        except OSError:
            continue
        if out_dir in cmd:
            found.append(f"{pid}: {cmd}")
    return found


def main():
    build = soak_build.build_dir()
    root = soak_build.ROOT
    if soak_build.not_built(build, tour=True):
        return soak_build.SKIP
    out_dir = os.path.join(build, "soak-tours")
    shutil.rmtree(out_dir, ignore_errors=True)  # no earlier run's logs to mistake for this one's
    soak = subprocess.Popen([os.path.join(root, "tools/soak"), "--build-dir", build, "--clients", str(CLIENTS), "--tour",
                             "--seconds", "600"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                            stdin=subprocess.DEVNULL)
    failures = []
    logs = [os.path.join(out_dir, f"client-{k}", "tour-1", "client.log") for k in range(1, CLIENTS + 1)]

    def recorded(path):
        try:
            return "cache: player \"" in open(path, errors="replace").read()
        except OSError:
            return False

    deadline = time.monotonic() + 600
    while time.monotonic() < deadline and soak.poll() is None and not all(recorded(p) for p in logs):
        time.sleep(0.5)
    if soak.poll() is not None or not all(recorded(p) for p in logs):
        soak.kill()
        print(soak.communicate()[0])
        print("FAIL: the tours did not get their players' records")
        return 1
    soak.send_signal(signal.SIGTERM)
    sent = time.monotonic()
    try:
        out = soak.communicate(timeout=180)[0]
    except subprocess.TimeoutExpired:
        soak.kill()
        out = soak.communicate()[0]
        failures.append("the soak did not end within 180 s of the signal")
    print(out)
    print(f"ended {time.monotonic() - sent:.1f} s after the signal")
    if soak.returncode != 143:
        failures.append(f"exit status {soak.returncode}, expected 143")
    summary = [l for l in out.splitlines() if l.startswith(f"soak: {CLIENTS} clients, tour mode, ")]
    if len(summary) != 1 or not summary[0].endswith(": stopped by SIGTERM, nothing lost"):
        failures.append("no single summary line of a stopped run with nothing lost")
    elif not re.search(r", lost 0, extra 0, ", summary[0]) or f"stopped {CLIENTS}," not in summary[0]:
        failures.append("the summary counts a loss, or not both tours as stopped")
    problems = [l for l in out.splitlines() if l.startswith("soak: ") and not l.startswith("soak: minute ")
                and l not in summary and not l.startswith("soak: logs in")]
    if problems:
        failures.append(f"problems reported: {problems}")
    for k, path in enumerate(logs, 1):
        text = open(path, errors="replace").read()
        if not re.search(r'pump: replies handled as the player "player-\d+"\n.*dispatched:', text):
            failures.append(f"client {k} printed no dispatch counts for its player")
        if "shutdown: every module shut down" not in text:
            failures.append(f"client {k} did not shut down in order")
    # A process the soak stopped may take a moment to end on a loaded machine: wait for that,
    # with a deadline, before calling it left running.
    deadline = time.monotonic() + 10
    left = leftovers(out_dir)
    while left and time.monotonic() < deadline:
        time.sleep(0.1)
        left = leftovers(out_dir)
    if left:
        failures.append(f"processes left: {left}")
    for f in failures:
        print("FAIL: " + f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
