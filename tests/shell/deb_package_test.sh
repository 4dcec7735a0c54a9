#!/usr/bin/env bash
# Builds the Debian package from a build directory and checks it as dpkg and lintian see it:
#
#   deb_package_test.sh BUILD_DIR VERSION DOCUMENTS_DIR
#
# `cpack -G DEB` must write tavrin_<VERSION>_<architecture>.deb holding exactly the front end
# (stripped), the completions and the gzipped manual page where Debian puts them, the tool
# definitions, and the copyright file and changelog; its control fields must name it and state its dependencies
# (none for a fully static front end), its description the four shells completed, and suggest
# bash-completion. Unpacked with dpkg-deb -x, the front end must run and
# every file must be the one the build wrote. lintian, where installed, must report no error.
# Exits 77 (skipped) where dpkg-deb is missing.
set -euo pipefail
build_dir=$(realpath "$1") version=$2 shell_files=$(realpath "$3")
command -v dpkg-deb >/dev/null || { echo "dpkg-deb not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work/out" >"$work/log" 2>&1 ||
  { cat "$work/log"; echo "FAIL cpack -G DEB"; exit 1; }
deb=$work/out/tavrin_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { ls "$work/out"; echo "FAIL no $(basename "$deb")"; exit 1; }
echo "ok   cpack -G DEB wrote $(basename "$deb")"

# ---- control fields ----
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tavrin ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
for name in Maintainer Section Priority Description; do
  [ -n "$(field "$name")" ] || fail "no $name field"
done
static=no
LC_ALL=C readelf -d "$build_dir/tavrin" | grep -q 'There is no dynamic section' && static=yes
depends=$(field Depends)
if [ "$static" = yes ]; then
  [ -z "$depends" ] || fail "a static front end depends on: $depends"
else
  [[ "$depends" == *libc6* ]] || fail "a dynamically linked front end states no dependency on libc6: '$depends'"
fi
# The description names every shell a completion comes for; bash's needs bash-completion.
description=$(field Description)
for shell in bash zsh fish nushell; do
  [[ "$description" == *"$shell"* ]] || fail "the description names no $shell completion"
done
[ "$(field Suggests)" = bash-completion ] || fail "Suggests: '$(field Suggests)', not bash-completion"
echo "ok   control fields: $(field Package) $(field Version) $(field Architecture), Depends: '${depends}'"

# ---- contents: these files and no others ----
expected=(
  usr/bin/tavrin
  usr/share/bash-completion/completions/tavrin
  usr/share/doc/tavrin/changelog.gz
  usr/share/doc/tavrin/copyright
  usr/share/fish/vendor_completions.d/tavrin.fish
  usr/share/man/man1/tavrin.1.gz
  usr/share/nushell/vendor/autoload/tavrin.nu
  usr/share/tavrin/tools.json
  usr/share/zsh/vendor-completions/_tavrin
)
[ "$static" = yes ] && expected+=(usr/share/lintian/overrides/tavrin)
actual=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$actual" = "$wanted" ] || fail "contents differ:"$'\n'"$(diff <(echo "$wanted") <(echo "$actual"))"

# ---- unpacked: the front end runs, the files are the build's ----
root=$work/root
dpkg-deb -x "$deb" "$root"
tavrin=$root/usr/bin/tavrin
if [ "$("$tavrin" --version)" != "tavrin $version" ]; then
  fail "the packaged front end says '$("$tavrin" --version)'"
fi
line=(send target --reply-to myid)
[ "$("$tavrin" "${line[@]}")" = "$("$build_dir/tavrin" "${line[@]}")" ] ||
  fail "the packaged front end parses '${line[*]}' otherwise than the built one"
! readelf -S "$tavrin" | grep -qE '\.symtab|\.debug_' || fail "the packaged front end is not stripped"
cmp -s "$root/usr/share/bash-completion/completions/tavrin" "$shell_files/tavrin.bash" || fail "bash completion differs"
cmp -s "$root/usr/share/zsh/vendor-completions/_tavrin" "$shell_files/_tavrin" || fail "zsh completion differs"
cmp -s "$root/usr/share/fish/vendor_completions.d/tavrin.fish" "$shell_files/tavrin.fish" || fail "fish completion differs"
cmp -s "$root/usr/share/nushell/vendor/autoload/tavrin.nu" "$shell_files/tavrin.nu" || fail "nushell completion differs"
gzip -cd "$root/usr/share/man/man1/tavrin.1.gz" | cmp -s - "$shell_files/tavrin.1" || fail "manual page differs"
cmp -s "$root/usr/share/tavrin/tools.json" "$shell_files/tools.json" || fail "tool definitions differ"
echo "ok   dpkg-deb -x: the front end runs ($(stat -c %s "$tavrin") bytes), completions, page and tools are the build's"

# ---- lintian ----
if command -v lintian >/dev/null; then
  if lintian --fail-on error "$deb" >"$work/lintian" 2>&1; then
    echo "ok   lintian reports no error"
  else
    fail "lintian reports errors"
  fi
  grep -v 'running with root privileges' "$work/lintian" || true
else
  echo "skip lintian is not installed"
fi

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
