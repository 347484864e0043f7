#!/usr/bin/env bash
# The computer opponent's cost and pace: morvane-opponent serving on
# 127.0.0.1 against the headless test bot (fast frames, random legal moves)
# for one match per level. Prints per level: the opponent's CPU while it
# waits for a peer (20 s), its CPU over the match, its resident memory while
# it waits for the first peer, its peak over the match and again once it
# listens for the next peer, and the reply time from the bot's move going out to the opponent's move
# reaching the bot (min, p50, p90, max). Run it on a Release build of the
# opponent; the bot may come from any build.
# usage: opponent_reply.sh <morvane-opponent> <morvane_bot> [levels...]
set -euo pipefail
opponent=${1:?usage: opponent_reply.sh <morvane-opponent> <morvane_bot> [levels...]}
bot=${2:?usage: opponent_reply.sh <morvane-opponent> <morvane_bot> [levels...]}
shift 2
levels=("$@")
[ ${#levels[@]} -gt 0 ] || levels=(1 2 3 4 5)
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
work=$(mktemp -d "${TMPDIR:-/tmp}/morvane-opponent-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT
ticks=$(getconf CLK_TCK)

cpu_ms() { awk -v t="$ticks" '{print int(($14 + $15) * 1000 / t)}' "/proc/$1/stat"; }

for level in "${levels[@]}"; do
  "$opponent" --listen --port 0 --level "$level" >"$work/out.$level" 2>/dev/null &
  pid=$!
  port=
  for _ in $(seq 100); do
    port=$(awk '/^listening/ {print $3; exit}' "$work/out.$level")
    [ -n "$port" ] && break
    sleep 0.1
  done
  [ -n "$port" ] || { echo "level $level: the opponent did not listen" >&2; kill "$pid"; exit 1; }
  c0=$(cpu_ms "$pid")
  sleep 20
  c1=$(cpu_ms "$pid")
  idle=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
  "$bot" --client --host 127.0.0.1 --port "$port" --name Bob --fast-frames --matches 1 \
    >"$work/bot.$level"
  c2=$(cpu_ms "$pid")
  rss=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")
  # Back to listening for the next peer.
  for _ in $(seq 100); do
    [ "$(grep -c '^listening' "$work/out.$level")" -ge 2 ] && break
    sleep 0.1
  done
  after=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
  kill -TERM "$pid"
  wait "$pid" || true
  python3 - "$work/bot.$level" "$level" $((c1 - c0)) $((c2 - c1)) "$idle" "$rss" "$after" <<'PY'
import re, sys
path, level, idle, match, idle_rss, rss, after = sys.argv[1:]
mib = lambda kib: f"{int(kib) / 1024:.1f}"
last, gaps = None, []
for line in open(path):
    m = re.match(r"sent \S\S t=(\d+)", line)
    if m:
        last = int(m.group(1))
        continue
    m = re.match(r"moved \S\S player=0 t=(\d+)", line)
    if m and last is not None:
        gaps.append((int(m.group(1)) - last) / 1e6)
        last = None
gaps.sort()
q = lambda f: gaps[min(len(gaps) - 1, int(f * len(gaps)))]
print(f"level {level}: idle CPU {idle} ms in 20 s; match CPU {match} ms; "
      f"RSS idle {mib(idle_rss)} MiB, peak {mib(rss)} MiB, after {mib(after)} MiB; "
      f"{len(gaps)} replies: min {gaps[0]:.0f} p50 {q(0.5):.0f} p90 {q(0.9):.0f} max {gaps[-1]:.0f} ms")
PY
done
