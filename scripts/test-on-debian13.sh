#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Trimarka developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the test command (scripts/test.sh) on a fresh Debian 13 from a Debian
# machine of another release, as a new user of Debian 13 would run it.
#
# scripts/test-on-debian13.sh [--reuse] [--root FOLDER] [-- COMMAND...]
#
# Makes a fresh Debian 13 root with debootstrap (installed when missing) in
# FOLDER (/var/tmp/trimarka-debian13 unless given), from the Debian mirror this
# machine's apt already uses, with Debian 13's own sources list; binds into it
# what the tests need (/proc, /sys, /dev, /dev/pts, /dev/shm, this source tree
# and its git folder, at the same paths) and runs scripts/test.sh inside it as
# root, in this source tree, in the UTF-8 locale every Debian 13 has (C.UTF-8),
# as a user's session has one. The build folders the test command
# makes in the tree (build-test, build-sanitize, build-fuzz) are then Debian
# 13's. COMMAND, when given, runs in the tree in place of scripts/test.sh (for
# example `bash` for a shell there). The exit status is the command's.
#
# A root made by an earlier run is removed and made anew, unless --reuse is
# given and it is complete. Runs as root, through sudo otherwise. Every mount
# is undone and every process still running inside the root is stopped when
# the command ends.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
    exec sudo "$0" "$@"
fi
cd "$(dirname "$0")/.."
tree=$(pwd -P)

release=trixie
root=/var/tmp/trimarka-debian13
reuse=false
command=(scripts/test.sh)
while [ $# -gt 0 ]; do
    case "$1" in
    --reuse) reuse=true ;;
    --root)
        root=${2:?--root needs a folder}
        shift
        ;;
    --)
        shift
        [ $# -gt 0 ] && command=("$@")
        break
        ;;
    *)
        echo "usage: scripts/test-on-debian13.sh [--reuse] [--root FOLDER] [-- COMMAND...]" >&2
        exit 2
        ;;
    esac
    shift
done

# The root is made from nothing but what marks it as ours, so that an
# unrelated folder given by mistake is never removed.
marker=.trimarka-debian13-root
complete=.trimarka-debian13-complete
root=$(realpath -m "$root")
case "$root" in
/ | "$tree" | "$tree"/*)
    echo "the root must be outside the source tree and not /: $root" >&2
    exit 2
    ;;
esac

if ! command -v debootstrap >/dev/null; then
    echo "Installing: debootstrap"
    apt-get update
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends debootstrap
fi

# The mirrors this machine's apt reads Debian from: the archive and, where it
# has one, the security archive, as apt itself parsed its sources.
repo_of() {
    apt-get indextargets --format '$(LABEL) $(REPO_URI)' 2>/dev/null |
        awk -v label="$1" '$1 == label { print $2; exit }'
}
mirror=$(repo_of Debian)
if [ -z "$mirror" ]; then
    apt-get update >/dev/null
    mirror=$(repo_of Debian)
fi
security=$(repo_of Debian-Security)
if [ -z "$mirror" ]; then
    echo "this machine's apt reads Debian from no mirror (see /etc/apt/sources.list*)" >&2
    exit 1
fi

mounted=()
# shellcheck disable=SC2317 # run by the trap
undo() {
    local i pid
    # Whatever the command left running inside the root (a server a test did
    # not stop) holds its mounts: stop it, by its process id.
    for pid in /proc/[0-9]*; do
        pid=${pid#/proc/}
        if [ "$(readlink "/proc/$pid/root" 2>/dev/null)" = "$root" ]; then
            kill -KILL "$pid" 2>/dev/null || true
        fi
    done
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" || umount -l "${mounted[i]}"
    done
    mounted=()
}
trap undo EXIT
trap 'exit 1' INT TERM HUP

bind() { # bind FOLDER [mount options]: FOLDER of this machine at the same path in the root
    mkdir -p "$root$1"
    mount --bind "$1" "$root$1"
    mounted+=("$root$1")
    [ -z "${2:-}" ] || mount -o "remount,bind,$2" "$root$1"
}

if [ -e "$root" ] && ! { $reuse && [ -e "$root/$complete" ]; }; then
    if [ ! -e "$root/$marker" ]; then
        echo "$root exists and was not made by this script; give another --root" >&2
        exit 2
    fi
    if grep -q " ${root}[/ ]" /proc/mounts; then
        echo "$root has mounts (another run inside it?); not removing it" >&2
        exit 1
    fi
    echo "== removing the earlier root $root"
    rm -rf --one-file-system "$root"
fi

if [ ! -e "$root/$complete" ]; then
    echo "== a fresh Debian 13 ($release) root in $root from $mirror"
    mkdir -p "$root"
    touch "$root/$marker"
    debootstrap "$release" "$root" "$mirror"
    # Debian 13's sources as an installed system has them: the release, its
    # updates and its security archive, from the same mirrors.
    rm -f "$root/etc/apt/sources.list"
    {
        printf 'Types: deb\nURIs: %s\nSuites: %s %s-updates\nComponents: main\n' \
            "$mirror" "$release" "$release"
        printf 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n'
        if [ -n "$security" ]; then
            printf '\nTypes: deb\nURIs: %s\nSuites: %s-security\nComponents: main\n' \
                "$security" "$release"
            printf 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg\n'
        fi
    } >"$root/etc/apt/sources.list.d/debian.sources"
    # An installed system has its machine id (the D-Bus and sound servers read it).
    if [ ! -s "$root/etc/machine-id" ] || [ "$(cat "$root/etc/machine-id")" = uninitialized ]; then
        tr -d '-' </proc/sys/kernel/random/uuid >"$root/etc/machine-id"
    fi
    touch "$root/$complete"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"

mkdir -p "$root/proc" "$root/sys"
mount -t proc proc "$root/proc"
mounted+=("$root/proc")
mount -t sysfs sysfs "$root/sys"
mounted+=("$root/sys")
bind /dev
bind /dev/pts
bind /dev/shm
bind "$tree"
# A worktree or a checkout with a separate git folder: the folder too, so
# that git (the formatting and licence checks ask it for the tree's files)
# works inside.
gitdir=$(git -C "$tree" rev-parse --path-format=absolute --git-common-dir 2>/dev/null || true)
case "$gitdir" in
"" | "$tree"/*) ;;
*) bind "$gitdir" ;;
esac

echo "== in $root: ${command[*]}"
start=$(date +%s)
status=0
chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    ${FUZZ_SECONDS:+FUZZ_SECONDS=$FUZZ_SECONDS} \
    bash -c 'cd "$1" && shift && exec "$@"' - "$tree" "${command[@]}" || status=$?
echo "== ${command[*]} in Debian 13: exit status $status after $(($(date +%s) - start)) s"
exit "$status"
