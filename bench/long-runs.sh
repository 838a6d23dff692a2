#!/usr/bin/env bash
# bench/long-runs.sh [--rate N] [--replay-bytes N] [--skip-day] [--skip-replay] [--out FILE]
# The program under Wine over a day of reports fed fast by radar-sim (memory an hour, the run
# record's bytes an hour) and over a replay of a 2 GB capture (memory, the window's answers),
# each beside a baseline from the same run. About 20 minutes; the 2 GB file is kept in
# build/win/bench-long for the next run. Options: bench/long_runs.py --help. Without $DISPLAY
# it runs under Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
"$root/scripts/build" native win >/dev/null
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" python3 "$root/bench/long_runs.py" "$@"
fi
exec python3 "$root/bench/long_runs.py" "$@"
