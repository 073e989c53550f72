#!/usr/bin/env bash
# Runs COMMAND with bash as root inside the unpacked Debian root ROOT, from its folder /src, in
# namespaces of its own: a private mount namespace, so that its mounts are the root's alone and
# go when the command ends, whatever the command did; a pid namespace, so that no daemon the
# command starts outlives it; and with "isolated", a network namespace of its own, so that its
# X servers' abstract sockets cannot meet the machine's (with "network" it shares the machine's
# network, for apt). The environment is a fresh root login's, with the build's and the tests'
# parallel levels passed on. ARCHIVES, when given, is a folder that stands in for apt's
# downloaded packages, /var/cache/apt/archives, so that they outlive the root.
# ROOT / is this machine itself: COMMAND runs in the current folder and environment, with the
# same namespaces and a /tmp and ~/.cache of its own, so that the X servers, lock files and
# accessibility buses of other users of the machine are out of its sight.
# Usage: in_root.sh ROOT network|isolated COMMAND [ARCHIVES]
set -euo pipefail

root=$(realpath "$1")
network=$2
command=$3
archives=${4:-}
case "$network" in
network) namespaces=(--mount --pid --fork) ;;
isolated) namespaces=(--mount --pid --fork --net) ;;
*)
    echo "usage: $0 ROOT network|isolated COMMAND" >&2
    exit 2
    ;;
esac
if [ "$(id -u)" -ne 0 ]; then
    echo "$0: runs as root (it mounts and chroots)" >&2
    exit 2
fi

if [ -z "${VANTREL_CI_NAMESPACE:-}" ]; then
    exec env VANTREL_CI_NAMESPACE=1 unshare "${namespaces[@]}" --propagation private -- \
        bash "$0" "$root" "$network" "$command" "$archives"
fi

# From here on this shell is the first process of the pid namespace: when it ends, every process
# left in it ends too, and the mount namespace with its mounts goes with them.
mounted=()
undo_mounts() {
    local i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount --lazy "${mounted[i]}" || true
    done
}
trap undo_mounts EXIT
mount_in_root() {
    local target=$1
    shift
    mount "$@" "$target"
    mounted+=("$target")
}

if [ "$root" = / ]; then
    mount_in_root /proc -t proc proc
    # The folder the command runs in stays where it is when it lies in /tmp: its top folder there
    # is bound into the new /tmp from the old one, which fd 9 keeps in reach.
    here=$(pwd -P)
    exec 9</tmp
    mount_in_root /tmp -t tmpfs -o mode=1777,nosuid,nodev tmp
    if [[ $here == /tmp/?* ]]; then
        top=${here#/tmp/}
        top=${top%%/*}
        mkdir "/tmp/$top"
        mount_in_root "/tmp/$top" --no-canonicalize --bind "/proc/self/fd/9/$top"
    fi
    exec 9<&-
    # The accessibility bus names its socket in ~/.cache/at-spi after the X display's number,
    # which the namespace's own X servers share with the machine's: so that one test's screen
    # reader cannot meet another user's bus, the cache is the command's own too.
    if [ -n "${HOME:-}" ] && [ -d "$HOME" ]; then
        mkdir -p "$HOME/.cache"
        mount_in_root "$HOME/.cache" -t tmpfs -o mode=0700,nosuid,nodev cache
    fi
    if [ "$network" = isolated ]; then
        ip link set lo up
    fi
    # Not exec: this shell stays to undo the mounts when the command ends.
    bash -c "$command"
    exit
fi

# The root becomes a mount point of its own, as unshare's fresh /proc inside it needs.
mount_in_root "$root" --bind "$root"
mount_in_root "$root/proc" -t proc proc
mount_in_root "$root/sys" --rbind /sys
mount --make-rslave "$root/sys"
mount_in_root "$root/dev" -t tmpfs -o mode=0755,nosuid dev
for node in null zero full random urandom tty; do
    touch "$root/dev/$node"
    mount_in_root "$root/dev/$node" --bind "/dev/$node"
done
mkdir -p "$root/dev/pts" "$root/dev/shm"
mount_in_root "$root/dev/pts" -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts
ln -sf pts/ptmx "$root/dev/ptmx"
mount_in_root "$root/dev/shm" -t tmpfs -o mode=1777,nosuid,nodev shm
ln -sf /proc/self/fd "$root/dev/fd"
ln -sf /proc/self/fd/0 "$root/dev/stdin"
ln -sf /proc/self/fd/1 "$root/dev/stdout"
ln -sf /proc/self/fd/2 "$root/dev/stderr"
mount_in_root "$root/tmp" -t tmpfs -o mode=1777,nosuid,nodev tmp
mount_in_root "$root/run" -t tmpfs -o mode=0755,nosuid,nodev run
if [ -n "$archives" ]; then
    mount_in_root "$root/var/cache/apt/archives" --bind "$archives"
fi
if [ "$network" = isolated ]; then
    ip link set lo up
fi

passed=()
for name in CMAKE_BUILD_PARALLEL_LEVEL CTEST_PARALLEL_LEVEL; do
    [ -n "${!name:-}" ] && passed+=("$name=${!name}")
done
# Not exec: this shell stays to undo the mounts when the command ends.
chroot "$root" /usr/bin/env -i HOME=/root USER=root LOGNAME=root SHELL=/bin/bash \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "${passed[@]}" \
    /bin/bash -c "cd /src && $command"
