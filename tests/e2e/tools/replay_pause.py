#!/usr/bin/env python3
"""replay_pause.py LOG SPEED MIN_PAUSE_S: checks that the first replay in the program's log kept
the longest pause of the run before it. The run's report lines (State=, and Tailer for a broken
frame) come before the first "Replay of ... started"; the replay's follow it, the same lines.
The report after the run's longest pause (at least MIN_PAUSE_S) is due SPEED times sooner in the
replay than in the run, counted from the first report, and never comes before it is due: so it
comes no sooner after the replay started than its time in the run divided by SPEED (20 ms given
for the two clocks the log and the record read)."""
import datetime
import re
import sys

LINE = re.compile(r"^(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}) (.*)$")


def main():
    log, speed, min_pause = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
    run, replay, started, phase = [], [], None, "run"
    with open(log, encoding="utf-8", errors="replace") as f:
        for raw in f:
            match = LINE.match(raw.rstrip("\r\n"))
            if not match:
                continue
            when = datetime.datetime.strptime(match.group(1), "%Y-%m-%d %H:%M:%S.%f").timestamp()
            text = match.group(2)
            if phase == "run" and text.startswith("Replay of "):
                phase, started = "replay", when
            elif phase == "replay" and text.startswith("Replay ended"):
                break
            elif text.startswith(("State=", "Tailer")):
                (run if phase == "run" else replay).append((when, text))
    if started is None or [t for _, t in run] != [t for _, t in replay]:
        sys.exit("the replay's lines are not the run's (%d and %d)" % (len(run), len(replay)))
    gaps = [(run[i + 1][0] - run[i][0], i + 1) for i in range(len(run) - 1)]
    pause, after = max(gaps)
    if pause < min_pause:
        sys.exit("the run's longest pause is %.3f s" % pause)
    due = (run[after][0] - run[0][0]) / speed
    came = replay[after][0] - started
    print("pause %.3f s before report %d: %.3f s into the run, %.3f s into the replay (due %.3f s)" %
          (pause, after, run[after][0] - run[0][0], came, due))
    if came < due - 0.02:
        sys.exit("the report after the pause came %.3f s into the replay, before it was due" % came)


if __name__ == "__main__":
    main()
