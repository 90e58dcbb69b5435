#!/usr/bin/env bash
# Every page under docs/ stays one that a maintainer reads whole: at most 80,000 bytes, the architecture page, which a
# maintainer reads first to find a place for a change, at most 64,000, and no line over 800 characters; so that what is
# added to a page comes with what it replaces. [DOCS] is the folder (docs/ by default).
set -euo pipefail
docs=${1:-$(dirname "$0")/../../docs}
faults=0
while IFS= read -r -d '' page; do
    name=${page#"$docs"/}
    limit=80000
    [[ $name == architecture.md ]] && limit=64000
    size=$(wc -c <"$page")
    if ((size > limit)); then
        echo "docs/$name is $size bytes, over $limit: say it shorter or cut what no longer holds" >&2
        faults=$((faults + 1))
    fi
    long=$(awk -v name="docs/$name" 'length > 800 { print name ":" FNR ": " length " characters, over 800" }' "$page")
    if [[ -n $long ]]; then
        echo "$long" >&2
        faults=$((faults + 1))
    fi
done < <(find "$docs" -name '*.md' -print0)
((faults == 0))
