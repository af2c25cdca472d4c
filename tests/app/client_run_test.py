#!/usr/bin/env python3
"""The executables' command lines, the client run's budget and stop signals against a
connector that answers the login and nothing else, and the survival road against servers other
than the bundled ones.

    client_run_test.py BUILD_DIR [K/N]   (the tree holding the executables and the sample data;
                                          K/N: only every Nth test from the Kth, 0-based)
"""
import os
import re
import queue
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest

SKIP = 77
BUILD = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else ""
CLIENT = os.path.join(BUILD, "app/yarv_client")
PEER = os.path.join(BUILD, "tools/peer/yarv_peer")
PACK = os.path.join(BUILD, "tools/packer/yarv_pack")
LUASIGN = os.path.join(BUILD, "tools/luasign/yarv_luasign")
KEY = os.path.join(BUILD, "data/sample_key/public_key.txt")
PREFERENCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../data/preferences.json")
SOURCE = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "../.."))
RATE = 24  # the boot's frame rate


def run(args):
    p = subprocess.run(args, capture_output=True, text=True, timeout=60, stdin=subprocess.DEVNULL)
    return p.returncode, p.stdout, p.stderr


class CommandLineTest(unittest.TestCase):
    def test_bad_values_exit_2_naming_the_option(self):
        cases = [
            ([CLIENT, "--frames", "abc"], "--frames"),
            ([CLIENT, "--seconds", "-5"], "--seconds"),
            ([CLIENT, "--frames", "0"], "--frames"),
            ([CLIENT, "--frames", "10", "--seconds", "1"], "--seconds"),
            ([CLIENT, "--dungeon", "1104x"], "--dungeon"),
            ([CLIENT, "--peer", "127.0.0.1"], "--peer"),
            ([CLIENT, "--drop-reply", "14"], "--drop-reply"),
            ([PEER, "--port", "70000", "--web-center"], "--port"),
            ([PEER, "--soak", "abc"], "--soak"),
            ([PEER, "--hold", "5"], "--hold"),
            ([PEER, "chat", "--withhold-reply", "5"], "--withhold-reply"),
            ([PEER, "connector", "often"], "MODE_SECONDS"),
            ([PEER, "--survival-address", "127.0.0.1"], "--survival-address"),
            ([PEER, "chat", "--chat-address", "127.0.0.1:5"], "--chat-address"),
            ([PEER, "survival", "--stairs-cell", "36"], "--stairs-cell"),
            ([PEER, "connector", "--transposed"], "--transposed"),
            ([PACK, "server-root", "a", "b", "--part-kb", "0"], "--part-kb"),
            ([PACK, "server-root", "a", "b", "--stage", "nonumber"], "--stage"),
            ([LUASIGN, "sign", "key.pem"], "IN"),
        ]
        for args, option in cases:
            with self.subTest(" ".join(os.path.basename(a) for a in args)):
                code, out, err = run(args)
                self.assertEqual(code, 2, out + err)
                self.assertIn(option, err)

    def test_help_lists_every_option_with_its_default(self):
        code, out, _ = run([CLIENT, "--help"])
        self.assertEqual(code, 0)
        for option in ["--data", "--frames", "--seconds", "--lua-public-key", "--peer", "--update", "--persistent",
                       "--sample-fight", "--dungeon", "--team-battle"]:
            self.assertIn(option, out)
        self.assertRegex(out, r"--frames N=240")
        self.assertRegex(out, r"--data DIR=data")
        self.assertNotIn("drop", out)
        for tool in [PEER, PACK, LUASIGN]:
            with self.subTest(os.path.basename(tool)):
                self.assertEqual(run([tool, "--help"])[0], 0)


def words(text):
    return " ".join(text.split())


