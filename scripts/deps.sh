#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config lld python3 clang-format
  libbullet-dev librecast-dev libsqlite3-dev nlohmann-json3-dev libglm-dev
  libfmt-dev libspdlog-dev libcli11-dev libtweeny-dev
  libcpp-httplib-dev libssl-dev libfribidi-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libgl-dev libgl1-mesa-dri libegl1 libegl-mesa0 libimgui-dev libstb-dev xvfb xauth
  clang-16 libclang-rt-16-dev libfuzzer-16-dev
  fonts-dejavu-core libopenal-dev
  dpkg-dev file  # the .deb: dpkg-shlibdeps finds the libraries its binary needs
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "error: need root or sudo to install ${missing[*]}" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
