#!/usr/bin/env bash
# taconfig.exe under wine on a virtual X display against tasim through COM1:
# the start-up and main-window lines byte-exact (those the Linux end-to-end
# test expects), the main window's fields showing what tasim holds (read from
# the window as another program reads it), a second copy ending silently, F1
# handing the guide beside the exe to the browser and, with the guide gone,
# the help failure message; then Esc, the store question and Yes: AT$S sent
# and the port stored in the registry. Then a run in English: its fields and
# its guide in English, and No to the store question sends no AT$S.
#
#   taconfig_test.sh --tasim HOST_TASIM --taconfig taconfig.exe --items dialog_items.exe
#                    --prefix WINE_PREFIX --work DIR
set -euo pipefail
here=$(dirname "$(realpath "$0")")
scripts=$(realpath "$here/../../scripts")
# shellcheck source=test_frame.sh
source "$here/test_frame.sh"
# shellcheck source=on_xvfb.sh
source "$here/on_xvfb.sh"
# shellcheck source=window_keys.sh
source "$here/window_keys.sh"

read_options "taconfig test" "tasim taconfig items prefix work" "$@"
command -v xdotool >/dev/null || { echo "taconfig test: xdotool is missing" >&2; exit 2; }
begin_work

# What the adapter holds: the main window shows these.
cat >"$work/state.json" <<'STATE'
{"calls": {"lastCharge": "120", "totalCharge": "4560", "lastCause": 17,
           "lastCalled": {"number": "0312345678", "subaddress": "12"},
           "lastCalling": {"number": "0698765432", "subaddress": "3456"},
           "lastDialled": {"number": "0471234567", "subaddress": "89"}}}
STATE
start_tasim com1 --speed any --log "$work/lines.log" --state "$work/state.json"

timeout 300 "$scripts/wine-prefix" "$prefix" "COM1=$work/com1" || fail "no wine prefix"
# The program in a folder of its own with its guides, so that one can go.
mkdir -p "$work/app"
cp "$taconfig" "$work/app/"
cp "$(dirname "$taconfig")"/taconfig*.html "$work/app/"
taconfig=$work/app/$(basename "$taconfig")
# The browser wine hands a guide to: a stand-in that notes what it was given.
mkdir -p "$work/bin"
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >>"%s"\n' "$work/browser.log" >"$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"
# The display first: wine's services, started by the first wine command, stay on it.
start_xvfb "$prefix" || fail "no X display"
# Japanese windows (LANG); wine's Unix file names in UTF-8 (LC_CTYPE), so that
# it finds "taconfigﾍﾙﾌﾟ.html" even where the Japanese locale is not installed.
export WINEPREFIX=$prefix WINEDEBUG=-all LANG=ja_JP.UTF-8 LC_CTYPE=C.UTF-8
timeout 60 wine reg delete 'HKCU\Software\ZEL\taconfig' /f >"$work/reg-delete.log" 2>&1 </dev/null || true
# An .html file opens in the browser, as on a Windows with one (wine's own
# prefix knows only the type, not the extension).
timeout 60 wine reg add 'HKCR\.html' /ve /d htmlfile /f >"$work/reg-html.log" 2>&1 </dev/null ||
  fail "no .html type: $(cat "$work/reg-html.log")"

started=$(date +%s)
wine "$taconfig" >"$work/first.out" 2>"$work/first.err" </dev/null &
first=$!
pids+=("$first")
# The main window reads the last outgoing number last, just before it shows.
wait_file_holds "$work/lines.log" 'AT\L0' 90 || fail "no main window queries: $(cat "$work/lines.log")"
main=$(wait_window '^taconfig$' 30) || fail "no main window"
step "main window up after $(($(date +%s) - started)) s"
expected_lines=$'ATE1Q0V1I4\nAT/S\nAT#C\nAT\\C\nAT\\L1\nAT\\L0\n'
[ "$(cat "$work/lines.log"; echo x)" = "${expected_lines}x" ] ||
  fail "start-up lines: $(cat -A "$work/lines.log")"

# The fields as the window shows them.
timeout 60 wine "$items" taconfig >"$work/items.txt" 2>"$work/items.err" </dev/null ||
  fail "no window to read: $(cat "$work/items.err")"
sed -n '/^window -$/,/^window /p' "$work/items.txt" | grep -v '^window' >"$work/main-items.txt"
while IFS=$'\t' read -r id text; do
  grep -qxF "$id"$'\t'"$text" "$work/main-items.txt" ||
    fail "field $id is not \"$text\": $(grep "^$id"$'\t' "$work/main-items.txt" || echo missing)"
