#!/usr/bin/env bash
# Whole-process figures of `ombralwin series` on the README's example series (zenora transects of
# examples/hemiphoto.jpg, then the series on its exchange file), on the disk and on tmpfs, and
# beside an earlier build when one is given: paired runs (every variant once per round, in turn),
# medians and spread of the wall time, and the ratio within each round.
#   bench/series_whole_process.sh BUILD_DIR [RUNS] [BASE_BUILD_DIR]
# Two cases: "fresh" runs on a copy of the folder as zenora left it (every report new); "again"
# runs a second time over the reports of a first run (every report replaced).
# The disk folder is made under $TMPDIR (default /tmp), the tmpfs one under /dev/shm.
set -euo pipefail
build=${1:?usage: series_whole_process.sh BUILD_DIR [RUNS] [BASE_BUILD_DIR]}
runs=${2:-11}
base=${3:-}
root=$(cd "$(dirname "$0")/.." && pwd)
zenora=$(realpath "$build/zenora/zenora")
declare -A program=([new]=$(realpath "$build/ombralwin/ombralwin"))
variants=(new)
if [ -n "$base" ]; then
  program[old]=$(realpath "$base/ombralwin/ombralwin")
  variants+=(old)
fi
disk=$(mktemp -d "${TMPDIR:-/tmp}/series-bench.XXXXXX")
shm=$(mktemp -d /dev/shm/series-bench.XXXXXX)
trap 'rm -rf "$disk" "$shm"' EXIT
[ "$(stat -f -c %T "$disk")" != tmpfs ] || echo "warning: $disk is on tmpfs too" >&2

# The series as zenora leaves it, in each place.
for place in "$disk" "$shm"; do
  mkdir -p "$place/pristine" "$place/config"
  cp "$root/examples/hemiphoto.jpg" "$place/pristine/"
  (cd "$place/pristine" && XDG_CONFIG_HOME="$place/config" "$zenora" transects hemiphoto.jpg >/dev/null 2>&1)
done

# One run of variant $1 in folder $2 (settings home beside it): prints milliseconds.
measure() {
  local start end
  start=$EPOCHREALTIME
  (cd "$2" && XDG_CONFIG_HOME="$(dirname "$2")/config" "${program[$1]}" series OmbralWin.zen >/dev/null 2>&1)
  end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.1f\n", (e - s) * 1000 }'
}

stats() { sort -g "$1" | awk '{ v[NR] = $1 } END { printf "%s (%s..%s)", v[int((NR + 1) / 2)], v[1], v[NR] }'; }
ratio() { paste -d' ' "$1" "$2" | awk '{ printf "%.3f\n", $1 / $2 }' >"$out/ratio.txt"; stats "$out/ratio.txt"; }

out=$(mktemp -d)
trap 'rm -rf "$disk" "$shm" "$out"' EXIT
for case in fresh again; do
  for v in "${variants[@]}"; do : >"$out/$case-$v-disk.txt"; : >"$out/$case-$v-shm.txt"; done
  for _ in $(seq "$runs"); do
    for v in "${variants[@]}"; do
      for place in disk shm; do
        dir=$([ $place = disk ] && echo "$disk" || echo "$shm")/run
        rm -rf "$dir"
        cp -r "$(dirname "$dir")/pristine" "$dir"
        [ $case = again ] && measure "$v" "$dir" >/dev/null
        sync -f "$dir" 2>/dev/null || true
        measure "$v" "$dir" >>"$out/$case-$v-$place.txt"
      done
    done
  done
  echo "$case: $runs rounds, wall ms median (lowest..highest)"
  for v in "${variants[@]}"; do
    echo "  $v disk $(stats "$out/$case-$v-disk.txt"), tmpfs $(stats "$out/$case-$v-shm.txt"), disk/tmpfs per round $(ratio "$out/$case-$v-disk.txt" "$out/$case-$v-shm.txt")"
  done
  if [ -n "$base" ]; then
    echo "  old/new on disk per round $(ratio "$out/$case-old-disk.txt" "$out/$case-new-disk.txt"), on tmpfs $(ratio "$out/$case-old-shm.txt" "$out/$case-new-shm.txt")"
  fi
done
