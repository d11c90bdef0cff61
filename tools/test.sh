#!/usr/bin/env bash
# Runs every test suite of Зарн: lint, type-check, unit and component tests, the build, the
# end-to-end tests in Chromium against the fake server, and the desktop host's tests.
# Decisions:
# - Each suite ends with its runner's own summary line and the wall time it took, and the run ends
#   with every suite's time, so a slow suite is seen at once.
# - The first failing suite stops the run with its status.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh

times=()
# suite NAME COMMAND...: runs one suite in web/ and records its wall time.
suite() {
  local name=$1 started status
  shift
  echo "== $name"
  started=$(date +%s.%N)
  status=0
  (cd web && "$@") || status=$?
  local took
  took=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
  times+=("$(printf '%-34s %7s s' "$name" "$took")")
  echo "-- $name: ${took} s"
  if ((status != 0)); then
    echo "$name failed (status $status)" >&2
    exit "$status"
  fi
}

suite lint npm run --silent lint
suite type-check sh -c 'npm run --silent typecheck && echo "type-check: no errors"'
suite "unit tests" npx vitest run
suite "time helpers in New York" env TZ=America/New_York npx vitest run src/shared/time src/shared/text
suite "time helpers in Vladivostok" env TZ=Asia/Vladivostok npx vitest run src/shared/time src/shared/text
suite build npm run --silent build
suite end-to-end npx vitest run -c vitest.e2e.config.ts
# ZARN_SKIP_HOST=1 is a developer's shortcut for changes that do not touch the host; CI never sets it.
if [ -x web/host/scripts/test.sh ] && [ "${ZARN_SKIP_HOST:-}" != 1 ]; then
  suite "desktop host" host/scripts/test.sh
fi

echo "== wall time of each suite"
printf '%s\n' "${times[@]}"
