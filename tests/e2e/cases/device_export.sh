# Export from the window menu while the walk-in scenario reports, and again after Stop: the CSV
# is the run's record (every report with its time) as far as it goes; the PNG is the
# three charts one below the other as ImageMagick reads them; both are named after the run's
# capture file in the Log folder (NAME_export, then NAME_export_2: an export never replaces a
# file, nor the run's record NAME.csv), which the message box says.

printf '<?xml version="1.0"?>\n<AppConfig Language="ENG" DebugMode="1" />\n' >"$E2E_PROGRAM_DIR/appConfig.xml"
export_command=304 # the window menu's Export
exported() { # runs Export; prints the base path the box names (Windows form)
  local box
  drv syscommand $export_command
  box=$(drv msgbox)
  expect_contains "$box" "caption=Prompt"$'\n' "export box"
  drv msgbox-answer IDOK
  [[ $box =~ text=The\ run\'s\ reports\ and\ the\ charts\ were\ saved\ as\ (.*)\.csv\ and\ (.*)\.png\. ]] ||
    fail "export box: $box"
  expect_eq "${BASH_REMATCH[2]}" "${BASH_REMATCH[1]}" "the two names"
  echo "${BASH_REMATCH[1]}"
}

start_program
# Before any run there is nothing to export, and no file is written.
drv syscommand $export_command
expect_msgbox Error error "There is nothing to export yet: start reporting or replay a capture first."
drv msgbox-answer IDOK
expect_eq "$(ls "$E2E_PROGRAM_DIR/Log" | grep -c -v '\.log$')" 0 "files in Log before any run"
connect_and_start
sleep 8
base=$(exported)
capture=("$E2E_PROGRAM_DIR"/Log/Tevo512Tool_*.dat)
name=$(basename "${capture[0]}" .dat)
expect_eq "${base##*\\}" "${name}_export" "export name"
csv=$E2E_PROGRAM_DIR/Log/${name}_export.csv png=$E2E_PROGRAM_DIR/Log/${name}_export.png
rows=$(grep -c '' "$csv")
[ "$rows" -gt 50 ] || fail "an export of $rows rows after 8 s of reports"
# Beside them the run's detections: the walk-in is one, with its cause.
detections=$E2E_PROGRAM_DIR/Log/${name}_export_detections.csv
expect_eq "$(head -n 1 "$detections" | tr -d '\r')" "time,event,state,distance_cm,duration_ms,finding,causes" "detections header"
expect_match "$(sed -n 2p "$detections" | tr -d '\r')" '^[0-9T:.+-]+,start,(moving|motionless|both),[0-9]+,,gatesOver,[0-9]+:(moving|motionless):[0-9]+>[0-9]+' "the first detection"

# The picture: the three charts where they are in the window, inside their two-pixel frames;
# each chart's corner pixels are its own, the white between them is the background.
left=100000 top=100000 right=0 bottom=0
for chart in 1600 1601 1602; do
  read -r x y w h _ <<<"$(drv rect $chart)"
  left=$((x + 2 < left ? x + 2 : left)) top=$((y + 2 < top ? y + 2 : top))
  right=$((x + w - 2 > right ? x + w - 2 : right)) bottom=$((y + h - 2 > bottom ? y + h - 2 : bottom))
done
expect_eq "$(identify -format '%m %w %h' "$png")" "PNG $((right - left)) $((bottom - top))" "picture"
read -r mx my mw mh _ <<<"$(drv rect 1601)"
read -r dx dy dw dh _ <<<"$(drv rect 1602)"
gap=$(convert "$png" -format '%[pixel:p{'$((mx - left))','$((dy - top - 1))'}]' info:)
expect_eq "$gap" "srgba(255,255,255,1)" "between the charts"
colours=$(convert "$png" -format '%k' info:)
[ "$colours" -gt 20 ] || fail "the picture has only $colours colours"

# After Stop, Export still has the run's history, now complete.
drv click 1105
wait_eq Start get-text 1105
first=$(md5sum "$csv" "$png")
base=$(exported)
expect_eq "${base##*\\}" "${name}_export_2" "export name after Stop"
expect_eq "$(md5sum "$csv" "$png")" "$first" "the first export after the second"
# The picture after Stop still has the run's bands behind the distance line: the colours that
# fill most of the distance chart while it reported (its bands) fill it after Stop too.
read -r dx dy dw dh _ <<<"$(drv rect 1602)"
plot_colours() { # PNG: the three colours that cover most of the distance chart, with their counts
  convert "$1" -crop "$((dw - 4))x$((dh - 4))+$((dx + 2 - left))+$((dy + 2 - top))" +repage -format %c histogram:info:- |
    sort -rn | head -n 3
}
while read -r count colour; do
  [ "$count" -gt 200 ] || continue
  plot_colours "$E2E_PROGRAM_DIR/Log/${name}_export_2.png" | grep -q " $colour" ||
    fail "the band colour $colour of the run is gone from the picture after Stop"
done < <(plot_colours "$png" | sed -n 's/^ *\([0-9]*\):.*\(#[0-9A-F]*\).*/\1 \2/p')

# The first export was the record as far as it went; the second is all of it.
record=$E2E_PROGRAM_DIR/Log/$name.csv
cmp -s -n "$(stat -c %s "$csv")" "$csv" "$record" || fail "the export while reporting is not the start of the record"
cmp -s "$E2E_PROGRAM_DIR/Log/${name}_export_2.csv" "$record" || fail "the export after Stop is not the run's record"
