-- The screen of a dungeon of the newer kind.
local dungeon_map = require('quest.dungeon_map')
local parts = require('quest.parts')
local ui = require('ui.kit')

local ROOT, DUNGEON, FIRST_REWARD, OPEN_CONDITIONS = 0, 1, 2, 3

local function note(words, field) return ui.text { words, bind = field, anchor = 'top', at = { 0, -84 }, size = { 800, 60 } } end

template('hud/prefab/dungeon_menu_root.prefab', ui.menu('DungeonMenu') {
    id = 'DungeonMenu',
    ui.canvas {
        slot = ROOT,
        ui.canvas { slot = DUNGEON, dungeon_map.new { bind = 'Map', menu = node_ref('DungeonMenu') } },
        parts.reward_window(FIRST_REWARD),
        parts.conditions_window(OPEN_CONDITIONS, {
            note('次の条件を満たすと挑戦できます', 'DungeonOpenConditionNortification'),
            note('この先はまだ公開されていません', 'DungeonOpenConditionUnrelease'),
        }),
    },
    parts.originals { parts.reward_row() },
})
