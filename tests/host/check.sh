#!/usr/bin/env bash
# Runs the host headless as a reviewer would: a script with a shot, a bad script, a bad option.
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
echo "host checks passed"
