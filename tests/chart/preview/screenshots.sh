#!/usr/bin/env bash
# Screenshots of the chart in the real program, driven like a user under a virtual display:
#   tests/chart/preview/screenshots.sh <build dir> <output dir>
# Needs Xvfb, xdotool and ImageMagick's import (scripts/install-deps).
set -euo pipefail
build=${1:?build dir}
out=${2:?output dir}
display=:97
mkdir -p "$out"
work=$(mktemp -d)
trap 'kill $app $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

Xvfb $display -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
export DISPLAY=$display

# An earlier run over the same course, saved as a plain-text table.
t=$'\t'
{
    printf '#%sS-time%sS-dist.%sS-pace%sS-speed%sT-time%sT-dist.%sT-pace%sT-speed\n' "$t" "$t" "$t" "$t" "$t" "$t" "$t" "$t"
    printf '1\t00:05:30\t1000\t00:05:30\t10.91\t00:05:30\t1000.00\t00:05:30\t10.91\n'
    printf '2\t00:05:20\t1000\t00:05:20\t11.25\t00:10:50\t2000.00\t00:05:25\t11.08\n'
    printf '3\t00:05:41\t1000\t00:05:41\t10.56\t00:16:31\t3000.00\t00:05:30\t10.89\n'
    printf '4\t00:05:15\t1000\t00:05:15\t11.43\t00:21:46\t4000.00\t00:05:27\t11.03\n'
    printf '5\t00:05:09\t1000\t00:05:09\t11.65\t00:26:55\t5000.00\t00:05:23\t11.15\n'
    printf '6\t00:05:02\t1000\t00:05:02\t11.92\t00:31:57\t6000.00\t00:05:20\t11.27\n'
} > "$work/earlier.txt"

LC_ALL=C.UTF-8 "$build/src/shell/stridemark" >/dev/null 2>&1 &
app=$!
sleep 2
win=$(xdotool search --name 'Stridemark 1.0' | tail -1)
geo=$(xdotool getwindowgeometry "$win" | awk '/Position/ {print $2}')
wx=${geo%,*}
wy=${geo#*,}
click() { xdotool mousemove $((wx + $1)) $((wy + $2)) click 1; sleep 0.4; }
shot() { sleep 0.6; import -window "$win" "$out/chart-$1.png"; }

# Six kilometre splits typed into the split fields, each inserted with Enter.
for split in 000512 000455 000538 000503 000447 000521; do
    click 68 58
    xdotool key Home
    xdotool type --delay 15 "$split"
    xdotool key Tab ctrl+a
    xdotool type --delay 15 1000
    xdotool key Return
    sleep 0.2
done
shot pace
click 350 84    # Speed
shot speed
click 465 84    # Time
shot time
click 415 84    # Pace again
click 470 46    # Compare #1: open
xdotool type --delay 10 "$work/earlier.txt"
xdotool key Return
shot compare
click 262 86    # zoom in
shot zoomed
click 238 86    # undo zoom
click 310 86    # 3-D
shot 3d
