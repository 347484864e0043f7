#!/usr/bin/env bash
# Prints the peak resident memory of morvane-opponent over whole matches
# against the test bot over 127.0.0.1, with the opponent's table size. The
# bot serves on a port the system chooses and plays random legal moves with
# fast frames; the opponent connects as client, agrees to each rematch and
# exits when the bot leaves after its last match; /usr/bin/time -v reports
# the opponent's maximum resident set.
# Usage: bench/opponent_rss.sh <morvane-opponent> <morvane_bot> [level] [matches]
set -uo pipefail
opponent=${1:?usage: opponent_rss.sh <morvane-opponent> <morvane_bot> [level] [matches]}
bot=${2:?usage: opponent_rss.sh <morvane-opponent> <morvane_bot> [level] [matches]}
level=${3:-5}
matches=${4:-3}

work=$(mktemp -d)
bot_pid=
trap '[ -n "$bot_pid" ] && kill "$bot_pid" 2>/dev/null; rm -rf "$work"' EXIT
mkdir -p "$work"/{home,config,data,runtime}
chmod 700 "$work/runtime"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
  XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen

"$bot" --server --listen 127.0.0.1 --port 0 --name Bench --fast-frames --matches "$matches" \
  >"$work/bot.out" 2>"$work/bot.err" &
bot_pid=$!
port=
for _ in $(seq 200); do
  port=$(sed -n 's/^listening port=\([0-9]*\)$/\1/p' "$work/bot.out" | head -n1)
  [ -n "$port" ] && break
  kill -0 "$bot_pid" 2>/dev/null || break
  sleep 0.05
done
if [ -z "$port" ]; then
  echo "opponent_rss: the bot did not start listening" >&2
  cat "$work/bot.err" >&2
  exit 1
fi

/usr/bin/time -v -o "$work/time.txt" "$opponent" --connect 127.0.0.1 --port "$port" \
  --level "$level" >"$work/opponent.out" 2>"$work/opponent.err"
status=$?
wait "$bot_pid"
bot_status=$?
bot_pid=

# The opponent's table is the engine's default; read where it is set.
engine_header="$(dirname "$0")/../engine/Engine.h"
table=$(sed -n 's/.*tableBytes = std::size_t{\([0-9]*\)} << 20.*/\1/p' "$engine_header" | head -n1)

played=$(grep -c '^match ' "$work/bot.out")
peak=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
elapsed=$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' "$work/time.txt")
echo "morvane-opponent --level $level: $played matches against the bot in $elapsed," \
  "exit $status (bot $bot_status)"
awk -v peak="$peak" -v table="${table:-0}" 'BEGIN {
  printf "peak RSS %d KiB (%.1f MiB), table %d MiB (the engine'"'"'s default): %.1f MiB besides the table\n",
    peak, peak / 1024, table, peak / 1024 - table }'
