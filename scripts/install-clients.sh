#!/usr/bin/env bash
# Installs the clients the tool definitions are tested in (ajv and the MCP SDK, at the versions
# tests/tools/package-lock.json pins) from the npm registry into BUILD_DIR/node, where the test
# tool_definitions_in_clients of that build looks for them; again only when the pins change.
# Without npm (some node packages bring it along; Debian's does not) it says so and the test
# is skipped.
#   install-clients.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
command -v npm >/dev/null || bash scripts/require-packages.sh npm
if ! command -v npm >/dev/null; then
  echo "npm is missing: the tool definitions will not be tested in their clients ($build)" >&2
  exit 0
fi
if ! cmp -s tests/tools/package-lock.json "$build/node/package-lock.json" || [ ! -d "$build/node/node_modules" ]; then
  mkdir -p "$build/node"
  cp tests/tools/package.json tests/tools/package-lock.json "$build/node/"
  npm ci --prefix "$build/node" --no-audit --no-fund >/dev/null
fi
