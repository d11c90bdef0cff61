#!/bin/sh
# Builds the host with its tests and runs them: GoogleTest units of the core (sanitised), the
# start-up limit test, the Linux services against a local HTTPS server, the smoke test of the real
# executable under Xvfb and a session bus, the end-to-end self-update into a newer build made at
# test time, the interface's layout sweep in the program's window, and the bounded libFuzzer runs;
# ends with ctest's summary. `test.sh build` only builds, `test.sh run` only runs what an earlier
# build left; with no argument it does both.
#
# Decisions: clang is required (libFuzzer comes with it); the test build packs the small test page
# (not web/dist) and compiles the test hooks in, in its own build folder, so it never touches the
# release build. The two halves can be asked for apart, so the whole run (tools/test.sh) times the
# compile and the tests as suites of their own. The test build keeps line tables only for its
# debug information: the sanitisers' reports still name file and line, and full debug information
# was a tenth of the build's processor time (448 s against 412 s for a clean build).
set -eu
step=${1:-all}
case "$step" in
  all | build | run) ;;
  *)
    echo "test.sh: unknown step '$step' (build, run or none)" >&2
    exit 2
    ;;
esac
here=$(cd "$(dirname "$0")/.." && pwd)
build="$here/build/test"

for tool in clang clang++ cmake xvfb-run dbus-run-session; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "test.sh: $tool is missing (see web/host/README.md for the packages)" >&2
    exit 1
  fi
done
generator="Unix Makefiles"
command -v ninja >/dev/null 2>&1 && generator=Ninja

if [ "$step" != run ]; then
  cmake -S "$here" -B "$build" -G "$generator" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG" \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG" \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DZARN_BUILD_TESTS=ON -DZARN_TEST_HOOKS=ON >/dev/null
  cmake --build "$build" -j "$(nproc)"
fi
[ "$step" = build ] && exit 0
if [ ! -f "$build/CTestTestfile.cmake" ]; then
  echo "test.sh: nothing built yet in $build (run 'test.sh build' first)" >&2
  exit 1
fi
cd "$build"
exec ctest --output-on-failure -j "$(nproc)"
