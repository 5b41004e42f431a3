#!/bin/sh
# devices.sh record|compare FILE
# The machine's own /dev/null, /dev/zero and /dev/full as the suite finds them (recorded before
# the first test) and as it leaves them (compared after the last): no test may replace them or
# change their mode, owner or change time. Tests make device nodes of their own with mknod.
set -eu
snapshot() {
    for device in /dev/null /dev/zero /dev/full; do
        stat -c '%n: %F, mode %a, owner %u:%g, device %t:%T, inode %i, changed %Z' "$device"
    done
}
case "${1:-}" in
record) snapshot >"$2" ;;
compare) snapshot | diff -u "$2" - ;;
*)
    echo "usage: $0 record|compare FILE" >&2
    exit 2
    ;;
esac
