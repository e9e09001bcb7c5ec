#!/usr/bin/env bash
# Draws icon 128 of Vantrel (a globe under a magnifying glass) at 32x32 and
# 16x16 pixels in 16 colours. Run it again after changing the drawing.
set -euo pipefail
cd "$(dirname "$0")"
draw() {
    local size=$1 out=$2
    convert -size 64x64 xc:none \
        -fill '#1c4f9c' -stroke '#0b2a5a' -strokewidth 2 -draw 'circle 26,26 26,4' \
        -fill none -stroke '#8fd0ff' -strokewidth 2 \
        -draw 'ellipse 26,26 10,22 0,360' -draw 'line 4,26 48,26' \
        -draw 'line 8,15 44,15' -draw 'line 8,37 44,37' \
        -stroke '#3a2a10' -strokewidth 7 -draw 'line 44,44 60,60' \
        -fill '#fff4b0' -stroke '#e0a800' -strokewidth 4 -draw 'circle 42,42 42,32' \
        -resize "${size}x${size}" -colors 16 "PNG8:$out"
}
draw 32 icon128-32.png
draw 16 icon128-16.png
