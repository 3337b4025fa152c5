#!/usr/bin/env bash
# The Windows installer under wine, in a prefix of its own: a silent install
# in English into a folder whose name has spaces, its files, Start-menu entries
# (README opening the English notes) and uninstall key (its size that of the
# files, its publisher the one the exes' version resources give), a second
# install into the same folder without being told, the installed tactl.exe;
# then the silent uninstall through the key's QuietUninstallString, which must
# have left no file, entry or key of its own by the time it returns, and must
# leave what is the user's: a file put into the program folder and the
# settings under HKCU\Software\ZEL. Then a silent install in Japanese: its
# Start-menu entries in Japanese, README opening the Japanese notes, and its
# uninstall taking them all.
#
#   installer_test.sh --installer SETUP.exe --version VERSION --programs tactl[,taupdate,...]
#                     --resources exe_resources.exe --work DIR
set -euo pipefail
here=$(dirname "$(realpath "$0")")
scripts=$(realpath "$here/../../scripts")
# shellcheck source=test_frame.sh
source "$here/test_frame.sh"

read_options "installer test" "installer version programs resources work" "$@"

installer=$(realpath "$installer")
resources=$(realpath "$resources")
work=$(realpath -m "$work")
prefix=$work/prefix
# The installer speaks the language LANG gives; wine's Unix file names are UTF-8.
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
  LANG=en_US.UTF-8 LC_CTYPE=C.UTF-8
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
# The Start-menu entries in each language.
files=(README-windows.txt README-windows-ja.txt backup-format.md json.md uninstall.exe
  uninstall-core.exe)
links=("tactl (Command Prompt).lnk" README.lnk)
japanese_links=("tactl (コマンド プロンプト).lnk" README.lnk)
windows_programs=()
IFS=, read -r -a program_list <<<"$programs"
for program in "${program_list[@]}"; do
  files+=("$program.exe")
  case "$program" in
    tactl) ;;
    taupdate)
      links+=("TA Firmware Update (taupdate).lnk")
      japanese_links+=("TA ファームウェア更新 (taupdate).lnk")
      windows_programs+=(taupdate)
      ;;
    taconfig)
      files+=("taconfigﾍﾙﾌﾟ.html" taconfig-help.html)
      links+=("TA Settings (taconfig).lnk")
      japanese_links+=("TA 設定 (taconfig).lnk")
      windows_programs+=(taconfig)
      ;;
    *) fail "--programs: unknown program $program" ;;
  esac
done

