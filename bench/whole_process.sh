#!/usr/bin/env bash
# Whole-process figures of `zenora process` beside `djpeg -outfile /dev/null` on the same JPEG:
# paired runs (zenora, then djpeg, alternating), medians and spread of wall time, and the peak
# resident size and minor page faults, all as /usr/bin/time -v reports them.
#   bench/whole_process.sh BUILD_DIR [RUNS] [SUBSAMPLING] [PHOTO]
# BUILD_DIR holds zenora/zenora and generators/make_hemiphoto; SUBSAMPLING is 444 (default) or 420;
# PHOTO is 12mp (4000 x 3000, default), 24mp (6000 x 4000, a 3900-pixel disc) or example
# (2560 x 1920, the camera geometry of examples/hemiphoto.jpg: a 1416-pixel disc). zenora decodes
# only the disc's box; djpeg decodes the whole photo. A third program, bench/box_decode_floor
# (built beside the benchmarks), decodes the box through the library exactly as zenora does and
# does nothing else: its time is what any analysis of the disc through this library starts from.
set -euo pipefail
build=${1:?usage: whole_process.sh BUILD_DIR [RUNS] [444|420] [12mp|24mp|example]}
runs=${2:-21}
sampling=${3:-444}
kind=${4:-12mp}
zenora=$(realpath "$build/zenora/zenora")
make_photo=$(realpath "$build/generators/make_hemiphoto")
floor=$(realpath "$build/bench/box_decode_floor")
command -v djpeg >/dev/null || { echo "djpeg is missing (package libjpeg-turbo-progs)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"  # never the user's settings
mkdir -p "$XDG_CONFIG_HOME"
photo="$work/photo-$sampling.jpg"
case $kind in
  12mp) geometry=(--size 4000x3000); disc=(2000 1500 3000) ;;
  24mp) geometry=(--size 6000x4000 --centre 3000,2000 --pixels180 3900); disc=(3000 2000 3900) ;;
  example) geometry=(--size 2560x1920); disc=(1305 1006 1416) ;;
  *) echo "PHOTO is 12mp, 24mp or example" >&2; exit 2 ;;
esac
"$make_photo" --output "$photo" "${geometry[@]}" --subsampling "$sampling" --quality 90 >/dev/null
# The geometry options of the 24 MP photo (no camera preset has its size).
options=()
[ "$kind" = 24mp ] && options=(--centre 3000,2000 --pixels180 3900)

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
measure "$zenora" process "$photo" "${options[@]}" >/dev/null  # warm the page cache and the results file
: >"$work/zenora.txt"
: >"$work/djpeg.txt"
: >"$work/floor.txt"
for _ in $(seq "$runs"); do
  measure "$zenora" process "$photo" "${options[@]}" >>"$work/zenora.txt"
  measure djpeg -outfile /dev/null "$photo" >>"$work/djpeg.txt"
  measure "$floor" "$photo" "${disc[@]}" >>"$work/floor.txt"
done

# Median, lowest and highest of column $2 of file $1.
stats() { cut -d' ' -f"$2" "$1" | sort -g | awk '{ v[NR] = $1 } END { printf "%s (%s..%s)", v[int((NR + 1) / 2)], v[1], v[NR] }'; }
# Per pair: column 1 of file $1 over column 1 of file $2, median (lowest..highest).
pair_ratios() {
  paste -d' ' "$1" "$2" | awk '{ printf "%.3f\n", $1 / $5 }' | sort -g |
    awk '{ v[NR] = $1 } END { printf "%s (%s..%s)", v[int((NR + 1) / 2)], v[1], v[NR] }'
}
ratios=$(pair_ratios "$work/zenora.txt" "$work/djpeg.txt")
echo "$kind 4:$sampling JPEG, $runs paired runs, median (lowest..highest)"
echo "zenora process: wall ms $(stats "$work/zenora.txt" 1), peak KiB $(stats "$work/zenora.txt" 2), minor faults $(stats "$work/zenora.txt" 3), cpu ms $(stats "$work/zenora.txt" 4)"
echo "djpeg:          wall ms $(stats "$work/djpeg.txt" 1), peak KiB $(stats "$work/djpeg.txt" 2), minor faults $(stats "$work/djpeg.txt" 3), cpu ms $(stats "$work/djpeg.txt" 4)"
echo "box decode alone: wall ms $(stats "$work/floor.txt" 1), peak KiB $(stats "$work/floor.txt" 2)"
echo "zenora / djpeg per pair: $ratios"
echo "box decode alone / djpeg per pair: $(pair_ratios "$work/floor.txt" "$work/djpeg.txt")"

# The start alone: a command line run loads no window module (and so no toolkit), and declares
# no command's options unless it names the command. --version is paired with djpeg's.
: >"$work/help.txt"
: >"$work/version.txt"
: >"$work/djpeg-version.txt"
for _ in $(seq "$runs"); do
  measure "$zenora" --help >>"$work/help.txt"
  measure "$zenora" --version >>"$work/version.txt"
  measure djpeg -version >>"$work/djpeg-version.txt"
done
echo "zenora --help:  wall ms $(stats "$work/help.txt" 1), peak KiB $(stats "$work/help.txt" 2)"
echo "zenora --version: wall ms $(stats "$work/version.txt" 1), minor faults $(stats "$work/version.txt" 3); djpeg -version: wall ms $(stats "$work/djpeg-version.txt" 1), minor faults $(stats "$work/djpeg-version.txt" 3); per pair $(pair_ratios "$work/version.txt" "$work/djpeg-version.txt")"
