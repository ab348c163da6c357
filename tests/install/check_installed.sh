#!/usr/bin/env bash
# Runs installed programs as a user would, from PREFIX only: both programs' --version, a process of
# the installed example transect and photograph, and (where the window modules are installed) a
# start of each window under the offscreen platform that must load the module from PREFIX.
# With BUILD, the installed programs must print what that build's programs print.
# Usage: check_installed.sh PREFIX [BUILD]
set -euo pipefail
prefix=$(realpath "${1:?installed prefix}")
build=${2:+$(realpath "$2")}
work=$(mktemp -d)
window_pid=
cleanup() {
  if [ -n "$window_pid" ]; then kill "$window_pid" 2>/dev/null || true; wait "$window_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
# A run never reads or writes the user's settings.
export XDG_CONFIG_HOME=$work/config HOME=$work/home
mkdir -p "$XDG_CONFIG_HOME" "$HOME"

omb=$prefix/bin/ombralwin
zen=$prefix/bin/zenora
doc=$prefix/share/doc/canopy-tools
for program in "$omb" "$zen"; do [ -x "$program" ] || fail "no program $program"; done
for file in README.md docs/command-line.md examples/canopy.omb examples/hemiphoto.jpg; do
  [ -f "$doc/$file" ] || fail "no $doc/$file"
done

"$omb" --version | grep -Eq '^ombralwin [0-9][0-9.]* \(' || fail "ombralwin --version: $("$omb" --version)"
"$zen" --version | grep -Eq '^zenora [0-9][0-9.]* \(' || fail "zenora --version: $("$zen" --version)"
if [ -n "$build" ]; then
  [ "$("$omb" --version)" = "$("$build/ombralwin/ombralwin" --version)" ] || fail "ombralwin --version differs from the build's"
  [ "$("$zen" --version)" = "$("$build/zenora/zenora" --version)" ] || fail "zenora --version differs from the build's"
fi

# The README's main job on the installed example transect, and the example photograph.
mkdir -p "$work/run/out" "$work/reference/out"
cp "$doc/examples/canopy.omb" "$doc/examples/hemiphoto.jpg" "$work/run/"
(cd "$work/run" && "$omb" process canopy.omb --output "$work/run/out/canopy.lai" >omb.out 2>omb.err) ||
  fail "ombralwin process: $(cat "$work/run/omb.err")"
grep -qx 'LAI:   3.40' "$work/run/omb.out" || fail "ombralwin process printed: $(cat "$work/run/omb.out")"
for ending in lai fmr pfl; do [ -s "$work/run/out/canopy.$ending" ] || fail "no .$ending report"; done
(cd "$work/run" && "$zen" process hemiphoto.jpg >zen.out 2>zen.err) || fail "zenora process: $(cat "$work/run/zen.err")"
grep -q '^PAIe (Miller' "$work/run/zen.out" || fail "zenora process printed: $(cat "$work/run/zen.out")"
[ -s "$work/run/hemiphoto.txt" ] || fail "no results file hemiphoto.txt"
if [ -n "$build" ]; then
  cp "$doc/examples/canopy.omb" "$doc/examples/hemiphoto.jpg" "$work/reference/"
  (cd "$work/reference" && "$build/ombralwin/ombralwin" process canopy.omb --output "$work/reference/out/canopy.lai" >omb.out 2>omb.err
   "$build/zenora/zenora" process hemiphoto.jpg >zen.out 2>zen.err)
  for out in omb.out omb.err zen.out zen.err; do
    cmp -s "$work/run/$out" "$work/reference/$out" || fail "installed and built programs differ in $out"
  done
fi
echo "commands: both --version and process runs from $prefix"

# The window: started as a menu entry or a file manager starts it, it must map its module from
# PREFIX (not from a build tree) and the toolkit's offscreen platform, and keep running.
modules=$(find "$prefix"/lib* -maxdepth 3 -path '*/canopy-tools/lib*_window.so' 2>/dev/null | wc -l)
if [ "$modules" -eq 0 ]; then
  echo "no window modules installed: window starts not tried"
  exit 0
fi
start_window() {  # PROGRAM NAME [ARGUMENT]
  local program=$1 name=$2
  shift 2
  (cd "$work/run" && QT_QPA_PLATFORM=offscreen exec "$program" "$@" >"$work/$name.window.out" 2>"$work/$name.window.err") &
  window_pid=$!
  local waited=0
  until grep -q "/lib${name}_window.so" "/proc/$window_pid/maps" 2>/dev/null &&
        grep -q 'libqoffscreen' "/proc/$window_pid/maps" 2>/dev/null; do
    kill -0 "$window_pid" 2>/dev/null || fail "$name window ended at once: $(cat "$work/$name.window.err")"
    [ "$waited" -lt 600 ] || fail "$name window: its module was not loaded within 60 s"
    sleep 0.1
    waited=$((waited + 1))
  done
  local mapped
  mapped=$(grep "/lib${name}_window.so" "/proc/$window_pid/maps" | head -1 | sed 's|^[^/]*||')
  case "$mapped" in
    "$prefix"/*) ;;
    *) fail "$name window module mapped from $mapped, not from $prefix" ;;
  esac
  sleep 0.5
  kill -0 "$window_pid" 2>/dev/null || fail "$name window ended: $(cat "$work/$name.window.err")"
  kill "$window_pid"
  wait "$window_pid" 2>/dev/null || true
  window_pid=
  echo "window: $program $* loaded its module from $mapped"
}
start_window "$omb" ombralwin
start_window "$omb" ombralwin canopy.omb
start_window "$zen" zenora
# Through a link in another folder (as /usr/local/bin links to /opt): the module is found from
# where the executable lies, not from where the link is.
mkdir -p "$work/links"
ln -s "$zen" "$work/links/zenora"
start_window "$work/links/zenora" zenora
