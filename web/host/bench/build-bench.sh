#!/bin/sh
# The benches' build, sourced by bench.sh and memory.sh so both measure the same executable:
# build/bench (Release with the test hooks, which carry the paint report and the page probe's
# loading) over the content folder $content, and the page-process probe beside it.
# Expects: $here (web/host), $content (an absolute content folder); sets $build.
# Decisions:
# - One build tree for both benches: a memory figure and a start figure of two different builds
#   could not be read together.
build="$here/build/bench"
generator="Unix Makefiles"
command -v ninja >/dev/null 2>&1 && generator=Ninja
cmake -S "$here" -B "$build" -G "$generator" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DZARN_TEST_HOOKS=ON -DZARN_BUILD_BENCH=ON -DZARN_CONTENT_DIR="$content" >/dev/null
cmake --build "$build" --target zarn zarn_table_bench -j "$(nproc)" >/dev/null
mkdir -p "$build/probe"
# shellcheck disable=SC2046
clang -shared -fPIC -O2 -o "$build/probe/libzarn-page-probe.so" "$here/bench/page_probe.c" \
  $(pkg-config --cflags --libs webkit2gtk-web-extension-4.1)
