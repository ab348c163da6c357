#!/usr/bin/env bash
# Whole-process figures of `zenora batch` on eight 12 MP 4:4:4 photos at --jobs 1 and --jobs 8:
# the median wall time of RUNS runs with its spread, the images per second it makes, and the peak
# resident size, as /usr/bin/time -v reports them. With BASE_BUILD (an older build) its runs are
# paired with this build's, alternating, and the ratio of images per second is taken per pair.
#   bench/batch_whole_process.sh BUILD_DIR [RUNS] [BASE_BUILD]
set -euo pipefail
build=${1:?usage: batch_whole_process.sh BUILD_DIR [RUNS] [BASE_BUILD]}
runs=${2:-11}
zenora=$(realpath "$build/zenora/zenora")
make_photo=$(realpath "$build/generators/make_hemiphoto")
base=${3:+$(realpath "$3/zenora/zenora")}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"  # never the user's settings
mkdir -p "$XDG_CONFIG_HOME" "$work/photos"
images=8
for seed in $(seq "$images"); do
  "$make_photo" --output "$work/photos/photo$seed.jpg" --size 4000x3000 --subsampling 444 --quality 90 \
    --seed "$seed" >/dev/null
done

# One run: prints "milliseconds peak_kib".
measure() {
  local start=$EPOCHREALTIME
  /usr/bin/time -v -o "$work/time.txt" "$@" >/dev/null 2>&1
  local end=$EPOCHREALTIME
  awk -F': ' -v start="$start" -v end="$end" '/Maximum resident/ { kib = $2 }
              END { printf "%.1f %d\n", (end - start) * 1000, kib }' "$work/time.txt"
}
stats() { cut -d' ' -f"$2" "$1" | sort -g | awk '{ v[NR] = $1 } END { printf "%s (%s..%s)", v[int((NR + 1) / 2)], v[1], v[NR] }'; }

for jobs in 1 8; do
  args=(batch "$work/photos" --type jpg --centre 2000,1500 --pixels180 3000 --thresholds 100,160 --from 10 --to 80
        --step 10 --jobs "$jobs" --quiet)
  measure "$zenora" "${args[@]}" >/dev/null  # warm the page cache
  : >"$work/new.txt"
  : >"$work/old.txt"
  for _ in $(seq "$runs"); do
    measure "$zenora" "${args[@]}" >>"$work/new.txt"
    [ -n "$base" ] && measure "$base" "${args[@]}" >>"$work/old.txt"
  done
  ms=$(stats "$work/new.txt" 1)
  echo "batch of $images 12 MP photos, --jobs $jobs, $runs runs: wall ms $ms," \
       "images/s $(awk -v n="$images" -v ms="${ms%% *}" 'BEGIN { printf "%.1f", n * 1000 / ms }')," \
       "peak KiB $(stats "$work/new.txt" 2)"
  if [ -n "$base" ]; then
    echo "  older build: wall ms $(stats "$work/old.txt" 1), peak KiB $(stats "$work/old.txt" 2);" \
         "images/s ratio per pair $(paste -d' ' "$work/new.txt" "$work/old.txt" | awk '{ printf "%.3f\n", $3 / $1 }' |
           sort -g | awk '{ v[NR] = $1 } END { printf "%s (%s..%s)", v[int((NR + 1) / 2)], v[1], v[NR] }')"
  fi
done
