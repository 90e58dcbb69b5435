#!/usr/bin/env bash
# refused.sh EXPECTED UNWANTED COMMAND...: runs a packing command that must refuse its content, within a bound of
# memory and time, and passes only when it exits with a failure having printed EXPECTED and not UNWANTED (extended
# regular expressions; an empty UNWANTED forbids nothing). A packer that tells the mistake but exits 0 fails, and one
# that loops is stopped before it takes the machine's memory.
set -uo pipefail
expected=$1
unwanted=$2
shift 2
limit_kib=$((1536 * 1024))
limit_seconds=120
out=$(mktemp)
trap 'rm -f "$out"' EXIT

set -m # the command and whatever it starts form one process group, measured and stopped together
"$@" >"$out" 2>&1 &
group=$!
set +m
stopped=""
for ((tick = 0; ; tick++)); do
    kill -0 "$group" 2>/dev/null || break
    rss=$(ps -e -o pgid=,rss= | awk -v group="$group" '$1 == group { sum += $2 } END { print sum + 0 }')
    if ((rss > limit_kib)); then
        stopped="it took more than $((limit_kib / 1024)) MiB"
    elif ((tick >= limit_seconds * 5)); then
        stopped="it ran for more than $limit_seconds s"
    fi
    if [[ -n $stopped ]]; then
        kill -KILL -- "-$group" 2>/dev/null
        break
    fi
    sleep 0.2
done
wait "$group"
status=$?
cat "$out"
if [[ -n $stopped ]]; then
    echo "refused.sh: the packer was stopped: $stopped"
    exit 1
fi
if ((status == 0)); then
    echo "refused.sh: the packer exited 0 on content that it must refuse"
    exit 1
fi
if ! grep -Eq -- "$expected" "$out"; then
    echo "refused.sh: the packer did not say: $expected"
    exit 1
fi
if [[ -n $unwanted ]] && grep -Eq -- "$unwanted" "$out"; then
    echo "refused.sh: the packer said what it must not: $unwanted"
    exit 1
fi
exit 0
