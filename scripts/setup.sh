#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zaffle developers
# SPDX-License-Identifier: MIT
# Installs the Debian packages Zaffle needs, when any is missing: with `run`,
# only what building and running the program needs; otherwise also what the
# tests, the package checks and the benchmarks need. Run as root or as a user
# who may use sudo.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libgl-dev fonts-liberation qt6-wayland
    qt6-base-private-dev libxcb1-dev
)
if [ "${1:-}" != run ]; then
    packages+=(
        googletest libgtest-dev
        xvfb xauth libx11-dev weston
        qt6-base-private-dev qt6-svg-dev
        dbus-daemon at-spi2-core python3-pyatspi
        desktop-file-utils dpkg-dev file lintian appstream man-db reuse git
        libbenchmark-dev libxdamage-dev valgrind oneko xdotool openbox
        libfaketime
    )
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
