#!/usr/bin/env bash
# taupdate.exe under wine on a virtual X display against tasim through COM1:
# the whole transfer driven by keys (xdotool finds the windows by caption; no
# window manager runs), the success message read from its box (a line break
# reads as a space), tasim's received image equal to the embedded one, the
# port stored in the registry, and a second copy ending silently meanwhile.
#
#   taupdate_test.sh --tasim HOST_TASIM --taupdate taupdate.exe --image EMBEDDED_IMAGE
#                    --items dialog_items.exe --prefix WINE_PREFIX --work DIR
set -euo pipefail
here=$(dirname "$(realpath "$0")")
scripts=$(realpath "$here/../../scripts")
# shellcheck source=test_frame.sh
source "$here/test_frame.sh"
# shellcheck source=on_xvfb.sh
source "$here/on_xvfb.sh"
# shellcheck source=window_keys.sh
source "$here/window_keys.sh"

read_options "taupdate test" "tasim taupdate image items prefix work" "$@"
command -v xdotool >/dev/null || { echo "taupdate test: xdotool is missing" >&2; exit 2; }
begin_work

start_tasim com1 --speed any --image "$work/received.bin" --state "$work/state.json"

timeout 300 "$scripts/wine-prefix" "$prefix" "COM1=$work/com1" || fail "no wine prefix"
# The display first: wine's services, started by the first wine command, stay on it.
start_xvfb "$prefix" || fail "no X display"
export WINEPREFIX=$prefix WINEDEBUG=-all LANG=ja_JP.UTF-8
timeout 60 wine reg delete 'HKCU\Software\ZEL\taupdate' /f >"$work/reg-delete.log" 2>&1 </dev/null ||
  true

started=$(date +%s)
wine "$taupdate" >"$work/first.out" 2>"$work/first.err" </dev/null &
first=$!
pids+=("$first")
main=$(wait_window '^taupdate$' 90) || fail "no main window"
step "main window up after $(($(date +%s) - started)) s"

wine "$taupdate" >"$work/second.out" 2>"$work/second.err" </dev/null &
second=$!
wait_exit "$second" 60
[ "$status" -eq 0 ] || fail "the second copy ended with $status"
[ "$(visible_windows '^taupdate$' | wc -l)" -eq 1 ] || fail "the second copy showed a window"
step "a second copy ended silently"

press "$main" Return  # OK: COM1 is chosen; the notice shows while it connects
confirmation=$(wait_owned "$main" '^taupdate$' 60) || fail "no confirmation question"
press "$confirmation" Return  # OK
transfer_start=$(date +%s)
progress=$(wait_owned "$main" '.' 60 "$confirmation") || fail "no progress window"
outcome=$(wait_owned "$progress" '^taupdate$' 300) || fail "no outcome message"
step "transfer done in $(($(date +%s) - transfer_start)) s"
# tasim keeps what it received before it judges the sum: the box tells the verdict.
timeout 60 wine "$items" taupdate >"$work/outcome.txt" 2>&1 </dev/null || true
cut -f2- "$work/outcome.txt" | grep -qxF '正常に終了しました KORVIAX-7の電源を入れ直してください' ||
  fail "outcome: $(cat "$work/outcome.txt")"
cmp "$work/received.bin" "$image" || fail "tasim received another image"
press "$outcome" Return
wait_exit "$first" 60
[ "$status" -eq 0 ] || fail "taupdate ended with $status"

timeout 60 wine reg query 'HKCU\Software\ZEL\taupdate\Setting' /v Port >"$work/port.txt" 2>&1 </dev/null ||
  fail "no stored port: $(cat "$work/port.txt")"
grep -q 'REG_SZ *COM1' "$work/port.txt" || fail "stored port: $(cat "$work/port.txt")"
step "passed in $(($(date +%s) - started)) s"
