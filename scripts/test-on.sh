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
# Needs root (or sudo) and git; installs debootstrap when it is missing.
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
    # Whatever fails or comes in here (timeout(1) signals twice), the rest
    # is still undone.
    trap - EXIT
    trap '' INT TERM
    set +e
    [ -z "${stage:-}" ] || rm -rf "$stage"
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

# One run a chroot: the lock goes with this script's end, however it ends.
mkdir -p "$chroots"
exec 9>"$chroots/$release.lock"
if ! flock -n 9; then
    echo "test-on: another run uses $root" >&2
    exit 1
fi
# Mounts that a run killed outright (SIGKILL, a machine's end) left behind.
if [ -n "$(mounts_inside)" ]; then
    echo "test-on: undoing the mounts an interrupted run left in $root"
    mounts_inside | while read -r mount; do umount "$mount" || umount -l "$mount"; done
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
    if ! command -v debootstrap >/dev/null; then
        echo "test-on: installing debootstrap"
        DEBIAN_FRONTEND=noninteractive apt-get install -y -q debootstrap >/dev/null ||
            { apt-get update -q >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y -q debootstrap >/dev/null; }
    fi
    # An older debootstrap knows no release named after it (Debian testing
    # on Debian 12): testing is made as unstable is.
    script=
    if [ ! -e "/usr/share/debootstrap/scripts/$release" ]; then
        script=/usr/share/debootstrap/scripts/sid
    fi
    echo "test-on: making a $release chroot in $root"
    rm -rf --one-file-system "$root"
    log=$chroots/$release-debootstrap.log
    if ! debootstrap --variant=minbase "$release" "$root" "$mirror" $script >"$log" 2>&1; then
        tail -n 25 "$log" >&2
        echo "test-on: debootstrap failed ($log)" >&2
        exit 1
    fi
    # An archive that serves a snapshot keeps the Release file of its day,
    # whose Valid-Until has passed; apt refuses such a file unless told.
    # The chroot alone is told, and only when its own archive is stale, so
    # that a current archive is still checked.
    update=$(chroot "$root" apt-get update 2>&1 || true)
    if grep -q 'is expired' <<<"$update"; then
        echo "test-on: $release's Release file has expired; apt in the chroot accepts it"
        printf '%s\n' '// The archive serves a snapshot whose Release file has expired.' \
            'Acquire::Check-Valid-Until "false";' >"$root/etc/apt/apt.conf.d/99zaffle-snapshot"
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
# The certificate authorities this machine adds to Debian's (a proxy's, say),
# so that npm reaches its registry from the chroot as it does from here.
local_cas=/usr/local/share/ca-certificates
if [ -n "$(ls -A "$local_cas" 2>/dev/null)" ] && ! diff -rq "$local_cas" "$root$local_cas" >/dev/null 2>&1; then
    mkdir -p "$root$local_cas"
    cp -r "$local_cas/." "$root$local_cas/"
    if [ -x "$root/usr/sbin/update-ca-certificates" ]; then
        chroot "$root" update-ca-certificates >/dev/null 2>&1
    fi
fi

# The project's files afresh, the build folders kept: a file is written only
# when it changed, so that the next run rebuilds only what changed (a copy
# keeping a file's time could leave it older than what was built from the
# file it replaces).
echo "test-on: copying the project into $root$tree"
stage=$(mktemp -d)
git -C "$here" ls-files -z --cached --others --exclude-standard |
    (cd "$here" && while IFS= read -r -d '' file; do
        if [ -e "$file" ]; then printf '%s\0' "$file"; fi
    done) |
    tar -C "$here" --null -T - -cf - | tar -C "$stage" -xf -
mkdir -p "$root$tree"
(cd "$root$tree" && find . \( -path './build*' -o -path ./.git \) -prune -o -type f -print0) |
    while IFS= read -r -d '' file; do
        [ -e "$stage/$file" ] || rm -f "$root$tree/$file"
    done
(cd "$stage" && find . -type f -print0) |
    while IFS= read -r -d '' file; do
        if ! cmp -s "$stage/$file" "$root$tree/$file"; then
            mkdir -p "$(dirname "$root$tree/$file")"
            cp --preserve=mode "$stage/$file" "$root$tree/$file"
        fi
    done
rm -rf "$stage"
# A checkout of its own: the REUSE test reads .gitignore through git.
git -C "$root$tree" init -q
git -C "$root$tree" add -A

if [ "${1:-}" = --run ]; then
    shift
else
    set -- bash scripts/test.sh "$@"
fi
echo "test-on: running $* in the $release chroot"
# In the background, so that a signal to this script alone (a CI's time
# limit) is taken at once, not when the command ends.
chroot "$root" /usr/bin/env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    HOME=/root TERM="${TERM:-dumb}" LANG="${LANG:-C.UTF-8}" ${CI:+CI="$CI"} \
    ${NODE_EXTRA_CA_CERTS:+NODE_EXTRA_CA_CERTS="$NODE_EXTRA_CA_CERTS"} \
    bash -c 'cd "$1" && shift && "$@"' test-on "$tree" "$@" 9>&- &
wait $!
