#!/usr/bin/env bash
# A fuzzing campaign over every target:
#   tests/fuzz/campaign.sh BUILD SECONDS [AT_ONCE]
# BUILD is a build folder configured with -DTARVEX_FUZZ=ON (clang); each
# target runs SECONDS, AT_ONCE of them at a time (2 by default), at the
# lowest priority. Each starts from its committed corpus and what earlier
# campaigns in BUILD found; new inputs go to BUILD/fuzz-campaign/NAME/corpus,
# findings to BUILD/fuzz-campaign/NAME/finding-*, the output to .../log. At
# the end a line per target: executions, corpus size, findings (crashes,
# leaks, timeouts, memory) and slow inputs (over 10 s, which at the lowest
# priority on a busy machine may only mean a wait). A finding, once fixed,
# belongs in tests/fuzz/corpus/NAME.
set -u
if [ $# -lt 2 ]; then
  echo "usage: $0 BUILD SECONDS [AT_ONCE]" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
seconds=$2
at_once=${3:-2}
here=$(cd "$(dirname "$0")" && pwd)
campaign="$build/fuzz-campaign"

run_target() {  # run_target NAME
  local name=$1 folder="$campaign/$1"
  mkdir -p "$folder/corpus"
  nice -n 19 "$build/tests/fuzz/${name}_fuzz" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -max_len=4096 -len_control=0 -print_final_stats=1 -dict="$build/tests/fuzz/tarvex.dict" \
    -artifact_prefix="$folder/finding-" "$folder/corpus" "$here/corpus/$name" >"$folder/log" 2>&1
}
export -f run_target
export build seconds campaign here
# the leaks the system's libraries keep until the exit are theirs
export LSAN_OPTIONS="suppressions=$here/../e2e/lib/lsan_suppressions.txt:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

names=()
for program in "$build"/tests/fuzz/*_fuzz; do
  [ -x "$program" ] || continue
  name=$(basename "$program")
  names+=("${name%_fuzz}")
done
[ ${#names[@]} -gt 0 ] || { echo "no fuzz targets in $build/tests/fuzz" >&2; exit 2; }

printf '%s\n' "${names[@]}" | xargs -P "$at_once" -I{} bash -c 'run_target {}'

status=0
printf '%-18s %14s %8s %9s %5s\n' target executions corpus findings slow
for name in "${names[@]}"; do
  folder="$campaign/$name"
  executions=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$folder/log" | grep -o '[0-9]*$')
  corpus=$(find "$folder/corpus" -type f | wc -l)
  findings=$(find "$folder" -maxdepth 1 -name 'finding-*' ! -name 'finding-slow-unit-*' | wc -l)
  slow=$(find "$folder" -maxdepth 1 -name 'finding-slow-unit-*' | wc -l)
  printf '%-18s %14s %8s %9s %5s\n' "$name" "${executions:-?}" "$corpus" "$findings" "$slow"
  [ "$findings" -eq 0 ] || status=1
done
exit "$status"
