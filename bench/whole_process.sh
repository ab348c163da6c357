#!/usr/bin/env bash
# Whole-process figures of `zenora process` beside `djpeg -outfile /dev/null` on the same JPEG:
# paired runs (zenora, then djpeg, alternating), medians and spread of wall time, and the peak
# resident size and minor page faults, all as /usr/bin/time -v reports them.
#   bench/whole_process.sh BUILD_DIR [RUNS] [SUBSAMPLING]
# BUILD_DIR holds zenora/zenora and generators/make_hemiphoto; SUBSAMPLING is 444 (default) or 420.
set -euo pipefail
build=${1:?usage: whole_process.sh BUILD_DIR [RUNS] [444|420]}
runs=${2:-21}
sampling=${3:-444}
zenora=$(realpath "$build/zenora/zenora")
make_photo=$(realpath "$build/generators/make_hemiphoto")
command -v djpeg >/dev/null || { echo "djpeg is missing (package libjpeg-turbo-progs)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"  # never the user's settings
mkdir -p "$XDG_CONFIG_HOME"
photo="$work/photo-$sampling.jpg"
"$make_photo" --output "$photo" --size 4000x3000 --subsampling "$sampling" --quality 90 >/dev/null

# One run: prints "milliseconds peak_kib minor_faults cpu_milliseconds" (user plus system). The wall time is taken around the run,
# since /usr/bin/time reports it in hundredths only; the time program itself is in both figures.
measure() {
  local start=$EPOCHREALTIME
  /usr/bin/time -v -o "$work/time.txt" "$@" >/dev/null 2>&1
  local end=$EPOCHREALTIME
  awk -F': ' -v start="$start" -v end="$end" '/Maximum resident/ { kib = $2 } /Minor/ { faults = $2 }
              /User time/ { cpu += $2 } /System time/ { cpu += $2 }
              END { printf "%.1f %d %d %.0f\n", (end - start) * 1000, kib, faults, cpu * 1000 }' "$work/time.txt"
}

cd "$work"
measure "$zenora" process "$photo" >/dev/null  # warm the page cache and the results file
: >"$work/zenora.txt"
: >"$work/djpeg.txt"
for _ in $(seq "$runs"); do
  measure "$zenora" process "$photo" >>"$work/zenora.txt"
  measure djpeg -outfile /dev/null "$photo" >>"$work/djpeg.txt"
done

# Median, lowest and highest of column $2 of file $1.
stats() { cut -d' ' -f"$2" "$1" | sort -g | awk '{ v[NR] = $1 } END { printf "%s (%s..%s)", v[int((NR + 1) / 2)], v[1], v[NR] }'; }
ratios=$(paste -d' ' "$work/zenora.txt" "$work/djpeg.txt" | awk '{ printf "%.3f\n", $1 / $5 }' | sort -g |
         awk '{ v[NR] = $1 } END { printf "%s (%s..%s)", v[int((NR + 1) / 2)], v[1], v[NR] }')
echo "12 MP 4:$sampling JPEG, $runs paired runs, median (lowest..highest)"
echo "zenora process: wall ms $(stats "$work/zenora.txt" 1), peak KiB $(stats "$work/zenora.txt" 2), minor faults $(stats "$work/zenora.txt" 3), cpu ms $(stats "$work/zenora.txt" 4)"
echo "djpeg:          wall ms $(stats "$work/djpeg.txt" 1), peak KiB $(stats "$work/djpeg.txt" 2), minor faults $(stats "$work/djpeg.txt" 3), cpu ms $(stats "$work/djpeg.txt" 4)"
echo "zenora / djpeg per pair: $ratios"

# The start alone: a command line run loads no window module (and so no toolkit).
: >"$work/help.txt"
for _ in $(seq "$runs"); do measure "$zenora" --help >>"$work/help.txt"; done
echo "zenora --help:  wall ms $(stats "$work/help.txt" 1), peak KiB $(stats "$work/help.txt" 2)"
