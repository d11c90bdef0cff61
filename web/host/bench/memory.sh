#!/bin/sh
# Memory benchmark of the real window: signs in against the demo server, walks every section's
# main screens and a few cards round after round, and prints the host's and the page process's
# resident memory and the page's script heap after a full collection per round, beside the goals
# (host at most 120 MiB and page process at most 350 MiB after every section once; heap growth
# from round 2 to the last under 5 %). The figures are memory-page.js's and memory.mjs's.
# Usage: bench/memory.sh [content folder, default web/dist] [rounds, default 10] [sign-in name, default admin]
# Decisions:
# - The host is the start benchmark's build (build/bench: Release with the test hooks), so both
#   benches measure the same executable; the page probe is built beside it.
# - The interface must know the demo server's address only at run time: the walk writes it where
#   the address panel keeps it, so any build of web/dist will do.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
content=${1:-"$here/../dist"}
rounds=${2:-10}
login=${3:-admin}
content=$(cd "$content" && pwd)
# shellcheck source=build-bench.sh
. "$here/bench/build-bench.sh"

echo "load average $(cut -d' ' -f1 /proc/loadavg) on $(nproc) cores"
xvfb-run -a -s "-screen 0 1400x900x24" dbus-run-session -- \
  node "$here/bench/memory.mjs" "$build/zarn" "$build/probe" "$here/.." "$rounds" "$login"
