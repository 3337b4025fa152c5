#!/usr/bin/env bash
# Runs a Windows program under wine on a virtual X display of its own, and ends
# the display and the prefix's wine afterwards, whatever happened:
#   on_xvfb.sh --prefix DIR [--time-limit SECONDS] PROGRAM.exe [ARG]...
# With no program (only --prefix), prints nothing and serves a caller that
# sources it: start_xvfb and stop_xvfb.
set -uo pipefail
here=$(dirname "$(realpath "${BASH_SOURCE[0]}")")
scripts=$(realpath "$here/../../scripts")

xvfb_pid=
# start_xvfb PREFIX: a display of its own in DISPLAY; a prefix to end with it.
start_xvfb() {
  xvfb_prefix=$(realpath -m "$1")
  local number_file
  number_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$number_file" ] && break
    sleep 0.1
  done
  local number
  number=$(head -n1 "$number_file")
  rm -f "$number_file"
  [ -n "$number" ] || { echo "on_xvfb: Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$number"
}

stop_xvfb() {
  if [ -n "${xvfb_prefix:-}" ] && [ -d "$xvfb_prefix" ]; then
    WINEPREFIX=$xvfb_prefix timeout 20 wineserver -k >/dev/null 2>&1 </dev/null || true
    WINEPREFIX=$xvfb_prefix timeout 20 wineserver -w >/dev/null 2>&1 </dev/null || true
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
  fi
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  [ "${1:-}" = --prefix ] || { echo "usage: $0 --prefix DIR [--time-limit S] PROGRAM [ARG]..." >&2; exit 125; }
  prefix=$2
  shift 2
  limit=240
  if [ "${1:-}" = --time-limit ]; then
    limit=$2
    shift 2
  fi
  "$scripts/wine-prefix" "$prefix" || exit 125
  trap stop_xvfb EXIT
  trap 'exit 1' TERM INT
  start_xvfb "$prefix" || exit 125
  LANG=ja_JP.UTF-8 timeout -k 10 "$limit" "$scripts/wine-run" --prefix "$prefix" "$@"
  exit $?
fi
