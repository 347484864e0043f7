#!/usr/bin/env bash
# Two machines play a whole match: two copies of the program under one X
# server, each with its own folders and settings, driven as two people
# would. Both register a name, Ann plays as server and Bob as client over
# 127.0.0.1, Ann accepts, and the match is played to the game-set screen by
# clicking legal cells that the test's own copy of the rules chooses. After
# every move the next mover's board must show the rules' board.
# usage: whole_match.sh <morvane> <assets folder>
program=${1:?usage: whole_match.sh <morvane> <assets>}
assets=${2:?usage: whole_match.sh <morvane> <assets>}
source "$(dirname "$0")/e2e_lib.sh"
e2e_isolate "$@"
e2e_start
E2E_SHEET="$assets/sheet.png"
e2e_cells_init

e2e_player ann "$program" "$assets" 0
e2e_player bob "$program" "$assets" 640
e2e_log "two programs up"

e2e_entry ann Ann
e2e_entry bob Bob
e2e_log "names registered"

e2e_connect ann bob
# Panel 3: the green frame and the Yes and No faces of the button bar.
shot="$e2e_work/panel3-kept.png"
[ "$(e2e_pixel "$shot" 8 8)" = 00FF00 ] || e2e_fail "panel 3: no green frame at (8,8)"
[ "$(e2e_pixel "$shot" 100 8)" = 00FF00 ] || e2e_fail "panel 3: no green frame at (100,8)"
[ "$(e2e_pixel "$shot" 20 120)" = 004000 ] || e2e_fail "panel 3: no back colour inside the frame"
e2e_same_rect "$shot" 192 160 48 24 "$E2E_SHEET" 524 48 || e2e_fail "panel 3: Yes face differs"
e2e_same_rect "$shot" 144 160 48 24 "$E2E_SHEET" 572 48 || e2e_fail "panel 3: No face differs"
[ -n "${MORVANE_E2E_KEEP:-}" ] && cp "$shot" "$MORVANE_E2E_KEEP/panel3.png"
e2e_log "panel 3 checked, Yes clicked"

e2e_open_match ann bob
e2e_log "starter $e2e_starter"

e2e_play_match ann bob first
red=$(rb_count 1)
blue=$(rb_count 2)
e2e_log "match over after $e2e_moves moves: red $red, blue $blue"

# The glow's brightest copy of the result, in the side's colour.
e2e_park ann
e2e_park bob
e2e_wait_for 200 e2e_game_set_shown ann efc0c0 || e2e_fail "ann: no game-set screen"
e2e_wait_for 200 e2e_game_set_shown bob b0c0ff || e2e_fail "bob: no game-set screen"
for who in ann bob; do
  shot="$e2e_work/poll-$who.png"
  # "Game Set" in nearly white at its centre ring.
  convert "$shot" -crop 240x12+0+26 +repage -unique-colors txt:- | grep -qi '#f0f0f0' ||
    e2e_fail "$who: no 'Game Set' in nearly white"
  [ -n "${MORVANE_E2E_KEEP:-}" ] && cp "$shot" "$MORVANE_E2E_KEEP/gameset-$who.png"
done
e2e_log "game-set screens checked"
echo "PASS"
