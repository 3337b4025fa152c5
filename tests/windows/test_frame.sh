# shellcheck shell=bash
# What the tests under wine share (sourced): their options, their work folder,
# the processes they start and end with them, their messages, and tasim.

# read_options NAME "VARIABLE..." [ARG]...: each --SOME-NAME VALUE into the
# variable some_name; every variable listed is needed, nothing else is taken.
# NAME begins the test's messages.
read_options() {
  test_name=$1
  local wanted=" $2 " variable
  shift 2
  while [ $# -gt 0 ]; do
    variable=${1#--}
    variable=${variable//-/_}
    if [ "$variable" = "$1" ] || [[ "$wanted" != *" $variable "* ]]; then
      echo "$test_name: unknown argument $1" >&2
      exit 2
    fi
    [ $# -ge 2 ] || { echo "$test_name: $1 needs a value" >&2; exit 2; }
    printf -v "$variable" '%s' "$2"
    shift 2
  done
  for variable in $wanted; do
    [ -n "${!variable:-}" ] || { echo "$test_name: --${variable//_/-} is missing" >&2; exit 2; }
  done
}

# begin_work: $work (emptied) and $prefix absolute, as wine wants its prefix
# and the COM mapping its links; the processes in $pids, and the display when
# one was started, end with the test, also when a time limit ends it.
begin_work() {
  work=$(realpath -m "$work")
  prefix=$(realpath -m "$prefix")
  rm -rf "$work"
  mkdir -p "$work"
  pids=()
  trap end_work EXIT
  trap 'exit 1' TERM INT
}

end_work() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  if declare -F stop_xvfb >/dev/null; then stop_xvfb; fi
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}

fail() {
  echo "$test_name: FAILED: $*" >&2
  exit 1
}

step() { echo "$test_name: $*"; }

# start_tasim NAME [ARG]...: tasim on the link $work/NAME, once it serves.
start_tasim() {
  local name=$1
  shift
  "$tasim" --link "$work/$name" "$@" >"$work/$name.tasim.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    grep -q '^ready' "$work/$name.tasim.log" && return 0
    sleep 0.1
  done
  fail "tasim $name did not start: $(cat "$work/$name.tasim.log")"
}

# use_japanese_locale: a Japanese locale of the test's own in $work/locale
# (localedef, Debian's locales), in LOCPATH: wine takes Windows' language from
# the C library's locale, which must exist for LANG=ja_JP.UTF-8 to count.
use_japanese_locale() {
  mkdir -p "$work/locale"
  localedef -i ja_JP -f UTF-8 "$work/locale/ja_JP.UTF-8" >"$work/localedef.log" 2>&1 || true
  [ -d "$work/locale/ja_JP.UTF-8" ] || fail "no Japanese locale: $(cat "$work/localedef.log")"
  export LOCPATH=$work/locale
}
