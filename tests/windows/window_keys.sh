# Finding a program's windows on the virtual display and pressing keys in
# them, for the tests under wine (sourced). No window manager runs: xdotool
# finds the windows by caption, and wine makes a window's owner its
# transient-for window. fail MESSAGE comes from test_frame.sh.

# visible_windows PATTERN: the ids of the shown windows whose caption matches.
visible_windows() { timeout 10 xdotool search --onlyvisible --name "$1" 2>/dev/null || true; }

# wait_window PATTERN SECONDS [OLD-ID]...: the id of a shown window of that
# caption that is none of the old ones.
wait_window() {
  local pattern=$1 seconds=$2
  shift 2
  local deadline=$(($(date +%s) + seconds)) id old known
  while [ "$(date +%s)" -lt "$deadline" ]; do
    for id in $(visible_windows "$pattern"); do
      known=
      for old in "$@"; do [ "$id" = "$old" ] && known=yes; done
      [ -z "$known" ] && { echo "$id"; return 0; }
    done
    sleep 0.2
  done
  return 1
}

# wait_owned OWNER PATTERN SECONDS [OLD-ID]...: a shown window of that caption
# owned by OWNER (a message box or a dialog over it) that is none of the old ones.
wait_owned() {
  local owner=$1 pattern=$2 seconds=$3
  shift 3
  local deadline=$(($(date +%s) + seconds)) id old known
  while [ "$(date +%s)" -lt "$deadline" ]; do
    for id in $(visible_windows "$pattern"); do
      known=
      for old in "$@"; do [ "$id" = "$old" ] && known=yes; done
      [ -n "$known" ] && continue
      if xprop -id "$id" WM_TRANSIENT_FOR 2>/dev/null | grep -qi "# 0x0*$(printf '%x' "$owner")\b"; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.2
  done
  return 1
}

# press WINDOW KEY: keys reach a window only once it has the focus.
press() {
  timeout 10 xdotool windowfocus --sync "$1" || fail "window $1 took no focus"
  timeout 10 xdotool key "$2" || fail "no key $2 for window $1"
}

# wait_exit PID SECONDS: the process's exit code in $status.
wait_exit() {
  local pid=$1 seconds=$2
  for _ in $(seq $((seconds * 10))); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "process $pid still runs after $seconds s"
  status=0
  wait "$pid" || status=$?
}

# wait_file_holds FILE TEXT SECONDS: true once FILE holds TEXT (fixed, not a pattern).
wait_file_holds() {
  local file=$1 text=$2 seconds=$3
  for _ in $(seq $((seconds * 10))); do
    grep -qF -- "$text" "$file" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}
