#!/usr/bin/env bash
# The installer and the uninstaller as a Japanese user goes through their pages,
# under wine on a virtual display in a prefix of its own, driven by keys: no
# page shows NSIS's branding line (its two texts read by dialog_items.exe),
# the finish page opens README-windows-ja.txt (a .txt is handed to a stand-in
# that notes it). Then the uninstall entry's UninstallString: cancelled, it
# leaves everything and itself in place; carried through, it has removed the
# folder by the time it returns.
#
#   installer_pages_test.sh --installer SETUP.exe --version VERSION --items dialog_items.exe
#                           --work DIR
set -euo pipefail
here=$(dirname "$(realpath "$0")")
scripts=$(realpath "$here/../../scripts")
# shellcheck source=test_frame.sh
source "$here/test_frame.sh"
# shellcheck source=on_xvfb.sh
source "$here/on_xvfb.sh"
# shellcheck source=window_keys.sh
source "$here/window_keys.sh"

read_options "installer pages test" "installer version items work" "$@"
command -v xdotool >/dev/null || { echo "installer pages test: xdotool is missing" >&2; exit 2; }
installer=$(realpath "$installer")
prefix=$work/prefix
begin_work
use_japanese_locale

timeout 300 "$scripts/wine-prefix" "$prefix" || fail "no wine prefix"
start_xvfb "$prefix" || fail "no X display"
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
  LANG=ja_JP.UTF-8 LC_CTYPE=C.UTF-8
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\KORVIA X-7 tools'
folder="$prefix/drive_c/Program Files/ZEL/KORVIA X-7"

# reg NAME ARG...: wine's reg, its output in $work/NAME.log.
reg() {
  local name=$1
  shift
  timeout 60 wine reg "$@" >"$work/$name.log" 2>&1 </dev/null || fail "reg $*: $(cat "$work/$name.log")"
}
# A .txt opens in a stand-in that notes the file it was given.
reg txt add 'HKCR\.txt' /ve /d txtfile /f
reg txt-open add 'HKCR\txtfile\shell\open\command' /ve /f \
  /d "C:\\windows\\system32\\cmd.exe /c echo %1>>Z:${work//\//\\}\\opened.txt"

# read_page WINDOW: the window's controls into $work/page.txt, once it shows a
# page; false if it shows none (gone). Its caption names the page's step.
read_page() {
  local caption
  for _ in $(seq 50); do
    caption=$(timeout 10 xdotool getwindowname "$1" 2>/dev/null) || caption=
    [ -z "$caption" ] || timeout 60 wine "$items" "$caption" >"$work/page.txt" 2>&1 </dev/null || true
    grep -q $'^1028\t' "$work/page.txt" && return 0
    sleep 0.2
  done
  return 1
}

# blank_branding WHEN: the page read shows no branding line: its texts
# (1028, and 1256 over it) are blank.
blank_branding() {
  if grep -E $'^(1028|1256)\t' "$work/page.txt" | cut -f2- | grep -q '[^ ]'; then
    fail "$1: a branding line: $(grep -E $'^(1028|1256)\t' "$work/page.txt")"
  fi
}

# page WINDOW WHEN: the page shown, without a branding line.
page() {
  read_page "$1" || fail "$2: no page: $(cat "$work/page.txt")"
  blank_branding "$2"
}

# at_button WINDOW WHEN TEXT: waits until the page's default button
# (1) says TEXT (at its start), checking each page shown meanwhile.
at_button() {
  local window=$1 when=$2 text=$3
  for _ in $(seq 300); do
    page "$window" "$when"
    [[ "$(sed -n $'s/^1\t//p' "$work/page.txt")" == "$text"* ]] && return 0
    sleep 0.2
  done
  fail "$when: the button says $(sed -n $'s/^1\t//p' "$work/page.txt"), not $text"
}

# press_until WINDOW WHEN TEXT: Enter, again while the default button
# is still greyed (the files being copied), until it says TEXT.
press_until() {
  local window=$1 when=$2 text=$3
  for _ in $(seq 120); do
    press "$window" Return
    sleep 1
    page "$window" "$when"
    [[ "$(sed -n $'s/^1\t//p' "$work/page.txt")" == "$text"* ]] && return 0
  done
  fail "$when: never at \"$text\": $(cat "$work/page.txt")"
}

setup="KORVIA X-7 tools $version セットアップ"
cp "$installer" "$prefix/drive_c/setup.exe"
wine 'C:\setup.exe' >"$work/setup.out" 2>"$work/setup.err" </dev/null &
pid=$!
pids+=("$pid")
window=$(wait_window "^$setup" 90) || fail "no installer window"
at_button "$window" "welcome page" "次へ"
press "$window" Return
at_button "$window" "folder page" "インストール"
press "$window" Return
press_until "$window" "files page" "完了"
press "$window" Return  # 完了, "Readme を表示" ticked
wait_exit "$pid" 60
[ "$status" -eq 0 ] || fail "the installer ended with $status"
wait_file_holds "$work/opened.txt" README 30 || fail "the finish page opened no notes"
tr -d '\r' <"$work/opened.txt" | grep -qxF 'C:\Program Files\ZEL\KORVIA X-7\README-windows-ja.txt' ||
  fail "the finish page opened $(cat "$work/opened.txt")"
step "installed, the Japanese notes shown"

reg key query "$uninstall_key" /v UninstallString /reg:64
uninstall=$(sed -n 's/^ *UninstallString *REG_SZ *//p' "$work/key.log" | tr -d '\r')
printf '@%s\r\n' "$uninstall" >"$prefix/drive_c/uninstall.cmd"
uninstaller="KORVIA X-7 tools $version アンインストール"

# Cancelled on its first page: nothing goes, uninstall.exe is back in place.
wine cmd /c 'C:\uninstall.cmd' >"$work/cancel.out" 2>"$work/cancel.err" </dev/null &
pid=$!
pids+=("$pid")
window=$(wait_window "^$uninstaller" 90) || fail "no uninstaller window"
at_button "$window" "confirm page" "ｱﾝｲﾝｽﾄｰﾙ"
press "$window" Escape
wait_exit "$pid" 60
[ "$status" -ne 0 ] || fail "a cancelled uninstall ended with 0"
for file in uninstall.exe uninstall-core.exe tactl.exe; do
  [ -s "$folder/$file" ] || fail "after a cancelled uninstall no $file: $(ls "$folder")"
done
step "cancelled, everything in place"

wine cmd /c 'C:\uninstall.cmd' >"$work/uninstall.out" 2>"$work/uninstall.err" </dev/null &
pid=$!
pids+=("$pid")
window=$(wait_window "^$uninstaller" 90) || fail "no uninstaller window"
at_button "$window" "confirm page" "ｱﾝｲﾝｽﾄｰﾙ"
press "$window" Return
# Its last page's button closes it, once the files are gone.
for _ in $(seq 120); do
  kill -0 "$pid" 2>/dev/null || break
  if read_page "$window"; then blank_branding "uninstaller's files page"; fi
  timeout 10 xdotool windowfocus --sync "$window" 2>/dev/null && timeout 10 xdotool key Return
  sleep 1
done
wait_exit "$pid" 60
[ "$status" -eq 0 ] || fail "the uninstall ended with $status"
[ ! -e "$folder" ] || fail "the uninstall has returned, the folder holds $(ls -A "$folder")"
step "uninstalled, the folder gone when it returned"
