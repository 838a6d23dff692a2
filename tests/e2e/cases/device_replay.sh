# Replay of a capture from the window menu: a run against the simulator's walk-in scenario (with
# garbage and broken tails) makes a capture; replayed fast, its reports and broken frames are
# logged exactly as in the live run, with the title naming the file while it runs. Replayed at
# the recorded pace with the port closed, the charts fill and Stop ends it. Its export is named
# as a replay's and holds the capture's record. A file with no frame in its first 64 KiB is
# refused. The fast replay keeps a pause of the run, ten times shorter. The export of the fast replay leaves the run's export as it was, and its distance
# chart spans the time the run took, as the run's did.

printf '<?xml version="1.0"?>\n<AppConfig Language="ENG" DebugMode="1" />\n' >"$E2E_PROGRAM_DIR/appConfig.xml"
replay=352 replay_fast=368 # the window menu's commands
winpath() { local p="Z:$1"; echo "${p//\//\\}"; }
# The report and broken-frame lines of the log in the lines sed's RANGE picks.
logged() {
  cat "$E2E_PROGRAM_DIR"/Log/Tevo512Tool_*.log | sed -n 's/^[0-9-]* [0-9:.]* //p' | tr -d '\r' |
    sed -n "$1p" | grep -E '^(State=|Tailer TAG Invalid!)'
}
replays='/^Replay of .* started/,/^Replay ended/'
tools=$(cd "$(dirname "${BASH_SOURCE[0]}")/../tools" && pwd)
export_run() { # runs Export; prints its box
  drv syscommand 304
  drv msgbox
  drv msgbox-answer IDOK >/dev/null
}
# How many columns of an exported picture's distance chart show someone there.
band_columns() {
  local left=100000 top=100000 x y w h
  for chart in 1600 1601 1602; do
    read -r x y _ <<<"$(drv rect $chart)"
    left=$((x + 2 < left ? x + 2 : left)) top=$((y + 2 < top ? y + 2 : top))
  done
  read -r x y w h _ <<<"$(drv rect 1602)"
  python3 "$tools/band_columns.py" "$1" $((x + 2 - left)) $((y + 2 - top)) $((w - 4)) $((h - 4))
}

start_program
title=$(drv title)
connect_and_start
# The module pauses for five seconds in the middle of the run.
sleep 3
kill -USR1 "$KOVA_TEST_PEER_PID"
sleep 5
kill -USR2 "$KOVA_TEST_PEER_PID"
sleep 3
drv click 1105
wait_eq Start get-text 1105
capture=("$E2E_PROGRAM_DIR"/Log/Tevo512Tool_*.dat)
name=$(basename "${capture[0]}")
live=$(logged '1,$')
decoded=$("$E2E_NATIVE_BIN/capture-decode" "${capture[0]}")
expect_eq "$live" "$decoded" "the live run's lines"
expect_match "$(grep -c '^Tailer' <<<"$decoded")" '^[1-9]' "broken frames in the capture"
stem=$(basename "${capture[0]}" .dat)
export_run >/dev/null
run_export=("$E2E_PROGRAM_DIR/Log/${stem}_export".*)
expect_eq "${#run_export[@]}" 2 "the run's export"
run_export_sums=$(md5sum "${run_export[@]}")
live_bands=$(band_columns "$E2E_PROGRAM_DIR/Log/${stem}_export.png")
[ "$live_bands" -gt 5 ] || fail "the run's picture shows someone in $live_bands columns"

# Fast, over the open port: nothing goes to the module.
sent=$(wc -l <"$E2E_RECORD")
drv syscommand $replay_fast
expect_eq "$(drv file-dialog "$(winpath "${capture[0]}")")" "title=Open" "open dialog"
# It is over in well under a second: the log says when.
for _ in $(seq 150); do
  grep -q 'Replay ended' "$E2E_PROGRAM_DIR"/Log/Tevo512Tool_*.log && break
  sleep 0.2
done
wait_eq Start get-text 1105
expect_eq "$(drv title)" "$title" "title after the replay"
replayed=$(logged "$replays")
expect_eq "$replayed" "$live" "the replay's lines"
expect_eq "$(wc -l <"$E2E_RECORD")" "$sent" "commands sent by the replay"
# It kept the pause, ten times shorter: the report after it came no sooner than it was due.
python3 "$tools/replay_pause.py" "$(echo "$E2E_PROGRAM_DIR"/Log/Tevo512Tool_*.log)" 10 4 >/dev/null ||
  fail "the fast replay did not keep the run's pause"

