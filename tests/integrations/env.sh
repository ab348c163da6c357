# Sourced by the integration tests: the built programs, the examples and the
# photo generator, for the R package, the Python module and the workflows.
# $1 is the build folder, the repo is this file's grandparent.
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=$(cd "${1:?build folder}" && pwd)
export CANOPY_OMBRALWIN=$build/ombralwin/ombralwin
export CANOPY_ZENORA=$build/zenora/zenora
export CANOPY_MAKE_HEMIPHOTO=$build/generators/make_hemiphoto
export CANOPY_EXAMPLES=$repo/examples
export CANOPY_REQUIRE_PROGRAMS=1
# A run of the tests never reads or writes the user's settings files.
export XDG_CONFIG_HOME=$(mktemp -d)
export HOME=$XDG_CONFIG_HOME
# The code CTest reads as "skipped" (SKIP_RETURN_CODE).
skip_code=77
skip() { echo "SKIPPED: $*"; exit $skip_code; }
