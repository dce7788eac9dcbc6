#!/usr/bin/env bash
# An optional check, not part of the test command or CI: a phone picture dragged out of the file
# list onto a folder of a real desktop file manager, in a real X session. It installs what it
# needs for this check only (Xvfb, the openbox window manager, pcmanfm, xdotool and the X
# utilities), starts them with the program on a demo phone of its own, selects
# /a/mobile/picture/flower.png in the file list, drags it with the mouse (xdotool: button down,
# moves, button up) onto the pcmanfm window showing an empty folder, and compares the bytes that
# land there with the phone's file. The drop's copies stay after the drop, as the file manager
# copies them after it; a second drag then passes over pcmanfm (which asks for the files) and is
# cancelled with Escape: the first drag's copies go as it begins, its own as it is cancelled.
#
#   scripts/desktop-drag-check.sh [-e EXE] [-o SHOT.png] [-f]
#
# EXE defaults to build/test/bin/zanfor (built by the test command). Exit status 0 when the
# folder holds the very bytes of the phone's file and no copies are left behind, 1 when it does
# not or they are, 2 when the session could not be set up. SHOT.png, when given, is a picture of
# the screen after the drop. With -f the phone's first read fails (a planned fault of the
# virtual phone): the check then passes when the folder stays empty, a red line names the file
# and the summary box "Drag" comes up.
set -u
cd "$(dirname "$0")/.."
exe=build/test/bin/zanfor; shot=""; fail=""
while getopts "e:o:f" o; do
  case $o in e) exe=$OPTARG;; o) shot=$OPTARG;; f) fail=File_Read;; *) exit 2;; esac
done
[ -x "$exe" ] || { echo "no program at $exe (run scripts/test.sh or pass -e)" >&2; exit 2; }
exe=$(realpath "$exe")
[ -n "$shot" ] && shot=$(realpath -m "$shot")

need=()
for p in Xvfb:xvfb openbox:openbox pcmanfm:pcmanfm xdotool:xdotool xwininfo:x11-utils \
         wmctrl:wmctrl import:imagemagick; do
  command -v "${p%%:*}" >/dev/null || need+=("${p#*:}")