class RunTableTest(unittest.TestCase):
    """The sample runs' table that `yarv_client --list-runs` prints: each row's flag is one the
    client takes, with the row's help in its --help and in tools/run's, whose budget is the
    row's; a row no flag asks for is a step of the tour."""

    def rows(self):
        code, out, err = run([CLIENT, "--list-runs"])
        self.assertEqual((code, err), (0, ""))
        rows = [line.split("\t") for line in out.splitlines()]
        self.assertGreater(len(rows), 10)
        for row in rows:
            self.assertEqual(len(row), 6, row)
        return rows

    def test_each_row_is_a_flag_of_the_client_or_a_step_of_the_tour(self):
        help_text = words(run([CLIENT, "--help"])[1])
        steps = set()
        for flag, value, budget, frames, step, text in self.rows():
            with self.subTest(flag if flag != "-" else step):
                self.assertRegex(budget, r"^\d+$")
                self.assertRegex(frames, r"^\d+$")
                if step != "-":
                    self.assertNotIn(step, steps)
                    steps.add(step)
                if flag == "-":
                    self.assertNotEqual(step, "-", "a row that no flag asks for is played by the tour")
                    continue
                self.assertIn(f"{flag} ", help_text)
                self.assertIn(words(text), help_text)
                # Taken without a peer: the run ends at once, its budget spent, and says so.
                args = [flag] + ([value.split("=")[1]] if value != "-" else [])
                code, out, err = run([CLIENT, "--data", os.path.join(BUILD, "data"), "--lua-public-key", KEY,
                                      "--frames", "1"] + args)
                self.assertEqual(code, 1, out + err)
                self.assertIn("run: ended early: the budget of 1 frames ran out", out)

    @unittest.skipUnless(BUILD == os.path.join(SOURCE, "build/default"), "tools/run runs the default build only")
    def test_tools_run_gives_each_row_its_help_and_its_budget(self):
        p = subprocess.run([os.path.join(SOURCE, "tools/run"), "--help"], capture_output=True, text=True, timeout=600,
                           stdin=subprocess.DEVNULL, cwd=SOURCE)
        self.assertEqual(p.returncode, 0, p.stderr)
        shown = words(p.stdout)
        for flag, value, budget, frames, step, text in self.rows():
            with self.subTest(flag if flag != "-" else step):
                if flag == "-":
                    self.assertIn(f'"{step}": {words(text)}', shown)
                else:
                    self.assertIn(f"tools/run {flag}", shown)
                    self.assertIn(words(text), shown)
                    self.assertRegex(shown, re.escape(words(text)) + r"[^(]*\(a budget of " + budget + " frames\)")


class NoPeerRunTest(unittest.TestCase):
    """Without a peer the sample fight is not played (it goes through the dungeon's road in a
    session) and the run says so; the sample stages still play at the login state."""

    def test_the_sample_fight_is_not_played_before_any_login(self):
        code, out, err = run([CLIENT, "--data", os.path.join(BUILD, "data"), "--lua-public-key", KEY,
                              "--sample-fight", "--frames", "1200"])
        self.assertEqual(code, 1, out + err)
        self.assertIn("fight: not played: that needs the login exchange", out)
        self.assertIn("run: a sample run missed its outcome: the sample fight's result", out)
        self.assertIn("stages: every one played to its end", out)
        self.assertNotIn("[error]", out + err)


class MissedOutcomeTest(unittest.TestCase):
    """A sample run asked for and never played fails the run, naming what it missed."""

    def test_a_sample_run_without_the_login_exchange_exits_1(self):
        code, out, err = run([CLIENT, "--data", os.path.join(BUILD, "data"), "--lua-public-key", KEY,
                              "--mode", "tower", "--frames", "200"])
        self.assertEqual(code, 1, out + err)
        self.assertIn("tower: not played", out)
        self.assertIn("run: a sample run missed its outcome: the tower mode's last reply", out)


class Lines:
    """A process's standard output, line by line as it arrives."""

    def __init__(self, proc):
        self.proc, self.lines, self.all = proc, queue.Queue(), []
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            self.lines.put(line.rstrip("\n"))
        self.lines.put(None)

    def until(self, marker, timeout):
        end = time.monotonic() + timeout
        while True:
            try:
                line = self.lines.get(timeout=max(0.0, end - time.monotonic()))
            except queue.Empty:
                return False
            if line is None:
                return False
            self.all.append(line)
            if marker in line:
                return True

    def rest(self, timeout):
        self.until("\0never\0", timeout)
        return "\n".join(self.all)


