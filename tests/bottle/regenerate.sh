#!/usr/bin/env bash
# Rewrites the .expected file of every script here from what the simulator
# prints now; read the diff before committing it.
# usage: tests/bottle/regenerate.sh [BUILD_DIR]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
sim=${1:-$here/../../build}/korvella-sim
for script in "$here"/*.sim; do
  "$sim" --seed 1 --no-render "$script" >"${script%.sim}.expected"
done
