# Shared steps of the end-to-end tests, sourced by each test script: a
# private network namespace and X server, two copies of the program with
# their own folders and settings, screenshots and pixel reads, and an
# independent copy of the hex board's move rules that chooses the moves.
#
# Coordinates given to the helpers are client-area pixels of a player's
# window (the play area's (0, 0) is the client area's (0, 0)).

set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../support/start_xvfb.sh"

E2E_SKIP=77
e2e_work=""
e2e_xvfb_pid=""
e2e_wm_pid=""
e2e_focused=""
declare -A e2e_pid e2e_win e2e_cx e2e_cy e2e_dir

e2e_log() { echo "[$(date +%T)] $*"; }

e2e_fail() {
  echo "FAIL: $*"
  local p
  for p in "${!e2e_win[@]}"; do
    xwininfo -id "${e2e_win[$p]}" 2>/dev/null | awk -v p="$p" '/Absolute upper-left/ {printf "  %s window at %s\n", p, $4}'
  done
  for p in "${!e2e_dir[@]}"; do
    [ -f "${e2e_dir[$p]}/app.log" ] && grep -v "^ALSA lib" "${e2e_dir[$p]}/app.log" | sed "s/^/  $p: /" | tail -n 40
    if [ -n "${e2e_win[$p]:-}" ] && import -window "${e2e_win[$p]}" "$e2e_work/fail-$p.png" 2>/dev/null; then
      [ -n "${MORVANE_E2E_KEEP:-}" ] && cp "$e2e_work/fail-$p.png" "$MORVANE_E2E_KEEP/"
    fi
  done
  exit 1
}

# Runs the calling script again inside a network namespace of its own when
# that can be made (root, unshare, ip): port 1113 and the loopback are then
# the test's alone, so tests and other programs on the machine cannot meet.
# A veth pair gives the programs a non-loopback address to show. Without
# those, the host's network is used, one test at a time by a lock.
e2e_isolate() {
  if [ -z "${MORVANE_E2E_INSIDE:-}" ] && [ "$(id -u)" -eq 0 ] && command -v unshare >/dev/null &&
    command -v ip >/dev/null && unshare -n true 2>/dev/null; then
    MORVANE_E2E_INSIDE=netns exec unshare -n "$0" "$@"
  fi
  if [ "${MORVANE_E2E_INSIDE:-}" = netns ]; then
    ip link set lo up || e2e_fail "loopback not up in the namespace"
    ip link add e2e0 type veth peer name e2e1 &&
      ip addr add 198.51.100.1/24 dev e2e0 && ip link set e2e0 up && ip link set e2e1 up ||
      e2e_fail "no veth pair in the namespace"
  else
    exec 9>"${TMPDIR:-/tmp}/morvane-e2e-port1113.lock"
    flock -w 600 9 || e2e_fail "port lock not taken"
    ip -4 -o addr show scope global 2>/dev/null | grep -q inet || {
      echo "SKIP: no network address for the server to show"
      exit $E2E_SKIP
    }
  fi
}

e2e_cleanup() {
  local p
  for p in "${!e2e_pid[@]}"; do
    kill "${e2e_pid[$p]}" 2>/dev/null
  done
  [ -n "$e2e_wm_pid" ] && kill "$e2e_wm_pid" 2>/dev/null
  [ -n "$e2e_xvfb_pid" ] && kill "$e2e_xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  [ -n "$e2e_work" ] && rm -rf "$e2e_work"
}

