#!/usr/bin/env bash
# Installs what building, running and testing Зарн needs on Debian 12: the apt packages (only the
# missing ones, refreshing the package lists once if an install fails) and the interface's npm
# packages exactly as the lock file names them (npm ci).
# Decision: every command of the README calls this itself, so nothing installed by hand is assumed.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  # browser tests
  chromium xvfb xauth dbus dbus-x11 fonts-dejavu-core
  # the desktop host
  cmake ninja-build g++ pkg-config libgtest-dev
  libgtk-3-dev libwebkit2gtk-4.1-dev libsecret-1-dev gnome-keyring
  libsoup-3.0-dev libpng-dev libbrotli-dev libsodium-dev libcurl4-openssl-dev libzip-dev nlohmann-json3-dev
  minisign openssl libssl-dev ca-certificates clang libclang-rt-14-dev
  # screenshots of the host window in tests
  imagemagick
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y --no-install-recommends "${missing[@]}" >/tmp/zarn-apt.log 2>&1 || {
    apt-get update >>/tmp/zarn-apt.log 2>&1
    apt-get install -y --no-install-recommends "${missing[@]}" >>/tmp/zarn-apt.log 2>&1 || {
      tail -30 /tmp/zarn-apt.log
      exit 1
    }
  }
fi

if ! command -v node >/dev/null || ! node -e 'const [a,b]=process.versions.node.split(".").map(Number);process.exit(a>20||(a===20&&b>=19)?0:1)'; then
  echo "Node.js 20.19 or newer is needed (found: $(node --version 2>/dev/null || echo none))" >&2
  exit 1
fi

(cd web && npm ci --no-audit --no-fund --loglevel=error)
