#!/usr/bin/env bash
# Builds the R package in r/ and runs R CMD check on it (its testthat tests included,
# against the built programs). Fails on any ERROR or WARNING; prints the NOTEs.
set -euo pipefail
source "$(dirname "$0")/env.sh" "$1"
mode=${2:-check}
command -v R >/dev/null || skip "R is not installed (scripts/install-deps installs r-base-core)"
Rscript -e 'for (p in c("processx", "jsonlite", "testthat")) if (!requireNamespace(p, quietly = TRUE)) quit(status = 1)' \
  || skip "the R packages processx, jsonlite and testthat are not installed (scripts/install-deps)"
work=$(mktemp -d)
trap 'rm -rf "$work" "$XDG_CONFIG_HOME"' EXIT
cp -r "$repo/r" "$work/canopy"
cd "$work"
export _R_CHECK_FORCE_SUGGESTS_=false
if [ "$mode" = tests ]; then
  # Only the testthat tests, on the installed package.
  mkdir lib
  R CMD INSTALL --no-test-load -l lib canopy >install.log 2>&1 || { cat install.log; exit 1; }
  cd canopy/tests
  R_LIBS=$work/lib Rscript testthat.R
  exit 0
fi
R CMD build canopy >build.log 2>&1 || { cat build.log; exit 1; }
tarball=$(ls canopy_*.tar.gz)
status=0
R CMD check --no-manual "$tarball" >check.log 2>&1 || status=$?
cat check.log
if [ $status -ne 0 ] || grep -qE '(ERROR|WARNING)$|^\* .*\.\.\. (ERROR|WARNING)' check.log; then
  for log in canopy.Rcheck/tests/*.Rout.fail; do [ -f "$log" ] && tail -60 "$log"; done
  echo "R CMD check found an error or a warning"
  exit 1
fi
echo "R CMD check: no error, no warning"
