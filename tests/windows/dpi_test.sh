#!/usr/bin/env bash
# taconfig.exe and taupdate.exe under wine at 96 and 144 DPI (LogPixels under
# HKCU\Control Panel\Desktop in a prefix of the test's own), taconfig against
# tasim through COM1: each main window opens at the DPI set, with Common
# Controls 6 loaded (the manifest's dependency, as the loader resolved it),
# and at 144 DPI every control's place and size are those at 96 scaled as the
# client area is, that by about 1.5 each way (a width fitted to its text may
# fall a little short): the layout keeps its proportions. Prints the client
# sizes measured.
#
#   dpi_test.sh --tasim HOST_TASIM --taconfig taconfig.exe --taupdate taupdate.exe
#               --layout window_layout.exe --prefix WINE_PREFIX --work DIR
set -euo pipefail
here=$(dirname "$(realpath "$0")")
scripts=$(realpath "$here/../../scripts")
# shellcheck source=test_frame.sh
source "$here/test_frame.sh"
# shellcheck source=on_xvfb.sh
source "$here/on_xvfb.sh"
# shellcheck source=window_keys.sh
source "$here/window_keys.sh"

read_options "DPI test" "tasim taconfig taupdate layout prefix work" "$@"
command -v xdotool >/dev/null || { echo "DPI test: xdotool is missing" >&2; exit 2; }
begin_work

start_tasim com1 --speed any --log "$work/lines.log"
timeout 300 "$scripts/wine-prefix" "$prefix" "COM1=$work/com1" || fail "no wine prefix"
# The display first: wine's services, started by the first wine command, stay on it.
start_xvfb "$prefix" || fail "no X display"
export WINEPREFIX=$prefix WINEDEBUG=-all LANG=ja_JP.UTF-8 LC_CTYPE=C.UTF-8

# measure PROGRAM DPI: the layout of PROGRAM's one main window into $work/PROGRAM-DPI.txt.
measure() {
  local program=$1 dpi=$2 out=$work/$1-$2.txt
  for _ in $(seq 50); do
    timeout 60 wine "$layout" "$program" >"$out" 2>"$work/layout.err" </dev/null || true
    # One window with its controls: the notice before it has gone.
    [ "$(grep -c '^window' "$out")" -eq 1 ] && [ "$(wc -l <"$out")" -gt 2 ] && return 0
    sleep 0.2
  done
  fail "$program at $dpi DPI: not one main window: $(cat "$out" "$work/layout.err")"
}

for dpi in 96 144; do
  timeout 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
    >"$work/reg.log" 2>&1 </dev/null || fail "LogPixels $dpi: $(cat "$work/reg.log")"
  # wine reads it when its server starts.
  timeout 60 wineserver -w || fail "wine did not end"

  wine "$taupdate" >"$work/taupdate.out" 2>"$work/taupdate.err" </dev/null &
  pid=$!
  pids+=("$pid")
  main=$(wait_window '^taupdate$' 90) || fail "no taupdate window at $dpi DPI"
  measure taupdate "$dpi"
  press "$main" Escape  # キャンセル: it ends
  wait_exit "$pid" 60

  queries=$(grep -cF 'AT\L0' "$work/lines.log" || true)
  wine "$taconfig" >"$work/taconfig.out" 2>"$work/taconfig.err" </dev/null &
  pid=$!
  pids+=("$pid")
  # The main window reads the last outgoing number last, just before it shows.
  for _ in $(seq 900); do
    [ "$(grep -cF 'AT\L0' "$work/lines.log" || true)" -gt "$queries" ] && break
    sleep 0.1
  done
  main=$(wait_window '^taconfig$' 60) || fail "no taconfig window at $dpi DPI"
  measure taconfig "$dpi"
  press "$main" Escape
  question=$(wait_owned "$main" '^taconfig$' 30) || fail "no store question at $dpi DPI"
  press "$question" n
  wait_exit "$pid" 60
done

# compare PROGRAM: the checks above on PROGRAM-96.txt and PROGRAM-144.txt.
compare() {
  awk -v program="$1" -F '\t' '
    function problem(text) { print program ": " text; bad = 1 }
    FNR == 1 { run++ }
    /^window/ {
      split($2, size, " ")
      width[run] = size[1]; height[run] = size[2]
      dpi[run] = $3; sub(/^dpi /, "", dpi[run])
      next
    }
    /^module/ { module[run] = $2; next }
    { ids[run] = ids[run] " " $1; box[run, ++count[run]] = $2 }
    END {
      if (dpi[1] != 96 || dpi[2] != 144) problem("windows at " dpi[1] " and " dpi[2] " DPI, not 96 and 144")
      for (r = 1; r <= 2; r++) {
        if (tolower(module[r]) !~ /winsxs\\amd64_microsoft\.windows\.common-controls_6595b64144ccf1df_6\./)
          problem("at " dpi[r] " DPI not Common Controls 6 but " module[r])
      }
      if (ids[1] != ids[2]) problem("other controls at 144 DPI:" ids[2] " against" ids[1])
      across = width[2] / width[1]; down = height[2] / height[1]
      if (across < 1.4 || across > 1.6 || down < 1.4 || down > 1.6)
        problem(sprintf("client %dx%d at 96 DPI, %dx%d at 144: scaled by %.3f x %.3f, not 1.5",
                        width[1], height[1], width[2], height[2], across, down))
      split(ids[1], id, " ")
      for (i = 1; i <= count[1]; i++) {
        split(box[1, i], small, " "); split(box[2, i], large, " ")
        scale[1] = across; scale[2] = down; scale[3] = across; scale[4] = down
        for (k = 1; k <= 4; k++) {
          # A width may fall short of its share: the text fit widens a control
          # whose text needs more room by whole pixels, so at one DPI and not
          # as far at the other, never past the gap to its neighbour (under a
          # sixth of its width in these windows).
          short = (k == 3) ? small[k] * scale[k] / 6 : 2
          if (large[k] - small[k] * scale[k] > 2 || small[k] * scale[k] - large[k] > short)
            problem("control " id[i] " at " box[1, i] " (96 DPI) is at " box[2, i] " (144 DPI)")
        }
      }
      if (!bad)
        printf "%s: client %dx%d at 96 DPI, %dx%d at 144 DPI (%.3f x %.3f), %d controls in proportion\n",
               program, width[1], height[1], width[2], height[2], across, down, count[1]
      exit bad
    }' "$work/$1-96.txt" "$work/$1-144.txt"
}
compare taupdate || fail "taupdate at 96 and 144 DPI"
compare taconfig || fail "taconfig at 96 and 144 DPI"
step "passed"
