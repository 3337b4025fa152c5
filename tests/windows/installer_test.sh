#!/usr/bin/env bash
# The Windows installer under wine, in a prefix of its own: a silent install
# into a folder whose name has spaces, its files, Start-menu entries and
# uninstall key, a second install into the same folder without being told, the
# installed tactl.exe; then the silent uninstall through the
# key's QuietUninstallString, which must leave no file, entry or key of its
# own, and must leave what is the user's: a file put into the program folder
# and the settings under HKCU\Software\ZEL.
#
#   installer_test.sh --installer SETUP.exe --version VERSION --programs tactl[,taupdate,...]
#                     --work DIR
set -euo pipefail
here=$(dirname "$(realpath "$0")")
scripts=$(realpath "$here/../../scripts")
# shellcheck source=test_frame.sh
source "$here/test_frame.sh"

read_options "installer test" "installer version programs work" "$@"

installer=$(realpath "$installer")
work=$(realpath -m "$work")
prefix=$work/prefix
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The prefix is this test's alone: a fresh one, so that nothing of an earlier
# run counts, and its wine processes may all be ended when the test does.
if [ -d "$prefix" ]; then timeout 30 wineserver -k 2>/dev/null || true; fi
rm -rf "$work"
mkdir -p "$work"
trap 'timeout 30 wineserver -k 2>/dev/null || true' EXIT

# run NAME SECONDS PROGRAM [ARG]...: a Windows program, its output in $work/NAME.out
# and .err (never a pipe: wine's services keep it open); its exit code in $status.
run() {
  local name=$1 seconds=$2
  shift 2
  status=0
  timeout "$seconds" wine "$@" >"$work/$name.out" 2>"$work/$name.err" </dev/null || status=$?
  [ "$status" -ne 124 ] || fail "$name: no end within $seconds s"
}

started=$(date +%s)
"$scripts/wine-prefix" "$prefix"

uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\KORVIA X-7 tools'
settings_key='HKCU\Software\ZEL\taconfig\Setting'
windows_folder='C:\Program Test\ZEL\KORVIA X-7'
folder="$prefix/drive_c/Program Test/ZEL/KORVIA X-7"
menu="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/KORVIA X-7"

# What each program brings, beside its .exe: its Start-menu entry, and taconfig its guides.
files=(README-windows.txt backup-format.md json.md uninstall.exe)
links=("tactl (Command Prompt).lnk" README.lnk)
IFS=, read -r -a program_list <<<"$programs"
for program in "${program_list[@]}"; do
  files+=("$program.exe")
  case "$program" in
    tactl) ;;
    taupdate) links+=("TA Firmware Update (taupdate).lnk") ;;
    taconfig)
      files+=("taconfigﾍﾙﾌﾟ.html" taconfig-help.html)
      links+=("TA Settings (taconfig).lnk")
      ;;
    *) fail "--programs: unknown program $program" ;;
  esac
done

run user-setting 60 reg add "$settings_key" /v Port /d COM3 /f
[ "$status" -eq 0 ] || fail "the user's setting: $(cat "$work/user-setting.err")"

# As typed at a Command Prompt: /D= takes the rest of the line, spaces and all,
# and must not be quoted (wine would quote an argument with spaces). The
# installer from a path without spaces, so that the line needs no quotes.
mkdir -p "$prefix/drive_c/setup"
cp "$installer" "$prefix/drive_c/setup/setup.exe"
run install 120 cmd /c "C:\setup\setup.exe /S /D=$windows_folder"
[ "$status" -eq 0 ] || fail "install: exit $status: $(cat "$work/install.err")"
for file in "${files[@]}"; do
  [ -s "$folder/$file" ] || fail "install: $file is not in $folder: $(ls "$folder" 2>&1)"
done
[ "$(find "$folder" -type f | wc -l)" -eq "${#files[@]}" ] ||
  fail "install: more files than ${files[*]}: $(ls "$folder")"
for link in "${links[@]}"; do
  [ -s "$menu/$link" ] || fail "install: no Start-menu entry $link: $(ls "$menu" 2>&1)"
done
[ "$(find "$menu" -type f | wc -l)" -eq "${#links[@]}" ] ||
  fail "install: more Start-menu entries than ${links[*]}: $(ls "$menu")"

# Again without /D, as a newer version would be: into the folder already in use.
run reinstall 120 cmd /c "C:\setup\setup.exe /S"
[ "$status" -eq 0 ] || fail "second install: exit $status: $(cat "$work/reinstall.err")"
[ ! -e "$prefix/drive_c/Program Files/ZEL" ] ||
  fail "second install: into the default folder, not the one in use"

run key 60 reg query "$uninstall_key" /reg:64
[ "$status" -eq 0 ] || fail "no uninstall key: $(cat "$work/key.err")"
# value_of NAME: a REG_SZ value from the key's listing.
value_of() {
  sed -n "s/^ *$1 *REG_SZ *//p" "$work/key.out" | tr -d '\r'
}
[ "$(value_of DisplayName)" = "KORVIA X-7 tools" ] || fail "DisplayName: $(cat "$work/key.out")"
[ "$(value_of DisplayVersion)" = "$version" ] || fail "DisplayVersion: $(cat "$work/key.out")"
[ -n "$(value_of Publisher)" ] || fail "no Publisher: $(cat "$work/key.out")"
[ "$(value_of UninstallString)" = "\"$windows_folder\\uninstall.exe\"" ] ||
  fail "UninstallString: $(cat "$work/key.out")"
quiet=$(value_of QuietUninstallString)
[ "$quiet" = "\"$windows_folder\\uninstall.exe\" /S" ] ||
  fail "QuietUninstallString: $(cat "$work/key.out")"

run version 60 "$windows_folder\\tactl.exe" --version
if [ "$status" -ne 0 ] || [ "$(tr -d '\r' <"$work/version.out")" != "tactl $version" ]; then
  fail "tactl --version: exit $status: $(cat "$work/version.out" "$work/version.err")"
fi

# The uninstaller as Windows' own list starts it, from the quoted path and its argument.
echo "a user's notes" >"$folder/notes.txt"
uninstaller=${quiet#\"}
uninstaller=${uninstaller%%\"*}
run uninstall 120 "$uninstaller" "${quiet##*\" }"
[ "$status" -eq 0 ] || fail "uninstall: exit $status: $(cat "$work/uninstall.err")"
# It runs on from a copy of itself in the temporary folder: wait for wine to end.
timeout 120 wineserver -w || fail "uninstall: wine did not end within 120 s"

[ "$(ls -A "$folder")" = notes.txt ] ||
  fail "uninstall: the program folder holds $(ls -A "$folder"), not only the user's notes.txt"
[ ! -e "$menu" ] || fail "uninstall: the Start-menu folder stays: $(ls -A "$menu")"
run key-after 60 reg query "$uninstall_key" /reg:64
[ "$status" -ne 0 ] || fail "uninstall: the uninstall key stays: $(cat "$work/key-after.out")"
run user-setting-after 60 reg query "$settings_key" /v Port
grep -q "COM3" "$work/user-setting-after.out" ||
  fail "uninstall: the user's setting went: $(cat "$work/user-setting-after.out" "$work/user-setting-after.err")"

echo "installer test: passed in $(($(date +%s) - started)) s"
