#!/usr/bin/env python3
"""record_matches.py RECORD DECODED LOG: the run record the program wrote beside a capture holds
the same rows as the record capture-decode makes of that capture (every frame in order, at its
offset), and a time for each: never falling, and within a second of the log line of the same
report or broken frame. Prints the number of rows; exits 1 (with the reason) otherwise."""
import csv
import datetime
import re
import sys

if len(sys.argv) != 4:
    sys.exit(__doc__)
record = list(csv.reader(open(sys.argv[1], newline="")))
decoded = list(csv.reader(open(sys.argv[2], newline="")))
if record[0] != decoded[0]:
    sys.exit("headers differ: %s against %s" % (record[0], decoded[0]))
rows = record[1:]
if [r[1:] for r in rows] != [d[1:] for d in decoded[1:]]:
    for number, (r, d) in enumerate(zip(rows, decoded[1:]), 2):
        if r[1:] != d[1:]:
            sys.exit("line %d differs: %s against %s" % (number, r, d))
    sys.exit("%d rows against %d decoded" % (len(rows), len(decoded) - 1))
times = [datetime.datetime.fromisoformat(r[0]) for r in rows]
for number in range(1, len(times)):
    if times[number] < times[number - 1]:
        sys.exit("the time falls at line %d: %s after %s" % (number + 2, rows[number][0], rows[number - 1][0]))

logged = []
pattern = re.compile(r"^(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3}) (State=|Tailer TAG Invalid!)")
for line in open(sys.argv[3], encoding="latin-1"):
    found = pattern.match(line)
    if found:
        logged.append(datetime.datetime.strptime(found.group(1), "%Y-%m-%d %H:%M:%S.%f"))
told = [t for t, r in zip(times, rows) if r[2] in ("basic", "engineering", "broken")]
if len(told) != len(logged):
    sys.exit("%d reports and broken frames in the record, %d in the log" % (len(told), len(logged)))
for number, (t, at) in enumerate(zip(told, logged)):
    if abs(t.replace(tzinfo=None) - at) > datetime.timedelta(seconds=1):
        sys.exit("report %d: recorded at %s, logged at %s" % (number + 1, t, at))
print(len(rows))
