#!/usr/bin/env python3
"""The program under Wine over long runs (started by bench/long-runs.sh, on a display):

- a day of reports (864,000, ten a second for 24 hours) fed fast by radar-sim: the program's
  memory after each hour's worth, its growth from the second hour on, and the run record's and
  capture's bytes an hour;
- a replay of a 2 GB capture: the program's memory over that of the program just started, and
  how quickly the window answers while the file is opened and played, beside the same window
  idle.

Prints a markdown table, each figure beside a baseline from the same run. Exits 1 only when the
harness itself fails; a slow or growing program is a result."""
import argparse
import glob
import os
import subprocess
import sys
import threading
import time

import live_path
from live_path import Bench, HarnessError, log, run_bench

DAY_REPORTS = 24 * 36000
HOUR_REPORTS = 36000
ID_REPLAY_FAST = 368


class LineCounter:
    """Lines of a growing file: each count reads only what was added since the last."""

    def __init__(self, path):
        self.file = open(path, "rb")
        self.lines = 0

    def count(self):
        while True:
            block = self.file.read(1 << 20)
            if not block:
                return self.lines
            self.lines += block.count(b"\n")


class LongRuns(Bench):
    def __init__(self, args):
        super().__init__(args)
        self.work = os.path.join(self.build, "bench-long")

    def ping(self, seconds):
        """The driver's ping for `seconds`, in a thread; returns (thread, result holder)."""
        result = {}

        def run():
            out = subprocess.run([self.wine_run, self.driver, "ping", str(seconds), "100"], capture_output=True,
                                 text=True, timeout=seconds + 60)
            result["line"] = out.stdout.strip()
            result["slow"] = [line for line in out.stderr.splitlines() if line.startswith("ping:")]

        thread = threading.Thread(target=run)
        thread.start()
        return thread, result

    @staticmethod
    def ping_figures(result):
        fields = dict(part.split("=") for part in result.get("line", "").split() if "=" in part)
        if "pings" not in fields:
            raise HarnessError("ping printed %r" % result.get("line"))
        fields["slow_lines"] = result.get("slow", [])
        return fields

    # --- a day fed fast --------------------------------------------------------------------

    def day(self, folder, port, rate):
        process, _, _ = self.start_program(folder)
        pid = self.program_pid(process)
        time.sleep(1)
        base_rss, _ = self.memory_kib(pid)
        self.drv("combo-select", live_path.ID_PORT, port)
        self.drv("click", live_path.ID_CONNECT)
        self.wait_drv("1", "enabled", live_path.ID_START)
        self.drv("check", live_path.ID_ENGINEERING, 1)
        self.drv("click", live_path.ID_START)
        self.wait_drv("[0-9]+", "get-text", live_path.ID_DISTANCE)
        records = glob.glob(os.path.join(folder, "Log", "*.csv"))
        if len(records) != 1:
            raise HarnessError("run records: %r" % records)
        record = records[0]
        capture = record[:-4] + ".dat"
        rows = LineCounter(record)
        started = time.monotonic()
        hours = []  # (reports, VmRSS) as each hour's worth has come
        limit = started + DAY_REPORTS / rate * 3
        while len(hours) < 24 and time.monotonic() < limit and process.poll() is None:
            time.sleep(1)
            reports = rows.count() - 1
            if reports >= (len(hours) + 1) * HOUR_REPORTS:
                hours.append((reports, self.memory_kib(pid)[0]))
                log("hour %d: %d reports, %.1f MiB" % (len(hours), reports, hours[-1][1] / 1024))
        took = time.monotonic() - started
        self.stop_reporting()
        _, hwm = self.memory_kib(pid)
        record_bytes, capture_bytes = os.path.getsize(record), os.path.getsize(capture)
        reports = rows.count() - 1
        self.close_program(process)
        if len(hours) < 24:
            self.rows.append(("A day fed fast", "%d hours' worth in %.0f s, not finished" % (len(hours), took),
                              "", ""))
            return
        first, second, last = hours[0][1], hours[1][1], hours[-1][1]
        growth = (last - second) / 22
        self.rows.append(("A day fed fast: VmRSS after the first hour / the second / the 24th",
                          "%.1f / %.1f / %.1f MiB" % (first / 1024, second / 1024, last / 1024),
                          "just started: %.1f MiB" % (base_rss / 1024), "%.2f" % (last / base_rss)))
        self.rows.append(("A day fed fast: growth an hour from the second hour on", "%.1f KiB" % growth,
                          "the first hour's: %.1f KiB" % (first - base_rss), "%.3f" % (growth / (first - base_rss))))
        # The distance chart holds its span (120 s) of samples: at a hundred times the module's rate
        # that is 120,000 samples, filled a little after the third hour's worth.
        settled = (last - hours[3][1]) / 20
        self.rows.append(("A day fed fast: growth an hour from the fourth hour on, the chart's span filled",
                          "%.1f KiB" % settled, "the first hour's: %.1f KiB" % (first - base_rss),
                          "%.3f" % (settled / (first - base_rss))))
        self.rows.append(("A day fed fast: VmHWM at the end", "%.1f MiB" % (hwm / 1024),
                          "just started: %.1f MiB" % (base_rss / 1024), "%.2f" % (hwm / base_rss)))
        per_hour = reports / HOUR_REPORTS
        self.rows.append(("A day fed fast: the run record's bytes an hour (10 reports a second)",
                          "%.1f MB" % (record_bytes / per_hour / 1e6),
                          "the capture's: %.1f MB" % (capture_bytes / per_hour / 1e6),
                          "%.2f" % (record_bytes / capture_bytes)))
        self.notes.append("A day: %d engineering reports from radar-sim at --rate %d, in %.0f s (%.0f a second); "
                          "each hour's memory read when the run record had that hour's 36,000 rows." %
                          (reports, rate, took, reports / took))

    # --- a 2 GB replay ---------------------------------------------------------------------

    def make_big_capture(self, path, size):
        block = os.path.join(self.work, "block.dat")
        self.make_stream(block, 65535)
        with open(block, "rb") as f:
            data = f.read()
        written = 0
        with open(path, "wb") as out:
            while written < size:
                out.write(data)
                written += len(data)
        return written

    def play(self, pid, path, seconds):
        """Replays `path` ten times faster in the started program, pinging its window from before the
        window menu's command until `seconds` of play have passed; then stops the replay. Returns
        (most VmRSS, ping figures, a note)."""
        pinged = time.monotonic()
        thread, answers = self.ping(seconds + 3)
        time.sleep(1)
        asked = time.monotonic()
        self.drv("syscommand", ID_REPLAY_FAST)
        self.drv("file-dialog", "Z:" + path.replace("/", "\\"))
        opened = time.monotonic()
        self.wait_drv("[1-9][0-9]*", "get-text", live_path.ID_DISTANCE)
        shown = time.monotonic() - opened
        most = 0
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            most = max(most, self.memory_kib(pid)[0])
            time.sleep(0.5)
        thread.join()
        answers = self.ping_figures(answers)
        self.drv("click", live_path.ID_START)
        self.wait_drv("Start", "get-text", live_path.ID_START)
        note = ("the file dialog asked for %.2f s and answered %.2f s after the pings began, the first "
                "report on the screen %.2f s after its OK; slow answers: %s" %
                (asked - pinged, opened - pinged, shown, "; ".join(answers["slow_lines"]) or "none"))
        return most, answers, note

    def replay(self, folder, small, big, seconds):
        process, _, _ = self.start_program(folder)
        pid = self.program_pid(process)
        time.sleep(2)
        base_rss, _ = self.memory_kib(pid)
        small_most, small_answers, small_note = self.play(pid, small, seconds)
        big_most, big_answers, big_note = self.play(pid, big, seconds)
        self.close_program(process)
        big_size, small_size = os.path.getsize(big) / 1e9, os.path.getsize(small) / 1e6

        def answers(figures):
            return "%s ms / %s ms (%s of %s)" % (figures["max_ms"], figures["p99_ms"], figures["slow"],
                                                 figures["pings"])

        self.rows.append(("Replay of a %.1f GB capture, ten times faster: most VmRSS while it played" % big_size,
                          "%.1f MiB" % (big_most / 1024),
                          "just started: %.1f MiB; replaying a %.1f MB capture: %.1f MiB" %
                          (base_rss / 1024, small_size, small_most / 1024), "%.2f" % (big_most / small_most)))
        self.rows.append(("Replay of the %.1f GB capture: the window's answers to WM_NULL every 100 ms while it "
                          "was opened and played, max / 99th percentile (answers over 100 ms)" % big_size,
                          answers(big_answers), "the %.1f MB capture: %s" % (small_size, answers(small_answers)),
                          "%.2f" % (float(big_answers["max_ms"]) / max(float(small_answers["max_ms"]), 0.1))))
        self.notes.append("Replay, %d s of play each, memory read every 0.5 s. The %.1f MB capture: %s. The %.1f GB "
                          "capture: %s." % (seconds, small_size, small_note, big_size, big_note))

    def table(self):
        lines = ["| what | figure | baseline (same run) | ratio |", "|---|---|---|---|"]
        lines += ["| %s | %s | %s | %s |" % row for row in self.rows]
        return "\n".join(lines + [""] + self.notes)

    def run(self):
        os.makedirs(self.work, exist_ok=True)
        for name in os.listdir(self.work):
            if name not in ("big.dat", "small.dat"):
                path = os.path.join(self.work, name)
                subprocess.run(["rm", "-rf", path], check=True)
        self.wine_log = open(os.path.join(self.work, "wine.log"), "w")
        self.wine("wineboot", check=False, timeout=180)
        if not self.args.skip_replay:
            big = os.path.join(self.work, "big.dat")
            if not os.path.exists(big) or os.path.getsize(big) < self.args.replay_bytes:
                log("writing a %d-byte capture" % self.args.replay_bytes)
                self.make_big_capture(big, self.args.replay_bytes)
            small = os.path.join(self.work, "small.dat")
            self.make_stream(small, 65535)
            log("replay of %s and of %s" % (small, big))
            folder = self.program_folder("replay", os.path.join(self.build, "dist"), 'Language="ENG" DebugMode="1"')
            self.replay(folder, small, big, self.args.replay_seconds)
        if not self.args.skip_day:
            sim = self.spawn([os.path.join(self.native, "radar-sim"), "--link", os.path.join(self.work, "com5"),
                              "--rate", str(self.args.rate), "--engineering"], stdout=subprocess.PIPE, text=True)
            if sim.stdout.readline().strip() != "ready":
                raise HarnessError("radar-sim did not start")
            self.map_ports({"COM5": os.readlink(os.path.join(self.work, "com5"))})
            log("a day fed fast at %d reports a second" % self.args.rate)
            folder = self.program_folder("day", os.path.join(self.build, "dist"), 'Language="ENG" DebugMode="1"')
            self.day(folder, "COM5", self.args.rate)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rate", type=int, default=1000, help="reports a second for the day (default 1000)")
    parser.add_argument("--replay-bytes", type=int, default=2 * 10**9, help="the capture replayed (default 2 GB)")
    parser.add_argument("--replay-seconds", type=int, default=30, help="play measured (default 30)")
    parser.add_argument("--skip-day", action="store_true")
    parser.add_argument("--skip-replay", action="store_true")
    parser.add_argument("--out", help="also write the table to this file")
    args = parser.parse_args()
    return run_bench(LongRuns(args), args.out)


if __name__ == "__main__":
    sys.exit(main())
