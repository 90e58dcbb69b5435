-- The fire boss's graph: the shared skeleton with its dash and bite, and its three announced skills.
local acts = require('battle.acts')
local bosses = require('battle.bosses')
local flow = require('flow')
local shells = require('battle.em016.shells')

local state, to, act, sphere, strike, is = flow.state, flow.to, acts.act, acts.sphere, acts.strike, bosses.is

local MOVE, ATTACK, SKILL1ATK, SKILL1, SKILL2 = 1001, 1002, 1003, 1010, 1011
local ENDED = 'IsActionEnd'

-- `body` is the clip of the boss's own shape, which every attack's collision keeps.
return function(body)
    local function attack(motion, fields, ...)
        return merge({
            motions = { merge(motion, { collision = { body, ... } }), 'fw' }, ActionType = 'ATTACK', physics = { SpeedXZ = 0 },
        }, fields)
    end
    local function later(setup) return acts.spawn(setup, { CreateType = 'NEVER' }) end
    local breaths = { later(shells.breath_fire), later(shells.breath_light) }
    local function ends_turn(name, data) return state(name) { data, to('ChangeTurn', ENDED) } end
    local function flinch(name, kind, motion, back)
        return state(name) { act('Em016Act' .. kind, { motion = motion, ActionType = 'SHRINK' }), to(back, ENDED) }
    end
    local bite = acts.attack { kind = 'slash', weight = 'l', SkillId = shells.skills.bite }
    -- The glow of an announced skill or of its breath, fire first, then light; the boss keeps the look of its element.
    local looks = { acts.vfx('efp_em016_aura_fire'), acts.vfx('efp_em016_aura_light') }
    local waiting = function(motion, fields) return merge(bosses.waiting, { motion = merge({ motion, keep = true }, fields) }) end

    local dash = {
        state('dash_s') {
            act('Em016ActMoveTurnStart', { motion = 'turn_s', ActionType = 'MOVE', physics = { SpeedXZ = 0 } }),
            to('dash_l', 'IsMotionEnd'),
        },
        state('dash_l') {
            act('Em016ActDashLoop', {
                motion = { 'glide', se = { acts.sound('se_dash') } }, ActionType = 'MOVE', Shl = { later(shells.fire_pool) },
            }),
            to('atk', is(ATTACK)),
            to('dash_e', ENDED),
        },
        ends_turn('dash_e', act('Em016ActDashEnd', { motions = { 'dash_e', 'fw' } })),
        ends_turn('atk', act('Em016ActAtk', attack({ 'chomp', se = { acts.sound('se_swing_l', 22) }, vfx = { acts.burst('efp_em023_bite', 24) } }, nil,
            strike(bite, sphere(2.2, 2.6), 24, 32)))),
    }

    -- Skill 1: rises with a ring around itself, waits a turn, lands and turns once round breathing fire.
    local skill1 = {
        state('sp01_sign_s') { act('Em016ActSp01SignStart', { motion = { 'rise', se = { acts.sound('se_cast', 0) } }, physics = { SpeedXZ = 0 } }), to('sp01_sign_l', ENDED) },
        state('sp01_sign_l') { act('Em016ActSp01SignLoop', waiting('hover', { vfx = looks })), to('sp01_sign_e', is(SKILL1ATK)) },
        state('sp01_sign_e') { act('Em016ActSp01SignEnd', { motion = 'land' }), to('sp01_atk_s', ENDED) },
        state('sp01_atk_s') { act('Em016ActSp01AtkStart', { motion = { 'rise', se = { acts.sound('se_roar', 10) } } }), to('sp01_atk_l', ENDED) },
        state('sp01_atk_l') {
            act('Em016ActSp01AtkLoop', { motion = { 'breath_l', keep = true, vfx = looks }, ActionType = 'ATTACK', Shl = breaths, Camera = { acts.camera('FocusStage') } }),
            to('sp01_atk_e', ENDED),
            to('sp01_atk_e', 'IsTimeout'),
        },
        ends_turn('sp01_atk_e', act('Em016ActSp01AtkEnd', { motions = { 'land', 'fw' } })),
        flinch('dm_sp01_sign', 'Shrink', 'dm_f', 'sp01_sign_l'),
        flinch('dm_heavy_fly', 'Shrink', 'dm_heavy', 'sp01_sign_l'),
    }

    -- Skill 2: shows the strip ahead, waits a turn, then breathes along it and leaves a line of fire.
    local skill2 = {
        state('sp02_sign_s') { act('Em016ActSp02SignStart', { motion = { 'sign_s', se = { acts.sound('se_cast', 0) } }, physics = { SpeedXZ = 0 } }), to('sp02_sign_l', ENDED) },
        state('sp02_sign_l') { act('Em016ActSp02SignLoop', waiting('sign_l', { vfx = looks })), to('sp02_atk', ENDED) },
        ends_turn('sp02_atk', act('Em016ActSp02Atk', {
            motions = { { 'breath', se = { acts.sound('se_fire', 20) }, vfx = looks }, 'fw' }, ActionType = 'ATTACK', physics = { SpeedXZ = 0 },
            Shl = { later(shells.breath_fire), later(shells.breath_light), later(shells.fire_pool) }, Camera = { acts.camera('FocusStage') },
        })),
        flinch('dm_sp02_sign', 'Shrink', 'dm_f', 'sp02_sign_l'),
    }

    -- Skill 3: after getting up it roars a warning, and on its next turn the roar sets every pool off.
    local skill3 = {
        state('sp03_sign_s') { act('Em016ActSp03SignStart', { motion = 'sign_s', physics = { SpeedXZ = 0 } }), to('sp03_sign_l', ENDED) },
        state('sp03_sign_l') { act('Em016ActSp03SignLoop', waiting('sign_l')), to('sp03_atk', ENDED) },
        ends_turn('sp03_atk', act('Em016ActSp03Atk', attack({ 'roar', se = { acts.sound('se_roar', 18) }, quake = { acts.quake(0.25, 20, { StartFrame = 18 }) } },
            { Shl = { later(shells.burst) } }))),
        flinch('dm_sp03_sign', 'Shrink', 'dm_f', 'sp03_sign_l'),
    }

    local falling = {
        state('dm_fall') { act('Em016ActFall', { motion = 'down', ActionType = 'SHRINK' }), to('dm_fall_getup', ENDED, 'IsInDown'), to('DamageEnd', ENDED) },
        state('dm_fall_getup') { act('Em016ActShrinkDown', { motion = 'down_dm' }), to('DamageEnd', ENDED) },
        state('freeze_fall') { act('Em016ActFreeze'), to('DamageEnd', ENDED) },
        state('fall_to_die') { act('Em016ActFall', { motion = 'down' }), to('dead', ENDED) },
    }

    return bosses.flow {
        family = 'Em016',
        decisions = {
            { MOVE, 'dash_s' }, { ATTACK, 'atk' }, { SKILL1, 'sp01_sign_s' }, { SKILL2, 'sp02_sign_s' },
        },
        after_getup = { to('sp03_sign_s', ENDED) },
        dash, skill1, skill2, skill3, falling,
    }
end