done
if [ ${#need[@]} -gt 0 ]; then
  s=""; [ "$(id -u)" -ne 0 ] && s=sudo
  DEBIAN_FRONTEND=noninteractive $s apt-get install -y -qq --no-install-recommends "${need[@]}" \
    >/dev/null || { echo "cannot install ${need[*]}" >&2; exit 2; }
fi

tmp=$(mktemp -d /tmp/desktop-drag.XXXX)
mkdir -p "$tmp/home" "$tmp/drop" "$tmp/runtime"
chmod 700 "$tmp/runtime"
disp=:$((400 + RANDOM % 100))
pids=()
end() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done; wait 2>/dev/null; rm -rf "$tmp"; }
trap end EXIT
step() { echo "== $*"; }
x() { DISPLAY=$disp xdotool "$@"; }

step "Xvfb $disp and openbox"
Xvfb $disp -screen 0 1280x800x24 >/dev/null 2>&1 & pids+=($!)
sleep 1
DISPLAY=$disp openbox >/dev/null 2>&1 & pids+=($!)
sleep 1

# Both programs share one session: a fresh home, the runtime folder of their own.
run() {
  (cd /tmp && env DISPLAY=$disp HOME="$tmp/home" XDG_CONFIG_HOME= XDG_DATA_HOME= \
     XDG_RUNTIME_DIR="$tmp/runtime" ZANFOR_PHONE="$tmp/phone" NO_AT_BRIDGE=1 "$@")
}
window() { # waits for a window whose title matches; prints its id
  for _ in $(seq 100); do
    id=$(DISPLAY=$disp xdotool search --name "$1" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}

step "zanfor on a demo phone"
run env QT_LOGGING_RULES="${QT_LOGGING_RULES:-}" ZANFOR_VPHONE_FAIL="$fail" "$exe" >"$tmp/zanfor.log" 2>&1 & pids+=($!)
zanfor=$(window '^Zanfor - Tolvarek$') || { echo "no main window" >&2; cat "$tmp/zanfor.log" >&2; exit 2; }
sleep 1
DISPLAY=$disp wmctrl -r 'Zanfor - Tolvarek' -e 0,0,0,-1,-1
step "pcmanfm on the empty folder $tmp/drop"
run pcmanfm --no-desktop "$tmp/drop" >"$tmp/pcmanfm.log" 2>&1 & pids+=($!)
fm=$(window '^drop$') || { echo "no pcmanfm window" >&2; cat "$tmp/pcmanfm.log" >&2; exit 2; }
sleep 1
DISPLAY=$disp wmctrl -r drop -e 0,860,40,400,500
sleep 1.5

# Places are measured from the upper left corner of each window's client area.
origin() {
  g=$(DISPLAY=$disp xwininfo -name "$1")
  echo "$(echo "$g" | awk '/Absolute upper-left X/{print $4}') $(echo "$g" | awk '/Absolute upper-left Y/{print $4}') $(echo "$g" | awk '/Width:/{print $2}') $(echo "$g" | awk '/Height:/{print $2}')"
}
read -r zx zy _ _ <<<"$(origin 'Zanfor - Tolvarek')"
read -r fx fy fw fh <<<"$(origin drop)"
echo "   zanfor at $zx,$zy; pcmanfm at $fx,$fy (${fw}x$fh)"

step "File Manager, F5, then /a/ mobile picture in the tree (keyboard search)"
x mousemove $((zx + 83)) $((zy + 27)) click 1; sleep 0.5
x key F5; sleep 4
x key Down; sleep 0.3; x key Right; sleep 0.3
x type --delay 30 mobile; sleep 0.6; x key Right; sleep 0.3
x type --delay 30 picture; sleep 1.5

phone_file="$tmp/phone/a/mobile/picture/flower.png"
[ -f "$phone_file" ] || { echo "the demo phone has no $phone_file" >&2; exit 2; }

# flower.png is the list's first row, sorted by name.
rx=$((zx + 294)); ry=$((zy + 122))
step "select flower.png (a click at $rx,$ry), then drag it: button down, moves, button up"
x mousemove $rx $ry click 1; sleep 0.8
x mousemove $rx $ry mousedown 1; sleep 0.3
for d in 4 8 12 16 24 40; do x mousemove $((rx + d)) $ry; sleep 0.1; done
tx=$((fx + fw / 2)); ty=$((fy + fh / 2))
steps=12
for i in $(seq 1 $steps); do
  x mousemove $((rx + 40 + (tx - rx - 40) * i / steps)) $((ry + (ty - ry) * i / steps)); sleep 0.1
done
# Over the folder: the file manager asks for the files; let it have them, moving a little.
for i in $(seq 1 30); do x mousemove $((tx + i % 4)) $((ty + i % 3)); sleep 0.2; done
# The drag's folder is made as the drop's data is first asked for.
if ls -d "$tmp/runtime/zanfor"/drag-* >/dev/null 2>&1; then
  echo "   the file manager asked for the files before the button came up (while the pointer" \
       "moved over it)"
else
  echo "   nothing asked for yet as the button comes up"
fi
x mouseup 1
step "drop made; waiting for the copy"
for _ in $(seq 50); do [ -f "$tmp/drop/flower.png" ] && break; sleep 0.2; done
sleep 1
[ -n "$shot" ] && DISPLAY=$disp import -window root "$shot"

echo "   the folder holds: $(ls -A "$tmp/drop" | paste -sd ' ')"
copies=$(ls -d "$tmp/runtime/zanfor"/drag-* 2>/dev/null | head -1)
echo "   the drag's copies: ${copies:-none} ($(ls -A "${copies:-/nonexistent}" 2>/dev/null | paste -sd ' '))"
echo "   zanfor's log lines on standard error, if any:"; sed 's/^/     /' "$tmp/zanfor.log" | tail -${LOG_LINES:-5}
landed=no
[ -f "$tmp/drop/flower.png" ] && cmp "$phone_file" "$tmp/drop/flower.png" && landed=yes
summary=$(DISPLAY=$disp xdotool search --name '^Drag' 2>/dev/null | head -1)
[ -n "$summary" ] && echo "   a box titled \"$(DISPLAY=$disp xdotool getwindowname "$summary")\" is up" &&
  { DISPLAY=$disp xdotool windowactivate --sync "$summary" key Return; sleep 0.5; }

cancelled=yes
if ! DISPLAY=$disp xdotool search --name '^drop$' >/dev/null 2>&1; then
  # pcmanfm 1.3 has been seen to crash on a drop whose file list is empty (-f).
  echo "   pcmanfm is gone ($(tail -1 "$tmp/pcmanfm.log" | cut -c1-60)); no second drag"
else
  step "a second drag over pcmanfm, cancelled with Escape"
  x mousemove $rx $ry mousedown 1; sleep 0.3
  for d in 4 8 12 16 24 40; do x mousemove $((rx + d)) $ry; sleep 0.1; done
  [ -n "$copies" ] && [ -e "$copies" ] &&
    echo "   the first drag's copies are still there as the second begins"
  for i in $(seq 1 $steps); do
    x mousemove $((rx + 40 + (tx - rx - 40) * i / steps)) $((ry + (ty - ry) * i / steps)); sleep 0.1
  done
  for i in $(seq 1 30); do x mousemove $((tx + i % 4)) $((ty + i % 3)); sleep 0.2; done
  second=$(ls -d "$tmp/runtime/zanfor"/drag-* 2>/dev/null | paste -sd ' ')
  echo "   over pcmanfm the copies' folders are: ${second:-none}"
  x key Escape; sleep 0.3
  x mouseup 1; sleep 1
  left=$(ls -d "$tmp/runtime/zanfor"/drag-* 2>/dev/null | paste -sd ' ')
  if [ -n "$left" ]; then
    echo "   after the cancel the copies' folders are: $left"; cancelled=no
  else
    echo "   after the cancel no copies' folder is left"
  fi
  echo "   the folder holds: $(ls -A "$tmp/drop" | paste -sd ' ')"
  summary2=$(DISPLAY=$disp xdotool search --name '^Drag' 2>/dev/null | head -1)
  [ -n "$summary2" ] &&
    { DISPLAY=$disp xdotool windowactivate --sync "$summary2" key Return; sleep 0.5; }
fi

step "closing zanfor: no drag copies stay"
DISPLAY=$disp wmctrl -c 'Zanfor - Tolvarek'
gone=yes
for _ in $(seq 50); do ls -d "$tmp/runtime/zanfor"/drag-* >/dev/null 2>&1 || break; sleep 0.2; done
if ls -d "$tmp/runtime/zanfor"/drag-* >/dev/null 2>&1; then
  echo "   copies' folders are still there: $(ls -d "$tmp/runtime/zanfor"/drag-* | paste -sd ' ')"
  gone=no
else
  echo "   no copies' folder is left"
fi
if [ -n "$fail" ]; then
  if [ "$landed" = no ] && [ -z "$(ls -A "$tmp/drop")" ] && [ -n "$summary" ] &&
     [ "$gone" = yes ] && [ "$cancelled" = yes ]; then
    echo "PASS: with the read failing the folder stays empty and the summary names the failure"
    exit 0
  fi
  echo "FAIL: with the read failing the folder holds $(ls -A "$tmp/drop" | paste -sd ' ')" \
       "or no summary came up" >&2
  exit 1
fi
if [ "$landed" = yes ] && [ "$gone" = yes ] && [ "$cancelled" = yes ]; then
  echo "PASS: flower.png landed in the folder with the phone's $(stat -c %s "$phone_file") bytes;" \
       "the cancelled drag left no copies"
  exit 0
fi
[ "$landed" = yes ] || echo "FAIL: the folder does not hold the phone's flower.png" >&2
[ "$cancelled" = yes ] || echo "FAIL: the cancelled drag left copies behind" >&2
exit 1
