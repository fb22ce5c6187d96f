#!/usr/bin/env bash
# Installs what is missing, builds the project and runs its main job.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

qv_install_packages
qv_environment
qv_build default

"$QV_ROOT/build/default/bin/qvdump" --version
