# Parameter files from the window menu against the simulator: the module's parameters saved to a
# file; the module changed (Reset); the file loaded, which shows its values in the controls and
# the sensitivity dialog and sends nothing; Config writing them; a Read showing what was saved.
# A file for another gate count, a file that is not one and a cancelled dialog change nothing.

tools=$(cd "$(dirname "${BASH_SOURCE[0]}")/../tools" && pwd)
printf '<?xml version="1.0"?>\n<AppConfig Language="ENG" />\n' >"$E2E_PROGRAM_DIR/appConfig.xml"
save=320 load=336 # the window menu's commands
mark() { wc -l <"$E2E_RECORD"; }
since() { python3 "$tools/record_commands.py" "$E2E_RECORD" "$(($1 + 1))"; }
shown() { # the farthest gates, the off time and the sensitivity dialog's table
  echo "$(drv get-text 1201) $(drv get-text 1202) $(drv get-text 1203) |$(drv list-rows 2001 | cut -f 2,3 |
    tr '\t' / | tr '\n' ' ')"
}
winpath() { local p="Z:$1"; echo "${p//\//\\}"; }
read_parameters() {
  drv click 1210
  expect_msgbox Prompt information "Read Configuration Succefully"
  drv msgbox-answer IDOK
}
profile=$E2E_WORK/site.xml

start_program
drv combo-select 1101 "$E2E_PORT"
drv click 1103
wait_eq Disconnect get-text 1103

# The module's parameters: farthest gates 5 and 3, off time 42, gate 4 at 61/7.
drv set-text 1201 5
drv set-text 1202 3
drv set-text 1203 42
drv click 1213
wait_eq 1 enabled 2001
drv list-edit 2001 4 1 61
drv list-edit 2001 4 2 7
drv click 1
expect_msgbox Prompt information "Write Configuration Succefully"
drv msgbox-answer IDOK
read_parameters
drv click 1213
wait_eq 1 enabled 2001
saved=$(shown)
expect_eq "$saved" "5 3 42 |50/0 50/0 40/40 40/40 61/7 40/40 30/15 30/15 30/15 " "parameters to save"
drv click 2

drv syscommand $save
expect_eq "$(drv file-dialog "$(winpath "$profile")")" "title=Save As" "save dialog"
expect_msgbox Prompt information "The parameters were saved to $(winpath "$profile")."
drv msgbox-answer IDOK
expect_file "$profile"
expect_contains "$(cat "$profile")" '<ParameterProfile Gates="9" MovingMaxGate="5" MotionlessMaxGate="3" OffTime="42">' \
  "profile file"
expect_contains "$(cat "$profile")" '<Gate Index="4" Moving="61" Motionless="7" />' "profile file"

# Another module state: Reset writes the file's defaults.
drv click 1212
expect_msgbox Prompt information "Write Configuration Succefully"
drv msgbox-answer IDOK
read_parameters
drv click 1213
wait_eq 1 enabled 2001
expect_eq "$(shown)" "8 8 3 |50/0 50/0 40/40 40/40 40/40 40/40 30/15 30/15 30/15 " "parameters after Reset"
drv click 2

# Loading shows the file's values and sends nothing.
start=$(mark)
drv syscommand $load
expect_eq "$(drv file-dialog "$(winpath "$profile")")" "title=Open" "open dialog"
expect_msgbox Prompt information "The parameters of the file are shown. Press Config, or Confirm in the sensitivity dialog, to write them to the module."
drv msgbox-answer IDOK
wait_eq 1 enabled 2001
expect_eq "$(shown)" "$saved" "parameters loaded"
sleep 0.5
expect_eq "$(since "$start")" "" "commands of loading"
drv click 2

# Config writes them; a Read brings them back.
start=$(mark)
drv click 1211
expect_msgbox Prompt information "Write Configuration Succefully"
drv msgbox-answer IDOK
expect_eq "$(since "$start" | head -n 2 | tail -n 1)" "0x0060 5,3,42 0" "limits written"
expect_contains "$(since "$start")" "0x0064 4,61,7 0" "gate 4 written"
drv set-text 1203 1
read_parameters
drv click 1213
wait_eq 1 enabled 2001
expect_eq "$(shown)" "$saved" "parameters read after loading"
drv click 2

# Refused: a file for twelve gates, a file that is not a profile; a cancelled dialog. Nothing
# changes and nothing is sent.
sed -e 's/Gates="9"/Gates="12"/' \
  -e 's|^\([[:space:]]*\)<Gate Index="8"\(.*\)$|&\n\1<Gate Index="9"\2\n\1<Gate Index="10"\2\n\1<Gate Index="11"\2|' \
  "$profile" >"$E2E_WORK/twelve.xml"
echo 'not a profile' >"$E2E_WORK/junk.xml"
drv set-text 1203 77
start=$(mark)
drv syscommand $load
drv file-dialog "$(winpath "$E2E_WORK/twelve.xml")" >/dev/null
expect_msgbox Error error "This parameter file is for a module with 12 gates, not for this one. Nothing was changed."
drv msgbox-answer IDOK
drv syscommand $load
drv file-dialog "$(winpath "$E2E_WORK/junk.xml")" >/dev/null
expect_msgbox Error error "$(winpath "$E2E_WORK/junk.xml") is not a parameter file, or it holds a value the module cannot take. Nothing was changed."
drv msgbox-answer IDOK
drv syscommand $load
drv file-dialog --cancel >/dev/null
expect_eq "$(drv get-text 1203)" 77 "off time after the refused files"
expect_eq "$(since "$start")" "" "commands of the refused files"
# A value the module cannot take is not saved.
drv set-text 1201 9
drv syscommand $save
expect_msgbox Error error "A farthest gate or the off time shown is not a value the module takes. Nothing was saved."
drv msgbox-answer IDOK
