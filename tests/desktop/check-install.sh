#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR under a chosen prefix, then checks that every file the
# desktop needs is where it looks for it, and that the menu entry and the AppStream metadata pass
# their validators as installed.
set -euo pipefail
build=$1
stage=$(mktemp -d)
# The validators run against a home of their own, as every test does.
home=$(mktemp -d)
trap 'rm -rf "$stage" "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
    XDG_DATA_HOME="$home/.local/share"
prefix=/opt/stridemark-test

DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" >/dev/null
root="$stage$prefix"
status=0
expect() {
    if [ ! -s "$root/$1" ]; then
        echo "missing from the installed tree: $prefix/$1"
        status=1
    fi
}
expect bin/stridemark
[ -x "$root/bin/stridemark" ] || { echo "bin/stridemark is not executable"; status=1; }
expect share/applications/org.example.stridemark.desktop
expect share/metainfo/org.example.stridemark.metainfo.xml
expect share/mime/packages/org.example.stridemark.xml
expect share/icons/hicolor/scalable/apps/stridemark.svg
for size in 16 22 24 32 48 64 128 256; do
    png=share/icons/hicolor/${size}x${size}/apps/stridemark.png
    expect "$png"
    if [ -s "$root/$png" ]; then
        # The PNG header holds the width and height as big-endian words at bytes 16 and 20.
        dims=$(od -An -tu1 -j16 -N8 "$root/$png" | tr -s ' ' | sed 's/^ //')
        want="0 0 $((size / 256)) $((size % 256)) 0 0 $((size / 256)) $((size % 256))"
        [ "$dims" = "$want" ] || { echo "$png is not ${size}x${size} ($dims)"; status=1; }
    fi
done
expect share/doc/Stridemark/README.md
expect share/doc/Stridemark/LICENSE
# Nothing lands outside the prefix.
outside=$(cd "$stage" && find . -type f | grep -v "^.$prefix/" || true)
[ -z "$outside" ] || { echo "installed outside the prefix: $outside"; status=1; }

desktop-file-validate "$root/share/applications/org.example.stridemark.desktop" || status=1
appstreamcli validate --no-net "$root/share/metainfo/org.example.stridemark.metainfo.xml" \
    || status=1
# The desktop entry names the installed program and icon, takes the file a file manager hands
# over, and offers itself for the watch files.
entry="$root/share/applications/org.example.stridemark.desktop"
grep -qx 'Exec=stridemark %f' "$entry" || { echo "Exec does not take a file"; status=1; }
grep -qx 'Icon=stridemark' "$entry" || status=1
for type in application/vnd.ant.fit application/vnd.garmin.tcx+xml application/gpx+xml; do
    grep -q "^MimeType=.*$type;" "$entry" || { echo "MimeType lacks $type"; status=1; }
done
# The MIME package compiles cleanly into a database that knows both watch types by name and
# FIT files by their header.
if command -v update-mime-database >/dev/null; then
    mime=$(mktemp -d)
    mkdir -p "$mime/mime/packages"
    cp "$root/share/mime/packages/org.example.stridemark.xml" "$mime/mime/packages/"
    report=$(XDG_DATA_DIRS="$mime" update-mime-database "$mime/mime" 2>&1)
    if [ -n "$report" ]; then
        echo "update-mime-database: $report"
        status=1
    fi
    for type in application/vnd.ant.fit application/vnd.garmin.tcx+xml; do
        grep -qx "$type" "$mime/mime/types" || { echo "MIME database lacks $type"; status=1; }
    done
    grep -q ':application/vnd.ant.fit:\*\.fit$' "$mime/mime/globs2" \
        || { echo "no *.fit glob"; status=1; }
    grep -q '\.FIT' "$mime/mime/magic" || { echo "no FIT header magic"; status=1; }
    rm -rf "$mime"
fi

if [ $status -eq 0 ]; then
    echo "installed tree complete and valid"
fi
exit $status