class PeerRun(unittest.TestCase):
    """A client run against a connector peer that this test starts."""

    PEER_ARGS = ["connector", "300"]

    def setUp(self):
        self.peer = subprocess.Popen([PEER] + self.PEER_ARGS, stdout=subprocess.PIPE, text=True,
                                     stdin=subprocess.DEVNULL)
        first = self.peer.stdout.readline()
        self.assertTrue(first.startswith("listening on 127.0.0.1:"), first)
        self.port = first.strip().rsplit(":", 1)[1]
        self.clients = []
        threading.Thread(target=self.peer.stdout.read, daemon=True).start()

    def tearDown(self):
        self.peer.kill()
        self.peer.wait()
        for proc in self.clients:
            proc.kill()
            proc.wait()
            proc.stdout.close()
        self.peer.stdout.close()

    def client(self, frames, extra=()):
        proc = subprocess.Popen([CLIENT, "--data", os.path.join(BUILD, "data"), "--lua-public-key", KEY,
                                 "--peer", "127.0.0.1:" + self.port, "--frames", str(frames)] + list(extra),
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, stdin=subprocess.DEVNULL)
        self.clients.append(proc)
        return proc, Lines(proc)


class SecondRunTest(PeerRun):
    """tools/run --update runs the client twice against one connector peer."""

    def test_a_second_run_against_the_same_peer_logs_in_as_the_first(self):
        for run_number in (1, 2):
            with self.subTest(run=run_number):
                proc, lines = self.client(600)
                out = lines.rest(120)
                self.assertEqual(proc.wait(timeout=30), 0, out)
                self.assertIn("cache: level-up pushed by the peer: level 1 -> 10", out)
                self.assertIn("pump: back after 1 reconnect attempt(s)", out)
                self.assertIn("\nlogin: done", out)


class SecondSurveyRunTest(PeerRun):
    """The search map keeps what a session won: the next session's run aims at what is left."""

    def test_the_second_run_takes_its_strongholds_and_event_point_from_the_map_the_first_left(self):
        proc, lines = self.client(3600, ["--survey"])
        first = lines.rest(240)
        self.assertEqual(proc.wait(timeout=30), 0, first)
        self.assertRegex(first, r"survey: frame \d+: stronghold 4 tapped \(held, nobody defending\)")
        self.assertRegex(first, r"survey: frame \d+: stronghold 2 tapped \(free")
        self.assertRegex(first, r"survey: frame \d+: event point 2 ended, won True")
        self.assertIn(": every step answered\n", first)

        proc, lines = self.client(3600, ["--survey"])
        second = lines.rest(240)
        self.assertEqual(proc.wait(timeout=30), 0, second)
        self.assertIn("no stronghold held by another player with nobody defending is left: "
                      "the win without a fight skipped", second)
        self.assertRegex(second, r"survey: frame \d+: stronghold 5 tapped \(free")
        self.assertRegex(second, r"survey: frame \d+: event point 5 ended, won True")
        self.assertIn("every step answered (1 skipped: the map had nothing left for it)", second)
        self.assertNotIn("[error]", first + second)


class RefusedDungeonFinishTest(PeerRun):
    """A server that refuses the dungeon's finish (a result code other than 0): the visit is not
    played and the run fails naming that code."""

    PEER_ARGS = ["connector", "300", "--refuse-dungeon-finish", "117"]

    def test_a_refused_finish_fails_the_run_naming_its_code(self):
        proc, lines = self.client(3600, ["--dungeon", "1101"])
        out = lines.rest(240)
        self.assertEqual(proc.wait(timeout=30), 1, out)
        self.assertRegex(out, r"reply finish dungeon 1101: ok 117")
        self.assertRegex(out, r"dungeon: frame \d+: the server refused the finish with code 117\n")
        self.assertRegex(out, r"dungeon: frame \d+: stopped 10 frames after the finish reply, which refused the finish "
                              r"with code 117: not played\n")
        self.assertIn("run: a sample run missed its outcome: the dungeon's finish, refused by the server with code 117\n", out)
        self.assertIn("pump: logout", out)


