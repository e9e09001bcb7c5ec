#!/usr/bin/env bash
# Renders the hicolor PNGs from vantrel.svg (needs rsvg-convert, Debian's
# librsvg2-bin). Run it again after changing the drawing.
set -euo pipefail
cd "$(dirname "$0")"
for size in 16 22 24 32 48 64 128 256; do
    rsvg-convert --width "$size" --height "$size" --output "vantrel-$size.png" vantrel.svg
done
