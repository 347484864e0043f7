#!/usr/bin/env bash
# Chat, the after-match questions, the log file, the kept record and its
# review, on two copies of the program driven as two people would. Ann
# (server, red) and Bob (client, blue) chat both ways during a match played
# to its end; both keep it for review and save the chat; both agree to a
# rematch, which Bob abandons with Disconnect. Then each log file must hold
# the chat section byte for byte, each settings file the record of the moves
# played, and Ann's review must replay those moves to "Finished".
# usage: chat_review.sh <morvane> <assets folder>
program=${1:?usage: chat_review.sh <morvane> <assets>}
assets=${2:?usage: chat_review.sh <morvane> <assets>}
source "$(dirname "$0")/e2e_lib.sh"
e2e_isolate "$@"
e2e_start
E2E_SHEET="$assets/sheet.png"
e2e_cells_init
export LC_ALL=C

e2e_player ann "$program" "$assets" 0
e2e_player bob "$program" "$assets" 640
e2e_entry ann Ann
e2e_entry bob Bob
e2e_connect ann bob
e2e_open_match ann bob
e2e_log "match started, starter $e2e_starter"

# Chat lines in the writer's colour on both screens (label 0 at y 204).
chat_shows() {
  local who=$1 colour=$2 file="$e2e_work/chat-$1.png"
  e2e_shot "$who" "$file" && e2e_chat_row_shows "$file" "$colour"
}
say() {
  local who=$1 text=$2
  e2e_focus "$who"
  e2e_click "$who" 100 195
  sleep 0.2
  e2e_type "$who" "$text"
  e2e_key "$who" Return
}
ann_line="hello Bob: good luck, 1:1"
bob_line="thanks: you too"
say ann "$ann_line"
e2e_wait_for 100 chat_shows ann ffc0c0 || e2e_fail "ann: own line not shown in light red"
e2e_wait_for 100 chat_shows bob ffc0c0 || e2e_fail "bob: Ann's line not shown in light red"
say bob "$bob_line"
e2e_wait_for 100 chat_shows bob c0c0ff || e2e_fail "bob: own line not shown in light blue"
e2e_wait_for 100 chat_shows ann c0c0ff || e2e_fail "ann: Bob's line not shown in light blue"
# The older line moved down to label 1.
e2e_shot ann "$e2e_work/chat2.png"
e2e_chat_row_shows "$e2e_work/chat2.png" ffc0c0 216 ||
  e2e_fail "ann: Ann's line not moved down to the second chat line"
[ -n "${MORVANE_E2E_KEEP:-}" ] && cp "$e2e_work/chat2.png" "$MORVANE_E2E_KEEP/chat.png"
e2e_log "chat both ways shown"

e2e_play_match ann bob last
red=$(rb_count 1)
blue=$(rb_count 2)
record=$rb_record
e2e_log "match over after $e2e_moves moves: red $red, blue $blue, record $record"
e2e_park ann
e2e_park bob
e2e_wait_for 200 e2e_game_set_shown ann efc0c0 || e2e_fail "ann: no game-set screen"
e2e_wait_for 200 e2e_game_set_shown bob b0c0ff || e2e_fail "bob: no game-set screen"

# A panel whose right-hand button shows the sheet's face f (0 OK, 2 Cancel,
# 3 Yes) and whose left-hand one shows face g (or none: -1).
panel_with() {
  local who=$1 f=$2 g=$3 file="$e2e_work/poll-$1.png"
  e2e_shot "$who" "$file" && [ "$(e2e_pixel "$file" 8 8)" = 00FF00 ] &&
    e2e_same_rect "$file" 192 160 48 24 "$E2E_SHEET" $((380 + 48 * f)) 48 &&
    { [ "$g" -lt 0 ] || e2e_same_rect "$file" 144 160 48 24 "$E2E_SHEET" $((380 + 48 * g)) 48; }
}
# Answers the right-hand button of the panel on screen, then moves away.
answer_yes() {
  e2e_click "$1" 216 172
  e2e_park "$1"
}

for who in ann bob; do
  answer_yes "$who" # OK on the game-set screen
  e2e_wait_for 100 panel_with "$who" 3 4 || e2e_fail "$who: no question 11 (keep for review)"
  sleep 0.3
  answer_yes "$who"
  # Question 12 follows: the panel slides in again over the same picture, so
  # wait for its text to change before answering.
  sleep 0.5
  e2e_wait_for 100 panel_with "$who" 3 4 || e2e_fail "$who: no question 12 (save the chat)"
  answer_yes "$who"
  sleep 0.5
  e2e_wait_for 100 panel_with "$who" 3 4 || e2e_fail "$who: no question 13 (play again)"
