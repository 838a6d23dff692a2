#!/usr/bin/env python3
"""calibration_proposal.py CSV [MARGIN [GATES]]: what an empty-room calibration should propose for
the engineering reports of a capture-decode --csv table from a module of GATES gates (default 9)
with its factory settings, worked out on its own: a first line "reports N now D proposed P" (N
engineering reports; D of them detected with the factory thresholds and the farthest gates at the
highest gate, P with the proposal; a threshold of 0 is not judged, as the module does not), then one line per gate with its proposed
moving and motionless thresholds and each kind's "p99 / max", separated by tabs, as the
sensitivity dialog shows them. The percentile is the nearest rank: the ceil(0.99 n)-th smallest."""
import csv
import sys

margin = int(sys.argv[2]) if len(sys.argv) > 2 else 10
gates = int(sys.argv[3]) if len(sys.argv) > 3 else 9
# The nine-gate factory tables, their last value repeated for further gates.
DEFAULT_MOVING = ([50, 50, 40, 40, 40, 40, 30, 30, 30] + [30] * gates)[:gates]
DEFAULT_MOTIONLESS = ([0, 0, 40, 40, 40, 40, 15, 15, 15] + [15] * gates)[:gates]
FARTHEST = gates - 1

rows = [row for row in csv.DictReader(open(sys.argv[1])) if row["engineering"] == "1"]


def energies(kind, gate):
    return [int(row[f"{kind}{gate}"]) for row in rows if row.get(f"{kind}{gate}", "") != ""]


def p99(values):
    ordered = sorted(values)
    rank = max((99 * len(ordered) + 99) // 100, 1)
    return ordered[rank - 1]


def detections(moving, motionless):
    def above(row, kind, thresholds):
        return any(row.get(f"{kind}{g}", "") != "" and thresholds[g] > 0 and int(row[f"{kind}{g}"]) > thresholds[g]
                   for g in range(FARTHEST + 1))
    return sum(1 for row in rows if above(row, "m", moving) or above(row, "s", motionless))


proposal = {}
lines = []
for gate in range(gates):
    cells = []
    for kind in ("m", "s"):
        values = energies(kind, gate)
        proposal.setdefault(kind, []).append(min(p99(values) + margin, 100))
        cells.append(f"{p99(values)} / {max(values)}")
    lines.append(f"{proposal['m'][gate]}\t{proposal['s'][gate]}\t{cells[0]}\t{cells[1]}")
print(f"reports {len(rows)} now {detections(DEFAULT_MOVING, DEFAULT_MOTIONLESS)} "
      f"proposed {detections(proposal['m'], proposal['s'])}")
print("\n".join(lines))
