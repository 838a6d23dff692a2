# The module vanishes while a calibration records (the simulator hangs up 20 s after it
# started): the program says so once, as it does while reporting, and the calibration ends with
# it: its window goes, no proposal opens, and the next calibration asks for a connection.

printf '<?xml version="1.0"?>\n<AppConfig Language="ENG" CalibrationCountdown="1" CalibrationSeconds="60" />\n' \
  >"$E2E_PROGRAM_DIR/appConfig.xml"
calibrate=384 # the window menu's command
start_program
drv combo-select 1101 "$E2E_PORT"
drv click 1103
wait_eq Disconnect get-text 1103
drv syscommand $calibrate
drv msgbox >/dev/null
drv msgbox-answer IDOK
E2E_WAIT=15 wait_match '^Recording the empty room' get-text 2081

box=$(drv msgbox 30000)
expect_contains "$box" $'caption=Error\nicon=error\n' "box after the hang-up"
expect_eq "${box#*text=}" "The connection to the module was lost. Check the cable, then press Connect." "box text"
drv msgbox-answer IDOK
expect_eq "$(drv popup '#32770')" none "windows left open after the loss"
expect_eq "$(drv get-text 1103)" Connect "Connect after the loss"
expect_eq "$(drv get-text 1105)" Start "Start after the loss"
drv syscommand $calibrate
expect_msgbox Error error "Connect to the module first."
drv msgbox-answer IDOK
