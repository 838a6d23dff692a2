# Empty-room calibration from the window menu against the simulator's empty room, with basic
# reports to start with: refused while not connected and while reporting; the module read, then a
# 12-second recording (about 120 reports) whose proposal in the sensitivity dialog is the 99th
# percentile plus 10 of the energies in the run's capture file, worked out here on its own,
# beside the measured p99 and maximum; Confirm sends exactly those values and nothing else; the
# module sends basic reports again. Then, with a 5-second recording, too few reports are refused
# and a Cancel ends a calibration: both change nothing and leave the report kind as it was.
# device_calibration_12_gates: a module of 12 gates with a configuration of 9, calibrated right
# after Connect: the review has the module's 12 gates, judged with its own thresholds.

tools=$(cd "$(dirname "${BASH_SOURCE[0]}")/../tools" && pwd)
calibrate=384 # the window menu's command
config() { # SECONDS: the calibration's recording time, a one-second countdown, basic reports
  printf '<?xml version="1.0"?>\n<AppConfig Language="ENG" DebugMode="0" CalibrationCountdown="1" CalibrationSeconds="%s" />\n' \
    "$1" >"$E2E_PROGRAM_DIR/appConfig.xml"
}
mark() { wc -l <"$E2E_RECORD"; }
since() { python3 "$tools/record_commands.py" "$E2E_RECORD" "$(($1 + 1))"; }
kinds_and_writes() { since "$1" | grep -E '^0x006[0-4] ' || true; }
last_sent_kind() { # the engineering column of the last report the simulator sent
  "$E2E_NATIVE_BIN/capture-decode" --csv "$E2E_WORK/sim-sent.bin" | tail -n 1 | cut -d, -f 7
}
check_review() { # CAPTURE GATES: the review's line and table are what the capture's energies give
  "$E2E_NATIVE_BIN/capture-decode" --csv "$1" >"$E2E_WORK/calibration.csv"
  expected=$(python3 "$tools/calibration_proposal.py" "$E2E_WORK/calibration.csv" 10 "$2") || fail "proposal: $expected"
  read -r _ reports _ now _ proposed <<<"$(head -n 1 <<<"$expected")"
  [ "$reports" -ge 100 ] || fail "only $reports reports in the calibration's capture"
  expect_eq "$(drv get-text 2082)" "$reports reports: $now detections now, $proposed with these values." \
    "the line under the table, judged with the module's thresholds"
  expect_eq "$(drv list-rows 2001 | cut -f 2-5)" "$(tail -n +2 <<<"$expected")" "proposal and measurements"
}
confirm_writes_proposal() { # Confirm writes the proposal, one 0x0064 per gate, and nothing else
  local start written
  start=$(mark)
  drv click 1
  expect_msgbox Prompt information "Write Configuration Succefully"
  drv msgbox-answer IDOK
  written=$(since "$start" | grep '^0x0064 ' | sed -e 's/^0x0064 //' -e 's/ 0$//')
  expect_eq "$written" "$(tail -n +2 <<<"$expected" | awk -F'\t' '{ print NR - 1 "," $1 "," $2 }')" "gates written"
  expect_eq "$(since "$start" | grep -c '^0x0060 ')" 0 "farthest gates and off time left as they are"
}
ask_to_calibrate() { # SECONDS: answers the first box with OK
  drv syscommand $calibrate
  expect_msgbox Prompt information "Leave the room and keep it empty. After OK the program waits 1 s for you to leave, then records the module's reports for $1 s and proposes thresholds just above what it measured. Nothing is written until you confirm them."
  drv msgbox-answer IDOK
}

if [ "$E2E_NAME" = device_calibration_12_gates ]; then
  printf '<?xml version="1.0"?>\n<AppConfig Language="ENG" DebugMode="0" CalibrationCountdown="1" CalibrationSeconds="12" GateCountMax="9" />\n' \
    >"$E2E_PROGRAM_DIR/appConfig.xml"
  start_program
  drv combo-select 1101 "$E2E_PORT"
  drv click 1103
  wait_eq Disconnect get-text 1103
  start=$(mark)
  ask_to_calibrate 12
  E2E_WAIT=30 wait_match '^[0-9]+ reports: ' get-text 2082
  captures=("$E2E_PROGRAM_DIR"/Log/Tevo512Tool_*.dat)
  check_review "${captures[0]}" 12
  expect_eq "$(drv list-rows 2001 | wc -l)" 12 "rows of the review: the module's twelve gates"
  expect_eq "$(kinds_and_writes "$start")" $'0x0061 0\n0x0062 0\n0x0063 0' "the module read first"
  confirm_writes_proposal
  # The window now knows the module's twelve gates.
  drv click 1213
  wait_eq 1 enabled 2001
  expect_eq "$(drv list-rows 2001 | wc -l)" 12 "rows of the usual table"
  drv click 2
  stop_program
  return 0
