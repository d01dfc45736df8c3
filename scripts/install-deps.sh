#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the fuzzers need.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libssl-dev libsqlite3-dev
  libcurl4-openssl-dev libpugixml-dev libcpp-httplib-dev
  qt6-base-dev libgl-dev fonts-wqy-zenhei poppler-utils
  qt6-webengine-dev
  qt6-multimedia-dev gstreamer1.0-plugins-good
  clang-14 libfuzzer-14-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q "${missing[@]}"
