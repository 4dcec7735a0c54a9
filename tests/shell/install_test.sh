#!/usr/bin/env bash
# Installs the build into a temporary prefix and uses it as another project would:
#
#   install_test.sh SOURCE_DIR BUILD_DIR GENERATOR CXX_COMPILER [CXX_FLAGS [LINKER_FLAGS]]
#
# Checks that `cmake --install` puts the front end, the completions, the manual page, the tool
# definitions, the libraries, the headers, the CMake package and the pkg-config files where the
# README says; that the front end installed for a Release configuration is stripped and still
# runs; that a project finding the package with find_package(tavrin_cli CONFIG REQUIRED) builds
# against tavrin::cli and parses as the front end does, from a braced list, owned strings and
# main's arguments alike, and so do a program compiled with only
# the flags pkg-config gives and a Meson project (when meson is installed); that a build with
# -DTAVRIN_BUILD_TESTS=OFF configures without GoogleTest and json-c; and that a project
# taking the sources in with add_subdirectory builds, with its all target, the libraries it
# links and not the front end, and installs nothing of them unless it sets TAVRIN_INSTALL, and,
# though it enables testing with include(CTest), configures none of tavrin's tests, tools or
# GoogleTest. The compiler and flags of the build under test are passed on, so a sanitized
# build links its consumers too.
set -euo pipefail
source_dir=$(realpath "$1") build_dir=$(realpath "$2") generator=$3 compiler=$4
cxx_flags=${5-} linker_flags=${6-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
configure() { # SOURCE BINARY [ARGS...]
  local source=$1 binary=$2
  shift 2
  cmake -S "$source" -B "$binary" -G "$generator" -DCMAKE_CXX_COMPILER="$compiler" \
    -DCMAKE_CXX_FLAGS="$cxx_flags" -DCMAKE_EXE_LINKER_FLAGS="$linker_flags" "$@" >"$work/log" 2>&1 ||
    { cat "$work/log"; return 1; }
}

# ---- cmake --install into a prefix ----
prefix=$work/prefix
cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; echo "FAIL cmake --install"; exit 1; }
for file in bin/tavrin share/bash-completion/completions/tavrin share/zsh/site-functions/_tavrin \
  share/fish/vendor_completions.d/tavrin.fish share/nushell/vendor/autoload/tavrin.nu share/man/man1/tavrin.1 share/tavrin/tools.json \
  include/tavrin/cli/cli.hpp include/tavrin/cli/version.hpp include/tavrin/cmdline/command.hpp \
  include/tavrin/numerals/numerals.hpp \
  include/tavrin/cmdline/generate/completion.hpp lib/libtavrin_cli.a lib/libcmdline.a lib/libcmdline_generate.a \
  lib/pkgconfig/tavrin-cli.pc lib/pkgconfig/tavrin-cmdline.pc lib/pkgconfig/tavrin-cmdline-generate.pc; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done
[ -x "$prefix/bin/tavrin" ] && [ "$("$prefix/bin/tavrin" --version)" = "$("$build_dir/tavrin" --version)" ] ||
  fail "installed tavrin does not answer --version as the built one"
package=$(find "$prefix" -name tavrin_cli-config.cmake)
[ -n "$package" ] || fail "no tavrin_cli-config.cmake under the prefix"
grep -q '^complete -F _tavrin' "$prefix/share/bash-completion/completions/tavrin" ||
  fail "the installed bash completion does not register tavrin"
grep -q '^#compdef tavrin' "$prefix/share/zsh/site-functions/_tavrin" || fail "_tavrin is not a #compdef file"
grep -q 'completions.external.completer' "$prefix/share/nushell/vendor/autoload/tavrin.nu" ||
  fail "the installed nushell file sets no external completer"
echo "ok   cmake --install put every file in place"
expected=$("$build_dir/tavrin" send target --reply-to myid)

# ---- the Release front end installs stripped ----
release=$work/release-prefix
if cmake --install "$build_dir" --config Release --component front_end --prefix "$release" >"$work/log" 2>&1; then
  built=$(stat -c %s "$build_dir/tavrin") installed=$(stat -c %s "$release/bin/tavrin")
  if readelf -S "$release/bin/tavrin" | grep -qE '\.symtab|\.debug_'; then
    fail "the Release install left symbols in the front end ($installed bytes)"
  elif [ "$("$release/bin/tavrin" --version)" != "$("$build_dir/tavrin" --version)" ]; then
    fail "the stripped front end does not answer --version as the built one"
  else
    echo "ok   the Release install strips the front end: $installed bytes (built: $built)"
  fi
else
  cat "$work/log"
  fail "cmake --install --config Release --component front_end"
fi