fi

config 12
start_program
drv syscommand $calibrate
expect_msgbox Error error "Connect to the module first."
drv msgbox-answer IDOK
connect_and_start
drv syscommand $calibrate
expect_msgbox Error error "Stop reporting first: the module takes no commands while it reports."
drv msgbox-answer IDOK
drv click 1105
wait_eq Start get-text 1105
expect_eq "$(last_sent_kind)" 0 "reports before the calibration"

start=$(mark)
ask_to_calibrate 12
E2E_WAIT=15 wait_match '^Recording the empty room: [0-9]+ s left, [0-9]+ reports so far\.$' get-text 2081
screenshot "$E2E_WORK/progress.png"
expect_eq "$(drv get-text 1105)" Stop "Start/Stop while recording"
E2E_WAIT=30 wait_match '^[0-9]+ reports: ' get-text 2082
captures=("$E2E_PROGRAM_DIR"/Log/Tevo512Tool_*.dat)
expect_eq "${#captures[@]}" 2 "capture files (Start, then the calibration)"
check_review "${captures[1]}" 9
expect_eq "$(drv list-rows 2001 | cut -f 1 | head -n 2 | tr '\n' ' ')" "RG 0 RG 1 " "row labels"
screenshot "$E2E_WORK/review.png"

# The module read, recording and putting the kind back, and nothing written yet.
expect_eq "$(kinds_and_writes "$start")" $'0x0061 0\n0x0062 0\n0x0063 0' "commands of the calibration"
sleep 0.5
expect_eq "$(last_sent_kind)" 0 "reports after the calibration"

confirm_writes_proposal

# The next Sens... shows the written values in the usual table.
drv click 1213
wait_eq 1 enabled 2001
expect_eq "$(drv list-rows 2001 | head -n 1 | cut -f 1,2,3)" \
  "RG 0 Sensibility	$(tail -n +2 <<<"$expected" | head -n 1 | cut -f 1,2)" "the usual table"
expect_eq "$(drv list-rows 2001 | head -n 1 | awk -F'\t' '{ print NF }')" 3 "columns of the usual table"
drv click 2

# Five seconds give about 50 reports: refused, nothing written, the kind back as it was.
stop_program
config 5
start_program
drv combo-select 1101 "$E2E_PORT"
drv click 1103
wait_eq Disconnect get-text 1103
start=$(mark)
ask_to_calibrate 5
box=$(drv msgbox 20000)
expect_contains "$box" $'caption=Error\nicon=error\n' "refusal box"
expect_match "${box#*text=}" '^Only [0-9]+ reports came in while recording; at least 100 are needed\. Nothing was changed\.$' \
  "refusal"
drv msgbox-answer IDOK
expect_eq "$(kinds_and_writes "$start")" $'0x0061 0\n0x0062 0\n0x0063 0' "commands of the refused calibration"

# Cancel while recording: no box, nothing written, the kind back.
start=$(mark)
ask_to_calibrate 5
E2E_WAIT=15 wait_match '^Recording the empty room' get-text 2081
drv click 2
wait_eq Start get-text 1105
expect_eq "$(kinds_and_writes "$start")" $'0x0061 0\n0x0062 0\n0x0063 0' "commands of the cancelled calibration"
sleep 0.5
expect_eq "$(last_sent_kind)" 0 "reports after the cancelled calibration"

# Closing the program while it records ends the calibration first: the kind goes back.
start=$(mark)
ask_to_calibrate 5
E2E_WAIT=15 wait_match '^Recording the empty room' get-text 2081
drv close
wait_program_exit || fail "the program did not end after WM_CLOSE while recording"
expect_eq "$(kinds_and_writes "$start")" $'0x0061 0\n0x0062 0\n0x0063 0' "commands of closing while recording"
