-- The ice dragon's graph: the shared skeleton with its bite, tail, ring, dashes, the event quests' double attack,
-- the fire cycle of a fire dragon and the dark dragon's prisons.
local acts = require('battle.acts')
local bosses = require('battle.bosses')
local flow = require('flow')
local shells = require('battle.em004.shells')

local state, to, act, sphere, strike, is = flow.state, flow.to, acts.act, acts.sphere, acts.strike, bosses.is

local MOVE, ATTACK, SKILL1, SKILL2, TACKLE, HARD_SKILL1, SKILL2_NOW = 1001, 1002, 1003, 1004, 1005, 1006, 1007
local PRISON_ROLL, PRISON_ROLL_MOVE, PUNISHMENT, WATER, WOOD = 1050, 1051, 1052, 2002, 2003
local FIRE, DARK = 'EnemyElement == 1', 'EnemyElement == 5'
local ENDED, ABORTED = 'IsActionEnd', 'IsActionAbort'
local RUN_FRAMES = 300 -- the runs whose end is their own get a time-out all the same

-- `body` is the clip of the dragon's own shape, which every attack's collision keeps; `variant` is 'normal' or
-- 'wearing' (the dragon that puts its ice back on after every get-up).
return function(body, variant)
    local function attack(motion, fields, ...)
        return merge({
            motions = { merge(motion, { collision = { body, ... } }), 'fw' }, ActionType = 'ATTACK', physics = { SpeedXZ = 0 },
        }, fields)
    end
    local function later(setup) return acts.spawn(setup, { CreateType = 'NEVER' }) end
    -- A chain's end: the dark dragon decides whether its prison roll follows; every other dragon ends its turn.
    local function finish(...) return { to('dark_end_turn', ENDED, DARK), to('ChangeTurn', ENDED), ... } end
    local function hit(kind, weight, skill, fields)
        local base = merge({ kind = kind, weight = weight, SkillId = shells.skills[skill] }, fields)
        -- Entry n of the pool is the attack of element n; the fire hits take entry 0 of their own.
        local pool = { acts.attack(base) }
        for _, element in ipairs { 'fire', 'water', 'wood', 'light', 'dark' } do
            pool[#pool + 1] = acts.attack(merge(base, {
                kind = element, BurningValue = element == 'fire' and 30 or nil, FreezeValue = element == 'water' and 20 or nil,
                PoisonValue = element == 'wood' and 20 or nil,
                AttackParamPool = element == 'fire' and { acts.attack(merge(base, { kind = 'fire', BurningValue = 60 })) } or nil,
            }))
        end
        return acts.attack(merge(base, { AttackParamPool = pool }))
    end
    local flinch = function(back) return act('Em004ActShrink', { motion = 'dm_f', ActionType = 'SHRINK' }), to(back, ENDED) end
    local run = { 'gallop', se = { acts.sound('se_dash') }, vfx = { acts.vfx('efp_em004rush_00') } }
    local tackle = hit('blunt', 'm', 'bite', { AttackName = 'dash_l' })
    local bite = hit('slash', 'l', 'bite')
    local lash = hit('blunt', 'l', 'tail')
    -- In an event quest the ring strikes with the harder entry of its pool.
    local ring = acts.attack {
        kind = 'dark', weight = 'l', SkillId = shells.skills.ring, Range = 'LONG',
        AttackParamPool = { acts.attack { kind = 'dark', weight = 'l', SkillId = shells.skills.ring, Range = 'LONG', AttackRate = 140 } },
    }
    local roll = hit('blunt', 'm', 'tail', { AttackName = 'prison_roll' })

    local function dash(name, class, fields)
        return act(class, merge({
            motions = { merge(run, { collision = { body, strike(tackle, sphere(1.6, 0.8)) } }), 'dash_e' },
            ActionType = 'MOVE', Shl = { later(shells.flame) }, CollisionSequencePool = { acts.collision { body, strike(tackle, sphere(2.2, 0.8)) } },
            Timeout = RUN_FRAMES,
        }, fields))
    end

    local melee = {
        state('dash_l') { dash('dash_l', 'Em004ActDashLoop'), to('atk', is(ATTACK)), to('dash_e', ENDED), to('dash_e', 'IsTimeout') },
        state('dash_e') { act('Em004ActDashEnd', { motions = { 'dash_e', 'fw' } }), finish() },
        state('atk') {
            act('Em004ActAtk', attack({ 'chomp', se = { acts.sound('se_swing_l', 22) }, vfx = { acts.burst('efp_em023_bite', 24) } },
                { Shl = { later(shells.flame) } }, strike(bite, sphere(2.2, 2.6), 24, 32))),
            finish(),
        },
        state('sp01_atk') {
            act('Em004ActSp01Atk', attack({ 'lash', se = { acts.sound('se_swing_l', 16) }, quake = { acts.quake(0.15, 12, { StartFrame = 20 }) } },
                { Shl = { later(shells.flame) } }, strike(lash, sphere(2.4, -2.8), 16, 30))),
            finish(),
        },
        state('sp01_atk_hard') {
            act('Em004ActSp01Atk', attack({ 'lash', se = { acts.sound('se_swing_l', 16) } }, {
                Shl = { later(shells.tail_rock), merge(later(shells.tail_rock), { Rotation = { 0, 30, 0 } }), merge(later(shells.tail_rock), { Rotation = { 0, -30, 0 } }) },
            }, strike(lash, sphere(2.4, -2.8), 16, 30))),
            finish(),
        },
    }

    -- The ring: announced with a ring of its reach, held over the players' turns, struck on the dragon's next turn.
    local ring_chain = {
        state('sp02_s') { act('Em004ActSp02SignStart', { motion = { 'sign_s', se = { acts.sound('se_cast', 0) } }, physics = { SpeedXZ = 0 } }), to('sp02_l', ENDED) },
        state('sp02_l') {
            act('Em004ActSp02SignLoop', merge(bosses.waiting, { motions = { 'sign_l', 'sign_l' } })),
            to('sp02_atk_hard', 'ToCounter'),
            to('sp02_atk', ENDED),
        },
        state('dm_sp02_sign') { flinch('sp02_l') },
        state('sp02_atk') {
            act('Em004ActSp02Atk', attack({ 'stamp', se = { acts.sound('attack_em_gravity_hit_02', 24) }, vfx = { acts.burst('efp_em004_ring', 24) },
                quake = { acts.quake(0.3, 20, { StartFrame = 24 }) } }, { Camera = { acts.camera('FocusStage') } }, strike(ring, sphere(8.2), 24, 30))),
            finish(),
        },
        state('sp02_atk_hard') {
            act('Em004ActSp02Atk', attack({ 'stamp', se = { acts.sound('attack_em_gravity_hit_02', 24) }, vfx = { acts.burst('efp_em012_graviton', 24) } },
                nil, strike(ring, sphere(6), 24, 30))),
            finish(),
        },
    }

    -- The event quests' double attack: a sign held over a turn, then a dash and a blow at whoever provoked it.
    local double = {
        state('sign_s') { act('Em004ActSp02SignStart', { motion = { 'sign_s', se = { acts.sound('se_roar', 0) } }, physics = { SpeedXZ = 0 } }), to('sign_l', ENDED) },
        state('sign_l') {
            act('Em004ActSp02SignLoop', merge(bosses.waiting, { motions = { 'sign_l', 'sign_l' } })),
            -- Provoked while it holds the sign, it strikes back at once.
            to('sp02_atk_hard', 'ToCounter'),
            to('dash_around_stage_l', ENDED, is(TACKLE)),
            to('MA_dash_l', ENDED),
        },
        state('dm_sign') { flinch('sign_l') },
        state('dm_sp02_sign_weak') { act('Em004ActShrink', { motion = 'dm_heavy', ActionType = 'SHRINK' }), to('DamageEnd', ENDED) },
        state('dm_sp02_sign_magic') { flinch('sign_l') },
        state('MA_dash_l') { dash('MA_dash_l', 'Em004_MA_ActDashLoop'), to('MA_dash_e', ENDED), to('MA_dash_e', 'IsTimeout') },
        state('MA_dash_e') { act('Em004_MA_ActDashEnd', { motions = { 'dash_e', 'fw' } }), to('MA_atk', ENDED) },
        state('MA_atk') { act('Em004_MA_ActAtk', attack({ 'chomp', se = { acts.sound('se_swing_l', 22) } }, nil, strike(bite, sphere(2.2, 2.6), 24, 32))), finish() },
        state('dash_around_stage_l') {
            act('Em004ActDashAroundStageLoop', { motions = { merge(run, { collision = { body, strike(tackle, sphere(1.8, 0.6)) } }), 'dash_e' }, ActionType = 'MOVE', Timeout = RUN_FRAMES }),
            to('dash_around_stage_e', ENDED),
            to('dash_around_stage_e', 'IsTimeout'),
        },
        state('dash_around_stage_e') { act('Em004ActDashAroundStageEnd', { motions = { 'dash_e', 'fw' } }), finish() },
    }

    -- A fire dragon moves its fire on, mouth to feet to tail, every few turns.
    local fire = {
        state('fire_check') { act('Em004ActFireCheckTurn'), to('fire_cry', ENDED), to('think', ABORTED) },
        state('fire_cry') {
            act('Em004ActFireCry', { motions = { { 'roar', se = { acts.sound('se_roar', 18) }, vfx = { acts.burst('efp_emwnd01_06', 20) } }, 'fw' }, physics = { SpeedXZ = 0 } }),
            to('think', ENDED),
        },
    }

    -- The dark dragon: charges its tail, holds it over a turn, and rolls over the players near it, dropping prisons.
    local dark = {
        state('dark_think') {
            act('Em004ActDarkThink'),
            flow.immediately('punishment', is(PUNISHMENT)),
            flow.immediately('dark_dash_l', is(MOVE)),
            flow.immediately('atk', is(ATTACK)),
            flow.immediately('sp01_atk', is(SKILL1)),
        },
        state('dark_dash_l') { dash('dark_dash_l', 'Em004ActDarkDashLoop'), to('dash_e', ENDED), to('dash_e', 'IsTimeout') },
        state('dark_end_turn') { act('Em004ActDarkThinkEndTurn'), to('dark_sign_s', ENDED), to('ChangeTurn', ABORTED) },
        state('dark_sign_s') { act('Em004ActDarkSignStart', { motion = { 'sign_s', se = { acts.sound('se_cast', 0) } }, physics = { SpeedXZ = 0 } }), to('dark_sign_l', ENDED) },
        state('dark_sign_l') {
            act('Em004ActDarkSignLoop', merge(bosses.waiting, { motion = 'sign_l' })),
            to('prison_roll', ENDED, is(PRISON_ROLL)),
            to('prison_roll_move', ENDED, is(PRISON_ROLL_MOVE)),
        },
        state('dm_dark_sign') { flinch('dark_sign_l') },
        state('prison_roll_move') { dash('prison_roll_move', 'Em004ActDarkDashLoop'), to('prison_roll', ENDED), to('prison_roll', 'IsTimeout') },
        state('prison_roll') {
            act('Em004ActDarkPrisonAtkRoll', attack({ 'roll', se = { acts.sound('cast_em_008_rolling_04', 4) } }, { Shl = { later(shells.prison) } },
                strike(roll, sphere(2.6), 6, 40))),
            to('ChangeTurn', ENDED),
        },
        state('punishment') {
            act('Em004ActDarkPunishment', attack({ 'roar', se = { acts.sound('se_roar', 18) } }, { float0 = 30, Camera = { acts.camera('FocusStage') } })),
            to('dark_end_turn', ENDED),
        },
    }

    -- After a turn in which it was provoked, a countering dragon roars in its element.
    local counter = {
        state('counter_choice') { act('Em004ActChoiceElement'), to('counter_water', ENDED, is(WATER)), to('counter_wood', ENDED, is(WOOD)), to('fw', ENDED) },
        state('counter_water') { act('Em004ActDefault', { motions = { { 'roar', vfx = { acts.burst('efp_icicle_01', 20) }, se = { acts.sound('se_ice', 20) } }, 'fw' } }), to('fw', ENDED) },
        state('counter_wood') { act('Em004ActDefault', { motions = { { 'roar', vfx = { acts.burst('efp_emwnd01_27', 20) }, se = { acts.sound('se_roar', 18) } }, 'fw' } }), to('fw', ENDED) },
    }

    local wearing = variant == 'wearing' and {
        state('wearing_ice') { act('Em004_02ActWearingIce', { motions = { { 'roar', vfx = { acts.burst('efp_icicle_01', 10) } }, 'fw' } }), to('ChangeTurn', ENDED) },
    } or {}

    return bosses.flow {
        family = 'Em004',
        classes = {
            Think = variant == 'wearing' and 'Em004_02ActThink' or 'Em004ActThink', ShrinkWithoutSign = 'Em004ActShrink',
            DamageEnd = 'Em004ActDamageEnd', ChangeTurn = 'Em004ActChangeTurn',
        },
        bools = { IsCanMove = false },
        triggers = { 'ToCounter' },
        decisions = {
            { MOVE, 'dash_l' }, { ATTACK, 'atk' }, { SKILL1, 'sp01_atk' }, { HARD_SKILL1, 'sp01_atk_hard' }, { SKILL2, 'sp02_s' },
            { SKILL2_NOW, 'sp02_atk_hard' }, { TACKLE, 'dash_around_stage_l' },
        },
        before_think = { to('dark_think', ENDED, DARK), to('fire_check', ENDED, FIRE) },
        after_getup = variant == 'wearing' and { to('wearing_ice', ENDED) } or nil,
        after_change_turn = { to('counter_choice', ENDED, 'IsCanMove') },
        melee, ring_chain, double, fire, dark, counter, wearing,
    }
end
