#!/usr/bin/env python3
"""export_matches_log.py CSV LOG MIN_ROWS: the exported distance history is a stretch of the
reports in the log: its header, at least MIN_ROWS rows of ISO 8601 times with their UTC offset,
in order and a report period apart (50..400 ms at ten a second), whose state and distance in cm
are those of consecutive "State=" lines of the log. Prints the row count."""
import datetime
import re
import sys

csv_path, log_path, min_rows = sys.argv[1], sys.argv[2], int(sys.argv[3])
lines = open(csv_path, newline="").read().split("\r\n")
if lines[0] != "time,state,distance_cm" or lines[-1] != "":
    sys.exit(f"bad header or ending: {lines[0]!r} ... {lines[-1]!r}")
rows = [line.split(",") for line in lines[1:-1]]
if len(rows) < min_rows:
    sys.exit(f"only {len(rows)} rows")
times = [datetime.datetime.fromisoformat(row[0]) for row in rows]
if any(t.utcoffset() is None for t in times) or not all(re.fullmatch(
        r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d\d:\d\d", row[0]) for row in rows):
    sys.exit("a time is not ISO 8601 with milliseconds and an offset")
gaps = [(b - a).total_seconds() * 1000 for a, b in zip(times, times[1:])]
if any(g < 50 or g > 400 for g in gaps):
    sys.exit(f"rows not a report period apart: {min(gaps)}..{max(gaps)} ms")
# The exported time is close to now (within a day, whatever the machine's zone).
if abs((datetime.datetime.now(datetime.timezone.utc) - times[-1]).total_seconds()) > 3600:
    sys.exit(f"the last time {rows[-1][0]} is not near now")
exported = [(int(row[1]), int(row[2])) for row in rows]
logged = [(int(m.group(1)), int(m.group(2))) for m in
          re.finditer(r"State=(\d+), M_D=\d+, M_S=\d+, ML_D=\d+, ML_S=\d+, R_D=(\d+)", open(log_path).read())]
for start in range(len(logged) - len(exported) + 1):
    if logged[start:start + len(exported)] == exported:
        break
else:
    sys.exit(f"the {len(exported)} exported samples are not a stretch of the {len(logged)} logged reports")
print(len(rows))
