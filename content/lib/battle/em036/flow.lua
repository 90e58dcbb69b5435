-- The poison boss's graphs, one for each element's gimmicks, on the shared skeleton: a wood one plants mushrooms,
-- inhales their poison and goes berserk; a fire one stands in its flame barrier among bomber rocks and, low behind
-- it, sets its frenzy rocks rolling and sweeps the arena with hell fire.
local acts = require('battle.acts')
local bosses = require('battle.bosses')
local flow = require('flow')
local shells = require('battle.em036.shells')

local state, to, act, sphere, strike, is = flow.state, flow.to, acts.act, acts.sphere, acts.strike, bosses.is

local MOVE, BITE, TAIL, ROLL, AROUND, MOVE_ROLL = 1001, 1002, 1003, 1004, 1005, 1006
local BERSERK, SET_MUSHROOM, BREATH, MODE_CHANGE, SKILL1 = 1010, 1011, 1012, 1013, 1014
local SET_ROCK, FRENSY_SET, FRENSY, BOMBER_AROUND = 1020, 1021, 1023, 1025
local BERSERK_MODE = 'Mode == 1'
local VERY_HARD = 'AppearType == 3602'
local ENDED, ABORTED = 'IsActionEnd', 'IsActionAbort'
local RUN_FRAMES = 400 -- the runs whose end is their own get a time-out all the same

local function later(setup, fields) return acts.spawn(setup, merge({ CreateType = 'NEVER' }, fields)) end

