# Ten minutes' worth of reports fed fast (the simulator at a thousand a second for six seconds
# and more) with a distance chart of five seconds: Export after Stop holds every report the
# module sent, in order and with its time, not only those the chart still shows.

printf '<?xml version="1.0"?>\n<AppConfig Language="ENG" DebugMode="1" DistanceUnit="0" DistanceCount="5" />\n' \
  >"$E2E_PROGRAM_DIR/appConfig.xml"
tools=$(cd "$(dirname "${BASH_SOURCE[0]}")/../tools" && pwd)

start_program
connect_and_start
# Until the capture holds over 6,000 engineering reports of 45 bytes.
for _ in $(seq 300); do
  capture=("$E2E_PROGRAM_DIR"/Log/Tevo512Tool_*.dat)
  [ "$(stat -c %s "${capture[0]}" 2>/dev/null || echo 0)" -gt 280000 ] && break
  sleep 0.2
done
drv click 1105
wait_eq Start get-text 1105
expect_capture_as_sent 100000
capture=("$E2E_PROGRAM_DIR"/Log/Tevo512Tool_*.dat)
name=$(basename "${capture[0]}" .dat)

drv syscommand 304
box=$(drv msgbox)
drv msgbox-answer IDOK
expect_contains "$box" "\\Log\\${name}_export.csv and " "the export box"
export=$E2E_PROGRAM_DIR/Log/${name}_export.csv

# Every frame the module sent, at its offset, with rising times.
cp "${capture[0]}" "$E2E_WORK/copy.dat"
"$E2E_NATIVE_BIN/capture-decode" --record "$E2E_WORK/copy.dat" >/dev/null || fail "capture-decode --record"
rows=$(python3 "$tools/record_matches.py" "$export" "$E2E_WORK/copy.csv" "$E2E_PROGRAM_DIR"/Log/Tevo512Tool_*.log 2>&1) ||
  fail "export: $rows"
[ "$rows" -ge 6000 ] || fail "an export of $rows reports, less than ten minutes' worth"
# Over five times as long as the chart shows.
first=$(sed -n '2s/,.*//p' "$export") last=$(tail -n 1 "$export" | sed 's/,.*//')
span=$(python3 -c "import datetime, sys; f = datetime.datetime.fromisoformat
print((f(sys.argv[2]) - f(sys.argv[1])).total_seconds())" "$first" "$last")
python3 -c "import sys; sys.exit(float(sys.argv[1]) < 5.5)" "$span" || fail "the export spans only $span s"
stop_program
