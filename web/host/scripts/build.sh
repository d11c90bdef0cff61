#!/bin/sh
# Builds the release host: configures CMake (Release) and builds web/host/build/release/zarn,
# packing the built interface (web/dist, or the folder given as the first argument).
#
# Decisions: clang is used when present, as in the test build, so what ships is what the tests
# compiled; Ninja when present (it skips re-packing an unchanged folder), else Make. Test hooks and
# developer tools are off: a release cannot be driven from outside.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
content=${1:-"$here/../dist"}
build="$here/build/release"

if [ ! -f "$content/index.html" ]; then
  echo "build.sh: $content/index.html not found: build the interface first (cd web && npm run build)" >&2
  exit 1
fi
content=$(cd "$content" && pwd)

generator="Unix Makefiles"
command -v ninja >/dev/null 2>&1 && generator=Ninja
compilers=""
if command -v clang >/dev/null 2>&1 && command -v clang++ >/dev/null 2>&1; then
  compilers="-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++"
fi

# shellcheck disable=SC2086
cmake -S "$here" -B "$build" -G "$generator" $compilers -DCMAKE_BUILD_TYPE=Release \
  -DZARN_BUILD_TESTS=OFF -DZARN_TEST_HOOKS=OFF -DZARN_DEVTOOLS=OFF -DZARN_CONTENT_DIR="$content" >/dev/null
cmake --build "$build" --target zarn -j "$(nproc)"
echo "$build/zarn"
