#!/usr/bin/env bash
# Shared by ./scripts/play and ./scripts/test: makes sure the Debian packages the game builds
# and runs with are installed. Installs them as root (or through sudo); otherwise prints the one
# command to run and stops.
set -euo pipefail

CAB_RIDE_PACKAGES=(
  build-essential cmake ninja-build pkg-config ca-certificates
  libsdl2-dev libepoxy-dev libglm-dev libopenal-dev libbullet-dev libsqlite3-dev
  libpugixml-dev libcurl4-openssl-dev libstb-dev nlohmann-json3-dev libcli11-dev
  libtomlplusplus-dev libtweeny-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth libgl1-mesa-dri libegl1 libegl-mesa0
  clang libclang-rt-14-dev
)

# What the web build adds (./scripts/web and ./scripts/test-web): the compiler and its node, the
# headless browser, tcl and the source tools for building the web libraries from Debian's
# sources, and the font tools that cut the page's font down.
CAB_RIDE_WEB_PACKAGES=(
  emscripten chromium tcl dpkg-dev python3 python3-fonttools gzip
)

# ./scripts/package: dpkg-shlibdeps, which reads the .deb's library dependencies off the binary.
CAB_RIDE_PACKAGE_TOOLS=(dpkg-dev)
# ./scripts/test-package: the clean Debian 12 the .deb is installed in.
CAB_RIDE_PACKAGE_TEST_TOOLS=(debootstrap)

# Prints those of the named packages (default: the build's) that are not installed.
cab_ride_missing_packages() {
  local missing=()
  local p
  [ $# -eq 0 ] && set -- "${CAB_RIDE_PACKAGES[@]}"
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  echo "${missing[@]:-}"
}

# Installs the build's packages, and any packages named as arguments too.
cab_ride_install_deps() {
  if ! command -v dpkg-query >/dev/null 2>&1; then
    echo "cab-ride: this setup script needs a Debian system (dpkg and apt-get)" >&2
    exit 1
  fi
  local missing
  missing=$(cab_ride_missing_packages "${CAB_RIDE_PACKAGES[@]}" "$@")
  [ -z "$missing" ] && return 0
  local line="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends $missing"
  echo "cab-ride: installing missing packages: $missing"
  if [ "$(id -u)" -eq 0 ]; then
    sh -c "$line"
  elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    sudo sh -c "$line"
  else
    echo "cab-ride: some packages are missing; run this as root, then try again:" >&2
    echo "  sudo sh -c '$line'" >&2
    exit 1
  fi
}
