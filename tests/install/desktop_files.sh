#!/usr/bin/env bash
# The menu entries, the metainfo and the MIME type as desktops read them: desktop-file-validate,
# appstreamcli validate (offline, every hint an error), update-mime-database on the MIME type with a
# .omb file then known by its name; the metainfo's release is each program's --version, and the
# PNG icons are the sizes their folders name.
# Usage: desktop_files.sh BUILD
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:?build folder}")
desktop=$repo/desktop
fail() { echo "FAILED: $*" >&2; exit 1; }
for tool in desktop-file-validate appstreamcli update-mime-database identify; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed (scripts/install-deps)"; exit 77; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

for program in ombralwin zenora; do
  id=org.example.canopy.$program
  desktop-file-validate "$desktop/$id.desktop" || fail "$id.desktop"
  appstreamcli validate --no-net --strict "$desktop/$id.metainfo.xml" || fail "$id.metainfo.xml"
  grep -qx "Icon=$id" "$desktop/$id.desktop" || fail "$id.desktop names another icon"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$desktop/$id.metainfo.xml" ||
    fail "$id.metainfo.xml launches another entry"
  version=$("$build/$program/$program" --version | cut -d' ' -f2)
  grep -q "<release version=\"$version\"" "$desktop/$id.metainfo.xml" ||
    fail "$id.metainfo.xml has no release $version ($program --version)"
  [ -f "$desktop/icons/$id.svg" ] || fail "no $id.svg"
  for png in "$desktop"/icons/[0-9]*/"$id.png"; do
    size=$(basename "$(dirname "$png")")
    [ "$(identify -format '%wx%h' "$png")" = "${size}x${size}" ] || fail "$png is not ${size}x${size}"
  done
done
# The transect files' type: a file manager finds it by the name, and ombralwin's entry opens it.
mkdir -p "$tmp/mime/packages"
cp "$desktop/canopy-tools.xml" "$tmp/mime/packages/"
update-mime-database "$tmp/mime" || fail "update-mime-database"
[ -f "$tmp/mime/application/x-ombralwin-transect.xml" ] || fail "the MIME type was not compiled"
grep -q ':application/x-ombralwin-transect:\*\.omb$' "$tmp/mime/globs2" || fail "no *.omb glob: $(cat "$tmp/mime/globs2")"
grep -qx 'MimeType=application/x-ombralwin-transect;' "$desktop/org.example.canopy.ombralwin.desktop" ||
  fail "ombralwin's entry does not open transect files"
grep -q '^Exec=ombralwin %f$' "$desktop/org.example.canopy.ombralwin.desktop" || fail "ombralwin's entry is not given the file"
echo "desktop entries, metainfo, MIME type and icons valid"
