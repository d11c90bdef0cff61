# Sourced by the scripts of tools/: puts the Node.js the interface's build needs (24 or newer) first
# on PATH. That is the machine's own `node` when it is new enough, else the one tools/deps.sh
# brought from the npm registry into the user's cache.
# Decisions:
# - 24, the long-term release line still maintained, not 20, which reached its end of life in
#   April 2026. On 24 the unit tests took a sixth less processor time than on 20 (370 s against
#   445 s, run side by side), the linter as much (37 s against 45 s) and the end-to-end suite's
#   own processes some 35 s less; on two cores the test run is bound by processor time. The next
#   line (26) puts a `localStorage` of its own on the global object, empty unless Node is given a
#   file for it, and it hides the test document's: thirteen unit test files fail there.
# - The brought Node lives outside the clone (${XDG_CACHE_HOME:-~/.cache}/zarn/, or ZARN_NODE_HOME),
#   so a fresh clone on the same machine finds it again instead of downloading it once more; the
#   folder's name carries the version, so a change of the pinned version brings the new one.
# - Only a folder that tools/deps.sh finished (it moves a complete folder into place) is used.

# shellcheck shell=bash disable=SC2034  # (the versions are read by tools/deps.sh)
ZARN_NODE_VERSION=24.24.0
ZARN_NPM_VERSION=11.21.3
case "$(uname -m)" in
  x86_64 | amd64) zarn_node_arch=x64 ;;
  aarch64 | arm64) zarn_node_arch=arm64 ;;
  *) zarn_node_arch=unsupported ;;
esac
zarn_node_dir="${ZARN_NODE_HOME:-${XDG_CACHE_HOME:-$HOME/.cache}/zarn}/node-v$ZARN_NODE_VERSION-linux-$zarn_node_arch"

# zarn_node_fits NODE: whether that node is 24 or newer.
zarn_node_fits() {
  "$1" -e 'process.exit(Number(process.versions.node.split(".")[0])>=24?0:1)' >/dev/null 2>&1
}

if ! { command -v node >/dev/null 2>&1 && zarn_node_fits node; } && [ -x "$zarn_node_dir/bin/node" ]; then
  case ":$PATH:" in
    *":$zarn_node_dir/bin:"*) ;;
    *) export PATH="$zarn_node_dir/bin:$PATH" ;;
  esac
fi
