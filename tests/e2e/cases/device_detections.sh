# The detections window during a live run of the fan scenario (moving gate 4's energy far over
# its threshold for a second every ten): it lists each detection with gate 4 named as its cause
# and each end, its moving heat map shows the crossings in the hot scale on gate 4's row and
# nowhere else; Advise shows the advice
# in the sensitivity dialog and Confirm writes it. Screenshots of the window in both languages
# go to the test's folder for the README.

tools=$(cd "$(dirname "${BASH_SOURCE[0]}")/../tools" && pwd)
detections_command=400 # the window menu's Detections
fan_gate=4
rows_of() { drv list-rows 2103; }

run_in() { # LANGUAGE DISCONNECT STOP SCREENSHOT: a run with the window open, looked at and photographed
  printf '<?xml version="1.0"?>\n<AppConfig Language="%s" DebugMode="1" />\n' "$1" >"$E2E_PROGRAM_DIR/appConfig.xml"
  start_program
  drv combo-select 1101 "$E2E_PORT"
  drv click 1103
  wait_eq "$2" get-text 1103
  drv click 1105
  wait_eq "$3" get-text 1105
  drv syscommand $detections_command
  wait_match '.+' get-text 2105
  # Two bursts at least: the simulator's fan blows at every tenth second of its own clock.
  local waited=0
  until [ "$(rows_of | grep -c "gate $fan_gate moving\|$fan_gate 号门 运动")" -ge 2 ] || [ $waited -ge 40 ]; do
    sleep 1
    waited=$((waited + 1))
  done
  # The pointer off the windows: over a chart it shows the chart's read-out tip, over the list.
  drv mouse 1279 1023
  sleep 1
  screenshot "$E2E_WORK/$4"
}

run_in CHS 断开设备 停止 detections-zh.png
expect_match "$(rows_of)" $'\t检测到：运动\t337 cm\t'"$fan_gate"' 号门 运动 [0-9]+ > [0-9]+' "a detection in Chinese"
stop_program

# In English, the whole of it; its Confirm changes the module's thresholds, so it comes last.
run_in ENG Disconnect Stop detections-en.png
rows=$(rows_of)
printf '%s\n' "$rows" >"$E2E_WORK/rows.txt"
detected=$(grep -c $'\tDetected: moving\t' <<<"$rows")
[ "$detected" -ge 2 ] || fail "detections listed: $rows"
# Every detection is the fan's: gate 4 moving over its threshold of 40, at the gate's distance.
while IFS=$'\t' read -r _ _ event distance cause; do
  [ "$event" = "Detected: moving" ] || continue
  expect_eq "$distance" "337 cm" "a detection's distance"
  expect_match "$cause" "^gate $fan_gate moving [0-9]+ > 40 \(\+[0-9]+\)$" "a detection's cause"
done <<<"$rows"
grep -q $'\tNo one\t' <<<"$rows" || fail "no end listed: $rows"

# The moving heat map: hot pixels on gate 4's row, none on the others; the motionless one cool.
drv capture 2101 "$E2E_WORK/moving.bmp"
read -r -a hot <<<"$(python3 "$tools/heat_rows.py" "$E2E_WORK/moving.bmp" 9)"
[ "${hot[$fan_gate]}" -gt 0 ] || fail "no hot pixel on gate $fan_gate's row: ${hot[*]}"
expect_eq "$(printf '%s\n' "${hot[@]}" | awk -v g=$fan_gate 'NR - 1 != g' | sort -u)" "0" "hot pixels on other rows"
drv capture 2102 "$E2E_WORK/motionless.bmp"
expect_eq "$(python3 "$tools/heat_rows.py" "$E2E_WORK/motionless.bmp" 9)" "0 0 0 0 0 0 0 0 0" "motionless heat map"

# Advise while reporting shows gate 4's threshold raised above the fan and the others as they
# were; it stays through Stop (no session state holds it, unlike a calibration's proposal), and
# then Confirm writes the table.
drv click 2104
wait_match '.+' list-rows 2001
expect_eq "$(drv enabled 1)" 0 "Confirm while reporting"
drv click 1105
wait_eq Start get-text 1105
# Reviewed as a calibration's proposal is: the line under the table, and beside each gate the
# highest energy over its threshold in the run, on gate 4's moving column alone.
expect_match "$(drv get-text 2082)" \
  "^[0-9]+ detections in this run, none with these values\.$" "the advice's line"
row=$(drv list-rows 2001 | sed -n "$((fan_gate + 1))p")
advised=$(cut -f 2 <<<"$row") highest=$(cut -f 4 <<<"$row")
[ "$advised" -gt 60 ] && [ "$advised" -le 70 ] || fail "gate $fan_gate's advised threshold: $advised"
expect_eq "$highest" "$advised" "gate $fan_gate's highest energy"
expect_eq "$(drv list-rows 2001 | sed -n 4p | cut -f 2-5 | tr '\t' ' ')" "40 40 - -" "gate 3, left as it was"
screenshot "$E2E_WORK/advice-en.png"
start=$(wc -l <"$E2E_RECORD")
drv click 1
expect_msgbox Prompt information "Write Configuration Succefully"
drv msgbox-answer IDOK
written=$(python3 "$tools/record_commands.py" "$E2E_RECORD" "$((start + 1))" | grep -c "^0x0064 $fan_gate,$advised,40 0$")
expect_eq "$written" 1 "the advised threshold written"
stop_program

