#!/usr/bin/env bash
# A by-hand check of the rewards on the running game against the local game service (not run by ctest):
# another player likes this player's kitchen, the hub's arrival opens the bonus message, its OK bursts
# 10 gold, a finger collects the landed pieces, and the save file holds the 10 gold.
#   tests/game/toppopups/session/arrival_bonus.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=${1:?build folder}
out=${2:?output folder}
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$out" && mkdir -p "$out/st" "$out/sd" "$out/svc"
python3 -c "
idv=b'tester14'
open('$out/st/com.tez.vz.data1','wb').write(bytes([0x0A,0x0B,0x01,0x05])+b'id'+bytes([0x06,(len(idv)<<1)|1])+idv+bytes([0x01]))"
"$build/tools/gameservice/gameservice" --data "$out/svc" --listen 127.0.0.1:0 >"$out/svc.log" 2>&1 &
svc=$!
trap 'kill $svc 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
  port=$(head -n 1 "$out/svc.log" 2>/dev/null | grep -oE '[0-9]+$' || true)
  [ -n "$port" ] && break
  sleep 0.05
done
url=http://127.0.0.1:$port/android/vz/contest_action_v1.13.php
post() { curl -s --noproxy '*' --data-urlencode "myObject=$1" "$url" >/dev/null; }
post '{"flag":"chk_new","id":"tester14","fcode":"C0021","nick":"tester14"}'
post '{"flag":"chk_new","id":"other1","fcode":"C0021","nick":"other1"}'
post '{"flag":"save_fri_like_wash","id":"other1","fcode":"C0021","idx":1,"wash":0,"like":1}'
sed "s|@OUT@|$out|g" "$here/arrival_bonus.txt" >"$out/session.txt"
SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "$build/zelu" --headless --script "$out/session.txt" --trace \
  --storage "$out/st" --sdcard "$out/sd" --portal "http://127.0.0.1:$port" --contest "http://127.0.0.1:$port" \
  --seed 7 2>"$out/trace.log"
python3 -c "
d=open('$out/st/com.tez.mozelu.data2','rb').read()
i=d.find(b'gold')
assert d[i+4:i+6]==bytes([0x04,0x0A]), 'the save file does not hold the 10 gold'
print('arrival bonus: 10 gold collected and saved')"
