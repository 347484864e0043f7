#!/usr/bin/env bash
# Prints the start-up time of the built program (from exec to the splash
# window being mapped) and the peak resident memory of the idle main window,
# in a private Xvfb. Usage: bench/window_startup.sh <morvane> [runs]
set -uo pipefail
program=${1:?usage: window_startup.sh <morvane> [runs]}
runs=${2:-5}

source "$(dirname "${BASH_SOURCE[0]}")/../tests/support/start_xvfb.sh"

work=$(mktemp -d)
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill $xvfb_pid 2>/dev/null; rm -rf "$work"' EXIT
start_xvfb "$work" 1024x768x24 || {
  echo "Xvfb did not start: $(tail -n 3 "$work/xvfb.log")" >&2
  exit 1
}
export DISPLAY=$xvfb_display QT_QPA_PLATFORM=xcb
mkdir -p "$work"/{home,config,runtime}
chmod 700 "$work/runtime"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"

now_ms() { date +%s%3N; }
for run in $(seq "$runs"); do
  start=$(now_ms)
  "$program" >/dev/null 2>&1 &
  pid=$!
  until xwininfo -root -children 2>/dev/null | grep -q ' 130x98+'; do sleep 0.002; done
  mapped=$(now_ms)
  until xdotool search --onlyvisible --name '^Morvane' >/dev/null 2>&1; do sleep 0.05; done
  sleep 2
  hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
  echo "run $run: exec to splash mapped $((mapped - start)) ms; idle main window RSS ${rss} KiB, peak ${hwm} KiB"
  kill "$pid"
  wait "$pid" 2>/dev/null
done
