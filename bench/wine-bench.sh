#!/usr/bin/env bash
# bench/wine-bench.sh SCRIPT.py [ARGS...]: builds the native and Windows trees and runs one of
# the Wine benchmarks' harnesses, under Xvfb when there is no $DISPLAY.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
script=$root/bench/$1
shift
"$root/scripts/build" native win >/dev/null
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" python3 "$script" "$@"
fi
exec python3 "$script" "$@"
