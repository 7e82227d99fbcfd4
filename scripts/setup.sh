#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zaffle developers
# SPDX-License-Identifier: MIT
# Installs the Debian packages Zaffle needs, when any is missing: with `run`,
# what building, running and packaging the program needs; otherwise also what
# the tests, the package checks and the measuring tools need. Run as root or as a
# user who may use sudo. apt's own output goes to a log file (SETUP_LOG, by
# default /tmp/zaffle-setup.log); its tail is shown when a step fails.
set -euo pipefail

# One package a line, so that lists changed on two branches merge cleanly.
# Where Debian releases name a thing differently, `a|b` takes the first of
# them that the archive has (Debian 13's name first), so one list serves each.
packages=(
    build-essential
    cmake
    ninja-build
    pkg-config
    qt6-base-dev
    # xcb's headers: the window's watch for a window destroyed by another client.
    libxcb1-dev
    libgl-dev
    fonts-liberation
    qt6-wayland
    # The translations: the program's (lrelease), and the desktop entry's
    # and metainfo's (msgfmt).
    qt6-l10n-tools
    gettext
    # What cpack -G DEB needs besides CMake.
    dpkg-dev
    file
)
if [ "${1:-}" != run ]; then
    packages+=(
        googletest
        libgtest-dev
        xvfb
        xauth
        libx11-dev
        weston
        # The Wayland test slows the program's clock with it.
        libfaketime
        qt6-svg-dev
        # The screen reader test: a session bus, the AT-SPI bus, Orca's client library.
        dbus-daemon
        at-spi2-core
        python3-pyatspi
        desktop-file-utils
        lintian
        appstream
        # The catalog a distribution composes from the installed tree, and
        # the loader it reads the SVG icon with.
        appstream-compose
        librsvg2-common
        # Qt's own translations: the tests show the program's words stay the same with them.
        qt6-translations-l10n
        # The locales the language tests name, installed as a user's own are.
        locales-all
        man-db
        reuse
        git
        # bench/counts.sh: its counters (valgrind also for tools/leak-check.sh).
        valgrind
        strace
        linux-perf
        xdotool
        openbox
        # The web page (scripts/web.sh): Emscripten and the parser its tools
        # need; and Chromium with node and npm to drive it in its tests.
        emscripten
        node-acorn
        chromium
        nodejs
        # The web page's other engines: Firefox ESR, and WebKitGTK's WebDriver
        # server with the MiniBrowser it drives.
        firefox-esr
        'webkitgtk-webdriver|webkit2gtk-driver'
        # The two-monitor test: Xorg with the dummy driver, RandR's client,
        # a tree of the windows for its failure messages.
        xserver-xorg-core
        xserver-xorg-video-dummy
        x11-xserver-utils
        x11-utils
        # The full-screen test: the window managers where a forced size
        # shows, the clients that ask them for it (wmctrl, dbus-send for a
        # KWin script), KWin's shortcut service.
        dbus-bin
        kwin-x11
        kwin-wayland
        'kglobalacceld|libkf5globalaccel-bin'
        mutter
        wmctrl
        # The sway test: a wlroots compositor with outputs of two scales, and
        # its screenshots.
        sway
        grim
        # The mutter test: headless mutter's picture through PipeWire (and
        # its session manager) to GStreamer, its D-Bus reached from Python.
        pipewire
        wireplumber
        gstreamer1.0-pipewire
        gstreamer1.0-tools
        gstreamer1.0-plugins-base
        gstreamer1.0-plugins-good
        python3-gi
    )
    # Debian's npm is a package of its own; other builds of node bring one
    # and conflict with Debian's.
    command -v npm >/dev/null || packages+=(npm)
fi

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}
missing=()
for names in "${packages[@]}"; do
    found=
    for package in ${names//|/ }; do
        if installed "$package"; then found=1; fi
    done
    [ -n "$found" ] || missing+=("$names")
done
if [ ${#missing[@]} -eq 0 ]; then
    echo "setup: every package needed is installed"
    exit 0
fi

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null || ! sudo -v; then
        echo "setup: installing packages needs root or sudo: as root, run 'apt-get install ${missing[*]}', then this again" >&2
        exit 1
    fi
    sudo=(sudo)
fi

log=${SETUP_LOG:-/tmp/zaffle-setup.log}
: >"$log"
# Runs one step with its output in the log; on failure shows the log's end.
step() {
    local what=$1
    shift
    echo "setup: $what"
    if ! "$@" >>"$log" 2>&1; then
        echo "setup: failed: $what; the end of $log:" >&2
        tail -n 25 "$log" >&2
        exit 1
    fi
}
export DEBIAN_FRONTEND=noninteractive
step "updating the package lists" "${sudo[@]}" apt-get update
# Of a|b, the first the archive offers to install.
chosen=()
for names in "${missing[@]}"; do
    for package in ${names//|/ }; do
        if apt-cache show --no-all-versions "$package" 2>/dev/null | grep '^Package:' >/dev/null; then
            chosen+=("$package")
            continue 2
        fi
    done
    echo "setup: the archive has none of: ${names//|/, }" >&2
    exit 1
done
step "installing ${chosen[*]}" "${sudo[@]}" apt-get install -y --no-install-recommends "${chosen[@]}"
echo "setup: done (apt's output is in $log)"
