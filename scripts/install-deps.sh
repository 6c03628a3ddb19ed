#!/usr/bin/env bash
# Installs every Debian package the build, tests, benchmarks, fuzzers and the GUI need.
# Idempotent: only missing packages are installed. Runs as root without a terminal (CI).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  clang-14 libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcli11-dev nlohmann-json3-dev
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libqt6svg6 qt6-svg-dev libgl-dev libglx-mesa0 libgl1-mesa-dri
  xvfb xauth x11-utils imagemagick
  python3 python3-ezdxf qpdf poppler-utils librsvg2-bin python3-lxml
  libocct-data-exchange-dev libocct-foundation-dev libocct-modeling-data-dev libocct-modeling-algorithms-dev
  libdxflib-dev
  librecad
  help2man groff man-db dpkg-dev file lintian desktop-file-utils appstream shared-mime-info
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything is installed"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
