#!/usr/bin/env bash
# The built program on Wayland: under weston's headless backend, started in a
# runtime folder of the test's own, it comes up on Qt's Wayland plugin,
# draws its title screen (seen in the compositor's screenshot) and ends with
# status 0 when it is asked to by SIGTERM.
set -uo pipefail
program=${1:?usage: start_under_weston.sh PROGRAM}

fail() {
  echo "FAIL: $*" >&2
  [ -n "${work:-}" ] && for f in "$work"/weston.log "$work"/app.log; do
    [ -f "$f" ] && { echo "--- $f" >&2; tail -n 20 "$f" >&2; }
  done
  exit 1
}
skip() {
  echo "SKIP: $*"
  exit 77
}

command -v weston >/dev/null || skip "weston is missing"
command -v weston-screenshooter >/dev/null || skip "weston-screenshooter is missing"
command -v convert >/dev/null || skip "ImageMagick is missing"
plugins=$(qtpaths6 --plugin-dir 2>/dev/null || qtpaths --plugin-dir 2>/dev/null)
ls "$plugins"/platforms/libqwayland-*.so >/dev/null 2>&1 || skip "Qt's Wayland plugin is missing"

work=$(mktemp -d "${TMPDIR:-/tmp}/morvane-wayland.XXXXXX") || exit 1
weston_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

wait_for() {
  local tenths=$1
  shift
  for ((i = 0; i < tenths; i++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

mkdir -p "$work"/{home,config/Morvane,data,cache,runtime,shots}
chmod 700 "$work/runtime"
printf '[View]\nZoom=1\n' >"$work/config/Morvane/Morvane.conf"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
unset DISPLAY SESSION_MANAGER
socket="morvane-test-$$"

# --debug lets weston-screenshooter read the output.
weston --backend=headless-backend.so --use-pixman --width=1024 --height=768 \
  --socket="$socket" --idle-time=0 --debug >"$work/weston.log" 2>&1 &
weston_pid=$!
wait_for 100 test -S "$work/runtime/$socket" || fail "weston did not start"

export WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland
"$program" >"$work/app.log" 2>&1 &
app_pid=$!

# The title picture's inner plateau is plain #007F00; count those pixels.
plateau() {
  rm -f "$work"/shots/*.png
  (cd "$work/shots" && weston-screenshooter) || return 1
  local shot
  shot=$(ls "$work"/shots/*.png 2>/dev/null | head -n1)
  [ -n "$shot" ] || return 1
  convert "$shot" -fill black +opaque '#007F00' -fill white -opaque '#007F00' \
    -format '%[fx:round(mean*w*h)]' info:
}
title_shown() {
  kill -0 "$app_pid" 2>/dev/null || return 1
  local n
  n=$(plateau) || return 1
  [ "${n:-0}" -ge 500 ]
}
wait_for 300 title_shown || fail "no title screen on the compositor's output"
echo "title screen shown: $(plateau) plateau pixels"
grep -qi 'could not\|failed to\|xcb' "$work/app.log" && fail "the program complained: $(cat "$work/app.log")"

kill -TERM "$app_pid"
for ((i = 0; i < 100; i++)); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$app_pid" 2>/dev/null && fail "the program did not end on SIGTERM"
wait "$app_pid"
status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "ended cleanly"
