#!/usr/bin/env bash
# Runs the host as a reviewer would: headless, a script with a shot, a bad script, a bad option; and in
# a window (the offscreen driver) with no sound device.
set -u
zelu=$1
out=$2
rm -rf "$out" && mkdir -p "$out"
fail() { echo "FAIL: $*"; exit 1; }

printf '# a short session\nwait 0.5\ntap 240 400\nshot %s/a.png\nwait 0.1\n' "$out" > "$out/ok.txt"
"$zelu" --headless --storage "$out/st" --sdcard "$out/sd" --script "$out/ok.txt" --shot "$out/last.png" \
  || fail "a good script exited with $?"
for f in a.png last.png; do
  [ "$(head -c 8 "$out/$f" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "$f is not a PNG"
done

printf 'wait 1\nfly away\n' > "$out/bad.txt"
"$zelu" --headless --storage "$out/st" --sdcard "$out/sd" --script "$out/bad.txt" 2> "$out/bad.err"
rc=$?
[ $rc -eq 2 ] || fail "a bad script exited with $rc, not 2"
grep -q "bad.txt:2: unknown command 'fly'" "$out/bad.err" || fail "no line number in: $(cat "$out/bad.err")"

"$zelu" --headless --bogus 2> "$out/opt.err"
rc=$?
[ $rc -eq 2 ] || fail "a bad option exited with $rc, not 2"
# A window with no sound device: one line of the game's own, no sound library's lines before it. An
# empty sound-library configuration has no device on any machine.
: > "$out/no-sound.conf"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH="$out/no-sound.conf" \
  "$zelu" --seconds 0.2 --storage "$out/st" --sdcard "$out/sd" 2> "$out/sound.err" \
  || fail "a window without sound exited with $?"
[ "$(head -n 1 "$out/sound.err")" = "sound: no audio device, playing silent" ] \
  || fail "no sound device reported as: $(head -n 3 "$out/sound.err")"
! grep -q "^ALSA" "$out/sound.err" || fail "the sound library printed: $(grep -m1 "^ALSA" "$out/sound.err")"
echo "host checks passed"
