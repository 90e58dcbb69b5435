#!/usr/bin/env bash
# The pack tests' judge, refused.sh, on stand-ins for the packer: it passes a command that fails having said what was
# expected, and fails one that exits 0, says something else or says what it must not; it stops a command whose
# process tree outgrows its memory bound or its time, children and all, and counts only that tree, not what runs
# beside it in the same process group, as other tests do under ctest.
set -uo pipefail
refused=$(dirname "$0")/refused.sh
work=$(mktemp -d)
neighbour=
trap 'kill $neighbour 2>/dev/null; rm -rf "$work"' EXIT
export REFUSED_LIMIT_MIB=100 REFUSED_LIMIT_SECONDS=3
# Holds this many MiB, written so that they count, for 30 s at most; its pid goes to the file named.
hog() { python3 -c "import os, sys, time; open(sys.argv[2], 'w').write(str(os.getpid())); b = b'x' * (int(sys.argv[1]) << 20); time.sleep(30)" "$@"; }
export -f hog
faults=0
judged() {
    local want=$1 says=$2
    shift 2
    "$refused" "$@" >"$work/out" 2>&1
    local status=$?
    if [[ $want == pass && $status -ne 0 ]] || [[ $want == fail && $status -eq 0 ]] || ! grep -q -- "$says" "$work/out"; then
        echo "expected $want saying '$says' for: $*"
        cat "$work/out"
        faults=$((faults + 1))
    fi
}

judged pass 'bad row' 'bad row' '' sh -c 'echo "error: bad row"; exit 1'
judged fail 'exited 0' 'bad row' '' sh -c 'echo "error: bad row"; exit 0'
judged fail 'did not say: bad row' 'bad row' '' sh -c 'echo "error: other"; exit 1'
judged fail 'said what it must not: lua:' 'bad row' 'lua:' sh -c 'echo "error: bad row"; echo "lua: attempt to index"; exit 1'

# A neighbour in this process group larger than the bound is none of the packer's.
hog 150 "$work/neighbour.pid" &
neighbour=$!
for _ in $(seq 50); do [[ -s $work/neighbour.pid ]] && break; sleep 0.1; done
sleep 1
judged pass 'bad row' 'bad row' '' sh -c 'sleep 1; echo "error: bad row"; exit 1'
kill $neighbour 2>/dev/null

# A packer's child that outgrows the bound is stopped with the packer, as is one that runs past the time.
judged fail 'stopped: it took more than 100 MiB' 'bad row' '' bash -c 'hog 300 "$0"; echo "error: bad row"; exit 1' "$work/child.pid"
sleep 0.5
# Gone, or a zombie that waits to be reaped.
if ps -o stat= -p "$(cat "$work/child.pid")" | grep -qv Z; then
    echo "the child that outgrew the bound still runs"
    faults=$((faults + 1))
fi
judged fail 'stopped: it ran for more than 3 s' 'bad row' '' sh -c 'sleep 20; echo "error: bad row"; exit 1'

if ((faults)); then
    echo "$faults of refused.sh's judgements were wrong"
    exit 1
fi
echo "refused.sh: every judgement right"
