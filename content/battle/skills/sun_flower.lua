-- Sun Flower: the magician plants a sunflower on the far side of the arena, which rains sun beams on the ground round
-- the arena's middle while its sunlight strikes every enemy there.
local acts = require('battle.acts')
local flow = require('flow')
local melee = require('battle.melee_skills')
local objects = require('battle.objects')
local shells = require('battle.shells')
local skills = require('battle.skills')

local state, to = flow.state, flow.to
local blow = melee.blow
local ENDED = 'IsActionEnd'

local LIGHT = 4
local SUN_FLOWER = 4033
local FLOWER_NUMBER = 904

-- The flower opens, fires, and withers; the caster waits while it is busy. The skill's bundle carries it.
local flower = objects.declare {
    number = FLOWER_NUMBER, class = 'Om0904', prop = 'sunflower', shadow = 1.2, path = ('battle/skill/skill%04d_sunflower.asset'):format(SUN_FLOWER),
    setup = { PushWeight = 9999 },
    flow = objects.flow {
        state('Open') {
            objects.act('Om0904ActStart', 'appear', { Busy = true, Camera = { acts.camera('FocusSunflower') }, SE = { acts.sound('se_heal') } }),
            to('Fire', 'IsMotionEnd'),
        },
        state('Fire') { objects.act('Om0904ActLoop', 'pulse', { Busy = true }), to('Wither', ENDED) },
        state('Wither') { objects.act('Om0904ActEnd', 'vanish', { Busy = true }), to('Gone', ENDED) },
        state('Gone') { objects.act('OmActDefault', nil, { Busy = false, Camera = { acts.camera('FocusStage') } }) },
    },
}

-- The sunlight strikes round the arena's middle while the beams fall, and petals drift down through it.
local SUNLIGHT_FRAMES = 120
local petal = shells.setup({
    state('Fall') {
        acts.shell_act('ShlActSunFlowerParticleMove', { physics = { SpeedXZ = 0, SpeedY = -0.05 }, ActionVfx = { acts.vfx('efp_sun_12') }, Busy = false }),
        to('Die', 'IsActionEnd'),
    },
    shells.die(),
})
local function sunlight(rate)
    local petals = map({ { -3, 1 }, { 2, 3 }, { 0, -2 }, { 3.5, -1 }, { -2, -3.5 } }, function(at, index)
        return acts.spawn(petal, { Delay = 20 + 12 * index, Position = { at[1], 4, at[2] }, TurnTo = 'NONE' })
    end)
    return shells.setup({
        state('Shine') {
            acts.shell_act('ShlActSunFlowerAttack', {
                Timeout = SUNLIGHT_FRAMES, float0 = 1, float1 = 20, Shl = petals,
                collision = { acts.strike(blow(SUN_FLOWER, 'light', 's', rate, { MultiHit = 20, Blow = 10, NoSmash = true, HitDir = 'BLOW_SPREAD', Orientation = 'WIDE', Range = 'LONG' }), acts.sphere(4.5), 40, 110) },
            }),
            to('Die', 'IsTimeout'),
        },
        shells.die(),
    }, { BgCollisionSize = 0.2 })
end

local function planting(name, rate)
    return state(name) {
        acts.act('PlActSunFlowerAttackLoop', {
            motion = melee.motion('cast_l', nil, { vfx = { acts.vfx('efp_cast_light') }, se = { acts.sound('se_cast') } }),
            float0 = 6, Shl = { acts.spawn(sunlight(rate), { CreateType = 'NEVER' }) }, TurnTo = 'INPUT_DIR', physics = { SpeedXZ = 0 },
        }),
        to('End', 'IsActionEnd'),
    }
end

-- The tuning of the flower's beams for the highest, middle and lowest graphics levels.
local function beams(num) return { GroundOffset = { 0, 0, 0 }, VfxOffset = { 0, 2.3, 0.3 }, GroundHeight = -0.5, Num = num, NumAtOneTime = 2, vfxTime = 0, ReloadTime = 8, WaitTime = 10, TimeToImpact = 20, RadiusArray = { 1.5, 3, 4.5 }, RadiusRatio = 0.8, AngleUnit = 0.9, VfxScale = 1 } end

skills.define {
    id = SUN_FLOWER, name = 'サンフラワー', description = '闘技場に大きなひまわりを咲かせ、\n真ん中のまわりに陽の光を降らせる。', emoji = '🌻', element = LIGHT, mana = 3, power = 260, range = 30,
    effects = { 'efp_sun_02', 'efp_sun_06', 'efp_sun_10', 'efp_sun_11', 'efp_sun_12' },
    row = function() return { power_rate = 0, magic_flag = 1, magic_zero = 0 } end,
    adjust = obj('SunflowerAdjustParam') { lv1 = beams(14), lv2 = beams(10), lv3 = beams(6) },
    optional_assets = { flower },
    flow = {
        state('Start') { to('Bright', 'Effect1'), to('Plain') },
        planting('Plain', 25), planting('Bright', 35),
    },
}