# ---- a consumer through find_package ----
mkdir -p "$work/consumer"
cat >"$work/consumer/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(consumer LANGUAGES CXX)
find_package(tavrin_cli CONFIG REQUIRED)
add_executable(app main.cpp)
target_link_libraries(app PRIVATE tavrin::cli tavrin::cmdline_generate)
CMAKE
cat >"$work/consumer/main.cpp" <<'CPP'
// Parses its arguments with the installed grammar and prints the record, as tavrin does;
// writing a completion script from the same tree uses the engine's generator library. The
// words go in as callers hold them: a braced list, owned strings, main's arguments.
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.hpp"
#include "cmdline/generate/completion.hpp"

int main(int argc, char** argv) {
  if (cmdline::generate::bash_completion(tavrin::Cli::build_command()).empty()) return 3;
  if (!tavrin::Cli::parse_argv({"tavrin", "send", "x"})) return 4;
  const std::vector<std::string> words(argv, argv + argc);
  const auto parsed = tavrin::Cli::parse_argv(words);
  if (parsed != tavrin::Cli::parse_argv(argc, argv)) return 5;
  if (!parsed) {
    std::cerr << parsed.error().message << '\n';
    return 2;
  }
  std::cout << tavrin::to_string(*parsed->command) << '\n';
}
CPP
# A consumer: built by the command after its name and program, then run on a command line that
# it must parse as the front end does.
consumer() { # WHAT PROGRAM COMMAND...
  local what=$1 program=$2 actual
  shift 2
  if ! "$@" >"$work/consumer.log" 2>&1; then
    cat "$work/consumer.log"
    fail "the $what does not build"
    return
  fi
  actual=$("$program" send target --reply-to myid) || true
  if [ "$actual" = "$expected" ]; then
    echo "ok   the $what parses as tavrin: $actual"
  else
    fail "the $what printed '$actual', tavrin '$expected'"
  fi
}
find_package_build() {
  configure "$work/consumer" "$work/consumer-build" -DCMAKE_PREFIX_PATH="$prefix" &&
    cmake --build "$work/consumer-build"
}
consumer "find_package(tavrin_cli) consumer" "$work/consumer-build/app" find_package_build

# ---- consumers through pkg-config alone: a compiler's command line, and Meson ----
# Only the installed .pc files are searched, so nothing of the system or the build tree helps.
pc_dir=$(dirname "$(find "$prefix" -name tavrin-cli.pc | head -1)")
export PKG_CONFIG_LIBDIR=$pc_dir PKG_CONFIG_PATH=
if ! command -v pkg-config >/dev/null; then
  fail "pkg-config is not installed"
elif ! flags=$(pkg-config --cflags --libs tavrin-cli tavrin-cmdline-generate 2>"$work/log"); then
  cat "$work/log"
  fail "pkg-config does not find tavrin-cli and tavrin-cmdline-generate under $pc_dir"
else
  # C++23, under the name both g++ 12 and clang 16 know.
  # shellcheck disable=SC2086 # the flags are meant to split
  consumer "pkg-config consumer ($flags)" "$work/pkg-config-app" \
    "$compiler" -std=c++2b $cxx_flags "$work/consumer/main.cpp" $flags $linker_flags -o "$work/pkg-config-app"
fi
if command -v meson >/dev/null; then
  mkdir -p "$work/meson"
  cp "$work/consumer/main.cpp" "$work/meson/"
  cat >"$work/meson/meson.build" <<'MESON'
project('consumer', 'cpp')
# Debian's Meson 1.0 names no C++ standard past C++20.
add_project_arguments('-std=c++2b', language: 'cpp')
tavrin = [dependency('tavrin-cli', version: '>=1.11'), dependency('tavrin-cmdline-generate')]
executable('app', 'main.cpp', dependencies: tavrin)
MESON
  meson_build() {
    CXX=$compiler CXXFLAGS=$cxx_flags LDFLAGS=$linker_flags meson setup "$work/meson-build" "$work/meson" &&
      meson compile -C "$work/meson-build"
  }
  consumer "Meson consumer through pkg-config" "$work/meson-build/app" meson_build
else
  echo "skip the Meson consumer: meson is not installed"
fi
unset PKG_CONFIG_LIBDIR PKG_CONFIG_PATH

# ---- every installed header compiles on its own against the package ----
mkdir -p "$work/headers"
headers=$(cd "$prefix/include/tavrin" && find . -name '*.hpp' | sed 's#^\./##' | sort)
for header in $headers; do
  printf '#include "%s"\n' "$header" >"$work/headers/$(echo "$header" | tr / _).cpp"
