#!/usr/bin/env bash
# Builds everything and runs every test through ctest; fails when any test fails.
#   test.sh         with g++ and libstdc++, in build/
#   test.sh clang   with clang 16 and libc++, in build-clang/, against a GoogleTest built there
#                   from Debian's sources with the same compiler and library
# CMAKE_BUILD_PARALLEL_LEVEL limits the build's jobs and CTEST_PARALLEL_LEVEL the tests run at
# once, as they do for cmake and ctest; unset, the build takes Ninja's default and ctest runs as
# many tests as there are processors.
set -euo pipefail
cd "$(dirname "$0")/.."
toolchain=${1:-gcc}
case $toolchain in
  gcc) build=build compiler=(g++ libgtest-dev libgmock-dev) ;;
  # Debian's libgtest-dev is built against libstdc++, which a libc++ program cannot link; the
  # googletest package brings its sources.
  clang) build=build-clang compiler=(clang-16 libc++-16-dev libc++abi-16-dev googletest) ;;
  *) echo "usage: test.sh [gcc|clang]" >&2 && exit 2 ;;
esac
# One check for everything: the compiler, the test libraries and the JSON library the tool
# definitions are written with, then the shells and the formatters the completion scripts, the
# manual page and the Markdown reference are tested in, the linters they are checked with, the
# Debian package checker, pkg-config and Meson, which the installed libraries are used through,
# and node, which runs the clients the tool definitions are tested in.
bash scripts/require-packages.sh "${compiler[@]}" cmake ninja-build libjson-c-dev python3 python3-jsonschema unicode-data \
  bash-completion zsh fish groff-base cmark-gfm shellcheck mandoc lintian pkgconf meson nodejs
if [ "$toolchain" = clang ]; then
  # Stripped with binutils' strip, as a g++ build is: CMake prefers an llvm-strip beside clang
  # where one is installed, and that of LLVM 14 cannot strip a static program.
  flags=(-DCMAKE_CXX_COMPILER=clang++-16 -DCMAKE_CXX_FLAGS=-stdlib=libc++ -DCMAKE_STRIP="$(command -v strip)")
  gtest=$PWD/$build/_deps/googletest
  if [ ! -f "$gtest/install/lib/cmake/GTest/GTestConfig.cmake" ]; then
    cmake -S /usr/src/googletest -B "$gtest" -G Ninja "${flags[@]}" -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_INSTALL_PREFIX="$gtest/install" >/dev/null
    cmake --build "$gtest"
    cmake --install "$gtest" >/dev/null
  fi
  cmake -S . -B "$build" -G Ninja "${flags[@]}" -DGTest_DIR="$gtest/install/lib/cmake/GTest" >/dev/null
else
  cmake -S . -B "$build" -G Ninja >/dev/null
fi
bash scripts/install-clients.sh "$build"
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
