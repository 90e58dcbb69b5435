#!/usr/bin/env bash
# The two-player runner with stand-ins for the drive and the server: a server that ends while the sides play fails the
# journey at once and says so, a side that fails stops the other, and two sides that end well pass and leave no server
# running behind them.
set -euo pipefail
runner=$(dirname "$0")/../../scripts/run-multi-journey
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The drive runs its script, the last of its arguments, as a shell script of its own.
printf '%s\n' '#!/usr/bin/env bash' 'exec bash "${@: -1}"' >"$work/drive"
# A server that announces itself, notes its number and then stops on its own after a moment, or stays.
printf '%s\n' '#!/usr/bin/env bash' 'echo "listening on http://127.0.0.1:9"' "echo \$\$ >'$work/server.pid'" \
    'if [ -n "${SERVER_STOPS:-}" ]; then sleep 0.5; echo stopped; else exec sleep 60; fi' >"$work/server"
chmod +x "$work/drive" "$work/server"
side() {
    printf '%s\n' "$2" >"$work/$1.sh"
}

run() {
    local started=$SECONDS status=0
    "$runner" "$work/drive" "$work/server" "$work/host.sh" "$work/guest.sh" >"$work/out" 2>&1 || status=$?
    elapsed=$((SECONDS - started))
    return "$status"
}
fail() {
    echo "$1"
    cat "$work/out"
    exit 1
}

side host "sleep 8; touch '$work/host.done'"
side guest "sleep 8; touch '$work/guest.done'"
if SERVER_STOPS=1 run; then fail "the journey passed although its server ended while the sides played"; fi
grep -q "the server ended with status 0 while the sides still played" "$work/out" || fail "the server's end was not told"
if [ -e "$work/host.done" ] || [ -e "$work/guest.done" ] || ((elapsed >= 8)); then
    fail "the sides played on after the server had ended (${elapsed} s)"
fi

side host "exit 3"
side guest "sleep 8; touch '$work/guest.done'"
status=0
run || status=$?
((status == 3)) || fail "a failing host ended the journey with status $status, not its own 3"
if [ -e "$work/guest.done" ] || ((elapsed >= 8)); then fail "the guest played on after the host had failed"; fi
if grep -q "the server ended" "$work/out"; then fail "a server that was still running was told as ended"; fi

side host "sleep 0.2"
side guest "sleep 0.4"
run || fail "two sides that ended well failed the journey"
if kill -0 "$(cat "$work/server.pid")" 2>/dev/null; then fail "the server was left running after the journey"; fi
echo "the runner passes"