done
cat >"$work/headers/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(headers LANGUAGES CXX)
find_package(tavrin_cli CONFIG REQUIRED)
file(GLOB sources ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
add_library(headers OBJECT ${sources})
target_link_libraries(headers PRIVATE tavrin::cli tavrin::cmdline_generate)
target_compile_options(headers PRIVATE -Wall -Wextra -Wpedantic -Werror)
CMAKE
if configure "$work/headers" "$work/headers-build" -DCMAKE_PREFIX_PATH="$prefix" &&
  cmake --build "$work/headers-build" >"$work/log" 2>&1; then
  echo "ok   each of the $(wc -w <<<"$headers") installed headers compiles on its own" \
    "($(grep -c /detail/ <<<"$headers") of them under detail/)"
else
  cat "$work/log"
  fail "an installed header does not compile on its own"
fi

# ---- a build for installing, without the tests, needs neither GoogleTest nor json-c ----
# Configured only: a build of it is the add_subdirectory build with TAVRIN_INSTALL=ON below.
if configure "$source_dir" "$work/no-tests" -DTAVRIN_BUILD_TESTS=OFF -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_json-c=ON; then
  tests=$(ctest --test-dir "$work/no-tests" -N | sed -n 's/^Total Tests: //p')
  if [ "$tests" != 0 ]; then
    fail "-DTAVRIN_BUILD_TESTS=OFF still lists $tests tests"
  else
    echo "ok   -DTAVRIN_BUILD_TESTS=OFF configures the installation without GoogleTest or json-c"
  fi
else
  fail "-DTAVRIN_BUILD_TESTS=OFF does not configure without GoogleTest and json-c"
fi

# ---- a consumer through add_subdirectory ----
mkdir -p "$work/embedding"
cat >"$work/embedding/CMakeLists.txt" <<CMAKE
cmake_minimum_required(VERSION 3.25)
project(embedding LANGUAGES CXX)
include(CTest)
add_subdirectory("$source_dir" tavrin-cli)
add_executable(app "$work/consumer/main.cpp")
target_link_libraries(app PRIVATE tavrin::cli tavrin::cmdline_generate)
CMAKE
# The parent's include(CTest) turns BUILD_TESTING on; tavrin's tests, tools and their
# dependencies still stay out.
only_libraries() { # BUILD_DIR WHAT
  local tests
  tests=$(ctest --test-dir "$1" -N | sed -n 's/^Total Tests: //p')
  [ "$tests" = 0 ] || fail "$2: the parent's ctest lists $tests tests"
  ! grep -qE '^(GTest_DIR|GTEST_[A-Z_]+):' "$1/CMakeCache.txt" || fail "$2: GoogleTest was looked for"
  for dir in tests bench; do
    [ ! -e "$1/tavrin-cli/$dir" ] || fail "$2: tavrin's $dir/ was configured"
  done
}
if configure "$work/embedding" "$work/embedding-build" &&
  cmake --build "$work/embedding-build" --target app >"$work/log" 2>&1; then
  only_libraries "$work/embedding-build" "add_subdirectory with include(CTest)"
  [ ! -e "$work/embedding-build/tavrin-cli/tools" ] || fail "add_subdirectory configured tavrin's tools/"
  actual=$("$work/embedding-build/app" send target --reply-to myid) || true
  [ "$actual" = "$expected" ] || fail "add_subdirectory consumer printed '$actual'"
  cmake --build "$work/embedding-build" >"$work/log" 2>&1 || { cat "$work/log"; fail "embedding: full build"; }
  [ ! -e "$work/embedding-build/tavrin-cli/tavrin" ] || fail "the parent's all target built tavrin's front end"
  cmake --install "$work/embedding-build" --prefix "$work/embedded-prefix" >"$work/log" 2>&1 ||
    { cat "$work/log"; fail "embedding: cmake --install"; }
  if [ -d "$work/embedded-prefix" ] && [ -n "$(find "$work/embedded-prefix" -type f)" ]; then
    fail "add_subdirectory installed files without being asked: $(find "$work/embedded-prefix" -type f)"
  else
    echo "ok   add_subdirectory consumer builds and installs nothing of tavrin, configures no test"
  fi
  # Asked to, it installs everything, the completions included.
  if configure "$work/embedding" "$work/embedding-build" -DTAVRIN_INSTALL=ON &&
    cmake --build "$work/embedding-build" >"$work/log" 2>&1 &&
    cmake --install "$work/embedding-build" --prefix "$work/embedded-prefix" >"$work/log" 2>&1; then
    for file in bin/tavrin share/bash-completion/completions/tavrin share/man/man1/tavrin.1 share/tavrin/tools.json; do
      [ -f "$work/embedded-prefix/$file" ] || fail "add_subdirectory with TAVRIN_INSTALL=ON: not installed: $file"
    done
    only_libraries "$work/embedding-build" "add_subdirectory with TAVRIN_INSTALL=ON"
    echo "ok   add_subdirectory with TAVRIN_INSTALL=ON installs"
  else
    cat "$work/log"
    fail "add_subdirectory with TAVRIN_INSTALL=ON"
  fi
else
  cat "$work/log"
  fail "the add_subdirectory consumer does not build"
fi

[ "$failures" -eq 0 ] || { echo "$failures failed"; exit 1; }
