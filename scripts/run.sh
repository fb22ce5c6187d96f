#!/usr/bin/env bash
# Installs what is missing, builds the project and runs its main job: qvdump
# over a drawing, by default an AC1015 sample of the shared drawings folder.
#   bash scripts/run.sh [DRAWING [OUT_FOLDER]]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

qv_install_packages
qv_environment
qv_build default

drawing=${1:-"$QV_ROOT/../shared/testdata/drawings/libredwg/test/test-data/example_2000.dwg"}
if [ ! -f "$drawing" ]; then
  echo "error: drawing $drawing not found; give a DWG file: bash scripts/run.sh DRAWING" >&2
  exit 2
fi
shift $(( $# > 0 ? 1 : 0 ))
"$QV_ROOT/build/default/bin/qvdump" "$drawing" "$@"
