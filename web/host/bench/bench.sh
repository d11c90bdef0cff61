#!/bin/sh
# Benchmark of the host, one run, side by side, each figure beside its goal with "met" or "short":
# 1. cold start to the start frame painted (first contentful paint) of the packaged interface,
#    against the same executable showing an empty page; new profile each start (goal: 1.15x);
# 2. start to the sign-in form settled (drawn as it then stays, fonts and images in), on a profile
#    that has run before (goal: 600 ms) and on a new one (goal: within 1.2x of the first);
# 3. lookup plus decompression throughput over the whole table, in MB/s.
# Usage: bench/bench.sh [content folder, default web/dist] [starts, default 9]
# Decisions:
# - Every start is a new process under one virtual display, the kinds alternating round by round
#   after one warm-up of each, so a drift of the machine hits them alike; medians are printed.
#   The machine's load average is printed with them: the 600 ms goal is a time, the others ratios.
# - The form is watched from the page's first script on by the probe (page_probe.c, settled.js),
#   which the test hooks load into the page process; the host itself is the release build's.
# - A profile that has run before is a copy of one made by a first start, so each start begins
#   from the same files.
# - For reference, outside the goals, the packaged start and the used profile once more with
#   hardware acceleration asked for (ZARN_HARDWARE_ACCELERATION=always): without a graphics card
#   the host turns it off (drawing.hpp), and these two show what that choice is worth here.
# Builds its own tree (build/bench: Release with the test hooks, which carry the paint report).
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
content=${1:-"$here/../dist"}
runs=${2:-9}
content=$(cd "$content" && pwd)
# shellcheck source=build-bench.sh
. "$here/bench/build-bench.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/starts.sh" <<'INNER'
#!/bin/sh
# One start of a kind (packaged, empty: first paint; kept, new: sign-in form settled); T0 is taken
# just before exec and the figures are appended to the kind's file.
exe=$1 kind=$2 out=$3 work=$4 probe=$5 settled=$6
profile="$work/profile-$$"
rm -rf "$profile"
if [ "$kind" = kept ] || [ "$kind" = kept-gl ]; then cp -a "$work/template" "$profile"; else mkdir -p "$profile"; fi
run() {
  HOME="$profile" XDG_DATA_HOME="$profile/data" XDG_CACHE_HOME="$profile/cache" XDG_CONFIG_HOME="$profile/config" \
    NO_AT_BRIDGE=1 timeout 60 "$@" 2>/dev/null
}
case $kind in
  packaged | empty | packaged-gl)
    if [ "$kind" = empty ]; then start=/__bench/empty; else start=; fi
    if [ "$kind" = packaged-gl ]; then export ZARN_HARDWARE_ACCELERATION=always; fi
    ZARN_TEST_START_PATH=$start ZARN_BENCH_T0_NS=$(date +%s%N) run "$exe" |
      sed -n 's/^ZARN-BENCH first-paint-ms //p' >>"$out"
    ;;
  *)
    if [ "$kind" = kept-gl ]; then export ZARN_HARDWARE_ACCELERATION=always; fi
    t0=$(date +%s%N)
    ZARN_TEST_WEB_EXTENSIONS="$probe" ZARN_BENCH_EARLY_SCRIPT="$settled" run "$exe" |
      sed -n 's/^ZARN-TEST {"settled":{\(.*\)}}$/\1/p' | tr ',:' '  ' |
      awk -v t0="$t0" '{ for (i = 1; i < NF; i += 2) v[$i] = $(i + 1)
        printf "%.1f %.1f %.1f %.1f\n", v["\"at_epoch_ms\""] - t0 / 1e6, v["\"origin_epoch_ms\""] - t0 / 1e6,
          v["\"first_paint_ms\""], v["\"settled_ms\""] }' >>"$out"
    ;;
esac
if [ "$kind" = template ]; then mv "$profile" "$work/template"; else rm -rf "$profile"; fi
INNER
cat >"$work/all.sh" <<INNER
#!/bin/sh
one() { sh "$work/starts.sh" "$build/zarn" "\$1" "\$2" "$work" "$build/probe" "$here/bench/settled.js"; }
one template /dev/null
for kind in packaged empty kept new packaged-gl kept-gl; do one \$kind /dev/null; done
i=0
while [ \$i -lt $runs ]; do
  for kind in packaged empty kept new packaged-gl kept-gl; do one \$kind "$work/\$kind.txt"; done
  i=\$((i + 1))
done
INNER
load=$(cut -d' ' -f1 /proc/loadavg)
for kind in packaged empty kept new packaged-gl kept-gl; do : >"$work/$kind.txt"; done
xvfb-run -a -s "-screen 0 1400x900x24" dbus-run-session -- sh "$work/all.sh" >/dev/null 2>&1
load="$load to $(cut -d' ' -f1 /proc/loadavg)"

# median FILE [COLUMN]
median() {
  awk -v c="${2:-1}" '{ print $c }' "$1" | sort -n |
    awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
verdict() { awk -v a="$1" -v b="$2" 'BEGIN { print (a != "nan" && a + 0 <= b + 0) ? "met" : "short" }'; }
packaged=$(median "$work/packaged.txt")
empty=$(median "$work/empty.txt")
ratio=$(awk -v a="$packaged" -v b="$empty" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "nan" }')
kept=$(median "$work/kept.txt")
new=$(median "$work/new.txt")
fresh=$(awk -v a="$new" -v b="$kept" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "nan" }')

echo "load average $load on $(nproc) cores"
echo "cold start to start frame painted, new profile each, median of $(wc -l <"$work/packaged.txt") starts:"
echo "  packaged interface: ${packaged} ms"
echo "  empty page:         ${empty} ms"
echo "  ratio: ${ratio}x (goal: at most 1.15x) $(verdict "$ratio" 1.15)"
echo "start to sign-in form settled, median of $(wc -l <"$work/kept.txt") starts:"
echo "  profile that has run before: ${kept} ms (goal: at most 600 ms) $(verdict "$kept" 600)"
echo "  new profile:                 ${new} ms, ${fresh}x (goal: at most 1.20x) $(verdict "$fresh" 1.2)"
gl=$(median "$work/packaged-gl.txt")
echo "for reference, with hardware acceleration asked for (ZARN_HARDWARE_ACCELERATION=always):"
echo "  start frame painted: ${gl} ms ($(awk -v a="$gl" -v b="$packaged" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "nan" }')x the host's own choice)"
echo "  sign-in form settled, used profile: $(median "$work/kept-gl.txt") ms"
for kind in kept new kept-gl; do
  echo "  $kind: page's time origin at $(median "$work/$kind.txt" 2) ms, its first paint $(median "$work/$kind.txt" 3) ms" \
    "and the settled form $(median "$work/$kind.txt" 4) ms after it"
done
"$build/zarn_table_bench"