-- `body` is the clip of the boss's own shape, which every attack's collision keeps; `element` is 'wood' or 'fire'.
return function(body, element)
    local is_wood = element == 'wood'
    local function attack(motion, fields, ...)
        return merge({
            motions = { merge(motion, { collision = { body, ... } }), 'fw' }, ActionType = 'ATTACK', physics = { SpeedXZ = 0 },
        }, fields)
    end
    local function hit(kind, weight, skill, fields)
        return acts.attack(merge({ kind = kind, weight = weight, SkillId = shells.skills[skill] }, fields))
    end
    local bite = hit('slash', 'l', 'bite')
    local lash = hit('blunt', 'l', 'tail')
    -- A wood boss rolls with the poisoned entry of its roll's pool.
    local roll = hit('blunt', 'm', 'roll', { AttackParamPool = { hit('wood', 'm', 'roll', { PoisonValue = 40 }) } })
    local tackle = hit('blunt', 'm', 'bite', { AttackName = 'dash_l' })
    local ring = hit('wood', 'l', 'poison', { Range = 'LONG', PoisonValue = 60 })
    local flinch = function(name, back)
        return state(name) { act('Em036ActShrink', { motion = 'dm_f', ActionType = 'SHRINK' }), to(back, ENDED) }
    end
    local waiting = function(motion) return merge(bosses.waiting, { motion = { motion, keep = true } }) end
    local run = function(vfx) return { 'crawl', se = { acts.sound('se_dash') }, vfx = { acts.vfx(vfx or 'efp_em004rush_00') }, collision = { body, strike(tackle, sphere(1.8, 1.2)) } } end
    local ball = later(shells.poison_ball, { Delay = 24, IntParam = { 8, 6, 0, 4 } })

    local blows = {
        state('dash_l') {
            act('Em036ActDashLoop', { motions = { run(), 'dash_e' }, ActionType = 'MOVE', Timeout = RUN_FRAMES }),
            to('dash_e', ENDED), to('dash_e', 'IsTimeout'),
        },
        state('dash_e') {
            act('Em036ActDashEnd', { motions = { 'dash_e', 'fw' } }),
            to('atk_roll', ENDED, is(MOVE_ROLL)), is_wood and to('poison_atk', ENDED, BERSERK_MODE), to('atk_bite', ENDED),
        },
        state('atk_bite') {
            act('Em036ActAtk', attack({ 'chomp', se = { acts.sound('se_swing_l', 22) }, vfx = { acts.burst('efp_em023_bite', 24) } }, nil,
                strike(bite, sphere(2.2, 2.6), 24, 32))),
            not is_wood and to('check_rock', ENDED), to('ChangeTurn', ENDED),
        },
        state('atk_tail') {
            act('Em036ActAtkTail', attack({ 'lash', se = { acts.sound('se_swing_l', 16) }, quake = { acts.quake(0.15, 12, { StartFrame = 20 }) } }, nil,
                strike(lash, sphere(2.6, -3), 16, 30))),
            not is_wood and to('check_rock', ENDED), to('ChangeTurn', ENDED),
        },
        state('atk_roll') {
            act('Em036ActAtkRoll', attack({ 'coil', se = { acts.sound('se_swing_l', 10) } }, nil, strike(roll, sphere(3.4), 12, 40))),
            not is_wood and to('check_rock', ENDED), to('ChangeTurn', ENDED),
        },
        -- Two attacks, then an announced run round the arena.
        state('sp02_sign_s') { act('Em036ActSp02SignStart', { motion = { 'sign_s', se = { acts.sound('se_roar', 0) } }, physics = { SpeedXZ = 0 } }), to('sp02_sign_l', ENDED) },
        state('sp02_sign_l') { act('Em036ActSp02SignLoop', waiting('sign_l')), to('dash_around_l', ENDED) },
        flinch('dm_sp02_sign', 'sp02_sign_l'),
        state('dash_around_l') {
            act('Em036ActDashAroundStageLoop', { motions = { run('efp_em004rush_00'), 'dash_e' }, ActionType = 'MOVE', Timeout = RUN_FRAMES }),
            to('dash_around_e', ENDED), to('dash_around_e', 'IsTimeout'),
        },
        state('dash_around_e') {
            act('Em036ActDashAroundStageEnd', { motions = { 'dash_e', 'fw' } }),
            is_wood and to('sp02_atk', ENDED, BERSERK_MODE), not is_wood and to('check_rock', ENDED), to('ChangeTurn', ENDED),
        },
        -- Berserk, it ends its run with a ring of poison balls about the most crowded player.
        state('sp02_atk') {
            act('Em036ActSp02Atk', attack({ 'throw', se = { acts.sound('se_cast', 20) } }, { Shl = { ball } })),
            to('ChangeTurn', ENDED),
        },
    }

    local wood = {
        state('set_mushroom') {
            act('Em036ActSetMushroom', { motions = { { 'plant', se = { acts.sound('se_cast', 60) }, quake = { acts.quake(0.15, 14, { StartFrame = 92 }) } }, 'fw' }, physics = { SpeedXZ = 0 } }),
            -- At its lowest it plants mushrooms that burst at once, and throws at every player.
            to('sp02_sign_s_v2', ENDED), to('ChangeTurn', ABORTED),
        },
        state('sp02_sign_s_v2') { act('Em036ActSp02SignStartV2', { motion = { 'sign_s', se = { acts.sound('se_cast', 0) } }, physics = { SpeedXZ = 0 } }), to('sp02_sign_l_v2', ENDED) },
        state('sp02_sign_l_v2') { act('Em036ActSp02SignLoopV2', waiting('sign_l')), to('sp02_atk_v2', ENDED) },
        flinch('dm_sp02_sign_v2', 'sp02_sign_l_v2'),
        state('sp02_atk_v2') {
            act('Em036ActSp02AtkV2', attack({ 'throw', se = { acts.sound('se_cast', 20) } }, { Shl = { later(shells.poison_ball, { Delay = 24, IntParam = { 0, 1, 0, 0 } }) } })),
            to('ChangeTurn', ENDED),
        },
        state('mode_change') {
            act('Em036ActModeChange', {
                motions = { { 'inhale', se = { acts.sound('se_roar', 130) }, vfx = { acts.burst('efp_poisonsmoke_01', 130) } }, 'fw' },
                physics = { SpeedXZ = 0 }, Shl = { acts.spawn(shells.poison_mist, { Delay = 130, KillType = 'KEEP' }) },
            }),
            to('sp01_sign_s', is(SKILL1)), to('sp01_atk_2', ENDED), to('ChangeTurn', ABORTED),
        },
        -- Fresh in its berserk mode, it roars and throws a ring of balls about itself.
        state('sp01_sign_s') { act('Em036ActSp01SignStart', { motion = { 'roar', se = { acts.sound('se_roar', 20) } }, physics = { SpeedXZ = 0 } }), to('sp01_atk_1', ENDED) },
        state('sp01_atk_1') { act('Em036ActSp01Atk', attack({ 'throw', se = { acts.sound('se_cast', 20) } }, { Shl = { ball } })), to('ChangeTurn', ENDED) },
        -- Inhaling again while berserk, it throws on one of its patterns.
        state('sp01_atk_2') {
            act('Em036ActSp01AtkV2', attack({ 'throw', se = { acts.sound('se_cast', 20) } }, { Shl = { later(shells.poison_ball, { Delay = 20, IntParam = { 6, 6, 0, 0 } }) } })),
            to('ChangeTurn', ENDED),
        },
        state('think_normal') {
            act('Em036ActNormalMode'),
            flow.immediately('dash_l', is(MOVE)), flow.immediately('atk_bite', is(BITE)), flow.immediately('atk_tail', is(TAIL)),
            flow.immediately('atk_roll', is(ROLL)), flow.immediately('set_mushroom', is(SET_MUSHROOM)), flow.immediately('mode_change', is(MODE_CHANGE)),
        },
        state('berserk_think') {
            act('Em036ActBerserkMode'),
            flow.immediately('dash_l', is(MOVE)), flow.immediately('dash_l', is(MOVE_ROLL)), flow.immediately('sp02_sign_s', is(AROUND)),
            flow.immediately('sp03_sign_s', is(BREATH)),
        },
        state('poison_atk') {
            act('Em036ActPoisonAtk', attack({ 'roar', se = { acts.sound('se_roar', 10) }, vfx = { acts.burst('efp_em023_burst_wood', 18) } }, nil, strike(ring, sphere(4.5), 18, 26))),
            to('ChangeTurn', ENDED),
        },
        -- The three-way breath: announced, held a turn, and breathed ahead and to either side.
        state('sp03_sign_s') { act('Em036ActSp03SignStart', { motion = { 'sign_s', se = { acts.sound('se_cast', 0) } }, physics = { SpeedXZ = 0 } }), to('sp03_sign_l', ENDED) },
        state('sp03_sign_l') { act('Em036ActSp03SignLoop', waiting('sign_l')), to('sp03_atk', ENDED) },
        flinch('dm_sp03_sign', 'sp03_sign_l'),
        state('sp03_atk') {
            act('Em036ActSp03Atk', {
                motions = { { 'breath3', vfx = { acts.vfx('efp_em036_breath', 200) }, se = { acts.sound('se_fire', 30) } }, 'fw' }, physics = { SpeedXZ = 0 },
                Shl = { later(shells.breath, { Position = { 0, 1.2, 2.2 } }) }, float0 = 30, float1 = 34, float2 = 90, float3 = 3,
            }),
            to('ChangeTurn', ENDED),
        },
    }

    local fire_rocks = {
        -- After each blow the fire basilisk tops its rocks up, once none of them is on the move.
        state('check_rock') { act('Em036ActCheckRock', { motion = { 'fw', keep = true }, Busy = true, Timeout = 180 }), to('set_rock', is(SET_ROCK)), to('ChangeTurn', ENDED), to('ChangeTurn', 'IsTimeout') },
        state('init_fire') {
            act('Em036ActFlameBarrier', { motions = { { 'flare', se = { acts.sound('se_roar', 40) } }, 'fw' }, physics = { SpeedXZ = 0 } }),
            to('fw', ENDED),
        },
        state('set_rock') {
            act('Em036ActFlameBarrier', { motions = { { 'flare', se = { acts.sound('se_roar', 40) } }, 'fw' }, physics = { SpeedXZ = 0 } }),
            to('ChangeTurn', ENDED),
        },
        -- Two attacks, then a ring of rocks is laid and the boss runs round through them.
        state('rock_around_sign_s') { act('Em036ActBomberAroundSignStart', { motion = { 'sign_s', se = { acts.sound('se_roar', 0) } }, physics = { SpeedXZ = 0 } }), to('rock_around_sign_l', ENDED) },
        state('rock_around_sign_l') { act('Em036ActBomberAroundSignLoop', waiting('sign_l')), to('set_flame_barrier', ENDED) },
        flinch('dm_rock_around_sign', 'rock_around_sign_l'),
        state('set_flame_barrier') {
            act('Em036ActFlameBarrier', { motions = { { 'flare', se = { acts.sound('se_roar', 40) } }, 'fw' }, physics = { SpeedXZ = 0 }, bool0 = true }),
            to('dash_around_l', ENDED),
        },
        -- The frenzy: to the wall, the barrier and an arc of rocks, then those marked are launched and hell fire sweeps the arena.
        state('frensy_mode_dash') {
            act('Em036ActFrensyModeDash', { motions = { 'fw', run('efp_em004rush_00') }, ActionPhysicsParam = { SpeedXZ = { Value = 9 } }, float1 = 0.5, ActionType = 'MOVE', Timeout = RUN_FRAMES }),
            to('frensy_think', ENDED), to('frensy_think', 'IsTimeout'),
        },
        state('frensy_think') { act('Em036ActFrensyModeThink'), flow.immediately('frensy_mode_set', is(FRENSY_SET)) },
        state('frensy_mode_set') {
            act('Em036ActFrensyModeSet', { motions = { { 'flare', se = { acts.sound('se_roar', 40) } }, 'fw' }, physics = { SpeedXZ = 0 } }),
            to('frensy_mode_sign_s', ENDED),
        },
        state('frensy_mode_sign_s') { act('Em036ActFrensyModeSignStart', { motion = { 'sign_s', se = { acts.sound('se_cast', 0) } }, physics = { SpeedXZ = 0 } }), to('frensy_mode_sign_l', ENDED) },
        state('frensy_mode_sign_l') { act('Em036ActFrensyModeSignLoop', waiting('sign_l')), to('frensy_mode_atk', ENDED) },
        flinch('dm_frensy_mode_sign', 'frensy_mode_sign_l'),
        state('frensy_mode_atk') {
            act('Em036ActFrensyModeAtk', { motions = { { 'roar', se = { acts.sound('se_roar', 10) } }, 'fw' }, physics = { SpeedXZ = 0 }, float0 = 20 }),
            to('hell_fire', ENDED),
        },
        state('hell_fire') {
            act('Em036ActHellFire', {
                motions = { { 'flare', se = { acts.sound('se_fire', 40) }, quake = { acts.quake(0.2, 30, { StartFrame = 40 }) } }, 'fw' },
                physics = { SpeedXZ = 0 }, Camera = { acts.camera('FocusStage') },
                Shl = { acts.spawn(shells.hell_fire, { Delay = 40 }), acts.spawn(shells.hell_flame, { Delay = 10, Position = { 0, 0, 0 } }) },
            }),
            to('rush_l', ENDED),
        },
        -- After the sweep it rushes on along its facing, through whatever rocks are left.
        state('rush_l') {
            act('Em036ActRushLoop', { motions = { run(), 'dash_e' }, ActionPhysicsParam = { SpeedXZ = { Value = 9 } }, float0 = 1.2, ActionType = 'MOVE', Timeout = RUN_FRAMES }),
            to('dash_e_rush', ENDED), to('dash_e_rush', 'IsTimeout'),
        },
        state('dash_e_rush') { act('Em036ActDashEnd', { motions = { 'dash_e', 'fw' } }), to('ChangeTurn', ENDED) },
    }

    local controllers = { later(shells.mushroom_ctrl), later(shells.rock_ctrl) }
    return bosses.flow {
        family = 'Em036',
        classes = {
            Think = is_wood and 'Em036ActThink' or 'Em036ActThinkFire', ShrinkWithoutSign = 'Em036ActShrink',
            ChangeTurn = 'Em036ActChangeTurn', DamageEnd = 'Em036ActDamageEnd',
        },
        fw = { Shl = controllers }, down_fw = { Shl = controllers },
        -- The very hard wood basilisk thinks by mode, with the pair of thinks that keep the two modes apart.
        before_think = is_wood and { to('think_normal', ENDED, VERY_HARD, '!IsDead', 'Mode == 0'), to('berserk_think', ENDED, VERY_HARD, '!IsDead') } or nil,
        ints = { 'Mode', 'PoisonLevel' },
        decisions = is_wood and {
            { MOVE, 'dash_l' }, { BITE, 'atk_bite' }, { TAIL, 'atk_tail' }, { ROLL, 'atk_roll' }, { AROUND, 'sp02_sign_s' },
            { BERSERK, 'berserk_think' }, { SET_MUSHROOM, 'set_mushroom' }, { MODE_CHANGE, 'mode_change' },
        } or {
            { MOVE, 'dash_l' }, { BITE, 'atk_bite' }, { TAIL, 'atk_tail' }, { ROLL, 'atk_roll' },
            { BOMBER_AROUND, 'rock_around_sign_s' }, { FRENSY, 'frensy_mode_dash' },
        },
        blows, is_wood and wood or fire_rocks,
    }
end
