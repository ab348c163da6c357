#!/usr/bin/env bash
# cmake --install of BUILD under a temporary prefix (with a space in it), then the whole tree moved
# elsewhere: the programs, their window modules and the documentation must work from where the
# tree lies, with no path into the build or the first prefix left in them.
# Usage: install_tree.sh BUILD
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:?build folder}")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

first="$tmp/first prefix"
cmake --install "$build" --prefix "$first" >"$tmp/install.log" || { cat "$tmp/install.log"; fail "cmake --install"; }

# The layout: the programs alone in bin/, the modules in lib*/canopy-tools/.
[ "$(ls "$first/bin")" = "$(printf 'ombralwin\nzenora')" ] || fail "bin/ holds: $(ls "$first/bin")"
if [ -e "$build/ombralwin/libombralwin_window.so" ]; then
  for name in ombralwin zenora; do
    ls "$first"/lib*/canopy-tools/lib${name}_window.so >/dev/null 2>&1 || ls "$first"/lib/*/canopy-tools/lib${name}_window.so >/dev/null 2>&1 ||
      fail "no installed module lib${name}_window.so"
  done
fi
# No run path of a program or module names the build folder or the first prefix, and no installed
# text file does (the programs' debug information, in a debug build, may name the build).
while IFS= read -r -d '' elf; do
  if readelf -d "$elf" | grep -E 'RPATH|RUNPATH' | grep -qF -e "$build" -e "$first"; then
    fail "$elf has a run path into the build or the prefix: $(readelf -d "$elf" | grep -E 'RPATH|RUNPATH')"
  fi
done < <(find "$first/bin" "$first"/lib* -type f -print0 2>/dev/null)
if grep -rlF -e "$build" -e "$first" "$first/share" >"$tmp/named"; then fail "installed files name a build or install path: $(cat "$tmp/named")"; fi

moved="$tmp/moved tree"
mv "$first" "$moved"
"$here/check_installed.sh" "$moved" "$build"

if command -v appstreamcli >/dev/null && [ -d "$moved/share/metainfo" ]; then
  appstreamcli validate-tree --no-net "$moved" || fail "appstreamcli validate-tree"
fi
echo "installed tree works after a move"