# Waits up to $1 tenths of a second for the command after it to succeed.
e2e_wait_for() {
  local tenths=$1 i
  shift
  for ((i = 0; i < tenths; i++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# Tools, the work folder and the X server (a free display chosen by Xvfb).
e2e_start() {
  local tool
  for tool in Xvfb xdotool xwininfo import convert compare; do
    command -v "$tool" >/dev/null || {
      echo "SKIP: $tool is missing"
      exit $E2E_SKIP
    }
  done
  e2e_work=$(mktemp -d)
  trap e2e_cleanup EXIT
  trap 'exit 1' INT TERM
  start_xvfb "$e2e_work" 1280x720x24
  e2e_xvfb_pid=$xvfb_pid
  [ -n "$xvfb_display" ] || e2e_fail "Xvfb did not start: $(tail -n 3 "$e2e_work/xvfb.log")"
  export DISPLAY=$xvfb_display
  export QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0
  unset SESSION_MANAGER
}

# e2e_window_manager: openbox on the test's X server, with a HOME and XDG
# folders of its own, once it manages the screen (the root window names its
# check window).
e2e_window_manager() {
  local tool
  for tool in openbox xprop; do
    command -v "$tool" >/dev/null || {
      echo "SKIP: $tool is missing"
      exit $E2E_SKIP
    }
  done
  local dir="$e2e_work/wm"
  mkdir -p "$dir"/{home,config,data,cache}
  (
    export HOME="$dir/home" XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data"
    export XDG_CACHE_HOME="$dir/cache"
    exec openbox >"$dir/wm.log" 2>&1
  ) &
  e2e_wm_pid=$!
  e2e_wait_for 300 bash -c "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'" ||
    e2e_fail "openbox did not start"
}

# e2e_prepare NAME PROGRAM ASSETS: a copy of the program and its data in a
# folder of its own with the log folder beside it, and its own HOME and XDG
# folders (e2e_dir[NAME]).
e2e_prepare() {
  local name=$1 program=$2 assets=$3
  local dir="$e2e_work/$name"
  mkdir -p "$dir"/{prog/log,home,config,data,cache,runtime}
  chmod 700 "$dir/runtime"
  cp "$program" "$dir/prog/morvane"
  cp "$assets"/{reverse.wav,sheet.png,logo.png,icon.png,smalllogo.png} "$dir/prog/"
  e2e_view_settings "$dir/config"
  e2e_dir[$name]=$dir
}

# e2e_chat_row_shows FILE COLOUR [Y]: the chat row at Y (the first, 204, if
# not given; 12 rows) of the screenshot FILE holds text in COLOUR (rrggbb). The text is drawn
# smoothed: its stems come within a few percent of the colour without
# having to reach it exactly.
e2e_chat_row_shows() {
  local near
  near=$(convert "$1" -crop "384x12+0+${3:-204}" +repage -fuzz 8% -fill black +opaque "#$2" \
    -format '%[fx:maxima]' info:) || return 1
  [ "$near" != 0 ]
}

# e2e_view_settings CONFIG: the program in CONFIG (its XDG_CONFIG_HOME) starts
# at zoom 1 with its Japanese texts, the screen pixels the tests address.
e2e_view_settings() {
  mkdir -p "$1/Morvane"
  printf '[View]\nLanguage=Japanese\nZoom=1\n' >"$1/Morvane/Morvane.conf"
}

# e2e_player NAME PROGRAM ASSETS X: e2e_prepare, started, and its main window
# moved to (X, 0) of the screen.
e2e_player() {
  local name=$1 program=$2 assets=$3 left=$4
  e2e_prepare "$name" "$program" "$assets"
  e2e_launch "$name" "$left" "${e2e_dir[$name]}/prog/morvane"
  [ "${e2e_scale[$name]}" = 1 ] || e2e_fail "$name: client width not 384"
}

# e2e_launch NAME X COMMAND...: starts the command (the program, or a
# command that runs it in its own process, such as env with variables) with
# HOME and the XDG folders in the player's folder e2e_dir[NAME] and its
# output in app.log there, waits for its main window, moves it to (X, 0) of
# the screen (X "-": leaves it where the program put it) and finds its client
# area (e2e_client_area).
e2e_launch() {
  local name=$1 left=$2
  shift 2
  local dir=${e2e_dir[$name]}
  (
    cd "$dir" || exit 1
    export HOME="$dir/home" XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data"
    export XDG_CACHE_HOME="$dir/cache" XDG_RUNTIME_DIR="$dir/runtime"
    # No system bus: a waiting window announces nothing to the machine's
    # own Avahi daemon, and so nothing on its network.
    export DBUS_SYSTEM_BUS_ADDRESS="unix:path=$dir/no-system-bus"
    exec "$@" >"$dir/app.log" 2>&1
  ) &
  e2e_pid[$name]=$!
  local win="" w i
  # The splash (130 x 98) comes first; the main window is at least 384 wide.
  for ((i = 0; i < 150; i++)); do
    [ -n "$win" ] && break
    for w in $(xdotool search --all --onlyvisible --pid "${e2e_pid[$name]}" --name '^Morvane' 2>/dev/null); do
      [ "$(xwininfo -id "$w" | awk '/Width:/ {print $2}')" -ge 384 ] && win=$w
    done
    sleep 0.1
  done
  [ -n "$win" ] || e2e_fail "$name: no main window"
  e2e_win[$name]=$win
  if [ "$left" != - ]; then
    # The program centres its window once more after mapping it.
    sleep 0.5
    e2e_move "$name" "$left" 0
  fi
  e2e_client_area "$name"
}

# e2e_move NAME X Y: the player's main window moved to (X, Y) of the screen.
e2e_move() {
  local name=$1 win=${e2e_win[$1]}
  xdotool windowmove --sync "$win" "$2" "$3" 2>/dev/null || xdotool windowmove "$win" "$2" "$3"
  e2e_wait_for 50 e2e_at "$win" "$2" || e2e_fail "$name: window not moved"
  e2e_client_area "$name"
}

# e2e_client_area NAME: the scale of a player's window (its width over 384)
# and its client area's top-left on the screen, from xwininfo: the client
# area is the bottom 264 rows, at a scale other than 1 the rows up to the
# first of the back colour under the menu bar.
declare -A e2e_scale
e2e_client_area() {
  local name=$1 win=${e2e_win[$1]} wx wy ww wh
  eval "$(xwininfo -id "$win" | awk '/Absolute upper-left X/ {print "wx=" $4}
    /Absolute upper-left Y/ {print "wy=" $4} /Width:/ {print "ww=" $2} /Height:/ {print "wh=" $2}')"
  e2e_cx[$name]=$wx
  if [ "$ww" -eq 384 ]; then
    e2e_scale[$name]=1
    e2e_cy[$name]=$((wy + wh - 264))
    return 0
  fi
  e2e_scale[$name]=$(awk -v w="$ww" 'BEGIN { printf "%.6f", w / 384 }')
  local column
  import -window root -crop "1x${wh}+$((wx + 4))+$wy" +repage "$e2e_work/column-$name.png" 2>/dev/null ||
    e2e_fail "$name: no screenshot"
  column=$(convert "$e2e_work/column-$name.png" -depth 8 txt:- | awk -F'[,: ]+' '/#004000/ {print $2; exit}')
  [ -n "$column" ] || e2e_fail "$name: no client area found under the menu bar"
  e2e_cy[$name]=$((wy + column))
}

e2e_at() { xwininfo -id "$1" | grep -q "Absolute upper-left X:  *$2\$"; }

# Keys go to the window that has the X input focus.
# The program needs a moment to take a new focus before keys reach it.
e2e_focus() {
  local win=${e2e_win[$1]}
  [ "$e2e_focused" = "$win" ] && return 0
  xdotool windowfocus --sync "$win"
  e2e_focused=$win
  sleep 0.5
}
e2e_key() {
  local who=$1
  shift
  e2e_focus "$who"
  xdotool key --delay 40 "$@"
}
e2e_type() {
  e2e_focus "$1"
  xdotool type --delay 40 "$2"
}

# Pointer to a client point of a player's window, by way of a nearby point
# so that the window sees a move even when the pointer was already there.
e2e_point() {
  local who=$1 x=$2 y=$3 sx sy
  read -r sx sy < <(e2e_to_screen "$who" "$x" "$y")
  xdotool mousemove --sync $((sx + 3)) $((sy + 2))
  xdotool mousemove --sync "$sx" "$sy"
}
e2e_click() {
  e2e_point "$1" "$2" "$3"
  sleep 0.05
  xdotool click 1
}
# Pointer over the status panel, away from buttons and cells.
e2e_park() { e2e_point "$1" 310 175; }

# e2e_to_screen NAME X Y: the screen pixel that shows client pixel (X, Y), the
# middle of its block at a scale other than 1.
e2e_to_screen() {
  local who=$1
  awk -v s="${e2e_scale[$who]:-1}" -v cx="${e2e_cx[$who]}" -v cy="${e2e_cy[$who]}" -v x="$2" -v y="$3" \
    'BEGIN { printf "%d %d\n", cx + int((x + 0.5) * s), cy + int((y + 0.5) * s) }'
}

# e2e_shot NAME FILE: the client area of a player's window as a 384 x 264
# picture; at a scale other than 1, one screen pixel from the middle of each
# client pixel's block.
e2e_shot() {
  local who=$1 file=$2 s=${e2e_scale[$1]:-1}
  if [ "$s" = 1 ]; then
    import -window root -crop "384x264+${e2e_cx[$who]}+${e2e_cy[$who]}" +repage "$file" 2>/dev/null
    return
  fi
  local w h
  read -r w h < <(awk -v s="$s" 'BEGIN { printf "%d %d\n", 384 * s + 0.5, 264 * s + 0.5 }')
  import -window root -crop "${w}x${h}+${e2e_cx[$who]}+${e2e_cy[$who]}" +repage "$file" 2>/dev/null &&
    convert "$file" -sample '384x264!' "$file"
}

# e2e_pixels FILE X Y [X Y ...]: the colours (RRGGBB) of the pixels.
e2e_pixels() {
  local file=$1 fmt=""
  shift
  while [ $# -ge 2 ]; do
    fmt+="%[hex:p{$1,$2}] "
    shift 2
  done
  convert "$file" -format "$fmt" info: | tr ' ' '\n' | cut -c1-6 | grep .
}
e2e_pixel() { e2e_pixels "$1" "$2" "$3"; }

# Whether the rectangle W x H at (X, Y) of FILE equals the one at (SX, SY)
# of the picture REF.
e2e_same_rect() {
  local file=$1 x=$2 y=$3 w=$4 h=$5 ref=$6 sx=$7 sy=$8
  convert "$file" -crop "${w}x${h}+$x+$y" +repage "$e2e_work/rect-a.png" &&
    convert "$ref" -crop "${w}x${h}+$sx+$sy" +repage "$e2e_work/rect-b.png" || return 1
  local diff
  diff=$(compare -metric AE "$e2e_work/rect-a.png" "$e2e_work/rect-b.png" null: 2>&1)
  [ "$diff" = 0 ]
}

# Whether a player's screen (file) shows its turn marker for player p: the
# 16 x 8 marker box holds more than the plain back colour.
e2e_marker_shown() {
  local file=$1 p=$2
  local info
  info=$(convert "$file" -crop "16x8+248+$((40 + 64 * p))" +repage -format '%k %[hex:p{0,0}]' info:)
  [ "$info" != "1 004000" ] && [ "$info" != "1 004000FF" ]
}

# ---------------------------------------------------------------------------
# The board's rules, kept apart from the program's own: 91 cells in columns
# x 1..11, rows of the column's parity from d + 2 to 22 - d (d = |x - 6|);
# codes 0 empty, 1 red, 2 blue, 3 the neutral stone, which is passed over
# like an opponent's disc and never turns.

declare -a rb_board
rb_turn=0
rb_passes=0
rb_record=""
rb_over=0
rb_dirs=(-1 -1 -1 1 0 -2 0 2 1 -1 1 1)

rb_is_cell() {
  local x=$1 y=$2 d
  ((x >= 1 && x <= 11)) || return 1
  d=$((x > 6 ? x - 6 : 6 - x))
  ((y >= d + 2 && y <= 22 - d && (y - d) % 2 == 0))
}

rb_reset() {
  local x y
  rb_board=()
  for ((x = 0; x <= 12; x++)); do
    for ((y = 0; y <= 24; y++)); do
      if rb_is_cell "$x" "$y"; then rb_board[x * 25 + y]=0; else rb_board[x * 25 + y]=-1; fi
    done
  done
  rb_board[6 * 25 + 12]=3
  rb_board[5 * 25 + 11]=1
  rb_board[7 * 25 + 11]=1
  rb_board[6 * 25 + 14]=1
  rb_board[6 * 25 + 10]=2
  rb_board[5 * 25 + 13]=2
  rb_board[7 * 25 + 13]=2
  rb_turn=$1
  rb_passes=0
  rb_over=0
  rb_record="$1"
}

rb_at() {
  local x=$1 y=$2
  if ((x < 0 || x > 12 || y < 0 || y > 24)); then echo -1; else echo "${rb_board[x * 25 + y]}"; fi
}

# The cells ("x,y" words) that player p turns by a disc at (x, y).
rb_flips() {
  local p=$1 x=$2 y=$3 me opp i dx dy cx cy run c
  me=$((p + 1))
  opp=$((2 - p))
  [ "${rb_board[x * 25 + y]}" = 0 ] || return 0
  for ((i = 0; i < 12; i += 2)); do
    dx=${rb_dirs[i]}
    dy=${rb_dirs[i + 1]}
    cx=$((x + dx))
    cy=$((y + dy))
    run=""
    while ((cx >= 0 && cx <= 12 && cy >= 0 && cy <= 24)); do
      c=${rb_board[cx * 25 + cy]}
      if ((c == opp || c == 3)); then
        ((c == opp)) && run+="$cx,$cy "
        cx=$((cx + dx))
        cy=$((cy + dy))
        continue
      fi
      ((c == me)) && [ -n "$run" ] && echo -n "$run"
      break
    done
  done
}

# The legal cells of player p, "x,y" words in column order.
rb_legal() {
  local p=$1 x y
  for ((x = 1; x <= 11; x++)); do
    for ((y = 2; y <= 22; y++)); do
      [ "${rb_board[x * 25 + y]}" = 0 ] || continue
      [ -n "$(rb_flips "$p" "$x" "$y")" ] && echo -n "$x,$y "
    done
  done
}

rb_count() {
  local code=$1 n=0 v
  for v in "${rb_board[@]}"; do ((v == code)) && n=$((n + 1)); done
  echo "$n"
}

rb_text() { printf "\\x$(printf %x $(($1 + 64)))\\x$(printf %x $(($2 + 64)))"; }

# Plays a disc of the player to move at (x, y), then the automatic passes
# that follow, and the end of the match (full board, a side wiped out, two
# passes in a row).
rb_play() {
  local x=$1 y=$2 cell
  local flips
  flips=$(rb_flips "$rb_turn" "$x" "$y")
  [ -n "$flips" ] || return 1
  rb_record+=$(rb_text "$x" "$y")
  rb_board[x * 25 + y]=$((rb_turn + 1))
  for cell in $flips; do
    rb_board[${cell%,*} * 25 + ${cell#*,}]=$((rb_turn + 1))
  done
  rb_passes=0
  local red blue
  red=$(rb_count 1)
  blue=$(rb_count 2)
  if ((red + blue == 90 || red == 0 || blue == 0)); then
    rb_over=1
    return 0
  fi
  rb_turn=$((1 - rb_turn))
  while [ -z "$(rb_legal "$rb_turn")" ]; do
    rb_record+="@@"
    rb_passes=$((rb_passes + 1))
    if ((rb_passes == 2)); then
      rb_over=1
      return 0
    fi
    rb_turn=$((1 - rb_turn))
  done
  return 0
}

# ---------------------------------------------------------------------------
# Steps of a match on the two screens.

e2e_panel_shown() {
  local file="$e2e_work/poll-$1.png"
  e2e_shot "$1" "$file" && [ "$(e2e_pixel "$file" 8 8)" = 00FF00 ] && [ "$(e2e_pixel "$file" 231 100)" = 00FF00 ]
}
e2e_menu_shown() {
  local file="$e2e_work/poll-$1.png"
  # The Entry icon stands at (6, 80), and the panel frame is gone.
  e2e_shot "$1" "$file" && [ "$(e2e_pixel "$file" 8 8)" = 004000 ] &&
    [ "$(e2e_pixel "$file" 30 100)" != 004000 ] && [ "$(e2e_pixel "$file" 120 10)" = 004000 ]
}

# Title click, menu, Entry with the name, OK by Enter.
e2e_entry() {
  local who=$1 name=$2
  e2e_click "$who" 120 100
  e2e_wait_for 100 e2e_menu_shown "$who" || e2e_fail "$who: no menu screen after the title click"
  e2e_key "$who" e
  e2e_wait_for 100 e2e_panel_shown "$who" || e2e_fail "$who: no Entry panel"
  sleep 0.3
  e2e_key "$who" ctrl+a
  e2e_type "$who" "$name"
  e2e_key "$who" Return
  e2e_wait_for 100 bash -c "xdotool getwindowname ${e2e_win[$who]} | grep -qx 'Morvane - $name'" ||
    e2e_fail "$who: caption not 'Morvane - $name'"
  e2e_wait_for 100 e2e_menu_shown "$who" || e2e_fail "$who: no menu after Entry"
}

# Whether the screen shows the board (the neutral stone's cell is not the
# back colour, and no panel frame).
e2e_board_shown() {
  local file="$e2e_work/poll-$1.png"
  e2e_shot "$1" "$file" && [ "$(e2e_pixel "$file" 8 8)" != 00FF00 ] &&
    [ "$(e2e_pixel "$file" 120 96)" != 004000 ] && [ "$(e2e_pixel "$file" 239 183)" != 00FF00 ]
}

# The classes of the 91 cells' centre pixels of a screen, in column order,
# as one word of letters: the colours are named by the opening position.
declare -A e2e_colour_class
e2e_cell_list=()
e2e_cells_init() {
  local x y
  e2e_cell_list=()
  for ((x = 1; x <= 11; x++)); do
    for ((y = 2; y <= 22; y++)); do
      rb_is_cell "$x" "$y" && e2e_cell_list+=("$x,$y")
    done
  done
}
e2e_cell_colours() {
  local file=$1 args=() c
  for c in "${e2e_cell_list[@]}"; do args+=($((20 * ${c%,*})) $((8 * ${c#*,}))); done
  e2e_pixels "$file" "${args[@]}"
}
# Learns the colours of empty, red, blue and neutral cell centres from a
# screen showing the opening position.
e2e_learn_colours() {
  local file=$1
  local empty red blue stone
  read -r empty red blue stone < <(e2e_pixels "$file" 120 64 100 88 120 80 120 96 | tr '\n' ' ')
  e2e_colour_class=([$empty]=0 [$red]=1 [$blue]=2 [$stone]=3)
  [ ${#e2e_colour_class[@]} -eq 4 ] || e2e_fail "cell colours not distinct: $empty $red $blue $stone"
}
# The board of a screen as codes, compared with the rules' board.
# With "finished" as second word, cells under the review's "Finished"
# (x 140..239, y 156..183) are left out.
e2e_board_matches() {
  local file=$1 skip=${2:-} i=0 c col want
  local -a got
  mapfile -t got < <(e2e_cell_colours "$file")
  for c in "${e2e_cell_list[@]}"; do
    col=${got[i]}
    i=$((i + 1))
    if [ "$skip" = finished ] && ((20 * ${c%,*} >= 140 && 8 * ${c#*,} >= 156)); then continue; fi
    want=${rb_board[${c%,*} * 25 + ${c#*,}]}
    # The neutral stone rests on the last frame of the mover's flip, which
    # may differ in shade from the opening's: it only must not read as an
    # empty cell or a disc.
    if [ "$want" = 3 ]; then
      case "${e2e_colour_class[$col]:-?}" in 0 | 1 | 2) ;; *) continue ;; esac
    fi
    [ "${e2e_colour_class[$col]:-?}" = "$want" ] || {
      echo "cell ($c): screen $col, expected code $want"
      return 1
    }
  done
}

# Server on one side, client on the other, the server's Yes: both boards up.
# Prints the starter (0 red, 1 blue) found from the turn marker.
e2e_connect() {
  local server=$1 client=$2
  e2e_key "$server" s
  e2e_wait_for 100 e2e_panel_shown "$server" || e2e_fail "$server: no server panel"
  e2e_key "$client" c
  e2e_wait_for 100 e2e_panel_shown "$client" || e2e_fail "$client: no address panel"
  sleep 0.3
  e2e_key "$client" ctrl+a
  e2e_type "$client" 127.0.0.1
  e2e_key "$client" Return
  # Panel 3 slides in over panel 2: wait for its Yes button.
  e2e_park "$server"
  local shot="$e2e_work/panel3.png"
  e2e_wait_for 150 e2e_yes_no_shown "$server" || e2e_fail "$server: no request panel"
  sleep 0.3
  e2e_shot "$server" "$shot"
  cp "$shot" "$e2e_work/panel3-kept.png"
  e2e_click "$server" 216 172
}
e2e_yes_no_shown() {
  local file="$e2e_work/poll-$1.png"
  e2e_shot "$1" "$file" && e2e_same_rect "$file" 192 160 48 24 "$E2E_SHEET" 524 48 &&
    e2e_same_rect "$file" 144 160 48 24 "$E2E_SHEET" 572 48
}

# The player to move, found from the spinning marker on either screen once
# both boards are up: 0 red, 1 blue.
e2e_find_starter() {
  local who p file
  for ((i = 0; i < 150; i++)); do
    for who in "$@"; do
      file="$e2e_work/poll-$who.png"
      e2e_shot "$who" "$file" || continue
      for p in 0 1; do
        if e2e_marker_shown "$file" "$p"; then
          echo "$p"
          return 0
        fi
      done
    done
    sleep 0.1
  done
  return 1
}

# Whether a screen shows the mover's face at a cell.
e2e_cell_is() {
  local who=$1 x=$2 y=$3 code=$4 file="$e2e_work/poll-$1.png"
  e2e_shot "$who" "$file" && [ "${e2e_colour_class[$(e2e_pixel "$file" $((20 * x)) $((8 * y)))]:-?}" = "$code" ]
}
e2e_ready() {
  local who=$1 p=$2 file="$e2e_work/poll-$1.png"
  e2e_shot "$who" "$file" && e2e_marker_shown "$file" "$p"
}
# The game-set screen: the OK face at (192, 160) and the glow's brightest
# colour of the result in its centre row.
e2e_game_set_shown() {
  local who=$1 bright=$2 file="$e2e_work/poll-$1.png"
  e2e_shot "$who" "$file" && e2e_same_rect "$file" 192 160 48 24 "$E2E_SHEET" 380 48 &&
    convert "$file" -crop 240x9+0+92 +repage -unique-colors txt:- | grep -qi "#$bright"
}

# Plays the match to its end from the rules' choices: players[0] is red
# (the server), players[1] blue. Each move is clicked on the mover's screen
# and waited for on both; the next mover's board is compared with the
# rules' board. Chooser: "first" takes the first legal cell, "last" the
# last one. Calls the hook e2e_after_move (if defined) after each move. With
# a fourth word, stops after that many moves.
e2e_play_match() {
  local red=$1 blue=$2 choose=$3 limit=${4:-0}
  local players=("$red" "$blue") mover cells cell x y n=0
  while ((rb_over == 0)) && ((limit == 0 || n < limit)); do
    mover=${players[rb_turn]}
    read -r -a cells <<<"$(rb_legal "$rb_turn")"
    [ ${#cells[@]} -gt 0 ] || e2e_fail "no legal cell for the player to move"
    if [ "$choose" = first ]; then cell=${cells[0]}; else cell=${cells[-1]}; fi
    x=${cell%,*}
    y=${cell#*,}
    local p=$rb_turn
    rb_play "$x" "$y" || e2e_fail "rules refused ($x,$y)"
    n=$((n + 1))
    e2e_click "$mover" $((20 * x)) $((8 * y))
    e2e_wait_for 100 e2e_cell_is "$mover" "$x" "$y" $((p + 1)) ||
      e2e_fail "move $n: $mover's disc did not show at ($x,$y)"
    if ((rb_over == 0)); then
      local next=${players[rb_turn]}
      e2e_wait_for 200 e2e_ready "$next" "$rb_turn" ||
        e2e_fail "move $n ($x,$y): $next's turn marker did not show"
      local why
      why=$(e2e_board_matches "$e2e_work/poll-$next.png") ||
        e2e_fail "move $n ($x,$y): $next's board differs from the rules: $why"
    fi
    declare -F e2e_after_move >/dev/null && e2e_after_move "$n"
  done
  e2e_moves=$n
}

# Once the server's Yes (or a rematch) has started both boards: finds the
# starter on both screens (they must agree), resets the rules to it, learns
# the cell colours and checks the opening board.
e2e_open_match() {
  local a=$1 b=$2 sa sb
  e2e_park "$a"
  e2e_park "$b"
  e2e_wait_for 150 e2e_board_shown "$a" || e2e_fail "$a: no board"
  e2e_wait_for 150 e2e_board_shown "$b" || e2e_fail "$b: no board"
  sa=$(e2e_find_starter "$a") || e2e_fail "$a: no turn marker"
  sb=$(e2e_find_starter "$b") || e2e_fail "$b: no turn marker"
  [ "$sa" = "$sb" ] || e2e_fail "the screens disagree on the starter: $sa and $sb"
  e2e_starter=$sa
  rb_reset "$e2e_starter"
  e2e_shot "$a" "$e2e_work/opening.png"
  e2e_learn_colours "$e2e_work/opening.png"
  local why
  why=$(e2e_board_matches "$e2e_work/opening.png") || e2e_fail "opening board: $why"
}
