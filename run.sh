#!/bin/sh
# Installs what the build needs, builds everything and runs the program's
# main job. Until the program itself exists this runs the benchmarks of the
# libraries built so far.
set -eu
ROOT=$(cd "$(dirname "$0")" && pwd)
cd "$ROOT"

./scripts/install-deps.sh
./scripts/build.sh

BUILD_DIR=${BUILD_DIR:-"$ROOT/build"}
if [ -x "$BUILD_DIR/bin/tessaly" ]; then
    exec xvfb-run -a "$BUILD_DIR/bin/tessaly" "$@"
fi
for bench in "$BUILD_DIR"/bin/*_bench; do
    [ -x "$bench" ] || continue
    echo "== $(basename "$bench")"
    "$bench"
done
