#!/usr/bin/env bash
# Sets up, builds and runs every test; fails when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

scripts/layering.sh
scripts/build.sh
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
