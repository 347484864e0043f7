#!/usr/bin/env bash
# Two copies of the program under a real window manager (openbox), one of
# them at a desktop scale of 1.5. The main window and the About box stand
# centred on the screen by their outer size, frame included; the About box
# is a dialog of the main window that stays out of the taskbar's list and
# cannot be maximised or resized; a match is played with the scaled player's
# clicks hitting the cells they aim at; and the close box during the match
# asks the question, centred on the window, and No keeps the match.
# Positions come from xwininfo (the client's real place under a reparenting
# window manager) and the frame from _NET_FRAME_EXTENTS.
# usage: window_manager.sh <morvane> <assets folder>
program=${1:?usage: window_manager.sh <morvane> <assets>}
assets=${2:?usage: window_manager.sh <morvane> <assets>}
source "$(dirname "$0")/e2e_lib.sh"
e2e_isolate "$@"
e2e_start
e2e_window_manager
E2E_SHEET="$assets/sheet.png"
e2e_cells_init
keep() { [ -n "${MORVANE_E2E_KEEP:-}" ] && import -window root "$MORVANE_E2E_KEEP/$1" 2>/dev/null; }

read -r screen_w screen_h < <(xwininfo -root | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')

# outer WIN: "left top width height frame-top" of the window with its frame.
outer() {
  local cx cy cw ch l r t b
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print "cx=" $4}
    /Absolute upper-left Y/ {print "cy=" $4} /Width:/ {print "cw=" $2} /Height:/ {print "ch=" $2}')"
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ',')
  [ -n "${b:-}" ] || return 1
  echo "$((cx - l)) $((cy - t)) $((cw + l + r)) $((ch + t + b)) $t"
}
# centred WIN X Y W H: the window's frame is centred on the rectangle and has
# a title bar.
centred() {
  local ox oy ow oh top
  read -r ox oy ow oh top < <(outer "$1") || return 1
  ((top > 0)) && ((ox == $2 + ($4 - ow) / 2)) && ((oy == $3 + ($5 - oh) / 2))
}
inside_screen() {
  local ox oy ow oh top
  read -r ox oy ow oh top < <(outer "$1") || return 1
  ((ox >= 0 && oy >= 0 && ox + ow <= screen_w && oy + oh <= screen_h))
}
describe() { echo "outer $(outer "$1") on a ${screen_w}x$screen_h screen"; }
# The windows a taskbar lists: the window manager's clients that do not ask
# to be left out, as decimal ids.
taskbar_list() {
  local w
  for w in $(xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*'); do
    xprop -id "$w" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR || echo $((w))
  done
}
clients() { xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*' | while read -r w; do echo $((w)); done; }
window_named() { xdotool search --all --onlyvisible --pid "${e2e_pid[$1]}" --name "$2" 2>/dev/null | head -n1; }

# --- The main window, centred by its outer size.
e2e_prepare ann "$program" "$assets"
e2e_launch ann - "${e2e_dir[ann]}/prog/morvane"
main=${e2e_win[ann]}
e2e_wait_for 50 centred "$main" 0 0 "$screen_w" "$screen_h" ||
  e2e_fail "main window not centred by its frame: $(describe "$main")"
e2e_log "main window centred: $(describe "$main")"
taskbar_list | grep -qx "$main" || e2e_fail "the main window is not in the taskbar's list"

# --- The About box: centred, a dialog of the main window, out of the taskbar.
e2e_key ann alt+a
e2e_wait_for 50 window_named ann '^Morvane \[' || e2e_fail "no About box"
about=$(window_named ann '^Morvane \[')
e2e_wait_for 50 centred "$about" 0 0 "$screen_w" "$screen_h" ||
  e2e_fail "About box not centred by its frame: $(describe "$about")"
e2e_log "About box centred: $(describe "$about")"
keep about-openbox.png
clients | grep -qx "$about" || e2e_fail "the About box is not managed by the window manager"
if taskbar_list | grep -qx "$about"; then
  e2e_fail "the About box is in the taskbar's list: $(xprop -id "$about" _NET_WM_STATE)"
fi
[ "$(xprop -id "$about" WM_TRANSIENT_FOR | grep -o '0x[0-9a-f]*' | head -n1)" = "$(printf '0x%x' "$main")" ] ||
  e2e_fail "the About box is not transient for the main window: $(xprop -id "$about" WM_TRANSIENT_FOR)"
xprop -id "$about" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG ||
  e2e_fail "the About box is not a dialog: $(xprop -id "$about" _NET_WM_WINDOW_TYPE)"
actions=$(xprop -id "$about" _NET_WM_ALLOWED_ACTIONS)
case "$actions" in
  *_NET_WM_ACTION_MOVE*) ;;
  *) e2e_fail "the window manager reports no actions for the About box: $actions" ;;
