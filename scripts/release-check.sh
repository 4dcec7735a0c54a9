#!/usr/bin/env bash
# Builds the libraries and the front end as a Release build (-O3) with every warning an error,
# in build-release-check/: some of g++'s warnings come from the optimiser and show only there.
# Every file is compiled on its own (no groups of files in one translation unit), which also
# shows that each one includes what it uses.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/require-packages.sh g++ cmake ninja-build
cmake -S . -B build-release-check -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-Werror \
  -DTAVRIN_BUILD_TESTS=OFF -DTAVRIN_UNITY_BUILD=OFF >/dev/null
cmake --build build-release-check --target cmdline cmdline_generate tavrin_cli tavrin
echo "Release: the libraries and the front end build without a warning, each file on its own"
