#!/usr/bin/env bash
# Installs what is missing, builds the project and runs all its tests: the
# fuzz targets first, then the test programs compiled by clang (not run),
# then the normal build with its tests and the converters' benchmarks at
# scale (scale.sh), then the sanitizer build with its tests (--quick runs
# only the normal build and its tests). Every build treats a warning as an
# error. Runs from any folder. Each step runs as many jobs at once as there
# are cores, but no more than the memory available holds (the host's, or
# its memory cgroup's when that has less left), and says how many it took
# and what bound them (QV_JOBS=N takes at most N).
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
  # clang's warnings over the tests, which the fuzz build does not compile.
  echo "=== build: clang (the test programs, compiled only)"
  if ! qv_build clang; then
    echo "build failed: clang" >&2
    exit 1
  fi
fi
for preset in "${presets[@]}"; do
  echo "=== build: $preset"
  if ! qv_build "$preset"; then
    echo "build failed: $preset" >&2
    exit 1
  fi
  echo "=== tests: $preset"
  each=$QV_TEST_MB
  largest=$QV_LARGE_TEST_MB
  if [ "$preset" != default ]; then
    each=$QV_SANITIZE_TEST_MB
    largest=$QV_SANITIZE_LARGE_TEST_MB
  fi
  qv_jobs jobs "test jobs ($preset)" "$each" "$largest"
  (cd "$QV_ROOT" && ctest --preset "$preset" --parallel "$jobs") || status=1
  if [ "$preset" = default ] && [ "${1:-}" != "--quick" ]; then
    echo "=== scale: the converters' benchmarks"
    bash "$QV_ROOT/scripts/scale.sh" || status=1
  fi
done
exit $status
