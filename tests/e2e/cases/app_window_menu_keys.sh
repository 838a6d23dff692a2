# Alt+Space, then the letter of each of the program's window-menu commands, in both languages:
# the command runs (its box or file dialog opens), and the window is neither closed nor resized,
# as it would be if a letter were one of the menu's own (Restore, Move, Size, Minimize,
# Maximize, Close).

for language in eng CHS; do
  printf '<?xml version="1.0"?>\n<AppConfig Language="%s" />\n' "$language" >"$E2E_PROGRAM_DIR/appConfig.xml"
  start_program
  size=$(drv rect)
  if [ "$language" = eng ]; then
    error=Error connect_first="Connect to the module first."
    nothing="There is nothing to export yet: start reporting or replay a capture first."
  else
    error=错误 connect_first=请先连接设备。 nothing=还没有可导出的内容：请先开始上报或回放采集文件。
  fi

  drv menu-key b # calibrate: without a link it says what to do first
  expect_msgbox "$error" error "$connect_first"
  drv msgbox-answer IDOK
  for letter in v l p f; do # save and load parameters, replay and replay fast: a file dialog each
    drv menu-key "$letter"
    drv file-dialog --cancel >/dev/null || fail "no file dialog after Alt+Space, $letter ($language)"
  done
  drv menu-key e # export: before any run there is nothing to export
  expect_msgbox "$error" error "$nothing"
  drv msgbox-answer IDOK
  drv menu-key d # detections: its window opens beside this one, its list empty
  wait_match '.+' get-text 2105
  expect_eq "$(drv list-rows 2103)" "" "detections before any run ($language)"

  expect_eq "$(drv rect)" "$size" "the window's size after the letters ($language)"
  drv title >/dev/null || fail "the window is gone after the letters ($language)"
  stop_program
done
