#!/usr/bin/env bash
# The Windows build under wine against tasim (Linux, on pseudo-terminals),
# through wine's COM port mapping: the serial device on a real handle, then
# tactl.exe's main paths (without -p, taconfig's port in the registry, then
# the one detect --write chose), the port names it takes, Japanese text
# redirected into a file in code page 932 and JSON in UTF-8, the files its own
# output must not cost, a firmware update whose received image must be the
# embedded one, the update's Ctrl-C rule, and a silent adapter's exit code and time.
#
#   smoke_test.sh --tasim HOST_TASIM --tactl tactl.exe --port-tests win32_port_tests.exe
#                 --image EMBEDDED_IMAGE --prefix WINE_PREFIX --work DIR
#
# The ports: COM3 and COM4 two adapters, COM5 one that hangs up, COM6 a silent one,
# COM12 the second adapter again. Wine takes its code pages from the Unix locale:
# in a Japanese one, those of a Japanese Windows (932).
set -euo pipefail
here=$(dirname "$(realpath "$0")")
scripts=$(realpath "$here/../../scripts")
# shellcheck source=test_frame.sh
source "$here/test_frame.sh"

read_options smoke "tasim tactl port_tests image prefix work" "$@"
begin_work

now_ms() { date +%s%3N; }

# run_tactl NAME [ARG]...: tactl.exe under wine; its output in $work/NAME.out and .err,
# its exit code in $status and its time in $took_ms.
run_tactl() {
  local name=$1
  shift
  local start
  start=$(now_ms)
  status=0
  "$scripts/wine-run" --prefix "$prefix" "$tactl" "$@" >"$work/$name.out" 2>"$work/$name.err" ||
    status=$?
  took_ms=$(($(now_ms) - start))
  echo "smoke: tactl $* -> exit $status in ${took_ms} ms"
}

expect_exit() {
  local wanted=$1 name=$2
  [ "$status" -eq "$wanted" ] ||
    fail "$name: exit $status, not $wanted; stdout: $(cat "$work/$name.out"); stderr: $(cat "$work/$name.err")"
}

started=$(now_ms)
start_tasim first --speed any --state "$work/first.json" --image "$work/received.bin"
start_tasim second --speed any --state "$work/second.json"
start_tasim hangup --speed any --fault hangup-after=1
start_tasim silent --fault silent
"$scripts/wine-prefix" "$prefix" COM3="$work/first" COM4="$work/second" COM5="$work/hangup" \
  COM6="$work/silent" COM12="$work/second"

# The serial device itself.
TA_TEST_PORT=COM3 TA_TEST_HANGUP_PORT=COM5 \
  "$scripts/wine-run" --prefix "$prefix" "$port_tests" >"$work/port-tests.log" 2>&1 ||
  fail "win32_port_tests: $(cat "$work/port-tests.log")"
echo "smoke: win32_port_tests passed"

# Two adapters with different settings, each stored in its non-volatile memory (its state file).
run_tactl set-first -p COM3 set no-traffic-timeout=6min throughput-bod=on add-link-threshold=70% --store
expect_exit 0 set-first
run_tactl phonebook-first -p COM3 phonebook set 8 0987654321/4
expect_exit 0 phonebook-first
run_tactl set-second -p COM4 set no-traffic-timeout=2 add-link-threshold=80 --store
expect_exit 0 set-second
cmp -s "$work/first.json" "$work/second.json" && fail "the two adapters start out alike"

# Without -p (and no tactl.conf: an earlier run's detect --write leaves one in the
# prefix), the port taconfig keeps in the registry.
find "$prefix/drive_c/users" -path '*/AppData/Roaming/ZEL/tactl.conf' -delete
timeout 60 "$scripts/wine-run" --prefix "$prefix" reg add 'HKCU\Software\ZEL\taconfig\Setting' \
  /v Port /d COM4 /f >"$work/reg-add.out" 2>&1 || fail "reg add: $(cat "$work/reg-add.out")"
run_tactl default-port info --json
expect_exit 0 default-port
grep -q '"port": "COM4"' "$work/default-port.out" ||
  fail "info without -p: $(cat "$work/default-port.out")"

# detect --write: the port found, COM12 too, becomes tactl's default, and tactl says so.
run_tactl detect-write detect COM12 --write
expect_exit 0 detect-write
grep -q "COM12 is now tactl's default port" "$work/detect-write.out" ||
  fail "detect --write: $(cat "$work/detect-write.out")"
grep -q "COM Port Number" "$work/detect-write.out" ||
  fail "detect --write COM12 says nothing of taconfig's COM1 to COM9: $(cat "$work/detect-write.out")"
run_tactl after-detect info --json
expect_exit 0 after-detect
grep -q '"port": "COM12"' "$work/after-detect.out" ||
  fail "info after detect --write: $(cat "$work/after-detect.out")"
# What docs/json.md says of it on Windows: no ports.conf, so no "file".
run_tactl detect-write-json detect COM4 --write --json
expect_exit 0 detect-write-json
grep -q '"default-port-file": "C:' "$work/detect-write-json.out" &&
  grep -q '"port": "COM4"' "$work/detect-write-json.out" &&
  ! grep -q '"file"' "$work/detect-write-json.out" ||
  fail "detect --write --json: $(cat "$work/detect-write-json.out")"

