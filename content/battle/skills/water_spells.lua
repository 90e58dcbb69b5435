-- The magician's water: Aqua Tornado, which the legendary magician rides, and Aqua Geyser's jet to the wall.
local acts = require('battle.acts')
local casting = require('battle.casting')
local flow = require('flow')
local flows = require('battle.player_flows')
local melee = require('battle.melee_skills')
local shells = require('battle.shells')
local skills = require('battle.skills')

local state, to = flow.state, flow.to
local blow, spell, released = melee.blow, casting.spell, casting.released

local WATER = 2
local AQUA_TORNADO, AQUA_GEYSER = 4026, 4028
local SPLASH_PRESS = 4017

-- Aqua Tornado ----------------------------------------------------------------------------------------------------------

-- The tornado runs to where the flick sends it, halts as it passes the first enemy it touches or meets a wall, and
-- stands there spinning wider. The legendary tornado waits for its caster to leap on, and carries it along.
local TORNADO_STAY = 90
local TORNADO_RADIUS = 1.3
local whirl = blow(AQUA_TORNADO, 'water', 's', 10, { MultiHit = 10, Blow = 10, NoSmash = true, HitDir = 'BLOW_SPREAD', Orientation = 'WIDE' })
local standing = acts.collision { acts.strike(blow(AQUA_TORNADO, 'water', 's', 14, { MultiHit = 8, Blow = 20, NoSmash = true, HitDir = 'BLOW_SPREAD', Orientation = 'WIDE' }), acts.sphere(1.8)) }
local unused = acts.collision {}
local tornado = shells.setup({
    state('Move') {
        acts.shell_act('ShlActAquaTornadoMove', {
            physics = { SpeedXZ = 0.2 }, Timeout = TORNADO_STAY,
            collision = { acts.strike(whirl, acts.sphere(TORNADO_RADIUS)), flows.sensor(acts.sphere(TORNADO_RADIUS), 'WIDE') },
            -- The fifth of the pool is what the tornado strikes with once it stands.
            CollisionSequencePool = { unused, unused, unused, unused, standing },
            ActionVfx = { acts.vfx('efp_aquatornado_00') }, SE = { acts.sound('se_tornado') },
        }),
        to('Finish', 'IsActionEnd'),
    },
    state('Finish') {
        acts.shell_act('ShlActAquaTornadoFinish', {
            physics = { SpeedXZ = 0 }, Timeout = 16,
            collision = { acts.strike(blow(AQUA_TORNADO, 'water', 'l', 100, { HitDir = 'BLOW_SPREAD', Orientation = 'WIDE' }), acts.sphere(2.2), 0, 6) },
            BodyVfx = { acts.burst('efp_babbleball_04') }, SE = { acts.sound('hit_water_03') },
        }),
        to('Die', 'IsTimeout'),
    },
    shells.die(),
    bools = { 'Effect1' }, ints = { EffectId1 = AQUA_TORNADO * 10 + 1 },
}, { BgCollisionSize = 0.8 })

skills.define {
    id = AQUA_TORNADO, name = 'アクアトルネード', description = '水の竜巻を走らせ、\n最初に触れた敵の前で渦を巻かせる。', emoji = '🌪️', element = WATER, mana = 3, power = 250, range = 8,
    effects = { 'efp_aquatornado_00', 'efp_babbleball_04' }, row = casting.magic_row,
    flow = {
        state('Start') {
            acts.act('PlActAcuaTornado', {
                motions = {
                    melee.motion('cast', nil, { vfx = { acts.vfx('efp_cast_water') }, se = { acts.sound('se_cast') } }),
                    melee.motion('cast_l', nil, { vfx = { acts.vfx('efp_cast_water') } }), melee.motion('cast_e'),
                },
                -- The plain caster watches for a second and a half; the legendary one leaps after two thirds of one.
                float0 = 1, float2 = 40, float3 = 90,
                Shl = { acts.spawn(tornado, { Delay = 18, Position = { 0, 0, 1.2 } }) },
                TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 }, Camera = { acts.camera('FocusAll') },
            }),
            to('End', 'IsActionEnd'),
        },
    },
}

-- Aqua Geyser -----------------------------------------------------------------------------------------------------------

