# Sourced by the scripts of tools/: puts the Node.js the interface's build needs (20.19 or newer)
# first on PATH. That is the machine's own `node` when it is new enough, else the one tools/deps.sh
# brought from the npm registry into the user's cache.
# Decisions:
# - The brought Node lives outside the clone (${XDG_CACHE_HOME:-~/.cache}/zarn/, or ZARN_NODE_HOME),
#   so a fresh clone on the same machine finds it again instead of downloading it once more; the
#   folder's name carries the version, so a change of the pinned version brings the new one.
# - Only a folder that tools/deps.sh finished (it moves a complete folder into place) is used.

# shellcheck shell=bash disable=SC2034  # (the versions are read by tools/deps.sh)
ZARN_NODE_VERSION=20.20.2
ZARN_NPM_VERSION=10.9.4
case "$(uname -m)" in
  x86_64 | amd64) zarn_node_arch=x64 ;;
  aarch64 | arm64) zarn_node_arch=arm64 ;;
  *) zarn_node_arch=unsupported ;;
esac
zarn_node_dir="${ZARN_NODE_HOME:-${XDG_CACHE_HOME:-$HOME/.cache}/zarn}/node-v$ZARN_NODE_VERSION-linux-$zarn_node_arch"

# zarn_node_fits NODE: whether that node is 20.19 or newer.
zarn_node_fits() {
  "$1" -e 'const [a,b]=process.versions.node.split(".").map(Number);process.exit(a>20||(a===20&&b>=19)?0:1)' \
    >/dev/null 2>&1
}

if ! { command -v node >/dev/null 2>&1 && zarn_node_fits node; } && [ -x "$zarn_node_dir/bin/node" ]; then
  case ":$PATH:" in
    *":$zarn_node_dir/bin:"*) ;;
    *) export PATH="$zarn_node_dir/bin:$PATH" ;;
  esac
fi
