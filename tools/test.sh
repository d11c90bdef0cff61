#!/usr/bin/env bash
# Runs every test suite of Зарн: lint, type-check, unit and component tests, the build, the
# end-to-end tests in Chromium against the fake server, and the desktop host's tests.
# Decisions:
# - The suites run in three lanes side by side, each lane's suites one after another: the host's
#   build and then its tests; the interface's build and then the end-to-end tests; lint,
#   type-check and the unit tests. The first two lanes are long chains of waiting (the update
#   chain and the window's sweep wait on their window, a page on its answers and drawing). The
#   third is short work that uses whatever is free, so it runs at a lower priority (nice 10).
#   Each lane's output goes to a file and is shown as one block when the lane ends, so the lanes
#   never interleave.
# - On two cores the run is bound by processor time, not by waiting: sampled each second, both
#   cores were busy 94-99% of the run. So the lanes' order or priorities change little there; what
#   shortens the run is less work. The browsers are most of it: counted whole (a control group),
#   the end-to-end suite took some 820 processor seconds and the unit tests some 360.
# - The type-check runs TypeScript's native compiler (`typescript-native`, version 7): some 10
#   processor seconds for the whole project, against 60 for the compiler written in JavaScript
#   (version 6), which stays for the linter, whose parser takes no newer one, and for editors.
# - Each suite's line gives its wall time and the processor time of the processes the lane waited
#   for. The end-to-end figure leaves out Chromium's page processes, which end without being
#   waited for by anything of the run, so it is well under the suite's real use (about 300 s
#   against 820 s).
# - The first failure stops the run with its status, whichever lane it comes from; the other lanes
#   are stopped then.
# - Each suite ends with its runner's own summary line and the wall time it took, and the run ends
#   with every suite's time, so a slow suite is seen at once.
# - ZARN_SKIP_HOST=1 is a developer's shortcut for changes that do not touch the host; CI never
#   sets it.
# - Whole runs on one machine take turns, at most ZARN_TEST_SLOTS (2) at once, each slot a lock
#   under /tmp held by flock(1) for the run's life. Seen on a developer machine with several
#   checkouts: nine runs at once pushed the load to 70, and component tests that pass in seconds
#   ran past their time limits, so every run went red. A run that waits says so once. The lock is
#   held by flock itself (-o), never by the run's children, so a browser left behind cannot keep a
#   slot. On CI there is one run, which never waits.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${ZARN_TEST_SLOT:-}" ] && command -v flock >/dev/null 2>&1; then
  waited=""
  while true; do
    for ((slot = 1; slot <= ${ZARN_TEST_SLOTS:-2}; slot++)); do
      status=0
      ZARN_TEST_SLOT=$slot flock -n -o -E 75 "${TMPDIR:-/tmp}/zarn-test-slot-$slot.lock" "$0" "$@" || status=$?
      if ((status != 75)); then exit "$status"; fi
    done
    if [ -z "$waited" ]; then
      echo "waiting for a test run of another checkout on this machine to end…"
      waited=1
    fi
    sleep 5
  done
fi
tools/deps.sh
# shellcheck source=tools/node-env.sh
source tools/node-env.sh

work=$(mktemp -d)
times="$work/times"
: >"$times"

elapsed() { awk -v a="$1" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }'; }
# processor: sets REPLY to the processor seconds (user and system) of every process this lane has
# waited for so far. `times` runs in the lane's own shell (in a pipe or `$(…)` it would count a new
# subshell's), so it writes to a file that awk then reads.
processor() {
  local file="$work/times.$BASHPID"
  times >"$file"
  REPLY=$(awk 'NR == 2 { split($1, u, /[ms]/); split($2, s, /[ms]/); printf "%.1f", u[1] * 60 + u[2] + s[1] * 60 + s[2] }' "$file")
}

# suite NAME COMMAND...: runs one suite in web/, records its wall and processor time, stops its
# lane on failure.
suite() {
  local name=$1 started status=0 took used cpu
  shift
  echo "== $name"
  started=$(date +%s.%N)
  processor
  used=$REPLY
  (cd web && "$@") || status=$?
  took=$(elapsed "$started")
  processor
  cpu=$(awk -v a="$used" -v b="$REPLY" 'BEGIN { printf "%.1f", b - a }')
  printf '%-34s %7s s %8s s\n' "$name" "$took" "$cpu" >>"$times"
  echo "-- $name: ${took} s (processor ${cpu} s)"
  if ((status != 0)); then
    echo "$name failed (status $status)" >&2
    exit "$status"
  fi
}

# The lanes. Each runs its suites one after another; the lanes run side by side.
desktop_host() {
  suite "desktop host build" host/scripts/test.sh build
  suite "desktop host" host/scripts/test.sh run
}
end_to_end() {
  # The end-to-end tests' interface points at the local demo server, as the demo does.
  suite build env ZARN_DEFAULT_SERVER=http://127.0.0.1:55800 npm run --silent build
  suite end-to-end npx vitest run -c vitest.e2e.config.ts
}
checks_and_units() {
  # Lowered before anything starts, so every process of the lane inherits it.
  renice -n 10 -p "$BASHPID" >/dev/null
  suite lint npm run --silent lint
  suite type-check sh -c 'npm run --silent typecheck && echo "type-check: no errors"'
  suite "unit tests" npx vitest run
  suite "time helpers in New York" env TZ=America/New_York npx vitest run src/shared/time src/shared/text
  suite "time helpers in Vladivostok" env TZ=Asia/Vladivostok npx vitest run src/shared/time src/shared/text
}

# Job control gives each lane a process group of its own, so stopping one lane stops its
# compilers, browsers and test processes too.
set -m
declare -A lanes=()
# lane NAME FUNCTION: starts a lane, its output kept in a file of its own until it ends.
lane() {
  "$2" >"$work/$1.log" 2>&1 </dev/null &
  lanes[$!]=$1
}
stop() {
  local pid=$1
  kill -TERM -- "-$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
trap 'for pid in "${!lanes[@]}"; do stop "$pid"; done; rm -rf "$work"' EXIT

if [ -x web/host/scripts/test.sh ] && [ "${ZARN_SKIP_HOST:-}" != 1 ]; then lane "desktop host" desktop_host; fi
lane "end-to-end" end_to_end
lane "checks and unit tests" checks_and_units

while ((${#lanes[@]} > 0)); do
  finished=""
  status=0
  wait -n -p finished || status=$?
  if [ -z "$finished" ] || [ -z "${lanes[$finished]:-}" ]; then continue; fi
  name=${lanes[$finished]}
  unset "lanes[$finished]"
  cat "$work/$name.log"
  if ((status != 0)); then exit "$status"; fi
done

echo "== wall time and processor time of each suite"
cat "$times"
