#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zaffle developers
# SPDX-License-Identifier: MIT
# Builds the show as one web page, build-web/zaffle.html (or in the folder
# given as $1), from the same rules as the desktop program, compiled to
# WebAssembly with Emscripten; installs Emscripten first when it is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-web}
missing=()
for package in emscripten node-acorn cmake ninja-build; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "web: installing ${missing[*]}"
    "${sudo[@]}" apt-get update >/dev/null
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null
fi
# Emscripten's tools need Debian's acorn, also when `node` is another one.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S web -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$dir"
# Which Emscripten made it: Debian 12's and 13's differ, their pages must not.
emscripten=$(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')
echo "web: $(stat -c %s "$dir/zaffle.html") bytes in $dir/zaffle.html, from Emscripten $emscripten"