class DungeonRunTest(PeerRun):
    """yarv_client --dungeon goes through the chapter service against the peer's sample chapter:
    formation, start, the dungeon state's fight on auto, the finish and its reply."""

    def test_a_story_dungeon_is_started_and_finished_through_the_server(self):
        proc, lines = self.client(3600, ["--dungeon", "1101"])
        out = lines.rest(240)
        self.assertEqual(proc.wait(timeout=30), 0, out)
        self.assertIn("dungeon: frame", out)
        self.assertRegex(out, r"request start dungeon \[1101, story\]")
        self.assertRegex(out, r"reply start dungeon 1101: result 0, battle uuid \"battle-1\"")
        self.assertRegex(out, r"request finish dungeon 1101 with the battle uuid \"battle-1\"")
        self.assertRegex(out, r"reply finish dungeon 1101: ok 0")
        self.assertRegex(out, r"battle over \[1, ")
        self.assertRegex(out, r"dungeon: frame \d+: stars \d+ of 3 conditions")
        self.assertNotIn("[error]", out)

    def test_the_sample_fight_goes_through_the_dungeons_road_before_the_logout(self):
        proc, lines = self.client(3600, ["--sample-fight"])
        out = lines.rest(240)
        self.assertEqual(proc.wait(timeout=30), 0, out)
        self.assertRegex(out, r"request start dungeon \[1101, story\]")
        self.assertRegex(out, r"reply finish dungeon 1101: ok 0")
        self.assertIn("fight: played to a result", out)
        # Left through the result window's exit before the session logs out.
        self.assertLess(out.index("leaving the dungeon result for the main city"), out.index("pump: logout"), out)
        self.assertIn("stages: every one played to its end", out)
        self.assertNotIn("[error]", out)

    def test_the_runner_stretch_of_1104_plays_to_its_end_and_counts_as_completed(self):
        proc, lines = self.client(3600, ["--dungeon", "1104"])
        out = lines.rest(240)
        self.assertEqual(proc.wait(timeout=30), 0, out)
        steps = re.findall(r"dungeon: frame \d+: step (\w+)", out)
        self.assertIn("Parkouring", steps, out)
        self.assertLess(steps.index("Parkouring"), steps.index("ParkourEnd"), out)
        self.assertLess(steps.index("ParkourEnd"), steps.index("TimeLineStageReady"), out)
        self.assertRegex(out, r"quick-time tap of RunToHere_1 at [\d.]+ s")
        self.assertRegex(out, r"quick-time grade 3")  # QTE_Perfect
        # The fight's quick-time events are graded on the sample fight panel's own layer.
        self.assertRegex(out, r'fight quick-time event \d+ graded [0-3] on the layer "QTEPanel" of "FightUI"')
        self.assertNotIn("with no quick-time layer on the fight panel", out)
        self.assertRegex(out, r"dungeon: frame \d+: stars 4 of 4 conditions")
        self.assertNotIn("[error]", out)

    def test_the_giant_catch_of_1105_holds_the_runner_and_nine_taps_free_it(self):
        proc, lines = self.client(3600, ["--dungeon", "1105"])
        out = lines.rest(240)
        self.assertEqual(proc.wait(timeout=30), 0, out)
        grades = re.findall(r"quick-time grade (-?\d+)", out)
        self.assertEqual(grades[-1], "3", out)  # QTE_Perfect
        self.assertIn("quick-time once-click of GorunCatch_1: left unanswered", out)
        self.assertIn("quick-time taps of GorunCatch_1", out)
        steps = re.findall(r"dungeon: frame \d+: step (\w+)", out)
        self.assertLess(steps.index("Parkouring"), steps.index("ParkourEnd"), out)
        self.assertRegex(out, r"reply finish dungeon 1105: ok 0, win true")
        # Finished, the stretch completed, fewer than two failed grades; not every grade Good or better.
        self.assertRegex(out, r"dungeon: frame \d+: stars 3 of 4 conditions")
        self.assertNotIn("[error]", out)

    def test_the_giant_catch_of_1106_eats_the_runner_and_the_dungeon_is_lost(self):
        proc, lines = self.client(3600, ["--dungeon", "1106"])
        out = lines.rest(240)
        self.assertEqual(proc.wait(timeout=30), 0, out)
        grades = re.findall(r"quick-time grade (-?\d+)", out)
        self.assertEqual(grades[-1], "0", out)  # QTE_Faild
        self.assertEqual(out.count("of GorunCatch_1: left unanswered"), 2, out)
        steps = re.findall(r"dungeon: frame \d+: step (\w+)$", out, re.M)  # the steps taken, not requested
        self.assertIn("Parkouring", steps, out)
        self.assertNotIn("ParkourEnd", steps, out)
        self.assertEqual(steps[steps.index("Parkouring") + 1], "AllEnd", out)
        self.assertRegex(out, r"result Fight_Result_Lose")
        self.assertRegex(out, r"reply finish dungeon 1106: ok 0, win false")
        self.assertNotIn("[error]", out)


