#!/usr/bin/env bash
# Rewrites the .expected file of every simulator script (or of those given)
# from what the simulator prints now, through run_sim_test.sh --write, so that
# each script's header (options, filter, damaged asset) is read exactly as
# when it runs as a test; read the diff before committing it.
# usage: tests/regenerate.sh [SCRIPT.sim ...]
#   (BUILD=build by default, its korvella-sim and its generated assets)
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${BUILD:-$here/../build}" && pwd)
sim=$build/korvella-sim
assets=${ASSETS:-$build/assets}
scripts=()
for script in "$@"; do scripts+=("$(cd "$(dirname "$script")" && pwd)/$(basename "$script")"); done
[ ${#scripts[@]} -gt 0 ] || mapfile -t scripts < <(find "$here" -name '*.sim' | sort)
# Shots land where the tests put them.
mkdir -p "$build/tests"
cd "$build/tests" || exit 1
failed=0
for script in "${scripts[@]}"; do
  bash "$here/run_sim_test.sh" --write "$sim" "$script" "$assets" || failed=1
done
exit $failed
