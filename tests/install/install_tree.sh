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
# Nothing installed names the build folder or the first prefix (a run path, a compiled-in folder).
if grep -rlF -e "$build" -e "$first" "$first" >"$tmp/named"; then fail "installed files name a build or install path: $(cat "$tmp/named")"; fi

moved="$tmp/moved tree"
mv "$first" "$moved"
"$here/check_installed.sh" "$moved" "$build"

if command -v appstreamcli >/dev/null && [ -d "$moved/share/metainfo" ]; then
  appstreamcli validate-tree --no-net "$moved" || fail "appstreamcli validate-tree"
fi
echo "installed tree works after a move"
