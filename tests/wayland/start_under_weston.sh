#!/usr/bin/env bash
# The built program on Wayland: under weston's headless backend, started in a
# runtime folder of the test's own, it comes up on Qt's Wayland plugin,
# shows the splash picture first (over its see-through window: the logo's
# dark blue, not a plain box), tells the compositor that its windows keep
# one size (xdg-shell's minimum and maximum sizes alike, so that none is
# maximised), draws its title screen (seen in the compositor's screenshot)
# and ends with status 0 when it is asked to by SIGTERM.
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
# WAYLAND_DEBUG writes the requests the program makes, one "[time] ..." line
# each, among its own output.
WAYLAND_DEBUG=client "$program" >"$work/app.log" 2>&1 &
app_pid=$!

# The pixels of the compositor's output within fuzz of colour.
pixels_like() {
  local colour=$1 fuzz=$2
  rm -f "$work"/shots/*.png
  (cd "$work/shots" && weston-screenshooter) || return 1
  local shot
  shot=$(ls "$work"/shots/*.png 2>/dev/null | head -n1)
  [ -n "$shot" ] || return 1
  convert "$shot" -fuzz "$fuzz" -fill '#FF00FF' -opaque "$colour" -fill black +opaque '#FF00FF' \
    -fill white -opaque '#FF00FF' -format '%[fx:round(mean*w*h)]' info:
}
# The title picture's inner plateau is plain #007F00; count those pixels.
plateau() { pixels_like '#007F00' 0; }
# The splash logo's field is dark blue around #0F1A33 (some 5400 of its
# 128 x 96 pixels); nothing else on weston's desktop comes near it.
logo_shown() {
  kill -0 "$app_pid" 2>/dev/null || return 1
  local n
  n=$(pixels_like '#0F1A33' 4%) || return 1
  [ "${n:-0}" -ge 2500 ]
}
wait_for 300 logo_shown || fail "no splash logo on the compositor's output"
echo "splash logo shown"
title_shown() {
  kill -0 "$app_pid" 2>/dev/null || return 1
  local n
  n=$(plateau) || return 1
  [ "${n:-0}" -ge 500 ]
}
wait_for 300 title_shown || fail "no title screen on the compositor's output"
echo "title screen shown: $(plateau) plateau pixels"
grep -v '^\[' "$work/app.log" | grep -qi 'could not\|failed to\|xcb' &&
  fail "the program complained: $(grep -v '^\[' "$work/app.log")"
# Every window (the splash and the main window) as one size: its last
# minimum size is its last maximum size.
sizes=$(grep -o 'xdg_toplevel@[0-9]*\.set_m[a-z]*_size([0-9]*, [0-9]*)' "$work/app.log")
toplevels=$(grep -o 'xdg_toplevel@[0-9]*' <<<"$sizes" | sort -u)
[ "$(wc -w <<<"$toplevels")" -ge 2 ] || fail "fewer than two windows told their sizes: $sizes"
for t in $toplevels; do
  min=$(grep -F "$t.set_min_size" <<<"$sizes" | tail -n1 | sed 's/.*(//')
  max=$(grep -F "$t.set_max_size" <<<"$sizes" | tail -n1 | sed 's/.*(//')
  [ -n "$min" ] && [ "$min" = "$max" ] || fail "$t may be resized or maximised: min ($min, max ($max"
done
echo "every window keeps one size: $(tr '\n' ' ' <<<"$toplevels")"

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
