#!/usr/bin/env bash
# Builds everything and runs every test through ctest; fails when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
# One check for everything: the compiler, the test libraries and the JSON library the tool
# definitions are written with, then the shells and the formatters the completion scripts, the
# manual page and the Markdown reference are tested in, the linters they are checked with, the
# Debian package checker, and node, which runs the clients the tool definitions are tested in.
bash scripts/require-packages.sh g++ cmake ninja-build libgtest-dev libgmock-dev nlohmann-json3-dev python3 python3-jsonschema \
  unicode-data bash-completion zsh fish groff-base cmark-gfm shellcheck mandoc lintian nodejs
cmake -S . -B build -G Ninja >/dev/null
# The clients, at the versions tests/tools/package-lock.json pins, from the npm registry into
# the build folder; installed again only when the pins change. (Some node packages bring npm
# along; Debian's does not.)
command -v npm >/dev/null || bash scripts/require-packages.sh npm
if command -v npm >/dev/null; then
  if ! cmp -s tests/tools/package-lock.json build/node/package-lock.json || [ ! -d build/node/node_modules ]; then
    mkdir -p build/node
    cp tests/tools/package.json tests/tools/package-lock.json build/node/
    npm ci --prefix build/node --no-audit --no-fund >/dev/null
  fi
else
  echo "npm is missing: the tool definitions will not be tested in their clients" >&2
fi
cmake --build build
ctest --test-dir build --output-on-failure -j "$(nproc)"