done
e2e_log "kept and saved on both; both at question 13"

# Ann proposes first and waits; Bob's Yes accepts at once and starts both.
answer_yes ann
e2e_wait_for 100 panel_with ann 2 -1 || e2e_fail "ann: no waiting panel 14 after her Yes"
answer_yes bob
e2e_open_match ann bob
e2e_log "rematch started on both, starter $e2e_starter"

# Bob leaves with Disconnect, confirmed in the question box.
e2e_key bob alt+m
sleep 0.5
xdotool key d
box=""
for ((i = 0; i < 100; i++)); do
  box=$(xdotool search --all --onlyvisible --pid "${e2e_pid[bob]}" --name 'Morvane \[' 2>/dev/null | head -n1)
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || e2e_fail "bob: no Disconnect question"
xdotool windowfocus --sync "$box"
e2e_focused=$box
sleep 0.5
xdotool key y
e2e_wait_for 100 e2e_menu_shown bob || e2e_fail "bob: no menu after Disconnect"
e2e_wait_for 100 panel_with ann 0 -1 || e2e_fail "ann: no panel 10 after Bob left"
answer_yes ann
e2e_wait_for 100 e2e_menu_shown ann || e2e_fail "ann: no menu after panel 10"
e2e_log "rematch abandoned; both on the menu"

