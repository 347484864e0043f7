#!/usr/bin/env bash
# Starts the program in its own X server with its own HOME and XDG folders:
# the splash shows, a second copy started meanwhile ends at once, the main
# window appears on the title screen, and Quit with the socket closed ends the
# program without a question.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/start_xvfb.sh"

program=${1:?usage: start_and_quit.sh <morvane>}
for tool in Xvfb xdotool xwininfo import convert; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  [ -f "$work/app.log" ] && sed 's/^/  program: /' "$work/app.log"
  exit 1
}

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
  local tenths=$1
  shift
  for ((i = 0; i < tenths; i++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

mkdir -p "$work"/{home,config,data,cache,runtime}
chmod 700 "$work/runtime"
start_xvfb "$work" 1024x768x24 || fail "Xvfb did not start: $(tail -n 3 "$work/xvfb.log")"
export DISPLAY=$xvfb_display
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
export QT_QPA_PLATFORM=xcb
unset SESSION_MANAGER

mapped_of_size() { xwininfo -root -children | grep -q " $1+"; }
named() { xdotool search --onlyvisible --name "$1"; }
pixel() { convert "$work/shot.png" -format "%[hex:p{$1,$2}]" info: | cut -c1-6; }

"$program" >"$work/app.log" 2>&1 &
app_pid=$!

wait_for 100 mapped_of_size 130x98 || fail "the splash (130 x 98) was not shown"
echo "splash shown"

# A second copy for the same user ends at once and shows nothing.
timeout 10 "$program" >"$work/second.log" 2>&1
second=$?
[ "$second" -eq 0 ] || fail "the second copy ended with $second"
echo "second copy ended at once"

wait_for 100 named '^Morvane \(No Entry\)$' || fail "no main window named 'Morvane (No Entry)'"
main=$(named '^Morvane \(No Entry\)$' | head -n1)
[ "$(named '^Morvane' | wc -l)" -eq 1 ] || fail "more than one main window"
mapped_of_size 130x98 && fail "the splash is still shown"
echo "main window shown"

sleep 0.5
import -window root "$work/shot.png" || fail "no screenshot"
eval "$(xwininfo -id "$main" | awk '/Absolute upper-left X/ {print "wx=" $4}
  /Absolute upper-left Y/ {print "wy=" $4} /Width:/ {print "ww=" $2} /Height:/ {print "wh=" $2}')"
[ "$ww" -eq 384 ] || fail "client width $ww, not 384"
# The client area is the bottom 264 rows, under the menu bar.
cx=$wx
cy=$((wy + wh - 264))
[ "$cy" -gt "$wy" ] || fail "no menu bar above the client area"
# The title picture stands at (72, 40): dark green at its corner, one step of
# green brighter each pixel inwards; the back colour just outside it.
[ "$(pixel $((cx + 71)) $((cy + 39)))" = "004000" ] || fail "back colour at (71, 39): $(pixel $((cx + 71)) $((cy + 39)))"
[ "$(pixel $((cx + 72)) $((cy + 40)))" = "004000" ] || fail "title corner at (72, 40): $(pixel $((cx + 72)) $((cy + 40)))"
[ "$(pixel $((cx + 82)) $((cy + 50)))" = "004A00" ] || fail "title gradient at (82, 50): $(pixel $((cx + 82)) $((cy + 50)))"
[ "$(pixel $((cx + 100)) $((cy + 60)))" = "005400" ] || fail "title gradient at (100, 60): $(pixel $((cx + 100)) $((cy + 60)))"
echo "title picture on screen"
[ -n "${MORVANE_SHOT:-}" ] && cp "$work/shot.png" "$MORVANE_SHOT"

# Quit(&Q) from the menu, as the close box: the socket is closed, so the
# program ends without asking.
xdotool mousemove --sync $((cx + 300)) $((cy + 250))
xdotool key --window "$main" alt+m
# The menu screen slides in (0.4 s) before the drop-down opens.
sleep 1.5
xdotool key q
wait_for 100 bash -c "! kill -0 $app_pid" || {
  named 'Morvane \[' >/dev/null && fail "a question was asked"
  fail "the program did not end"
}
wait "$app_pid"
code=$?
app_pid=""
[ "$code" -eq 0 ] || fail "the program ended with $code"
echo "ended without a question"
echo "PASS"
