-- The battle's HUD and its pickup collector.
local ui = require('ui.kit')
local layers = require('art.layers')
local top_menu = require('ui.battle_hud.top_menu')
local skills = require('ui.battle_hud.skills')
local overhead = require('ui.battle_hud.overhead')
local gauges = require('ui.battle_hud.gauges')
local demos = require('ui.battle_hud.demos')
local menus = require('ui.battle_hud.menus')
local messages = require('ui.battle_hud.messages')
local stamps = require('ui.battle_hud.stamps')

local collector = template('hud/battle/collector.prefab', node('BattleSubHudCollector') {
    obj('BattleSubHudCollector') { Root = node_ref('pickups'), CollectorCamera = node_ref('camera'), CollectTime = { 0.45, 0.7 } },
    node('Pickups') { Id = 'pickups', Layer = layers.Overlay },
    node('CollectorCamera') {
        Id = 'camera',
        obj('Camera') { Orthographic = true, NearClip = -50, FarClip = 300, Depth = 8, Clear = 'DepthOnly', CullingMask = layers.mask('Overlay') },
    },
})

-- What a boss's introduction hides.
local function hideable(name, children) return ui.group { name = name, bind = 'HideCanvas[]', alpha = 1, children } end

local boss_gauge = gauges.boss()
local combo = gauges.combo()
local skill_menu, first_skill_button = skills.menu()
local stamp = stamps.stamp()
local events = gauges.events()
template('hud/prefab/battle_hud_root.prefab', node('BattleHud') {
    obj('BattleSubHudManager') { CollectorPrefab = collector },
    ui.menu('BattleHudManager') {
        order = 'hud',
        ui.canvas {
            bind = 'RootCanvas', TimeControl = 'UNSCALED',
            hideable('Field', { combo }),
            hideable('Controls', { top_menu(), boss_gauge, events }),
            -- The tutorial's arrow runs under the plates, so that it never hides a turn count.
            messages.hide_panel(), messages.finger(first_skill_button),
            hideable('Plates', { overhead.plates(boss_gauge, events) }),
            hideable('Numbers', overhead.numbers(boss_gauge, stamp, combo)),
            -- The turn's total stays readable over the smash words that fly across it.
            hideable('Total', { gauges.total_damage() }),
            messages.way_to_use_magic(),
            -- The skill buttons come over the stamps offered at the foot of the screen, so that a hero's turn can
            -- always choose a skill.
            stamps.menu(stamp), hideable('Skills', { skill_menu }), demos.wipe_out(), demos.announcements(), messages.boss(), menus.continue(), demos.wipe(),
        },
        ui.canvas {
            bind = 'AvoidEffectCanvas', TimeControl = 'UNSCALED', TransitionTimeStart = 0,
            demos.cut_in(), messages.tutorial(), menus.pause(),
        },
    },
})
