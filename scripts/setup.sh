#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the program
# need. Skips apt entirely when all of them are present.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev libgl-dev libcanberra-dev
  qt6-tools-dev qt6-l10n-tools
  qt6-wayland weston
  libgtest-dev libgmock-dev
  clang libclang-rt-14-dev
  libxcb1-dev
  xvfb xauth xdotool x11-apps x11-utils imagemagick openbox
  nftables iproute2
  qemu-user
  libavahi-client-dev avahi-daemon dbus-daemon
  dpkg-dev file lintian desktop-file-utils appstream mmdebstrap
)

# The program's faces: the packages named by MORVANE_FONT_PACKAGES in the top
# CMakeLists.txt.
root="$(cd "$(dirname "$0")/.." && pwd)"
read -r -a font_packages < <(sed -n 's/^set(MORVANE_FONT_PACKAGES \(.*\))$/\1/p' "$root/CMakeLists.txt")
[ ${#font_packages[@]} -gt 0 ] || { echo "setup.sh: no MORVANE_FONT_PACKAGES in CMakeLists.txt" >&2; exit 1; }
packages+=("${font_packages[@]}")

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