# --help names json.md where the zip and the installer put it: beside tactl.exe.
run_tactl help --help
expect_exit 0 help
json_md="Z:$(dirname "$(realpath "$tactl")" | tr / '\\')\\json.md"
grep -qF "$json_md" "$work/help.out" || fail "--help does not name $json_md: $(cat "$work/help.out")"

run_tactl info -p COM3 info --json
expect_exit 0 info
grep -q '"firmware"' "$work/info.out" || fail "info --json: $(cat "$work/info.out")"

# Japanese text into a file is in the code page of a Japanese Windows, as type,
# more and findstr read it; JSON stays UTF-8.
use_japanese_locale
LANG=ja_JP.UTF-8 run_tactl info-japanese -p COM3 info
expect_exit 0 info-japanese
label=$(printf 'ファームウェア:' | iconv -f UTF-8 -t CP932)
grep -qF "$label" "$work/info-japanese.out" ||
  fail "info > file, in Japanese, not in code page 932: $(od -c "$work/info-japanese.out" | head -5)"
iconv -f CP932 -t UTF-8 "$work/info-japanese.out" >/dev/null ||
  fail "info > file: not all of it code page 932"
LANG=ja_JP.UTF-8 run_tactl info-japanese-json -p COM3 info --json
expect_exit 0 info-japanese-json
grep -q '"ja": "正常切断"' "$work/info-japanese-json.out" ||
  fail "info --json, its Japanese not in UTF-8: $(od -c "$work/info-japanese-json.out" | head -20)"
unset LOCPATH

# The JSON port is the COMn however it was named; an empty port is no port at all.
run_tactl port-lower -p com3 info --json
expect_exit 0 port-lower
grep -q '"port": "COM3"' "$work/port-lower.out" || fail "-p com3: $(cat "$work/port-lower.out")"
run_tactl port-path -p '\\.\COM3' info --json
expect_exit 0 port-path
grep -q '"port": "COM3"' "$work/port-path.out" || fail "-p by device path: $(cat "$work/port-path.out")"
run_tactl port-empty -p "" info
expect_exit 1 port-empty

# tactl's own output loses no file: no trace where standard output goes, nothing
# left by a refused command, a read-only backup kept as it is.
# (wine itself, not wine-run: its standard output is the file.)
status=0
WINEPREFIX=$prefix WINEDEBUG=-all wine "$tactl" -p COM3 backup - --trace "Z:$work/same-file.out" \
  >"$work/same-file.out" 2>"$work/same-file.err" </dev/null || status=$?
expect_exit 1 same-file
grep -q "where standard output goes" "$work/same-file.err" ||
  fail "trace into standard output's file: $(cat "$work/same-file.err")"
run_tactl fresh -p COM3 backup "Z:$work/fresh.json" --trace "Z:$work/fresh.json"
expect_exit 1 fresh
[ -e "$work/fresh.json" ] && fail "a refused backup left fresh.json behind"
echo kept >"$work/kept.json"
chmod 444 "$work/kept.json"
run_tactl kept -p COM3 backup "Z:$work/kept.json"
expect_exit 1 kept
[ "$(cat "$work/kept.json")" = kept ] || fail "a read-only backup was replaced"
grep -q "read-only" "$work/kept.err" || fail "read-only backup: $(cat "$work/kept.err")"

# A path that starts with / is a file, never a Windows-style option.
run_tactl backup -p COM3 backup "$work/backup.json"
expect_exit 0 backup
[ -s "$work/backup.json" ] || fail "backup wrote nothing"
run_tactl store-first -p COM3 store
expect_exit 0 store-first
run_tactl restore -p COM4 restore "Z:$work/backup.json" --store
expect_exit 0 restore
cmp "$work/first.json" "$work/second.json" ||
  fail "the second adapter's state differs from the first's after restore --store"

run_tactl update -p COM3 update --test-image --yes
expect_exit 0 update
cmp "$work/received.bin" "$image" || fail "the adapter received another image"

# Ctrl-C, which wine hands the console's handler: the first press only warns,
# a second within three seconds stops the transfer (exit 5), as on Linux.
WINEPREFIX=$prefix WINEDEBUG=-all wine "$tactl" -p COM3 update --test-image --yes \
  >"$work/interrupted.out" 2>"$work/interrupted.err" </dev/null &
update=$!
sleep 3
kill -INT "$update"
sleep 3.5
kill -0 "$update" 2>/dev/null || fail "one Ctrl-C ended the transfer: $(cat "$work/interrupted.err")"
kill -INT "$update"
sleep 0.3
kill -INT "$update"
status=0
wait "$update" || status=$?
expect_exit 5 interrupted
grep -q "partial image" "$work/interrupted.err" || fail "Ctrl-C: $(cat "$work/interrupted.err")"
echo "smoke: two Ctrl-C stopped the update with exit 5"

# A silent adapter: six identification waits of more than one and at most two seconds.
run_tactl silent -p COM6 info
expect_exit 3 silent
[ "$took_ms" -gt 6000 ] && [ "$took_ms" -lt $((12000 + 5000)) ] ||
  fail "silent adapter: exit 3 after ${took_ms} ms, not within 6 to 17 s"

echo "smoke: passed in $(($(now_ms) - started)) ms"