class StoppedSampleRunTest(PeerRun):
    """A stop signal in the middle of a sample run ends the run at its next frame, in order."""

    def test_a_signal_during_a_dungeon_fight_ends_the_run_within_seconds(self):
        for sig, status in [(signal.SIGTERM, 143), (signal.SIGINT, 130)]:
            with self.subTest(sig.name):
                proc, lines = self.client(3600, ["--dungeon", "1101"])
                self.assertTrue(lines.until("auto fight on, start pressed", 180), "\n".join(lines.all))
                proc.send_signal(sig)
                sent = time.monotonic()
                out = lines.rest(60)
                self.assertEqual(proc.wait(timeout=30), status, out)
                # A frame or two, the logout and the shutdown; the run's own limit is 3600 frames.
                self.assertLess(time.monotonic() - sent, 3, out)
                self.assertIn(f"dungeon: stopped: {sig.name} while waiting for its result", out)
                self.assertIn(f"run: ended early: {sig.name} while waiting for the dungeon's result", out)
                self.assertNotIn("reply finish dungeon", out)
                self.assertLess(out.index("pump: logout"), out.index("shutdown: in ascending shutdown priority"))
                self.assertIn("shutdown: every module shut down", out)
                self.assertNotIn("[error]", out)


class StopPointsTest(unittest.TestCase):
    """SIGTERM at points of the sample runs, each run against a connector of its own, all side by
    side: the run ends at its next frame with the logout and the ordered shutdown, exits 143 within
    3 s, and its temporary root is gone from a temporary folder of its own."""

    # (where, the run's flags, the line after which the signal goes)
    POINTS = [
        ("giant fight", ["--mode", "giant"], "the fight is ready: auto fight on"),
        ("tower state", ["--mode", "tower"], "-> YarvEndlessTowerGameState"),
        ("ladder challenge", ["--mode", "ladder"], "attack answered: a robot"),
        ("search map", ["--survey"], "finish attack 4 with result 1"),
        ("race", ["--race"], "runners created; the race loaded"),
        ("survival floor", ["--survival"], '"SurvivalTrainingMainUI" opened'),
        ("survival battle", ["--survival"], "battle start answered"),
        ("team room", ["--team-room"], "tap Btnbattle: ready"),
        ("team room's fight", ["--team-room"], "the start came: the room panel closes"),
        ("team battle's loading", ["--team-battle"], "the battle room's 3 seats"),
        ("team battle round", ["--team-battle"], "battle round 1: the turn of"),
    ]

    def stop_at(self, flags, marker, result):
        peer = subprocess.Popen([PEER, "connector", "300"], stdout=subprocess.PIPE, text=True, stdin=subprocess.DEVNULL)
        tmp = tempfile.mkdtemp(prefix="yarv-stop-test-")
        proc = None
        try:
            first = peer.stdout.readline()
            threading.Thread(target=peer.stdout.read, daemon=True).start()
            port = first.strip().rsplit(":", 1)[1]
            persistent = os.path.join(tmp, "persistent")
            os.mkdir(persistent)
            shutil.copy(PREFERENCES, persistent)
            proc = subprocess.Popen([CLIENT, "--data", os.path.join(BUILD, "data"), "--lua-public-key", KEY,
                                     "--peer", "127.0.0.1:" + port, "--persistent", persistent, "--frames", "6000"]
                                    + flags, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                    stdin=subprocess.DEVNULL, env=dict(os.environ, TMPDIR=tmp))
            lines = Lines(proc)
            result["reached"] = lines.until(marker, 240)
            proc.send_signal(signal.SIGTERM)
            sent = time.monotonic()
            result["code"] = proc.wait(timeout=60)
            result["after"] = time.monotonic() - sent
            result["out"] = lines.rest(10)
            shutil.rmtree(persistent)
            result["left"] = os.listdir(tmp)
        finally:
            for p in (proc, peer):
                if p and p.poll() is None:
                    p.kill()
                    p.wait()
            peer.stdout.close()
            if proc:
                proc.stdout.close()
            shutil.rmtree(tmp, ignore_errors=True)

    def test_sigterm_at_each_point_ends_the_run_in_order_within_3_s_leaving_no_root(self):
        results = {name: {} for name, _, _ in self.POINTS}
        threads = [threading.Thread(target=self.stop_at, args=(flags, marker, results[name]))
                   for name, flags, marker in self.POINTS]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        for name, _, marker in self.POINTS:
            with self.subTest(name):
                r = results[name]
                out = r.get("out", "")
                self.assertTrue(r.get("reached"), f"no line {marker!r}:\n{out}")
                self.assertEqual(r["code"], 143, out)
                self.assertLess(r["after"], 3, out)
                self.assertEqual(r["left"], [], out)
                self.assertRegex(out, r"run: ended early: SIGTERM while waiting for ")
                self.assertLess(out.index("pump: logout"), out.index("shutdown: in ascending shutdown priority"), out)
                self.assertIn("shutdown: every module shut down", out)
                for bad in ("[error]", "[exception]", "terminate called"):
                    self.assertNotIn(bad, out)


