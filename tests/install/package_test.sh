#!/usr/bin/env bash
# The Debian packages of scripts/package as a user gets them: their fields (the version of both
# programs, dependencies found from the shared libraries), then installed (dpkg -i as root, where no
# other copy is installed; else unpacked into a scratch root), both programs and their windows run
# from the installed files, and removed: dpkg --purge must leave none of their files behind.
# Usage: package_test.sh BUILD   (the packages in BUILD/packages; CANOPY_PACKAGE_SCRATCH=1 always
# unpacks into a scratch root)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "${1:?build folder}")
fail() { echo "FAILED: $*" >&2; exit 1; }
cli=$(ls "$build"/packages/canopy-tools_*.deb)
gui=$(ls "$build"/packages/canopy-tools-gui_*.deb 2>/dev/null || true)
debs=("$cli")
[ -n "$gui" ] && debs+=("$gui")

# The version names both programs' versions, as their --version gives them.
omb_version=$("$build/ombralwin/ombralwin" --version | cut -d' ' -f2)
zen_version=$("$build/zenora/zenora" --version | cut -d' ' -f2)
for deb in "${debs[@]}"; do
  [ "$(dpkg-deb -f "$deb" Version)" = "$omb_version+zenora$zen_version" ] || fail "$deb: version $(dpkg-deb -f "$deb" Version)"
  dpkg-deb -f "$deb" Description | head -1 | grep -q . || fail "$deb: no description"
done
depends=$(dpkg-deb -f "$cli" Depends)
for library in libc6 libjpeg62-turbo libpng16-16 libturbojpeg0; do
  [[ "$depends" == *"$library "* ]] || fail "canopy-tools does not depend on $library: $depends"
done
[[ "$depends" != *qt6* ]] || fail "canopy-tools depends on the toolkit: $depends"
if [ -n "$gui" ]; then
  gui_depends=$(dpkg-deb -f "$gui" Depends)
  [[ "$gui_depends" == *"canopy-tools (= $omb_version+zenora$zen_version)"* ]] || fail "canopy-tools-gui: $gui_depends"
  [[ "$gui_depends" == *libqt6widgets6* ]] || fail "canopy-tools-gui does not depend on Qt Widgets: $gui_depends"
fi

installed_elsewhere() {
  dpkg-query -W -f='${Status}' canopy-tools 2>/dev/null | grep -q installed ||
    [ -e /usr/bin/ombralwin ] || [ -e /usr/bin/zenora ]
}
if [ "$(id -u)" -eq 0 ] && [ "${CANOPY_PACKAGE_SCRATCH:-0}" != 1 ] && ! installed_elsewhere; then
  files=$(mktemp)
  trap 'dpkg --purge canopy-tools-gui canopy-tools >/dev/null 2>&1 || true; rm -f "$files"' EXIT
  dpkg -i "${debs[@]}" || fail "dpkg -i"
  dpkg-query -L canopy-tools $([ -n "$gui" ] && echo canopy-tools-gui) >"$files"
  "$here/check_installed.sh" /usr "$build"
  if [ -n "$gui" ] && command -v update-mime-database >/dev/null; then
    # The packages' triggers made the desktop know transect files and who opens them.
    grep -q ':application/x-ombralwin-transect:\*\.omb$' /usr/share/mime/globs2 || fail "the MIME database has no *.omb"
    if [ -f /usr/share/applications/mimeinfo.cache ]; then
      grep -q '^application/x-ombralwin-transect=.*org.example.canopy.ombralwin.desktop' /usr/share/applications/mimeinfo.cache ||
        fail "the desktop database does not open transect files with ombralwin"
    fi
  fi
  dpkg --purge canopy-tools-gui canopy-tools >/dev/null 2>&1 || dpkg --purge canopy-tools || fail "dpkg --purge"
  for package in canopy-tools canopy-tools-gui; do
    if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q installed; then fail "$package still installed"; fi
  done
  left=()
  while IFS= read -r path; do
    [ -f "$path" ] || [ -L "$path" ] && left+=("$path")
  done <"$files"
  for folder in /usr/lib/canopy-tools /usr/share/doc/canopy-tools; do [ -e "$folder" ] && left+=("$folder"); done
  [ ${#left[@]} -eq 0 ] || fail "left after purge: ${left[*]}"
  if grep -q 'x-ombralwin-transect' /usr/share/mime/globs2; then fail "the MIME database still knows *.omb"; fi
  echo "packages installed with dpkg -i, run and purged cleanly"
else
  root=$(mktemp -d)
  trap 'rm -rf "$root"' EXIT
  for deb in "${debs[@]}"; do dpkg-deb -x "$deb" "$root"; done
  "$here/check_installed.sh" "$root/usr" "$build"
  echo "packages unpacked into a scratch root (not root, or a copy already installed) and run"
fi
