# The gate edits take only digits: a letter typed into 1201 leaves its text and shows the tip
# balloon just under the edit. Text that never came as typed characters (a paste over the
# whole text, the Delete key) is checked against the limits when the edit is left.

printf '<?xml version="1.0"?>\n<AppConfig Language="ENG" DistanceUnit="1" />\n' >"$E2E_PROGRAM_DIR/appConfig.xml"
start_program
expect_eq "$(drv popup BALLOONWND)" none "balloon before typing"
drv type 1201 a
expect_eq "$(drv get-text 1201)" 8 "gate edit after a letter"
E2E_WAIT=5 wait_match '^[0-9-]+ [0-9-]+ [0-9]+ [0-9]+$' popup BALLOONWND
read -r bx by bw bh <<<"$(drv popup BALLOONWND)"
read -r ex ey ew eh _ <<<"$(drv rect 1201)"
# The balloon hangs from the edit's bottom edge, at its left.
[ $((by - (ey + eh))) -ge -4 ] && [ $((by - (ey + eh))) -le 4 ] ||
  fail "balloon at $bx $by ($bw x $bh), edit at $ex $ey ($ew x $eh)"
[ $((bx - ex)) -ge -4 ] && [ $((bx - ex)) -le 4 ] || fail "balloon at x $bx, edit at x $ex"
screenshot "$E2E_WORK/numeric-edit-tip.png"

drv paste 1201 99
expect_eq "$(drv get-text 1201)" 99 "gate edit after pasting 99"
drv type 1203 ""
wait_eq 8 get-text 1201
drv key 1204 46 # Delete over the whole text
wait_eq "" get-text 1204
drv type 1203 ""
wait_eq 1 get-text 1204
stop_program
expect_contains "$(cat "$E2E_PROGRAM_DIR/appConfig.xml")" 'DistanceUnit="1"' "the file as written"

# A value out of range, typed and left with Tab, becomes the limit and the tip says why; so does
# one in the sensitivity table. Each tip is drawn on top (its error icon's red is on the screen),
# not a blank window nor one under the dialog.
icon_pixels() { # NAME: how many pixels of the screenshot NAME.png have the error icon's red
  screenshot "$E2E_WORK/$1.png"
  convert "$E2E_WORK/$1.png" -fill black +opaque 'rgb(240,58,23)' -fill white -opaque 'rgb(240,58,23)' \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}
start_program
expect_eq "$(icon_pixels no-tip)" 0 "error-icon pixels before any tip"
drv type 1201 19
drv key 1201 9 # Tab
wait_eq 8 get-text 1201
E2E_WAIT=5 wait_match '^[0-9-]+ [0-9-]+ [0-9]+ [0-9]+$' popup BALLOONWND
sleep 0.5
[ "$(icon_pixels gate-tip)" -gt 20 ] || fail "the farthest-gate edit's tip is not drawn (gate-tip.png)"
stop_program
start_program
drv click 1213
wait_eq 1 enabled 2001
drv list-edit 2001 3 1 150
E2E_WAIT=5 wait_match '^[0-9-]+ [0-9-]+ [0-9]+ [0-9]+$' popup BALLOONWND
sleep 0.5
[ "$(icon_pixels table-tip)" -gt 20 ] || fail "the table's tip is not drawn on top (table-tip.png)"
drv click 2
stop_program
