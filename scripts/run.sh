#!/usr/bin/env bash
# Installs what is missing, builds Tilvano and starts the designer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target tilvano
exec build/tilvano "$@"
