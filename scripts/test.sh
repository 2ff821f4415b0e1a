#!/usr/bin/env bash
# Installs what is missing, then configures, builds and runs every test.
# Usage: scripts/test.sh [preset]   (presets: default, release, asan, tsan)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
preset="${1:-default}"

bash scripts/install-deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset"
