-- The light dragon's graph: the shared skeleton with its dash and bite, and its three announced skills. Where a state
-- shows its mood, its first effect is the calm one and its second the angry one; the boss keeps only the right one.
local acts = require('battle.acts')
local bosses = require('battle.bosses')
local flow = require('flow')
local shells = require('battle.em024.shells')

local state, to, act, sphere, strike, is = flow.state, flow.to, acts.act, acts.sphere, acts.strike, bosses.is

local SKILL1_END, MOVE, ATTACK, SKILL1ATK, SKILL1, SKILL2, SKILL3 = 0, 1001, 1002, 1003, 1010, 1011, 1012
local ENDED = 'IsActionEnd'
local FLASH_REACH = 30 -- the ring of the flash

return function(body)
    local function attack(motion, fields, ...)
        return merge({
            motions = { merge(motion, { collision = { body, ... } }), 'fw' }, ActionType = 'ATTACK', physics = { SpeedXZ = 0 },
        }, fields)
    end
    local function later(setup) return acts.spawn(setup, { CreateType = 'NEVER' }) end
    local moods = { acts.vfx('efp_em024_aura_light'), acts.vfx('efp_em024_aura_dark') }
    local function moody(motion, fields) return merge({ motion = merge({ motion }, { vfx = moods }) }, fields) end
    local function ends_turn(name, data, ...) return state(name) { data, ..., to('ChangeTurn', ENDED) } end
    local function flinch(name, motion, back)
        return state(name) { act('Em024ActShrink', { motion = motion, ActionType = 'SHRINK' }), to(back, ENDED) }
    end
    local function regenerate(name, after, shows_mood)
        return state(name) { act('Em024ActRegenerate', shows_mood and moody('fw') or { motion = 'fw' }), to(after, ENDED) }
    end
    local bite = acts.attack { kind = 'slash', weight = 'l', SkillId = shells.skills.bite }
    local waiting = function(motion) return merge(bosses.waiting, { motion = { motion, keep = true } }) end
    local function waiting_moody(motion) return merge(bosses.waiting, { motion = { motion, keep = true, vfx = moods } }) end

    local dash = {
        state('mv_turn_s') {
            act('Em024ActMoveTurnStart', { motion = 'turn_s', ActionType = 'MOVE', physics = { SpeedXZ = 0 } }),
            to('mv_turn_e', 'IsMotionEnd'),
        },
        state('mv_turn_e') { act('Em024ActDefault', { motions = { 'turn_e', 'glide' }, ActionType = 'MOVE', physics = { SpeedXZ = 0 } }), to('dash_l', ENDED) },
        state('dash_l') {
            act('Em024ActDashLoop', { motion = { 'glide', se = { acts.sound('se_dash') } }, ActionType = 'MOVE' }),
            to('atk', is(ATTACK)),
            to('dash_e', ENDED),
        },
        ends_turn('dash_e', act('Em024ActDashEnd', { motions = { 'dash_e', 'fw' } })),
        state('atk') {
            act('Em024ActAtk', attack({ 'chomp', se = { acts.sound('se_swing_l', 22) }, vfx = { acts.burst('efp_em023_bite', 24) } }, nil,
                strike(bite, sphere(2.2, 2.6), 24, 32))),
            to('sp01_sign_s', is(SKILL1)),
            to('sp03_sign_s', is(SKILL3)),
            to('Regenerate', ENDED),
        },
        regenerate('Regenerate', 'ChangeTurn'),
    }

    -- Skill 1: rises and marks every player, waits a turn, then light falls on the marks. On a stunned target it
    -- does not wait: it turns and fires six homing shots at once.
    local skill1 = {
        state('sp01_sign_s') {
            act('Em024ActSp01SignStart', { motion = { 'rise', se = { acts.sound('se_cast', 0) } }, physics = { SpeedXZ = 0 } }),
            to('sp01_rotate', ENDED, 'WithoutSign'),
            to('sp01_sign_l', ENDED),
        },
        state('sp01_sign_l') {
            act('Em024ActSp01SignLoop', waiting_moody('hover')),
            to('sp01_sign_e', is(SKILL1_END)),
            to('sp01_atk_s', ENDED),
        },
        -- Everybody fell under the marks: it lands and lets the turn go.
        state('sp01_sign_e') { act('Em024ActSp01SignEnd', { motion = 'land' }), to('ChangeTurn', ENDED) },
        state('sp01_rotate') { act('Em024ActSp01Rotate', moody('turn_s')), to('sp01_atk_l2', ENDED) },
        state('sp01_atk_s') { act('Em024ActSp01AtkStart', { motion = { 'rise', se = { acts.sound('se_roar', 10) } } }), to('sp01_atk_l', ENDED) },
        state('sp01_atk_l') {
            act('Em024ActSp01AtkLoop', merge(moody('hover'), {
                ActionType = 'ATTACK', Shl = { later(shells.fall_light), later(shells.fall_dark) }, Camera = { acts.camera('FocusStage') },
            })),
            to('sp01_atk_e', ENDED),
        },
        state('sp01_atk_l2') {
            act('Em024ActSp01AtkLoop2', merge(moody('breath_l'), {
                ActionType = 'ATTACK', Shl = { later(shells.homing_light), later(shells.homing_dark) },
            })),
            to('sp01_atk_e', ENDED),
        },
        state('sp01_atk_e') { act('Em024ActSp01AtkEnd', { motions = { 'land', 'fw' } }), to('sp01_regenerate', ENDED) },
        regenerate('sp01_regenerate', 'ChangeTurn', true),
        flinch('dm_sp01_sign', 'dm_f', 'sp01_sign_l'),
        flinch('dm_heavy_fly', 'dm_heavy', 'sp01_sign_l'),
    }

    -- Skill 2: shows the strip ahead, waits a turn, then sweeps it with its beam. On a stunned target it flies round to
    -- face it and beams at once.
    local skill2 = {
        state('sp02_sign_s') {
            act('Em024ActSp02SignStart', { motions = { { 'sign_s', se = { acts.sound('se_cast', 0) } }, 'sign_l' }, physics = { SpeedXZ = 0 } }),
            to('sp02_move', ENDED, 'WithoutSign'),
            to('sp02_sign_l', ENDED),
        },
        state('sp02_sign_l') { act('Em024ActSp02SignLoop', waiting_moody('sign_l')), to('sp02_atk', ENDED) },
        state('sp02_move') { act('Em024ActSp02Move', { motion = { 'glide', keep = true }, ActionType = 'MOVE' }), to('sp02_atk', ENDED) },
        state('sp02_atk') {
            act('Em024ActSp02Atk', {
                motions = { { 'breath', vfx = moods, se = { acts.sound('se_cast', 24) } }, 'fw' }, ActionType = 'ATTACK', physics = { SpeedXZ = 0 },
                Shl = { later(shells.beam_light), later(shells.beam_dark) }, Camera = { acts.camera('FocusStage') },
            }),
            to('atk', is(ATTACK)),
            to('sp01_sign_s', is(SKILL1)),
            to('sp02_regenerate', ENDED),
        },
        regenerate('sp02_regenerate', 'ChangeTurn', true),
        flinch('dm_sp02_sign', 'dm_f', 'sp02_sign_l'),
    }

    -- Skill 3: raises its barrier and holds it for a turn, then flashes: whoever inside the ring looks at it is struck.
    local flash = shells.magic('flash', 'l', { AttackName = 'em024_flash', Blow = 0 })
    local skill3 = {
        state('sp03_sign_s') { act('Em024ActSp03SignStart', { motions = { { 'sign_s', se = { acts.sound('se_cast', 0) } }, 'sign_l' }, physics = { SpeedXZ = 0 } }), to('sp03_regenerate', ENDED) },
        regenerate('sp03_regenerate', 'sp03_sign_l'),
        state('sp03_sign_l') { act('Em024ActSp03SignLoop', waiting('sign_l')), to('sp03_atk', ENDED) },
        ends_turn('sp03_atk', act('Em024ActSp03Atk', attack({ 'roar', se = { acts.sound('se_thunder', 28) }, quake = { acts.quake(0.3, 20, { StartFrame = 28 }) } },
            { Shl = { later(shells.fall_light) }, Camera = { acts.camera('FocusStage') } }, strike(flash, sphere(FLASH_REACH), 28, 32)))),
        flinch('dm_sp03_sign', 'dm_f', 'sp03_sign_l'),
    }

    local falling = {
        state('dm_fall') { act('Em024ActBlowHead', { motion = 'down', ActionType = 'SHRINK' }), to('dm_fall_getup', ENDED, 'IsInDown'), to('DamageEnd', ENDED) },
        state('dm_fall_getup') { act('Em024ActShrinkDown', { motion = 'down_dm' }), to('DamageEnd', ENDED) },
        state('freeze_fall') { act('Em024ActFreeze'), to('DamageEnd', ENDED) },
        state('fall_to_die') { act('Em024ActBlowHead', { motion = 'down' }), to('dead', ENDED) },
    }

    return bosses.flow {
        family = 'Em024',
        bools = { 'WithoutSign', 'IsAnger' },
        decisions = {
            { MOVE, 'mv_turn_s' }, { ATTACK, 'atk' }, { SKILL1, 'sp01_sign_s' }, { SKILL2, 'sp02_sign_s' }, { SKILL3, 'sp03_sign_s' },
        },
        dash, skill1, skill2, skill3, falling,
    }
end
