#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zaffle developers
# SPDX-License-Identifier: MIT
# Runs the test command (scripts/test.sh, with any options given after the
# release) in a Debian chroot of another release, e.g. `test-on.sh trixie`:
# the chroot is made with debootstrap from the mirror this machine's apt uses,
# and kept in ZAFFLE_CHROOTS/<release> (default /var/tmp/zaffle-chroots) for
# the next run, which then has its packages and builds already; `--fresh`
# makes it anew. The project's files (as in `git status`: committed, changed
# and new, not ignored) are copied in, so the builds inside never touch this
# tree's. `test-on.sh trixie --run <command>` runs another command in the
# copied tree instead, such as `ctest --test-dir build -R WaylandTest`.
# Needs root (or sudo), debootstrap and git.
set -euo pipefail
usage="usage: $0 [--fresh] <release> [scripts/test.sh's options | --run <command>]"
fresh=
if [ "${1:-}" = --fresh ]; then
    fresh=1
    shift
fi
release=${1:?$usage}
shift
here=$(cd "$(dirname "$0")/.." && pwd)
if [ "$(id -u)" -ne 0 ]; then
    exec sudo ZAFFLE_CHROOTS="${ZAFFLE_CHROOTS:-}" "$0" ${fresh:+--fresh} "$release" "$@"
fi
chroots=${ZAFFLE_CHROOTS:-/var/tmp/zaffle-chroots}
root=$chroots/$release
tree=/srv/zaffle

# Every mount at or below the chroot, deepest first.
mounts_inside() {
    findmnt -rn -o TARGET | awk -v r="$root" 'index($0, r "/") == 1' | sort -r
}
# Ends what still runs inside the chroot (daemons a test left), then unmounts.
leave() {
    local status=$? left
    trap - EXIT INT TERM
    # Whatever fails here, the rest is still undone.
    set +e
    find /proc -mindepth 2 -maxdepth 2 -name root -lname "$root" 2>/dev/null |
        while IFS=/ read -r _ _ pid _; do kill -KILL "$pid" 2>/dev/null || true; done
    sleep 1
    mounts_inside | while read -r mount; do umount "$mount" || umount -l "$mount"; done
    left=$(mounts_inside)
    if [ -n "$left" ]; then
        echo "test-on: still mounted: $left" >&2
        exit 1
    fi
    exit "$status"
}

if [ -n "$(mounts_inside)" ]; then
    echo "test-on: $root is in use (findmnt shows mounts in it); is another run going?" >&2
    exit 1
fi
if [ -n "$fresh" ]; then
    rm -rf --one-file-system "$root"
fi
# policy-rc.d is written last: without it the chroot was never finished.
if [ ! -e "$root/usr/sbin/policy-rc.d" ]; then
    # The archive this machine's own release comes from serves the others too.
    mirror=$(apt-get indextargets --format '$(SITE) $(RELEASE)' | awk '$2 !~ /-/ {print $1; exit}')
    if [ -z "$mirror" ]; then
        echo "test-on: no Debian archive found in this machine's apt sources" >&2
        exit 1
    fi
    echo "test-on: making a $release chroot in $root"
    rm -rf --one-file-system "$root"
    mkdir -p "$chroots"
    log=$chroots/$release-debootstrap.log
    if ! debootstrap --variant=minbase "$release" "$root" "$mirror" >"$log" 2>&1; then
        tail -n 25 "$log" >&2
        echo "test-on: debootstrap failed ($log)" >&2
        exit 1
    fi
    # Packages installed in the chroot start no services.
    printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
    chmod 755 "$root/usr/sbin/policy-rc.d"
fi

trap leave EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
mount -t proc proc "$root/proc"
mount --bind /sys "$root/sys"
mount --bind /dev "$root/dev"
# What is mounted below the chroot's /dev must not reach this machine's.
mount --make-slave "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
mount -t tmpfs -o mode=755 tmpfs "$root/run"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"

# The tree afresh, but the build folders kept: an unchanged file keeps its
# time, so a second run rebuilds only what changed.
echo "test-on: copying the project into $root$tree"
mkdir -p "$root$tree"
find "$root$tree" -mindepth 1 -maxdepth 1 ! -name 'build*' -exec rm -rf {} +
git -C "$here" ls-files -z --cached --others --exclude-standard |
    (cd "$here" && while IFS= read -r -d '' file; do
        [ -e "$file" ] && printf '%s\0' "$file"
    done) |
    tar -C "$here" --null -T - -cf - | tar -C "$root$tree" -xf -
# A checkout of its own: the REUSE test reads .gitignore through git.
git -C "$root$tree" init -q
git -C "$root$tree" add -A

if [ "${1:-}" = --run ]; then
    shift
else
    set -- bash scripts/test.sh "$@"
fi
echo "test-on: running $* in the $release chroot"
chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root TERM="${TERM:-dumb}" LANG="${LANG:-C.UTF-8}" ${CI:+CI="$CI"} \
    bash -c 'cd "$1" && shift && "$@"' test-on "$tree" "$@"
