#!/usr/bin/env bash
# Installs what building, running and testing Зарн needs on Debian 12: the apt packages (only the
# missing ones, refreshing the package lists once if an install fails), a Node.js of 24 or newer
# and the interface's npm packages exactly as the lock file names them (npm ci).
# Decisions:
# - Every command of the README calls this itself, so nothing installed by hand is assumed.
# - Debian 12's own Node is 18, too old for the build. Then the pinned Node and npm are fetched as
#   packages of the npm registry (node-linux-<arch>, npm) with Debian's npm, checked against the
#   SHA-512 sums written here before anything of them runs, and unpacked into the user's cache
#   (see tools/node-env.sh); the machine's own Node is left alone.
# - `npm ci` runs only when node_modules was not installed from this very lock file by this Node
#   (a stamp of the lock's hash and the Node version inside node_modules): a second run skips the
#   reinstall, and a changed lock file or Node still gets a clean install.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  # the scripts themselves
  make curl ca-certificates
  # browser tests
  chromium xvfb xauth dbus dbus-x11 fonts-dejavu-core
  # the desktop host
  cmake ninja-build g++ pkg-config libgtest-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev libsecret-1-dev gnome-keyring libglib2.0-bin
  libsoup-3.0-dev libpng-dev libbrotli-dev libsodium-dev libcurl4-openssl-dev libzip-dev nlohmann-json3-dev
  minisign openssl libssl-dev clang libclang-rt-14-dev
  # screenshots of the host window in tests
  imagemagick
)

# The pinned Node and npm, by the hex SHA-512 of their registry tarballs.
declare -A NODE_SHA512=(
  [x64]=c5837803b5c0718c66a8806db5293b7ea73e6c9cec668203eef3a446dd10d793f6d528dcf4d7683905a4f78618b3c2d035a09484decfd0acf4aae0bb43afbf4c
  [arm64]=a71420e8d4b23526c391cfe4a7533e0225562f9a629a5f86c00eea565868fdcc1d27fec41dbc561a5c8ce2b9da0edb1237aa294484506f79add2dce8b250e8b5
)
NPM_SHA512=e427fe8c4f9772d6e11ffce338ea970be8adcbb79e73f4e4938425dfcb5feb0fb586da76c183c7984e1cd51d44b370d8db6ec0735e3e48bae5609c2406271b4e

apt_install() {
  export DEBIAN_FRONTEND=noninteractive
  echo "installing: $*"
  apt-get install -y --no-install-recommends "$@" >/tmp/zarn-apt.log 2>&1 || {
    apt-get update >>/tmp/zarn-apt.log 2>&1
    apt-get install -y --no-install-recommends "$@" >>/tmp/zarn-apt.log 2>&1 || {
      tail -30 /tmp/zarn-apt.log
      exit 1
    }
  }
}

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then apt_install "${missing[@]}"; fi

# shellcheck source=tools/node-env.sh
source tools/node-env.sh

# Checks a downloaded tarball against its pinned sum; a mismatch stops everything.
check_sum() {
  local file=$1 expected=$2 actual
  actual=$(sha512sum "$file" | cut -d' ' -f1)
  if [ "$actual" != "$expected" ]; then
    echo "$file does not match its pinned SHA-512 (got $actual); nothing of it was run" >&2
    exit 1
  fi
}

bring_node() {
  if [ "$zarn_node_arch" = unsupported ]; then
    echo "Node.js 24 or newer is needed, and none can be brought for $(uname -m)" >&2
    exit 1
  fi
  command -v npm >/dev/null 2>&1 || apt_install npm
  echo "bringing Node.js $ZARN_NODE_VERSION and npm $ZARN_NPM_VERSION from the npm registry into $zarn_node_dir"
  local work
  work=$(mktemp -d)
  trap 'rm -rf "$work"' RETURN
  (cd "$work" && npm pack --silent --no-fund --no-audit \
    "node-linux-$zarn_node_arch@$ZARN_NODE_VERSION" "npm@$ZARN_NPM_VERSION" >/dev/null)
  check_sum "$work/node-linux-$zarn_node_arch-$ZARN_NODE_VERSION.tgz" "${NODE_SHA512[$zarn_node_arch]}"
  check_sum "$work/npm-$ZARN_NPM_VERSION.tgz" "$NPM_SHA512"
  local next="$work/node"
  mkdir -p "$next/bin" "$next/lib/node_modules/npm"
  tar -xzf "$work/node-linux-$zarn_node_arch-$ZARN_NODE_VERSION.tgz" -C "$next" --strip-components=1 package/bin/node
  tar -xzf "$work/npm-$ZARN_NPM_VERSION.tgz" -C "$next/lib/node_modules/npm" --strip-components=1
  ln -s ../lib/node_modules/npm/bin/npm-cli.js "$next/bin/npm"
  ln -s ../lib/node_modules/npm/bin/npx-cli.js "$next/bin/npx"
  zarn_node_fits "$next/bin/node" || { echo "the brought Node.js does not start" >&2; exit 1; }
  mkdir -p "$(dirname "$zarn_node_dir")"
  rm -rf "$zarn_node_dir"
  mv "$next" "$zarn_node_dir"
  source tools/node-env.sh
}

if ! { command -v node >/dev/null 2>&1 && zarn_node_fits node; }; then
  bring_node
fi
if ! zarn_node_fits node; then
  echo "Node.js 24 or newer is needed (found: $(node --version 2>/dev/null || echo none))" >&2
  exit 1
fi

stamp=web/node_modules/.zarn-installed
wanted="$(sha256sum web/package-lock.json | cut -d' ' -f1) node-$(node --version)"
if [ "$(cat "$stamp" 2>/dev/null)" != "$wanted" ]; then
  (cd web && npm ci --no-audit --no-fund --loglevel=error)
  echo "$wanted" >"$stamp"
fi
