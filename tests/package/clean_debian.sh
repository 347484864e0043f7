#!/usr/bin/env bash
# Installs the Debian package on a clean Debian 12: a minimal bookworm made
# with mmdebstrap from the Debian mirror (root and network needed, so CI does
# not run it), `apt-get install ./morvane_*.deb` inside it, the game started
# from /usr/bin/morvane under Xvfb on this machine, its title and data
# checked, then `apt-get purge` and autoremove: no file of the package may be
# left, and only the dependencies' own traces may differ from before.
# usage: clean_debian.sh <morvane_*.deb> [mirror]
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/start_xvfb.sh"
deb=$(realpath "${1:?usage: clean_debian.sh <morvane_*.deb> [mirror]}")
mirror=${2:-http://deb.debian.org/debian}
[ "$(id -u)" -eq 0 ] || { echo "SKIP: needs root"; exit 77; }
for tool in mmdebstrap Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done

work=$(mktemp -d)
root="$work/root"
xvfb_pid=""
mounted=()
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  local m
  for ((m = ${#mounted[@]} - 1; m >= 0; m--)); do umount "${mounted[m]}" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  [ -f "$root/tmp/app.log" ] && sed 's/^/  program: /' "$root/tmp/app.log"
  exit 1
}
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }
# Every file of the system but the scratch and cache folders.
files_now() {
  in_root find / -xdev \( -path /proc -o -path /dev -o -path /tmp -o -path /var/cache -o \
    -path /var/lib/apt/lists -o -path /var/log -o -path /run \) -prune -o -print | sort
}

mmdebstrap --variant=minbase bookworm "$root" "$mirror" >"$work/mmdebstrap.log" 2>&1 ||
  { tail -n 20 "$work/mmdebstrap.log"; fail "mmdebstrap failed"; }
mount -t proc proc "$root/proc" && mounted+=("$root/proc")
mount --bind /dev "$root/dev" && mounted+=("$root/dev")
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix" && mounted+=("$root/tmp/.X11-unix")
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/"
in_root apt-get update -q >/dev/null || fail "apt-get update in the clean system failed"
files_now >"$work/before"
in_root apt-get install -y -q "/tmp/$(basename "$deb")" >"$work/apt.log" 2>&1 ||
  { tail -n 20 "$work/apt.log"; fail "apt-get install on the clean system failed"; }
echo "installed on a clean Debian 12 with $(grep -c '^Setting up' "$work/apt.log") packages set up"

start_xvfb "$work" 1024x768x24 || fail "Xvfb did not start: $(tail -n 3 "$work/xvfb.log")"
export DISPLAY=$xvfb_display
chroot "$root" env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" HOME=/root QT_QPA_PLATFORM=xcb \
  XDG_RUNTIME_DIR=/tmp/runtime sh -c 'mkdir -p -m 700 /tmp/runtime && exec /usr/bin/morvane' \
  >"$root/tmp/app.log" 2>&1 &
main=""
for ((i = 0; i < 150 && ${#main} == 0; i++)); do
  main=$(xdotool search --onlyvisible --name '^Morvane \(No Entry\)$' 2>/dev/null | head -n1)
  sleep 0.1
done
[ -n "$main" ] || fail "no main window named 'Morvane (No Entry)'"
sleep 0.5
app_pid=$(xdotool getwindowpid "$main")
[ "$(readlink "/proc/$app_pid/root")" = "$root" ] || fail "the window is not the clean system's program"
grep -q "not found" "$root/tmp/app.log" && fail "the installed game misses data"
eval "$(xwininfo -id "$main" | awk '/Absolute upper-left X/ {print "wx=" $4}
  /Absolute upper-left Y/ {print "wy=" $4} /Height:/ {print "wh=" $2}')"
import -window root "$work/shot.png" || fail "no screenshot"
title=""
for xy in "71 39" "72 40" "82 50" "100 60"; do
  read -r x y <<<"$xy"
  title+="$(convert "$work/shot.png" -format "%[hex:p{$((wx + x)),$((wy + wh - 264 + y))}]" info: | cut -c1-6) "
done
[ "$title" = "004000 004000 004A00 005400 " ] || fail "no title picture: $title"
echo "the game starts from /usr/bin/morvane and shows its title, its data from /usr/share/morvane"
kill "$app_pid"

dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print substr($6, 2)}' >"$work/package-files"
in_root apt-get purge -y -q morvane >/dev/null || fail "apt-get purge failed"
in_root apt-get autoremove --purge -y -q >/dev/null || fail "apt-get autoremove failed"
while read -r f; do
  [ -e "$root$f" ] && fail "$f is left after removing the package"
done <"$work/package-files"
files_now >"$work/after"
left=$(comm -13 "$work/before" "$work/after")
echo "removed; files the dependencies' scripts left behind:"
echo "${left:-  (none)}" | sed 's/^/  /'
grep -qi morvane <<<"$left" && fail "something of Morvane is left"
echo PASS
