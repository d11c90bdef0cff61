#!/usr/bin/env bash
# Builds everything and runs Зарн against the local demo server (the fake server on 127.0.0.1:55800,
# which this build names as the interface's default address: a build without one points at the
# HTTPS default server). The desktop host opens its window when it is built;
# otherwise the built interface opens in Chromium as an app window.
# Decision: each server is waited for by asking it (curl), never by a pause of a guessed length.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
# shellcheck source=tools/node-env.sh
source tools/node-env.sh

# up URL: waits until URL answers (at most about 30 s).
up() {
  for _ in $(seq 150); do
    curl -fs "$1" >/dev/null && return 0
    sleep 0.2
  done
  echo "$1 did not answer" >&2
  return 1
}

(cd web && ZARN_DEFAULT_SERVER=http://127.0.0.1:55800 npm run --silent build)
host=""
if [ -x web/host/scripts/build.sh ]; then
  web/host/scripts/build.sh
  host=web/host/build/release/zarn
fi

(cd web && exec npx tsx test/fake-server/main.ts --port 55800) &
fake=$!
static=""
trap 'kill $fake ${static:+$static} 2>/dev/null || true' EXIT
up http://127.0.0.1:55800/api/v1/health

if [ -n "$host" ] && [ -x "$host" ]; then
  "$host"
else
  (cd web && exec npx tsx test/serve-dist.ts --port 4173) &
  static=$!
  up http://127.0.0.1:4173/
  chromium --no-sandbox --no-first-run --disable-background-networking --app=http://127.0.0.1:4173/ \
    --user-data-dir="${XDG_CACHE_HOME:-$HOME/.cache}/zarn-chromium"
fi
