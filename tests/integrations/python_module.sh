#!/usr/bin/env bash
# Runs the Python module's pytest tests against the built programs, with Debian's
# python3 (python3-pandas, python3-pytest).
set -euo pipefail
source "$(dirname "$0")/env.sh" "$1"
export PYTHONDONTWRITEBYTECODE=1  # nothing written into the source tree
python=/usr/bin/python3
[ -x $python ] || python=$(command -v python3) || skip "python3 is not installed"
$python -c 'import pytest' 2>/dev/null || skip "pytest is not installed (scripts/install-deps installs python3-pytest)"
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT
cd "$repo/python"
$python -m pytest -q -p no:cacheprovider tests
