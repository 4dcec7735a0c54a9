#!/usr/bin/env bash
# Fails while the checked-in command reference differs from the one written from the grammar,
# and says how to bring it up to date.
#
#   commands_md_test.sh GENERATED CHECKED_IN BUILD_DIR
set -euo pipefail
generated=$1 checked_in=$2 build_dir=$3
if cmp -s "$generated" "$checked_in"; then
  echo "ok   docs/commands.md matches the grammar"
  exit 0
fi
diff -u "$checked_in" "$generated" | head -40 || true
echo
echo "FAIL docs/commands.md no longer matches the grammar. Regenerate it and commit the result:"
echo "  cmake --build $build_dir --target tavrin_commands_md"
exit 1