# Its export is named as a replay's and holds the replayed capture's record; the record is as
# the live run left it.
record=${capture[0]%.dat}.csv
cp "$record" "$E2E_WORK/record-before.csv"
box=$(export_run)
expect_contains "$box" "\\Log\\${stem}_replay_export.csv and " "the export box after the replay"
cmp -s "$E2E_PROGRAM_DIR/Log/${stem}_replay_export.csv" "$record" || fail "the replay's export is not the capture's record"
cmp -s "$record" "$E2E_WORK/record-before.csv" || fail "the replay changed the run's record"
# The replay's detections are the run's, cause for cause (their times are the replay's own).
events() { cut -d, -f 2-4,6- "$1"; }
expect_eq "$(events "$E2E_PROGRAM_DIR/Log/${stem}_replay_export_detections.csv")" \
  "$(events "$E2E_PROGRAM_DIR/Log/${stem}_export_detections.csv")" "the replay's detections"
expect_match "$(sed -n 2p "$E2E_PROGRAM_DIR/Log/${stem}_export_detections.csv")" ',start,' "the run's first detection"
# A replay's times are the milliseconds into it: the first detection within its first seconds.
expect_match "$(sed -n 2p "$E2E_PROGRAM_DIR/Log/${stem}_replay_export_detections.csv")" '^[0-9]{1,5},start,' \
  "the replay's first detection"
expect_eq "$(md5sum "${run_export[@]}")" "$run_export_sums" "the run's export after the replay's"
# Ten times faster, the same chart: someone in as many columns, give or take the pace's jitter.
replay_bands=$(band_columns "$E2E_PROGRAM_DIR/Log/${stem}_replay_export.png")
[ $((replay_bands - live_bands)) -le $((live_bands / 5 + 2)) ] && [ $((live_bands - replay_bands)) -le $((live_bands / 5 + 2)) ] ||
  fail "someone in $replay_bands columns of the fast replay's chart, $live_bands of the run's"

# At the recorded pace with the port closed: the display fills; Stop ends it early.
drv click 1103
wait_eq Connect get-text 1103
expect_eq "$(drv enabled 1105)" 0 "Start without a link"
drv syscommand $replay
drv file-dialog "$(winpath "${capture[0]}")" >/dev/null
wait_eq Stop get-text 1105
expect_eq "$(drv title)" "$title - replay of $name" "title while replaying"
expect_eq "$(drv enabled 1105)" 1 "Stop of a replay without a link"
expect_eq "$(drv enabled 1103)" 0 "Connect while replaying"
expect_eq "$(drv enabled 1210)" 0 "Read while replaying"
E2E_WAIT=20 wait_eq 1 checked 1401
E2E_WAIT=20 wait_match '^[1-9][0-9]*$' get-text 1500
screenshot "$E2E_WORK/replay.png"
drv click 1105
wait_eq Start get-text 1105
expect_eq "$(drv title)" "$title" "title after Stop"
expect_eq "$(drv enabled 1105)" 0 "Start after the replay without a link"
expect_eq "$(drv enabled 1103)" 1 "Connect after the replay"
expect_eq "$(drv checked 1401) $(drv checked 1402) $(drv get-text 1500)" "0 0 0" "target display after the replay"
stopped=$(logged "$replays" | tail -n +$(($(wc -l <<<"$replayed") + 1)))
[ "$(wc -l <<<"$stopped")" -lt "$(wc -l <<<"$live")" ] || fail "the stopped replay ran to the end"
expect_eq "$stopped" "$(head -n "$(wc -l <<<"$stopped")" <<<"$live")" "the stopped replay's lines"

# 64 KiB of noise before the first frame: not a capture.
junk=$E2E_WORK/junk.dat
head -c 65536 /dev/zero >"$junk"
cat "${capture[0]}" >>"$junk"
drv syscommand $replay
drv file-dialog "$(winpath "$junk")" >/dev/null
expect_msgbox Error error "$(winpath "$junk") holds no report of the module in its first 64 KiB: it is not a capture. Nothing was replayed."
drv msgbox-answer IDOK
expect_eq "$(drv get-text 1105)" Start "Start after the refusal"
stop_program
