#!/usr/bin/env bash
# Checks the generated manual page: groff formats it without a single warning (at the usual
# width and a narrow one), its sections come in order, it holds an entry for every command the
# help texts list, and none for a hidden command or an alias, and each of its examples, read
# off the formatted page and run through a shell, is a command line the front end accepts.
#
#   manpage_test.sh PAGE TAVRIN
#
# TAVRIN is the built front end. Exits 77 (skipped) when groff is not installed.
set -euo pipefail
page=$(realpath "$1") tavrin=$(realpath "$2")
command -v groff >/dev/null || { echo "groff is not installed" >&2; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

for width in 78n 60n; do
  groff -man -Tutf8 -ww -rLL="$width" "$page" >"$work/page.$width" 2>"$work/warnings"
  if [ -s "$work/warnings" ]; then
    fail "groff warns at line length $width:"
    sed 's/^/    /' "$work/warnings"
  else
    echo "ok   groff -man -Tutf8 -ww -rLL=$width: no warnings"
  fi
done
if command -v man >/dev/null; then
  MANWIDTH=80 man --warnings -l "$page" >/dev/null 2>"$work/warnings" || fail "man -l failed"
  if [ -s "$work/warnings" ]; then fail "man --warnings -l warns:"; sed 's/^/    /' "$work/warnings"
  else echo "ok   man --warnings -l: no warnings"; fi
fi

# The formatted text without overstriking; headings are the lines not indented.
sed -e 's/.\x08//g' "$work/page.78n" >"$work/page.text"
headings=$(grep -E '^[A-Z]+$' "$work/page.text" | tr '\n' ' ')
text=$(sed -e 's/^ *//' "$work/page.text")
[ "$headings" = "NAME SYNOPSIS DESCRIPTION OPTIONS COMMANDS EXAMPLES VERSION " ] || fail "sections: $headings"
section() { sed -n "/^$1\$/,/^[A-Z][A-Z]*\$/p" "$work/page.text" | sed -e '1d;$d' -e 's/^ *//'; }
commands=$(section COMMANDS)

# Here-strings, not pipes: with pipefail, a grep -q that stops early would fail the pipeline.
has_entry() { grep -qE "^tavrin $1( |\$)" <<<"$commands"; }

# The command paths help lists, depth first; `help` takes names, not flags, so is not entered.
listed_paths() {
  local prefix=("$@") name
  for name in $("$tavrin" "${prefix[@]}" --help |
    awk '/^Commands:/ { in_list = 1; next } /^$/ { in_list = 0 } in_list && /^  [^ ]/ { print $1 }'); do
    echo "${prefix[*]} $name" | sed 's/^ //'
    [ "$name" = help ] || listed_paths "${prefix[@]}" "$name"
  done
}
count=0
while read -r path; do
  count=$((count + 1))
  has_entry "$path" || fail "no entry for 'tavrin $path'"
done < <(listed_paths)
[ "$count" -gt 20 ] || fail "help listed only $count commands"
echo "ok   an entry for each of the $count commands help lists"

for hidden in hook-check _psyche-wrapper reply signoff stash version-remind deliver ask; do
  if has_entry "$hidden"; then fail "an entry for hidden command or alias 'tavrin $hidden'"; fi
done

# Each example as the page shows it is a line a shell hands to tavrin word for word.
examples=0
while read -r line; do
  [ -n "$line" ] || continue
  examples=$((examples + 1))
  eval "\"\$tavrin\" ${line#tavrin }" >/dev/null 2>"$work/refusal" ||
    fail "the example '$line' is refused: $(head -1 "$work/refusal")"
done < <(section EXAMPLES)
[ "$examples" -gt 20 ] || fail "EXAMPLES shows only $examples lines"
echo "ok   each of the $examples examples is accepted"

version=$("$tavrin" --version | awk '{ print $2 }')
grep -A1 '^VERSION$' <<<"$text" | grep -qx "$version" || fail "VERSION does not say $version"
grep -q "^tavrin - " <<<"$text" || fail "NAME is not 'tavrin - ...'"

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
echo "ok   sections, version and name"
