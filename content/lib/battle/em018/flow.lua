-- The gravity boss's graph: the shared skeleton with its dash and punches, the counter, the black hole held open over
-- the players' turns, Abaddon, the charge, and the sphere kind's spheres, barrier and attract punch.
local acts = require('battle.acts')
local bosses = require('battle.bosses')
local flow = require('flow')
local shells = require('battle.em018.shells')

local state, to, act, sphere, strike, is = flow.state, flow.to, acts.act, acts.sphere, acts.strike, bosses.is
local ENDED, TIMEOUT = 'IsActionEnd', 'IsTimeout'

local MOVE, ATTACK, SKILL1, SKILL2, ATTACK_GRAVITON, SKILL2_COMBO = 1001, 1002, 1003, 1004, 1005, 1006
local GRAVITON_SPHERE, TACKLE, CHO_JYU_BARRIER, ATTRACT_PUNCH = 9001, 9002, 9003, 9004
local ANOTHER = 'AppearType == 1891'

-- `body` is the clip of the boss's own shape, which every collision of its states keeps.
return function(body)
    local function still(fields) return merge({ physics = { SpeedXZ = 0 } }, fields) end
    local function later(setup, fields) return acts.spawn(setup, merge({ CreateType = 'NEVER' }, fields)) end
    local waiting = function(motion) return merge(bosses.waiting, { motion = { motion, keep = true } }) end
    local punch = acts.attack { kind = 'blunt', weight = 'l', SkillId = shells.skills.punch, Blow = 110 }
    -- The sphere kind's punch hurls its player against the wall.
    local wall_punch = acts.attack {
        kind = 'blunt', weight = 'l', SkillId = shells.skills.punch, Blow = 110,
        AttackParamPool = { acts.attack { kind = 'blunt', weight = 'l', SkillId = shells.skills.punch, Blow = 180, BossBlow = 0 } },
    }
    local function fist(attack) return { body, strike(attack, sphere(1.6, 1.9), 14, 22) } end
    local function punching(name, class, attack, fields)
        return state(name) {
            act(class, merge(still {
                motions = { { 'punch', collision = fist(attack), se = { acts.sound('se_swing_l', 12) }, vfx = { acts.vfx('efp_swing_claw', 14) } }, 'fw' },
                ActionType = 'ATTACK',
            }, fields)),
            flow.immediately('dash_s', is(MOVE)),
            flow.immediately('sp01_move', is(SKILL1)),
            to('ChangeTurn', ENDED),
        }
    end

    -- The dash at the target and the punches.
    local melee = {
        state('dash_s') { act('Em018ActDashStart', still { motion = { 'dash_s', keep = true } }), to('dash_l', ENDED) },
        state('dash_l') {
            act('Em018ActDashLoop', { motion = { 'dash_run', se = { acts.sound('se_dash') }, vfx = { acts.vfx('efp_em018dash_00') } }, ActionType = 'MOVE', physics = { SpeedXZ = 0 }, Timeout = 600 }),
            flow.immediately('atk_g', is(ATTACK_GRAVITON)),
            flow.immediately('atk_gw', is(ATTACK), ANOTHER),
            flow.immediately('atk', is(ATTACK)),
            to('ChangeTurn', ENDED),
            to('ChangeTurn', TIMEOUT),
        },
        punching('atk', 'Em018ActAtk', punch),
        punching('atk_g', 'Em018ActAtkGraviton', punch),
        punching('atk_gw', 'Em018ActAtk', wall_punch, { Shl = { acts.spawn(shells.wave, { Delay = 16, Position = { 0, 0, 1.8 } }) } }),
        -- The side-step that answers a flick from a player held by its gravity, with a swipe as it goes.
        state('counter') {
            act('Em018ActAtkCounter', {
                motions = { { 'side_step', collision = { body, strike(acts.attack { kind = 'blunt', weight = 'm', SkillId = shells.skills.counter, Blow = 90 }, sphere(1.5, 1.6), 8, 16) }, se = { acts.sound('se_swing_m', 6) } }, 'fw' },
                ActionType = 'MOVE', physics = { SpeedXZ = 0.35, Friction = 0.04 }, float0 = 16,
            }),
            to('fw', ENDED),
        },
        -- The charge through the players at where its target stood.
        state('tackle') {
            act('Em018ActAtkSpread', {
                motion = { 'tackle', collision = { body, strike(acts.attack { kind = 'blunt', weight = 'l', SkillId = shells.skills.tackle, Blow = 150 }, sphere(1.8, 0.8)) }, se = { acts.sound('se_dash', 0) } },
                ActionType = 'ATTACK', physics = { SpeedXZ = 16 }, Timeout = 120,
            }),
            to('tackle_e', ENDED),
            to('tackle_e', TIMEOUT),
        },
        state('tackle_e') { act('Em018ActAtkSpreadEnd', still { motions = { { 'dash_e', quake = { acts.quake(0.2, 12) } }, 'fw' } }), to('ChangeTurn', ENDED) },
    }

    -- Special 1: it gathers itself, opens the black hole and pulls, holds it open over the players' turns, then it strikes.
    local hole = later(shells.black_hole)
    local skill1 = {
        state('sp01_move') { act('Em018ActDefault', still { motions = { 'gather', 'sign_s' } }), to('sp01_sign_s', ENDED) },
        state('sp01_sign_s') { act('Em018ActSp01SignStart', still { motion = { 'sign_s', se = { acts.sound('se_cast', 0) } } }), to('sp01_vacuum', ENDED) },
        state('sp01_vacuum') {
            act('Em018ActSp01Vacuum', still { motion = { 'pull', keep = true, se = { acts.sound('se_gravity', 0) } }, Shl = { hole }, Timeout = 600 }),
            to('sp01_sign_l', ENDED), to('sp01_sign_l', TIMEOUT),
        },
        state('sp01_sign_l') { act('Em018ActSp01SignLoop', merge(waiting('pull'), { Shl = { hole } })), to('sp01_focusunit', ENDED) },
        state('sp01_dmg') { act('Em018ActSp01Shrink', { motions = { 'dm_f', 'pull' }, ActionType = 'SHRINK' }), to('sp01_sign_l', ENDED) },
        state('sp01_focusunit') {
            act('Em018ActDefault', still { motions = { { 'gather', se = { acts.sound('se_roar', 4) } }, 'pull' }, Camera = { acts.camera('FocusUnit') } }),
            to('sp01_atk', ENDED),
        },
        state('sp01_atk') {
            act('Em018ActSp01Atk', still {
                motions = { { 'slam', se = { acts.sound('se_explosion', 6) }, quake = { acts.quake(0.35, 26, { StartFrame = 6 }) } }, 'fw' },
                ActionType = 'ATTACK', Camera = { acts.camera('FocusStage') },
            }),
            to('ChangeTurn', ENDED),
        },
        -- A blow that broke off the black hole costs the boss a step of its next turn.
        state('sp01_break') { act('Em018ActSp01Break', still { motion = 'dm_heavy' }), to('fw', ENDED) },
    }

    -- Special 2, Abaddon: from the middle of the arena for the combo; the sign, held over the players' turns, then the blast.
    local skill2 = {
        state('sp02_move') {
            act('Em018ActSp02Move', { motion = { 'dash_run', keep = true }, ActionType = 'MOVE', physics = { SpeedXZ = 0 }, Timeout = 300 }),
            to('sp02_sign_s', ENDED), to('sp02_sign_s', TIMEOUT),
        },
        state('sp02_sign_s') {
            act('Em018ActSp02SignStart', still { motion = { 'sign_s', se = { acts.sound('se_cast', 0) } } }),
            to('sp02_sign_l03', ENDED, is(SKILL2_COMBO)),
            to('sp02_sign_l02', ENDED),
        },
        state('sp02_sign_l02') { act('Em018ActSp02SignLoop', waiting('sign_l')), to('sp02_atk', ENDED) },
        state('sp02_sign_l03') { act('Em018ActSp02SignLoop', waiting('sign_l')), to('sp02_atk', ENDED) },
        state('sp02_sign_d01') { act('Em018ActSp02Shrink', { motions = { 'dm_f', 'sign_l' }, ActionType = 'SHRINK' }), to('sp02_sign_l02', ENDED) },
        state('sp02_sign_d02') { act('Em018ActSp02Shrink', { motions = { 'dm_f', 'sign_l' }, ActionType = 'SHRINK' }), to('sp02_sign_l03', ENDED) },
        state('sp02_atk') {
            act('Em018ActSp02Atk', still {
                motions = { { 'slam', se = { acts.sound('se_explosion', 8) }, quake = { acts.quake(0.4, 30, { StartFrame = 8 }) } }, 'fw' },
                ActionType = 'ATTACK', Shl = { later(shells.abaddon) }, Camera = { acts.camera('FocusStage') },
            }),
            to('ChangeTurn', ENDED),
        },
        -- Broken off by a blow; knocked down, it then falls into its down.
        state('sp02_break') {
            act('Em018ActDefault', { motion = 'dm_heavy', ActionType = 'SHRINK' }), to('dm_down', ENDED, 'IsInDown'), to('DamageEnd', ENDED),
        },
        state('dm_down') {
            act('Em018ActShrinkDown', { motion = { 'down', se = { acts.sound('se_down', 16) }, quake = { acts.quake(0.25, 18, { StartFrame = 16 }) } }, ActionType = 'SHRINK' }),
            to('DamageEnd', ENDED),
        },
    }

    -- The sphere kind: spheres at the stage's start and when none are left, the barrier with the spheres drawn into it,
    -- and the attract punch at the players its gravity holds.
    local cast = { { 'cast', se = { acts.sound('se_cast', 4) } }, { 'raise', se = { acts.sound('se_buff', 10) } } }
    local spheres = {
        state('InitSphere') { act('Em018ActInitSphere', still { motions = cast, Shl = { later(shells.sphere_ctrl) } }), to('fw', ENDED) },
        state('ImmediateSphere') {
            act('Em018ActImmediateSphere', still { motions = cast, Shl = { later(shells.sphere_ctrl) }, ActionType = 'ATTACK' }),
            flow.immediately('tackle', is(TACKLE)),
            flow.immediately('dash_s', is(MOVE)),
        },
        state('Barrier_Vacuum') {
            act('Em018ActBarrierVacuum', still { motions = { { 'pull', keep = true, se = { acts.sound('se_gravity', 0) } }, 'pull' }, Timeout = 480 }),
            to('barrier', ENDED), to('barrier', TIMEOUT),
        },
        state('barrier') {
            act('Em018ActBarrier', still { motion = { 'raise', se = { acts.sound('se_buff', 6) } }, Shl = { acts.spawn(shells.barrier, { Delay = 20 }) } }),
            to('ChangeTurn', ENDED),
        },
        state('attract_s') { act('Em018ActAttractPunchStart', still { motion = 'gather' }), to('attract_vacuum', ENDED) },
        state('attract_vacuum') {
            act('Em018ActAttractPunchVacuum', still { motion = { 'pull', keep = true, se = { acts.sound('se_gravity', 0) } }, Timeout = 480 }),
            to('atk', ENDED), to('atk', TIMEOUT),
        },
    }

    return bosses.flow {
        family = 'Em018',
        classes = { ShrinkWithoutSign = 'Em018ActStun' },
        blown = true,
        decisions = {
            { MOVE, 'dash_s' }, { SKILL1, 'sp01_sign_s' }, { SKILL2, 'sp02_sign_s' }, { SKILL2_COMBO, 'sp02_move' },
            { GRAVITON_SPHERE, 'ImmediateSphere' }, { TACKLE, 'tackle' }, { CHO_JYU_BARRIER, 'Barrier_Vacuum' },
            { ATTRACT_PUNCH, 'attract_s' },
        },
        -- The kinds that counter side-step flicks that come at them from within this arc ahead.
        fw = { float0 = 90 },
        after_damage = { to('sp01_break', ENDED, is(SKILL1)) },
        -- Its death act raises the dust itself, a moment into its fall.
        die = { bool0 = true, motion = { 'boss_die', se = { acts.sound('se_down', 70) } } },
        floats = { 'LifeRate' },
        melee, skill1, skill2, spheres,
    }
end
