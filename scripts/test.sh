#!/usr/bin/env bash
# Builds everything and runs every test through ctest; fails when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
# One check for everything: the compiler and test libraries, then the shells and the formatters
# the completion scripts, the manual page and the Markdown reference are tested in, the linters
# they are checked with, and the Debian package checker.
bash scripts/require-packages.sh g++ cmake ninja-build libgtest-dev libgmock-dev python3 unicode-data \
  bash-completion zsh fish groff-base cmark-gfm shellcheck mandoc lintian
cmake -S . -B build -G Ninja >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure -j "$(nproc)"
