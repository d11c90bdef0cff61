#!/usr/bin/env bash
# Builds everything and runs Зарн against the local demo server (the fake server on 127.0.0.1:55800,
# which this build names as the interface's default address: a build without one points at the
# HTTPS default server). The desktop host opens its window when it is built;
# otherwise the built interface opens in Chromium as an app window.
# Decisions:
# - Each server is waited for by asking it (curl), never by a pause of a guessed length.
# - The run ends everything it started, on every exit: the program's end, a failure, Ctrl+C, a
#   TERM or a closed terminal. Every job is started in a process group of its own and the whole
#   group is ended, then waited for until it is empty. Ending only the `npx` that started the demo
#   server left its node processes on port 55800 after each run, and the next run printed an
#   EADDRINUSE stack and quietly opened the program against the old server and its changed data.
# - A port that is already taken stops the run with one line, before the long build and again
#   just before the server starts: the run never opens the program against a server it did not
#   start. The server it started must also stay alive until it answers.
# - The program runs as a job the script waits for (not in the foreground), so a TERM sent to the
#   script alone ends the program and the server too instead of waiting for the window to close.
# - ZARN_RUN_PROGRAM (a command line) is the test's way in (web/test/unit/run-script.test.ts): it
#   skips the installs and builds and runs that command where the program would run, against a
#   demo server on ZARN_RUN_PORT, so the test exercises this very script's start and clean-up.
set -euo pipefail
cd "$(dirname "$0")/.."
port=${ZARN_RUN_PORT:-55800}

# Every job below gets a process group of its own, which `finish` ends whole.
set -m
groups=()
finish() {
  local status=$? group
  trap - EXIT INT TERM HUP
  set +m
  for group in "${groups[@]}"; do kill -TERM -- "-$group" 2>/dev/null || true; done
  for group in "${groups[@]}"; do
    # A server that ignores TERM is killed after about 10 s.
    for _ in $(seq 100); do
      kill -0 -- "-$group" 2>/dev/null || continue 2
      sleep 0.1
    done
    kill -KILL -- "-$group" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  exit "$status"
}
trap finish EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# start COMMAND...: runs COMMAND as a job of its own process group; its id is left in $started.
start() {
  "$@" &
  started=$!
  groups+=("$started")
}

# free: stops the run, in one line, when something already listens on the demo server's port.
free() {
  if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
    echo "port $port on 127.0.0.1 is taken (a demo server left running?): end what listens there and run again" >&2
    exit 1
  fi
}

# up URL PID: waits until URL answers (at most about 30 s) while the job PID runs.
up() {
  for _ in $(seq 150); do
    curl -fs "$1" >/dev/null && return 0
    if ! kill -0 "$2" 2>/dev/null; then
      echo "the server of $1 ended before it answered" >&2
      return 1
    fi
    sleep 0.2
  done
  echo "$1 did not answer" >&2
  return 1
}

free
program=()
if [ -n "${ZARN_RUN_PROGRAM:-}" ]; then
  read -r -a program <<<"$ZARN_RUN_PROGRAM"
else
  tools/deps.sh
fi
# shellcheck source=tools/node-env.sh
source tools/node-env.sh
if [ -z "${ZARN_RUN_PROGRAM:-}" ]; then
  (cd web && ZARN_DEFAULT_SERVER=http://127.0.0.1:55800 npm run --silent build)
  if [ -x web/host/scripts/build.sh ]; then
    web/host/scripts/build.sh
    [ -x web/host/build/release/zarn ] && program=(web/host/build/release/zarn)
  fi
fi

free
start sh -c "cd web && exec npx tsx test/fake-server/main.ts --port $port"
up "http://127.0.0.1:$port/api/v1/health" "$started"

if ((${#program[@]} == 0)); then
  start sh -c 'cd web && exec npx tsx test/serve-dist.ts --port 4173'
  up http://127.0.0.1:4173/ "$started"
  program=(chromium --no-sandbox --no-first-run --disable-background-networking --app=http://127.0.0.1:4173/
    --user-data-dir="${XDG_CACHE_HOME:-$HOME/.cache}/zarn-chromium")
fi
start "${program[@]}"
wait "$started"
