#!/usr/bin/env bash
# The layering check on a small tree that CMake configures as the game's is (batches, a precompiled header) and that is
# never built: each reach against the layers is refused with its file, its line and the rule, in whatever form the
# compiler follows it (a macro, a symlink, a header outside src, a digraph, a comment in the directive, a continued
# line, an .inc file) and through the precompiled header; so is the game reaching into the server, the tools or the
# tests, a tool or a test reaching past what its program links, directly or through a fixture, and the platform's
# libraries outside the engine. Includes within a layer, downward and into what each area may use pass.
set -euo pipefail
layering=$(dirname "$0")/../../scripts/layering
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A header comes with a source of its own that includes it, as a class does, so that a compile reads it.
file() {
    local path=$1
    shift
    mkdir -p "$(dirname "$work/$path")"
    printf '%s\n' "$@" >"$work/$path"
    if [[ $path == *.h && $path != */Precompiled.h && ! -e $work/${path%.h}.cpp ]]; then
        printf '#include "%s"\n' "${path#*/}" >"$work/${path%.h}.cpp"
    fi
}
configure() {
    cmake -S "$work" -B "$work/build" -G Ninja -DCMAKE_CXX_COMPILER=clang++-19 >"$work/cmake.log" 2>&1 ||
        { cat "$work/cmake.log"; exit 1; }
}
cat >"$work/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.25)
project(Tree CXX)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_CXX_STANDARD 20)
include_directories(src)
file(GLOB_RECURSE sources src/*.cpp)
add_library(tree OBJECT ${sources})
target_precompile_headers(tree PRIVATE src/Precompiled.h)
# A tool may use the tests' fixtures.
target_include_directories(tree PRIVATE tests)
file(GLOB_RECURSE tests tests/*.cpp)
add_library(tree-tests OBJECT ${tests})
target_include_directories(tree-tests PRIVATE tests)
set_target_properties(tree tree-tests PROPERTIES UNITY_BUILD ON)
EOF

if "$layering" --build "$work/build" "$work" 2>"$work/err"; then
    echo "a tree that was never configured passed"
    exit 1
fi
grep -q 'configure first' "$work/err" || { cat "$work/err"; exit 1; }

file src/engine/Time.h '#pragma once'
file src/engine/Window.cpp '#include <SDL2/SDL_version.h>'
file src/Precompiled.h '#pragma once' '#include "engine/Time.h"' '#include <vector>'
file src/core/Clock.h '#pragma once' '#include "engine/Time.h"' '#include <vector>'
file src/core/audio/Mixer.h '#pragma once' '#include "core/Clock.h"' '#include "masterdata/Rows.h"'
file src/masterdata/Rows.h '#pragma once' '#include "core/Clock.h"'
file src/app/GameDateTimeSystem.h '#pragma once' '#include "core/Clock.h"'
file src/net/api/Login.h '#pragma once' '#include "userdata/User.h"' '#include "app/GameDateTimeSystem.h"'
file src/net/api/records/Account.h '#pragma once'
file src/net/multi/Sync.h '#pragma once' '#include "battle/Unit.h"' '#include "net/multi/wire/Frame.h"'
file src/net/multi/wire/Frame.h '#pragma once'
file src/userdata/User.h '#pragma once' '#include "net/api/records/Account.h"'
file src/battle/Unit.h '#pragma once' '#include "ui/Hud.h"'
file src/ui/Hud.h '#pragma once' '#include "battle/Unit.h"' '#include "app/overlay/Waiter.h"'
file src/app/overlay/Waiter.h '#pragma once' '#include "ui/Hud.h"' '#include "core/audio/Mixer.h"'
file src/app/scene/Title.h '#pragma once' '#include "debug/Menu.h"' '#include "ui/Hud.h"'
file src/debug/Menu.h '#pragma once' '#include "app/scene/Title.h"'
file src/server/Route.h '#pragma once' '#include "net/api/records/Account.h"' '#include "net/multi/wire/Frame.h"' \
    '#include "core/Clock.h"'
file src/tools/drive/Drive.cpp '#include "app/scene/Title.h"' '#include "support/Game.h"'
file src/ui/Panel.h '#pragma once' '#include "Hud.h"' '#include <battle/Unit.h>' '#include "../engine/Time.h"' \
    '#include <net/if.h>'
file tests/support/engine/Fixture.h '#pragma once' '#include "engine/Time.h"'
file tests/support/Game.h '#pragma once' '#include "support/engine/Fixture.h"' '#include "battle/Unit.h"'
file tests/server/Peer.h '#pragma once' '#include "net/multi/wire/Frame.h"'
file tests/server/RouteTest.cpp '#include "server/Route.h"' '#include "support/engine/Fixture.h"' '#include "Peer.h"'
file tests/engine/TimeTest.cpp '#include "engine/Time.h"' '#include "support/engine/Fixture.h"'
file tests/net/SyncTest.cpp '#include "net/multi/Sync.h"' '#include "support/Game.h"' '#include "server/Peer.h"'
configure
"$layering" --build "$work/build" --jobs 3 "$work" >"$work/out" ||
    { cat "$work/out"; echo "a tree without a wrong reach was refused"; exit 1; }

# Then one wrong reach of each kind, each on a line of its own: first the forms that a reading of the text misses.
file src/core/Macro.cpp '#define HUD "ui/Hud.h"' '#include HUD'
ln -s ../ui/Hud.h "$work/src/core/Hud.h"
file src/core/Linked.cpp '#include "core/Hud.h"'
file extra/Reach.h '#pragma once' '#include "ui/Hud.h"'
file src/masterdata/Outside.cpp '#include "../../extra/Reach.h"'
file src/userdata/Digraph.cpp '%:include "ui/Hud.h"'
file src/net/api/Comment.cpp '# /* a note */ include "battle/Unit.h"'
file src/engine/Continued.cpp '#include \' '"core/Clock.h"'
file src/core/Table.inc '#include "ui/Hud.h"'
file src/core/Table.cpp '#include "core/Table.inc"'
# Then the plain ones.
file src/core/Reach.cpp '#include "core/Clock.h"' '' '#include "ui/Hud.h"' '#include "core/audio/Mixer.h"'
file src/masterdata/Rows.h '#pragma once' '#include "userdata/User.h"'
file src/net/api/Packet.cpp '#include "net/multi/Sync.h"'
file src/ui/Home.cpp '#include "app/scene/Title.h"'
file src/battle/Reach.cpp '#include <app/scene/Title.h>' '#include "Unit.h"' '#include <vector>' \
    '#include "server/Route.h"' '#include <tools/drive/Drive.cpp>' '#include "../../tests/support/Game.h"'
file src/core/Up.cpp '#include "audio/Mixer.h"'
file src/ui/Window.cpp '#include <SDL2/SDL_version.h>'
# Every file is compiled with the precompiled header, so it stands in the bottom layer.
file src/Precompiled.h '#pragma once' '#include "engine/Time.h"' '#include "ui/Hud.h"'
file src/server/Bad.cpp '#include "core/Clock.h"' '#include "net/api/Login.h"' '#include "core/audio/Mixer.h"'
file src/tools/drive/Reach.cpp '#include "server/Route.h"'
file tests/engine/GameTest.cpp '#include "support/Game.h"'
file tests/server/Player.h '#pragma once' '#include "server/Route.h"'
file tests/net/PlayerTest.cpp '#include "server/Player.h"'
configure
if "$layering" --build "$work/build" --jobs 3 "$work" >"$work/out" 2>"$work/err"; then
    echo "the wrong reaches passed"
    exit 1
fi
expected=(
    'src/Precompiled.h:3: includes ui/Hud.h: engine (Precompiled.h) may not include game, a layer above it'
    'src/battle/Reach.cpp:1: includes app/scene/Title.h: game (battle) may not include start-up, a layer above it'
    'src/battle/Reach.cpp:4: includes server/Route.h: game (battle) may not include server, which stands beside the layers'
    'src/battle/Reach.cpp:5: includes tools/drive/Drive.cpp: game (battle) may not include tools, which stands beside the layers'
    'src/battle/Reach.cpp:6: includes tests/support/Game.h: game (battle) may not include tests, which stand beside the layers'
    'src/core/Linked.cpp:1: includes ui/Hud.h: core may not include game, a layer above it'
    'src/core/Macro.cpp:1: includes ui/Hud.h: core may not include game, a layer above it'
    'src/core/Reach.cpp:3: includes ui/Hud.h: core may not include game, a layer above it'
    'src/core/Reach.cpp:4: includes core/audio/Mixer.h: core may not include core services, a layer above it'
    'src/core/Table.inc:1: includes ui/Hud.h: core may not include game, a layer above it'
    'src/core/Up.cpp:1: includes core/audio/Mixer.h: core may not include core services, a layer above it'
    'src/engine/Continued.cpp:2: includes core/Clock.h: engine may not include core, a layer above it'
    'src/masterdata/Outside.cpp:1: includes ui/Hud.h through extra/Reach.h: masterdata may not include game, a layer above it'
    'src/masterdata/Rows.h:2: includes userdata/User.h: masterdata may not include player data, a layer above it'
    'src/net/api/Comment.cpp:1: includes battle/Unit.h: player data (net) may not include game, a layer above it'
    'src/net/api/Packet.cpp:1: includes net/multi/Sync.h: player data (net) may not include game, a layer above it'
    'src/server/Bad.cpp:2: includes net/api/Login.h: server may include only engine, core, masterdata, net/api/records, net/multi/wire, server, not player data'
    'src/server/Bad.cpp:3: includes core/audio/Mixer.h: server may include only engine, core, masterdata, net/api/records, net/multi/wire, server, not core services'
    'src/tools/drive/Reach.cpp:1: includes server/Route.h: tools may include only every layer, tools/drive, not server'
    'src/ui/Home.cpp:1: includes app/scene/Title.h: game (ui) may not include start-up, a layer above it'
    'src/ui/Window.cpp:1: includes /usr/include/SDL2/SDL_version.h: only the engine includes SDL, GL, FreeType or curl'
    'src/userdata/Digraph.cpp:1: includes ui/Hud.h: player data (userdata) may not include game, a layer above it'
    'tests/engine/GameTest.cpp:1: includes battle/Unit.h through tests/support/Game.h: tests/engine may include only engine, not game'
    'tests/net/PlayerTest.cpp:1: includes server/Route.h through tests/server/Player.h: tests may include only every layer, not server'
)
if ! diff <(printf '%s\n' "${expected[@]}" | sort) <(sort "$work/out"); then
    echo "the refusals differ from the expected ones (above: < expected, > got)"
    exit 1
fi
grep -q "^${#expected[@]} include(s) against the layers" "$work/err" || { cat "$work/err"; exit 1; }
echo "layering: all wrong reaches refused"
