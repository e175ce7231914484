#!/usr/bin/env bash
# The CPU the idle title takes in a window: the game runs against the local game service in a window
# on a virtual X server (Xvfb, so the software GL driver), and the process's CPU time is read from
# /proc over a stretch of the title after start-up. Prints "idle title: N % CPU (goal <= 150 %)".
# Usage: bench/idle_title_cpu.sh [BUILD_DIR] (default build/bench: a Release build with zelu and
# tools/gameservice). SECONDS_MEASURED and SECONDS_SETTLING set the stretch (8 s after 5 s).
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

args=(--storage "$work/storage" --sdcard "$work/sdcard" --seconds $((settle + measure + 3)))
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
SDL_AUDIODRIVER=dummy xvfb-run -a sh -c '"$0" "$@" 2>/dev/null & echo $! > "'"$work"'/pid"; wait' \
  "$zelu" "${args[@]}" &
pids+=($!)
for _ in $(seq 1 100); do [ -s "$work/pid" ] && break; sleep 0.05; done
pid=$(cat "$work/pid")

ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
sleep "$settle"
t0=$(date +%s.%N) c0=$(ticks)
sleep "$measure"
t1=$(date +%s.%N) c1=$(ticks)
hz=$(getconf CLK_TCK)
awk -v c0="$c0" -v c1="$c1" -v t0="$t0" -v t1="$t1" -v hz="$hz" \
  'BEGIN { printf "idle title: %.0f %% CPU over %.1f s (goal <= 150 %%)\n", 100 * (c1 - c0) / hz / (t1 - t0), t1 - t0 }'