esac
case "$actions" in
  *MAXIMIZE* | *RESIZE*) e2e_fail "the About box can be maximised or resized: $actions" ;;
esac
e2e_log "About box out of the taskbar, transient for the main window, fixed"
xdotool windowfocus --sync "$about"
e2e_focused=$about
sleep 0.3
xdotool key Escape
e2e_wait_for 50 bash -c "! xwininfo -id $about | grep -q IsViewable" || e2e_fail "Esc did not close the About box"

# --- Two players, Bob's desktop at a scale of 1.5.
e2e_move ann 1 21
e2e_prepare bob "$program" "$assets"
e2e_launch bob - env QT_SCALE_FACTOR=1.5 "${e2e_dir[bob]}/prog/morvane"
# Drawn at a whole factor, the window may be twice as large.
e2e_move bob 400 21
e2e_log "bob at scale ${e2e_scale[bob]}, client area at ${e2e_cx[bob]},${e2e_cy[bob]}"
inside_screen "${e2e_win[bob]}" || e2e_fail "bob's window is not on the screen: $(describe "${e2e_win[bob]}")"

e2e_entry ann Ann
e2e_entry bob Bob
e2e_connect ann bob
e2e_open_match ann bob
e2e_log "starter $e2e_starter"
# Every move is checked on the next mover's screen, Bob's clicks included:
# each scaled click must land on the cell it aims at.
e2e_play_match ann bob first 8
e2e_log "$e2e_moves moves played"
keep match-openbox.png

# --- The close box in the match asks the question; No keeps the match.
read -r ox oy ow oh top < <(outer "$main") || e2e_fail "ann: no frame"
# openbox's close button is the last of the title bar, at its right end.
xdotool mousemove --sync $((ox + ow - 10)) $((oy + top / 2))
xdotool click 1
e2e_focused=""
e2e_wait_for 100 window_named ann '^Morvane \[切断\]$' || {
  keep close-openbox.png
  e2e_fail "the close box asked no question"
}
question=$(window_named ann '^Morvane \[切断\]$')
read -r ox oy ow oh top < <(outer "$main")
e2e_wait_for 50 centred "$question" "$ox" "$oy" "$ow" "$oh" ||
  e2e_fail "the question is not centred on the main window: $(describe "$question"), window $(outer "$main"); $(xprop -id "$question" WM_NORMAL_HINTS | tr '\n' ' ')"
inside_screen "$question" || e2e_fail "the question is not on the screen: $(describe "$question")"
keep question-openbox.png
e2e_log "the close box asked the question: $(describe "$question")"
xdotool windowfocus --sync "$question"
sleep 0.3
xdotool key Return
e2e_wait_for 50 bash -c "! xwininfo -id $question 2>/dev/null | grep -q IsViewable" || e2e_fail "No did not close the question"
kill -0 "${e2e_pid[ann]}" 2>/dev/null || e2e_fail "ann: the program ended on No"
e2e_park ann
e2e_wait_for 50 e2e_board_shown ann || e2e_fail "ann: no board after No"
why=$(e2e_board_matches "$e2e_work/poll-ann.png") || e2e_fail "ann: board after No: $why"
e2e_log "No kept the match"
echo "PASS"
