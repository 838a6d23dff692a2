#!/usr/bin/env bash
# bench/tools-memory.sh: the Linux tools' peak memory against the length of their input. Makes a
# capture of a thousand engineering reports (43 kB) and one of a million (43 MB), runs
# capture-decode on each (report lines, --csv, --record) and prints a markdown table of the
# peak resident memory, the small capture's run being the same run's baseline; then capture-decode
# over a 3 GB file of zeros, and radar-cli calibrate for 5 s and for 50 s against the simulator.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build" native >/dev/null 2>&1
decode=$root/build/native/bin/capture-decode
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work" <<'PY'
import struct, sys
def frame(data):
    head = bytes([0xF4, 0xF3, 0xF2, 0xF1]) + struct.pack('<H', len(data) + 4) + bytes([1, 0xAA])
    return head + data + bytes([0x55, 0, 0xF8, 0xF7, 0xF6, 0xF5])
def report(i):
    fields = bytes([i % 4]) + struct.pack('<H', i % 600) + bytes([50]) + struct.pack('<H', i % 500) + bytes([30])
    return frame(fields + struct.pack('<H', i % 600) + bytes([8, 8]) + bytes((i + g) % 100 for g in range(18)))
thousand = b''.join(report(i) for i in range(1000))
open(sys.argv[1] + '/small.dat', 'wb').write(thousand)
with open(sys.argv[1] + '/big.dat', 'wb') as out:
    for _ in range(1000):
        out.write(thousand)
PY
peak() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1; }
echo "| capture-decode | 43 kB capture: peak RSS | 43 MB capture: peak RSS | ratio |"
echo "|---|---|---|---|"
for mode in lines --csv --record; do
  args=()
  [ "$mode" = lines ] || args=("$mode")
  rm -f "$work"/*.csv
  small=$(peak "$decode" "${args[@]}" "$work/small.dat")
  big=$(peak "$decode" "${args[@]}" "$work/big.dat")
  echo "| $mode | $small KiB | $big KiB | $(python3 -c "print(f'{$big / $small:.2f}')") |"
  [ "$mode" = lines ] && small_lines=$small
done
# A 3 GB file with no frame in it (sparse: nothing on the disk) is read through in bounded memory.
truncate -s 3G "$work/zeros.dat"
zeros=$(peak "$decode" "$work/zeros.dat")
echo
echo "| capture-decode | 43 kB capture: peak RSS | 3 GB of zeros: peak RSS | ratio |"
echo "|---|---|---|---|"
echo "| lines | $small_lines KiB | $zeros KiB | $(python3 -c "print(f'{$zeros / $small_lines:.2f}')") |"

# radar-cli calibrate against the simulator at a thousand engineering reports a second: a
# recording ten times longer, ten times the reports.
cli=$root/build/native/bin/radar-cli
sim=$root/build/native/bin/radar-sim
"$sim" --link "$work/radar" --rate 1000 --scenario empty >"$work/sim.out" 2>&1 &
simPid=$!
trap 'kill $simPid 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do grep -q ready "$work/sim.out" && break; sleep 0.1; done
echo
echo "| radar-cli calibrate | 5 s recording: peak RSS | 50 s recording: peak RSS | ratio |"
echo "|---|---|---|---|"
short=$(peak "$cli" "$work/radar" calibrate --seconds 5)
long=$(peak "$cli" "$work/radar" calibrate --seconds 50)
echo "| about 1000 reports a second | $short KiB | $long KiB | $(python3 -c "print(f'{$long / $short:.2f}')") |"
