#!/usr/bin/env bash
# Each of the server's listeners takes the queue that the machine's `net.core.somaxconn` allows, rather than a fixed
# one: run in a network namespace of its own (the machine's settings untouched) whose setting is above the 4,096 that
# the system headers name, every listening socket shows that setting as its backlog. Skipped where no unprivileged
# namespace can be made.
set -euo pipefail
server=$1
wanted=8192
if ! command -v ip >/dev/null || ! command -v ss >/dev/null || ! unshare -rn true 2>/dev/null; then
    echo "no unprivileged network namespace, ip or ss here: skipped"
    exit 77
fi
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
unshare -rn bash -s "$server" "$data" "$wanted" <<'INSIDE'
set -euo pipefail
server=$1 data=$2 wanted=$3
ip link set lo up
echo "$wanted" >/proc/sys/net/core/somaxconn
"$server" --data "$data" --port 0 >"$data/log" 2>&1 &
pid=$!
for _ in $(seq 300); do
    (($(grep -c "listening on" "$data/log" || true) >= 4)) && break
    kill -0 "$pid" 2>/dev/null || { cat "$data/log" >&2; exit 1; }
    sleep 0.1
done
backlogs=$(ss -ltnH | awk '{ print $3 }' | sort -u)
kill "$pid"
wait "$pid" || true
if [[ $(grep -c "listening on" "$data/log") -lt 4 || $backlogs != "$wanted" ]]; then
    cat "$data/log" >&2
    echo "listening sockets' backlogs: $backlogs; wanted $wanted, the namespace's net.core.somaxconn" >&2
    exit 1
fi
INSIDE
