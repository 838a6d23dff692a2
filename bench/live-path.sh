#!/usr/bin/env bash
# bench/live-path.sh [--seconds N] [--latency-seconds N] [--startup-runs N] [--out FILE] ...
# The program's live path under Wine against radar-sim (engineering reports, the default
# window): CPU of the program, of wineserver and of the X server, context switches and requests
# to wineserver per report (its own trace), report-to-screen latency, memory with a
# twelve-hour distance history, start-up and closing, each beside a baseline measured in the
# same run. Prints a markdown table. Uses its own Wine prefix (build/win/bench-wineprefix) and
# stops everything it started; exits non-zero only when the harness itself failed. Options:
# bench/live_path.py --help. Without $DISPLAY it runs under Xvfb.
exec "$(dirname "$0")/wine-bench.sh" live_path.py "$@"
