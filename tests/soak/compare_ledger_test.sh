#!/usr/bin/env bash
# The kill soak's comparison of what the game was told with what the server stored: a player who clears a quest,
# with and without its finish in flight, the ways in which a reward can be lost or paid twice, and what a finish paid.
set -euo pipefail
compare=$(dirname "$0")/../../scripts/compare-ledger
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Before the quest, and what its finish paid: 219 gold of its own and a first reward of 100, 60 experience, a clear
# reward, an orb, a luck treasure, two sapphires and an equipment piece, which are not items.
BEFORE='{"gold":3000,"exp":0,"coin":50,"quest_clears":0,"items":[[7,1,5],[1,49,1]]}'
AFTER='{"gold":3319,"exp":60,"coin":52,"quest_clears":1,"items":[[7,1,6],[1,49,1],[7,3,1],[7,5,1]]}'
FINISH='{"response_player":{"before":{"gold":3000,"exp":0},"after":{"gold":3319,"exp":60}},
    "other_info":{"total_character_exp":102,"total_player_exp":60,"total_gold":219},
    "quest_rewards":[{"count":1,"material_id":3,"material_type":7}],
    "quest_first_rewards":[{"count":2,"material_id":0,"material_type":6},{"count":100,"material_id":0,"material_type":4}],
    "response_enemy_orbs":[{"count":1,"material_id":1,"material_type":7}],
    "response_enemy_rewards":[{"reward":{"count":1,"material_id":101,"material_type":2}}],
    "luck_bonus_treasure":[{"reward":{"count":1,"material_id":5,"material_type":7}}]}'

# A database whose player has that gold, experience, clears and items (as the told lines write them), and, unless
# told otherwise, the answer to the finish above.
database() {
    local gold=$1 exp=$2 clears=$3 items=$4 finish=${5-$FINISH}
    rm -f "$work/server.db"
    sqlite3 "$work/server.db" "
        CREATE TABLE players (id TEXT PRIMARY KEY, device_id TEXT NOT NULL, state TEXT NOT NULL);
        CREATE TABLE replies (device_id TEXT NOT NULL, key TEXT NOT NULL, stored_at INTEGER NOT NULL, body TEXT NOT NULL);
        INSERT INTO players VALUES ('p', 'd', json_object('Account',
            json_object('id', 'p', 'gold', $gold, 'total_exp', $exp, 'total_quest_clear_count', $clears),
            'Items', (SELECT json_group_array(json_object('material_type', value ->> 0, 'material_id', value ->> 1,
                'count', value ->> 2)) FROM json_each('$items'))));
        INSERT INTO replies VALUES ('d', '/api/quest/start x', 1, '{}');
        INSERT INTO replies SELECT 'd', '/api/quest/finish ', 2, '$finish' WHERE '$finish' != '';"
}

failures=0
# Case: its name, what the game was told, the stored figures, and whether a difference must be found.
check() {
    local name=$1 told=$2 expected=$3
    echo "$told" >"$work/ledger"
    local found
    found=$("$compare" "$work/server.db" "$work/ledger") || {
        echo "FAILED: $name: the comparison did not run: $found"
        failures=$((failures + 1))
        return
    }
    if [[ $expected == agrees && -n $found ]] || [[ $expected == differs && -z $found ]]; then
        echo "FAILED: $name: expected the ledger to be found $expected, but it said: ${found:-nothing}"
        failures=$((failures + 1))
    else
        echo "ok: $name${found:+: $found}"
    fi
}

STORED_ITEMS='[[7,1,6],[1,49,1],[7,3,1],[7,5,1]]'
database 3319 60 1 "$STORED_ITEMS"
check 'the finish was told' "$AFTER" agrees
check 'the finish was in flight' "$BEFORE" agrees
check 'a change before the finish was lost' '{"gold":2900,"exp":0,"quest_clears":0,"items":[[7,1,5],[1,49,1]]}' differs
database 3319 60 1 "$STORED_ITEMS" ''
check 'a clear without an answer to its finish' "$BEFORE" differs
database 3638 60 1 "$STORED_ITEMS"
check 'the told finish paid its gold twice' "$AFTER" differs
check 'the finish in flight paid its gold twice' "$BEFORE" differs
database 3319 120 1 "$STORED_ITEMS"
check 'the told finish gave its experience twice' "$AFTER" differs
database 3319 60 1 '[[7,1,6],[1,49,1],[7,3,2],[7,5,1]]'
check 'the told finish gave its clear reward twice' "$AFTER" differs
check 'the finish in flight gave its clear reward twice' "$BEFORE" differs
database 3319 60 1 '[[7,1,6],[1,49,1],[7,3,1]]'
check 'the finish in flight lost its luck treasure' "$BEFORE" differs
database 3000 0 0 '[[7,1,5],[1,49,1]]'
check 'nothing happened since' "$BEFORE" agrees

# What the newest finish paid, for the player's own comparison of a quest in flight.
database 3319 60 1 "$STORED_ITEMS"
paid=$("$compare" paid "$work/server.db" p)
expected='{"gold":319,"exp":60,"coin":2,"characters":0,"items":[[7,1,1],[7,3,1],[7,5,1]]}'
if [[ $paid == "$expected" ]]; then echo "ok: what the finish paid"; else
    echo "FAILED: what the finish paid: $paid, not $expected"
    failures=$((failures + 1))
fi
[[ -z $("$compare" paid "$work/server.db" another) ]] || {
    echo "FAILED: another player's finish was taken for this one's"
    failures=$((failures + 1))
}

((failures == 0)) || exit 1