# The log files: header, the section with both lines, the result line.
quote() { printf '%s' "$1" | sed 's/[][\.*^$()+?{}|]/\\&/g'; }
CR=$'\r'
NL=$'\n'
EQ="＝＝＝＝＝＝＝＝＝＝＝＝＝＝＝＝＝＝"
DATE='[0-9]{4}.[0-9]{2}.[0-9]{2}'
TIME='[0-2][0-9]:[0-5][0-9]'
pattern="^${EQ}${CR}${NL}    Morvane Chat Log${CR}${NL}                      ${DATE}${CR}${NL}${EQ}${CR}${NL}"
pattern+="${CR}${NL}${CR}${NL}"
pattern+="$(quote "◆◆◆◆◆  [Ann] vs [Bob]  ◆◆◆◆◆")${CR}${NL}"
pattern+="${CR}${NL}\\[Ann\\] \\(${TIME}\\)${CR}${NL}	$(quote "$ann_line")${CR}${NL}"
pattern+="${CR}${NL}\\[Bob\\] \\(${TIME}\\)${CR}${NL}	$(quote "$bob_line")${CR}${NL}"
pattern+="${CR}${NL}"
pattern+="$(quote "＜＜＜  Result   [Ann] $red - $blue [Bob]   ( ")"
pattern+="Play Time : [ 0-9][0-9]:[0-5][0-9]:[0-5][0-9]$(quote " )  ＞＞＞")${CR}${NL}\$"
for who in ann bob; do
  logs=("${e2e_dir[$who]}"/prog/log/*.txt)
  [ -f "${logs[0]}" ] || e2e_fail "$who: no log file in the program's log folder"
  [ ${#logs[@]} -eq 1 ] || e2e_fail "$who: more than one log file"
  name=$(basename "${logs[0]}")
  [[ $name =~ ^[0-9]{6}\.txt$ ]] || e2e_fail "$who: log file named $name"
  content=$(
    cat "${logs[0]}"
    echo x
  )
  content=${content%x}
  [[ $content =~ $pattern ]] || {
    od -c "${logs[0]}" | head -n 40
    e2e_fail "$who: the log file's bytes differ from the expected section"
  }
  # The header's date names the file: YYMMDD from YYYY?MM?DD.
  date_text=$(sed -n 3p "${logs[0]}" | tr -d ' \r')
  [ "${date_text:2:2}${date_text:5:2}${date_text:8:2}.txt" = "$name" ] ||
    e2e_fail "$who: header date $date_text does not name $name"
  [ -n "${MORVANE_E2E_KEEP:-}" ] && cp "${logs[0]}" "$MORVANE_E2E_KEEP/log-$who.txt"
done
e2e_log "log files checked"

# The kept record in each settings file: the starter and every move.
for who in ann bob; do
  conf="${e2e_dir[$who]}/config/Morvane/Morvane.conf"
  [ -f "$conf" ] || e2e_fail "$who: no settings file $conf"
  score=$(awk '/^\[/ {section = $0} section == "[Review]" && /^Score=/ {sub(/^Score=/, ""); print}' "$conf" | tr -d '"\r')
  [ "$score" = "$record" ] || e2e_fail "$who: stored Score '$score', moves played '$record'"
done
e2e_log "stored records checked"

# Review on Ann's program: one click a move, each waited for, to "Finished".
e2e_key ann r
e2e_wait_for 150 e2e_board_shown ann || e2e_fail "ann: no review board"
sleep 1.5 # the opening animation
rb_reset "${record:0:1}"
moves=$(((${#record} - 1) / 2))
pass_gone() { ! pass_shown; }
pass_shown() {
  local file="$e2e_work/poll-ann.png"
  e2e_shot ann "$file" &&
    convert "$file" -crop 200x70+30+55 +repage -unique-colors txt:- | grep -qiE "#(ffc0c0|c0c0ff)"
}
# "Finished" in white, right edge at x 224, middle at y 168.
finished_shown() {
  local file="$e2e_work/finished.png"
  e2e_shot ann "$file" &&
    convert "$file" -crop 88x24+152+156 +repage -unique-colors txt:- | grep -qi '#ffffff'
}
settled() {
  e2e_shot ann "$e2e_work/poll-ann.png" && e2e_board_matches "$e2e_work/poll-ann.png" >/dev/null
}
for ((k = 0; k < moves; k++)); do
  mv=${record:1+2*k:2}
  p=$rb_turn
  if [ "$mv" = "@@" ]; then
    e2e_click ann 120 100
    e2e_park ann
    # "Pass!!" stands for 500 ms; then the board is back.
    e2e_wait_for 30 pass_shown && e2e_wait_for 50 pass_gone
    sleep 0.3
    rb_turn=$((1 - rb_turn))
    continue
  fi
  x=$(($(printf %d "'${mv:0:1}") - 64))
  y=$(($(printf %d "'${mv:1:1}") - 64))
  flips=$(rb_flips "$p" "$x" "$y")
  [ -n "$flips" ] || e2e_fail "review: move $((k + 1)) ($x,$y) is not legal by the rules"
  rb_board[x * 25 + y]=$((p + 1))
  for c in $flips; do rb_board[${c%,*} * 25 + ${c#*,}]=$((p + 1)); done
  rb_turn=$((1 - rb_turn))
  e2e_click ann 120 100
  e2e_park ann
  if ((k + 1 == moves)); then
    # "Finished" is printed over the cells of the bottom right.
    e2e_wait_for 100 finished_shown || e2e_fail "review: no 'Finished' after $moves steps"
    why=$(e2e_board_matches "$e2e_work/finished.png" finished) ||
      e2e_fail "review: after the last move the board differs: $why"
    break
  fi
  e2e_wait_for 100 e2e_cell_is ann "$x" "$y" $((p + 1)) ||
    e2e_fail "review: move $((k + 1)) did not show at ($x,$y)"
  # The animation is over once every turned disc shows the mover's face.
  e2e_wait_for 50 settled || {
    why=$(e2e_board_matches "$e2e_work/poll-ann.png")
    e2e_fail "review: after move $((k + 1)) the board differs: $why"
  }
  sleep 0.2
done

e2e_wait_for 100 finished_shown || e2e_fail "review: no 'Finished' after $moves steps"
shot="$e2e_work/finished.png"
[ -n "${MORVANE_E2E_KEEP:-}" ] && cp "$shot" "$MORVANE_E2E_KEEP/finished.png"
# The white columns of the text's band: its right edge at 224 (the last
# column of white at 219..224), nothing white right of it.
cols=$(convert "$shot" -crop 100x20+140+158 +repage txt:- |
  awk -F'[,:]' '/#FFFFFF/ {print $1 + 140}' | sort -n | uniq)
[ -n "$cols" ] || e2e_fail "review: no white text near y 168"
right=$(tail -n1 <<<"$cols")
left=$(head -n1 <<<"$cols")
((right >= 219 && right <= 224)) || e2e_fail "review: 'Finished' ends at x $right, not 224"
((left >= 130 && left < 200)) || e2e_fail "review: 'Finished' starts at x $left"
e2e_log "review replayed $moves moves to 'Finished' (x $left..$right)"
echo "PASS"
