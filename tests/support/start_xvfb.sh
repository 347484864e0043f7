# Sourced by the tests that run the program under Xvfb.
#
# start_xvfb WORK GEOMETRY: an Xvfb server on a display number of its own,
# ready for clients; sets xvfb_pid and xvfb_display (":N"), or returns 1
# (the server's output is in WORK/xvfb.log). The number is taken by the lock
# file that every X server on the machine honours (/tmp/.XN-lock); -displayfd
# would skip the lock and choose by free sockets, and in a network namespace
# of its own every server would take display 0 and share its keymap's file
# with the others. Until the server has taken the lock, a client asking for
# the number may reach another namespace's server through the socket file.
start_xvfb() {
  local work=$1 geometry=$2 n i holder
  xvfb_pid="" xvfb_display=""
  for ((n = 20; n < 220; n++)); do
    [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 "$geometry" -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for ((i = 0; i < 300; i++)); do
      kill -0 "$xvfb_pid" 2>/dev/null || break
      holder=""
      read -r holder 2>/dev/null <"/tmp/.X$n-lock"
      if [ "$holder" = "$xvfb_pid" ] && xwininfo -root -display ":$n" >/dev/null 2>&1; then
        xvfb_display=":$n"
        return 0
      fi
      sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
    # Only a number taken meanwhile is worth another try.
    grep -q "already active\|already running" "$work/xvfb.log" || return 1
  done
  return 1
}