done <<'FIELDS'
1017	COM1 使用中
1018	120
1019	4560
1020	0312345678
1021	12
1022	0698765432
1023	3456
1024	0471234567
1025	89
1050	#17 着ユーザビジー
FIELDS
step "the fields show what tasim holds"

wine "$taconfig" >"$work/second.out" 2>"$work/second.err" </dev/null &
second=$!
wait_exit "$second" 60
[ "$status" -eq 0 ] || fail "the second copy ended with $status"
[ "$(visible_windows '^taconfig$' | wc -l)" -eq 1 ] || fail "the second copy showed a window"
step "a second copy ended silently"

press "$main" F1
wait_file_holds "$work/browser.log" 'taconfig' 30 || fail "F1 opened no guide"
# The browser gets the Japanese guide beside the exe, its name's UTF-8 bytes percent-encoded.
grep -qxF "file://$work/app/taconfig%EF%BE%8D%EF%BE%99%EF%BE%8C%EF%BE%9F.html" "$work/browser.log" ||
  fail "F1 opened: $(cat "$work/browser.log")"
step "F1 opened the guide beside the exe"
rm "$work/app/taconfigﾍﾙﾌﾟ.html"
press "$main" F1
failure=$(wait_owned "$main" '^taconfig$' 30) || fail "no help failure message"
timeout 60 wine "$items" taconfig >"$work/failure.txt" 2>&1 </dev/null || true
grep -qF 'ﾍﾙﾌﾟの起動に失敗しました。' "$work/failure.txt" || fail "help failure: $(cat "$work/failure.txt")"
press "$failure" Return
for _ in $(seq 50); do
  [ "$(visible_windows '^taconfig$' | wc -l)" -eq 1 ] && break
  sleep 0.1
done
step "a missing guide gives the help failure message"

press "$main" Escape
question=$(wait_owned "$main" '^taconfig$' 30) || fail "no store question"
timeout 60 wine "$items" taconfig >"$work/question.txt" 2>&1 </dev/null || true
grep -qF '設定値をＫＯＲＶＩＡＸ－７の不揮発性メモリに書き込みますか？（書き込まない場合、設定値はＫＯＲＶＩＡＸ－７の電源を切ると保存されません。）' \
  "$work/question.txt" || fail "store question: $(cat "$work/question.txt")"
press "$question" y  # はい(Y)
wait_exit "$first" 60
[ "$status" -eq 0 ] || fail "taconfig ended with $status"
[ "$(cat "$work/lines.log"; echo x)" = "${expected_lines}AT\$S"$'\n'"x" ] ||
  fail "lines after Yes: $(cat -A "$work/lines.log")"

timeout 60 wine reg query 'HKCU\Software\ZEL\taconfig\Setting' /v Port >"$work/port.txt" 2>&1 </dev/null ||
  fail "no stored port: $(cat "$work/port.txt")"
grep -q 'REG_SZ *COM1' "$work/port.txt" || fail "stored port: $(cat "$work/port.txt")"

LANG=en_US.UTF-8 wine "$taconfig" >"$work/english.out" 2>"$work/english.err" </dev/null &
english=$!
pids+=("$english")
# Its main window's last query, the second time in the log.
for _ in $(seq 600); do
  [ "$(grep -cF 'AT\L0' "$work/lines.log")" -ge 2 ] && break
  sleep 0.1
done
[ "$(grep -cF 'AT\L0' "$work/lines.log")" -ge 2 ] || fail "no English main window queries"
main=$(wait_window '^taconfig$' 60) || fail "no English main window"
timeout 60 wine "$items" taconfig >"$work/english-items.txt" 2>&1 </dev/null || true
grep -qxF $'1017\tCOM1 in use' "$work/english-items.txt" ||
  fail "English port field: $(grep '^1017' "$work/english-items.txt" || echo missing)"
press "$main" F1
wait_file_holds "$work/browser.log" 'taconfig-help.html' 30 ||
  fail "F1 in English opened: $(cat "$work/browser.log")"
press "$main" Escape
question=$(wait_owned "$main" '^taconfig$' 30) || fail "no English store question"
press "$question" n  # No
wait_exit "$english" 60
[ "$status" -eq 0 ] || fail "taconfig in English ended with $status"
[ "$(cat "$work/lines.log"; echo x)" = "${expected_lines}AT\$S"$'\n'"${expected_lines}x" ] ||
  fail "lines after No: $(cat -A "$work/lines.log")"
step "in English: its fields and guide; No sends no AT\$S"
step "passed in $(($(date +%s) - started)) s"
