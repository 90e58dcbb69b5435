#!/usr/bin/env bash
# The layering check on a small tree: each reach against the layers is refused with its file, its line and the rule,
# in every form that the compiler follows (quotes or brackets, from src or from the file's own folder, through `..`),
# and so is the game reaching into the server or the tools; includes within a layer, downward, from the server into
# what it shares with the game, and from the tools, pass; a tree without a wrong reach passes.
set -euo pipefail
layering=$(dirname "$0")/../../scripts/layering
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

file() {
    mkdir -p "$(dirname "$work/src/$1")"
    shift_path=$1
    shift
    printf '%s\n' "$@" >"$work/src/$shift_path"
}
file engine/Time.h '#pragma once'
file Precompiled.h '#pragma once' '#include "engine/Time.h"' '#include <vector>'
file core/Clock.h '#pragma once' '#include "engine/Time.h"' '#include <vector>'
file core/audio/Mixer.h '#pragma once' '#include "core/Clock.h"' '#include "masterdata/Rows.h"'
file masterdata/Rows.h '#pragma once' '#include "core/Clock.h"'
file app/GameDateTimeSystem.h '#pragma once' '#include "core/Clock.h"'
file net/api/Login.h '#pragma once' '#include "userdata/User.h"' '#include "app/GameDateTimeSystem.h"'
file net/api/records/Account.h '#pragma once'
file net/multi/Sync.h '#pragma once' '#include "battle/Unit.h"' '#include "net/multi/wire/Frame.h"'
file net/multi/wire/Frame.h '#pragma once'
file userdata/User.h '#pragma once' '#include "net/api/records/Account.h"'
file battle/Unit.h '#pragma once' '#include "ui/Hud.h"'
file ui/Hud.h '#pragma once' '#include "battle/Unit.h"' '#include "app/overlay/Waiter.h"'
file app/overlay/Waiter.h '#pragma once' '#include "ui/Hud.h"' '#include "core/audio/Mixer.h"'
file app/scene/Title.h '#pragma once' '#include "debug/Menu.h"' '#include "ui/Hud.h"'
file debug/Menu.h '#pragma once' '#include "app/scene/Title.h"'
file server/Route.cpp '#include "net/api/records/Account.h"' '#include "net/multi/wire/Frame.h"' '#include "core/Clock.h"'
file tools/Drive.cpp '#include "app/scene/Title.h"' '#include "server/Route.h"'
file ui/Panel.h '#pragma once' '#include "Hud.h"' '#include <battle/Unit.h>' '#include "../engine/Time.h"' '#include <net/if.h>'
"$layering" "$work" >"$work/out" || { cat "$work/out"; echo "a tree without a wrong reach was refused"; exit 1; }

# Then one wrong reach of each kind, each on a line of its own.
file core/Reach.cpp '#include "core/Clock.h"' '' '#include "ui/Hud.h"' '#include "core/audio/Mixer.h"'
file masterdata/Rows.h '#pragma once' '#include "userdata/User.h"'
file net/api/Packet.cpp '#include "net/multi/Sync.h"'
file userdata/Setting.cpp '#include "battle/Unit.h"'
file ui/Home.cpp '#include "app/scene/Title.h"'
file battle/Reach.cpp '#include <app/scene/Title.h>' '#include "../app/scene/Title.h"' '#include "Unit.h"' \
    '#include <vector>' '#include "server/Route.cpp"' '#include <tools/Drive.cpp>'
file core/Up.cpp '#include "audio/Mixer.h"'
# Every file is compiled with the precompiled header, so it stands in the bottom layer.
file Precompiled.h '#pragma once' '#include "engine/Time.h"' '#include "ui/Hud.h"'
file server/Bad.cpp '#include "core/Clock.h"' '#include "net/api/Login.h"' '#include "userdata/User.h"' \
    '#include "core/audio/Mixer.h"'
if "$layering" "$work" >"$work/out" 2>"$work/err"; then
    echo "the wrong reaches passed"
    exit 1
fi
expected=(
    'src/Precompiled.h:3: includes ui/Hud.h: engine (Precompiled.h) may not include game, a layer above it'
    'src/battle/Reach.cpp:1: includes app/scene/Title.h: game (battle) may not include start-up, a layer above it'
    'src/battle/Reach.cpp:2: includes app/scene/Title.h: game (battle) may not include start-up, a layer above it'
    'src/battle/Reach.cpp:5: includes server/Route.cpp: game (battle) may not include server, which stands beside the layers'
    'src/battle/Reach.cpp:6: includes tools/Drive.cpp: game (battle) may not include tools, which stands beside the layers'
    'src/core/Reach.cpp:3: includes ui/Hud.h: core may not include game, a layer above it'
    'src/core/Reach.cpp:4: includes core/audio/Mixer.h: core may not include core services, a layer above it'
    'src/core/Up.cpp:1: includes core/audio/Mixer.h: core may not include core services, a layer above it'
    'src/masterdata/Rows.h:2: includes userdata/User.h: masterdata may not include player data, a layer above it'
    'src/net/api/Packet.cpp:1: includes net/multi/Sync.h: player data (net) may not include game, a layer above it'
    'src/server/Bad.cpp:2: includes net/api/Login.h: server may include only engine, core, masterdata, net/api/records, net/multi/wire, server, not player data'
    'src/server/Bad.cpp:3: includes userdata/User.h: server may include only engine, core, masterdata, net/api/records, net/multi/wire, server, not player data'
    'src/server/Bad.cpp:4: includes core/audio/Mixer.h: server may include only engine, core, masterdata, net/api/records, net/multi/wire, server, not core services'
    'src/ui/Home.cpp:1: includes app/scene/Title.h: game (ui) may not include start-up, a layer above it'
    'src/userdata/Setting.cpp:1: includes battle/Unit.h: player data (userdata) may not include game, a layer above it'
)
if ! diff <(printf '%s\n' "${expected[@]}") "$work/out"; then
    echo "the refusals differ from the expected ones (above: < expected, > got)"
    exit 1
fi
grep -q '^15 include(s) against the layers' "$work/err" || { cat "$work/err"; exit 1; }
echo "layering: all wrong reaches refused"
