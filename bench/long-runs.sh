#!/usr/bin/env bash
# bench/long-runs.sh [--rate N] [--replay-bytes N] [--skip-day] [--skip-replay] [--out FILE]
# The program under Wine over a day of reports fed fast by radar-sim (memory an hour, the run
# record's bytes an hour) and over a replay of a 2 GB capture (memory, the window's answers),
# each beside a baseline from the same run. About 20 minutes; the 2 GB file is kept in
# build/win/bench-long for the next run. Options: bench/long_runs.py --help. Without $DISPLAY
# it runs under Xvfb.
exec "$(dirname "$0")/wine-bench.sh" long_runs.py "$@"
