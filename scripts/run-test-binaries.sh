#!/bin/sh
# Runs every test binary of a build folder once as a single process, in a
# shuffled order (GTEST_RANDOM_SEED chooses it; 0, the default, takes one
# from the clock and prints it). ctest runs each case in a process of its
# own, which would hide state one case leaves for the next. A binary that
# has not finished after TEST_TIMEOUT seconds (1800) counts as failed.
#   scripts/run-test-binaries.sh [build folder]
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=${1:-"$ROOT/build"}
SEED=${GTEST_RANDOM_SEED:-0}

status=0
for binary in "$BUILD_DIR"/bin/*_tests; do
    [ -x "$binary" ] || continue
    name=$(basename "$binary")
    log=$(mktemp)
    if timeout "${TEST_TIMEOUT:-1800}" xvfb-run -a "$binary" --gtest_shuffle --gtest_random_seed="$SEED" >"$log" 2>&1 </dev/null; then
        echo "$name: passed as one process; $(grep -a -m1 '^Note: Randomizing' "$log" || true)"
    else
        echo "$name: FAILED as one process"
        grep -a -E '^Note: Randomizing|^\[  FAILED  \]' "$log" || tail -n 40 "$log"
        status=1
    fi
    rm -f "$log"
done
exit $status
