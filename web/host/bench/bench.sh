#!/bin/sh
# Benchmark of the host, one run, two figures:
# 1. cold start to the start frame painted (first contentful paint) of the packaged interface,
#    against the same executable showing an empty page; each start is a new process with a fresh
#    profile, under one virtual display; medians of N starts and their ratio (goal: within 1.3x);
# 2. lookup plus decompression throughput over the whole table, in MB/s.
# Usage: bench/bench.sh [content folder, default web/dist] [starts, default 9]
# Builds its own tree (build/bench: Release with the test hooks, which carry the paint report).
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
content=${1:-"$here/../dist"}
runs=${2:-9}
build="$here/build/bench"
content=$(cd "$content" && pwd)

generator="Unix Makefiles"
command -v ninja >/dev/null 2>&1 && generator=Ninja
cmake -S "$here" -B "$build" -G "$generator" -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DZARN_TEST_HOOKS=ON -DZARN_BUILD_BENCH=ON -DZARN_CONTENT_DIR="$content" >/dev/null
cmake --build "$build" --target zarn zarn_table_bench -j "$(nproc)" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/starts.sh" <<'INNER'
#!/bin/sh
# One start: fresh profile, T0 taken just before exec, the host prints the paint time and ends.
exe=$1 mode=$2 out=$3 work=$4
profile="$work/profile-$$"
rm -rf "$profile"
if [ "$mode" = empty ]; then start=/__bench/empty; else start=; fi
HOME="$profile" XDG_DATA_HOME="$profile/data" XDG_CACHE_HOME="$profile/cache" NO_AT_BRIDGE=1 \
  ZARN_TEST_START_PATH=$start ZARN_BENCH_T0_NS=$(date +%s%N) timeout 30 "$exe" 2>/dev/null |
  sed -n 's/^ZARN-BENCH first-paint-ms //p' >>"$out"
rm -rf "$profile"
INNER
cat >"$work/all.sh" <<INNER
#!/bin/sh
# Alternating starts, after one warm-up of each, so a drift of the machine hits both alike.
sh "$work/starts.sh" "$build/zarn" packaged /dev/null "$work"
sh "$work/starts.sh" "$build/zarn" empty /dev/null "$work"
i=0
while [ \$i -lt $runs ]; do
  sh "$work/starts.sh" "$build/zarn" packaged "$work/packaged.txt" "$work"
  sh "$work/starts.sh" "$build/zarn" empty "$work/empty.txt" "$work"
  i=\$((i + 1))
done
INNER
xvfb-run -a -s "-screen 0 1400x900x24" dbus-run-session -- sh "$work/all.sh" >/dev/null 2>&1

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
packaged=$(median "$work/packaged.txt")
empty=$(median "$work/empty.txt")
echo "cold start to start frame painted, median of $(wc -l <"$work/packaged.txt") starts:"
echo "  packaged interface: ${packaged} ms"
echo "  empty page:         ${empty} ms"
awk -v a="$packaged" -v b="$empty" 'BEGIN { if (b > 0) printf "  ratio: %.2fx (goal: at most 1.30x)\n", a / b }'
"$build/zarn_table_bench"
