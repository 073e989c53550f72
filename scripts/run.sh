#!/usr/bin/env bash
# Sets up what the calculator needs, builds it and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh run
cmake --preset app
cmake --build --preset app
echo "The engine is built; the window comes with the Qt adapter."