class WithheldReplyTest(PeerRun):
    """The giant challenge's finish never answered: the run waits out its own limit with budget
    left, and a missed outcome is not a success."""

    PEER_ARGS = ["connector", "300", "--withhold-reply", "217"]  # S2C_FinishBrennorGorun

    def test_a_sample_run_missing_its_last_reply_exits_1_naming_it(self):
        proc, lines = self.client(3600, ["--mode", "giant"])
        out = lines.rest(300)
        self.assertEqual(proc.wait(timeout=30), 1, out)
        self.assertIn("giant: frame", out)
        self.assertIn("stopped at the frame limit without the last reply", out)
        self.assertIn("run: a sample run missed its outcome: the giant mode's last reply", out)
        self.assertNotIn("run: ended early", out)
        self.assertIn("shutdown: every module shut down", out)


class OutsideServersTest(unittest.TestCase):
    """A run aimed at servers other than the bundled ones: the connector hands out a survival server
    and a chat server it does not run and pushes nothing unasked; the survival server lays its
    floors out otherwise (rows and columns swapped, the stairs on cell 30), and the chat server
    sends no welcome line. The survival road takes every cell and event from their replies."""

    def start(self, args):
        proc = subprocess.Popen([PEER] + args, stdout=subprocess.PIPE, text=True, stdin=subprocess.DEVNULL)
        self.procs.append(proc)
        lines = Lines(proc)
        self.assertTrue(lines.until("listening on 127.0.0.1:", 30), "\n".join(lines.all))
        return lines, lines.all[-1].rsplit(":", 1)[1]

    def setUp(self):
        self.procs = []
        # The sample preferences: the stored survival prepare team that the ready page starts with.
        self.persistent = tempfile.TemporaryDirectory()
        shutil.copy(PREFERENCES, self.persistent.name)

    def tearDown(self):
        for proc in self.procs:
            proc.kill()
            proc.wait()
            proc.stdout.close()
        self.persistent.cleanup()

    def test_the_survival_road_follows_the_servers_the_connector_names(self):
        # Strict: an open next to no opened cell and a next floor without its stairs' event are refused.
        survival, survival_port = self.start(["survival", "600", "--transposed", "--stairs-cell", "30", "--strict"])
        _, chat_port = self.start(["chat", "600"])
        _, port = self.start(["connector", "600", "--no-sample-pushes",
                              "--survival-address", "127.0.0.1:" + survival_port,
                              "--chat-address", "127.0.0.1:" + chat_port])
        client = subprocess.Popen([CLIENT, "--data", os.path.join(BUILD, "data"), "--lua-public-key", KEY,
                                   "--peer", "127.0.0.1:" + port, "--persistent", self.persistent.name, "--frames", "7200",
                                   "--survival"],
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                  stdin=subprocess.DEVNULL)
        self.procs.append(client)
        out = Lines(client).rest(420)
        self.assertEqual(client.wait(timeout=30), 0, out)
        self.assertIn("cache: no level-up pushed; level 1", out)
        self.assertIn("chat: no line received on the world channel", out)
        self.assertIn("chat: sent [world]", out)
        # Each floor's road as the swapped floor lies: every click next to an opened cell, the battles
        # on it fought, the stairs' cell entered, two floors passed.
        clicks = [int(c) for c in re.findall(r"survival: frame \d+: click on cell (\d+)$", out, re.M)]
        self.assertTrue(clicks, out)
        self.assertRegex(out, r"battle start answered: dungeon 310[12]")
        self.assertRegex(out, r"(?s)click on cell 30 to enter its event \(the stairs\)\n.*floor 2 drawn from cell 0"
                              r".*click on cell 30 to enter its event \(the stairs\)\n.*floor 3 drawn from cell 0")
        self.assertNotIn("refused", out)
        self.assertIn("the survival connection is stopped", out)
        self.assertNotIn("[error]", out)
        # The client's survival link reached the named server.
        self.assertRegex(survival.rest(1), r"conn 1 pid \d+ serial")


