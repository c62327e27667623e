#!/bin/sh
# Installs what the build needs, builds everything and runs every test.
set -eu
ROOT=$(cd "$(dirname "$0")" && pwd)
cd "$ROOT"

./scripts/install-deps.sh

start=$(date +%s)
./scripts/build.sh
built=$(date +%s)

BUILD_DIR=${BUILD_DIR:-"$ROOT/build"}
status=0
# Tests that need a real X server ask for one through their label; the rest
# run offscreen, so one virtual display serves the whole run.
(cd "$BUILD_DIR" && xvfb-run -a ctest --output-on-failure -j"$(nproc)") || status=$?
# ctest runs every case in a process of its own; run each binary once more
# as one shuffled process, as a developer or a debugger would.
./scripts/run-test-binaries.sh "$BUILD_DIR" || status=$?
done=$(date +%s)

echo "build time: $((built - start)) s"
echo "test time:  $((done - built)) s"
exit $status
