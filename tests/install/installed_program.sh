#!/usr/bin/env bash
# The installed program: `cmake --install` into a fresh prefix puts the game
# in bin/, its data in share/morvane, the desktop entry, icons and metainfo
# in their folders. Two players start it from there with their own HOME; its
# folder cannot be written by them (as root the players run as "nobody",
# since root writes anywhere; otherwise the prefix is made read-only), and
# their XDG data folder does not exist yet. Each shows its title with the
# data found under share/morvane; they play a few moves (the board is kept as
# the metainfo's screenshot), chat, Bob leaves with Disconnect, and both save
# the chat: each log must lie in $XDG_DATA_HOME/morvane/log with the bytes
# of the log's layout, and nothing may be written beside the program.
# usage: installed_program.sh <cmake> <build folder> <assets folder> <screenshot folder>
cmake=${1:?usage: installed_program.sh <cmake> <build> <assets> <screenshots>}
build=${2:?usage}
assets=${3:?usage}
shots=${4:?usage}
source "$(dirname "$0")/../e2e/e2e_lib.sh"
e2e_isolate "$@"
e2e_start
E2E_SHEET="$assets/sheet.png"
e2e_cells_init
export LC_ALL=C

prefix="$e2e_work/prefix"
"$cmake" --install "$build" --prefix "$prefix" >"$e2e_work/install.log" 2>&1 ||
  { cat "$e2e_work/install.log"; e2e_fail "cmake --install failed"; }
id=$(basename "$(ls "$prefix"/share/applications/*.desktop)" .desktop)
expected=(bin/morvane share/morvane/{sheet.png,logo.png,icon.png,smalllogo.png,reverse.wav}
  "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml")
for size in 16 22 24 32 48 64 128 256; do expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png"); done
# The computer player, where the tree builds it, beside the game.
[ -f "$(dirname "$0")/../../opponent/CMakeLists.txt" ] && expected+=(bin/morvane-opponent)
for f in "${expected[@]}"; do
  [ -f "$prefix/$f" ] || e2e_fail "not installed: $f"
done
[ "$(find "$prefix/bin" -type f | wc -l)" -eq "$(find "$prefix/bin" -type f -name 'morvane*' | wc -l)" ] ||
  e2e_fail "bin/ holds more than the programs: $(ls "$prefix/bin")"
e2e_log "installed into $prefix: bin/, share/morvane, desktop entry, icons, metainfo"

run_as=()
if [ "$(id -u)" -eq 0 ]; then
  command -v setpriv >/dev/null || { echo "SKIP: setpriv is missing"; exit "$E2E_SKIP"; }
  run_as=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  chmod 755 "$e2e_work"
else
  chmod -R a-w "$prefix"
  trap 'chmod -R u+w "$prefix" 2>/dev/null; e2e_cleanup' EXIT
fi
"${run_as[@]}" test -w "$prefix/bin" && e2e_fail "the players could write the program's folder"

for who in ann bob; do
  dir="$e2e_work/$who"
  mkdir -p "$dir"/{home,config,cache,runtime}
  chmod 700 "$dir/runtime"
  e2e_view_settings "$dir/config"
  [ "$(id -u)" -eq 0 ] && chown -R nobody:nogroup "$dir"
  e2e_dir[$who]=$dir
done
e2e_launch ann 0 "${run_as[@]}" "$prefix/bin/morvane"
e2e_launch bob 640 "${run_as[@]}" "$prefix/bin/morvane"

# The title screen, drawn with the sheet from share/morvane: the title
# picture at (72, 40) on the back colour.
for who in ann bob; do
  xdotool getwindowname "${e2e_win[$who]}" | grep -qx 'Morvane (No Entry)' ||
    e2e_fail "$who: caption not 'Morvane (No Entry)'"
  e2e_shot "$who" "$e2e_work/title-$who.png"
  got=$(e2e_pixels "$e2e_work/title-$who.png" 71 39 72 40 82 50 100 60 | tr '\n' ' ')
  [ "$got" = "004000 004000 004A00 005400 " ] || e2e_fail "$who: no title picture: $got"
  grep "not found" "${e2e_dir[$who]}/app.log" && e2e_fail "$who: data not found"
done
e2e_log "both show the title, with nothing missing from share/morvane"

