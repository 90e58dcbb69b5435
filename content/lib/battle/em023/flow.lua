-- The elemental boss's graph: the shared skeleton with a chain for each of its situations.
local acts = require('battle.acts')
local bosses = require('battle.bosses')
local flow = require('flow')
local shells = require('battle.em023.shells')

local state, to, act, sphere, strike, is = flow.state, flow.to, acts.act, acts.sphere, acts.strike, bosses.is

local MOVE, ATTACK, ROCKS, STORM, STORM_MOVE, SELF_STRIKE = 1001, 1002, 1003, 1004, 1005, 1006
local LASER, LASER_MOVE, POISON_DASH, POISON, ICE_BALL, ICE, SLEEP, BACKDROP = 1007, 1008, 1009, 1010, 1011, 1012, 1013, 1014
local ENDED = 'IsActionEnd'
local DASH_FRAMES = 300 -- for moves that have no limit of their own
local BURST_RANGE = 4.5

-- `body` is the clip of the boss's own shape, which every attack's collision keeps.
return function(body)
    local function attack(motion, fields, ...)
        return merge({
            motions = { merge(motion, { collision = { body, ... } }), 'fw' }, ActionType = 'ATTACK', physics = { SpeedXZ = 0 },
        }, fields)
    end
    local function launch(setup, frame) return acts.spawn(setup, { Delay = frame, CreateType = 'NEVER' }) end
    local function burst(kind, sound, fields)
        local motion = {
            'burst', vfx = { acts.burst('efp_em023_burst_' .. kind, 44) }, se = { acts.sound(sound, 44) },
            quake = { acts.quake(0.25, 16, { StartFrame = 44 }) },
        }
        return motion, strike(shells.spell(kind, 'l', fields), sphere(BURST_RANGE - 0.5), 44, 50)
    end
    local function bursting(fields, ...)
        local motion, blow = burst(...)
        return attack(motion, fields, blow)
    end
    local function run(class, fields)
        return act(class, merge({ motion = { 'gallop', se = { acts.sound('se_dash') } }, ActionType = 'MOVE' }, fields))
    end
    local function ends_turn(name, data) return state(name) { data, to('ChangeTurn', ENDED) } end

    local flinch = act('Em023ActShrink', { motion = 'dm_f', ActionType = 'SHRINK' })
    local bite = { kind = 'slash', weight = 'l', SkillId = shells.skills.bite }
    local tackle = acts.attack { kind = 'blunt', weight = 'm', SkillId = shells.skills.charge, AttackName = 'dash_l' }
    local chill = acts.collision { body, strike(shells.spell('water', 's', { AttackRate = 20, FreezeValue = 25 }), sphere(2.4)) }
    local storm_aura = acts.collision { body, strike(shells.spell('light', 'm'), sphere(2.8), 20, 100) }
    local call = { 'storm', se = { acts.sound('se_roar', 10) } }

    local melee = {
        state('dash_l') {
            run('Em023ActDashLoop', { motions = { { 'gallop', collision = { body, strike(tackle, sphere(1.5, 0.6)) }, se = { acts.sound('se_dash') } }, 'fw' } }),
            to('atk01', is(ATTACK)),
            to('dash_e', ENDED),
        },
        ends_turn('dash_e', act('Em023ActDashEnd', { motion = 'dash_e' })),
        state('atk01') {
            act('Em023ActAtk', attack({ 'chomp', se = { acts.sound('se_swing_l', 22) }, vfx = { acts.burst('efp_em023_bite', 24) } },
                { Shl = { launch(shells.thunder), launch(shells.thunder) } },
                strike(acts.attack(merge(bite, { AttackParamPool = { acts.attack(merge(bite, { AttackRate = 130 })) } })), sphere(1.9, 2.5), 24, 32))),
            to('poison_sign_s', ENDED, is(POISON)),
            to('ice_sign_s', ENDED, is(ICE)),
            to('ChangeTurn', ENDED),
        },
        state('atk_backdrop') {
            act('Em023ActBackdrop', attack({ 'backdrop', se = { acts.sound('se_down', 30) } }, { Shl = { launch(shells.thunder) } },
                strike(acts.attack(merge(bite, { kind = 'blunt' })), sphere(2, -2), 28, 36))),
            to('atk_backdrop_getup', ENDED),
        },
        state('atk_backdrop_getup') {
            act('Em023ActBackdropGetup', { motion = 'getup' }),
            to('sp02_move', ENDED, is(STORM_MOVE)),
            to('ChangeTurn', ENDED),
        },
    }

    local wood = {
        state('sp01_move') { run('Em023ActSp01Move'), to('sp01_sign_s', ENDED) },
        bosses.announced('sp01', {
            class = 'Em023ActSp01', flinch = flinch,
            attack = attack({ 'hurl', se = { acts.sound('se_swing_l', 24) } },
                { Shl = { launch(shells.rock, 26) }, Camera = { acts.camera('FocusStage') } }),
        }),
        bosses.announced('poison', {
            class = 'Em023ActPoison', flinch = flinch, attack = bursting(nil, 'wood', 'se_explosion', { PoisonValue = 100 }),
            exits = to('dash_poison', ENDED, is(POISON_DASH)),
        }),
        state('dash_poison') {
            run('Em023ActPoisonDashMove', { Timeout = DASH_FRAMES }),
            to('dash_l', ENDED, is(MOVE)),
            to('dash_l', 'IsTimeout'),
            to('ChangeTurn', ENDED),
        },
        ends_turn('poison_atk_afterGetup', act('Em023ActPoisonAtkAfterGetup', bursting(nil, 'wood', 'se_explosion', { AttackRate = 50 }))),
    }

    local light = {
        state('sp02_move') { run('Em023ActSp02Move'), to('sp02_sign_s', is(STORM)) },
        bosses.announced('sp02', {
            class = 'Em023ActSp02', flinch = flinch, exits = to('dash_l', ENDED, is(MOVE)),
            attack = attack(call, { Shl = { launch(shells.thunder, 10) }, CollisionSequencePool = { storm_aura }, Camera = { acts.camera('FocusStage') } }),
        }),
        ends_turn('sp02_myself', act('Em023ActSp02AtkMyself', attack({ 'roar' }, { Shl = { launch(shells.thunder, 26) } }))),
        ends_turn('sp02_atk_afterGetup', act('Em023ActSp02AtkAfterGetup', attack({ 'roar' }, { Shl = { launch(shells.thunder, 26) } }))),
    }

    local fire = {
        state('firelaser_move') { run('Em023ActFirelaserMove'), to('firelaser_sign_s', is(LASER)) },
        bosses.announced('firelaser', {
            class = 'Em023ActFirelaser', flinch = flinch, exits = to('firelaser_sign_s', is(LASER)),
            attack = attack({ 'roar', se = { acts.sound('se_roar', 18) } }, { Shl = { launch(shells.laser, 26) }, Camera = { acts.camera('FocusStage') } }),
        }),
        ends_turn('fire_atk_afterGetup', act('Em023ActFireAtkAfterGetup', attack({ 'roar' }, { Shl = { acts.spawn(shells.fire_burst, { Delay = 26 }) } }))),
    }

    local water = {
        bosses.announced('ice', {
            class = 'Em023ActIce', flinch = flinch,
            attack = bursting({ Shl = { launch(shells.ice_post) } }, 'water', 'se_ice', { FreezeValue = 60 }),
        }),
        ends_turn('iceball_create', act('Em023ActIceBallCreate', attack({ 'hurl', se = { acts.sound('se_swing_l', 26) } },
            { Shl = { launch(shells.ice_ball, 28) }, Camera = { acts.camera('FocusStage') } }))),
        state('sleep_move') { run('Em023ActMoveToCenter', { Timeout = DASH_FRAMES }), to('sleep_s', ENDED), to('sleep_s', 'IsTimeout') },
        state('sleep_s') { act('Em023ActDefault', { motions = { 'sign_s', 'sleep' } }), to('sleep_l', ENDED) },
        state('sleep_l') {
            act('Em023ActSleep', merge(bosses.waiting, { motion = { 'sleep', keep = true }, float0 = BURST_RANGE })),
            to('regenerate', ENDED, is(SLEEP)),
            to('sleep_e_regenerate', ENDED),
        },
        state('regenerate') { act('Em023ActRegenerate'), to('sleep_l', ENDED) },
        state('sleep_e_regenerate') { act('Em023ActRegenerate'), to('sleep_e', ENDED) },
        state('sleep_e') {
            act('Em023ActSleepEnd', { motions = { { 'roar', se = { acts.sound('se_roar', 20) } }, 'fw' } }),
            to('wakeup_atk', ENDED, 'ToAttack'),
            to('ChangeTurn', ENDED),
        },
        ends_turn('wakeup_atk', act('Em023ActDefault', bursting(nil, 'water', 'se_ice', { FreezeValue = 60 }))),
    }

    return bosses.flow {
        family = 'Em023', bools = { 'MoveToCenter' },
        flinch = { CollisionSequencePool = { chill } },
        decisions = {
            { MOVE, 'dash_l' }, { ATTACK, 'atk01' }, { BACKDROP, 'atk_backdrop' },
            { ROCKS, 'sp01_move' }, { POISON, 'poison_sign_s' }, { POISON_DASH, 'dash_poison' },
            { STORM, 'sp02_sign_s' }, { STORM_MOVE, 'sp02_move' }, { SELF_STRIKE, 'sp02_myself' },
            { LASER, 'firelaser_sign_s' }, { LASER_MOVE, 'firelaser_move' },
            { ICE_BALL, 'iceball_create' }, { ICE, 'ice_sign_s' }, { SLEEP, 'sleep_move', 'MoveToCenter' }, { SLEEP, 'sleep_s' },
        },
        after_getup = {
            to('fire_atk_afterGetup', ENDED, 'EnemyElement == 1'),
            to('wakeup_atk', ENDED, 'EnemyElement == 2'),
            to('poison_atk_afterGetup', ENDED, 'EnemyElement == 3'),
            to('sp02_atk_afterGetup', ENDED, 'EnemyElement == 4'),
        },
        melee, wood, light, fire, water,
    }
end
