#!/usr/bin/env bash
# Runs the tests under the sanitizers, each in its own build directory:
#   asan  every check and test under AddressSanitizer + UndefinedBehaviorSanitizer
#         (build-asan/), stopping at the first report, leaks included;
#   tsan  the concurrency test under ThreadSanitizer (build-tsan/): the libraries are built
#         instrumented and the test is linked against them on its own.
# usage: sanitize.sh [asan|tsan|all]   (default all); fails on any report or failing test.
# CMAKE_BUILD_PARALLEL_LEVEL limits the build's jobs and CTEST_PARALLEL_LEVEL the tests run at
# once, as for cmake and ctest; unset, Ninja's default and one test per processor.
set -euo pipefail
cd "$(dirname "$0")/.."
what=${1:-all}
bash scripts/require-packages.sh g++ cmake ninja-build libgtest-dev libgmock-dev libjson-c-dev python3 unicode-data nodejs

# -O1 with line tables keeps reports exact and the builds quick. The front end is linked
# dynamically: the sanitizer runtimes cannot join a static link.
configure() {  # configure DIR FLAGS
  cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
    -DTAVRIN_STATIC_FRONT_END=OFF -DCMAKE_CXX_FLAGS="$2 -fno-omit-frame-pointer" -DCMAKE_EXE_LINKER_FLAGS="$2" \
    >/dev/null
}

if [ "$what" = asan ] || [ "$what" = all ]; then
  configure build-asan "-fsanitize=address,undefined -fno-sanitize-recover=all"
  export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1
  export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
  # The clients the tool definitions are tested in run the instrumented front end too.
  bash scripts/install-clients.sh build-asan
  cmake --build build-asan
  ctest --test-dir build-asan --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
  echo "ASan+UBSan: every check and test passed with no report"
fi

if [ "$what" = tsan ] || [ "$what" = all ]; then
  flags="-fsanitize=thread"
  configure build-tsan "$flags"
  cmake --build build-tsan --target tavrin_cli
  g++ -std=c++23 -O1 -g1 -fno-omit-frame-pointer $flags -Wall -Wextra -Wpedantic -Isrc -Itests/support \
    tests/cli/concurrency_test.cpp build-tsan/src/cli/libtavrin_cli.a build-tsan/src/cmdline/libcmdline.a -lgtest -lgtest_main -pthread \
    -o build-tsan/concurrency_test
  TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 ./build-tsan/concurrency_test --gtest_brief=1
  echo "TSan: the concurrent parses passed with no report"
fi
