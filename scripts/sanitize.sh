#!/bin/sh
# Builds the whole tree with AddressSanitizer and UndefinedBehaviorSanitizer
# in a build folder of its own (build-sanitize/ unless BUILD_DIR says
# otherwise) and runs every test there: first as ctest runs them, one case
# per process, then each test binary once as a single shuffled process.
# Slow; not part of .ci/run. Run it before resolving an issue that adds a
# reader of outside data.
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"

export CCACHE_BASEDIR="$ROOT"
export CCACHE_NOHASHDIR=1

BUILD_DIR=${BUILD_DIR:-"$ROOT/build-sanitize"}
JOBS=${JOBS:-$(nproc)}
FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"

cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$FLAGS" -DCMAKE_C_FLAGS="$FLAGS" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$BUILD_DIR" -j "$JOBS"

# Qt's offscreen plugin keeps a few allocations for the life of the process;
# those (and only those) are listed in the suppressions file.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$ROOT/testing/lsan-qt.supp:print_suppressions=0"

status=0
(cd "$BUILD_DIR" && xvfb-run -a ctest --output-on-failure -j"$JOBS") || status=$?
"$ROOT/scripts/run-test-binaries.sh" "$BUILD_DIR" || status=$?
exit $status
