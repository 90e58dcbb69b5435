#!/usr/bin/env bash
# The long checks' reading of the game's warnings, with a stand-in for the drive that logs one warning: a warning that
# the list of forgiven ones does not name fails the check, one that it forgives everywhere or in that check passes,
# and one forgiven only in another check fails.
set -euo pipefail
soak=$(dirname "$0")/../../scripts/soak
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%s\n' '#!/usr/bin/env bash' 'echo "05:14:49.515 warning: $WARNING"' 'echo "reached home"' >"$work/vantorin-drive"
chmod +x "$work/vantorin-drive"

status=0
while IFS='|' read -r area warning expected; do
    outcome=0
    WARNING=$warning INPUT_FRAMES=1 INPUT_RUNS=1 FAULT_FRAMES=2 TMPDIR=$work "$soak" --bin "$work" "$area" \
        >"$work/out" 2>&1 || outcome=$?
    if { [[ $expected == fails ]] && ((outcome == 0)); } || { [[ $expected == passes ]] && ((outcome != 0)); }; then
        echo "the $area check $( ((outcome == 0)) && echo passed || echo failed) on \"$warning\", which it $expected on"
        cat "$work/out"
        status=1
    elif [[ $expected == fails ]] && ! grep -q "warnings not forgiven in .*, the first: .*$warning" "$work/out"; then
        echo "the $area check failed on \"$warning\" without naming it"
        cat "$work/out"
        status=1
    fi
done <<'CASES'
input|MasterData GetCharacterLuckRequiredMaterials luck_count:101 is not found|fails
faults|MasterData GetCharacterLuckRequiredMaterials luck_count:101 is not found|fails
input|Packet /api/player/signin is failed. Code : 403|passes
input|Packet /api/velmarmembers/status is failed. Code : VME022|passes
faults|save.json cannot be read and is kept as save.json.bad|passes
input|save.json cannot be read and is kept as save.json.bad|fails
CASES
exit "$status"
