#!/bin/sh
# Installs every Debian package the build and the tests need. Idempotent:
# apt-get runs only when a package is missing.
set -eu

PACKAGES="
build-essential
cmake
ninja-build
ccache
pkg-config
git
xvfb
xauth
python3
qtbase5-dev
qtbase5-dev-tools
libqt5svg5-dev
libqt5websockets5-dev
libqt5opengl5-dev
libgl1-mesa-dri
qtmultimedia5-dev
qt5-image-formats-plugins
libspdlog-dev
libfmt-dev
libdouble-conversion-dev
libgtest-dev
libgmock-dev
libbenchmark-dev
libkf5archive-dev
qt5keychain-dev
p7zip-full
zlib1g-dev
libssl-dev
libcurl4-openssl-dev
fonts-liberation2
fonts-noto-cjk
fonts-dejavu-core
"

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -n "$missing" ]; then
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get -o DPkg::Lock::Timeout=600 update
    # shellcheck disable=SC2086
    $SUDO apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends $missing
fi
