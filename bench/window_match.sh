#!/usr/bin/env bash
# The built program's cost in a real window under Xvfb, hosting a match
# against a headless player over 127.0.0.1. Prints, over 10 s each, the CPU
# share of one core and the context switches a second (all threads of the
# program) on the title, on the menu, in a match waiting on the window's own
# turn (clocks and marker running), during a stream of flips, and waiting on
# the peer's turn ("Wait..." fading); then the lateness of the flip frames
# as the window showed them (p50, p99, max), from the program's frame log.
# Run it on a Release build, at scale factor 1 (the steps click at client
# pixels).
# MORVANE_BENCH_SECONDS sets the length of each measurement.
# usage: window_match.sh <morvane> <morvane_bot> <assets folder> [own moves]
program=${1:?usage: window_match.sh <morvane> <morvane_bot> <assets> [moves]}
bot=${2:?usage: window_match.sh <morvane> <morvane_bot> <assets> [moves]}
assets=${3:?usage: window_match.sh <morvane> <morvane_bot> <assets> [moves]}
# The headless player moves this many times, then stalls on its turn.
bot_moves=${4:-24}
source "$(dirname "$0")/../tests/e2e/e2e_lib.sh"
e2e_isolate "$@"
e2e_start
e2e_cells_init

window_seconds=${MORVANE_BENCH_SECONDS:-10}
frame_log="$e2e_work/frames.log"
export MORVANE_FRAME_LOG="$frame_log"

# CPU nanoseconds, context switches (voluntary and not) and threads of a
# process, summed over its threads.
proc_sample() {
  local pid=$1 cpu=0 switches=0 threads=0 task run n
  for task in /proc/"$pid"/task/*; do
    read -r run _ <"$task/schedstat" 2>/dev/null || continue
    n=$(awk '/ctxt_switches/ {s += $2} END {print s + 0}' "$task/status" 2>/dev/null)
    cpu=$((cpu + run))
    switches=$((switches + n))
    threads=$((threads + 1))
  done
  echo "$cpu $switches $threads"
}

# measure NAME PID: one line of figures over the next $window_seconds.
measure() {
  local name=$1 pid=$2 c0 s0 c1 s1 t1 start end
  e2e_log "measuring: $name" >&2
  read -r c0 s0 _ < <(proc_sample "$pid")
  start=$(date +%s%N)
  sleep "$window_seconds"
  read -r c1 s1 t1 < <(proc_sample "$pid")
  end=$(date +%s%N)
  awk -v n="$name" -v c=$((c1 - c0)) -v s=$((s1 - s0)) -v t="$t1" -v w=$((end - start)) 'BEGIN {
    printf "%-26s CPU %6.2f%% of a core, %7.1f context switches/s, %d threads\n",
      n ":", 100 * c / w, s * 1e9 / w, t }'
}

# What a cell's centre pixel (RRGGBB) shows, by its strongest channel: 0
# the empty cell (green), 1 red, 2 blue; nothing for the grey stone or a
# disc seen edge-on.
cell_code() {
  local r=$((16#${1:0:2})) g=$((16#${1:2:2})) b=$((16#${1:4:2}))
  if ((g > r + 40 && g > b + 40)); then echo 0
  elif ((r > g + 40 && r > b + 40)); then echo 1
  elif ((b > r + 40 && b > g + 40)); then echo 2
  fi
}

# The board of the window's screen into the rules' board; false while a
# cell shows something else (a disc turning).
read_board() {
  local file=$1 i=0 c code
  local -a got
  mapfile -t got < <(e2e_cell_colours "$file")
  for c in "${e2e_cell_list[@]}"; do
    code=$(cell_code "${got[i]}")
    i=$((i + 1))
    if [ "$c" = 6,12 ]; then
      code=3
    elif [ -z "$code" ]; then
      return 1
    fi
    rb_board[${c%,*} * 25 + ${c#*,}]=$code
  done
}

red_at() {
  local file="$e2e_work/poll-win.png"
  e2e_shot win "$file" && [ "$(cell_code "$(e2e_pixel "$file" $((20 * $1)) $((8 * $2)))")" = 1 ]
}

e2e_player win "$program" "$assets" 0
pid=${e2e_pid[win]}
e2e_park win
sleep 2
measure "title" "$pid"

e2e_click win 120 100
e2e_wait_for 100 e2e_menu_shown win || e2e_fail "no menu screen after the title click"
e2e_park win
sleep 2
measure "menu" "$pid"

e2e_entry win Ann
# The menu reveal runs to its end before keys count again.
sleep 1
e2e_key win s
e2e_wait_for 100 e2e_panel_shown win || e2e_fail "no server panel"
"$bot" --client --host 127.0.0.1 --port 1113 --name Bot --seed 7 \
  --stall-after "$bot_moves" >"$e2e_work/bot.log" 2>&1 &
e2e_pid[bot]=$!
E2E_SHEET="$assets/sheet.png"
e2e_park win
e2e_wait_for 150 e2e_yes_no_shown win || e2e_fail "no request panel"
sleep 0.3
e2e_click win 216 172
e2e_park win
e2e_wait_for 150 e2e_board_shown win || e2e_fail "no board"
rb_reset 0
# The window plays red; whoever starts, the bot answers at once.
e2e_wait_for 150 e2e_ready win 0 || e2e_fail "no turn for the window"
sleep 1
measure "match, own turn waiting" "$pid"

# The stream: the window plays the first legal cell as soon as its marker
# shows, until the bot stalls or the match ends.
frames_before=$(grep -c '^frame' "$frame_log")
measure "match, flips" "$pid" >"$e2e_work/flips.txt" &
measurer=$!
moves=0
stream_end=$(($(date +%s) + 240))
while (($(date +%s) < stream_end)); do
  grep -q '^stalling' "$e2e_work/bot.log" && break
  kill -0 "${e2e_pid[bot]}" 2>/dev/null || break
  shot="$e2e_work/poll-win.png"
  if ! e2e_shot win "$shot" || ! e2e_marker_shown "$shot" 0 || ! read_board "$shot"; then
    sleep 0.05
    continue
  fi
  rb_turn=0
  read -r -a cells <<<"$(rb_legal 0)"
  [ ${#cells[@]} -gt 0 ] || break
  x=${cells[0]%,*}
  y=${cells[0]#*,}
  e2e_click win $((20 * x)) $((8 * y))
  moves=$((moves + 1))
  e2e_park win
  e2e_wait_for 100 red_at "$x" "$y" || e2e_fail "move $moves: no disc at ($x,$y)"
done
wait "$measurer"
cat "$e2e_work/flips.txt"
frames_after=$(grep -c '^frame' "$frame_log")
e2e_log "the window played $moves moves"

if grep -q '^stalling' "$e2e_work/bot.log"; then
  sleep 1
  measure "match, peer's turn waiting" "$pid"
else
  echo "match, peer's turn waiting: not measured (the match ended before the bot stalled)"
fi

sed -n "$((frames_before + 1)),${frames_after}p" "$frame_log" | awk '{print $3}' | sort -g |
  awk '{v[NR] = $1} END {
    if (NR == 0) { print "frame lateness: no frames"; exit }
    p50 = v[int((NR - 1) * 0.50) + 1]; p99 = v[int((NR - 1) * 0.99) + 1]
    printf "frame lateness over %d frames: p50 %.2f ms, p99 %.2f ms, max %.2f ms\n", NR, p50, p99, v[NR] }'
