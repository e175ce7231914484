#!/usr/bin/env bash
# The CPU the idle title takes in a window: the game runs against the local game service in a window
# on a virtual X server (Xvfb, so the software GL driver), and the process's CPU time is read from
# /proc over a stretch of the title after start-up. Prints "idle title: N % CPU (goal <= 150 %)", the
# frames the loop drew and how it paced them, and the machine's load (other work skews the figure).
# Usage: bench/idle_title_cpu.sh [BUILD_DIR] (default build/bench: a Release build with zelu and
# tools/gameservice). SECONDS_MEASURED and SECONDS_SETTLING set the stretch (8 s after 5 s);
# XVFB_SCREEN the virtual screen (1280 x 1024, 24-bit).
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build/bench}" && pwd)
zelu=$build/zelu
service=$build/tools/gameservice/gameservice
settle=${SECONDS_SETTLING:-5}
measure=${SECONDS_MEASURED:-8}
[ -x "$zelu" ] || { echo "idle_title_cpu: no $zelu (build it first)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "idle_title_cpu: needs xvfb-run" >&2; exit 1; }

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

args=(--storage "$work/storage" --sdcard "$work/sdcard" --seconds $((settle + measure + 3)) --trace)
if [ -x "$service" ]; then
  mkdir -p "$work/service"
  "$service" --listen 127.0.0.1:0 --data "$work/service" >"$work/service.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 1 100); do
    port=$(head -n 1 "$work/service.log" 2>/dev/null | grep -oE '[0-9]+$' || true)
    [ -n "$port" ] && break
    sleep 0.05
  done
  [ -n "${port:-}" ] && args+=(--portal "http://127.0.0.1:$port" --contest "http://127.0.0.1:$port")
fi

# The game's pid from inside xvfb-run, so only its own CPU is counted (not the X server's).
SDL_AUDIODRIVER=dummy xvfb-run -a -s "${XVFB_SCREEN:--screen 0 1280x1024x24}" sh -c '"$0" "$@" 2>"'"$work"'/trace" & echo $! > "'"$work"'/pid"; wait' \
  "$zelu" "${args[@]}" &
pids+=($!)
for _ in $(seq 1 100); do [ -s "$work/pid" ] && break; sleep 0.05; done
pid=$(cat "$work/pid")

ticks() {
  [ -r "/proc/$pid/stat" ] || { echo "idle_title_cpu: the game ended early:" >&2; tail -5 "$work/trace" >&2; exit 1; }
  awk '{print $14 + $15}' "/proc/$pid/stat"
}
sleep "$settle"
t0=$(date +%s.%N) c0=$(ticks)
sleep "$measure"
t1=$(date +%s.%N) c1=$(ticks)
hz=$(getconf CLK_TCK)
awk -v c0="$c0" -v c1="$c1" -v t0="$t0" -v t1="$t1" -v hz="$hz" \
  'BEGIN { printf "idle title: %.0f %% CPU over %.1f s (goal <= 150 %%)\n", 100 * (c1 - c0) / hz / (t1 - t0), t1 - t0 }'
# The loop's own count of the whole run (start-up included), once the game has ended.
wait "${pids[-1]}" 2>/dev/null || true
grep -m1 '^\[frame\] [0-9]* frames drawn' "$work/trace" | sed 's/^\[frame\] /idle title: /' || true
echo "idle title: load average $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