# expect_links WHEN LINK...: the Start-menu folder holds these entries and no other.
expect_links() {
  local when=$1 link
  shift
  for link in "$@"; do
    [ -s "$menu/$link" ] || fail "$when: no Start-menu entry $link: $(ls "$menu" 2>&1)"
  done
  [ "$(find "$menu" -type f | wc -l)" -eq $# ] ||
    fail "$when: more Start-menu entries than $*: $(ls "$menu")"
}

# expect_readme_link WHEN NOTES: the README entry opens NOTES in the program
# folder. A shortcut holds its target's path in ANSI or UTF-16 (NULs dropped).
expect_readme_link() {
  local target
  target=$(tr -d '\0' <"$menu/README.lnk" | grep -aoE 'README-windows[-a-z]*\.txt' | sort -u)
  [ "$target" = "$2" ] || fail "$1: the README entry opens ${target:-nothing}, not $2"
}

# run_quiet_uninstall NAME: the key's QuietUninstallString as Windows' list of
# apps or a deployment tool runs it, a command line as it stands (here from a
# batch file, so that nothing quotes it again), waiting for its end.
run_quiet_uninstall() {
  run "$1-key" 60 reg query "$uninstall_key" /v QuietUninstallString /reg:64
  [ "$status" -eq 0 ] || fail "$1: no QuietUninstallString: $(cat "$work/$1-key.err")"
  local quiet
  quiet=$(sed -n 's/^ *QuietUninstallString *REG_SZ *//p' "$work/$1-key.out" | tr -d '\r')
  printf '@%s\r\n' "$quiet" >"$prefix/drive_c/setup/$1.cmd"
  run "$1" 120 cmd /c "C:\\setup\\$1.cmd"
  [ "$status" -eq 0 ] || fail "$1: exit $status: $(cat "$work/$1.err")"
}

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
expect_links install "${links[@]}"
expect_readme_link install README-windows.txt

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
# The publisher Windows' list shows is the one the exes' Properties show, the
# installer's and uninstaller's own included.
publisher=$(value_of Publisher)
[ -n "$publisher" ] || fail "no Publisher: $(cat "$work/key.out")"
exes=("C:\setup\setup.exe" "$windows_folder\uninstall.exe" "$windows_folder\uninstall-core.exe")
for program in "${windows_programs[@]}"; do exes+=("$windows_folder\\$program.exe"); done
for exe in "${exes[@]}"; do
  run version-resource 60 "$resources" version "$exe"
  [ "$status" -eq 0 ] || fail "$exe: no version resource: $(cat "$work/version-resource.err")"
  company=$(sed -n 's/^CompanyName\t//p' "$work/version-resource.out" | tr -d '\r')
  [ "$company" = "$publisher" ] ||
    fail "$exe: its version resource's CompanyName \"$company\" is not the Publisher \"$publisher\""
done
# The size Windows' list shows: the installed files', in KB (each at most a
# KB more when rounded up).
estimated=$(sed -n 's/^ *EstimatedSize *REG_DWORD *//p' "$work/key.out" | tr -d '\r')
[ -n "$estimated" ] || fail "no EstimatedSize: $(cat "$work/key.out")"
bytes=$(find "$folder" -type f -printf '%s\n' | awk '{ sum += $1 } END { print sum }')
estimated=$((estimated))
if [ "$estimated" -lt $((bytes / 1024)) ] || [ "$estimated" -gt $((bytes / 1024 + ${#files[@]})) ]; then
  fail "EstimatedSize: $estimated KB for $bytes bytes of files"
fi
[ "$(value_of UninstallString)" = "\"$windows_folder\\uninstall.exe\"" ] ||
  fail "UninstallString: $(cat "$work/key.out")"
[ "$(value_of QuietUninstallString)" = "\"$windows_folder\\uninstall.exe\" /S" ] ||
  fail "QuietUninstallString: $(cat "$work/key.out")"

run version 60 "$windows_folder\\tactl.exe" --version
if [ "$status" -ne 0 ] || [ "$(tr -d '\r' <"$work/version.out")" != "tactl $version" ]; then
  fail "tactl --version: exit $status: $(cat "$work/version.out" "$work/version.err")"
fi

# Checked the moment it returns: nothing of it may still be on its way out.
echo "a user's notes" >"$folder/notes.txt"
run_quiet_uninstall uninstall
[ "$(ls -A "$folder")" = notes.txt ] ||
  fail "uninstall: the program folder holds $(ls -A "$folder"), not only the user's notes.txt"
[ ! -e "$menu" ] || fail "uninstall: the Start-menu folder stays: $(ls -A "$menu")"
run key-after 60 reg query "$uninstall_key" /reg:64
[ "$status" -ne 0 ] || fail "uninstall: the uninstall key stays: $(cat "$work/key-after.out")"
run user-setting-after 60 reg query "$settings_key" /v Port
grep -q "COM3" "$work/user-setting-after.out" ||
  fail "uninstall: the user's setting went: $(cat "$work/user-setting-after.out" "$work/user-setting-after.err")"

# In Japanese: the entries' Japanese names, the Japanese notes, and all of it gone again.
rm "$folder/notes.txt"
use_japanese_locale
LANG=ja_JP.UTF-8 run japanese-install 120 cmd /c "C:\setup\setup.exe /S /D=$windows_folder"
[ "$status" -eq 0 ] || fail "Japanese install: exit $status: $(cat "$work/japanese-install.err")"
expect_links "Japanese install" "${japanese_links[@]}"
expect_readme_link "Japanese install" README-windows-ja.txt
LANG=ja_JP.UTF-8 run_quiet_uninstall japanese-uninstall
[ ! -e "$folder" ] || fail "Japanese uninstall: the program folder stays: $(ls -A "$folder")"
[ ! -e "$menu" ] || fail "Japanese uninstall: the Start-menu folder stays: $(ls -A "$menu")"

echo "installer test: passed in $(($(date +%s) - started)) s"
