#!/usr/bin/env bash
# Installs everything Tilvano needs to build, run and test on Debian 12.
# Does nothing (beyond a quick check) when every package is already present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  freeglut3-dev libglew-dev libglu1-mesa-dev mesa-utils libgl1-mesa-dri
  zlib1g-dev libpolyclipping-dev libcgal-dev libgmp-dev libmpfr-dev
  libgtk-3-dev libasound2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libx11-dev
  xvfb xauth xdotool xclip x11-utils imagemagick
  hershey-fonts-data
  libxml2-utils w3c-sgml-lib librsvg2-bin locales
)
# Node.js and npm run the G-code check. A machine may already have them
# from another source (whose nodejs package refuses Debian's npm): take
# Debian's only where the commands are missing.
command -v node >/dev/null 2>&1 || PACKAGES+=(nodejs)
command -v npm >/dev/null 2>&1 || PACKAGES+=(npm)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
