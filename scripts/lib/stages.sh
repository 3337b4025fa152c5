# Sourced by scripts/test and .ci/run: `stage NAME COMMAND...` runs COMMAND and
# notes its seconds. The notes go to TA_STAGE_TIMES, a file shared by the
# scripts of one run; the script that started them prints them all when it
# ends, failed or not, so that each change sees what its stages cost.
# COMMAND runs under the caller's `set -e`: a failure ends the script.
if [ -z "${TA_STAGE_TIMES:-}" ]; then
  TA_STAGE_TIMES=$(mktemp "${TMPDIR:-/tmp}/ta-stages.XXXXXX")
  export TA_STAGE_TIMES
  trap 'ta_stage_end $?' EXIT
fi
ta_stage_name=""

stage() {
  ta_stage_name=$1
  shift
  echo "== $ta_stage_name"
  local start
  start=$(date +%s)
  "$@"
  printf '%s\t%s\n' "$(($(date +%s) - start))" "$ta_stage_name" >>"$TA_STAGE_TIMES"
  ta_stage_name=""
}

ta_stage_end() {
  local status=$1 total=0 seconds name
  echo "== seconds per stage"
  while IFS=$'\t' read -r seconds name; do
    printf '%6d  %s\n' "$seconds" "$name"
    total=$((total + seconds))
  done <"$TA_STAGE_TIMES"
  printf '%6d  %s\n' "$total" "in all"
  [ -z "$ta_stage_name" ] || echo "FAILED in stage: $ta_stage_name" >&2
  rm -f "$TA_STAGE_TIMES"
  return "$status"
}
