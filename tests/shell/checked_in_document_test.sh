#!/usr/bin/env bash
# Fails while a checked-in document (docs/commands.md, docs/tools.json) differs from the one
# written from the grammar, and says how to bring it up to date.
#
#   checked_in_document_test.sh GENERATED CHECKED_IN BUILD_DIR TARGET
set -euo pipefail
generated=$1 checked_in=$2 build_dir=$3 target=$4
name=docs/$(basename "$checked_in")
if cmp -s "$generated" "$checked_in"; then
  echo "ok   $name matches the grammar"
  exit 0
fi
diff -u "$checked_in" "$generated" | head -40 || true
echo
echo "FAIL $name no longer matches the grammar. Regenerate it and commit the result:"
echo "  cmake --build $build_dir --target $target"
exit 1