e2e_entry ann Ann
e2e_entry bob Bob
e2e_connect ann bob
e2e_open_match ann bob
players=(ann bob)
for ((n = 1; n <= 6 && rb_over == 0; n++)); do
  read -r -a cells <<<"$(rb_legal "$rb_turn")"
  cell=${cells[$((n % ${#cells[@]}))]}
  x=${cell%,*}
  y=${cell#*,}
  mover=${players[rb_turn]}
  p=$rb_turn
  rb_play "$x" "$y" || e2e_fail "rules refused ($x,$y)"
  e2e_click "$mover" $((20 * x)) $((8 * y))
  e2e_wait_for 100 e2e_cell_is "$mover" "$x" "$y" $((p + 1)) || e2e_fail "move $n not shown"
  e2e_wait_for 200 e2e_ready "${players[rb_turn]}" "$rb_turn" || e2e_fail "move $n: no turn marker"
done
e2e_park ann
# The last flip may still be turning: wait for the board to settle.
ann_board_matches() { e2e_shot ann "$e2e_work/board-ann.png" && e2e_board_matches "$e2e_work/board-ann.png"; }
e2e_wait_for 50 ann_board_matches || e2e_fail "ann's board differs from the rules: $(ann_board_matches)"
mkdir -p "$shots"
import -window "${e2e_win[ann]}" "$shots/board.png" 2>/dev/null || e2e_fail "no screenshot of the board"
e2e_log "six moves played; the board kept as $shots/board.png"

say() {
  e2e_click "$1" 100 195
  sleep 0.2
  e2e_type "$1" "$2"
  e2e_key "$1" Return
}
chat_shows() {
  local file="$e2e_work/chat-$1.png"
  e2e_shot "$1" "$file" && e2e_chat_row_shows "$file" "$2"
}
say ann "from the installed copy"
e2e_wait_for 100 chat_shows bob ffc0c0 || e2e_fail "bob: Ann's line not shown"
say bob "read-only here"
e2e_wait_for 100 chat_shows ann c0c0ff || e2e_fail "ann: Bob's line not shown"

# The panel's right-hand button clicked, then the pointer moved off it, so
# that the next panel's button shows its plain face.
answer_yes() {
  e2e_click "$1" 216 172
  e2e_park "$1"
}
# A panel whose right-hand button shows the sheet's face f (0 OK, 3 Yes).
panel_with() {
  local file="$e2e_work/poll-$1.png"
  e2e_shot "$1" "$file" && [ "$(e2e_pixel "$file" 8 8)" = 00FF00 ] &&
    e2e_same_rect "$file" 192 160 48 24 "$E2E_SHEET" $((380 + 48 * $2)) 48
}
e2e_key bob alt+m
sleep 0.5
xdotool key d
box=""
for ((i = 0; i < 100 && ${#box} == 0; i++)); do
  box=$(xdotool search --all --onlyvisible --pid "${e2e_pid[bob]}" --name 'Morvane \[' 2>/dev/null | head -n1)
  sleep 0.1
done
[ -n "$box" ] || e2e_fail "bob: no Disconnect question"
e2e_park bob
xdotool windowfocus --sync "$box"
e2e_focused=$box
sleep 0.5
xdotool key y
e2e_wait_for 100 panel_with bob 3 || e2e_fail "bob: no question whether to save the chat"
answer_yes bob
e2e_wait_for 100 e2e_menu_shown bob || e2e_fail "bob: no menu after saving"
e2e_wait_for 100 panel_with ann 0 || e2e_fail "ann: no panel after Bob left"
answer_yes ann
sleep 0.5
e2e_wait_for 100 panel_with ann 3 || e2e_fail "ann: no question whether to save the chat"
answer_yes ann
e2e_wait_for 100 e2e_menu_shown ann || e2e_fail "ann: no menu after saving"
e2e_log "Bob left; both saved the chat"

quote() { printf '%s' "$1" | sed 's/[][\.*^$()+?{}|]/\\&/g'; }
CR=$'\r'
NL=$'\n'
EQ="＝＝＝＝＝＝＝＝＝＝＝＝＝＝＝＝＝＝"
DATE='[0-9]{4}.[0-9]{2}.[0-9]{2}'
TIME='[0-2][0-9]:[0-5][0-9]'
pattern="^${EQ}${CR}${NL}    Morvane Chat Log${CR}${NL}                      ${DATE}${CR}${NL}${EQ}${CR}${NL}"
pattern+="${CR}${NL}${CR}${NL}"
pattern+="$(quote "◆◆◆◆◆  [Ann] vs [Bob]  ◆◆◆◆◆")${CR}${NL}"
pattern+="${CR}${NL}\\[Ann\\] \\(${TIME}\\)${CR}${NL}	from the installed copy${CR}${NL}"
pattern+="${CR}${NL}\\[Bob\\] \\(${TIME}\\)${CR}${NL}	read-only here${CR}${NL}"
pattern+="${CR}${NL}"
pattern+="$(quote "＜＜＜  Result   ( Disconnected )  ＞＞＞")${CR}${NL}\$"
for who in ann bob; do
  logs=("${e2e_dir[$who]}"/data/morvane/log/*.txt)
  [ -f "${logs[0]}" ] || e2e_fail "$who: no log file in \$XDG_DATA_HOME/morvane/log"
  [ ${#logs[@]} -eq 1 ] || e2e_fail "$who: more than one log file"
  name=$(basename "${logs[0]}")
  date_text=$(sed -n 3p "${logs[0]}" | tr -d ' \r')
  [ "${date_text:2:2}${date_text:5:2}${date_text:8:2}.txt" = "$name" ] ||
    e2e_fail "$who: header date $date_text does not name $name"
  content=$(
    cat "${logs[0]}"
    echo x
  )
  content=${content%x}
  [[ $content =~ $pattern ]] || {
    od -c "${logs[0]}" | head -n 40
    e2e_fail "$who: the log file's bytes differ from the log's layout"
  }
done
[ -e "$prefix/bin/log" ] && e2e_fail "a log folder was made beside the program"
e2e_log "both logs in the XDG data folder, byte for byte; nothing beside the program"
echo PASS
