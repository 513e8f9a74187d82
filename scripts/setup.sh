#!/usr/bin/env bash
# Installs the Debian packages the build, the asset generator and the tests need.
# Only missing packages are installed; apt-get runs through sudo when not root.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libgles-dev libegl-dev libegl-mesa0 libgl1-mesa-dri
  nlohmann-json3-dev
  default-jdk-headless
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libcairo2-dev libjpeg-dev libpng-dev fonts-dejavu-core
  espeak-ng sox vorbis-tools
  xvfb xauth clang-format
  clang libclang-rt-14-dev jq
  emscripten libstb-dev chromium
  brotli zopfli pngquant python3-fonttools
  webkit2gtk-driver firefox-esr
)
# npm ships with some Node.js packages, and separately with Debian's.
if ! command -v npm > /dev/null; then packages+=(npm); fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# The browser checks' drivers (tests/web), from the npm registry at the versions of the lock file.
root="$(cd "$(dirname "$0")/.." && pwd)"
node_packages() {
  local dir mark
  for dir in "$root/tests/web:puppeteer-core"; do
    mark="${dir##*:}"
    dir="${dir%:*}"
    if [ ! -d "$dir/node_modules/$mark" ] || [ "$dir/package-lock.json" -nt "$dir/node_modules" ]; then
      echo "setup: installing the node packages of ${dir#"$root"/}"
      npm ci --prefix "$dir" --no-audit --no-fund --loglevel=error ||
        echo "setup: cannot install the node packages of ${dir#"$root"/}; the web build or its checks will fail" >&2
    fi
  done
}

if [ ${#missing[@]} -eq 0 ]; then
  node_packages
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq -o DPkg::Lock::Timeout=900 --no-install-recommends "${missing[@]}"
node_packages
