#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
# apt-get runs directly as root, through sudo otherwise; when neither works it says what to install.
#   scripts/install-deps.sh         what building, running and testing with g++ need
#   scripts/install-deps.sh clang   also clang and its libFuzzer runtime (clang and fuzz presets)
set -euo pipefail

PACKAGES=(
  # tool chain
  g++ cmake ninja-build make pkg-config
  # the format check (scripts/format.sh)
  clang-format
  # libraries (CMakeLists.txt: sdl2, SDL2_mixer, stb, libpng, nlohmann_json, pugixml, SQLite3, GTest, benchmark)
  libsdl2-dev libsdl2-mixer-dev
  nlohmann-json3-dev libpugixml-dev libstb-dev libpng-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # the back end over HTTP (game and server) and the server's database (server/)
  libcpp-httplib-dev libpqxx-dev postgresql
  # at run time: xdg-open, which opens web addresses in the browser
  xdg-utils
)
if [ "${1:-}" = "clang" ]; then
  PACKAGES+=(clang libclang-rt-dev)
fi

give_up() {
  echo "error: $1" >&2
  echo "install these Debian packages yourself and run make again:" >&2
  echo "  apt-get install ${missing[*]}" >&2
  exit 1
}

if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
  echo "warning: no dpkg/apt-get here (not Debian?); make sure these are installed: ${PACKAGES[*]}" >&2
  exit 0
fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  give_up "these packages are missing and this is not root and sudo is not available"
fi
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -qq || give_up "apt-get update failed${SUDO:+ (through sudo)}"
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null \
  || give_up "apt-get install failed${SUDO:+ (through sudo)}"