-- A jet of water shoots from the caster to the wall. By every enemy on its line a blow of water rises and throws the
-- enemy out of the jet, to the side it stands on; the legendary jet's blows strike harder and chill.
local function geyser(rate, freeze)
    local burst = shells.setup({
        state('Strike') {
            acts.shell_act('ShlActAquaGeyserAttack', {
                Timeout = 10, collision = { acts.strike(blow(AQUA_GEYSER, 'water', 'l', rate, { FreezeValue = freeze, Orientation = 'WIDE' }), acts.sphere(1.5), 0, 5) },
                BodyVfx = { acts.burst('efp_aquageyser_01') }, SE = { acts.sound('hit_water_03') },
            }),
            to('Die', 'IsTimeout'),
        },
        shells.die(),
    })
    return shells.setup({
        state('Start') {
            acts.shell_act('ShlActAquaGeyserStart', { physics = { SpeedXZ = 0 }, Timeout = 8, ActionVfx = { acts.burst('efp_aquageyser_00') }, SE = { acts.sound('se_beam') } }),
            to('Check', 'IsTimeout'),
        },
        state('Check') {
            acts.shell_act('ShlActAquaGeyserCheck', { physics = { SpeedXZ = 1.2 }, Timeout = 30, collision = { flows.sensor(acts.sphere(0.7), 'WIDE') } }),
            to('Move', 'IsHitScr'), to('Move', 'IsTimeout'),
        },
        state('Move') {
            acts.shell_act('ShlActAquaGeyserMove', {
                physics = { SpeedXZ = 0.8 }, Timeout = 80, collision = { flows.sensor(acts.sphere(1.1), 'WIDE') },
                Shl = { acts.spawn(burst, { CreateType = 'NEVER' }) },
            }),
            to('Die', 'IsActionEnd'), to('Die', 'IsTimeout'),
        },
        shells.die { physics = { SpeedXZ = 0 }, ActionVfx = { acts.burst('efp_babbleball_04') } },
    }, { ClassName = 'ShlAquaGeyser', BgCollisionSize = 0.4 })
end

local GEYSER_FRAMES = 14
skills.define {
    id = AQUA_GEYSER, name = 'アクアガイザー', description = '壁まで届く水流を放ち、\n流れの上の敵を横へはじき飛ばす。', emoji = '⛲', element = WATER, mana = 3, power = 260, range = 20,
    effects = { 'efp_aquageyser_00', 'efp_aquageyser_01', 'efp_aquagaither_00', 'efp_babbleball_04' }, row = casting.magic_row,
    flow = {
        state('Start') { to('Chilling', 'Effect1'), to('Jet') },
        spell('Jet', nil, { circle = 'efp_cast_water', frames = GEYSER_FRAMES, shells = { released(geyser(100, 0), GEYSER_FRAMES) } }),
        spell('Chilling', nil, { circle = 'efp_cast_water', frames = GEYSER_FRAMES, shells = { released(geyser(120, 40), GEYSER_FRAMES) } }),
    },
}

-- Splash Press ----------------------------------------------------------------------------------------------------------

-- A wall of water sweeps over the arena along the flick, carries off whom it strikes and washes away every shell that
-- water puts out, and the fires of the caster's side. The legendary wave falls back against the flick once more.
local PRESS_HALF = 13
-- Only whom the wave strikes stops for the hit: the wave rolls on, and strikes whoever stands just behind.
local function press_hit(rate)
    return shells.setup({
        state('Hit') {
            acts.shell_act('ShlActSplashPressHit', {
                collision = { acts.strike(blow(SPLASH_PRESS, 'water', 'm', rate, { Blow = 30, HitDir = 'BLOW_FORWARD', Orientation = 'WIDE', Range = 'LONG', HitStopDeltaType = 'OTHER' }), acts.capsule(1.2, { -PRESS_HALF, 0, 0 }, { PRESS_HALF, 0, 0 })) },
                Timeout = 210,
            }),
            to('Die', 'IsTimeout'),
        },
        shells.die(),
    }, { BgCollisionSize = 0.1 })
end
local function press(rate, back)
    local hit = press_hit(rate)
    local states = {
        state('Go') {
            acts.shell_act('ShlActSplashPressGo', { Shl = { acts.spawn(hit) }, SE = { acts.sound('se_bubble'), acts.sound('hit_water_03', 20) }, Quake = { acts.quake(0.08, 30) } }),
            to(back and 'Return' or 'Die', 'IsActionEnd'),
        },
        shells.die(),
    }
    if back then
        table.insert(states, 2, state('Return') {
            acts.shell_act('ShlActSplashPressReturn', { Shl = { acts.spawn(hit) }, SE = { acts.sound('se_bubble') } }),
            to('Die', 'IsActionEnd'),
        })
    end
    return shells.setup(states, { ClassName = 'ShlSplashPress', BgCollisionSize = 0.1 })
end

local PRESS_FRAMES = 24
skills.define {
    id = SPLASH_PRESS, name = 'スプラッシュプレス', description = '大波で闘技場を押し流し、\n敵をさらって燃える炎を消す。', emoji = '🌊', element = WATER, mana = 3, power = 260, range = 20,
    effects = { 'efp_wnd01_22', 'efp_wnd01_23', 'efp_wnd01_24', 'efp_wnd01_52' }, row = casting.magic_row,
    flow = {
        state('Start') { to('Breath', 'Effect1'), to('Press') },
        spell('Press', nil, { circle = 'efp_cast_water', frames = PRESS_FRAMES, release_se = 'se_bubble', shells = { released(press(100, false), PRESS_FRAMES, { Position = { 0, 0, 0 }}) } }),
        spell('Breath', nil, { circle = 'efp_cast_water', frames = PRESS_FRAMES, release_se = 'se_bubble', shells = { released(press(110, true), PRESS_FRAMES, { Position = { 0, 0, 0 }}) } }),
    },
}
