#!/usr/bin/env bash
# Builds and runs the parse checks (cli_parse). Extra arguments go to the check runner,
# e.g. --gtest_filter='parse_live_*'.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/require-packages.sh g++ cmake ninja-build libgtest-dev libgmock-dev libjson-c-dev
cmake -S . -B build -G Ninja >/dev/null
cmake --build build --target cli_parse
./build/tests/cli_parse "$@"
