#!/usr/bin/env bash
# Runs every test suite of Зарн: lint, type-check, unit and component tests, the build, the
# end-to-end tests in Chromium against the fake server, and the desktop host's tests.
# Decision: each suite ends with its runner's own summary line, and the first failing suite stops
# the run with its status.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh

cd web
echo "== lint";        npm run --silent lint
echo "== type-check";  npm run --silent typecheck && echo "type-check: no errors"
echo "== unit tests";  npx vitest run
echo "== time helpers in two time zones"
TZ=America/New_York npx vitest run src/shared/time src/shared/text
TZ=Asia/Vladivostok npx vitest run src/shared/time src/shared/text
echo "== build";       npm run --silent build
echo "== end-to-end";  npx vitest run -c vitest.e2e.config.ts
cd ..
# ZARN_SKIP_HOST=1 is a developer's shortcut for changes that do not touch the host; CI never sets it.
if [ -x web/host/scripts/test.sh ] && [ "${ZARN_SKIP_HOST:-}" != 1 ]; then
  echo "== desktop host"; web/host/scripts/test.sh
fi