class SurvivalRunEndTest(unittest.TestCase):
    """A survival run that its first battle ends: the game leaves the battle for the run's result
    (its main window closed), and the road ends at once with that result."""

    start = OutsideServersTest.start
    setUp = OutsideServersTest.setUp
    tearDown = OutsideServersTest.tearDown

    def test_a_run_ended_by_a_battle_ends_the_road_at_once(self):
        survival, survival_port = self.start(["survival", "600", "--run-ends-after-battles", "1"])
        _, port = self.start(["connector", "600", "--survival-address", "127.0.0.1:" + survival_port])
        client = subprocess.Popen([CLIENT, "--data", os.path.join(BUILD, "data"), "--lua-public-key", KEY,
                                   "--peer", "127.0.0.1:" + port, "--persistent", self.persistent.name, "--frames", "7200",
                                   "--survival"],
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                                  stdin=subprocess.DEVNULL)
        self.procs.append(client)
        out = Lines(client).rest(420)
        self.assertEqual(client.wait(timeout=30), 0, out)
        left = re.search(r"survival: frame (\d+): battle result window: .*; return pressed$", out, re.M)
        ended = re.search(r"survival: frame (\d+): the run has ended \(score \d+\); the road ends here$", out, re.M)
        self.assertTrue(left and ended, out)
        # Within the frames the game takes to leave the battle, far below the floor's waits (240).
        self.assertLess(int(ended.group(1)) - int(left.group(1)), 120, out)
        self.assertEqual(len(re.findall(r"battle start answered", out)), 1, out)
        self.assertIn("the survival connection is stopped", out)
        self.assertNotIn("[error]", out)


class BudgetTest(PeerRun):
    PEER_ARGS = ["connector", "300", "--login-only"]

    def assert_ordered_end(self, out, reason):
        self.assertIn(f"pump: stopped: {reason} while waiting for the hero list and the bag", out)
        self.assertIn(f"run: ended early: {reason} while waiting for the hero list and the bag", out)
        self.assertIn("login: pump: logout", out)
        self.assertIn("shutdown: every module shut down", out)
        self.assertLess(out.index("pump: logout"), out.index("shutdown: in ascending shutdown priority"))
        self.assertNotIn("fight:", out)

    def test_the_budget_ends_a_wait_the_peer_never_answers(self):
        start = time.monotonic()
        proc, lines = self.client(200)
        out = lines.rest(120)
        status = proc.wait(timeout=30)
        elapsed = time.monotonic() - start
        self.assertEqual(status, 1, out)
        self.assert_ordered_end(out, "the budget of 200 frames ran out")
        # 200 frames of real time, the boot and the shutdown; the wait's own limit is 3600 frames.
        self.assertLess(elapsed, 200 / RATE + 40, out)

    def test_a_stop_signal_ends_the_run_the_same_way(self):
        for sig, status in [(signal.SIGTERM, 143), (signal.SIGINT, 130)]:
            with self.subTest(sig.name):
                proc, lines = self.client(100000)
                self.assertTrue(lines.until("pump: login success sent", 120), "\n".join(lines.all))
                proc.send_signal(sig)
                sent = time.monotonic()
                out = lines.rest(60)
                self.assertEqual(proc.wait(timeout=30), status, out)
                self.assertLess(time.monotonic() - sent, 30, out)
                self.assert_ordered_end(out, sig.name)


if __name__ == "__main__":
    needed = [CLIENT, PEER, PACK, LUASIGN, KEY]
    missing = [n for n in needed if not os.path.exists(n)]
    if not BUILD or missing:
        print("not built: " + ", ".join(missing or ["BUILD_DIR"]))
        sys.exit(SKIP)
    if len(sys.argv) > 2:
        k, n = (int(x) for x in sys.argv[2].split("/"))

        def flat(suite):
            for t in suite:
                yield from flat(t) if isinstance(t, unittest.TestSuite) else [t]

        tests = list(flat(unittest.defaultTestLoader.loadTestsFromModule(sys.modules[__name__])))
        result = unittest.TextTestRunner(verbosity=1).run(unittest.TestSuite(tests[k::n]))
        sys.exit(0 if result.wasSuccessful() else 1)
    unittest.main(argv=sys.argv[:1])
