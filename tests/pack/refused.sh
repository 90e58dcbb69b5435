#!/usr/bin/env bash
# refused.sh EXPECTED UNWANTED COMMAND...: runs a packing command that must refuse its content, within a bound of
# memory and time, and passes only when it exits with a failure having printed EXPECTED and not UNWANTED (extended
# regular expressions; an empty UNWANTED forbids nothing). A packer that tells the mistake but exits 0 fails, and one
# that loops is stopped before it takes the machine's memory.
set -uo pipefail
expected=$1
unwanted=$2
shift 2
# The bounds, which the script's own test lowers.
limit_kib=$((${REFUSED_LIMIT_MIB:-2048} * 1024))
limit_seconds=${REFUSED_LIMIT_SECONDS:-120}
out=$(mktemp)
trap 'rm -f "$out"' EXIT

# The command and whatever it starts, found by their parents: tests run side by side share one process group.
tree() {
    ps -e -o pid=,ppid= | awk -v root="$1" '{ parent[$1] = $2 }
        END { for (pid in parent) for (at = pid; at > 1; at = parent[at]) if (at == root) { print pid; break } }'
}

"$@" >"$out" 2>&1 &
job=$!
stopped=""
for ((tick = 0; ; tick++)); do
    kill -0 "$job" 2>/dev/null || break
    pids=$(tree "$job" | paste -sd, -)
    rss=0
    [[ -n $pids ]] && rss=$(ps -o rss= -p "$pids" 2>/dev/null | awk '{ sum += $1 } END { print sum + 0 }')
    if ((rss > limit_kib)); then
        stopped="it took more than $((limit_kib / 1024)) MiB"
    elif ((tick >= limit_seconds * 5)); then
        stopped="it ran for more than $limit_seconds s"
    fi
    if [[ -n $stopped ]]; then
        [[ -n $pids ]] && kill -KILL ${pids//,/ } 2>/dev/null
        break
    fi
    sleep 0.2
done
wait "$job"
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
