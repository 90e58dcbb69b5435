#!/usr/bin/env bash
# The architecture page stays one that a maintainer reads whole: at most 80,000 bytes and no line over 800 characters,
# so that what is added to it comes with what it replaces.
set -euo pipefail
page=$(dirname "$0")/../../docs/architecture.md
size=$(wc -c <"$page")
if ((size > 80000)); then
    echo "docs/architecture.md is $size bytes, over 80,000: say it shorter or cut what no longer holds" >&2
    exit 1
fi
long=$(awk 'length > 800 { print FILENAME ":" FNR ": " length " characters" }' "$page")
if [[ -n $long ]]; then
    echo "$long" >&2
    echo "docs/architecture.md has lines over 800 characters" >&2
    exit 1
fi
