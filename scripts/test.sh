#!/usr/bin/env bash
# Installs what is missing, builds the project and runs all its tests: the
# fuzz targets first, then the normal build with its tests, then the
# sanitizer build with its tests (--quick runs only the normal build). Runs
# from any folder. Each step runs as many jobs at once as there are cores,
# but no more than the memory available holds, and says how many it took
# (QV_JOBS=N takes at most N).
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

presets=(default sanitize)
if [ "${1:-}" = "--quick" ]; then
  presets=(default)
fi

qv_install_packages || exit 1
qv_prepare_locales
qv_environment

status=0
# The fuzz runs first, so that ctest's summary closes the output.
if [ "${1:-}" != "--quick" ]; then
  echo "=== fuzz targets"
  bash "$QV_ROOT/scripts/fuzz.sh" || status=1
fi
for preset in "${presets[@]}"; do
  echo "=== build: $preset"
  if ! qv_build "$preset"; then
    echo "build failed: $preset" >&2
    exit 1
  fi
  echo "=== tests: $preset"
  each=$QV_TEST_MB
  [ "$preset" = default ] || each=$QV_SANITIZE_TEST_MB
  qv_jobs jobs "test jobs ($preset)" "$each"
  (cd "$QV_ROOT" && ctest --preset "$preset" --parallel "$jobs") || status=1
done
exit $status
